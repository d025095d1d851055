#pragma once

#include <QMetaType>

// The sections of the friend list.
enum E_ChatGroupType {
    E_ChatGroup_Stranger = 1,
    E_ChatGroup_Friend = 2,
    E_ChatGroup_CloseFriend = 3,
};

Q_DECLARE_METATYPE(E_ChatGroupType)
