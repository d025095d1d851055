#pragma once

#include <QMetaType>
#include <QString>

// One noble viewer of the current room (a VIP seat).
struct NobleUserInfo
{
    QString userId;
    QString nickName; // already decoded
    int funLevel = 0;
    int nobleId = 0; // rows are only added with a level above 0
    QString headUrl; // as sent by the server
    QString headPath; // local copy of the head picture; empty without a URL
    QString headFrameId; // decimal text; empty without a frame
    bool isWarriorCloak = false;
};

Q_DECLARE_METATYPE(NobleUserInfo)
