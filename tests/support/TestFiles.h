// Small file helpers for tests.
#pragma once

#include <QByteArray>
#include <QString>

namespace peltra::test {

// The whole file, or an empty array when it can't be read.
QByteArray readFile(const QString& path);

// The program the browser views start when the test serves their pages
// itself: it reads the client's handover line and ends (see the file).
QString pageProgramStandIn();
// One that stays running and answers nothing, until it is ended.
QString hangingPageProgramStandIn();

} // namespace peltra::test
