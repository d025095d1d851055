/*
 * Declares a list model whose rows hold user ids, while the full records sit in a hash for lookup
 * by id.
 */
#pragma once

#include "live/manager/RLiveListModel.h"
#include "live/manager/RainResultInfo.h"

#include <QHash>
#include <QVector>

// The visible rows are the records' keys; delegates fetch the record by key.
class RedEnvelopeRainDataModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RedEnvelopeRainDataModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addRow(const RainResultInfo& info);
    // An id that was never added gives a default-constructed record, so a caller can't tell it
    // from an empty one.
    RainResultInfo rowById(const QString& userId) const { return m_index.value(userId); }
    void clearRows();

private:
    QVector<QString> m_keys;
    QHash<QString, RainResultInfo> m_index;
};
