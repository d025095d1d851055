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

// Whether bytes are well-formed UTF-8: no stray continuation bytes, no
// sequence cut short, no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(const char* bytes, int size)
{
    const auto* in = reinterpret_cast<const uchar*>(bytes);
    for (int i = 0; i < size;) {
        const uchar lead = in[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uchar low = 0x80;
        uchar high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + length > size || in[i + 1] < low || in[i + 1] > high) {
            return false;
        }
        for (int k = 2; k < length; ++k) {
            if (in[i + k] < 0x80 || in[i + k] > 0xBF) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The characters are UTF-8 bytes or ASCII text; valid escapes become their
// byte, a '%' not followed by two hex digits stays as written. Null when
// nothing was decoded or the bytes are not UTF-8: the text stays as it is.
template <typename Char> QString decodeEscapes(const Char* in, int size)
{
    QVarLengthArray<char, 256> out(size);
    char* to = out.data();
    bool decoded = false;
    for (int i = 0; i < size; ++i) {
        const unsigned c = codeUnit(in[i]);
        if (c == '%' && i + 2 < size) {
            const int high = hexValue(codeUnit(in[i + 1]));
            const int low = high < 0 ? -1 : hexValue(codeUnit(in[i + 2]));
            if (low >= 0) {
                *to++ = char(high * 16 + low);
                i += 2;
                decoded = true;
                continue;
            }
        }
        *to++ = char(c);
    }
    const int length = int(to - out.constData());
    if (!decoded || !isUtf8(out.constData(), length)) {
        return QString();
    }
    return QString::fromUtf8(out.constData(), length);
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
    QString decoded;
    bool ascii = true;
    for (int i = 0; i < size && ascii; ++i) {
        ascii = chars[i].unicode() < 0x80;
    }
    if (ascii) {
        decoded = decodeEscapes(chars, size);
    } else {
        const QByteArray utf8 = text.toUtf8();
        decoded = decodeEscapes(utf8.constData(), utf8.size());
    }
    return decoded.isNull() ? text : decoded;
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
