/*
 * Finds the live manager's helper objects among its direct children, so no extra accessors are
 * needed there.
 */
#include "live/manager/RLiveHomeServices.h"

#include "live/manager/RLiveMgr.h"

#include <QObjectCleanupHandler>
#include <QSystemTrayIcon>

namespace RLiveHomeServices {

QSystemTrayIcon* trayIcon()
{
    // Matched by type alone; the manager's constructor parents the icon.
    return RLiveMgr::getInstance()->findChild<QSystemTrayIcon*>(QString(), Qt::FindDirectChildrenOnly);
}

QObjectCleanupHandler* cleanupHandler()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    const QString name = QStringLiteral("liveCleanupHandler");
    auto* handler = live->findChild<QObjectCleanupHandler*>(name, Qt::FindDirectChildrenOnly);
    // Created on first use; its constructor takes no parent, hence setParent. Later calls find it
    // by name.
    if (!handler) {
        handler = new QObjectCleanupHandler();
        handler->setObjectName(name);
        handler->setParent(live);
    }
    return handler;
}

void showLivePanel()
{
    emit RLiveMgr::getInstance()->sigShowVlivePanel();
}

} // namespace RLiveHomeServices
