/*
 * Lists the users a search found by id: m_keys gives the row order and m_index holds each record.
 * Both change inside the same announced step.
 */
#include "records/RSearchUserInfoModel.h"

int RSearchUserInfoModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_keys.size(); // a flat list
}

QVariant RSearchUserInfoModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= m_keys.size()) {
        return QVariant();
    }
    return m_keys.at(index.row());
}

void RSearchUserInfoModel::addSearchUser(const SearchUserInfo& info)
{
    // The first record of an id wins: a later one with the same id is dropped, not merged, and no
    // row change is announced.
    if (info.userId.isEmpty() || m_keys.contains(info.userId)) {
        return;
    }
    appendWith([&] {
        m_keys.append(info.userId);
        m_index.insert(info.userId, info);
    });
}

void RSearchUserInfoModel::clearSearch()
{
    resetWith([this] {
        m_index.clear();
        m_keys.clear();
    });
    m_cleared = true;
}
