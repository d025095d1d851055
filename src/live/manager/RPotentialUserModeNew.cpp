/*
 * A flat list model of potential users that keeps the rows in m_rows and their user ids in m_ids;
 * adding, removing and clearing have to change both together.
 */
#include "live/manager/RPotentialUserModeNew.h"

int RPotentialUserModeNew::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RPotentialUserModeNew::data(const QModelIndex& index, int) const
{
    // The role is ignored: whichever is asked for, a valid row gives the whole
    // PotentialUserInfoNew.
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RPotentialUserModeNew::addPotentialUser(const PotentialUserInfoNew& info)
{
    appendWith([&] {
        m_ids.insert(info.userId);
        m_rows.append(info);
    });
}

void RPotentialUserModeNew::removePotentialUser(const QString& userId)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).userId == userId) {
            removeWith(i, [&] { m_rows.remove(i); });
            // Removing shifts the later rows, so the loop ends at the first match.
            break;
        }
    }
    m_ids.remove(userId);
}

void RPotentialUserModeNew::clearPotentialUsers()
{
    resetWith([this] {
        m_rows.clear();
        m_ids.clear();
    });
    m_cleared = true;
}
