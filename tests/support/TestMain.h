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

// Keeps evidence of what the client's log reports as stuck (the stacks of a
// page program that stopped answering, when gdb is at hand) before the
// client ends it, and says where it is.
void keepEvidenceOfStuckPrograms();

// Headless platform and a null sink for media players; a web-engine test
// also gets shared software GL and no sandbox (the flag comes from the test's
// own compile definitions).
void prepareApplicationAttributes(bool webEngine);

#ifdef PELTRA_WEBENGINE_TEST
constexpr bool kWebEngineTest = true;
#else
constexpr bool kWebEngineTest = false;
#endif

} // namespace peltra::test

#define PELTRA_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        peltra::test::prepareApplicationAttributes(peltra::test::kWebEngineTest);                                      \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        peltra::test::enterTemporaryWorkingDirectory();                                                                \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        /* Over the framework's own handler of messages, which starts with the run. */                                 \
        QTest::qInit(&tc, argc, argv);                                                                                 \
        peltra::test::keepEvidenceOfStuckPrograms();                                                                   \
        const int failures = QTest::qRun();                                                                            \
        QTest::qCleanup();                                                                                             \
        return failures;                                                                                               \
    }
