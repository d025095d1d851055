// What the home window reaches on the floors above it (the login service and
// the account-security dialogs). The application registers the calls at
// start; without a registration a call logs one line and does nothing (the
// logout then settles at once, so the exit still goes on).
#pragma once

#include <functional>

namespace QtPromise {
template <typename T> class QPromise;
}

namespace RHomeHooks {

struct Hooks
{
    // Starts the logout of the signed-in account.
    std::function<QtPromise::QPromise<void>()> logout;
    // Creates the chat safe-mode dialog, which listens from then on.
    std::function<void()> createSafeChatMode;
    // Brings up the password change or the real-name certification dialog.
    std::function<void()> showChangePassword;
    std::function<void()> showCertification;
};

void setHooks(Hooks hooks);

QtPromise::QPromise<void> logout();
void createSafeChatMode();
void showChangePassword();
void showCertification();

} // namespace RHomeHooks
