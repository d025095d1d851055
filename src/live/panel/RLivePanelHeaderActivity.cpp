// The live window's activity pages and activity animations.
#include "activity/rActivityWebResultManager.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rFlashManager.h"
#include "web/rActivityWeb.h"

#include <QTimer>
#include <QUrl>

FlashQueueItem RLivePanel::activityAnimationItem(const QString& folder, const QString& fileName)
{
    // The name is one segment of the image server's address, never more, and
    // its local folder is looked up by a plain form of the name.
    QByteArray segment = QUrl::toPercentEncoding(fileName);
    if (segment == "." || segment == "..") {
        segment.replace(".", "%2E"); // a dot segment would climb the folder
    }
    FlashQueueItem item;
    item.url = QStringLiteral("%1/%2/%3")
                   .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), folder,
                       QString::fromLatin1(segment));
    item.filePath = rActivityWebResultManager::getInstance()->getFlashCachePath(fileName);
    item.name = fileName;
    item.playCount = 1;
    item.scale = 1.0f;
    return item;
}

void RLivePanel::sltOpenActivityWeb(QString url)
{
    if (url.isEmpty()) {
        return;
    }
    // The previous page goes with its flag: a page no longer shown holds nothing modal.
    if (m_activityWeb) {
        m_modalDialogOpen = false;
    }
    // Drawn inside this window, over the whole room, among its popups: it
    // came by itself, so a dialog the host has open (a window of its own)
    // stays above it, the host's to use, and the keys stay where the host is
    // typing until the host clicks the page.
    m_activityWeb.reset(new rActivityWeb(this));
    m_activityWeb->setGeometry(roomRect());
    m_activityWeb->setPageSize(ui.widget_left->size(), ui.widget_rightArea->size(), ui.widget_cameraContainer->size());
    m_activityWeb->openUrl(url);
    rActivityWeb* page = m_activityWeb.data();
    connect(page, &rActivityWeb::sigLoadFinished, this, [this, page] {
        if (isMinimized() || page != m_activityWeb.data()) {
            return;
        }
        // It holds the room (m_modalDialogOpen) without being modal: made
        // modal, it would block the chat input and the host's dialogs.
        page->show();
        // Above the room's other popups, as a page over the whole room.
        page->raise();
        m_modalDialogOpen = true;
    });
    // Closing the page ends its modal state, so invitations raise themselves
    // again, and lets the page go with its view: a closed page is not shown
    // again, the next one is made anew.
    connect(page, &QDialog::finished, this, [this, page] {
        if (page != m_activityWeb.data()) {
            return;
        }
        m_modalDialogOpen = false;
        // The page is still inside its own signal: it goes on the next turn.
        QTimer::singleShot(0, this, [this, page] {
            if (page == m_activityWeb.data()) {
                m_activityWeb.reset();
            }
        });
    });
}

void RLivePanel::wireActivityPages()
{
    connect(rActivityWebResultManager::getInstance(), &rActivityWebResultManager::sigOpenActivityWeb, this,
        &RLivePanel::sltOpenActivityWeb, Qt::UniqueConnection);
}
