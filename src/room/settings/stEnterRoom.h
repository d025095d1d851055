#pragma once

#include <QMetaType>
#include <QString>

// One room entry: the room asked for or entered, and what the panel that
// started the entry wants done with it.
struct stEnterRoom
{
    QString anchorId; // the room's anchor, filled by the panel that starts the entry
    QString roomId;
    QString unionId; // empty for an anchor's personal room
    QString videoUrl; // a personal room whose anchor is not live shows this video
    bool bExtraFlag = false;
    bool bConfirmSwitch = false; // ask before leaving the current room for this one
    bool bCheckOwnLive = false; // refuse while the own live session runs
    qint32 entryValue = 0;
    QString extraText;
};

Q_DECLARE_METATYPE(stEnterRoom)
