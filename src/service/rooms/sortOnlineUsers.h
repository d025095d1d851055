#pragma once

#include <QString>
#include <QVector>

#include <functional>

// The orderings of the user lists. Every sort here is stable: users that
// compare equal keep their order. They merge in place without a buffer.

using UserLessThan = std::function<bool(const QString& a, const QString& b)>;

// Stable in-place sort of user ids by less.
void stableSortUsers(QVector<QString>& userIds, const UserLessThan& less);

// Orders user ids for the online lists of a room: the pinned user first, then
// the others by their room score, highest first. Logs "sort online" for a
// non-empty list.
void sortOnlineUsers(QVector<QString>& userIds, const QString& roomId, const QString& pinnedUserId);

// The order of the private-chat sections: users with a cached record first,
// the customer-service account, online users, users with unread messages, the
// newer conversation, then the first pinyin letter of the shown name.
bool friendUserLessThan(const QString& a, const QString& b);

// The ids found in reference first, in its order; the others keep their order after them.
void sortUsersByList(QVector<QString>& userIds, const QVector<QString>& reference);

// Higher noble rank first (levels 1, 2, 3, 4, 100, 5, 6 from low to high),
// then higher wealth level, higher platform level, lower first pinyin letter.
void sortUsersByNobility(QVector<QString>& userIds);
