#pragma once

#include "records/RKeyedRowsModel.h"
#include "records/SearchUserInfo.h"

// The users a search found, keyed by user id; the visible rows are the ids.
class RSearchUserInfoModel : public RKeyedRowsModel<SearchUserInfo>
{
    Q_OBJECT

public:
    using RKeyedRowsModel::RKeyedRowsModel;

    // Ignores an empty id and an id already listed.
    void addSearchUser(const SearchUserInfo& info)
    {
        if (!info.userId.isEmpty() && !hasKey(info.userId)) {
            appendKeyed(info.userId, info);
        }
    }
    SearchUserInfo searchUserById(const QString& userId) const { return rowFor(userId); }
    void clearSearch()
    {
        clearKeyed();
        m_cleared = true;
    }
};
