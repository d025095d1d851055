// Keeps every log line of a test (and still prints it), so a test can check
// what was logged and that a secret never was.
//
//   peltra::test::LogCapture m_log;   // member of the test class
//   m_log.start();                    // in initTestCase, after the test
//                                     // framework has installed its handler
//   ...
//   QVERIFY(log.lines().filter(QStringLiteral("fail")).isEmpty());
#pragma once

#include <QStringList>

namespace peltra::test {

class LogCapture
{
public:
    LogCapture() = default;
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void start();
    void stop();

    // The lines logged since the capture started or was last cleared (a copy:
    // other threads may log meanwhile).
    QStringList lines() const;
    void clear();

private:
    bool m_started = false;
};

} // namespace peltra::test
