// The live manager's single-broadcast handlers: fields read into caches,
// members and models, texts and signals; one broadcast end to end through the
// local server.
#include "activity/HeartBeatSignals.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rWeddingStyleWidget.h"
#include "im/chat/rContactManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RMessageMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/settings/rBanManager.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/users/RFansModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// Builds the message a handler takes, so a case can call the handler directly without any
// connection. The field names and value types must be those the handler reads, since a JSON object
// accepts any key without complaint.
RProtoMsgPtr msg(const char* type, const QJsonObject& fields)
{
    return LocalServerFixture::message(QLatin1String(type), fields);
}

// Every log line of the run, so cases can check what was logged.
peltra::test::LogCapture g_log;

} // namespace

// Most cases call one handler on the shared manager, then compare the signals, cached values and
// log lines it leaves behind. The managers are singletons, so their state carries over from one
// slot to the next. Cases therefore seed the value they watch, compare against a count taken
// beforehand, or put things back at the end. Qt Test runs the slots in the order they are
// declared.
class TestLiveBroadcasts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all the cases. It makes 10001 the own user and 900 the current room, the
    // ids that the later messages either match or miss. A failed QVERIFY here makes Qt Test skip
    // every case, since the message texts would be missing.
    void initTestCase()
    {
        g_log.start();
        m_live = RLiveMgr::getInstance();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("900"));
        QJsonObject definition;
        // The same number as the handType of the ban rows in roomReport_data, whose stop text is
        // this template with the ban wording put in for {1}.
        definition.insert(QStringLiteral("msgId"), QStringLiteral("1103"));
        definition.insert(QStringLiteral("templateText"), QStringLiteral("你已被{1}，请整改"));
        QJsonObject notice;
        // The template uses {1} twice, so the cases can tell whether every occurrence is filled
        // and not just the first.
        notice.insert(QStringLiteral("msgId"), QStringLiteral("7"));
        notice.insert(QStringLiteral("templateText"), QStringLiteral("{1}送出{2}，{1}好样的"));
        QVERIFY(RMessageMgr::getInstance()->loadMessageListTable(peltra::test::writeTable(
            QStringLiteral("tables/Message.json"), QStringLiteral("Message"), { definition, notice })));
    }

    void cleanupTestCase() { g_log.stop(); }

    // Runs before each case and each data row, so a log check can't be met by a line that an
    // earlier row left behind.
    void init() { g_log.clear(); }

    // The first three rows each break one condition and expect a log line with no stop. The later
    // ones pass those checks and differ in where the stop text comes from: the message's content,
    // a default, or the ban template. An empty logged column means the log is not checked.
    void roomReport_data()
    {
        QTest::addColumn<int>("liveRole");
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("handType");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("prohibitionType");
        QTest::addColumn<QString>("stopText"); // empty: no stop
        QTest::addColumn<QString>("logged");
        // Room and user both match here, so only the live status of 0 can be the reason for the
        // refusal.
        QTest::newRow("not in a room") << 0 << "900"
                                       << "10001" << 1075 << "x" << 0 << ""
                                       << "房间举报:不在房间";
        QTest::newRow("other room") << 1 << "901"
                                    << "10001" << 1075 << "x" << 0 << ""
                                    << "房间举报:不在该房间";
        QTest::newRow("other user") << 1 << "900"
                                    << "20002" << 1075 << "" << 0 << ""
                                    << "房间举报:非当前用户";
        QTest::newRow("content wins") << 1 << "900"
                                      << "10001" << 1076 << "违规" << 0 << "违规"
                                      << "";
        QTest::newRow("default text") << 1 << "900"
                                      << "10001" << 1077 << "" << 0
                                      << "因您涉嫌违反平台规则，官方对您进行关闭了部分权限，如有疑问，请添加Q群咨询："
                                      << "";
        // prohibitionType 2 selects the wording 禁播12小时, which replaces {1} in message 1103 and
        // gives 你已被禁播12小时，请整改.
        QTest::newRow("ban text filled") << 1 << "900"
                                         << "10001" << 1103 << "" << 2 << "你已被禁播12小时，请整改"
                                         << "";
        // Index 9 has no ban wording. The stop is still sent, so the empty stopText does not mean
        // "no stop" in this row; roomReport picks it out by its tag.
        QTest::newRow("ban index out of range") << 1 << "900"
                                                << "10001" << 1103 << "" << 9 << ""
                                                << "";
        QTest::newRow("unknown hand type") << 1 << "900"
                                           << "10001" << 1078 << "x" << 0 << ""
                                           << "";
    }

    void roomReport()
    {
        QFETCH(int, liveRole);
        QFETCH(QString, roomId);
        QFETCH(QString, userId);
        QFETCH(int, handType);
        QFETCH(QString, content);
        QFETCH(int, prohibitionType);
        QFETCH(QString, stopText);
        QFETCH(QString, logged);
        // Set directly, so a row can be inside or outside a room without entering one. It goes
        // back to 0 at the end, because the later cases share this manager.
        m_live->m_liveStatus = liveRole;
        QSignalSpy stop(m_live, &RLiveMgr::sigForceStopRoom);
        QSignalSpy titleBox(rSignalsMgr::getInstance(), &rSignalsMgr::sigTitleMessageBox);
        QJsonObject fields { { "userId", userId }, { "roomId", roomId }, { "handType", handType },
            { "prohibitionType", prohibitionType } };
        // With no content the key is left out altogether, so the default-text row covers a missing
        // field and not an empty string.
        if (!content.isEmpty()) {
            fields.insert(QStringLiteral("content"), content);
        }
        m_live->roomReportBroadcast(msg("RoomResult.HandleRoomReportBroadcast", fields));
        // The tag is wrapped in a QByteArray so that == compares the text; two plain char pointers
        // would be compared by address.
        if (QByteArray(QTest::currentDataTag()) == "ban index out of range") {
            // The definition keeps its placeholder.
            QCOMPARE(stop.count(), 1);
            QCOMPARE(stop.first().first().toString(), QStringLiteral("你已被{1}，请整改"));
        } else if (stopText.isEmpty()) {
            QCOMPARE(stop.count(), 0);
        } else {
            QCOMPARE(stop.count(), 1);
            // Only the beginning is compared, so a row can leave out whatever follows its text, as
            // the default-text row does by ending at the colon.
            QVERIFY(stop.first().first().toString().startsWith(stopText));
        }
        if (!logged.isEmpty()) {
            QVERIFY(!g_log.lines().filter(logged).isEmpty());
        }
        QCOMPARE(titleBox.count(), 0); // the other user's report had no content
        m_live->m_liveStatus = 0;
    }

    // Ids and values are paired by position. Id 108 is the diamond count as it stands, 103 is the
    // bean count in hundredths with the fraction dropped, and id 5 of the common info is the mute
    // flag sent as text.
    void balancesAndMuteTexts()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // A known start value shows that id 108, which has no value in the first message, leaves
        // the diamonds alone instead of setting them to 0.
        users->setDiamondCount(5);
        // Two ids with one value: only the first pair counts; 199 hundredths are 1 whole.
        m_live->updateAttributesBroadcast(msg("UserResult.UpdateAttributes",
            { { "attrIds", QJsonArray { 103, 108 } }, { "attrValues", QJsonArray { 199 } } }));
        QCOMPARE(users->getBlackBeanCount(), 1.0);
        QCOMPARE(users->getDiamondCount(), 5);
        // The ids are swapped, so the pairing can't depend on a fixed order: 108 takes 77, and 103
        // takes 250, which is 2 whole.
        m_live->updateAttributesBroadcast(msg("UserResult.UpdateAttributes",
            { { "attrIds", QJsonArray { 108, 103 } }, { "attrValues", QJsonArray { 77, 250 } } }));
        QCOMPARE(users->getDiamondCount(), 77);
        QCOMPARE(users->getBlackBeanCount(), 2.0);

        m_live->userCommonInfoBroadcast(msg("UserResult.UserCommonInfoBroadcast",
            { { "attrIds", QJsonArray { 5, 9 } }, { "attrValues", QJsonArray { "true", "x" } } }));
        QVERIFY(users->m_bIsSilent);
        // The second message must clear the flag again, which shows that it follows the value and
        // is not merely set by the arrival of id 5.
        m_live->userCommonInfoBroadcast(msg("UserResult.UserCommonInfoBroadcast",
            { { "attrIds", QJsonArray { 5 } }, { "attrValues", QJsonArray { "false" } } }));
        QVERIFY(!users->m_bIsSilent);
    }

    // One handler serves several kinds of result, and the type number decides the effect: 20005
    // empties the welcome words, 40008 sets a switch from its first param, and 20009 shows its
    // first param as a public notice.
    void reviewResults()
    {
        // Seeded with one entry, since an already empty list would pass the check below even if
        // the handler did nothing.
        m_live->m_welcomeWords = QStringList { QStringLiteral("欢迎") };
        m_live->reviewResultBroadcast(msg("CommonResult.CommonBroadcast", { { "type", 20005 } }));
        QVERIFY(m_live->m_welcomeWords.isEmpty());

        QSignalSpy switched(rSignalsMgr::getInstance(), &rSignalsMgr::sigPotentialUserSwitch);
        // The upper-case TRUE must count as on, so the comparison ignores case. Other text, such
        // as "no" below, means off, and the signal is sent for both.
        m_live->reviewResultBroadcast(
            msg("CommonResult.CommonBroadcast", { { "type", 40008 }, { "params", QJsonArray { "TRUE" } } }));
        QVERIFY(rSignalsMgr::getInstance()->m_potentialUserSwitch);
        m_live->reviewResultBroadcast(
            msg("CommonResult.CommonBroadcast", { { "type", 40008 }, { "params", QJsonArray { "no" } } }));
        QVERIFY(!rSignalsMgr::getInstance()->m_potentialUserSwitch);
        QCOMPARE(switched.count(), 2);

        QSignalSpy notice(m_live, &RLiveMgr::sigShowPublicNotify);
        m_live->reviewResultBroadcast(
            msg("CommonResult.CommonBroadcast", { { "type", 20009 }, { "params", QJsonArray { "公告" } } }));
        QCOMPARE(notice.count(), 1);
        QCOMPARE(notice.first().at(0).toString(), QStringLiteral("公告"));
    }

    void messageTextsAndNotices()
    {
        QSignalSpy error(m_live, &RLiveMgr::sigErrorMessage);
        m_live->showMessageBroadcast(msg("MessageResult.ShowMessageBroadcast",
            { { "msgId", "7" }, { "msgParams", QJsonArray { "小明", "火箭" } } }));
        QCOMPARE(error.count(), 1);
        QCOMPARE(error.first().at(0).toString(), QStringLiteral("小明送出火箭，小明好样的"));

        QSignalSpy toast(m_live, &RLiveMgr::sigShowToast);
        QSignalSpy popup(m_live, &RLiveMgr::sigPopupNotify);
        // showType 2 gives a toast and 1 a popup, while a message without showType gives neither.
        // Of the two votes only the own user's is confirmed. That makes two toasts, "t" and then
        // 发布成功, and one popup.
        m_live->dialogOrToastBroadcast(
            msg("MessageResult.ShowDialoagOrToastBroadcast", { { "showType", 2 }, { "content", "t" } }));
        m_live->dialogOrToastBroadcast(
            msg("MessageResult.ShowDialoagOrToastBroadcast", { { "showType", 1 }, { "content", "p" } }));
        m_live->dialogOrToastBroadcast(msg("MessageResult.ShowDialoagOrToastBroadcast", { { "content", "none" } }));
        m_live->roomVoteBroadcast(msg("RoomResult.RoomVoteBroadcast", { { "type", 1 }, { "userId", "20002" } }));
        m_live->roomVoteBroadcast(msg("RoomResult.RoomVoteBroadcast", { { "type", 1 }, { "userId", "10001" } }));
        QCOMPARE(toast.count(), 2);
        QCOMPARE(toast.at(1).at(0).toString(), QStringLiteral("发布成功"));
        QCOMPARE(popup.count(), 1);
    }

    // The message-table text shows each param as it came, once: a param that
    // holds a placeholder, markup or a percent sign is not filled again.
    void messageTextParams_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("text");
        // Filling {1} first and then searching the result for {2} would give 名字主播送出主播 here. The
        // next row catches the opposite order, where {2} is filled first and its {1} is then
        // replaced.
        QTest::newRow("a param holding a later placeholder")
            << QStringList { "名字{2}", "主播" } << QStringLiteral("名字{2}送出主播，名字{2}好样的");
        QTest::newRow("a param holding an earlier placeholder")
            << QStringList { "甲", "{1}" } << QStringLiteral("甲送出{1}，甲好样的");
        QTest::newRow("markup") << QStringList { "<b>x</b>", "<img src=x>" }
                                << QStringLiteral("<b>x</b>送出<img src=x>，<b>x</b>好样的");
        QTest::newRow("cjk with a percent sign")
            << QStringList { "小满 100%", "火箭" } << QStringLiteral("小满 100%送出火箭，小满 100%好样的");
        // A placeholder without a param stays in the text as {2}; it is not replaced by an empty
        // string.
        QTest::newRow("one param") << QStringList { "甲" } << QStringLiteral("甲送出{2}，甲好样的");
    }

    void messageTextParams()
    {
        QFETCH(QStringList, params);
        QFETCH(QString, text);
        QSignalSpy error(m_live, &RLiveMgr::sigErrorMessage);
        m_live->showMessageBroadcast(msg("MessageResult.ShowMessageBroadcast",
            { { "msgId", "7" }, { "msgParams", QJsonArray::fromStringList(params) } }));
        QCOMPARE(error.count(), 1);
        QCOMPARE(error.first().at(0).toString(), text);
    }

    // Service type 7 warns the own user with a countdown and also bans when extParam can be read;
    // type 4 forces the user offline. Two type 7 messages, one of them broken, therefore give two
    // countdowns but one ban.
    void contentSupervision()
    {
        QSignalSpy ban(rBanManager::getInstance(), &rBanManager::sigMaskBanInfo);
        QSignalSpy countdown(m_live, &RLiveMgr::sigSystemNotifyWithCountdown);
        QSignalSpy offline(m_live, &RLiveMgr::sigForceOffLine);
        // extParam is a string that itself holds JSON, so it needs a parse of its own, and that
        // parse can fail while the message around it is fine.
        m_live->userServiceBroadcast(msg("UserResult.UserServiceBroadcast",
            { { "serviceType", 7 }, { "data", "整改" }, { "userId", "10001" }, { "extParam", R"({"maskTime":30})" } }));
        // A broken parameter still warns the own user, without a ban.
        m_live->userServiceBroadcast(msg("UserResult.UserServiceBroadcast",
            { { "serviceType", 7 }, { "data", "整改" }, { "userId", "10001" }, { "extParam", "{maskTime" } }));
        m_live->userServiceBroadcast(
            msg("UserResult.UserServiceBroadcast", { { "serviceType", 4 }, { "data", "下线" } }));
        QCOMPARE(ban.count(), 1);
        QCOMPARE(ban.first().at(1).toInt(), 30);
        QCOMPARE(countdown.count(), 2);
        // The countdown is 60 although maskTime is 30, so the two numbers are independent of each
        // other.
        QCOMPARE(countdown.first().at(1).toInt(), 60);
        QCOMPARE(offline.count(), 1);
    }

    // The target is the own user, so the buyer joins the own fans group. The first purchase adds
    // the buyer to both fan models and the member count; repeat purchases only change the days.
    void guardNotice()
    {
        const QString buyer = QStringLiteral("30003");
        // The case keeps its own pointer to the cached record, so it can read the fan list from it
        // after the notices.
        auto record = QSharedPointer<rUserInfo>::create(buyer);
        rUserInfoManager::getInstance()->addUserInfo(record);
        QSignalSpy exist(m_live, &RLiveMgr::sigExistGuards);
        // Compared as a difference, so the case doesn't depend on what the shared group info
        // already holds.
        const qint64 members = m_live->m_fansGroupInfo.memberCount;
        m_live->guardNoticeBroadcast(msg("BroadcastResult.CommonBroadCast",
            { { "userId", buyer }, { "noticType", 1 }, { "targetId", "10001" }, { "param", "30" } }));
        QVERIFY(m_live->getFansModel()->contains(buyer));
        QVERIFY(m_live->getFansModel2()->contains(buyer));
        QCOMPARE(m_live->m_fansGroupInfo.memberCount, members + 1);
        QCOMPARE(exist.count(), 1);
        // A longer purchase raises the days, a shorter one keeps them.
        m_live->guardNoticeBroadcast(msg("BroadcastResult.CommonBroadCast",
            { { "userId", buyer }, { "noticType", 1 }, { "targetId", "10001" }, { "param", "90" } }));
        m_live->guardNoticeBroadcast(msg("BroadcastResult.CommonBroadCast",
            { { "userId", buyer }, { "noticType", 1 }, { "targetId", "10001" }, { "param", "10" } }));
        // After purchases of 30, 90 and 10 days the model keeps the highest, 90. The buyer's own
        // record below holds the latest, 10, so the two values follow different rules.
        QCOMPARE(m_live->getFansModel()->fanIndex().value(buyer).buyFansMaxDay, 90);
        QCOMPARE(m_live->m_fansGroupInfo.memberCount, members + 1);
        QCOMPARE(record->m_FanList.value(QStringLiteral("10001")), 10);
    }

    void onlineCountIsLoggedEvenWithoutChange()
    {
        // Set to the number the message will carry, so nothing changes and the log has to show the
        // old and new count as 12->12.
        rRoomInfoManager::getInstance()->getRoomInfo(QStringLiteral("900"))->setOnline(12);
        m_live->amendRoomOnlinesBroadcast(
            msg("RoomResult.AmendRoomOnlinesBroadcast", { { "roomId", "900" }, { "onlineNum", 12 } }));
        QVERIFY(!g_log.lines().filter(QStringLiteral("房间人数")).isEmpty());
        QVERIFY(!g_log.lines().filter(QStringLiteral("12->12")).isEmpty());
        QCOMPARE(rRoomInfoManager::getInstance()->getRoomInfo(QStringLiteral("900"))->getOnline(), 12);
    }

    // The keys are cut out as segments of their own, in text order, with the plain text between
    // them.
    void splitTemplate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("segments");
        QTest::newRow("two keys") << "(2)送给(3)" << QStringList { "(2)", "(3)" }
                                  << QStringList { "(2)", "送给", "(3)" };
        QTest::newRow("key twice") << "a(2)b(2)" << QStringList { "(2)" } << QStringList { "a", "(2)", "b", "(2)" };
        // An empty key matches at every position without moving forward, so it has to be skipped;
        // the text then stays in one piece.
        QTest::newRow("empty key skipped") << "ab" << QStringList { "" } << QStringList { "ab" };
        // Empty text gives an empty list, not a list with one empty string.
        QTest::newRow("empty text") << "" << QStringList { "x" } << QStringList {};
    }

    void splitTemplate()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, segments);
        QCOMPARE(RLiveMgr::splitTemplate(text, keys, {}), segments);
        if (!segments.isEmpty()) {
            const QMap<QString, QString> names { { QStringLiteral("(2)"), QStringLiteral("甲") } };
            // The expected list for the second call is derived from the first: only (2) has a
            // name, so it becomes 甲 wherever it stands and a segment such as (3) stays a key.
            QStringList replaced = segments;
            replaced.replaceInStrings(QStringLiteral("(2)"), QStringLiteral("甲"));
            QCOMPARE(RLiveMgr::splitTemplate(text, keys, names), replaced);
        }
    }

    // Replacements go in once: a name holding another key stays as it is.
    void splitTemplateFillsOnce()
    {
        const QMap<QString, QString> names { { QStringLiteral("(2)"), QStringLiteral("甲(3)") },
            { QStringLiteral("(3)"), QStringLiteral("乙(2)") } };
        QCOMPARE(RLiveMgr::splitTemplate(
                     QStringLiteral("(2)送给(3)"), { QStringLiteral("(2)"), QStringLiteral("(3)") }, names),
            (QStringList { QStringLiteral("甲(3)"), QStringLiteral("送给"), QStringLiteral("乙(2)") }));
        // Without keys nothing is cut, but the names are still filled in, so the result is a
        // single segment.
        QCOMPARE(RLiveMgr::splitTemplate(QStringLiteral("(2)送给(3)"), {}, names),
            QStringList { QStringLiteral("甲(3)送给乙(2)") });
    }

    void rechargeOpensThePage()
    {
        QJsonObject page;
        page.insert(QStringLiteral("defineId"), QStringLiteral("45"));
        // The address already has a query, so the added parameter must be joined with & and not
        // with a second question mark.
        page.insert(QStringLiteral("url"), QStringLiteral("https://pages.example/charge.html?from=pc"));
        QVERIFY(rH5WebConfigMgr::getInstance()->loadListTable(peltra::test::writeTable(
            QStringLiteral("tables/H5WebConfig.json"), QStringLiteral("H5WebConfig"), { page })));
        QSignalSpy browser(m_live, &RLiveMgr::sigOpenBrowser);
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        // Level 1 moves the stored level to 2 and adds isOneYuan=true to the page address. Level 2
        // sets the stored level to 0 and opens the address unchanged.
        m_live->firstRechargeBroadcast(msg("BroadcastResult.FirstRechargeBroadcast", { { "level", 1 } }));
        QCOMPARE(hub->getEverChargeLevel(), 2);
        m_live->firstRechargeBroadcast(msg("BroadcastResult.FirstRechargeBroadcast", { { "level", 2 } }));
        QCOMPARE(hub->getEverChargeLevel(), 0);
        QCOMPARE(browser.count(), 2);
        QCOMPARE(
            browser.at(0).at(0).toString(), QStringLiteral("https://pages.example/charge.html?from=pc&isOneYuan=true"));
        QCOMPARE(browser.at(1).at(0).toString(), QStringLiteral("https://pages.example/charge.html?from=pc"));
        QCOMPARE(browser.at(0).at(1).toBool(), true);
        QCOMPARE(browser.at(0).at(2).toBool(), false);
    }

    void heartbeatSignalsQueueOncePerRun()
    {
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        // Without a uniqueId the signal can't be queued or found again, so it is only logged and
        // no popup appears.
        m_live->heartbeatSignalBroadcast(msg("HeartbeatSignalResult.HeartbeatSignalInfo", { { "clickNum", 1 } }));
        QVERIFY(!g_log.lines().filter(QStringLiteral("uniqueId is empty")).isEmpty());
        QVERIFY(!hub->heartBeatWidget());
        // Everything but clickNum is fixed, so each call is an update of the same signal h1, and
        // the count alone decides how it is treated.
        const auto signal = [](int clickNum) {
            return msg("HeartbeatSignalResult.HeartbeatSignalInfo",
                { { "uniqueId", "h1" }, { "clickNum", clickNum }, { "remainSecond", 60 },
                    { "finishTaskClickTimes", 5 } });
        };
        m_live->heartbeatSignalBroadcast(signal(1));
        QVERIFY(hub->heartBeatWidget());
        m_live->heartbeatSignalBroadcast(signal(2));
        // The signal on screen waits in the queue until its popup closes.
        QCOMPARE(hub->heartBeatQueue(), QVector<QString> { QStringLiteral("h1") });
        // The data is held both by the hub and by the open popup, so both must show the new count
        // of 2.
        QCOMPARE(hub->heartBeatInfo(QStringLiteral("h1")).clickNum, 2);
        QCOMPARE(hub->heartBeatWidget()->heartBeatSignalInfo().clickNum, 2);
        hub->sltRemoveHeartBeatByUniqueId(QStringLiteral("h1"));
        QVERIFY(!hub->heartBeatWidget());
        // A closed signal comes back only with a new run.
        m_live->heartbeatSignalBroadcast(signal(3));
        QVERIFY(hub->heartBeatQueue().isEmpty());
        QVERIFY(!hub->heartBeatWidget());
        // A clickNum of 0 marks the new run: after closing, the same id was ignored at 3 but opens
        // a popup again at 0.
        m_live->heartbeatSignalBroadcast(signal(0));
        QVERIFY(hub->heartBeatWidget());
        QCOMPARE(hub->heartBeatWidget()->heartBeatSignalInfo().uniqueId, QStringLiteral("h1"));
        // Closes the popup again, so the shared hub doesn't carry it into later cases.
        hub->sltRemoveHeartBeatByUniqueId(QStringLiteral("h1"));
    }

    // The first entry of shown is the text before any step. The start value is repeated by the
    // first step, and each later step takes 1000 off and shows whole seconds. So 2500 reads 2,
    // then 2500, 1500 and 500 read 2, 1 and 0, and once nothing is left the text becomes 进行中.
    void weddingBanner_data()
    {
        QTest::addColumn<int>("countDown");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("3000") << 3000 << QStringList { "倒数3s", "倒数3s", "倒数2s", "倒数1s", "进行中" };
        QTest::newRow("2500") << 2500 << QStringList { "倒数2s", "倒数2s", "倒数1s", "倒数0s", "进行中" };
        QTest::newRow("0") << 0 << QStringList { "倒数0s", "进行中" };
    }

    void weddingBanner()
    {
        QFETCH(int, countDown);
        QFETCH(QStringList, shown);
        // Declared before the banner, so it is destroyed after it. In the other order the parent
        // would delete a child that lives on the stack.
        QWidget panel;
        rWeddingStyleWidget banner(&panel);
        // The names go in as B and then A, but the label shows A&B, so the last argument comes
        // first on screen.
        banner.setWeddingInfo(QStringLiteral("1"), QStringLiteral("2"), QString(), QString(), countDown,
            QStringLiteral("900"), QStringLiteral("B"), QStringLiteral("A"));
        auto* time = banner.findChild<QLabel*>(QStringLiteral("label_time"));
        QCOMPARE(banner.findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("A&B"));
        QStringList seen { time->text() };
        for (int step = 1; step < shown.size(); ++step) {
            // The step is called by name, so the sequence doesn't have to wait for real seconds.
            // invokeMethod returns false if no such slot exists, which the QVERIFY turns into a
            // failure.
            QVERIFY(QMetaObject::invokeMethod(&banner, "countdownStep"));
            seen << time->text();
        }
        QCOMPARE(seen, shown);

        // The spy sits on the manager although the button belongs to the banner: the click reaches
        // the manager, which announces the request with the room id given to setWeddingInfo.
        QSignalSpy enter(m_live, &RLiveMgr::sigEnterRoomByPanel);
        banner.findChild<QPushButton*>(QStringLiteral("pushButton_look"))->click();
        QCOMPARE(enter.count(), 1);
        QCOMPARE(enter.first().first().value<stEnterRoom>().roomId, QStringLiteral("900"));
        QVERIFY(enter.first().first().value<stEnterRoom>().bConfirmSwitch);
    }

    // Here the messages travel through the local server, so the case also covers the routing from
    // a broadcast's name to its handler, which direct calls bypass.
    void broadcastReachesItsHandlerThroughTheServer()
    {
        LocalServerFixture server;
        QVERIFY(server.start());
        QSignalSpy toast(m_live, &RLiveMgr::sigShowToast);
        server.broadcast(QStringLiteral("RoomResult.RoomVoteBroadcast"),
            *msg("RoomResult.RoomVoteBroadcast", { { "roomId", "900" }, { "type", 0 } }));
        // Delivery needs the event loop, so the check has to keep it running and retry; a plain
        // QCOMPARE would look before the message arrives.
        QTRY_COMPARE(toast.count(), 1);
        QCOMPARE(toast.first().first().toString(), QStringLiteral("主题审核中，请稍后"));

        // The intimacy broadcast is the contact manager's.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        QSignalSpy intimacy(rContactManager::getInstance(), &rContactManager::sigIntimateBroadcast);
        // The receiver is the own user id set just above, and the intimateNum of 9 comes out as
        // the second argument of the signal.
        server.broadcast(QStringLiteral("InteractiveResult.IntimateBroadcast"),
            *msg("InteractiveResult.IntimateBroadcast",
                { { "userId", "10005" }, { "receiveId", "10001" }, { "intimateNum", 9 } }));
        QTRY_COMPARE(intimacy.count(), 1);
        QCOMPARE(intimacy.first().at(1).toInt(), 9);
        server.stop();
    }

private:
    // Set in initTestCase. It points to the shared instance, so this class does not own it and
    // must not delete it.
    RLiveMgr* m_live = nullptr;
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
PELTRA_TEST_MAIN(TestLiveBroadcasts)
#include "tst_livebroadcasts.moc"
