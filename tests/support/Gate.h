// A gate that a worker thread (a server handler, a player's run) waits at
// until the test opens it: the worker is woken the moment it opens, instead
// of looking at a flag between sleeps. It stays open until closed again.
#pragma once

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

namespace peltra::test {

class Gate
{
public:
    void open()
    {
        QMutexLocker lock(&m_mutex);
        m_open = true;
        m_opened.wakeAll();
    }
    void close()
    {
        QMutexLocker lock(&m_mutex);
        m_open = false;
    }
    // Whether it was open by the deadline.
    bool waitOpen(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever))
    {
        QMutexLocker lock(&m_mutex);
        while (!m_open) {
            if (!m_opened.wait(&m_mutex, deadline)) {
                return m_open;
            }
        }
        return true;
    }

private:
    QMutex m_mutex;
    QWaitCondition m_opened;
    bool m_open = false;
};

} // namespace peltra::test
