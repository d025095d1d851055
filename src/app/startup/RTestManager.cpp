/*
 * Chooses a self test by the list's second entry and runs it in two stages. run() executes the
 * plain test at once and sets both flags; the two other modes are only remembered, with their
 * arguments, until runSelected() executes them.
 */
#include "app/startup/RTestManager.h"

#include "app/startup/RTestPK.h"
#include "app/startup/RTestPlain.h"

#include <QtTest>

RTestManager* RTestManager::getInstance()
{
    static RTestManager instance;
    return &instance;
}

void RTestManager::run(QStringList args, bool* testMode, bool* pauseAndExit)
{
    *testMode = false;
    *pauseAndExit = false;
    if (args.size() < 2) {
        return;
    }
    const QString mode = args.at(1);
    if (mode == QLatin1String("testplain")) {
        m_testName = mode;
        // QTest::qExec would take the mode word for the name of a test function, so it is removed
        // first.
        args.removeAt(1);
        RTestPlain test;
        m_plainResult = QTest::qExec(&test, args);
        *testMode = true;
        *pauseAndExit = true;
    } else if (mode == QLatin1String("testgui") || mode == QLatin1String("testpk")) {
        m_testName = mode;
        args.removeAt(1);
        m_testArgs = args;
        *testMode = true;
    }
}

void RTestManager::runSelected()
{
    if (m_testName == QLatin1String("testgui")) {
        RTestGui test;
        QTest::qExec(&test, m_testArgs);
    } else if (m_testName == QLatin1String("testpk")) {
        RTestPK test;
        QTest::qExec(&test, m_testArgs);
    }
}
