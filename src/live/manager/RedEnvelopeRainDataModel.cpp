/*
 * Keeps the rows of a list as user ids in the order they were added, with the records in a hash
 * beside them; both containers change together inside the append and reset helpers.
 */
#include "live/manager/RedEnvelopeRainDataModel.h"

int RedEnvelopeRainDataModel::rowCount(const QModelIndex&) const
{
    return m_keys.size();
}

QVariant RedEnvelopeRainDataModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= m_keys.size()) {
        return QVariant();
    }
    return m_keys.at(index.row());
}

void RedEnvelopeRainDataModel::addRow(const RainResultInfo& info)
{
    appendWith([&] {
        m_index.insert(info.userId, info);
        m_keys.append(info.userId);
    });
}

void RedEnvelopeRainDataModel::clearRows()
{
    resetWith([this] {
        m_index.clear();
        m_keys.clear();
    });
}
