/*
 * Lists finished votes by id, with the records kept beside the row order in m_index. Views get
 * only the id, on the display role.
 */
#include "records/VoteRecordDataModel.h"

int VoteRecordDataModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_keys.size(); // a flat list
}

QVariant VoteRecordDataModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= m_keys.size()) {
        return QVariant();
    }
    return m_keys.at(index.row());
}

void VoteRecordDataModel::addRecord(const VoteRecordInfo& info)
{
    // The id is not checked first, so a vote added twice is listed twice.
    appendWith([&] {
        m_index.insert(info.voteId, info);
        m_keys.append(info.voteId);
    });
}

void VoteRecordDataModel::clearRecords()
{
    resetWith([this] {
        m_index.clear();
        m_keys.clear();
    });
}
