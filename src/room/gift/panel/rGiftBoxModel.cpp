/*
 * Keeps the rows in step with the gift manager's box list by changing only what differs.
 * sltGiftBoxInfoUpdate runs once at construction and again on each update signal: it matches
 * listed gifts to existing rows, removes the unmatched rows, then inserts the missing ones.
 */
#include "room/gift/panel/rGiftBoxModel.h"

#include "room/gift/rGiftManager.h"

#include <QSet>

#include <algorithm>

rGiftBoxModel::rGiftBoxModel(QObject* parent)
    : QStandardItemModel(parent)
{
    connect(
        rGiftManager::getInstance(), &rGiftManager::sigGiftBoxInfoUpdate, this, &rGiftBoxModel::sltGiftBoxInfoUpdate);
    // The signal reports later changes only, so the list already held is taken over here.
    sltGiftBoxInfoUpdate();
}

GiftBaseInfo rGiftBoxModel::giftOf(const QModelIndex& index)
{
    const QVariant value = index.data(GiftRole);
    // The exact type is required as well, since canConvert alone would also accept a value of
    // another convertible type. Anything else gives a default GiftBaseInfo.
    return value.canConvert<GiftBaseInfo>() && value.userType() == qMetaTypeId<GiftBaseInfo>()
        ? value.value<GiftBaseInfo>()
        : GiftBaseInfo();
}

QMap<QString, QMap<QString, QList<QStandardItem*>>> rGiftBoxModel::itemsByBox() const
{
    QMap<QString, QMap<QString, QList<QStandardItem*>>> items;
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* cell = item(row, 0);
        if (!cell) {
            continue;
        }
        const GiftBaseInfo gift = giftOf(cell->index());
        items[cell->data(BoxIdRole).toString()][gift.giftId].append(cell);
    }
    return items;
}

void rGiftBoxModel::sltGiftBoxInfoUpdate()
{
    const QVector<GiftBoxInfo> boxes = rGiftManager::getInstance()->getGiftBoxInfos();
    QMap<QString, QMap<QString, QList<QStandardItem*>>> existing = itemsByBox();

    // Each listed gift takes the next row it already has, occurrence by
    // occurrence, so a gift listed twice keeps two rows and no more.
    struct Entry
    {
        QStandardItem* kept = nullptr;
        QString boxId;
        GiftBaseInfo gift;
    };
    QVector<Entry> wanted;
    QSet<QStandardItem*> kept;
    for (const GiftBoxInfo& box : boxes) {
        for (const GiftBaseInfo& gift : box.giftBoxGiftInfos) {
            Entry entry { nullptr, box.giftId, gift };
            QList<QStandardItem*>& rows = existing[box.giftId][gift.giftId];
            if (!rows.isEmpty()) {
                // Taking the row out of the list stops a second listing of the same gift from
                // claiming it again; with no row left, that listing gets a new one.
                entry.kept = rows.takeFirst();
                kept.insert(entry.kept);
            }
            wanted.append(entry);
        }
    }

    // Rows no longer listed (and rows without an item) go first, bottom up.
    for (int row = rowCount() - 1; row >= 0; --row) {
        QStandardItem* cell = item(row, 0);
        if (!cell || !kept.contains(cell)) {
            removeRow(row);
        }
    }

    // pos is the row after the last entry handled. With rows A, B, C and the list A, D, C, B is
    // removed, A sets pos to 1, D is inserted at row 1, and C, now at row 2, sets pos to 3.
    int pos = 0;
    for (const Entry& entry : qAsConst(wanted)) {
        if (entry.kept) {
            pos = entry.kept->row() + 1;
            continue;
        }
        insertRow(std::min(pos, rowCount()), rLuckyBagModel::makeGiftItem(entry.boxId, entry.gift));
        ++pos;
    }
}
