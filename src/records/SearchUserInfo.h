#pragma once

#include <QString>

// One user or anchor found by a search.
struct SearchUserInfo
{
    QString userId;
    QString userIdCute;
    QString nickname;
    QString headUrl;
    QString headImage;
    int spare = 0;
    int sex = 0;
    int age = 0;
    bool isFriend = false;
    int anchorLevel = 0;
};
