/*
 * Keeps friend fans as list-model rows, with a set of their user ids filled and emptied in step
 * with them inside the append and reset helpers.
 */
#include "live/manager/RFriendFansListModel.h"

int RFriendFansListModel::rowCount(const QModelIndex&) const
{
    return m_rows.size();
}

QVariant RFriendFansListModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    // The role is ignored: any role yields the whole record.
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RFriendFansListModel::addFriendFan(const FriendFansInfo& info)
{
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
