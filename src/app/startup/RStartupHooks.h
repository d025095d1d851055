// What the lower floors open or ask of the higher ones goes through signals
// and small hooks; this connects the higher floors to them once at start.
#pragma once

#include "web/RCefGiftPanel.h"

namespace RStartupHooks {

// What the web gift panel's page calls open: the gift box and its result,
// the lucky-bag helper, and the horn, love-letter, love-castle and prop-card
// dialogs (own windows, freed on close, centred over the live panel).
RCefGiftPanel::Natives giftPanelNatives();

// Registers the potential-user and health-score windows and the security
// notices with the live manager, the activity-animation look-up with the Flash
// view, the message box with the user cache and the phone-binding dialog with
// the chat and gift actions, the noble page with the noble entry, and the
// report dialog with the chat's user menu and its rules page, and the message
// box with the notice of a kept file not saved. A second call
// registers the same again.
void install();

} // namespace RStartupHooks
