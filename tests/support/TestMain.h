// PELTRA_TEST_MAIN(TestClass): the main() of every test executable.
//
// Runs the test object headless in a fresh temporary working directory that
// holds a copy of the source tree's Config/, as the client expects beside it.
#pragma once

#include <QApplication>
#include <QtTest>

namespace peltra::test {

// Makes a temporary folder the working directory and copies Config/ into it.
// Returns the folder's path; the folder is removed when the process ends.
QString enterTemporaryWorkingDirectory();

// Copies a folder tree (used for Config/ and for test fixtures).
bool copyTree(const QString& from, const QString& to);

// The source tree's root, as given by the build.
QString sourceDir();

void prepareApplicationAttributes();
// Lets web-engine views load pages and run scripts headless; must run before
// the application object exists.
void prepareWebEngineAttributes();

} // namespace peltra::test

// Test targets declared with WEBENGINE get PELTRA_WEBENGINE_TEST; the support
// library is built once for all, so the choice is made here, in the test's own code.
#ifdef PELTRA_WEBENGINE_TEST
#define PELTRA_PREPARE_WEBENGINE() peltra::test::prepareWebEngineAttributes()
#else
#define PELTRA_PREPARE_WEBENGINE() ((void)0)
#endif

#define PELTRA_TEST_MAIN(TestObject)                                       \
    int main(int argc, char* argv[])                                      \
    {                                                                     \
        peltra::test::prepareApplicationAttributes();                     \
        PELTRA_PREPARE_WEBENGINE();                                       \
        QApplication app(argc, argv);                                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                          \
        peltra::test::enterTemporaryWorkingDirectory();                   \
        TestObject tc;                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                        \
        return QTest::qExec(&tc, argc, argv);                             \
    }
