#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

// Keeps a flood of identical log lines out of the log: the first line of a
// kind is written, the repeats within the window after it are only counted,
// and once the window is over one line says how many there were
// ("<kind> … 1,532 more in the last 10 s"). Kinds are told apart by a key the
// caller gives; past maxKinds distinct keys in one window, further new keys
// share one count. Thread-safe.
class RLogSummary
{
public:
    explicit RLogSummary(int windowMs = 10000, int maxKinds = 256);

    // "Now" in milliseconds; the monotonic clock by default.
    void setClock(std::function<qint64()> nowMs);
    int windowMs() const { return m_windowMs; }

    // True when the line of this kind is to be written now; false when it was
    // counted as a repeat.
    bool admit(const QString& key);
    // The summary lines of the windows that are over (none for a kind written
    // once), oldest first; those windows are forgotten.
    QStringList takeDue();
    // Every summary line, ended or not (at shut-down).
    QStringList takeAll();

private:
    struct Window
    {
        qint64 startMs = 0;
        int repeats = 0;
    };
    QStringList take(bool all);
    QString summaryLine(const QString& key, int repeats) const;
    qint64 now() const;

    mutable QMutex m_mutex;
    int m_windowMs;
    int m_maxKinds;
    std::function<qint64()> m_clock;
    QHash<QString, Window> m_windows;
};
