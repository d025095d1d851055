#pragma once

#include "room/prank/NewPrankInfo.h"

#include <QAbstractListModel>
#include <QList>

// The anchor's prank menu (the rows) with the popular and recommended items
// the server offers beside it.
class rNewPrankModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ItemRole = Qt::UserRole + 1, // the whole NewPrankInfo
        IdRole,
        GiftIdRole,
        GiftNumRole,
        GiftValidRole,
        DiamondRole,
    };

    explicit rNewPrankModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void clearItems();
    // Inserts before the item with insertBeforeId, or at the end when that id
    // is empty or unknown. An item without an id is not added.
    void addPrankItem(const NewPrankInfo& item, const QString& insertBeforeId);
    void addPopularItem(const NewPrankInfo& item);
    void addRecommendItem(const NewPrankInfo& item);
    // Copies the item's fields into every row with its id.
    void updatePrankItem(const NewPrankInfo& item);
    void removePrankItem(const QString& id);
    // Swaps the two items; false when either id is empty or unknown.
    bool movePrankItem(const QString& id, const QString& targetId);
    int invalidGiftCount() const;

    QList<NewPrankInfo> prankItems() const { return m_items; }
    QList<NewPrankInfo> popularItems() const { return m_popular; }
    QList<NewPrankInfo> recommendItems() const { return m_recommend; }

signals:
    void ItemChanged();

private:
    int rowOf(const QString& id) const;

    QList<NewPrankInfo> m_items;
    QList<NewPrankInfo> m_popular;
    QList<NewPrankInfo> m_recommend;
};
