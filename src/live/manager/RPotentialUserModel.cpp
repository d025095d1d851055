/*
 * Holds potential users as rows plus a set of their ids, changed together inside the append,
 * remove and reset helpers so that views are told of each row change.
 */
#include "live/manager/RPotentialUserModel.h"

int RPotentialUserModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RPotentialUserModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RPotentialUserModel::addPotentialUser(const PotentialUserInfo& info)
{
    appendWith([&] {
        m_ids.insert(info.userId);
        m_rows.append(info);
    });
}

void RPotentialUserModel::removePotentialUser(const QString& userId)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).userId == userId) {
            removeWith(i, [&] { m_rows.remove(i); });
            break;
        }
    }
    // Runs even when no row matched, so the id is gone either way.
    m_ids.remove(userId);
}

void RPotentialUserModel::clearPotentialUsers()
{
    resetWith([this] {
        m_rows.clear();
        m_ids.clear();
    });
    m_cleared = true;
    // Grows with each clear, so a value remembered earlier shows whether the list has been cleared
    // since.
    ++m_generation;
}
