// One horn shout as the live room shows it: who shouted, what, from which
// room, and (for the mall horn) the horn gift that gives its kind.
#pragma once

#include <QMetaType>
#include <QString>

struct HornInfo
{
    QString userId;
    QString nickName;
    QString content; // already percent-decoded
    QString roomId;
    QString giftId; // the horn kind; empty for the thousand-mile horn
};

Q_DECLARE_METATYPE(HornInfo)
