/*
 * Photographs the gift panel page by page against a local server and saves each page as a PNG.
 * shootGiftPanel loads the configuration, starts the server, fills the managers and opens the
 * panel; nextPage then handles one page per call and re-arms itself through a timer until the list
 * is empty. A shared Shot carries the state between these steps, kept alive by the lambdas that
 * capture it. The timers need a running event loop, and relative paths such as Config/ and res/
 * resolve against the working directory.
 */
#include "GiftPanelShot.h"

#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalServer.h"
#include "rglobal/RGiftLabelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rglobal/rFirstRechargeBox.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RRServerComm.h"
#include "rnetwork/RWsComm.h"
#include "room/gift/panel/rGfitBoxHelperPanel.h"
#include "room/gift/panel/rGiftBoxPanel.h"
#include "room/gift/panel/rGiftPanel.h"
#include "room/gift/panel/rGiftScroll.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/users/rUserInfoManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSharedPointer>
#include <QTimer>

#include <cstdio>

namespace gallery {

namespace {

const QString kDemoUser = QStringLiteral("10001");
// The same room id goes into the configuration and the viewer list, so both refer to one room.
const QString kRoom = QStringLiteral("LP10001");

struct Shot
{
    // Output path without its last suffix: "out/all.v2.png" gives "out/all.v2", and the gift page
    // is saved as "out/all.v2-giftpanel-gift.png".
    QString base;
    QSharedPointer<RLocalServer> server;
    QSharedPointer<rGiftPanel> panel;
    // Pages still to be shot, taken from the front; an empty list is the signal to tear down.
    QStringList pages;
    // Starts true and is only ever combined with AND, so one failed save makes the final result
    // false while the remaining pages are still shot.
    bool ok = true;
    // Called once, either on an early failure or after teardown. It must hold a callable, since it
    // is invoked without a check.
    std::function<void(bool)> done;
};

void loadTables(const QString& worldFolder)
{
    const QString tables = worldFolder + QStringLiteral("/dataTable/");
    // The gift table as the client keeps it once synced: the panel reloads it
    // from there when it opens.
    QDir().mkpath(QStringLiteral("res/dataTable"));
    // QFile::copy refuses to overwrite, so a table left by an earlier run has to go first or it
    // would stay in use.
    QFile::remove(QStringLiteral("res/dataTable/GiftList.json"));
    QFile::copy(tables + QStringLiteral("GiftList.json"), QStringLiteral("res/dataTable/GiftList.json"));
    RPublicConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("PublicConfig.json"));
    RSystemConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("SystemConfig.json"));
    RGiftLabelMgr::getInstance()->loadListTable(tables + QStringLiteral("GiftLabel.json"));
    rH5WebConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("H5WebConfig.json"));
    rFirstRechargeBox::getInstance()->loadListTable(tables + QStringLiteral("FirstRechargeBox.json"));
    RNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(tables + QStringLiteral("NobleConsume.json"));
}

// The panel with the strip above it, as a person sees them together.
QPixmap grabPage(rGiftPanel* panel)
{
    const QPixmap page = panel->grab();
    rGiftBoxPanel* strip = panel->giftBoxPanel();
    if (!strip || !strip->isVisible()) {
        return page;
    }
    const QPixmap above = strip->grab();
    // With a 400 by 500 page and a 300 by 120 strip the result is 400 by 626: the strip starts at
    // x 50 and the page at y 126, leaving a 6 pixel gap.
    QPixmap both(qMax(page.width(), above.width()), page.height() + above.height() + 6);
    both.fill(QColor(0x30, 0x30, 0x40));
    QPainter painter(&both);
    painter.drawPixmap((both.width() - above.width()) / 2, 0, above);
    painter.drawPixmap(0, above.height() + 6, page);
    // Ends painting before the pixmap is returned, while the painter is still in scope.
    painter.end();
    return both;
}

