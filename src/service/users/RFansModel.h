#pragma once

#include "service/users/FansInfo.h"
#include "service/users/RLiveListModel.h"

#include <QHash>
#include <QSet>
#include <QVector>

// Fans-group members: an index of every known member by user id, and the
// visible rows.
class RFansModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RFansModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Appends a visible row and indexes it.
    void addFan(const FansInfo& info);
    // Records the row under the id without a visible row.
    void indexFan(const QString& userId, const FansInfo& info);
    bool contains(const QString& userId) const;
    QHash<QString, FansInfo>& fanIndex() { return m_index; }
    // Contribution first, then fans-group days, both highest first.
    void sortFans();
    void clearFans();

private:
    QSet<QString> m_ids;
    QHash<QString, FansInfo> m_index;
    QVector<FansInfo> m_rows;
};
