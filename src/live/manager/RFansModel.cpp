/*
 * Holds fans as list rows, plus an id index that can also contain fans without a row.
 */
#include "live/manager/RFansModel.h"

#include <algorithm>

RFansModel::RFansModel(QObject* parent)
    : QAbstractListModel(parent)
{ }

int RFansModel::rowCount(const QModelIndex&) const
{
    return m_rows.size();
}

// The role is ignored: a valid row yields the whole FansInfo for any role.
QVariant RFansModel::data(const QModelIndex& index, int) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RFansModel::addFan(const FansInfo& info)
{
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(info);
    endInsertRows();
    m_ids.insert(info.userId);
    m_index.insert(info.userId, info);
}

// Makes contains() true for this fan without adding a row, so contains() does not prove that a row
// exists.
void RFansModel::indexFan(const QString& userId, const FansInfo& info)
{
    m_ids.insert(userId);
    m_index.insert(userId, info);
}

bool RFansModel::contains(const QString& userId) const
{
    return m_ids.contains(userId);
}

// Highest contribute first, ties by the larger buyFansMaxDay: (50, 10), (80, 0), (50, 30) becomes
// (80, 0), (50, 30), (50, 10).
void RFansModel::sortFans()
{
    std::sort(m_rows.begin(), m_rows.end(), [](const FansInfo& a, const FansInfo& b) {
        if (a.contribute != b.contribute) {
            return a.contribute > b.contribute;
        }
        return a.buyFansMaxDay > b.buyFansMaxDay;
    });
}

void RFansModel::clearFans()
{
    m_ids.clear();
    m_index.clear();
    m_rows.clear();
    m_cleared = true;
}
