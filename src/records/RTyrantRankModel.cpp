/*
 * Splits a rank list in two: places up to 3 go to a map by place, the rest become view rows. A
 * look-up by user covers both.
 */
#include "records/RTyrantRankModel.h"

int RTyrantRankModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RTyrantRankModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RTyrantRankModel::addRank(const TyrantRankInfo& info)
{
    m_byUser.insert(info.userId, info);
    // Place 3 returns here without announcing a row, while place 4 is appended, so view row 0 is
    // normally place 4.
    if (info.rank <= 3) {
        m_topThree.insert(info.rank, info);
        return;
    }
    appendWith([&] { m_rows.append(info); });
}

void RTyrantRankModel::clearRanks()
{
    resetWith([this] {
        m_byUser.clear();
        m_rows.clear();
        m_topThree.clear();
    });
}
