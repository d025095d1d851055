// Time spans of the account-security windows, in milliseconds. Tests shorten
// them; the windows read them each time they start a timer.
#pragma once

struct RSecurityTimes
{
    static inline int tickMs = 1000; // one second of an SMS resend countdown
    static inline int unlockCloseMs = 3000; // a successful chat unlock until its window closes
    static inline int bindCloseMs = 500; // a successful phone binding until the dialog closes
    static inline int toastMs = 2000; // an in-window toast or error label
};
