#include "RUrlCodec.h"

#include <QByteArray>

QString urlEncode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString urlDecode(const QString& text)
{
    if (!text.contains(QLatin1Char('%'))) {
        return text;
    }
    // Decode valid escapes only; a '%' not followed by two hex digits stays as written.
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (int i = 0; i < in.size(); ++i) {
        if (in.at(i) == '%' && i + 2 < in.size() && hex(in.at(i + 1)) >= 0 && hex(in.at(i + 2)) >= 0) {
            out.append(char(hex(in.at(i + 1)) * 16 + hex(in.at(i + 2))));
            i += 2;
        } else {
            out.append(in.at(i));
        }
    }
    return QString::fromUtf8(out);
}
