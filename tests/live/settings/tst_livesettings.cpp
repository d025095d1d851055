// Room settings and moderation requests of the live manager against the local
// server: what each request sends, what the replies fill, and how failures
// are shown, logged and settled.
#include "live/manager/RLiveMgr.h"
#include "records/BlackListInfo.h"
#include "records/RBlackListModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::settle;
using peltra::test::visibleBoxes;
using QtPromise::QPromise;

namespace {

using Call = std::function<void(RLiveMgr*)>;

} // namespace

Q_DECLARE_METATYPE(Call)

class TestLiveSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        m_live = RLiveMgr::getInstance();
    }

    void cleanupTestCase() { m_server.stop(); }

    void init()
    {
        m_log.clear();
        m_live->getBlackListModel()->clearBlackList();
        m_live->m_uploadChannelInfos.clear();
    }

    void cleanup() { closeBoxes(); }

    void requestsSendTheirFields_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("fields");

        QTest::newRow("speak spend") << Call([](RLiveMgr* m) { m->getLiveRoomSpeakSpend(QStringLiteral("LP10001")); })
                                     << "RoomCmd.getLiveRoomSpeakSpend" << QJsonObject { { "roomId", "LP10001" } };
        QTest::newRow("set speak spend") << Call([](RLiveMgr* m) {
            m->updateLiveRoomSpeakSpend(QStringLiteral("LP10001"), 300);
        }) << "RoomCmd.updateLiveRoomSpeakSpend"
                                         << QJsonObject { { "roomId", "LP10001" }, { "chatMinSend", 300 } };
        QTest::newRow("welcome words") << Call([](RLiveMgr* m) { m->getPCRoomWelcomeWord(QStringLiteral("10001")); })
                                       << "RoomCmd.getPCRoomWeclcomeWord" << QJsonObject { { "userId", "10001" } };
        QTest::newRow("three words in order")
            << Call([](RLiveMgr* m) {
                   m->updatePCRoomWelcomeWord(
                       QStringLiteral("10001"), { QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b") });
               })
            << "RoomCmd.updatePCRoomWclcomeWord"
            << QJsonObject { { "userId", "10001" }, { "words", QJsonArray { "c", "a", "b" } } };
        QTest::newRow("no words") << Call([](RLiveMgr* m) { m->updatePCRoomWelcomeWord(QStringLiteral("10001"), {}); })
                                  << "RoomCmd.updatePCRoomWclcomeWord" << QJsonObject { { "userId", "10001" } };
        QTest::newRow("slogan") << Call([](RLiveMgr* m) { m->setSlogan(QStringLiteral("晚上八点见")); })
                                << "MyCmd.setSlogan" << QJsonObject { { "slogan", "晚上八点见" } };
        QTest::newRow("aspect ratio") << Call([](RLiveMgr* m) { m->updateRoomAspectRatioType(2); })
                                      << "LiveRoomCmd.updateRoomAspectRatioType"
                                      << QJsonObject { { "aspectRatioType", 2 } };
        QTest::newRow("blacklist page") << Call([](RLiveMgr* m) {
            m->listKickMember(QStringLiteral("LP10001"), Q_INT64_C(1764591300000));
        }) << "RoomCmd.listKickMember" << QJsonObject { { "roomId", "LP10001" }, { "operationTime", "1764591300000" } };
        QTest::newRow("blacklist removal: action 16, position 0")
            << Call([](RLiveMgr* m) { m->removeKickMember(QStringLiteral("LP10001"), QStringLiteral("10103")); })
            << "RoomCmd.action"
            << QJsonObject { { "roomId", "LP10001" }, { "actType", 16 }, { "targetId", "10103" }, { "position", 0 } };
        QTest::newRow("field control on: 401")
            << Call([](RLiveMgr* m) { m->setRoomMember(QStringLiteral("10102"), QStringLiteral("LP10001"), true); })
            << "RoomCmd.setRoomMember"
            << QJsonObject { { "roomId", "LP10001" }, { "targetId", "10102" }, { "jobId", 401 } };
        QTest::newRow("field control off: 1000")
            << Call([](RLiveMgr* m) { m->setRoomMember(QStringLiteral("10102"), QStringLiteral("LP10001"), false); })
            << "RoomCmd.setRoomMember"
            << QJsonObject { { "roomId", "LP10001" }, { "targetId", "10102" }, { "jobId", 1000 } };
        QTest::newRow("kick uses the manager's room")
            << Call([](RLiveMgr* m) {
                   m->m_roomId = QStringLiteral("LR777");
                   m->kickOut(QStringLiteral("10105"), 3);
               })
            << "RoomCmd.action"
            << QJsonObject { { "roomId", "LR777" }, { "actType", 15 }, { "targetId", "10105" }, { "position", 3 } };
        QTest::newRow("upload slots: only the count")
            << Call([](RLiveMgr* m) {
                   m->createUploadChannel(4, { QStringLiteral("a.png"), QStringLiteral("b.png") });
               })
            << "ResourceCmd.createUploadChannel"
            << QJsonObject { { "type", 4 }, { "target", "10001" }, { "targetNum", 2 } };
        QTest::newRow("report without slots") << Call([](RLiveMgr* m) {
            m->reportUserWarn(QStringLiteral("10106"), 2, 5, Q_INT64_C(1765000000000), QStringLiteral("刷屏"), true,
                QStringLiteral("a&b"));
        }) << "MyCmd.reportUserWarn"
                                              << QJsonObject { { "illegalId", "10106" }, { "entrance", 2 },
                                                     { "reason", 5 }, { "reportTime", "1765000000000" },
                                                     { "reportContent", "刷屏" }, { "isBlock", true },
                                                     { "chatContent", "a&b" }, { "imgsUrl", QJsonArray { "" } } };
        QTest::newRow("report with slots")
            << Call([](RLiveMgr* m) {
                   m->m_uploadChannelInfos = { { QStringLiteral("rr_img"), QStringLiteral("app/rr/report/a b.png") },
                       { QStringLiteral("rr_img"), QStringLiteral("app/x.png") } };
                   m->reportUserWarn(QStringLiteral("10106"), 1, 1, 0, QString(), false, QString());
               })
            << "MyCmd.reportUserWarn"
            << QJsonObject { { "illegalId", "10106" }, { "entrance", 1 }, { "reason", 1 }, { "reportTime", "0" },
                   { "reportContent", "" }, { "isBlock", false }, { "chatContent", "" },
                   { "imgsUrl", QJsonArray { "app%2Frr%2Freport%2Fa%20b.png", "app%2Fx.png" } } };
        QTest::newRow("gift naming") << Call([](RLiveMgr* m) { m->getActGiftNamingInfo(); })
                                     << "BagCmd.getActGiftNamingInfo" << QJsonObject();
    }

    void requestsSendTheirFields()
    {
        QFETCH(Call, call);
        QFETCH(QString, command);
        QFETCH(QJsonObject, fields);
        m_server.server()->clearRequests();
        m_server.onReply(command, LocalServerFixture::reply(1, LocalServerFixture::message(command)));
        call(m_live);
        QVERIFY(m_server.waitForRequest(command));
        const RLocalRequest request = m_server.lastRequest(command);
        QCOMPARE(request.message->getProtoName(), command);
        QCOMPARE(request.message->toJsonObject(), fields);
    }

    void speakSpendReply_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("expected");
        QTest::newRow("value") << QJsonObject { { "data", 250 } } << 250;
        QTest::newRow("missing gives 0") << QJsonObject() << 0;
    }

    void speakSpendReply()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, expected);
        const QString command = QStringLiteral("RoomCmd.getLiveRoomSpeakSpend");
        m_server.onReply(command, LocalServerFixture::reply(1, LocalServerFixture::message(command, reply)));
        int value = -1;
        m_live->getLiveRoomSpeakSpend(QStringLiteral("LP10001")).then([&](int v) { value = v; });
        QTRY_COMPARE(value, expected);
    }

    void welcomeWordsFollowTheReplies()
    {
        const QString get = QStringLiteral("RoomCmd.getPCRoomWeclcomeWord");
        m_server.onReply(get,
            LocalServerFixture::reply(1, LocalServerFixture::message(get, { { "infos", QJsonArray { "一", "二" } } })));
        m_live->m_welcomeWords = QStringList { QStringLiteral("old") };
        const QPromise<void> pending = m_live->getPCRoomWelcomeWord(QStringLiteral("10001"));
        QVERIFY(m_live->m_welcomeWords.isEmpty()); // emptied while the request runs
        const auto read = settle(pending);
        QVERIFY(read.fulfilled);
        QCOMPARE(m_live->m_welcomeWords, (QStringList { QStringLiteral("一"), QStringLiteral("二") }));

        const QString set = QStringLiteral("RoomCmd.updatePCRoomWclcomeWord");
        m_server.onReply(set, LocalServerFixture::reply(1, LocalServerFixture::message(set)));
        const auto update = settle(m_live->updatePCRoomWelcomeWord(QStringLiteral("10001"), { QStringLiteral("三") }));
        QVERIFY(update.fulfilled);
        QCOMPARE(m_live->m_welcomeWords, QStringList { QStringLiteral("三") });

        m_server.onReply(get, LocalServerFixture::reply(5, {}, QStringLiteral("没有权限")));
        const auto failed = settle(m_live->getPCRoomWelcomeWord(QStringLiteral("10001")));
        QVERIFY(failed.settled());
        QVERIFY(!failed.fulfilled);
        QVERIFY(m_live->m_welcomeWords.isEmpty());
    }

    void blacklistReplyAppendsRows()
    {
        const QString command = QStringLiteral("RoomCmd.listKickMember");
        const QJsonArray rows {
            QJsonObject { { "userId", "201" }, { "userName", "a%20b" }, { "operateName", "%E6%88%BF%E7%AE%A1" },
                { "userImg", "image/head/10103.png" }, { "kickTime", "t1" }, { "leftTime", "1h" },
                { "operationTime", 1764591300000LL } },
            QJsonObject { { "userId", "202" }, { "userName", "五折%" }, { "operateName", "主播" } },
            QJsonObject { { "userId", "203" }, { "userName", "x" } },
        };
        m_server.onReply(
            command, LocalServerFixture::reply(1, LocalServerFixture::message(command, { { "kickInfos", rows } })));
        RBlackListModel* model = m_live->getBlackListModel();
        BlackListInfo earlier;
        earlier.userId = QStringLiteral("100");
        model->addBlackUser(earlier); // a reply only appends
        const auto outcome = settle(m_live->listKickMember(QStringLiteral("LP10001"), 0));
        QVERIFY(outcome.fulfilled);
        QCOMPARE(model->rowCount(), 4);
        const auto row = [model](int i) { return model->index(i, 0).data(Qt::UserRole).value<BlackListInfo>(); };
        QCOMPARE(row(0).userId, QStringLiteral("100"));
        QCOMPARE(row(1).userName, QStringLiteral("a b"));
        QCOMPARE(row(1).operateName, QStringLiteral("房管"));
        QCOMPARE(row(1).operationTime, Q_INT64_C(1764591300000));
        QCOMPARE(row(1).kickTime, QStringLiteral("t1"));
        QCOMPARE(row(2).userName, QStringLiteral("五折%")); // a plain name with "%" stays whole
        QCOMPARE(row(3).userImg, QString());
        QCOMPARE(row(3).operationTime, Q_INT64_C(0));
        QVERIFY(row(1).receiveTime > 0);
        QCOMPARE(row(2).receiveTime, row(1).receiveTime);
        QCOMPARE(row(3).receiveTime, row(1).receiveTime);
    }

    void blacklistWithoutRowsAndFailures()
    {
        const QString command = QStringLiteral("RoomCmd.listKickMember");
        m_server.onReply(command, LocalServerFixture::reply(1, LocalServerFixture::message(command)));
        const auto empty = settle(m_live->listKickMember(QStringLiteral("LP10001"), 0));
        QVERIFY(empty.fulfilled);
        QCOMPARE(m_live->getBlackListModel()->rowCount(), 0);

        m_server.onReply(command, LocalServerFixture::reply(3001, {}, QStringLiteral("房间不存在")));
        m_log.clear();
        const auto failed = settle(m_live->listKickMember(QStringLiteral("LP10001"), 0));
        QVERIFY(failed.settled());
        QVERIFY(!failed.fulfilled);
        QCOMPARE(failed.error.getCode(), 3001);
        QCOMPARE(failed.error.getText(), QStringLiteral("房间不存在"));
        QVERIFY2(m_log.lines().filter(QStringLiteral("房间不存在")).isEmpty(), qPrintable(m_log.lines().join('\n')));
    }

    void worldBlacklistFillsTheModel()
    {
        m_server.server()->reset();
        const auto outcome = settle(m_live->listKickMember(QStringLiteral("LP10001"), 0));
        QVERIFY(outcome.fulfilled);
        RBlackListModel* model = m_live->getBlackListModel();
        QVERIFY(model->rowCount() >= 1);
        const BlackListInfo first = model->index(0, 0).data(Qt::UserRole).value<BlackListInfo>();
        QVERIFY(!first.userName.contains(QLatin1Char('%')));
    }

    void popupVariant_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("popup");
        QTest::newRow("2000: no popup") << 2000 << false;
        QTest::newRow("other: popup") << 4001 << true;
    }

    void popupVariant()
    {
        QFETCH(int, state);
        QFETCH(bool, popup);
        const QString command = QStringLiteral("MyCmd.setSlogan");
        m_server.onReply(command, LocalServerFixture::reply(state, {}, QStringLiteral("签名含敏感词")));
        QSignalSpy popups(m_live, &RLiveMgr::sigPopupNotify);
        const auto outcome = settle(m_live->setSlogan(QStringLiteral("x")));
        QVERIFY(outcome.settled());
        QVERIFY(!outcome.fulfilled);
        QCOMPARE(outcome.error.getCode(), state);
        QCOMPARE(popups.size(), popup ? 1 : 0);
        if (popup) {
            QCOMPARE(popups.first().first().toString(), QStringLiteral("签名含敏感词"));
        }
        QCOMPARE(m_log.lines().filter(QStringLiteral("设置个性签名失败:")).size(), 1);
    }

    void reportFailureAlwaysPopsUp()
    {
        const QString command = QStringLiteral("MyCmd.reportUserWarn");
        m_server.onReply(command, LocalServerFixture::reply(2000, {}, QStringLiteral("x")));
        QSignalSpy popups(m_live, &RLiveMgr::sigPopupNotify);
        const auto outcome = settle(m_live->reportUserWarn(QStringLiteral("1"), 1, 1, 0, QString(), false, QString()));
        QVERIFY(outcome.settled());
        QVERIFY(!outcome.fulfilled);
        QCOMPARE(popups.size(), 1);
        QCOMPARE(m_log.lines().filter(QStringLiteral("reportUserWarn fail")).size(), 1);
    }

    void fieldControlReply_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("set");
        QTest::addColumn<int>("jobId");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("failureLogged");
        QTest::newRow("granted") << 1 << true << 401 << QStringLiteral("设置场控成功") << false;
        QTest::newRow("taken away: 110, no box") << 1 << false << 110 << QString() << false;
        QTest::newRow("386 shows the error") << 386 << true << 30 << QStringLiteral("场控人数已满") << true;
        QTest::newRow("other states only log") << 2 << true << 30 << QString() << true;
    }

    void fieldControlReply()
    {
        QFETCH(int, state);
        QFETCH(bool, set);
        QFETCH(int, jobId);
        QFETCH(QString, box);
        QFETCH(bool, failureLogged);
        const QString command = QStringLiteral("RoomCmd.setRoomMember");
        m_server.onReply(command,
            LocalServerFixture::reply(state, state == 1 ? LocalServerFixture::message(command) : RProtoMsgPtr(),
                QStringLiteral("场控人数已满")));
        const auto record
            = rRoomInfoManager::getInstance()->getRoomUserInfo(QStringLiteral("LP10001"), QStringLiteral("10102"));
        QVERIFY(record);
        record->jobId = 30;
        QSignalSpy updated(m_live, &RLiveMgr::sigLiveUserInfoUpdated);
        m_live->setRoomMember(QStringLiteral("10102"), QStringLiteral("LP10001"), set);
        if (failureLogged) {
            QTRY_COMPARE(m_log.lines().filter(QStringLiteral("场控直播间用户失败")).size(), 1);
            QCOMPARE(updated.size(), 0);
        } else {
            QTRY_COMPARE(updated.size(), 1);
            QVERIFY(m_log.lines().contains(QStringLiteral("场控直播间用户成功")));
        }
        QCOMPARE(record->jobId, jobId);
        const QList<MyMessageBox*> boxes = visibleBoxes();
        QCOMPARE(boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(boxes.first()->text(), box);
        }
    }

    void kickFailureShowsTheError()
    {
        const QString command = QStringLiteral("RoomCmd.action");
        m_server.onReply(command, LocalServerFixture::reply(3005, {}, QStringLiteral("不能踢出房管")));
        m_live->kickOut(QStringLiteral("10105"), 0);
        QTRY_COMPARE(m_log.lines().filter(QStringLiteral("踢出直播间失败")).size(), 1);
        QCOMPARE(visibleBoxes().size(), 1);
        QCOMPARE(visibleBoxes().first()->text(), QStringLiteral("不能踢出房管"));
        closeBoxes();

        m_server.onReply(command, LocalServerFixture::reply(1, LocalServerFixture::message(command)));
        m_live->kickOut(QStringLiteral("10105"), 0);
        QTRY_VERIFY(m_log.lines().contains(QStringLiteral("踢出直播间成功")));
        QVERIFY(visibleBoxes().isEmpty());
    }

    void removalAndAspectRatioOutcomes()
    {
        const QString action = QStringLiteral("RoomCmd.action");
        m_server.onReply(action, LocalServerFixture::reply(7, {}, QStringLiteral("不在黑名单")));
        const auto removal = settle(m_live->removeKickMember(QStringLiteral("LP10001"), QStringLiteral("1")));
        QVERIFY(removal.settled());
        QCOMPARE(removal.error.getCode(), 7);
        QCOMPARE(m_log.lines().filter(QStringLiteral("removeKickMember fail")).size(), 1);

        const QString ratio = QStringLiteral("LiveRoomCmd.updateRoomAspectRatioType");
        m_server.onReply(ratio, LocalServerFixture::reply(9, {}, QStringLiteral("x")));
        m_live->updateRoomAspectRatioType(1);
        // The code comes before the text in this line.
        QTRY_VERIFY(m_log.lines().contains(QStringLiteral("通知服务器修改分辨率失败 9 x")));
        m_server.onReply(ratio, LocalServerFixture::reply(1, LocalServerFixture::message(ratio)));
        m_live->updateRoomAspectRatioType(2);
        QTRY_VERIFY(m_log.lines().contains(QStringLiteral("通知服务器修改分辨率成功")));
    }

    void giftNamingReplyFillsTheList()
    {
        m_server.server()->reset();
        m_live->m_giftNamingInfos.insert(QStringLiteral("stale"), GiftNamingInfo());
        QSignalSpy updated(m_live, &RLiveMgr::sigUpdateGiftNamingInfos);
        m_live->getActGiftNamingInfo();
        QTRY_COMPARE(updated.size(), 1);
        QVERIFY(!m_live->m_giftNamingInfos.contains(QStringLiteral("stale")));
        QCOMPARE(m_live->m_giftNamingInfos.value(QStringLiteral("101")).userName, QStringLiteral("风鹿0"));
        QVERIFY(m_live->m_giftNamingInfos.contains(QStringLiteral("102")));
    }

private:
    peltra::test::LogCapture m_log;
    LocalServerFixture m_server;
    RLiveMgr* m_live = nullptr;
};

PELTRA_TEST_MAIN(TestLiveSettings)
#include "tst_livesettings.moc"
