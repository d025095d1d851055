#include "room/prank/rNewPrankModel.h"

rNewPrankModel::rNewPrankModel(QObject* parent)
    : QAbstractListModel(parent)
{
    qRegisterMetaType<NewPrankInfo>("NewPrankInfo");
}

int rNewPrankModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

QVariant rNewPrankModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size()) {
        return QVariant();
    }
    const NewPrankInfo& item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return item.prankContent;
    case ItemRole:
        return QVariant::fromValue(item);
    case IdRole:
        return item.id;
    case GiftIdRole:
        return item.giftId;
    case GiftNumRole:
        return item.giftNum;
    case GiftValidRole:
        return item.giftValid;
    case DiamondRole:
        return item.diamond;
    default:
        return QVariant();
    }
}

void rNewPrankModel::clearItems()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
    m_popular.clear();
    m_recommend.clear();
}

void rNewPrankModel::addPrankItem(const NewPrankInfo& item, const QString& insertBeforeId)
{
    if (item.id.isEmpty()) {
        return;
    }
    int row = insertBeforeId.isEmpty() ? -1 : rowOf(insertBeforeId);
    if (row < 0) {
        row = m_items.size();
    }
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    endInsertRows();
    emit ItemChanged();
}

void rNewPrankModel::addPopularItem(const NewPrankInfo& item)
{
    m_popular.append(item);
}

void rNewPrankModel::addRecommendItem(const NewPrankInfo& item)
{
    m_recommend.append(item);
}

void rNewPrankModel::updatePrankItem(const NewPrankInfo& item)
{
    if (item.id.isEmpty()) {
        return;
    }
    for (NewPrankInfo& row : m_items) {
        if (row.id == item.id) {
            row.prankContent = item.prankContent;
            row.giftId = item.giftId;
            row.giftNum = item.giftNum;
            row.recommend = item.recommend;
            row.giftValid = item.giftValid;
            row.diamond = item.diamond;
        }
    }
    if (!m_items.isEmpty()) {
        emit dataChanged(index(0), index(m_items.size() - 1));
    }
}

void rNewPrankModel::removePrankItem(const QString& id)
{
    const int row = id.isEmpty() ? -1 : rowOf(id);
    if (row < 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
    emit ItemChanged();
}

bool rNewPrankModel::movePrankItem(const QString& id, const QString& targetId)
{
    if (id.isEmpty() || targetId.isEmpty()) {
        return false;
    }
    const int from = rowOf(id);
    const int to = rowOf(targetId);
    if (from < 0 || to < 0) {
        return false;
    }
    if (from != to) {
        const int low = qMin(from, to);
        const int high = qMax(from, to);
        // The lower item goes to the higher place, then the higher one (now
        // one row up) to the lower place.
        beginMoveRows(QModelIndex(), low, low, QModelIndex(), high + 1);
        m_items.move(low, high);
        endMoveRows();
        if (high - 1 != low) {
            beginMoveRows(QModelIndex(), high - 1, high - 1, QModelIndex(), low);
            m_items.move(high - 1, low);
            endMoveRows();
        }
    }
    emit ItemChanged();
    return true;
}

int rNewPrankModel::invalidGiftCount() const
{
    int count = 0;
    for (const NewPrankInfo& item : m_items) {
        if (item.giftValid == 0) {
            ++count;
        }
    }
    return count;
}

int rNewPrankModel::rowOf(const QString& id) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).id == id) {
            return row;
        }
    }
    return -1;
}
