/*
 * Keeps the rows of a prank menu for Qt views, with two side lists that rowCount() and data()
 * leave out and callers read through getters. Lookups by id go through one linear search, whose -1
 * for a miss becomes a default item, a zero or a refusal in the callers. Adding, removing and
 * swapping rows bracket the change with Qt's begin and end calls and then emit ItemChanged; field
 * updates emit dataChanged alone, and clearing emits just the model reset.
 */
#include "room/prank/rNewPrankModel.h"

rNewPrankModel::rNewPrankModel(QObject* parent)
    : QAbstractListModel(parent)
{
    qRegisterMetaType<NewPrankInfo>("NewPrankInfo");
    // A row's display data is the whole item; as text it reads as its
    // content, and two items compare by their fields.
    static const bool registered = [] {
        // The static initialiser runs once however many models are built, since Qt refuses a
        // second converter for the same pair of types.
        QMetaType::registerEqualsComparator<NewPrankInfo>();
        return QMetaType::registerConverter<NewPrankInfo, QString>(
            [](const NewPrankInfo& item) { return item.prankContent; });
    }();
    Q_UNUSED(registered)
}

rNewPrankModel::~rNewPrankModel() = default;

int rNewPrankModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_prankList.size();
}

QVariant rNewPrankModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_prankList.size()) {
        return QVariant();
    }
    const NewPrankInfo& item = m_prankList.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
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

NewPrankInfo rNewPrankModel::getPrankItemAt(int row) const
{
    return m_prankList.value(row);
}

NewPrankInfo rNewPrankModel::getPrankItem(const QString& id) const
{
    // An unknown id gives row -1, and value() answers an out-of-range row with a default item, so
    // no check is needed here.
    return m_prankList.value(indexOfId(id));
}

int rNewPrankModel::indexOfId(const QString& id) const
{
    if (id.isEmpty()) {
        return -1;
    }
    for (int row = 0; row < m_prankList.size(); ++row) {
        if (m_prankList.at(row).id == id) {
            return row;
        }
    }
    return -1;
}

int rNewPrankModel::getRecommend(const QString& id) const
{
    const int row = indexOfId(id);
    return row < 0 ? 0 : m_prankList.at(row).recommend;
}

// The reference points at the member itself, so a later append or clearItems() changes what the
// caller sees; copy the list to keep it.
const QVector<NewPrankInfo>& rNewPrankModel::getListByType(PrankListType type) const
{
    return type == 1 ? m_popularList : m_recommendList;
}

int rNewPrankModel::invalidGiftCount() const
{
    int count = 0;
    for (const NewPrankInfo& item : m_prankList) {
        if (item.giftValid == 0) {
            ++count;
        }
    }
    return count;
}

void rNewPrankModel::clearItems()
{
    beginResetModel();
    m_prankList.clear();
    endResetModel();
    // The side lists are not rows, so they are emptied outside the reset bracket. A slot run
    // directly by modelReset still finds them filled.
    m_popularList.clear();
    m_recommendList.clear();
}

void rNewPrankModel::addPrankItem(const NewPrankInfo& item, const QString& beforeId)
{
    if (item.id.isEmpty()) {
        return;
    }
    // With beforeId at row 2 the new item takes row 2 and the old one moves to 3; a miss (-1)
    // becomes the size, which appends. Ids already present are not looked for.
    int row = indexOfId(beforeId);
    if (row < 0 || row > m_prankList.size()) {
        row = m_prankList.size();
    }
    beginInsertRows(QModelIndex(), row, row);
    m_prankList.insert(row, item);
    endInsertRows();
    emit ItemChanged();
}

void rNewPrankModel::addPopularItem(const NewPrankInfo& item)
{
    m_popularList.append(item);
}

void rNewPrankModel::addRecommendItem(const NewPrankInfo& item)
{
    m_recommendList.append(item);
}

void rNewPrankModel::updatePrankItem(const NewPrankInfo& item)
{
    if (item.id.isEmpty()) {
        return;
    }
    // The loop goes on after a match, so rows sharing an id all change, unlike the lookups that
    // stop at the first.
    for (int row = 0; row < m_prankList.size(); ++row) {
        NewPrankInfo& changed = m_prankList[row];
        if (changed.id != item.id) {
            continue;
        }
        changed.prankContent = item.prankContent;
        changed.giftId = item.giftId;
        changed.giftNum = item.giftNum;
        changed.recommend = item.recommend;
        changed.giftValid = item.giftValid;
        changed.diamond = item.diamond;
        emit dataChanged(index(row), index(row));
    }
}

void rNewPrankModel::removePrankItem(const QString& id)
{
    const int row = indexOfId(id);
    if (row < 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_prankList.removeAt(row);
    endRemoveRows();
    emit ItemChanged();
}

bool rNewPrankModel::movePrankItem(const QString& changeId, const QString& targetId)
{
    const int from = indexOfId(changeId);
    const int to = indexOfId(targetId);
    if (from < 0 || to < 0) {
        return false;
    }
    if (from != to) {
        const int low = qMin(from, to);
        const int high = qMax(from, to);
        // The views follow two real moves, so that every persistent index
        // (the current row among them) stays on its item: the lower item to
        // the higher place, then the higher one (now one row up) to the lower
        // place. Neighbours need the first move only.
        beginMoveRows(QModelIndex(), low, low, QModelIndex(), high + 1);
        // Qt counts the destination before the row is taken out, hence high + 1 above, while
        // move() wants the final index, high.
        m_prankList.move(low, high);
        endMoveRows();
        // Swapping rows 1 and 4 of A B C D E first gives A C D E B; E, now at row 3, then goes to
        // row 1: A E C D B. For rows 1 and 2 the first move already completes the swap.
        if (high - 1 != low) {
            beginMoveRows(QModelIndex(), high - 1, high - 1, QModelIndex(), low);
            m_prankList.move(high - 1, low);
            endMoveRows();
        }
    }
    emit ItemChanged();
    return true;
}

void rNewPrankModel::setRecommend(const QString& id, int value)
{
    const int row = indexOfId(id);
    if (row >= 0) {
        m_prankList[row].recommend = value;
    }
}
