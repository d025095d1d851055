/*
 * Keeps one replaceable callback and hands each notice to it, or logs the notice while the
 * callback is empty.
 */
#include "service/users/rUserNotice.h"

#include <QDebug>

namespace rUserNotice {

namespace {

std::function<void(const QString&, const QString&)>& hook()
{
    // A function-local static is built on first use, whichever caller comes first.
    static std::function<void(const QString&, const QString&)> registered;
    return registered;
}

} // namespace

void setHook(std::function<void(const QString& title, const QString& text)> box)
{
    hook() = std::move(box);
}

void show(const QString& title, const QString& text)
{
    if (!hook()) {
        qInfo().noquote() << "notice, no message box registered:" << title << text;
        return;
    }
    hook()(title, text);
}

} // namespace rUserNotice
