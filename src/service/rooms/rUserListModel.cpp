/*
 * Keeps a flat list of user ids and tells attached views about its changes. Adding, removing and
 * clearing wrap the edit in the matching begin and end calls and then emit sigUserListChanged.
 * Sorting goes through a layout change instead and does not emit that signal, since the set of
 * users stays the same.
 */
#include "service/rooms/rUserListModel.h"

#include <QHash>

rUserListModel::rUserListModel(QObject* parent)
    : QAbstractListModel(parent)
{ }

int rUserListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : m_userIds.size();
}

QVariant rUserListModel::data(const QModelIndex& index, int role) const
{
    // The id is both what a row shows and its item data (a combo box's currentData()).
    if ((role != Qt::DisplayRole && role != Qt::UserRole) || index.row() < 0 || index.row() >= m_userIds.size()) {
        return QVariant();
    }
    return m_userIds.at(index.row());
}

void rUserListModel::addUser(const QString& userId)
{
    if (userId.isEmpty() || m_userIds.contains(userId)) {
        return;
    }
    // First and last row are both inclusive, so a list of 3 ids announces row 3 twice for its one
    // new row.
    beginInsertRows(QModelIndex(), m_userIds.size(), m_userIds.size());
    m_userIds.append(userId);
    endInsertRows();
    emit sigUserListChanged();
}

void rUserListModel::removeUser(const QString& userId)
{
    // An empty id is mapped to -1 so that it leaves by the same exit as an unknown one.
    const int row = userId.isEmpty() ? -1 : m_userIds.indexOf(userId);
    if (row < 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_userIds.remove(row);
    endRemoveRows();
    emit sigUserListChanged();
}

void rUserListModel::clearUsers()
{
    beginResetModel();
    m_userIds.clear();
    endResetModel();
    emit sigUserListChanged();
}

QModelIndex rUserListModel::indexOfUser(const QString& userId) const
{
    const int row = m_userIds.indexOf(userId);
    return row < 0 ? QModelIndex() : index(row, 0);
}

void rUserListModel::sortUsers(const std::function<void(QVector<QString>&)>& sort)
{
    // Sorting a copy lets an unchanged order return without a signal, and keeps m_userIds as the
    // views know it until layoutAboutToBeChanged has gone out.
    QVector<QString> sorted = m_userIds;
    sort(sorted);
    if (sorted == m_userIds) {
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    m_userIds.swap(sorted); // sorted now holds the old order
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        QHash<QString, int> rowOf;
        rowOf.reserve(m_userIds.size());
        for (int row = 0; row < m_userIds.size(); ++row) {
            rowOf.insert(m_userIds.at(row), row);
        }
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& old : before) {
            const int oldRow = old.row();
            // The old row gives the id and rowOf gives its new row: when a, b, c becomes c, a, b,
            // an index on row 0 (a) moves to row 1. An id that sort dropped ends as an invalid
            // index.
            const int row = oldRow >= 0 && oldRow < sorted.size() ? rowOf.value(sorted.at(oldRow), -1) : -1;
            after.append(row < 0 ? QModelIndex() : index(row, old.column()));
        }
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
