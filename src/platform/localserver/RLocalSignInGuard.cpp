/*
 * Keeps a failure count per account and per connection in one hash, told apart by key prefix, and
 * derives lock-outs from them. Callers ask waitMs before checking a password and then report the
 * outcome with recordFailure or recordSuccess; nothing here blocks by itself. The helpers now,
 * waitOf and fail expect the mutex to be held already and must not lock it again, as it is not
 * recursive.
 */
#include "localserver/RLocalSignInGuard.h"

#include "rutility/MonotonicClock.h"

namespace {

// More keys than this and the ones that are no longer locked are pruned.
constexpr int kPruneAbove = 4096;

using peltra::monotonicMs;

} // namespace

RLocalSignInGuard::RLocalSignInGuard() = default;

void RLocalSignInGuard::setClock(std::function<qint64()> nowMs)
{
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(nowMs);
}

void RLocalSignInGuard::setRules(const Rules& rules)
{
    QMutexLocker lock(&m_mutex);
    m_rules = rules;
}

RLocalSignInGuard::Rules RLocalSignInGuard::rules() const
{
    QMutexLocker lock(&m_mutex);
    return m_rules;
}

qint64 RLocalSignInGuard::now() const
{
    // A custom clock runs under the mutex, so it must not call back into the guard.
    return m_clock ? m_clock() : monotonicMs();
}

QString RLocalSignInGuard::clientKey(int client)
{
    return QStringLiteral("client:%1").arg(client);
}

QString RLocalSignInGuard::accountKey(const QString& account)
{
    return QStringLiteral("account:") + account.trimmed().toLower().left(64);
}

qint64 RLocalSignInGuard::waitOf(const QString& key, qint64 at) const
{
    const auto it = m_counts.constFind(key);
    if (it == m_counts.constEnd() || it->lockedUntilMs <= at) {
        return 0;
    }
    return it->lockedUntilMs - at;
}

qint64 RLocalSignInGuard::waitMs(const QString& account, int client) const
{
    QMutexLocker lock(&m_mutex);
    const qint64 at = now();
    return qMax(waitOf(accountKey(account), at), waitOf(clientKey(client), at));
}

void RLocalSignInGuard::fail(const QString& key, qint64 at)
{
    Count& count = m_counts[key];
    if (count.failures > 0 && at - count.lastFailureMs >= m_rules.forgetAfterMs) {
        count = Count();
    }
    ++count.failures;
    count.lastFailureMs = at;
    const int beyond = count.failures - m_rules.freeFailures;
    if (beyond >= 0) {
        // With the default rules the 5th failure locks for 1000 ms, the 6th for 2000 and the 11th
        // for 60000, capped from 64000. Stopping at the limit also keeps the doubling from
        // overflowing.
        qint64 lock = m_rules.firstLockMs;
        for (int i = 0; i < beyond && lock < m_rules.maxLockMs; ++i) {
            lock *= 2;
        }
        count.lockedUntilMs = at + qMin<qint64>(lock, m_rules.maxLockMs);
    }
}

void RLocalSignInGuard::recordFailure(const QString& account, int client)
{
    QMutexLocker lock(&m_mutex);
    const qint64 at = now();
    fail(accountKey(account), at);
    fail(clientKey(client), at);
    if (m_counts.size() > kPruneAbove) {
        for (auto it = m_counts.begin(); it != m_counts.end();) {
            // A key still locked stays, even if that leaves the hash above the threshold.
            if (it->lockedUntilMs <= at && at - it->lastFailureMs >= qMin(m_rules.forgetAfterMs, m_rules.maxLockMs)) {
                it = m_counts.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void RLocalSignInGuard::recordSuccess(const QString& account, int client)
{
    QMutexLocker lock(&m_mutex);
    m_counts.remove(accountKey(account));
    m_counts.remove(clientKey(client));
}

void RLocalSignInGuard::forgetClient(int client)
{
    QMutexLocker lock(&m_mutex);
    m_counts.remove(clientKey(client));
}
