#include "room/effects/RoomEntryBanners.h"

namespace entrybanners {

namespace {

RDynamicCarWidget* g_car = nullptr;
RDynamicEnterWidget* g_enter = nullptr;

} // namespace

QMutex& entryMutex()
{
    static QMutex mutex;
    return mutex;
}

void setCarBanner(RDynamicCarWidget* banner)
{
    g_car = banner;
}

void setEnterBanner(RDynamicEnterWidget* banner)
{
    g_enter = banner;
}

void forgetCarBanner(RDynamicCarWidget* banner)
{
    if (g_car == banner) {
        g_car = nullptr;
    }
}

void forgetEnterBanner(RDynamicEnterWidget* banner)
{
    if (g_enter == banner) {
        g_enter = nullptr;
    }
}

RDynamicCarWidget* carBanner()
{
    return g_car;
}

RDynamicEnterWidget* enterBanner()
{
    return g_enter;
}

bool yieldsTo(const stUserEnterInfo& own, const stUserEnterInfo& other, bool ownIsCarBanner)
{
    if (other.enterTime < own.enterTime) {
        return true;
    }
    if (other.enterTime == own.enterTime && other.userId != own.userId) {
        return !ownIsCarBanner;
    }
    return false;
}

NextHead nextHead(const QVector<stUserEnterInfo>& ownQueue, const QueueView& other, bool ownIsCarBanner,
    stUserEnterInfo& head, int& count)
{
    if (ownQueue.isEmpty()) {
        return NextHead::None;
    }
    head = ownQueue.first();
    count = 0;
    if (other.hasHead) {
        if (yieldsTo(head, other.head, ownIsCarBanner)) {
            return NextHead::Wait;
        }
        count = other.length;
    }
    count += ownQueue.size();
    return NextHead::Show;
}

} // namespace entrybanners
