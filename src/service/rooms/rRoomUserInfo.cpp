/*
 * Stores the id; the other fields start from their in-class defaults.
 */
#include "service/rooms/rRoomUserInfo.h"

rRoomUserInfo::rRoomUserInfo(const QString& userId)
    : userId(userId)
{ }
