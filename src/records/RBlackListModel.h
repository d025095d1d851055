#pragma once

#include "records/BlackListInfo.h"
#include "records/RKeyedRowsModel.h"

// The room's blacklist, keyed by user id.
class RBlackListModel : public RKeyedRowsModel<BlackListInfo, RowsShow::Records>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    void addBlackUser(const BlackListInfo& info) { appendKeyed(info.userId, info); }
    // operationTime of the last row (the next page's cursor), 0 when empty.
    qint64 lastOperationTime() const { return rows().isEmpty() ? 0 : rows().last().operationTime; }
    // Drops the first row of the user.
    void removeBlackUser(const QString& userId) { removeFirstKeyed(userId); }
    void clearBlackList() { clearKeyed(); }
};
