// Small file helpers for tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace peltra::test {

// The whole file, or an empty array when it can't be read.
QByteArray readFile(const QString& path);

} // namespace peltra::test
