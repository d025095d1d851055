/*
 * Keeps one set of callbacks for the whole process and forwards the home window's requests to
 * them. Each is tested before use, because calling an empty std::function throws.
 */
#include "home/RHomeHooks.h"

#include <QtPromise>

#include <QDebug>

namespace RHomeHooks {

namespace {

Hooks& hooks()
{
    // Built on first use, so registering does not depend on the order of static initialisation.
    static Hooks registered;
    return registered;
}

void call(const std::function<void()>& hook, const char* what)
{
    if (hook) {
        hook();
        return;
    }
    qInfo().noquote() << QStringLiteral("home window: no %1 registered").arg(QLatin1String(what));
}

} // namespace

void setHooks(Hooks registered)
{
    // Replaces the whole set: a callback left empty in the new one is gone, even if registered
    // earlier.
    hooks() = std::move(registered);
}

QtPromise::QPromise<void> logout()
{
    if (hooks().logout) {
        return hooks().logout();
    }
    qInfo().noquote() << QStringLiteral("home window: no logout registered");
    return QtPromise::resolve();
}

void createSafeChatMode()
{
    call(hooks().createSafeChatMode, "chat safe-mode dialog");
}

void showChangePassword()
{
    call(hooks().showChangePassword, "password dialog");
}

void showCertification()
{
    call(hooks().showCertification, "certification dialog");
}

} // namespace RHomeHooks
