#pragma once

#include <QMetaType>

// Picture kinds of the user image cache.
enum E_LoadImageType {
    LoadHeadImage = 1, // head image
    LoadHeadFrame = 2, // avatar frame
    LoadEntryCar = 3, // entry car
    LoadCuteIcon = 4, // pretty-id icon
};

Q_DECLARE_METATYPE(E_LoadImageType)
