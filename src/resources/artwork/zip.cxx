// A small ZIP writer: every entry stored as it is (no compression; the
// frames inside are PNG already), with its CRC-32, and one fixed timestamp
// so that the same entries always give the same archive.
#include "Artwork.hxx"

#include <QtEndian>

namespace art {

namespace {

constexpr quint16 kDosTime = 0; // 00:00:00
constexpr quint16 kDosDate = (0 << 9) | (1 << 5) | 1; // 1980-01-01
constexpr quint16 kVersion = 10; // 1.0: stored entries, no folders

quint32 crc32(const QByteArray& bytes)
{
    static const QVector<quint32> table = [] {
        QVector<quint32> t(256);
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) {
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[int(n)] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[int((crc ^ quint8(byte)) & 0xFF)] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void put16(QByteArray& out, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    out.append(le, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    out.append(le, 4);
}

// The fields the local header and the central directory share, from the version needed on.
void common(QByteArray& out, quint32 crc, quint32 size, quint16 nameLength)
{
    put16(out, kVersion);
    put16(out, 0); // flags
    put16(out, 0); // stored
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, crc);
    put32(out, size); // compressed
    put32(out, size); // uncompressed
    put16(out, nameLength);
    put16(out, 0); // extra field
}

} // namespace

QByteArray storedZip(const QList<QPair<QString, QByteArray>>& entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const auto& entry : entries) {
        const QByteArray name = entry.first.toUtf8();
        const quint32 crc = crc32(entry.second);
        const quint32 offset = quint32(archive.size());

        put32(archive, 0x04034B50u);
        common(archive, crc, quint32(entry.second.size()), quint16(name.size()));
        archive += name;
        archive += entry.second;

        put32(directory, 0x02014B50u);
        put16(directory, kVersion); // made by
        common(directory, crc, quint32(entry.second.size()), quint16(name.size()));
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += name;
    }
    const quint32 directoryOffset = quint32(archive.size());
    archive += directory;
    put32(archive, 0x06054B50u);
    put16(archive, 0); // this disk
    put16(archive, 0); // the directory's disk
    put16(archive, quint16(entries.size()));
    put16(archive, quint16(entries.size()));
    put32(archive, quint32(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0); // comment
    return archive;
}

} // namespace art
