#pragma once

#include "records/BlackListInfo.h"
#include "service/users/RLiveListModel.h"
#include <QVector>

class RBlackListModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RBlackListModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addBlackUser(const BlackListInfo& info);
    // operationTime of the last row (the next page's cursor), 0 when empty.
    qint64 lastOperationTime() const { return m_rows.isEmpty() ? 0 : m_rows.last().operationTime; }
    void removeBlackUser(const QString& userId);
    void clearBlackList();

private:
    QVector<BlackListInfo> m_rows;
};
