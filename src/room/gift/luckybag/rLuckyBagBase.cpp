/*
 * Gives popups neutral defaults to override and turns a window deactivation into a signal sent on
 * a later event-loop turn.
 */
#include "room/gift/luckybag/rLuckyBagBase.h"

#include <QEvent>
#include <QTimer>

rLuckyBagBase::rLuckyBagBase(QWidget* parent)
    : QWidget(parent)
{
    // The local static runs the registration once per process, however many popups are built;
    // queued connections need it to carry the pointer.
    static const int registered = qRegisterMetaType<rLuckyBagBase*>("rLuckyBagBase*");
    Q_UNUSED(registered);
}

rLuckyBagBase::~rLuckyBagBase() = default;

bool rLuckyBagBase::hasGift(const QString&)
{
    return false;
}

void rLuckyBagBase::openLuckyBag(const QString&)
{
    show();
}

void rLuckyBagBase::refresh()
{ }

void rLuckyBagBase::reset()
{ }

QStringList rLuckyBagBase::giftIds()
{
    return QStringList();
}

bool rLuckyBagBase::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // Bound to the popup: dropped when it is destroyed first.
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(this); });
    }
    return QWidget::event(event);
}
