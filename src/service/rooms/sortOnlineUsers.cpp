/*
 * Puts lists of user ids in order for the room, friend and nobility lists. The list functions
 * build a comparison, from manager records or from a reference list, and hand it to
 * stableSortUsers, a recursive merge sort that works inside the vector. friendUserLessThan is a
 * bare comparison for callers to pass on themselves. Where there are several keys, the next one is
 * consulted only when the one before it ties.
 */
#include "service/rooms/sortOnlineUsers.h"

#include "imvex/RImMgr.h"
#include "imvex/RImMsgModel.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QCollator>
#include <QDebug>
#include <QHash>

#include <algorithm>
#include <iterator>

namespace {

using Iter = QVector<QString>::iterator;

// Stable merge without a buffer: halve, then rotate the out-of-order middle.
void mergeInPlace(Iter first, Iter middle, Iter last, const UserLessThan& less)
{
    if (first == middle || middle == last) {
        return;
    }
    // One user on each side: they swap only when the right one is strictly less, so equal users
    // stay in order.
    if (last - first == 2) {
        if (less(*middle, *first)) {
            std::iter_swap(first, middle);
        }
        return;
    }
    Iter cutFirst;
    Iter cutSecond;
    // The longer half is cut at its middle, and a binary search finds the matching cut in the
    // other. For 1 4 6 | 2 3 the first cut falls on 4 and the second after 3, so the rotation
    // turns 4 6 2 3 into 2 3 4 6.
    if (middle - first > last - middle) {
        cutFirst = first + (middle - first) / 2;
        // lower_bound here and upper_bound in the other branch both keep equal users of the left
        // half ahead of those of the right. Exchanging them would break stability.
        cutSecond = std::lower_bound(middle, last, *cutFirst, less);
    } else {
        cutSecond = middle + (last - middle) / 2;
        cutFirst = std::upper_bound(first, middle, *cutSecond, less);
    }
    // rotate returns the new place of the user that stood at cutFirst. Nothing before that place
    // belongs after it, so the two sides can be merged separately.
    Iter newMiddle = std::rotate(cutFirst, middle, cutSecond);
    mergeInPlace(first, cutFirst, newMiddle, less);
    mergeInPlace(newMiddle, cutSecond, last, less);
}

void mergeSort(Iter first, Iter last, const UserLessThan& less)
{
    if (last - first < 2) {
        return;
    }
    Iter middle = first + (last - first) / 2;
    mergeSort(first, middle, less);
    mergeSort(middle, last, less);
    mergeInPlace(first, middle, last, less);
}

// The collator of the name orderings: English as spoken in American Samoa.
const QCollator& nameCollator()
{
    // Built once on first use, because the comparisons ask for it many times during one sort.
    static const QCollator collator(QLocale(QLocale::English, QLocale::AmericanSamoa));
    return collator;
}

// The one-to-one conversation with the user, null when there is none.
QSharedPointer<RImMsgModel> conversationWith(const QString& userId)
{
    return RImMgr::getInstance()->getImMsgModelById(userId);
}

// Position of a noble level in the rank order; a level outside it ranks below 1.
int nobleRank(int level)
{
    static const int kOrder[] = { 1, 2, 3, 4, 100, 5, 6 };
    // The index in the table is the rank: level 100 has rank 4, above level 4 with rank 3 and
    // below level 5 with rank 5.
    const int* found = std::find(std::begin(kOrder), std::end(kOrder), level);
    return found == std::end(kOrder) ? -1 : int(found - std::begin(kOrder));
}

} // namespace

void stableSortUsers(QVector<QString>& userIds, const UserLessThan& less)
{
    // The ids are only swapped and rotated, so none is lost or added. less runs while the vector
    // is partly sorted and must not touch it.
    mergeSort(userIds.begin(), userIds.end(), less);
}

