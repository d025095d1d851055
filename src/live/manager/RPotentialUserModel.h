#pragma once

#include "live/manager/PotentialUserInfo.h"
#include "service/users/RLiveListModel.h"
#include <QSet>
#include <QVector>

class RPotentialUserModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RPotentialUserModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addPotentialUser(const PotentialUserInfo& info);
    bool contains(const QString& userId) const { return m_ids.contains(userId); }
    void removePotentialUser(const QString& userId);
    void clearPotentialUsers();

private:
    QSet<QString> m_ids;
    QVector<PotentialUserInfo> m_rows;
};
