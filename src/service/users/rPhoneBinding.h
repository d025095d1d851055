// The phone-binding dialog that chat and gift actions bring up for a user
// without a bound phone number. The dialog lives on a higher floor, which
// registers how to bring it up at start; until then a request is only logged.
#pragma once

#include <functional>

namespace rPhoneBinding {

void setHook(std::function<void()> hook);
// True when the system configuration entry `define` holds "0" and the
// signed-in user has no bound phone number: the action must not go on.
bool isRequired(int define);
// Brings the dialog up.
void show();

} // namespace rPhoneBinding