void sortOnlineUsers(QVector<QString>& userIds, const QString& roomId, const QString& pinnedUserId)
{
    if (userIds.isEmpty()) {
        return;
    }
    qInfo() << "sort online";
    rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
    const UserLessThan less = [&](const QString& a, const QString& b) {
        // The pinned id is settled before the member lookup, so it leads even when the room has no
        // record of that user.
        if (!pinnedUserId.isEmpty()) {
            if (pinnedUserId == a) {
                return true;
            }
            if (pinnedUserId == b) {
                return false;
            }
        }
        const auto memberA = rooms->getRoomUserInfo(roomId, a);
        const auto memberB = rooms->getRoomUserInfo(roomId, b);
        if (!memberA || !memberB) {
            return false;
        }
        // Equal scores answer false in both directions, which leaves those users in their current
        // order.
        return memberA->score > memberB->score;
    };
    stableSortUsers(userIds, less);
}

bool friendUserLessThan(const QString& a, const QString& b)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    const QSharedPointer<rUserInfo> userA = users->getUserInfo(a);
    // Testing a before b makes two unknown users compare equal, since either order gives false. A
    // known user precedes an unknown one.
    if (!userA) {
        return false;
    }
    const QSharedPointer<rUserInfo> userB = users->getUserInfo(b);
    if (!userB) {
        return true;
    }
    // The customer-service account first. Two such ids (or one compared with
    // itself) go on to the next key, so that no user is less than itself.
    const bool serviceA = users->isCustomerServiceId(a);
    if (serviceA != users->isCustomerServiceId(b)) {
        return serviceA;
    }
    if (userA->isOnline() != userB->isOnline()) {
        return userA->isOnline();
    }
    const QSharedPointer<RImMsgModel> convA = conversationWith(a);
    const QSharedPointer<RImMsgModel> convB = conversationWith(b);
    const bool unreadA = convA && convA->getUnReadNum() != 0;
    const bool unreadB = convB && convB->getUnReadNum() != 0;
    if (unreadA != unreadB) {
        return unreadA;
    }
    // No conversation counts as time 0, so it falls behind a conversation with any other time.
    const quint64 timeA = convA ? quint64(convA->getLastTime()) : 0;
    const quint64 timeB = convB ? quint64(convB->getLastTime()) : 0;
    if (timeA != timeB) {
        return timeA > timeB;
    }
    return nameCollator().compare(userA->getFirstPinYinLetter(), userB->getFirstPinYinLetter()) < 0;
}

void sortUsersByList(QVector<QString>& userIds, const QVector<QString>& reference)
{
    if (userIds.isEmpty()) {
        return;
    }
    QHash<QString, int> position;
    position.reserve(reference.size());
    // Walking backwards lets an earlier position overwrite a later one: for x, y, x the hash ends
    // with x at 0.
    for (int i = reference.size() - 1; i >= 0; --i) {
        position.insert(reference.at(i), i); // the first occurrence wins
    }
    stableSortUsers(userIds, [&position](const QString& a, const QString& b) {
        const auto foundA = position.constFind(a);
        // Two ids outside the reference answer false both ways and so tie. With the reference c, a
        // the list a, b, c becomes c, a, b.
        if (foundA == position.constEnd()) {
            return false;
        }
        const auto foundB = position.constFind(b);
        return foundB == position.constEnd() || foundA.value() < foundB.value();
    });
}

void sortUsersByNobility(QVector<QString>& userIds)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    stableSortUsers(userIds, [users](const QString& a, const QString& b) {
        // Testing b first makes two unknown users tie. An unknown user goes before a known one
        // here, the reverse of friendUserLessThan.
        const QSharedPointer<rUserInfo> userB = users->getUserInfo(b);
        if (!userB) {
            return false;
        }
        const QSharedPointer<rUserInfo> userA = users->getUserInfo(a);
        if (!userA) {
            return true;
        }
        // Levels outside the rank table all rank lowest and go on to the next key,
        // so that the order stays consistent.
        const int rankA = nobleRank(userA->m_nNobilityLevel);
        const int rankB = nobleRank(userB->m_nNobilityLevel);
        if (rankA != rankB) {
            return rankA > rankB;
        }
        if (userA->m_nFunLevel != userB->m_nFunLevel) {
            return userA->m_nFunLevel > userB->m_nFunLevel;
        }
        if (userA->m_nLevel != userB->m_nLevel) {
            return userA->m_nLevel > userB->m_nLevel;
        }
        return nameCollator().compare(userA->getFirstPinYinLetter(), userB->getFirstPinYinLetter()) < 0;
    });
}
