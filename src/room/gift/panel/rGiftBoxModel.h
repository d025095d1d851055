// The gifts every gift box may yield, one row per gift, each row carrying its
// box id so that a view shows one box by filtering on it. The rows follow the
// gift service's box list: kept where they are, added where new, removed when
// no longer listed.
#pragma once

#include "room/gift/luckybag/rLuckyBagModel.h"

#include <QMap>
#include <QStandardItemModel>

class rGiftBoxModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum Roles {
        GiftRole = rLuckyBagModel::GiftRole, // GiftBaseInfo
        BoxIdRole = rLuckyBagModel::BagIdRole, // QString
    };

    explicit rGiftBoxModel(QObject* parent = nullptr);

    // Box id -> gift id -> the rows' items, in row order (a box may list a
    // gift more than once).
    QMap<QString, QMap<QString, QList<QStandardItem*>>> itemsByBox() const;

    // The gift and box id of a row.
    static GiftBaseInfo giftOf(const QModelIndex& index);

private slots:
    void sltGiftBoxInfoUpdate();
};
