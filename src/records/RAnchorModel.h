#pragma once

#include "records/AnchorListInfo.h"
#include "records/RKeyedRowsModel.h"

// The anchors offered for a union live, keyed by user id.
class RAnchorModel : public RKeyedRowsModel<AnchorListInfo, RowsShow::Records>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    void addAnchor(const AnchorListInfo& info) { appendKeyed(info.userId, info); }
    // Whether a row of the user shows.
    bool contains(const QString& userId) const { return hasKey(userId); }
    void clearAnchors() { clearKeyed(); }
    // Drops the first visible row of the user.
    void removeAnchor(const QString& userId) { removeFirstKeyed(userId); }
};
