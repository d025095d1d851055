#pragma once

#include "records/RKeyedRowsModel.h"
#include "records/VoteRecordInfo.h"

// The finished votes, keyed by vote id; the visible rows are the ids.
class VoteRecordDataModel : public RKeyedRowsModel<VoteRecordInfo>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    void addRecord(const VoteRecordInfo& info) { appendKeyed(info.voteId, info); }
    bool containsRecord(const QString& voteId) const { return hasKey(voteId); }
    const QVector<QString>& recordList() const { return keys(); }
    // The last key; empty when there is none.
    QString lastRecordId() const { return keys().isEmpty() ? QString() : keys().last(); }
    VoteRecordInfo recordById(const QString& voteId) const { return rowFor(voteId); }
    void clearRecords() { clearKeyed(); }
};
