#include "TestFiles.h"

#include <QFile>

namespace peltra::test {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace peltra::test
