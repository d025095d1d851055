#pragma once

#include "records/TyrantRankInfo.h"
#include "service/users/RLiveListModel.h"
#include <QHash>
#include <QList>

class RTyrantRankModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RTyrantRankModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Places 1 to 3 (and 0 or below) go to the top three, the others are rows.
    void addRank(const TyrantRankInfo& info);
    void setTotalRank(int total) { m_totalRank = total; }
    int totalRank() const { return m_totalRank; }
    QString findRow(int rank) const { return m_topThree.value(rank).userId; }
    // isAnonymous of the top-three entry at that place; false when there is none.
    bool topRankIsAnonymous(int rank) const { return m_topThree.value(rank).isAnonymous; }
    // The same look-up under the name the ranking window's seat clicks use.
    bool isTopAnonymous(int rank) const { return topRankIsAnonymous(rank); }
    QHash<int, TyrantRankInfo>& rankList() { return m_topThree; }
    void clearRanks();

private:
    QHash<QString, TyrantRankInfo> m_byUser;
    QList<TyrantRankInfo> m_rows;
    QHash<int, TyrantRankInfo> m_topThree;
    int m_totalRank = 0;
};
