#include "service/rooms/sortOnlineUsers.h"

#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"

#include <QDebug>

#include <algorithm>
#include <functional>

namespace {

using Less = std::function<bool(const QString&, const QString&)>;
using Iter = QVector<QString>::iterator;

// Stable merge without a buffer: halve, then rotate the out-of-order middle.
void mergeInPlace(Iter first, Iter middle, Iter last, const Less& less)
{
    if (first == middle || middle == last) {
        return;
    }
    if (last - first == 2) {
        if (less(*middle, *first)) {
            std::iter_swap(first, middle);
        }
        return;
    }
    Iter cutFirst;
    Iter cutSecond;
    if (middle - first > last - middle) {
        cutFirst = first + (middle - first) / 2;
        cutSecond = std::lower_bound(middle, last, *cutFirst, less);
    } else {
        cutSecond = middle + (last - middle) / 2;
        cutFirst = std::upper_bound(first, middle, *cutSecond, less);
    }
    Iter newMiddle = std::rotate(cutFirst, middle, cutSecond);
    mergeInPlace(first, cutFirst, newMiddle, less);
    mergeInPlace(newMiddle, cutSecond, last, less);
}

void mergeSort(Iter first, Iter last, const Less& less)
{
    if (last - first < 2) {
        return;
    }
    Iter middle = first + (last - first) / 2;
    mergeSort(first, middle, less);
    mergeSort(middle, last, less);
    mergeInPlace(first, middle, last, less);
}

} // namespace

void sortOnlineUsers(QVector<QString>& userIds, const QString& roomId, const QString& pinnedUserId)
{
    if (userIds.isEmpty()) {
        return;
    }
    qInfo() << "sort online";
    rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
    const Less less = [&](const QString& a, const QString& b) {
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
        return memberA->score > memberB->score;
    };
    mergeSort(userIds.begin(), userIds.end(), less);
}
