#pragma once

#include "room/prank/NewPrankInfo.h"

#include <QAbstractListModel>
#include <QList>
#include <QVector>

// The selector of the two side lists of a prank menu: 1 the popular items,
// 2 the recommended items.
using PrankListType = int;

// The prank menu of the anchor whose list was requested last (the rows) with
// the popular and recommended items the server sends beside it.
class rNewPrankModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        ItemRole = Qt::UserRole + 1, // the whole NewPrankInfo, as the display role
        IdRole,
        GiftIdRole,
        GiftNumRole,
        GiftValidRole,
        DiamondRole,
    };

    explicit rNewPrankModel(QObject* parent = nullptr);
    ~rNewPrankModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display role carries a copy of the row's NewPrankInfo.
    QVariant data(const QModelIndex& index, int role) const override;

    int itemCount() const { return m_prankList.size(); }
    // Copies; a default item (empty id) when nothing matches.
    NewPrankInfo getPrankItemAt(int row) const;
    NewPrankInfo getPrankItem(const QString& id) const;
    // Row of the first item with the id; -1 for an empty or unknown id.
    int indexOfId(const QString& id) const;
    // `recommend` of the first item with the id; 0 when none matches.
    int getRecommend(const QString& id) const;
    const QVector<NewPrankInfo>& getPopularList() const { return m_popularList; }
    const QVector<NewPrankInfo>& getRecommendList() const { return m_recommendList; }
    // The popular list for 1, the recommended list for every other value.
    const QVector<NewPrankInfo>& getListByType(PrankListType type) const;
    int invalidGiftCount() const;

    void clearItems();
    // Inserts before the first item with beforeId, or at the end when that
    // id is empty or unknown. An item without an id is not added.
    void addPrankItem(const NewPrankInfo& item, const QString& beforeId);
    void addPopularItem(const NewPrankInfo& item);
    void addRecommendItem(const NewPrankInfo& item);
    // Copies the item's fields into every row with its id.
    void updatePrankItem(const NewPrankInfo& item);
    void removePrankItem(const QString& id);
    // Swaps the two items; false when either id is empty or unknown.
    bool movePrankItem(const QString& changeId, const QString& targetId);
    // Sets `recommend` of the first item with the id; no signal (the caller
    // repaints its view).
    void setRecommend(const QString& id, int value);

    QList<NewPrankInfo> prankItems() const { return m_prankList; }
    QVector<NewPrankInfo> popularItems() const { return m_popularList; }
    QVector<NewPrankInfo> recommendItems() const { return m_recommendList; }

signals:
    void ItemChanged();

private:
    QList<NewPrankInfo> m_prankList;
    QVector<NewPrankInfo> m_popularList;
    QVector<NewPrankInfo> m_recommendList;
};
