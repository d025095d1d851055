#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace peltra::test {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one give the same result; a caller that must tell them apart
    // checks for existence first.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A write that takes fewer bytes than given counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray pngBytes(const QColor& colour, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString pageProgramStandIn()
{
    return qEnvironmentVariable("PELTRA_SOURCE_DIR") + QStringLiteral("/tests/support/page-program-standin");
}

QString hangingPageProgramStandIn()
{
    return qEnvironmentVariable("PELTRA_SOURCE_DIR") + QStringLiteral("/tests/support/page-program-that-hangs");
}

} // namespace peltra::test
