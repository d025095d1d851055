#pragma once

#include "records/FriendFansInfo.h"
#include "records/RKeyedRowsModel.h"

// The friend fans, keyed by user id.
class RFriendFansListModel : public RKeyedRowsModel<FriendFansInfo, RowsShow::Records>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    void addFriendFan(const FriendFansInfo& info) { appendKeyed(info.userId, info); }
    bool contains(const QString& userId) const { return hasKey(userId); }
    // id of the last row (the next page's cursor), empty when there is none.
    QString lastRowId() const { return rows().isEmpty() ? QString() : rows().last().id; }
    void clearFriendFans() { clearKeyed(); }
};
