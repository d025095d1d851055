#pragma once

#include "records/FriAnchorListInfo.h"
#include "service/users/RLiveListModel.h"
#include <QHash>
#include <QVector>

class RFriAnchorListModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RFriAnchorListModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Fills a missing head image from the side map, then appends.
    void addFriAnchor(FriAnchorListInfo info);
    void setHeadImage(const QString& userId, const QString& path) { m_headImages.insert(userId, path); }
    void clearFriAnchors();

private:
    QVector<FriAnchorListInfo> m_rows;
    QHash<QString, QString> m_headImages;
};
