// The live window's rain results and gala box popups: the lucky-bag doubling
// countdown, the gala box award popup (replaced by the next notice), the
// chat page's result actions (which request goes out, with which fields),
// a won red-envelope rain's result card, the gala box result popup and the
// activity rain's reward popup, each from a scripted reply.
#include "activity/ActivityRainDataModel.h"
#include "activity/rActivityRainObtainWidget.h"
#include "activity/rActivityRainPopups.h"
#include "activity/rActivityWebResult.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBoxAward.h"
#include "activity/rAnnualBoxResult.h"
#include "activity/rLoveBox.h"
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "web/rActivityWeb.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::messageId;

namespace {

// Both the configured room and the room named in the rain start notice, so the two agree.
const QString kRoomId = QStringLiteral("20001");
// The trailing slash matters: the expected picture and page addresses are built by appending a
// path straight to these two bases.
const QString kImages = QStringLiteral("http://127.0.0.1:9/");
const QString kPages = QStringLiteral("http://127.0.0.1:8/");

// Lines pile up over the whole run, so a check either looks for text particular to its row or
// skips the lines logged before it.
peltra::test::LogCapture g_log;

// Chat page actions reach the panel as text, so the object is written out as compact JSON.
QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString labelText(QWidget* root, const char* name)
{
    auto* label = root->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// The rows of a gala popup, in layout order: "place|name|count" (the full
// phrase of a cloaked winner, whose column may elide it).
QStringList galaRows(QWidget* popup)
{
    QStringList rows;
    for (auto* row : popup->findChildren<rAnnualBoxResultUser*>()) {
        // Each row must have this label, as it is read without a null check. A tooltip, when set,
        // wins over the visible text.
        auto* name = row->findChild<QLabel*>(QStringLiteral("label_name"));
        // The three-argument form of arg() fills all places in one pass, so a nickname that itself
        // contains "%3" would not be substituted again.
        rows << QStringLiteral("%1|%2|%3")
                    .arg(labelText(row, "label_order"), name->toolTip().isEmpty() ? name->text() : name->toolTip(),
                        labelText(row, "label_num"));
    }
    return rows;
}

// Builds one entry of a gala "resultList". The expected rows show "num" as "X" plus the number,
// and a cloaked entry under a fixed phrase instead of its nickname.
QJsonObject winner(const char* id, const char* name, int num, bool cloaked = false)
{
    return QJsonObject { { "userId", id }, { "nickname", name }, { "headUrl", "image/head/x.png" }, { "type", 1 },
        { "num", num }, { "isWarriorCloak", cloaked } };
}

} // namespace

// One panel, one server and the application's singletons serve all the tests, which Qt Test runs
// in declaration order. State left by one row is therefore seen by the next, so tests count from a
// starting point, stop timers or hide popups instead of assuming a fresh window. Broadcasts enter
// through send() and page actions through handleChatWebAction(); replies come from the local
// server.
class TestLivePanelRain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Capture starts first so that lines logged by the hooks, the settings and the panel's
        // construction are kept too.
        g_log.start();
        RStartupHooks::install();
        // A failure here ends the setup, and Qt Test then skips the test functions instead of
        // running them without a server.
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        // The settings are in place before the panel is built, so anything it reads while being
        // constructed already sees the test's values.
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), kRoomId);
        config->setConfig(QStringLiteral("ImageResServer"), kImages);
        config->setConfig(QStringLiteral("H5WebServer"), kPages);
        // Without a parent nothing else deletes the panel; cleanupTestCase() does.
        m_panel = new RLivePanel(nullptr);
        // Shown, as in a live: what arrives over it is drawn inside it.
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    }

    void cleanupTestCase()
    {
        // The panel goes first, then the hub's windows, and the server last, so it is still there
        // while they are torn down. If setup failed early the pointer is null and the delete does
        // nothing.
        delete m_panel;
        rActivityWebResultManager::getInstance()->releasePageWindows();
        m_server.stop();
    }

    // The lucky-bag tip starts the first countdown badge (its page opens
    // full-size); missing fields read as an idle badge.
    void luckyBagTip_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<int>("remaining"); // after the immediate first step
        QTest::addColumn<QString>("logged");

        // 90 seconds arrive and 89 are expected, because the first step is taken at once and not a
        // second later.
        QTest::newRow("all fields") << QJsonObject {
            { "actId", "A410" }, { "doubleRemainSecond", 90 }, { "h5url", "h5/bag.html" }, { "pcShowClock", "" }
        } << true << 89 << QStringLiteral("活动福袋加倍玩法提示广播:  \"A410\" 90 \"h5/bag.html\"");
        // With no fields the text values read as empty and the seconds as 0, so the log line is
        // still written but no countdown starts.
        QTest::newRow("no fields") << QJsonObject() << false << 0
                                   << QStringLiteral("活动福袋加倍玩法提示广播:  \"\" 0 \"\"");
    }

    void luckyBagTip()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(bool, counting);
        QFETCH(int, remaining);
        QFETCH(QString, logged);

        rLoveBox* box = m_panel->luckyBagBox();
        QVERIFY(box);
        // The badge belongs to the shared panel. A countdown still running from an earlier row
        // would make the row without fields look as if it were counting.
        box->stopPlay();
        // The notice is handled before send() returns, so the badge can be checked right after it
        // without waiting.
        send(QStringLiteral("ActivityResult.LuckyBagDoubleTipsBroadcast"), fields);
        QCOMPARE(box->isCounting(), counting);
        QCOMPARE(box->remainingSeconds(), remaining);
        // The filter matches part of a line. On failure the message shows the last 600 characters
        // of the log.
        QVERIFY2(!g_log.lines().filter(logged).isEmpty(), qPrintable(g_log.lines().join('\n').right(600)));
        // The second badge is the countdown tips' own: untouched.
        QVERIFY(!m_panel->countdownLoveBox()->isCounting());
        if (counting) {
            // The spy is connected before the click, since it records only what is emitted after
            // that.
            QSignalSpy opened(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
            QTest::mouseClick(box, Qt::LeftButton);
            // One click opens one page: the configured page base followed by the notice's relative
            // "h5url".
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened.at(0).at(0).toString(), kPages + QStringLiteral("h5/bag.html"));
            QCOMPARE(opened.at(0).at(1).toBool(), false);
        }
        box->stopPlay();
    }

    // A gala box award notice: the award page with the winners in notice
    // order, or the no-award page; the next notice replaces the popup.
    void galaAward_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("count");

        // The first nickname holds a tag that a rich-text label would swallow; the second is
        // cloaked, so its nickname must not appear.
        const QJsonArray users { winner("3", "<b>甲", 2), winner("4", "乙", 1, true) };
        QTest::newRow("award, rows in notice order, markup shown as text")
            << QJsonObject { { "noticeType", 1 }, { "type", 3 }, { "num", 5 }, { "rainType", 2 },
                   { "resultList", users } }
            << 0 << QStringList { QStringLiteral("1|<b>甲|X2"), QStringLiteral("2|身披勇士斗篷的用户|X1") }
            << QStringLiteral("X5");
        // "noticeType" 2 decides alone: five awarded and two winners are sent, yet the no-award
        // page (1) is expected with no rows and "X1张" instead of "X5".
        QTest::newRow("nothing awarded, users or not")
            << QJsonObject { { "noticeType", 2 }, { "num", 5 }, { "resultList", users } } << 1 << QStringList()
            << QStringLiteral("X1张");
        // An award notice ("noticeType" 1) without a list ends on the same no-award page, and its
        // "num" of 5 is not shown either.
        QTest::newRow("no users") << QJsonObject { { "noticeType", 1 }, { "num", 5 } } << 1 << QStringList()
                                  << QStringLiteral("X1张");
    }

    void galaAward()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(int, page);
        QFETCH(QStringList, rows);
        QFETCH(QString, count);

        const QString name = QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice");
        send(name, fields);
        // A QPointer turns null when its object is deleted, which is what lets the second notice
        // be checked below.
        QPointer<rAnnualBoxAward> first = m_panel->annualBoxAward();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // It waits for the anchor inside the live window, among its results:
        // centred on its middle column.
        peltra::test::verifyInOverlayOf(first, m_panel);
        // A failed check inside a helper returns only from that helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(first->pos(), peltra::test::centredOnArea(first, m_panel->ui.widget_mid));
        QCOMPARE(first->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), page);
        QCOMPARE(galaRows(first), rows);
        // The rows have a label of this name as well. In the award row the popup's own count is X5
        // while the rows say X2 and X1, so reading the wrong label would show.
        QCOMPARE(labelText(first, "label_num"), count);

        send(name, fields);
        // The old popup must already be deleted when send() returns, not merely hidden or queued
        // for deletion. The same fields are sent again, so even an identical notice builds a new
        // popup.
        QVERIFY(!first);
        QVERIFY(m_panel->annualBoxAward());
        QVERIFY(m_panel->annualBoxAward()->isVisible());
        QCOMPARE(galaRows(m_panel->annualBoxAward()), rows);
    }

    // The thanks button closes the popup after sending the notice's text.
    void galaAwardThanks()
    {
        send(QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice"),
            QJsonObject { { "noticeType", 1 }, { "num", 1 }, { "thanking", "谢谢大家" },
                { "resultList", QJsonArray { winner("3", "甲", 1) } } });
        rAnnualBoxAward* popup = m_panel->annualBoxAward();
        QCOMPARE(popup->thanking(), QStringLiteral("谢谢大家"));
        QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("pushButton_send")), Qt::LeftButton);
        // The plain pointer is used again after the click, so closing must leave the object alive.
        QVERIFY(!popup->isVisible());
    }

    // The chat page's result actions: which request goes out with which
    // fields; values of the wrong kind read as their defaults.
    void resultActions_data()
    {
        QTest::addColumn<QJsonObject>("message");
        QTest::addColumn<QString>("command"); // empty: nothing is sent
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");

        QTest::newRow("10: red-envelope rain result") << QJsonObject { { "publicAction", 10 }, { "hongbaoId", "hb-1" } }
                                                      << QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo")
                                                      << QStringLiteral("hongbaoId") << QStringLiteral("hb-1");
        // The action number must be a JSON number: "10" as text does not count as action 10, so
        // nothing goes out.
        QTest::newRow("10 given as a string")
            << QJsonObject { { "publicAction", "10" }, { "hongbaoId", "hb-1" } } << QString() << QString() << QString();
        QTest::newRow("11: gala box result") << QJsonObject { { "publicAction", 11 }, { "activityId", "rain-9" } }
                                             << QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult")
                                             << QStringLiteral("rainId") << QStringLiteral("rain-9");
        QTest::newRow("11 without a rain id")
            << QJsonObject { { "publicAction", 11 } } << QString() << QString() << QString();
        // The id must be text. A numeric 9 reads as empty, which has the same result as the
        // missing id in the row above.
        QTest::newRow("11 with a numeric rain id")
            << QJsonObject { { "publicAction", 11 }, { "activityId", 9 } } << QString() << QString() << QString();
        // For action 18, "param" chooses the request. With "qt_widget" the page's "rainId" goes
        // out as "redPacketId"; with "h5", or with no "param", it stays "rainId" in the activity
        // rain request.
        QTest::newRow("18: red-packet award of the client's own popup")
            << QJsonObject { { "publicAction", 18 }, { "rainId", "rp-1" }, { "param", "qt_widget" } }
            << QStringLiteral("RedPacketCmd.getRedPacketRewardDetailList") << QStringLiteral("redPacketId")
            << QStringLiteral("rp-1");
        QTest::newRow("18: activity rain award")
            << QJsonObject { { "publicAction", 18 }, { "rainId", "ar-1" }, { "param", "h5" } }
            << QStringLiteral("ActivityRainCmd.getRainAwardDetail") << QStringLiteral("rainId")
            << QStringLiteral("ar-1");
        QTest::newRow("18 without a param") << QJsonObject { { "publicAction", 18 }, { "rainId", "ar-2" } }
                                            << QStringLiteral("ActivityRainCmd.getRainAwardDetail")
                                            << QStringLiteral("rainId") << QStringLiteral("ar-2");
    }

    void resultActions()
    {
        QFETCH(QJsonObject, message);
        QFETCH(QString, command);
        QFETCH(QString, field);
        QFETCH(QString, value);

        const QStringList commands { QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo"),
            QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult"),
            QStringLiteral("RedPacketCmd.getRedPacketRewardDetailList"),
            QStringLiteral("ActivityRainCmd.getRainAwardDetail") };
        // The server remembers requests from earlier rows and tests, so this row is judged by the
        // increase and not by the totals.
        QMap<QString, int> before;
        for (const QString& each : commands) {
            before.insert(each, m_server.requests(each).size());
        }
        QSignalSpy finished(
            rActivityWebResultManager::getInstance(), &rActivityWebResultManager::sigRequestDataFinshed);
        m_panel->handleChatWebAction(json(message));
        if (!command.isEmpty()) {
            // Waits for one request more than before; waiting for the first would be met at once
            // by a request from an earlier row.
            QVERIFY(m_server.waitForRequest(command, before.value(command) + 1));
            QString sent;
            m_server.lastRequest(command).message->getString(field, sent);
            QCOMPARE(sent, value);
            if (command == QLatin1String("ActivityRainCmd.getRainAwardDetail")) {
                // Starts as true, so the check below passes only if reading the message turned it
                // to false.
                bool awarded = true;
                m_server.lastRequest(command).message->getBool(QStringLiteral("awarded"), awarded);
                QVERIFY(!awarded);
            }
        }
        // Whatever was sent has been answered before anything else is looked at.
        if (command.startsWith(QLatin1String("HongBao")) || command.startsWith(QLatin1String("ActivityRain"))) {
            QTRY_COMPARE(finished.size(), 1);
        } else {
            QVERIFY(peltra::test::syncWithServer());
        }
        // Checks all four commands, so a duplicate or a request of the wrong kind fails as well.
        // With an empty command no name matches and all counts must be unchanged.
        for (const QString& each : commands) {
            QCOMPARE(m_server.requests(each).size(), before.value(each) + (each == command ? 1 : 0));
        }
        hideHubPopups();
    }

    // A won red-envelope rain asks for its result and shows the anchor's
    // card: winners in reply order, the winner's name decoded for sharing;
    // no winners show the empty page; a failed request shows nothing.
    void wonRainCard_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QStringList>("rows"); // "id|name|path empty"
        QTest::addColumn<int>("page"); // -1: no card

        // "userName" is percent-encoded UTF-8: "%E6%98%9F%20A" must come out as "星 A" on the card.
        // There is no "rankList" here, so the base alone serves as the reply with no winners.
        const QJsonObject base { { "hongbaoId", "hb-7" }, { "image", "candy.png" }, { "text", "共送出 88 糖果" },
            { "userId", "10002" }, { "userName", "%E6%98%9F%20A" } };
        QJsonObject won = base;
        won.insert("rankList",
            QJsonArray { QJsonObject { { "userId", "10003" }, { "nickName", "鲸鱼" }, { "headUrl", "image/h3.png" } },
                QJsonObject { { "userId", "10004" }, { "nickName", "汽水" } } });
        QTest::newRow("won, two winners")
            << 1 << won << QStringList { QStringLiteral("10003|鲸鱼"), QStringLiteral("10004|汽水") } << 0;
        QTest::newRow("won, nobody in the list") << 1 << base << QStringList() << 1;
        // The reply body is the same as for a won rain, so only the state can be what keeps the
        // card away.
        QTest::newRow("server failure") << 2000 << base << QStringList() << -1;
    }

    void wonRainCard()
    {
        QFETCH(int, state);
        QFETCH(QJsonObject, reply);
        QFETCH(QStringList, rows);
        QFETCH(int, page);

        const QString command = QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo");
        // The reply is set up before the notice, because the notice itself sets off the request.
        m_server.onReply(command, LocalServerFixture::reply(state, LocalServerFixture::message(command, reply)));
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        RedEnvelopeRainDataModel* model = RLiveMgr::getInstance()->getRedEnvelopeRainModelAlt();
        // A leftover row makes the clearing visible; with an empty list the row count of 0 below
        // would prove nothing.
        model->addRow(RainResultInfo { QStringLiteral("old"), QString(), QStringLiteral("旧"), 0 });
        QSignalSpy finished(hub, &rActivityWebResultManager::sigRequestDataFinshed);
        // Marks where this row's log begins, so a failure logged earlier cannot satisfy the check.
        const int logged = g_log.lines().size();
        send(QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast"),
            QJsonObject { { "hongbaoId", "hb-7" }, { "hadAward", true } });
        // The list is emptied when the request goes out.
        QCOMPARE(model->rowCount(), 0);
        // The signal also ends a failed request, so the failure row waits here like the others.
        QVERIFY(finished.wait(5000));
        QString sent;
        m_server.lastRequest(command).message->getString(QStringLiteral("hongbaoId"), sent);
        QCOMPARE(sent, QStringLiteral("hb-7"));

        QStringList shown;
        for (int i = 0; i < model->rowCount(); ++i) {
            // The model's default data is the user id, which is then used to look up the whole
            // row.
            const RainResultInfo row = model->rowById(model->index(i).data().toString());
            shown << row.userId + QLatin1Char('|') + row.nickName;
        }
        QCOMPARE(shown, rows);
        rActivityWebResult* card = hub->webResult(2);
        if (page < 0) {
            // The card may exist from an earlier row, or not at all when this row runs alone; both
            // are fine as long as none is visible.
            QVERIFY(!card || !card->isVisible());
            QVERIFY(!g_log.lines()
                         .mid(logged)
                         .filter(QStringLiteral("HongBaoRainCmd_getHongBaoRainResultInfo fail"))
                         .isEmpty());
            return;
        }
        QVERIFY(card);
        QVERIFY(card->isVisible());
        QVERIFY(card->isSecondKind());
        QVERIFY(card->closeTimer().isActive());
        QCOMPARE(card->shareName(), QStringLiteral("星 A"));
        QCOMPARE(labelText(card, "label_text"), QStringLiteral("共送出 88 糖果"));
        QCOMPARE(card->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), page);
        // The reply names only "candy.png"; the hub holds the full address under the configured
        // image server.
        QCOMPARE(hub->hongBaoRainResult(2).image, kImages + QStringLiteral("/rn/images/lq/activity/award/candy.png"));
        // Closing by the button stops the 29-second close.
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        QVERIFY(!card->isVisible());
        QVERIFY(!card->closeTimer().isActive());
    }

    // The gala box result popup of a page's request: title and prize by
    // kind, winners in reply order (a cloaked one never by name), the
    // no-winner page; a failure is a toast and no popup.
    void galaResult_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("title"); // "<none>": no popup
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("page");

        const QJsonArray three { winner("1", "甲", 12), winner("2", "乙", 3, true), winner("3", "丙", 1) };
        QTest::newRow("arrow, three winners")
            << 1 << QJsonObject { { "rainId", "r1" }, { "type", 2 }, { "resultList", three } }
            << QStringLiteral("年度穿云箭")
            << QStringList { QStringLiteral("1|甲|X12"), QStringLiteral("2|身披勇士斗篷的用户|X3"),
                   QStringLiteral("3|丙|X1") }
            << 0;
        QTest::newRow("unknown kind, list still shown")
            << 1 << QJsonObject { { "type", 7 }, { "resultList", QJsonArray { winner("1", "甲", 1) } } } << QString()
            << QStringList { QStringLiteral("1|甲|X1") } << 0;
        QTest::newRow("no winners") << 1 << QJsonObject { { "type", 1 } } << QStringLiteral("年度号角") << QStringList()
                                    << 1;
        // The page value is a filler, as the test returns before comparing it.
        QTest::newRow("failure") << 2000 << QJsonObject() << QStringLiteral("<none>") << QStringList() << 0;
    }

    void galaResult()
    {
        QFETCH(int, state);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        QFETCH(int, page);

        const QString command = QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult");
        m_server.onReply(command,
            LocalServerFixture::reply(state, LocalServerFixture::message(command, reply), QStringLiteral("出错了")));
        QSignalSpy toasts(rSignalsMgr::getInstance(), &rSignalsMgr::sigLiveToast);
        // Holds the popup of an earlier request, if there is one. It must be null once the new
        // request has been made, so the old popup is either absent or already deleted.
        QPointer<rAnnualBoxResult> before = m_panel->annualBoxResult();
        m_panel->handleChatWebAction(json(QJsonObject { { "publicAction", 11 }, { "activityId", "r1" } }));
        // The popup exists as soon as the action is handled but becomes visible only when a good
        // reply arrives. That is why success is polled for, and why a failure leaves a popup that
        // is present but hidden.
        QPointer<rAnnualBoxResult> popup = m_panel->annualBoxResult();
        QVERIFY(popup);
        QVERIFY(!before);
        if (title == QLatin1String("<none>")) {
            // Waiting for the toast shows that the failed reply has been handled, so the hidden
            // popup is not just one still waiting for its answer.
            QVERIFY(toasts.wait(5000));
            QVERIFY(!toasts.at(0).at(0).toString().isEmpty());
            QVERIFY(!popup->isVisible());
            return;
        }
        QTRY_VERIFY(popup->isVisible());
        peltra::test::verifyInOverlayOf(popup, m_panel);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(popup->pos(), peltra::test::centredOnArea(popup, m_panel->ui.widget_mid));
        QCOMPARE(labelText(popup, "label_text"), title);
        QCOMPARE(galaRows(popup), rows);
        QCOMPARE(popup->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), page);
        // A successful result must not raise a toast as well.
        QCOMPARE(toasts.size(), 0);
    }

    // The activity rain's reward popup (the plain variant of a page's
    // request): the prize text, the skin's pictures from the rain skins and
    // the winners; the close button is the thanks variant's only.
    void rainAward()
    {
        const QString command = QStringLiteral("ActivityRainCmd.getRainAwardDetail");
        // Only bare picture names are given and no success background, so both the completed
        // addresses and the missing picture can be checked.
        m_server.onReply(command,
            LocalServerFixture::reply(1,
                LocalServerFixture::message(command,
                    QJsonObject { { "rainId", "ar-5" }, { "awardName", "礼盒" }, { "awardTime", "3" },
                        { "awardImage", "box.png" }, { "buttonIcon", "b.png" },
                        { "rankList",
                            QJsonArray { QJsonObject { { "userId", "10003" }, { "nickName", "鲸鱼" },
                                { "awardImage", "box.png" }, { "awardTime", "3" } } } } })));
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        QSignalSpy finished(hub, &rActivityWebResultManager::sigRequestDataFinshed);
        m_panel->handleChatWebAction(json(QJsonObject { { "publicAction", 18 }, { "rainId", "ar-5" } }));
        QVERIFY(finished.wait(5000));
        rActivityRainObtainWidget* popup = hub->rainObtainWidget();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QVERIFY(!popup->isThanksMode());
        // A child of a hidden window is never visible, so this says something about the button
        // only because the popup was found visible first.
        QVERIFY(!popup->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->isVisible());
        QVERIFY(popup->closeTimer().isActive());
        // The text joins the two reply fields: "礼盒" and "3" give "礼盒*3".
        QCOMPARE(labelText(popup, "label_rewardName"), QStringLiteral("礼盒*3"));
        const RainAwardInfo info = hub->rainAwardInfo(1);
        QCOMPARE(info.awardImage, kImages + QStringLiteral("pc/activityRainSkin/box.png"));
        QCOMPARE(info.buttonIcon, kImages + QStringLiteral("pc/activityRainSkin/b.png"));
        // A picture missing from the reply stays empty and does not turn into the bare folder
        // address.
        QVERIFY(info.successBg.isEmpty());
        ActivityRainDataModel* model = RLiveMgr::getInstance()->getActivityRainModel();
        QCOMPARE(model->rowCount(), 1);
        // The list keeps the name as the reply gave it, "box.png", while the hub's award info
        // above holds the full address.
        QCOMPARE(model->getItem(QStringLiteral("10003")).awardImage, QStringLiteral("box.png"));
        QCOMPARE(popup->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
        popup->close();
    }

    // A rain's page covers the room no longer than its rain: the rain's
    // award ends the page of that rain, shown or still loading, and leaves
    // another rain's page alone.
    void rainPageEndsWithItsRain()
    {
        // Clears a minimised, maximised or full-screen state before the page's visibility is
        // checked.
        m_panel->setWindowState(Qt::WindowNoState);
        const auto start = [this](const char* id) {
            send(QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast"),
                QJsonObject {
                    { "roomId", kRoomId }, { "hongbaoId", id }, { "h5Url", "rain.html?kind=candy" }, { "level", 2 } });
        };
        // "hadAward" is false here, so the rain ends without a win, unlike the notice in
        // wonRainCard().
        const auto over = [this](const char* id) {
            send(QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast"),
                QJsonObject { { "hongbaoId", id }, { "hadAward", false } });
        };

        start("hb-9");
        QPointer<rActivityWeb> page = m_panel->activityWeb();
        QVERIFY(page);
        // The start notice's address already has a query ("kind=candy"), so the rain id has to be
        // added as a further item, not as a second query.
        QCOMPARE(QUrlQuery(page->pageUrl()).queryItemValue(QStringLiteral("activityId")), QStringLiteral("hb-9"));
        // Emitted by hand, so the test does not depend on a web page really loading; the page is
        // expected on screen only after this signal.
        emit page->sigLoadFinished();
        QVERIFY(page->isVisible());
        QVERIFY(m_panel->isModalDialogOpen());
        // An award for another rain must leave this page open; the id decides, not the mere
        // arrival of an award.
        over("hb-8");
        QVERIFY(page && page->isVisible());
        over("hb-9");
        // The page must be off the screen at once, but its deletion may wait for the event loop,
        // so the next check polls for it.
        QVERIFY(!page || !page->isVisible());
        QVERIFY(!m_panel->isModalDialogOpen());
        QTRY_VERIFY(!page);
        QVERIFY(!m_panel->activityWeb());

        // Over before its page has loaded: the page never shows.
        start("hb-10");
        page = m_panel->activityWeb();
        QVERIFY(page);
        // No load signal has been given for this page, so it is ended while still loading, and the
        // panel must also drop its pointer to it.
        over("hb-10");
        QTRY_VERIFY(!page);
        QVERIFY(!m_panel->activityWeb());
        QVERIFY(!m_panel->isModalDialogOpen());
        hideHubPopups();
        // The miss popup may not have been created, and hideHubPopups() does not cover it.
        if (QWidget* missed = rActivityWebResultManager::getInstance()->rainMissWidget()) {
            missed->hide();
        }
    }

private:
    // Calls the panel's broadcast slot directly with the id looked up by name, so the handling
    // runs within this call and no notice has to come from the server.
    void send(const QString& name, const QJsonObject& fields)
    {
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
    }

    static void hideHubPopups()
    {
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        // The casts give the three pointers one common type, which the braced list needs. A popup
        // not created yet stays null and is skipped.
        for (QWidget* popup : { static_cast<QWidget*>(hub->webResult(1)), static_cast<QWidget*>(hub->webResult(2)),
                 static_cast<QWidget*>(hub->rainObtainWidget()) }) {
            if (popup) {
                popup->hide();
            }
        }
    }

    LocalServerFixture m_server;
    // Created in initTestCase() and shared by all tests; null until then.
    RLivePanel* m_panel = nullptr;
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
PELTRA_TEST_MAIN(TestLivePanelRain)
#include "tst_livepanel_rain.moc"
