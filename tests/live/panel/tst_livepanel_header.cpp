// The live window's header and what hangs off it: the anchor's title, id line,
// charm badge and follow button, the header's reset, today's big-spender
// total, the member popups' shared hide timer, the activity page laid over
// the room (and its modal state) and the addresses of activity animations.
#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "membership/RGuardsWidget.h"
#include "membership/rFansShow.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RNobilityList.h"
#include "room/audience/RTyrantList.h"
#include "room/gift/rFlashManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/GiftQueues.h"
#include "support/LocalServerFixture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "web/rActivityWeb.h"
#include "web/rWebLobby.h"
#include "widgets/QMyButton.h"
#include "widgets/RCharmLevel.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>

using peltra::test::LocalServerFixture;
using peltra::test::midGiftQueue;
using peltra::test::windowGiftQueue;

namespace {

const QString kPeerId = QStringLiteral("10002");

QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// Puts the anchor in the peer's room as a visitor; the guard brings them back.
auto visitPeersRoom(RLiveMgr* mgr)
{
    mgr->m_isInRoom = true;
    mgr->m_liveMode = 1;
    mgr->m_roomAnchorId = kPeerId;
    return qScopeGuard([mgr] {
        mgr->m_isInRoom = false;
        mgr->m_roomAnchorId.clear();
    });
}

} // namespace

class TestLivePanelHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig* global = RGlobalConfig::getInstance();
        global->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        // Today's big-spender total: whatever a case asks for.
        const QString userInfo = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
        m_server.on(userInfo, [this, userInfo](const RLocalRequest&) {
            return LocalServerFixture::reply(
                1, LocalServerFixture::message(userInfo, { { "contribute", m_contribute.loadAcquire() } }));
        });
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QVERIFY(peltra::test::settle(users->requestUserDetail(LocalServerFixture::kSignedInUser, true, 0)).fulfilled);
        QVERIFY(users->getUserInfo(LocalServerFixture::kSignedInUser));
        users->addUserInfo(QSharedPointer<rUserInfo>::create(kPeerId));
        m_panel = new RLivePanel(nullptr);
        for (QPushButton* button : m_panel->findChildren<QPushButton*>()) {
            if (button->toolTip() == QStringLiteral("关注主播不迷路")) {
                m_follow = button;
            }
        }
        QVERIFY(m_follow);
    }

    void cleanupTestCase()
    {
        delete m_panel;
        m_server.stop();
    }

    // The header filled for an anchor: the id line (a pretty number in gold,
    // with its icon), the charm badge and its tooltip, and the follow button,
    // which the signed-in anchor never sees in the own room.
    void headerForAnAnchor_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("cuteId");
        QTest::addColumn<bool>("followed");
        QTest::addColumn<int>("charm");
        QTest::addColumn<QString>("idLine");
        QTest::addColumn<bool>("followShown");
        QTest::addColumn<QString>("followText");
        QTest::addColumn<int>("followWidth");
        const QString me = LocalServerFixture::kSignedInUser;
        QTest::newRow("viewer's anchor, plain id") << kPeerId << "" << false << 0 << "ID:10002" << true << "关注" << 51;
        QTest::newRow("followed anchor, pretty id")
            << kPeerId << "8888" << true << 7 << "<font color=#FFE400>ID:8888</font>" << true << "取消关注" << 59;
        QTest::newRow("pretty id with markup")
            << kPeerId << "<b>1</b>" << false << 2 << "<font color=#FFE400>ID:&lt;b&gt;1&lt;/b&gt;</font>" << true
            << "关注" << 51;
        QTest::newRow("own room") << me << "" << false << 3 << QStringLiteral("ID:%1").arg(me) << false << "" << 0;
    }
    void headerForAnAnchor()
    {
        QFETCH(QString, userId);
        QFETCH(QString, cuteId);
        QFETCH(bool, followed);
        QFETCH(int, charm);
        QFETCH(QString, idLine);
        QFETCH(bool, followShown);
        QFETCH(QString, followText);
        QFETCH(int, followWidth);
        RLiveMgr::getInstance()->m_liveMode = 1;
        QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(userId);
        QVERIFY(info);
        info->m_strNickName = QStringLiteral("小七");
        info->m_cuteId = cuteId;
        info->m_livefocus = followed;
        info->m_nCharmNum = charm;
        m_panel->checkConcernState();
        m_follow->show(); // the own room must hide it again

        m_panel->sltShowUserInfoEx(userId, true);
        const Ui_RLivePanel& ui = m_panel->ui;
        QCOMPARE(ui.label_liveRoomName->text(), QStringLiteral("小七的直播间"));
        QCOMPARE(ui.label_liveRoomId->text(), idLine);
        QCOMPARE(ui.label_cuteIcon->isHidden(), cuteId.isEmpty());
        QCOMPARE(ui.widget_level->isHidden(), charm == 0);
        if (charm != 0) {
            QCOMPARE(ui.widget_level->toolTip(), RCharmLevel::toolTipText(charm, userId == config("userId")));
        }
        QCOMPARE(m_follow->isHidden(), !followShown);
        if (followShown) {
            QVERIFY(m_follow->isEnabled());
            QCOMPARE(m_follow->text(), followText);
            QCOMPARE(m_follow->width(), followWidth);
        }
    }

    // Without an anchor the header is empty and shows none of its parts.
    void headerReset()
    {
        RLiveMgr::getInstance()->m_liveMode = 1;
        QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(kPeerId);
        info->m_cuteId = QStringLiteral("8888");
        info->m_livefocus = true;
        info->m_nCharmNum = 4;
        m_panel->sltShowUserInfoEx(kPeerId, false);
        m_panel->sltChangeTodayPop(QStringLiteral("1,200"));
        m_panel->showMemberLabels();
        const Ui_RLivePanel& ui = m_panel->ui;
        QVERIFY(!ui.label_todayPop->isHidden());

        m_panel->checkConcernState();
        QVERIFY(ui.label_liveRoomName->text().isEmpty());
        QVERIFY(ui.label_liveRoomId->text().isEmpty());
        QVERIFY(ui.label_cuteIcon->isHidden());
        QVERIFY(ui.widget_level->isHidden());
        QVERIFY(m_follow->isHidden());
        QVERIFY(!m_follow->isEnabled());
        QCOMPARE(m_follow->text(), QStringLiteral("关注"));
        for (QWidget* label : { ui.label_nobility, ui.label_guard, ui.label_fire, ui.label_todayPop }) {
            QVERIFY2(label->isHidden(), qPrintable(label->objectName()));
        }
        QCOMPARE(ui.label_todayPop->text(), QStringLiteral("豪客榜:0"));
        // The next anchor fills it again.
        m_panel->sltShowUserInfoEx(kPeerId, false);
        QVERIFY(!m_follow->isHidden());
        QCOMPARE(m_follow->text(), QStringLiteral("取消关注"));
    }

    // Back from another anchor's room (and wherever the member labels are
    // shown together) the strip shows the guard mark with its button, which
    // lies on the mark, beside the other member labels.
    void memberLabelsKeepTheGuardMark_data()
    {
        QTest::addColumn<bool>("leaveARoom");
        QTest::newRow("after leaving another anchor's room") << true;
        QTest::newRow("the member labels shown together") << false;
    }
    void memberLabelsKeepTheGuardMark()
    {
        QFETCH(bool, leaveARoom);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        const Ui_RLivePanel& ui = m_panel->ui;
        m_panel->checkConcernState();
        QVERIFY(ui.label_guard->isHidden());
        if (leaveARoom) {
            auto restore = visitPeersRoom(mgr);
            m_panel->sltCloseLive();
            QTRY_VERIFY(!ui.label_todayPop->isHidden());
        } else {
            m_panel->showMemberLabels();
        }
        QWidget* strip = ui.label_guard->parentWidget();
        auto* button = ui.label_guard->findChild<QMyButton*>();
        QVERIFY(button);
        for (QWidget* shown : { static_cast<QWidget*>(ui.label_nobility), static_cast<QWidget*>(ui.label_guard),
                 static_cast<QWidget*>(button), static_cast<QWidget*>(ui.label_fire),
                 static_cast<QWidget*>(ui.label_todayPop) }) {
            QVERIFY2(shown->isVisibleTo(strip), qPrintable(shown->objectName()));
        }
    }

    // The follow button's text decides whether a click follows or unfollows
    // the live anchor.
    void followClickDecidesTheAction_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("follow");
        QTest::newRow("not followed yet") << "关注" << true;
        QTest::newRow("followed") << "取消关注" << false;
    }
    void followClickDecidesTheAction()
    {
        QFETCH(QString, text);
        QFETCH(bool, follow);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        auto restore = visitPeersRoom(mgr);
        const QString command = QStringLiteral("LiveRoomCmd.addFollow");
        const int before = m_server.requests(command).size();
        m_follow->setText(text);
        m_panel->sltConcernButton();
        QVERIFY(m_server.waitForRequest(command, before + 1));
        const RLocalRequest request = m_server.requests(command).last();
        QString userId;
        bool flag = !follow;
        request.message->getString(QStringLiteral("userId"), userId);
        request.message->getBool(QStringLiteral("flag"), flag);
        QCOMPARE(userId, kPeerId);
        QCOMPARE(flag, follow);
    }

    // Today's big-spender total of the own room, grouped by thousands.
    void bigSpenderTotal_data()
    {
        QTest::addColumn<int>("contribute");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << 0 << "豪客榜:0";
        QTest::newRow("three digits") << 999 << "豪客榜:999";
        QTest::newRow("four digits") << 1234 << "豪客榜:1,234";
        QTest::newRow("seven digits") << 1234567 << "豪客榜:1,234,567";
    }
    void bigSpenderTotal()
    {
        QFETCH(int, contribute);
        QFETCH(QString, shown);
        m_panel->sltChangeTodayPop(QStringLiteral("-"));
        m_contribute.storeRelease(contribute);
        m_panel->sltRestoreTyrantData();
        QTRY_COMPARE(m_panel->ui.label_todayPop->text(), shown);
        // At the width the label asks for, the amount ends before the pill's
        // rounded cap (its radius is half the height).
        QLabel* pop = m_panel->ui.label_todayPop;
        pop->ensurePolished();
        const int textEnd
            = pop->contentsMargins().left() + pop->indent() + QFontMetrics(pop->font()).horizontalAdvance(shown);
        QVERIFY2(textEnd <= pop->sizeHint().width() - pop->height() / 2,
            qPrintable(QStringLiteral("%1 of %2").arg(textEnd).arg(pop->sizeHint().width())));
    }

    // Coming over one of the four member labels opens that label's own popup
    // (the noble seats and the guards once their lists have come).
    void hoverOpensTheLabelsPopup_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("popup");
        QTest::newRow("big spenders") << "label_todayPop"
                                      << "RTyrantList";
        QTest::newRow("nobles") << "label_nobility"
                                << "RNobilityList";
        QTest::newRow("guards") << "label_guard"
                                << "RGuardsWidget";
        QTest::newRow("fans club") << "label_fans"
                                   << "rFansShow";
    }
    void hoverOpensTheLabelsPopup()
    {
        QFETCH(QString, label);
        QFETCH(QString, popup);
        QWidget* holder = nullptr;
        for (QWidget* candidate :
            { static_cast<QWidget*>(m_panel->ui.label_todayPop), static_cast<QWidget*>(m_panel->ui.label_nobility),
                static_cast<QWidget*>(m_panel->ui.label_guard), static_cast<QWidget*>(m_panel->ui.label_fans) }) {
            if (candidate->objectName() == label) {
                holder = candidate;
            }
        }
        QVERIFY(holder);
        auto* button = holder->findChild<QMyButton*>();
        QVERIFY(button);
        QCOMPARE(button->size(), holder->size());
        const QList<QWidget*> popups { m_panel->findChild<RTyrantList*>(), m_panel->findChild<RNobilityList*>(),
            m_panel->findChild<RGuardsWidget*>(), m_panel->findChild<rFansShow*>() };
        QWidget* opened = nullptr;
        for (QWidget* candidate : popups) {
            QVERIFY(candidate);
            QCOMPARE(candidate->parentWidget(), m_panel);
            candidate->hide();
            if (QLatin1String(candidate->metaObject()->className()) == popup) {
                opened = candidate;
            }
        }
        QVERIFY(opened);
        emit button->WidgetShow();
        QTRY_VERIFY(!opened->isHidden());
        opened->hide();
    }

    // Leaving any of the four hover buttons hides every open popup of the
    // four once the shared half second has passed.
    void popupsHideTogether_data()
    {
        QTest::addColumn<QString>("label");
        for (const char* label : { "label_todayPop", "label_nobility", "label_guard", "label_fans" }) {
            QTest::newRow(label) << QString::fromLatin1(label);
        }
    }
    void popupsHideTogether()
    {
        QFETCH(QString, label);
        // The form's own label: a popup may hold a label of the same name.
        QWidget* holder = nullptr;
        for (QWidget* candidate :
            { static_cast<QWidget*>(m_panel->ui.label_todayPop), static_cast<QWidget*>(m_panel->ui.label_nobility),
                static_cast<QWidget*>(m_panel->ui.label_guard), static_cast<QWidget*>(m_panel->ui.label_fans) }) {
            if (candidate->objectName() == label) {
                holder = candidate;
            }
        }
        QVERIFY(holder);
        auto* button = holder->findChild<QMyButton*>();
        QVERIFY(button);
        const QList<QWidget*> popups { m_panel->findChild<RTyrantList*>(), m_panel->findChild<RNobilityList*>(),
            m_panel->findChild<RGuardsWidget*>(), m_panel->findChild<rFansShow*>() };
        for (QWidget* popup : popups) {
            QVERIFY(popup);
            popup->show();
        }
        QElapsedTimer clock;
        clock.start();
        emit button->WidgetHide();
        for (QWidget* popup : popups) {
            QTRY_VERIFY2(popup->isHidden(), popup->metaObject()->className());
        }
        QVERIFY(clock.elapsed() >= 450);
    }

    // The fans club popup opened by slot: the other popups go, it sits under
    // the header with its arrow under the fans label.
    void fansPopup()
    {
        const QList<QWidget*> others { m_panel->findChild<RTyrantList*>(), m_panel->findChild<RNobilityList*>(),
            m_panel->findChild<RGuardsWidget*>() };
        for (QWidget* popup : others) {
            popup->show();
        }
        m_panel->sltFansShow();
        auto* fans = m_panel->findChild<rFansShow*>();
        QVERIFY(!fans->isHidden());
        QCOMPARE(fans->pos(), QPoint(10, 176));
        for (QWidget* popup : others) {
            QVERIFY2(popup->isHidden(), popup->metaObject()->className());
        }
        fans->hide();
    }

    // An animation name becomes exactly one segment of the image server's
    // address, and its local folder never takes the name's separators.
    void activityAnimationAddress_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("segment");
        const QList<std::tuple<const char*, QString, QString>> names {
            { "plain", QStringLiteral("spring.swf"), QStringLiteral("spring.swf") },
            { "climbing", QStringLiteral("../../etc/passwd"), QStringLiteral("..%2F..%2Fetc%2Fpasswd") },
            { "query and fragment", QStringLiteral("a b?c#d"), QStringLiteral("a%20b%3Fc%23d") },
            { "already encoded", QStringLiteral("%2e%2e"), QStringLiteral("%252e%252e") },
            { "dot segment", QStringLiteral(".."), QStringLiteral("%2E%2E") },
            { "unicode", QStringLiteral("春节.zip"), QStringLiteral("%E6%98%A5%E8%8A%82.zip") },
        };
        for (const auto& [row, name, segment] : names) {
            QTest::newRow(qPrintable(QStringLiteral("play, %1").arg(QLatin1String(row)))) << false << name << segment;
            QTest::newRow(qPrintable(QStringLiteral("start, %1").arg(QLatin1String(row)))) << true << name << segment;
        }
    }
    void activityAnimationAddress()
    {
        QFETCH(bool, start);
        QFETCH(QString, name);
        QFETCH(QString, segment);
        rFlashManager* queue = start ? windowGiftQueue(m_panel) : midGiftQueue(m_panel);
        QVERIFY(queue);
        queue->stopAll();
        if (start) {
            m_panel->sltActivityAnimationStart(name, true);
        } else {
            m_panel->sltPlayActivityAnimation(name);
        }
        QCOMPARE(queue->queuedCount(), 1);
        const FlashQueueItem item = queue->currentItem();
        const QString folder = start ? QStringLiteral("app/logo/flash") : QStringLiteral("pc/flash");
        QCOMPARE(item.url, QStringLiteral("%1/%2/%3").arg(config("ImageResServer"), folder, segment));
        QCOMPARE(item.displayArea, start ? 1 : 0);
        QCOMPARE(item.scale, 1.0f);
        // The local folder: one entry right under the animation folder.
        QVERIFY2(item.filePath.startsWith(QStringLiteral("res/flashext/")), qPrintable(item.filePath));
        const QString entry = item.filePath.mid(QStringLiteral("res/flashext/").size());
        QVERIFY2(!entry.contains(QLatin1Char('/')) && !entry.contains(QLatin1Char('\\')) && entry != "..",
            qPrintable(item.filePath));
        queue->stopAll();
    }

    // The activity page over the room: one page at a time, drawn inside the
    // room window over all of it, shown once loaded and holding the room
    // meanwhile; closing it ends that state so that invitations raise
    // themselves again.
    void activityPage()
    {
        m_panel->setWindowState(Qt::WindowNoState);
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();

        emit hub->sigOpenActivityWeb(QString());
        QVERIFY(!m_panel->activityWeb());
        emit hub->sigOpenActivityWeb(QStringLiteral("http://127.0.0.1:9/first.html"));
        QPointer<rActivityWeb> first = m_panel->activityWeb();
        QVERIFY(first);
        emit hub->sigOpenActivityWeb(QStringLiteral("http://127.0.0.1:9/second.html?x=1"));
        rActivityWeb* page = m_panel->activityWeb();
        QVERIFY(!first);
        QCOMPARE(m_panel->findChildren<rActivityWeb*>().size(), 1);
        QCOMPARE(page->pageUrl().path(), QStringLiteral("/second.html"));
        const QUrlQuery query(page->pageUrl());
        QCOMPARE(query.queryItemValue(QStringLiteral("x")), QStringLiteral("1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("product")), config("product"));
        QCOMPARE(query.queryItemValue(QStringLiteral("appId")), config("appId"));
        // Among the live window's popups, over the whole window.
        QVERIFY(!page->isWindow());
        QCOMPARE(page->parentWidget(), peltra::overlayLayer(m_panel, peltra::OverlayKind::Popups));
        QCOMPARE(page->geometry(), m_panel->rect());
        QVERIFY(page->isHidden());
        QVERIFY(!m_panel->isModalDialogOpen());

        QWidget* const typing = QApplication::focusWidget();
        emit page->sigLoadFinished();
        QVERIFY(!page->isHidden());
        QVERIFY(m_panel->rect().contains(page->geometry()));
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
            return window->isVisible() && window->windowTitle() == QStringLiteral("活动页面");
        }));
        // Come by itself: a dialog the host has open stays above it, theirs
        // to use, nothing is blocked for the keys, and they stay where the
        // host was typing.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QApplication::focusWidget(), typing);
        QVERIFY(m_panel->isModalDialogOpen());
        page->close();
        QVERIFY(page->isHidden());
        QVERIFY(!m_panel->isModalDialogOpen());

        // A page shown and then replaced leaves no modal state behind.
        emit page->sigLoadFinished();
        QVERIFY(m_panel->isModalDialogOpen());
        m_panel->sltOpenActivityWeb(QStringLiteral("http://127.0.0.1:9/third.html"));
        QVERIFY(!m_panel->isModalDialogOpen());

        // Loaded while the room window is minimised: stays hidden.
        m_panel->setWindowState(Qt::WindowMinimized);
        page = m_panel->activityWeb();
        emit page->sigLoadFinished();
        QVERIFY(page->isHidden());
        QVERIFY(!m_panel->isModalDialogOpen());
        m_panel->setWindowState(Qt::WindowNoState);
        page->close();
    }

    // The page view's own load finishing is what shows the page.
    void activityPageLoads()
    {
        m_panel->setWindowState(Qt::WindowNoState);
        m_panel->sltOpenActivityWeb(QStringLiteral("about:blank"));
        rActivityWeb* page = m_panel->activityWeb();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isHidden(), 15000);
        QVERIFY(m_panel->isModalDialogOpen());
        page->reject();
        QVERIFY(!m_panel->isModalDialogOpen());
    }

    // A page that closes itself (a rain's page when its rain is over) goes
    // with its view and renderer; the next page is made anew. Over a long
    // live the room keeps no page it no longer shows.
    void closedActivityPageGoes()
    {
        m_panel->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!m_panel->activityWeb());
        const int views = webViewCount();
        for (int round = 0; round < 3; ++round) {
            m_panel->sltOpenActivityWeb(QStringLiteral("about:blank"));
            QPointer<rActivityWeb> page = m_panel->activityWeb();
            QVERIFY(page);
            QCOMPARE(webViewCount(), views + 1);
            QTRY_VERIFY_WITH_TIMEOUT(!page->isHidden(), 15000);
            emit page->webView()->sigReceiveFromWebPage(QStringLiteral("{\"action\":0}"));
            QVERIFY(!m_panel->isModalDialogOpen());
            QTRY_VERIFY(!page);
            QVERIFY(!m_panel->activityWeb());
            QCOMPARE(webViewCount(), views);
        }
        // Closed by the anchor (the dialog's own close) likewise.
        m_panel->sltOpenActivityWeb(QStringLiteral("about:blank"));
        QPointer<rActivityWeb> page = m_panel->activityWeb();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isHidden(), 15000);
        page->close();
        QTRY_VERIFY(!page);
        QCOMPARE(webViewCount(), views);
    }

private:
    static int webViewCount()
    {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets()) {
            count += qobject_cast<QWebEngineView*>(widget) ? 1 : 0;
        }
        return count;
    }

    LocalServerFixture m_server;
    RLivePanel* m_panel = nullptr;
    QPushButton* m_follow = nullptr;
    QAtomicInt m_contribute;
};

PELTRA_TEST_MAIN(TestLivePanelHeader)
#include "tst_livepanel_header.moc"
