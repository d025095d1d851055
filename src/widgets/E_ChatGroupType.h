#pragma once

#include <QMetaType>

// The sections of the friend list. The type is fixed so that a kind no section
// has, arriving through the signal hub, is a value the receivers can refuse.
enum E_ChatGroupType : int {
    E_ChatGroup_Stranger = 1,
    E_ChatGroup_Friend = 2,
    E_ChatGroup_CloseFriend = 3,
};

Q_DECLARE_METATYPE(E_ChatGroupType)
