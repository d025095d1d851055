#pragma once

#include "records/FriendFansInfo.h"
#include "service/users/RLiveListModel.h"
#include <QSet>
#include <QVector>

class RFriendFansListModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RFriendFansListModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addFriendFan(const FriendFansInfo& info);
    bool contains(const QString& userId) const { return m_ids.contains(userId); }
    // id of the last row (the next page's cursor), empty when there is none.
    QString lastRowId() const { return m_rows.isEmpty() ? QString() : m_rows.last().id; }
    void clearFriendFans();

private:
    QSet<QString> m_ids;
    QVector<FriendFansInfo> m_rows;
};
