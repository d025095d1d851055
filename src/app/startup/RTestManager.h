// The built-in self test: a test mode named as the first argument replaces or
// follows the normal start ("testplain", "testgui", "testpk").
#pragma once

#include <QObject>
#include <QStringList>

class RTestManager : public QObject
{
    Q_OBJECT
public:
    static RTestManager* getInstance();

    void run(QStringList args, bool* testMode, bool* pauseAndExit);
    void runSelected();

    QString m_testName;
    QStringList m_testArgs;
    // The harness's result of the plain test (0 when every test passed).
    int m_plainResult = 0;

private:
    RTestManager() = default;
};
