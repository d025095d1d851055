// Small file helpers for tests.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

namespace peltra::test {

// The whole file, or an empty array when it can't be read.
QByteArray readFile(const QString& path);
// Writes the whole file, making its folder first; false when it could not.
bool writeFile(const QString& path, const QByteArray& bytes);
// The bytes of a PNG picture of one colour.
QByteArray pngBytes(const QColor& colour = Qt::red, QSize size = QSize(16, 16));

// The program the browser views start when the test serves their pages
// itself: it reads the client's handover line and ends (see the file).
QString pageProgramStandIn();
// One that stays running and answers nothing, until it is ended.
QString hangingPageProgramStandIn();

} // namespace peltra::test
