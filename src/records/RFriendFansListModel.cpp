/*
 * Serves the fans to a view as flat rows, the whole record on any role. Additions and clears
 * change the rows and the ids together inside one announced step.
 */
#include "records/RFriendFansListModel.h"

int RFriendFansListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RFriendFansListModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RFriendFansListModel::addFriendFan(const FriendFansInfo& info)
{
    // No check for a known id: a fan added twice takes two rows.
    appendWith([&] {
        m_rows.append(info);
        m_ids.insert(info.userId);
    });
}

void RFriendFansListModel::clearFriendFans()
{
    resetWith([this] {
        m_rows.clear();
        m_ids.clear();
    });
}
