#pragma once

#include <QString>
#include <QVector>

// Orders user ids for the online lists of a room: the pinned user first, then
// the others by their room score, highest first. Equal users keep their order.
void sortOnlineUsers(QVector<QString>& userIds, const QString& roomId, const QString& pinnedUserId);
