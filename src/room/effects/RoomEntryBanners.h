// What the two room-entry banners share: the entry mutex that guards the
// structure of both queues, and where each banner finds the other one to
// compare queue heads. A banner registers itself when made and leaves when
// destroyed; the live one of each kind is the last one made.
#pragma once

#include "room/effects/stUserEnterInfo.h"

#include <QMutex>
#include <QVector>

class RDynamicCarWidget;
class RDynamicEnterWidget;

namespace entrybanners {

QMutex& entryMutex();

void setCarBanner(RDynamicCarWidget* banner);
void setEnterBanner(RDynamicEnterWidget* banner);
// Clears the registration only when it still names this banner.
void forgetCarBanner(RDynamicCarWidget* banner);
void forgetEnterBanner(RDynamicEnterWidget* banner);
RDynamicCarWidget* carBanner();
RDynamicEnterWidget* enterBanner();

// Whether a banner whose head is `own` waits for the other banner's head
// `other`: the other entered earlier, or at the same moment as another user
// and the other banner goes first on such ties. The car banner goes first,
// so of two heads entered at the same moment by two users one always shows.
bool yieldsTo(const stUserEnterInfo& own, const stUserEnterInfo& other, bool ownIsCarBanner);

// Under the entry mutex: true and the head's copy when the queue holds one.
struct QueueView
{
    bool hasHead = false;
    stUserEnterInfo head;
    int length = 0;
};

// What a banner shows next, decided under the entry mutex from its own queue
// and the other banner's view: nothing (its queue is empty), wait (its head
// yields to the other's), or its head. On Show, count is the number of
// entries waiting in both queues.
enum class NextHead { None, Wait, Show };
NextHead nextHead(const QVector<stUserEnterInfo>& ownQueue, const QueueView& other, bool ownIsCarBanner,
    stUserEnterInfo& head, int& count);

} // namespace entrybanners
