// What the home window uses of the live manager beside its hub header: the
// tray icon, the cleanup handler of the tray exit, and bringing the live
// panel to the front.
#pragma once

class QObjectCleanupHandler;
class QSystemTrayIcon;

namespace RLiveHomeServices {

// The live manager's tray icon (its context menu is RLiveMgr::trayMenu()).
QSystemTrayIcon* trayIcon();
// Objects registered here are deleted by the tray exit before the logout
// (clear()); it lives as long as the live manager.
QObjectCleanupHandler* cleanupHandler();
// Brings the live panel to the front, restored when minimised.
void showLivePanel();

} // namespace RLiveHomeServices
