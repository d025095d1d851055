// The user-card owner: one card per user after a refresh, the cleanup of
// hidden cards on close, the cloak notice and the silenced account.
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RUserInfoPanel.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

// Every case works on the same manager singleton and the same local server, and Qt Test runs
// init() before each one, so a case may count requests and cards from its own start. State that
// init() leaves alone, such as m_bIsSilent, has to be put back by the case that changes it.
class TestUserCards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // When initTestCase() fails, Qt Test runs none of the cases, so a server that did not
        // start gives one failure here rather than a timeout in each.
        QVERIFY(m_server.start());
        // The configured userId differs from the ids opened below, so no case asks for the card of
        // that user.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        m_server.server()->reset();
        rUserInfoPanelManager::getInstance()->closeAll();
    }

    void oneCardPerUserAfterTheRefresh()
    {
        rUserInfoPanelManager* cards = rUserInfoPanelManager::getInstance();
        cards->showUserInfoPanel(QStringLiteral("10002"), false, 0);
        // Called again before control returns to the event loop. Each call sends its own request,
        // hence the 2 awaited next, yet both have to end in a single card.
        cards->showUserInfoPanel(QStringLiteral("10002"), false, 0);
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserDetail"), 2));
        // The condition is evaluated repeatedly while waiting, so the null test must come first
        // until the card exists.
        QTRY_VERIFY(cards->panel(QStringLiteral("10002")) && cards->panel(QStringLiteral("10002"))->isVisible());
        QCOMPARE(cards->panelCount(), 1);
        auto* nick = cards->panel(QStringLiteral("10002"))->findChild<QLabel*>(QStringLiteral("label_userNickName"));
        QVERIFY(nick);
        QCOMPARE(nick->text(), QStringLiteral("星河主播"));
    }

    // The cards are closed in the order they were shown. Each close keeps the card just hidden and
    // drops the one hidden before it: 3 cards after a, a gone after b, b gone after c, 1 left.
    void closingDeletesTheCardShownLeastRecently()
    {
        rUserInfoPanelManager* cards = rUserInfoPanelManager::getInstance();
        const QStringList ids { QStringLiteral("10002"), QStringLiteral("10003"), QStringLiteral("10004") };
        for (const QString& id : ids) {
            cards->showUserInfoPanel(id, false, 0);
            QTRY_VERIFY(cards->panel(id));
        }
        // A QPointer turns null when its object is destroyed, which is what lets !a below stand
        // for deletion.
        QPointer<RUserInfoPanel> a = cards->panel(ids.at(0));
        QPointer<RUserInfoPanel> b = cards->panel(ids.at(1));
        QPointer<RUserInfoPanel> c = cards->panel(ids.at(2));
        a->close();
        QVERIFY(a);
        QCOMPARE(cards->panelCount(), 3);
        b->close();
        QTRY_VERIFY(!a);
        QVERIFY(b);
        c->close();
        QTRY_VERIFY(!b);
        QCOMPARE(cards->panelCount(), 1);

        // The remaining hidden card is reused for its user.
        cards->showUserInfoPanel(ids.at(2), false, 0);
        QTRY_VERIFY(c->isVisible());
        QCOMPARE(cards->panel(ids.at(2)), c.data());
    }

    void cloakedUserGetsTheNoticeInsideTheRoom()
    {
        rUserInfoPanelManager* cards = rUserInfoPanelManager::getInstance();
        // The same cloaked reply serves both calls in this case, so only the second argument of
        // showUserInfoPanel() differs: true ends in the notice without a card, false in a card.
        m_server.on(QStringLiteral("MyCmd.getUserDetail"), [](const RLocalRequest& request) {
            QString id;
            request.message->getString(QStringLiteral("userId"), id);
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(
                    request.command, { { "nickName", "cloaked" }, { "isWarriorCloak", true } }));
        });
        cards->showUserInfoPanel(QStringLiteral("u300"), true, 0);
        QTRY_VERIFY(cards->cloakPopup()->isVisible());
        QVERIFY(!cards->panel(QStringLiteral("u300")));
        // The notice as it was made: frameless, and kept above nothing but
        // the window it belongs to.
        QVERIFY(cards->cloakPopup()->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!cards->cloakPopup()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        QTest::mouseClick(cards->cloakPopup(), Qt::LeftButton);
        QTRY_VERIFY(!cards->cloakPopup()->isVisible());

        cards->showUserInfoPanel(QStringLiteral("u300"), false, 0);
        QTRY_VERIFY(cards->panel(QStringLiteral("u300")));
    }

    void failedRefreshShowsTheTextUnlessSilenced()
    {
        rUserInfoPanelManager* cards = rUserInfoPanelManager::getInstance();
        // The spy has to exist before the call, or an early notice would go unrecorded.
        QSignalSpy notices(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
        // The server's text differs from the one expected below, so the notice for code 4062 must
        // not simply pass on the reply's own words.
        m_server.onReply(QStringLiteral("MyCmd.getUserDetail"), LocalServerFixture::reply(4062, {}, "你被封禁"));
        cards->showUserInfoPanel(QStringLiteral("u301"), false, 0);
        QVERIFY(notices.wait());
        QCOMPARE(notices.first().at(0).toString(), QStringLiteral("该用户被封禁"));
        QVERIFY(!cards->panel(QStringLiteral("u301")));

        rUserInfoManager::getInstance()->m_bIsSilent = true;
        cards->showUserInfoPanel(QStringLiteral("u301"), false, 0);
        // The count of 2 includes the first call. Seeing the second request proves that the quiet
        // comes after a real refresh, not from a call that was never sent.
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserDetail"), 2));
        QVERIFY(!notices.wait(200));
        QCOMPARE(notices.count(), 1);
        // The flag sits on a singleton and would otherwise stay set after this case.
        rUserInfoManager::getInstance()->m_bIsSilent = false;
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestUserCards)
#include "tst_usercards.moc"
