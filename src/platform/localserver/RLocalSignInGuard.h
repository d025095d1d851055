#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

// Slows password guessing: wrong passwords are counted per account and per
// connection, and after a few free ones each further attempt waits for a
// lock-out that doubles with every failure, up to a limit. A right password
// clears the account's and the connection's counts. Counts that saw no
// failure for a while are forgotten. Thread-safe.
class RLocalSignInGuard
{
public:
    struct Rules
    {
        int freeFailures = 5;
        int firstLockMs = 1000;
        int maxLockMs = 60000;
        int forgetAfterMs = 15 * 60 * 1000;
    };

    RLocalSignInGuard();

    // "Now" in milliseconds; the monotonic clock by default.
    void setClock(std::function<qint64()> nowMs);
    void setRules(const Rules& rules);
    Rules rules() const;

    // How long sign-ins of this account from this connection have to wait;
    // 0 when they may go on.
    qint64 waitMs(const QString& account, int client) const;
    void recordFailure(const QString& account, int client);
    void recordSuccess(const QString& account, int client);
    // The connection is gone: its count goes with it.
    void forgetClient(int client);

private:
    struct Count
    {
        int failures = 0;
        qint64 lastFailureMs = 0;
        qint64 lockedUntilMs = 0;
    };
    qint64 now() const;
    qint64 waitOf(const QString& key, qint64 at) const;
    void fail(const QString& key, qint64 at);
    static QString clientKey(int client);
    static QString accountKey(const QString& account);

    mutable QMutex m_mutex;
    Rules m_rules;
    std::function<qint64()> m_clock;
    QHash<QString, Count> m_counts;
};
