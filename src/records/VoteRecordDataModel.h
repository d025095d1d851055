#pragma once

#include "records/VoteRecordInfo.h"
#include "service/users/RLiveListModel.h"

#include <QHash>
#include <QVector>

// The visible rows are the records' keys; delegates fetch the record by key.
class VoteRecordDataModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit VoteRecordDataModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addRecord(const VoteRecordInfo& info);
    bool containsRecord(const QString& voteId) const { return m_keys.contains(voteId); }
    QVector<QString>& recordList() { return m_keys; }
    // The last key; empty when there is none.
    QString lastRecordId() const { return m_keys.isEmpty() ? QString() : m_keys.last(); }
    VoteRecordInfo recordById(const QString& voteId) const { return m_index.value(voteId); }
    void clearRecords();

private:
    QVector<QString> m_keys;
    QHash<QString, VoteRecordInfo> m_index;
};
