// What the private chat knows about a peer, as the details reply gives it.
#pragma once

#include <QString>

struct ChatUserInfo
{
    int friendStatus = 0;
    bool isBlackList = false;
    bool isCancellation = false;
    int vipLv = 0;
    bool liveFocus = false;
    QString headUrl;
    QString nickName;
    int nobleId = 0;
    qint64 miaiCPOverTime = 0;
    QString friendRemark;
    QString userId;
    int sex = 0;
    qint64 intimateTime = 0;
    int age = 0;
    QString background;
    int vipType = 0;
    bool isPotentialUser = false;
    QString heartBeatIcon;
    int heartBeatLevel = 0;
};
