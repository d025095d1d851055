// Puts a user's record in the client's user cache, as a detail answer would
// have left it, with the nick name given.
#pragma once

#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QSharedPointer>
#include <QString>

namespace peltra::test {

inline QSharedPointer<rUserInfo> cacheUser(const QString& userId, const QString& nickName)
{
    auto user = QSharedPointer<rUserInfo>::create(userId);
    user->m_strNickName = nickName;
    rUserInfoManager::getInstance()->addUserInfo(user);
    return user;
}

} // namespace peltra::test
