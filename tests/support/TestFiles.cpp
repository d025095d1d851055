#include "TestFiles.h"

#include <QFile>

namespace peltra::test {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
