/*
 * Keeps the noble viewers twice, as rows for the view and as a hash by user id for the duplicate
 * check, so adding and clearing change both.
 */
#include "room/audience/rNobleUserListModel.h"

rNobleUserListModel::rNobleUserListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Registration by name lets queued connections carry a NobleUserInfo.
    qRegisterMetaType<NobleUserInfo>("NobleUserInfo");
}

rNobleUserListModel::~rNobleUserListModel() = default;

int rNobleUserListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant rNobleUserListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void rNobleUserListModel::addNobleUser(const NobleUserInfo& info)
{
    if (m_byUser.contains(info.userId)) {
        return;
    }
    m_byUser.insert(info.userId, info);
    // The size before the append is the new index: with 3 rows, row 3 is announced.
    const int row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(info);
    endInsertRows();
}

void rNobleUserListModel::clearUsers()
{
    // A reset, so that a view showing the rows drops them too.
    beginResetModel();
    m_rows.clear();
    m_byUser.clear();
    endResetModel();
}
