/*
 * Each key owns a window that admit opens with the first line and then uses to count repeats,
 * while takeDue and takeAll turn the counts into text and erase the windows. The caller has to ask
 * for due summaries regularly, because a window with repeats stays shut to new lines until its
 * summary is taken.
 */
#include "rutility/RLogSummary.h"

#include "rutility/MonotonicClock.h"

#include <QLocale>

#include <algorithm>

namespace {

// The key under which kinds beyond the limit are counted together.
const QString kOtherKinds = QStringLiteral("further lines of other kinds");

using peltra::monotonicMs;

} // namespace

RLogSummary::RLogSummary(int windowMs, int maxKinds)
    : m_windowMs(qMax(1, windowMs))
    , m_maxKinds(qMax(1, maxKinds))
{ }

void RLogSummary::setClock(std::function<qint64()> nowMs)
{
    QMutexLocker lock(&m_mutex);
    m_clock = std::move(nowMs);
}

// Reads m_clock without locking, so the caller must hold m_mutex, as admit and take do.
qint64 RLogSummary::now() const
{
    return m_clock ? m_clock() : monotonicMs();
}

bool RLogSummary::admit(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    const qint64 at = now();
    auto it = m_windows.find(key);
    if (it != m_windows.end() && at - it->startMs < m_windowMs) {
        ++it->repeats;
        return false;
    }
    if (it != m_windows.end()) {
        // Its window is over but nobody has taken its summary yet: that waits
        // for takeDue, and this line opens no new window meanwhile.
        if (it->repeats > 0) {
            ++it->repeats;
            return false;
        }
        // Nothing was repeated, so no summary is owed and the entry starts over.
        it->startMs = at;
        return true;
    }
    // With a limit of 2 and keys A and B known, C is written and opens the shared entry, then D is
    // only counted there. That entry comes on top of the limit and counts on until it is taken.
    if (m_windows.size() >= m_maxKinds) {
        auto other = m_windows.find(kOtherKinds);
        if (other == m_windows.end()) {
            m_windows.insert(kOtherKinds, Window { at, 0 });
            return true;
        }
        ++other->repeats;
        return false;
    }
    m_windows.insert(key, Window { at, 0 });
    return true;
}

QStringList RLogSummary::takeDue()
{
    return take(false);
}

QStringList RLogSummary::takeAll()
{
    return take(true);
}

QStringList RLogSummary::take(bool all)
{
    QMutexLocker lock(&m_mutex);
    const qint64 at = now();
    QList<QPair<qint64, QString>> due;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (all || at - it->startMs >= m_windowMs) {
            if (it->repeats > 0) {
                due.append({ it->startMs, summaryLine(it.key(), it->repeats) });
            }
            it = m_windows.erase(it);
        } else {
            ++it;
        }
    }
    // The hash gives its keys in no useful order, so the start times decide.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList lines;
    for (const auto& line : qAsConst(due)) {
        lines.append(line.second);
    }
    return lines;
}

// A window of 10000 reads "10 s", one of 1500 reads "1500 ms". The three texts are filled in
// together, so a "%2" inside the key is left alone.
QString RLogSummary::summaryLine(const QString& key, int repeats) const
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString window = m_windowMs % 1000 == 0 ? QStringLiteral("%1 s").arg(m_windowMs / 1000)
                                                  : QStringLiteral("%1 ms").arg(m_windowMs);
    return QStringLiteral("%1 \u2026 %2 more in the last %3").arg(key, english.toString(repeats), window);
}
