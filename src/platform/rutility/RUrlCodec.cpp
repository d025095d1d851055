#include "RUrlCodec.h"

#include <QByteArray>
#include <QVarLengthArray>

QString urlEncode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

namespace {

unsigned codeUnit(QChar c)
{
    return c.unicode();
}

unsigned codeUnit(char c)
{
    return uchar(c);
}

int hexValue(unsigned c)
{
    if (c >= '0' && c <= '9') {
        return int(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return int(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return int(c - 'A' + 10);
    }
    return -1;
}

// The characters are UTF-8 bytes or ASCII text; valid escapes become their
// byte, a '%' not followed by two hex digits stays as written.
template <typename Char> QString decodeEscapes(const Char* in, int size)
{
    QVarLengthArray<char, 256> out(size);
    char* to = out.data();
    for (int i = 0; i < size; ++i) {
        const unsigned c = codeUnit(in[i]);
        if (c == '%' && i + 2 < size) {
            const int high = hexValue(codeUnit(in[i + 1]));
            const int low = high < 0 ? -1 : hexValue(codeUnit(in[i + 2]));
            if (low >= 0) {
                *to++ = char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        *to++ = char(c);
    }
    return QString::fromUtf8(out.constData(), int(to - out.constData()));
}

} // namespace

QString urlDecode(const QString& text)
{
    if (!text.contains(QLatin1Char('%'))) {
        return text;
    }
    // Names and texts on the wire are escaped ASCII: those are decoded from
    // their characters as they are, anything else from its UTF-8 bytes.
    const QChar* chars = text.constData();
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        if (chars[i].unicode() >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            return decodeEscapes(utf8.constData(), utf8.size());
        }
    }
    return decodeEscapes(chars, size);
}

QString joinUrlPath(const QString& base, const QString& path)
{
    if (base.isEmpty() || path.isEmpty()) {
        return base + path;
    }
    int end = base.size();
    while (end > 0 && base.at(end - 1) == QLatin1Char('/')) {
        --end;
    }
    int begin = 0;
    while (begin < path.size() && path.at(begin) == QLatin1Char('/')) {
        ++begin;
    }
    return base.left(end) + QLatin1Char('/') + path.mid(begin);
}
