// How long the self-closing toasts stay up. 2000 ms in the client; tests may
// shorten it before they create a toast.
#pragma once

namespace peltra {

int toastCloseMs();
void setToastCloseMs(int msec);

} // namespace peltra
