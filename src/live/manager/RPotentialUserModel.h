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
    // Counts the clears: a page asked for before the last clear belongs to a
    // list that is no longer on show.
    int generation() const { return m_generation; }

private:
    int m_generation = 0;
    QSet<QString> m_ids;
    QVector<PotentialUserInfo> m_rows;
};
