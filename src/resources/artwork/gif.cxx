// A small GIF89a writer (Qt reads GIF but does not write it). Colours are
// mapped to a fixed 6 x 7 x 6 cube plus one transparent entry; the image data
// uses literal LZW codes only, with a clear code often enough that the code
// width stays at 9 bits.
#include "Artwork.hxx"

namespace art {

namespace {

constexpr int kTransparent = 0;

int cubeIndex(QRgb rgb)
{
    if (qAlpha(rgb) < 128) {
        return kTransparent;
    }
    // un-premultiply enough for a flat colour cube
    const int a = qAlpha(rgb);
    const int r = qMin(255, qRed(rgb) * 255 / a);
    const int g = qMin(255, qGreen(rgb) * 255 / a);
    const int b = qMin(255, qBlue(rgb) * 255 / a);
    return 1 + (r * 5 + 127) / 255 * 42 + (g * 6 + 127) / 255 * 6 + (b * 5 + 127) / 255;
}

class BitWriter
{
public:
    void put(int code, int width)
    {
        m_buffer |= quint32(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.append(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_bits > 0) {
            m_bytes.append(char(m_buffer & 0xFF));
        }
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

void word(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray gif(const QList<QImage>& frames, int delay)
{
    const int w = frames.first().width();
    const int h = frames.first().height();
    QByteArray out("GIF89a");
    word(out, w);
    word(out, h);
    out.append(char(0xF7)); // global colour table of 256 entries
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 256; ++i) {
        const int c = i - 1;
        const bool used = i > 0 && c < 252;
        out.append(char(used ? c / 42 * 51 : 0));
        out.append(char(used ? c / 6 % 7 * 255 / 6 : 0));
        out.append(char(used ? c % 6 * 51 : 0));
    }
    if (frames.size() > 1) {
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    }
    for (const QImage& frame : frames) {
        const QImage image = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        out.append("\x21\xF9\x04", 3);
        out.append(char(0x09)); // restore to background, transparent index present
        word(out, delay);
        out.append(char(kTransparent));
        out.append(char(0));
        out.append(char(0x2C));
        word(out, 0);
        word(out, 0);
        word(out, w);
        word(out, h);
        out.append(char(0));
        out.append(char(8)); // minimum code size
        BitWriter bits;
        const int clear = 256, end = 257;
        bits.put(clear, 9);
        int sinceClear = 0;
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if (sinceClear == 250) {
                    bits.put(clear, 9);
                    sinceClear = 0;
                }
                bits.put(cubeIndex(line[x]), 9);
                ++sinceClear;
            }
        }
        bits.put(end, 9);
        const QByteArray data = bits.finish();
        for (int i = 0; i < data.size(); i += 255) {
            const QByteArray chunk = data.mid(i, 255);
            out.append(char(chunk.size()));
            out.append(chunk);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

} // namespace art
