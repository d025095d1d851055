/*
 * Keeps one hook of each kind in a function-local static, made on first use, so a hook can be
 * registered at any point of start-up. Setters replace the whole hook, and getters return a
 * reference to the stored one, which is empty until something is registered.
 */
#include "live/manager/RLiveWindowHooks.h"

namespace RLiveWindowHooks {

namespace {

PotentialUserWindow& potentialUserHook()
{
    static PotentialUserWindow hook;
    return hook;
}

HealthScoreWindow& healthScoreHook()
{
    static HealthScoreWindow hook;
    return hook;
}

SecurityNotices& securityHook()
{
    static SecurityNotices hook;
    return hook;
}

} // namespace

void setPotentialUserWindow(PotentialUserWindow hook)
{
    if (!hook.create || !hook.requestList) {
        hook = PotentialUserWindow();
    }
    potentialUserHook() = std::move(hook);
}

const PotentialUserWindow& potentialUserWindow()
{
    return potentialUserHook();
}

void setHealthScoreWindow(HealthScoreWindow hook)
{
    // An incomplete hook is stored as an empty one, which also drops an earlier registration.
    // Because of this, showHealthScorePage can test create alone and then call loadPage.
    if (!hook.create || !hook.loadPage) {
        hook = HealthScoreWindow();
    }
    healthScoreHook() = std::move(hook);
}

const HealthScoreWindow& healthScoreWindow()
{
    return healthScoreHook();
}

void setSecurityNotices(SecurityNotices hook)
{
    if (!hook.showConfirmWindows || !hook.showSafeModePopup) {
        hook = SecurityNotices();
    }
    securityHook() = std::move(hook);
}

const SecurityNotices& securityNotices()
{
    return securityHook();
}

} // namespace RLiveWindowHooks
