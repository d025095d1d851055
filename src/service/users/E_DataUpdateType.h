#pragma once

#include <QMetaType>

// What changed in a user record.
enum E_DataUpdateType {
    DataUpdateProfile = 1, // profile fields
    DataUpdateOnline = 2, // online state
    DataUpdateRoom = 3, // current room
};

Q_DECLARE_METATYPE(E_DataUpdateType)
