#pragma once

#include "records/FriAnchorListInfo.h"
#include "records/RKeyedRowsModel.h"

#include <QHash>

// The friend anchors a PK may be asked of, keyed by user id.
class RFriAnchorListModel : public RKeyedRowsModel<FriAnchorListInfo, RowsShow::Records>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    // Fills a missing head image from the side map, then appends.
    void addFriAnchor(FriAnchorListInfo info)
    {
        if (info.headImage.isEmpty() && m_headImages.contains(info.userId)) {
            info.headImage = m_headImages.value(info.userId);
        }
        appendKeyed(info.userId, info);
    }
    void setHeadImage(const QString& userId, const QString& path) { m_headImages.insert(userId, path); }
    void clearFriAnchors()
    {
        clearKeyed();
        m_headImages.clear();
        m_cleared = true;
    }

private:
    QHash<QString, QString> m_headImages;
};
