/*
 * Keeps the blacklist as rows in the order they were added and gives each out as a whole record.
 * Row changes are passed as lambdas to the base class helpers.
 */
#include "records/RBlackListModel.h"

int RBlackListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RBlackListModel::data(const QModelIndex& index, int) const
{
    // An invalid index has row -1 and ends here too.
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RBlackListModel::addBlackUser(const BlackListInfo& info)
{
    appendWith([&] { m_rows.append(info); });
}

void RBlackListModel::removeBlackUser(const QString& userId)
{
    // A linear search that removes the first match and stops; an id that is not listed leaves the
    // rows alone.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).userId == userId) {
            removeWith(i, [&] { m_rows.remove(i); });
            return;
        }
    }
}

void RBlackListModel::clearBlackList()
{
    resetWith([this] { m_rows.clear(); });
}
