#pragma once

#include "records/RKeyedRowsModel.h"
#include "records/TyrantRankInfo.h"

#include <QHash>

// The big-spender rank, keyed by user id. The top three stand apart by place.
class RTyrantRankModel : public RKeyedRowsModel<TyrantRankInfo, RowsShow::Records>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    // Places 1 to 3 (and 0 or below) go to the top three, the others are rows.
    void addRank(const TyrantRankInfo& info)
    {
        if (info.rank <= 3) {
            m_topThree.insert(info.rank, info);
        } else {
            appendKeyed(info.userId, info);
        }
    }
    void setTotalRank(int total) { m_totalRank = total; }
    int totalRank() const { return m_totalRank; }
    QString findRow(int rank) const { return m_topThree.value(rank).userId; }
    // isAnonymous of the top-three entry at that place; false when there is none.
    bool topRankIsAnonymous(int rank) const { return m_topThree.value(rank).isAnonymous; }
    // The same look-up under the name the ranking window's seat clicks use.
    bool isTopAnonymous(int rank) const { return topRankIsAnonymous(rank); }
    QHash<int, TyrantRankInfo>& rankList() { return m_topThree; }
    void clearRanks()
    {
        m_topThree.clear();
        clearKeyed();
    }

private:
    QHash<int, TyrantRankInfo> m_topThree;
    int m_totalRank = 0;
};
