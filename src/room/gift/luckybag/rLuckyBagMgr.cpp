/*
 * Routes a gift id to the first registered popup that claims it, and closes the previous popup
 * when luckyBagForGift moves to another. lookup does the search for findLuckyBag, hasGift and
 * luckyBagForGift and caches its hits. A popup has to be registered before it can be found, and
 * the order of registration decides between two that claim the same gift.
 */
#include "room/gift/luckybag/rLuckyBagMgr.h"

#include "room/gift/luckybag/rLuckyBagBase.h"

#include <QApplication>

rLuckyBagMgr::rLuckyBagMgr(QObject* parent)
    : QObject(parent)
{ }

rLuckyBagMgr::~rLuckyBagMgr() = default;

void rLuckyBagMgr::addLuckyBag(rLuckyBagBase* bag)
{
    if (!bag || m_luckyBags.contains(bag)) {
        return;
    }
    // The raw pointer stays in the list, so the popup has to live as long as the manager is used.
    m_luckyBags.append(bag);
    connect(bag, &rLuckyBagBase::sigWindowDeactive, this, &rLuckyBagMgr::sigWindowDeactive);
}

void rLuckyBagMgr::closeAll()
{
    for (rLuckyBagBase* bag : qAsConst(m_luckyBags)) {
        bag->close();
    }
    m_currentBag = nullptr;
}

void rLuckyBagMgr::closeOthers(const QString& giftId)
{
    for (rLuckyBagBase* bag : qAsConst(m_luckyBags)) {
        if (!bag->hasGift(giftId)) {
            bag->close();
        }
    }
}

rLuckyBagBase* rLuckyBagMgr::activeLuckyBag() const
{
    QWidget* active = QApplication::activeWindow();
    if (!active) {
        return nullptr;
    }
    for (rLuckyBagBase* bag : m_luckyBags) {
        if (bag == active) {
            return bag;
        }
    }
    return nullptr;
}

rLuckyBagBase* rLuckyBagMgr::lookup(const QString& giftId)
{
    // A miss is not stored, so an id unknown now is asked for again once a popup has loaded its
    // ids.
    auto cached = m_giftCache.constFind(giftId);
    if (cached != m_giftCache.constEnd()) {
        return *cached;
    }
    for (rLuckyBagBase* bag : qAsConst(m_luckyBags)) {
        if (bag->hasGift(giftId)) {
            m_giftCache.insert(giftId, bag);
            return bag;
        }
    }
    return nullptr;
}

rLuckyBagBase* rLuckyBagMgr::findLuckyBag(const QString& giftId)
{
    return lookup(giftId);
}

bool rLuckyBagMgr::hasGift(const QString& giftId)
{
    return lookup(giftId) != nullptr;
}

rLuckyBagBase* rLuckyBagMgr::luckyBagForGift(const QString& giftId)
{
    rLuckyBagBase* bag = lookup(giftId);
    // Also closes the previous popup when nothing handles the gift, because bag is null then.
    if (m_currentBag && m_currentBag.data() != bag) {
        m_currentBag->close();
    }
    m_currentBag = bag;
    if (bag) {
        bag->openLuckyBag(giftId);
    }
    return bag;
}

void rLuckyBagMgr::refreshAll()
{
    for (rLuckyBagBase* bag : qAsConst(m_luckyBags)) {
        bag->refresh();
    }
}

void rLuckyBagMgr::resetAll()
{
    for (rLuckyBagBase* bag : qAsConst(m_luckyBags)) {
        bag->reset();
    }
}
