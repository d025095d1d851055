#pragma once

#include "records/AnchorListInfo.h"
#include "service/users/RLiveListModel.h"
#include <QHash>
#include <QList>

class RAnchorModel : public RLiveListModel
{
    Q_OBJECT

public:
    explicit RAnchorModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void addAnchor(const AnchorListInfo& info);
    bool contains(const QString& userId) const { return m_index.contains(userId); }
    void clearAnchors();
    // Drops the index entry and the first visible row of the user.
    void removeAnchor(const QString& userId);

private:
    QHash<QString, AnchorListInfo> m_index;
    QList<AnchorListInfo> m_rows;
};
