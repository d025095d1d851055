/*
 * Holds the visible fans-group rows, plus an id set and an index that may also know members
 * without a row. Changes to the rows run inside appendWith or resetWith of RLiveListModel;
 * indexFan touches no row and therefore bypasses them.
 */
#include "service/users/RFansModel.h"

#include <algorithm>

RFansModel::RFansModel(QObject* parent)
    : RLiveListModel(parent)
{ }

int RFansModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RFansModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    // The role is ignored: every role gets the whole FansInfo.
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RFansModel::addFan(const FansInfo& info)
{
    appendWith([&] {
        m_rows.append(info);
        m_ids.insert(info.userId);
        m_index.insert(info.userId, info);
    });
}

void RFansModel::indexFan(const QString& userId, const FansInfo& info)
{
    m_ids.insert(userId);
    m_index.insert(userId, info);
}

bool RFansModel::contains(const QString& userId) const
{
    return m_ids.contains(userId);
}

void RFansModel::sortFans()
{
    resetWith([this] {
        // std::sort is not stable, so members equal in both keys may change places.
        std::sort(m_rows.begin(), m_rows.end(), [](const FansInfo& a, const FansInfo& b) {
            if (a.contribute != b.contribute) {
                return a.contribute > b.contribute;
            }
            return a.buyFansMaxDay > b.buyFansMaxDay;
        });
    });
}

void RFansModel::clearFans()
{
    resetWith([this] {
        m_ids.clear();
        m_index.clear();
        m_rows.clear();
    });
    m_cleared = true;
}