void nextPage(const QSharedPointer<Shot>& shot)
{
    if (shot->pages.isEmpty()) {
        // The panel goes first, while the connection and server it was shown with are still up;
        // the callback comes last, so the caller finds everything stopped.
        shot->panel->close();
        shot->panel.reset();
        RRServerComm::getInstance()->stopHeartBeat();
        RWsComm::getInstance()->destroy();
        shot->server->stop();
        shot->done(shot->ok);
        return;
    }
    const QString page = shot->pages.takeFirst();
    // The page name serves as both the button's object name suffix and the file name suffix.
    // Without a matching button the click is skipped and whatever the panel shows is saved under
    // that name.
    auto* tab = shot->panel->findChild<QRadioButton*>(QStringLiteral("radioButton_") + page);
    if (tab) {
        tab->click();
    }
    if (page == QLatin1String("giftBox") && shot->panel->giftBoxScroll()) {
        shot->panel->giftBoxScroll()->selectGift(0);
        // The strip's help popup, drawn without opening it: a popup grabs the
        // keyboard, which the headless platform cannot.
        rGfitBoxHelperPanel help(nullptr);
        const QString helpFile = QStringLiteral("%1-giftpanel-giftBoxHelp.png").arg(shot->base);
        // The save stands left of the && so that it runs even when an earlier shot has failed.
        shot->ok = help.grab().save(helpFile, "PNG") && shot->ok;
    }
    // Going back to the event loop for 600 ms lets the clicked page lay out and repaint before it
    // is grabbed.
    QTimer::singleShot(600, [shot, page] {
        const QString file = QStringLiteral("%1-giftpanel-%2.png").arg(shot->base, page);
        const bool saved = grabPage(shot->panel.data()).save(file, "PNG");
        std::fprintf(
            stdout, "%s %s\n", saved ? "saved" : "could not save", qPrintable(QFileInfo(file).absoluteFilePath()));
        shot->ok = shot->ok && saved;
        nextPage(shot);
    });
}

} // namespace

// On an early failure done(false) runs before this function returns; otherwise it returns at once
// and done runs later from a timer, after at least 1500 + 2500 + 6 * 600 = 7600 ms.
void shootGiftPanel(const QString& output, const QString& worldFolder, std::function<void(bool)> done)
{
    auto shot = QSharedPointer<Shot>::create();
    const QFileInfo info(output);
    shot->base = info.path() + QLatin1Char('/') + info.completeBaseName();
    shot->done = std::move(done);
    shot->pages = QStringList { "gift", "package", "luxury", "noble", "giftBox", "stamp" };

    RGlobalConfig* config = RGlobalConfig::getInstance();
    if (!config->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"))
        || !RProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"))) {
        std::fprintf(stderr, "gift panel shot: no Config/ in the working directory\n");
        shot->done(false);
        return;
    }
    shot->server.reset(new RLocalServer());
    shot->server->setSignInOnConnect(kDemoUser);
    if (!shot->server->start()) {
        std::fprintf(stderr, "gift panel shot: the local server did not start\n");
        shot->done(false);
        return;
    }
    // Comes after the file is loaded and the server has started, so the local server's values and
    // the demo ids are applied on top of the file's.
    shot->server->fillConfig(config);
    config->setConfig(QStringLiteral("userId"), kDemoUser);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    loadTables(worldFolder);
    RRServerComm::getInstance();
    RWsComm::getInstance()->setServerUrl(shot->server->wsUrl());

    // The demo anchor's own live room with three viewers in it.
    RLiveMgr::getInstance()->m_liveMode = 1;
    for (const char* id : { "10002", "10003", "10004" }) {
        rRoomInfoManager::getInstance()->addChatUser(kRoom, QString::fromLatin1(id));
        // The empty failure handler lets the run go on when a viewer's details can't be fetched.
        rUserInfoManager::getInstance()->requestUserDetail(QString::fromLatin1(id), false, 0).fail([] {});
    }
    RGiftListMgr::getInstance()->loadGiftImages();

    // Leaves the event loop time to work on the connection, user requests and images before the
    // panel is built; the second wait does the same for the opened panel.
    QTimer::singleShot(1500, [shot] {
        shot->panel.reset(new rGiftPanel(nullptr));
        shot->panel->move(40, 120);
        shot->panel->showPanel(2, QStringLiteral("10003"));
        QTimer::singleShot(2500, [shot] { nextPage(shot); });
    });
}

} // namespace gallery
