// The live window's chat: the gates and checks in front of a public or private
// message, the send-interval limit, the word filter's answers, the send
// buttons given back after every outcome, the items the chat pages receive
// (private messages, room messages, pranks, head stamps, reloaded messages),
// the viewer prank menu opened after the prank list arrived, and the notices
// of a forced room stop and a lost connection.
#include "app/startup/RStartupHooks.h"
#include "im/chat/rrMessageParser.h"
#include "imvex/RImMsg.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "localserver/RLocalHttpServer.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RChatList.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftManager.h"
#include "room/prank/RNewPrankMenuWidget.h"
#include "rutility/RUrlCodec.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rPhoneBinding.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/GiftQueues.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PageItems.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "web/WebConnect.h"
#include "web/rWebLobby.h"
#include "widgets/MyMessageBox.h"
#include "widgets/WindowOverlay.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextEdit>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QtTest>

using peltra::test::closeBoxes;
using peltra::test::LocalServerFixture;
using peltra::test::midGiftQueue;
using peltra::test::PageItems;
using peltra::test::pageText;
using peltra::test::visibleBoxes;
using peltra::test::windowGiftQueue;

namespace {

// This viewer is the first entry of the talk-to box, so the index 0 set by init() makes it the
// target of a private message. The prank and guard cases also use the id as the anchor of a joined
// room.
const QString kPeerId = QStringLiteral("10002");
// Stored as the configured "roomId". A room message has to carry it as convId to reach the public
// chat page, which roomMessageItems checks against another id.
const QString kRoomId = QStringLiteral("20001");

// The lines pile up over the whole run, so a case takes a count before the call and compares the
// difference.
peltra::test::LogCapture g_log;

// Counts lines that contain the text anywhere, so a case can look for a fixed phrase without
// knowing the rest of the log line.
int logged(const QString& text)
{
    return g_log.lines().filter(text).size();
}

// The moment the send limit sees. init() moves it on by an hour before each case, and the limit
// cases set it to exact offsets from there, so no case has to sleep.
QDateTime g_now = QDateTime(QDate(2026, 12, 14), QTime(2, 0));
// A plain function, because its address goes into RLivePanel::s_chatClock. It reads g_now at each
// call, so an assignment to g_now takes effect with the next check.
QDateTime testClock()
{
    return g_now;
}

// Writes the pairs as a table file of the form {"rows": [{configId, configValue}]} and has the
// matching manager load it, so the values pass through the real table loader. A failed QVERIFY
// marks the test as failed but leaves only this helper; the calling case runs on.
void loadTable(const QString& name, const QMap<QString, QString>& values, bool system)
{
    QJsonArray rows;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        rows.append(
            QJsonObject { { QStringLiteral("configId"), it.key() }, { QStringLiteral("configValue"), it.value() } });
    }
    // The path is relative, so the files land below the working directory of the test process.
    QDir().mkpath(QStringLiteral("res/dataTable"));
    QFile file(QStringLiteral("res/dataTable/%1_test.json").arg(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(QJsonObject { { QStringLiteral("rows"), rows } }).toJson());
    // Closing writes out the buffered bytes. The manager opens the file by name right afterwards
    // and must find it complete.
    file.close();
    if (system) {
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(file.fileName()));
    } else {
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(file.fileName()));
    }
}

// Every chat kind open, no phone needed, the limit of a wealth level up to 10
// and a noble level below 3: 3000 ms between equal texts, 1000 ms else.
void loadDefaultTables()
{
    // Value "1" at 32 keeps the public chat open, and "1" at 83 and 36 lets public and private
    // messages through without a phone number. The sendGates rows turn these three one at a time.
    loadTable(QStringLiteral("SystemConfig"),
        { { "32", "1" }, { "36", "1" }, { "83", "1" }, { "84", "1" }, { "173", "0" }, { "174", "0" } }, true);
    // The parts of 423 are, in order, the highest limited wealth level, the noble level that is
    // exempt, the gap for equal texts and the gap for different ones. 604 at "0" keeps the rave
    // step out of the send; raveStepReplacesTheText sets it to "1".
    loadTable(QStringLiteral("PublicConfig"), { { "423", "10;3;3000;1000" }, { "604", "0" } }, false);
}

// Returns the record the cache hands out, with the nickname set on it, or null when the detail
// request of the signed-in user is not fulfilled. Other ids are added locally and need no server.
QSharedPointer<rUserInfo> cacheUser(const QString& id, const QString& nickName)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (id == LocalServerFixture::kSignedInUser) {
        // The own record enters the cache only through a detail request.
        if (!peltra::test::settle(users->requestUserDetail(id, true, 0)).fulfilled) {
            return {};
        }
    } else {
        users->addUserInfo(QSharedPointer<rUserInfo>::create(id));
    }
    // The record is read back from the cache instead of keeping the one just created, so both
    // branches end with the object a lookup returns.
    QSharedPointer<rUserInfo> info = users->getUserInfo(id);
    if (info) {
        info->m_strNickName = nickName;
    }
    return info;
}

// Matches part of the text, so a box may carry more than the phrase asked for. It looks once and
// does not wait; callers expecting a box that opens later wrap it in QTRY_VERIFY.
bool boxShown(const QString& text)
{
    for (MyMessageBox* box : visibleBoxes()) {
        if (box->text().contains(text)) {
            return true;
        }
    }
    return false;
}

// Qt also lists hidden top-level widgets, so visibility is checked: a menu that was closed but not
// yet destroyed must not count as open. Returns null when none is shown.
RNewPrankMenuWidget* shownPrankMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<RNewPrankMenuWidget*>(widget); menu && menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
}

} // namespace

// The cases share one server, one panel and one set of caches. init() resets the state that many
// cases touch; a case that changes something else, such as the own user's levels, the phone number
// or the joined room, sets it back itself. The server's request lists keep growing, so cases
// compare against a count taken before the action.
class TestLivePanelChat : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the log and the hooks come first, then the server, the ids and the
    // tables, then the users, whose own record is fetched from the server, and the panel last,
    // when all of this is in place. If a check fails here, Qt Test runs no case but still calls
    // cleanupTestCase, which then deletes null pointers harmlessly.
    void initTestCase()
    {
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        // The same id marks messages as the user's own later on, so it has to equal the id used as
        // sender, mention target and stamped user in the cases.
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), kRoomId);
        QVERIFY(RGiftListMgr::getInstance()->load(QStringLiteral(":/world/dataTable/GiftList.json")));
        QVERIFY(
            RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(QStringLiteral(":/world/dataTable/FunLevel.json")));
        loadDefaultTables();
        m_me = cacheUser(LocalServerFixture::kSignedInUser, QStringLiteral("主播小七"));
        QVERIFY(m_me);
        // Level 5 lies below the wealth limit of 10 in the default table, so the send limit
        // applies to this user unless a case raises the level.
        m_me->m_nFunLevel = 5;
        m_peer = cacheUser(kPeerId, QStringLiteral("观众甲"));
        rUserInfoManager::getInstance()->setPhoneNumber(QStringLiteral("13800000000"));
        // Counts how often phone binding is asked for. sendGates reads the counter and init() sets
        // it back to zero.
        rPhoneBinding::setHook([this] { ++m_phoneBindings; });
        RLivePanel::s_chatClock = &testClock;
        // Shortened so that the row without an answer gets its button back well within the five
        // seconds QTRY_VERIFY waits by default.
        RLivePanel::s_publicSendTimeoutMs = 300;

        // The chat-log records, as the chat-log server receives them.
        m_server.server()->http().on(QStringLiteral("POST"), QStringLiteral("/burySite/rrMessageRecord"),
            [this](const RLocalHttpRequest& request) {
                // The lock guards the list against a case that reads it while a record is still
                // coming in.
                QMutexLocker lock(&m_recordsMutex);
                // The body is form-encoded, so it is parsed as a query and the cases can read
                // single fields by name.
                m_records.append(QUrlQuery(QString::fromUtf8(request.body)));
                return RLocalHttpResponse::json(QByteArrayLiteral("{\"code\":0}"));
            });

        // The word filter: passes a text unchanged and refuses "违禁词" (4013),
        // unless a case scripts its answer.
        const QString filter = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        // With state 0 the answer follows from the text: "你好" comes back with state 1 and itself
        // as data, "这是违禁词" with 4013. With another state, the scripted state and data are returned
        // as set by setFilterAnswer.
        m_server.on(filter, [this, filter](const RLocalRequest& request) {
            QString text;
            request.message->getString(QStringLiteral("checkContent"), text);
            QMutexLocker lock(&m_recordsMutex);
            // Worked on as local copies: the built-in answer overwrites them, and the members must
            // stay at 0 so that the next request is judged by its own text again.
            int state = m_filterState;
            QString data = m_filterData;
            if (state == 0) {
                state = text.contains(QStringLiteral("违禁词")) ? 4013 : 1;
                data = text;
            }
            return LocalServerFixture::reply(
                state, LocalServerFixture::message(filter, { { "data", data } }), QStringLiteral("内容违规"));
        });

        // The anchor's prank list: two items, or the failure a case asks for.
        const QString prankList = QStringLiteral("PrankCmd.getPrankList");
        m_server.on(prankList, [this, prankList](const RLocalRequest&) {
            QMutexLocker lock(&m_recordsMutex);
            // A state other than 1 is passed on as the answer without a message, as with the 3001
            // of the failed list row.
            if (m_prankListState != 1) {
                return LocalServerFixture::reply(m_prankListState, RProtoMsgPtr(), QStringLiteral("失败"));
            }
            // The contents are sent percent-encoded. prankMenuOpensAfterTheList relies on there
            // being exactly two items.
            const QJsonArray list { QJsonObject { { "id", "p1" }, { "prankContent", "%E5%AD%A6%E7%8C%AB%E5%8F%AB" },
                                        { "giftId", "A106G01" }, { "giftNum", 1 }, { "diamond", 10 } },
                QJsonObject { { "id", "p2" }, { "prankContent", "%E5%94%B1%E6%AD%8C" }, { "giftId", "A109G01" },
                    { "giftNum", 2 }, { "diamond", 60 } } };
            return LocalServerFixture::reply(1, LocalServerFixture::message(prankList, { { "list", list } }));
        });

        // Made without a parent, so cleanupTestCase has to delete it.
        m_panel = new RLivePanel(nullptr);
        // The page actions' noble requests are looked at here, not the noble
        // centre the window opens on them.
        disconnect(RLiveMgr::getInstance(), &RLiveMgr::sigOpenNobleIntroduce, m_panel, nullptr);
        // The chat widget and its views are taken from the panel's form and live as long as the
        // panel.
        m_chat = m_panel->ui.widget_liveRoomChat;
        // Each of the three views gets its own collector, so a case can tell not only what was
        // sent but also which page received it.
        m_publicPage = new PageItems(m_chat->getPublicChatWeb());
        m_privatePage = new PageItems(m_chat->getPrivateChatWeb());
        m_giftPage = new PageItems(m_panel->ui.web_public);
        // The talk-to box lists the room's users: one cached, one not.
        RLiveMgr::getInstance()->getRoomUserListModel()->addUser(kPeerId);
        // Added second, so this id sits at index 1, where privateSendRefused picks it as a target
        // without a cached record.
        RLiveMgr::getInstance()->getRoomUserListModel()->addUser(QStringLiteral("99999"));
        // Checks that the box follows the model, since the private cases choose their target by
        // index.
        QCOMPARE(m_chat->getTalkToCombo()->count(), 2);
    }

    // The collectors were made on views of the panel, so they go before it, and the server stops
    // only after the panel that talks to it is gone.
    void cleanupTestCase()
    {
        delete m_publicPage;
        delete m_privatePage;
        delete m_giftPage;
        delete m_panel;
        m_server.stop();
    }

    // Sets up the situation in which both sends go through: on air in the own room, screen not
    // locked, no mute, default tables and a cached target. A case then changes only what it is
    // about.
    void init()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_bLiving = true;
        mgr->m_speakSwitch = false;
        mgr->m_loginRole = 2;
        mgr->m_liveMode = 1;
        rUserInfoManager::getInstance()->setMuteMsg(QString());
        rUserInfoManager::getInstance()->setPublicMuteMsg(QString());
        // Loaded afresh because sendGates, sendLimit and the rave case write their own values into
        // the same tables.
        loadDefaultTables();
        // With no remembered message the first send of a case is accepted whatever the case before
        // it sent.
        RLivePanel::s_lastPublicText.clear();
        RLivePanel::s_lastPublicTime = QDateTime();
        g_now = g_now.addSecs(3600);
        m_chat->getSendTextEdit()->clear();
        m_chat->getPublicSendButton()->setEnabled(true);
        m_chat->getPrivateSendButton()->setEnabled(true);
        // Back to the cached peer, after a case that chose no target or the uncached one.
        m_chat->getTalkToCombo()->setCurrentIndex(0);
        m_publicPage->items.clear();
        m_privatePage->items.clear();
        m_giftPage->items.clear();
        m_phoneBindings = 0;
        // The lock is held to the end of the function and covers the records, which the server's
        // handler also writes.
        QMutexLocker lock(&m_recordsMutex);
        m_records.clear();
    }

    // A box left open would satisfy boxShown(), or break the check for no visible boxes, in the
    // next case.
    void cleanup() { closeBoxes(); }

    // The gates of both send buttons, in their order: what stops a send and
    // what lets it through to the send slot.
    void sendGates_data()
    {
        QTest::addColumn<bool>("privateChat");
        QTest::addColumn<QString>("muteMsg");
        QTest::addColumn<QString>("publicMuteMsg");
        QTest::addColumn<bool>("hasPhone");
        // "0" demands a bound phone number and "1" waives it. Together with hasPhone this gives
        // the two outcomes: "0" without a phone asks for the binding, "0" with one lets the send
        // pass.
        QTest::addColumn<QString>("noPhoneValue"); // 83 public, 36 private
        QTest::addColumn<QString>("chatOpenValue"); // 32
        // Empty means that no toast may appear. The muted rows expect the mute text itself as the
        // toast.
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("phoneDialog");
        QTest::addColumn<bool>("passes");

        QTest::newRow("public muted") << false << ""
                                      << "禁言到明天" << true << "1"
                                      << "1"
                                      << "禁言到明天" << false << false;
        // The two mute texts are independent: a private mute leaves the public button working.
        QTest::newRow("public muted only privately goes") << false << "私聊禁言"
                                                          << "" << true << "1"
                                                          << "1"
                                                          << "" << false << true;
        // A missing phone asks for the binding and shows no toast, so the two counters tell this
        // stop from the other gates.
        QTest::newRow("public phone required") << false << ""
                                               << "" << false << "0"
                                               << "1"
                                               << "" << true << false;
        QTest::newRow("public phone bound") << false << ""
                                            << "" << true << "0"
                                            << "1"
                                            << "" << false << true;
        QTest::newRow("public maintenance") << false << ""
                                            << "" << true << "1"
                                            << "0"
                                            << "系统维护中，请稍后" << false << false;
        QTest::newRow("private muted") << true << "私聊禁言"
                                       << "" << true << "1"
                                       << "1"
                                       << "私聊禁言" << false << false;
        QTest::newRow("private phone required") << true << ""
                                                << "" << false << "0"
                                                << "1"
                                                << "" << true << false;
        // Mirrors the maintenance row: with the same "0" at 32 the public send stops with a toast,
        // while the private one goes on to its slot.
        QTest::newRow("private ignores maintenance") << true << ""
                                                     << "" << true << "1"
                                                     << "0"
                                                     << "" << false << true;
    }
    // Calls the gate slot directly and counts the signal it emits when everything is passed. The
    // three counters together say which gate answered, or that none did.
    void sendGates()
    {
        QFETCH(bool, privateChat);
        QFETCH(QString, muteMsg);
        QFETCH(QString, publicMuteMsg);
        QFETCH(bool, hasPhone);
        QFETCH(QString, noPhoneValue);
        QFETCH(QString, chatOpenValue);
        QFETCH(QString, toast);
        QFETCH(bool, phoneDialog);
        QFETCH(bool, passes);

        rUserInfoManager* users = rUserInfoManager::getInstance();
        users->setMuteMsg(muteMsg);
        users->setPublicMuteMsg(publicMuteMsg);
        // Kept so that a row without a phone can put the shared number back afterwards.
        const QString phone = users->getPhoneNumber();
        users->setPhoneNumber(hasPhone ? phone : QString());
        // The row's value goes to the entry of the tested kind and the other kind is set to "1".
        // The public phone row writes 83 = "0" and 36 = "1", so a gate that read the wrong entry
        // would let the send pass and fail the row.
        loadTable(QStringLiteral("SystemConfig"),
            { { "32", chatOpenValue }, { privateChat ? "36" : "83", noPhoneValue },
                { privateChat ? "83" : "36", "1" } },
            true);
        QSignalSpy toasts(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        QSignalSpy sends(m_panel, privateChat ? &RLivePanel::sigSendGroupMsg_Private : &RLivePanel::sigSendGroupMsg);
        RLiveMgr::getInstance()->m_bLiving = false; // the send slot itself does nothing here

        if (privateChat) {
            m_panel->sltSendPrivateGroupMsg_Judge();
        } else {
            m_panel->sltSendGroupMsg_Judge();
        }
        // Restored before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leave the following cases without a phone number.
        users->setPhoneNumber(phone);

        QCOMPARE(sends.count(), passes ? 1 : 0);
        QCOMPARE(m_phoneBindings, phoneDialog ? 1 : 0);
        QCOMPARE(toasts.count(), toast.isEmpty() ? 0 : 1);
        if (!toast.isEmpty()) {
            QCOMPARE(toasts.at(0).at(0).toString(), toast);
        }
    }

    // A public send stopped by a check: nothing reaches the word filter and
    // the input keeps what was typed.
    void publicSendRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("living");
        QTest::addColumn<bool>("speakSwitch");
        QTest::addColumn<int>("loginRole");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("box");

        // Spaces, tabs and line breaks alone count as empty.
        QTest::newRow("blank") << " \t\n  " << true << false << 2 << 1 << "发送内容不能为空"
                               << "";
        // Off air the send ends silently, with neither toast nor box.
        QTest::newRow("not on air") << "你好" << false << false << 2 << 1 << ""
                                    << "";
        // The lock needs all three values: speak switch on, role 2 and mode 2.
        // lockedScreenLetsOwnRoomAndHostThrough changes one of them at a time.
        QTest::newRow("locked in a joined room") << "你好" << true << true << 2 << 2 << ""
                                                 << "当前公屏已锁定，无法公聊";
    }
    void publicSendRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, living);
        QFETCH(bool, speakSwitch);
        QFETCH(int, loginRole);
        QFETCH(int, liveMode);
        QFETCH(QString, toast);
        QFETCH(QString, box);

        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_bLiving = living;
        mgr->m_speakSwitch = speakSwitch;
        mgr->m_loginRole = loginRole;
        mgr->m_liveMode = liveMode;
        m_chat->getSendTextEdit()->setPlainText(typed);
        // Taken before the send, as earlier cases have already left filter requests on the server.
        const int filtered = m_server.requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter")).size();
        QSignalSpy toasts(mgr, &RLiveMgr::sigShowToast);

        m_panel->sltSendGroupMsg();

        QCOMPARE(toasts.count(), toast.isEmpty() ? 0 : 1);
        if (!toast.isEmpty()) {
            QCOMPARE(toasts.at(0).at(0).toString(), toast);
        }
        if (!box.isEmpty()) {
            // The box may open only after the slot has returned, so it is waited for; where none
            // is expected, the check is made at once.
            QTRY_VERIFY(boxShown(box));
        } else {
            QVERIFY(visibleBoxes().isEmpty());
        }
        QCOMPARE(m_chat->getSendTextEdit()->toPlainText(), typed);
        QVERIFY(m_chat->getPublicSendButton()->isEnabled());
        // Comes before the count so that a request sent in spite of the refusal would have reached
        // the server and show up in the number.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter")).size(), filtered);
    }

    // The speak switch only locks an anchor who chats in another anchor's room.
    void lockedScreenLetsOwnRoomAndHostThrough_data()
    {
        QTest::addColumn<int>("loginRole");
        QTest::addColumn<int>("liveMode");
        // Compared with the locked row, role 2 and mode 2, this one differs only in the mode and
        // the next one only in the role. Either change is enough to let the send through.
        QTest::newRow("own room") << 2 << 1;
        QTest::newRow("host in a joined room") << 1 << 2;
    }
    void lockedScreenLetsOwnRoomAndHostThrough()
    {
        QFETCH(int, loginRole);
        QFETCH(int, liveMode);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_speakSwitch = true;
        mgr->m_loginRole = loginRole;
        mgr->m_liveMode = liveMode;
        const int before = m_server.requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter")).size();
        m_chat->getSendTextEdit()->setPlainText(QStringLiteral("大家好"));
        m_panel->sltSendGroupMsg();
        // The filter is asked only after the checks are passed, so its request proves that the
        // lock did not stop the message.
        QVERIFY(m_server.waitForRequest(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter"), before + 1));
        QVERIFY(!boxShown(QStringLiteral("当前公屏已锁定")));
        // Waits until the send is over, so that its late answer does not fall into the next case.
        QTRY_VERIFY(m_chat->getPublicSendButton()->isEnabled());
    }

    // A public send clears the input, holds the button while the send runs and
    // gives it back on success, on the filter's refusal and on a time-out.
    void publicSendGivesTheButtonBack_data()
    {
        QTest::addColumn<QString>("text");
        // True keeps the filter's reply back, so only the panel's time-out of 300 ms can end the
        // send.
        QTest::addColumn<bool>("hold");
        QTest::newRow("sent") << "晚上好" << false;
        QTest::newRow("refused by the filter") << "这是违禁词" << false;
        QTest::newRow("no answer") << "有人吗" << true;
    }
    void publicSendGivesTheButtonBack()
    {
        QFETCH(QString, text);
        QFETCH(bool, hold);
        const QString command = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        // Set before the send, for a reply that has already left could no longer be held.
        m_server.holdReplies(command, hold);
        const int before = m_server.requests(command).size();
        m_chat->getSendTextEdit()->setPlainText(text);

        m_panel->sltSendGroupMsg();

        // Checked straight after the slot returns, without waiting: the input is emptied and the
        // button disabled by the slot itself, not by the answer.
        QVERIFY(m_chat->getSendTextEdit()->toPlainText().isEmpty());
        QVERIFY(!m_chat->getPublicSendButton()->isEnabled());
        QVERIFY(m_server.waitForRequest(command, before + 1));
        QString sent;
        m_server.lastRequest(command).message->getString(QStringLiteral("checkContent"), sent);
        QCOMPARE(sent, text);
        // The same check covers all three endings, because the button has to come back whichever
        // way the send ended.
        QTRY_VERIFY(m_chat->getPublicSendButton()->isEnabled());
        // Lets the filter answer again, since the cases that follow use the same command.
        m_server.holdReplies(command, false);
    }

    // While the rave runs, its line replaces the typed text; an empty line
    // keeps it.
    void raveStepReplacesTheText_data()
    {
        QTest::addColumn<QString>("rave");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rave line") << "狂欢夜来啦"
                                   << "狂欢夜来啦";
        QTest::newRow("no rave line") << ""
                                      << "我自己的话";
    }
    void raveStepReplacesTheText()
    {
        QFETCH(QString, rave);
        QFETCH(QString, expected);
        // The file is written anew as a whole, so the limit entry is given again next to the
        // switched-on 604.
        loadTable(QStringLiteral("PublicConfig"), { { "423", "10;3;3000;1000" }, { "604", "1" } }, false);
        // The rave line is the "data" field of this answer; an empty one leaves the typed text in
        // place.
        m_server.onReply(QStringLiteral("ActivityCmd.getRaveInfo"),
            LocalServerFixture::reply(
                1, LocalServerFixture::message(QStringLiteral("ActivityCmd.getRaveInfo"), { { "data", rave } })));
        const QString command = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        const int before = m_server.requests(command).size();
        m_chat->getSendTextEdit()->setPlainText(QStringLiteral("我自己的话"));

        m_panel->sltSendGroupMsg();

        // The text is compared as the filter received it, which shows that the replacement happens
        // before the filter is asked.
        QVERIFY(m_server.waitForRequest(command, before + 1));
        QString sent;
        m_server.lastRequest(command).message->getString(QStringLiteral("checkContent"), sent);
        QCOMPARE(sent, expected);
        QTRY_VERIFY(m_chat->getPublicSendButton()->isEnabled());
    }

    // The send-interval limit: equal texts need L2 ms, different ones L3 ms;
    // a refused attempt does not restart the interval; users above the
    // wealth limit or at the noble limit, and a table of fewer than four
    // parts, are never limited.
    void sendLimit_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("funLevel");
        QTest::addColumn<int>("nobleLevel");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<bool>("blocked");

        // Equal texts are judged by the third part: 2999 ms are below 3000 and blocked, while the
        // next row's 3000 ms already pass. For a different text the fourth part draws the same
        // line between 999 and 1000 ms.
        QTest::newRow("same text too soon") << "10;3;3000;1000" << 5 << 0 << "你好" << 2999 << true;
        QTest::newRow("same text after the interval") << "10;3;3000;1000" << 5 << 0 << "你好" << 3000 << false;
        QTest::newRow("other text too soon") << "10;3;3000;1000" << 5 << 0 << "再见" << 999 << true;
        QTest::newRow("other text after its interval") << "10;3;3000;1000" << 5 << 0 << "再见" << 1000 << false;
        // The first part is the last limited level: 11 passes after 10 ms, 10 is still blocked.
        // The noble level works the other way round, as level 3 itself is already exempt.
        QTest::newRow("wealth above the limit") << "10;3;3000;1000" << 11 << 0 << "你好" << 10 << false;
        QTest::newRow("wealth at the limit") << "10;3;3000;1000" << 10 << 0 << "你好" << 10 << true;
        QTest::newRow("noble exempt") << "10;3;3000;1000" << 5 << 3 << "你好" << 10 << false;
        // With fewer than four parts there is no limit at all, although the equal-text interval is
        // present here.
        QTest::newRow("three parts") << "10;3;3000" << 5 << 0 << "你好" << 10 << false;
        QTest::newRow("empty table") << "" << 5 << 0 << "你好" << 10 << false;
        // The second message appears to be sent five seconds before the first. It is accepted and
        // one line goes to the log.
        QTest::newRow("clock set back") << "10;3;3000;1000" << 5 << 0 << "你好" << -5000 << false;
    }
    // Works on checkSendLimit alone, where true means blocked. The first call sets the starting
    // point and the second is the one judged.
    void sendLimit()
    {
        QFETCH(QString, table);
        QFETCH(int, funLevel);
        QFETCH(int, nobleLevel);
        QFETCH(QString, second);
        QFETCH(int, afterMs);
        QFETCH(bool, blocked);
        loadTable(QStringLiteral("PublicConfig"), { { "423", table } }, false);
        m_me->m_nFunLevel = funLevel;
        m_me->m_nNobilityLevel = nobleLevel;
        const int clockLines = logged(QStringLiteral("时间相差异常(公聊限制)"));

        const QDateTime start = g_now;
        // Passes because init() cleared the remembered message.
        QVERIFY(!m_panel->checkSendLimit(QStringLiteral("你好")));
        g_now = start.addMSecs(afterMs);
        QCOMPARE(m_panel->checkSendLimit(second), blocked);
        // Whatever the answer, the remembered pair is the last accepted message.
        QCOMPARE(RLivePanel::s_lastPublicText, blocked ? QStringLiteral("你好") : second);
        QCOMPARE(RLivePanel::s_lastPublicTime, blocked ? start : g_now);
        QCOMPARE(logged(QStringLiteral("时间相差异常(公聊限制)")) - clockLines, afterMs < 0 ? 1 : 0);
        // The record is the shared one of the signed-in user, so the levels go back to the values
        // the other cases count on.
        m_me->m_nFunLevel = 5;
        m_me->m_nNobilityLevel = 0;
    }

    // With equal texts at 0, 2000 and 3000 ms the second is refused and the third accepted,
    // because it is measured from 0. Measured from the refused attempt it would be only 1000 ms
    // old and blocked as well.
    void refusedAttemptDoesNotRestartTheInterval()
    {
        const QDateTime start = g_now;
        QVERIFY(!m_panel->checkSendLimit(QStringLiteral("你好")));
        g_now = start.addMSecs(2000);
        QVERIFY(m_panel->checkSendLimit(QStringLiteral("你好")));
        g_now = start.addMSecs(3000);
        QVERIFY(!m_panel->checkSendLimit(QStringLiteral("你好")));
    }

    void tooFastShowsItsToastAndKeepsTheInput()
    {
        m_chat->getSendTextEdit()->setPlainText(QStringLiteral("刷屏"));
        m_panel->sltSendGroupMsg();
        // The first send has to be finished and its button back before the second starts, so that
        // the second is stopped by the limit and not by a send still running.
        QTRY_VERIFY(m_chat->getPublicSendButton()->isEnabled());
        // Created after the first send, so the count covers the second attempt alone.
        QSignalSpy toasts(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        m_chat->getSendTextEdit()->setPlainText(QStringLiteral("刷屏"));
        // g_now has not moved since the first send, so the equal text comes after 0 ms of the
        // required 3000.
        m_panel->sltSendGroupMsg();
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("说话太快啦~"));
        QCOMPARE(m_chat->getSendTextEdit()->toPlainText(), QStringLiteral("刷屏"));
    }

    // A private send stopped before the filter keeps the input.
    void privateSendRefused_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("box");
        // Index -1 clears the choice in the box. The next row does choose an entry, but one whose
        // user has no cached record, and ends with the same box.
        QTest::newRow("no target") << -1 << "你好"
                                   << ""
                                   << "发送目标不能为空";
        QTest::newRow("target not cached") << 1 << "你好"
                                           << ""
                                           << "发送目标不能为空";
        // The target is fine here. A picture that is no face adds nothing to the message, so the
        // content counts as empty although the input is not.
        QTest::newRow("only a picture that is no face") << 0 << "<img src=\"images/photo.png\">"
                                                        << "发送内容不能为空"
                                                        << "";
    }
    void privateSendRefused()
    {
        QFETCH(int, target);
        QFETCH(QString, html);
        QFETCH(QString, toast);
        QFETCH(QString, box);
        m_chat->getTalkToCombo()->setCurrentIndex(target);
        const bool sendEnabled = m_chat->getPrivateSendButton()->isEnabled(); // none chosen: off
        m_chat->getSendTextEdit()->setHtml(html);
        // Read back from the editor, because QTextEdit writes out its own form of the HTML and the
        // row's source text would never compare equal to it.
        const QString typed = m_chat->getSendTextEdit()->toHtml();
        const int filtered = m_server.requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter")).size();
        QSignalSpy toasts(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);

        m_panel->sltSendGroupMsg_Private();

        QCOMPARE(toasts.count(), toast.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QTRY_VERIFY(boxShown(box));
        }
        QCOMPARE(m_chat->getSendTextEdit()->toHtml(), typed);
        // Compared with the state before the send and not with true, as the button is already off
        // when no target is chosen.
        QCOMPARE(m_chat->getPrivateSendButton()->isEnabled(), sendEnabled);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter")).size(), filtered);
    }

    // The filter's three answers to a private message: passed (possibly
    // changed), masked for the sender only (4008) and refused (4013).
    void privateSendOutcomes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("filtered");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("shown"); // empty: nothing shown
        QTest::addColumn<QString>("recordFiltered");
        QTest::addColumn<QString>("recordFake");

        // The filter column stays "0" when the returned text equals the typed one and becomes "1"
        // when it differs. The fake column is "1" only for the masked row, whose sender sees a
        // message that was not sent.
        QTest::newRow("passed unchanged") << "明天见" << 1 << "明天见" << true << "明天见"
                                          << "0"
                                          << "0";
        QTest::newRow("passed changed") << "你这个坏人" << 1 << "你这个**" << true << "你这个**"
                                        << "1"
                                        << "0";
        QTest::newRow("masked for the sender") << "你是笨蛋" << 4008 << "你是**" << false << "你是**"
                                               << "0"
                                               << "1";
        // An empty fake column means that no record may be written at all; a refused message is
        // neither sent nor shown.
        QTest::newRow("refused") << "违禁词" << 4013 << "" << false << ""
                                 << ""
                                 << "";
    }
    // Follows one message through its stations: the filter request, the send request, the item on
    // the sender's page and the chat-log record. The row says at which of them it has to end.
    void privateSendOutcomes()
    {
        QFETCH(QString, typed);
        QFETCH(int, state);
        QFETCH(QString, filtered);
        QFETCH(bool, sent);
        QFETCH(QString, shown);
        QFETCH(QString, recordFiltered);
        QFETCH(QString, recordFake);
        const QString filter = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        // Scripted before the send, so that the request which follows meets this answer and not
        // the built-in one.
        setFilterAnswer(state, filtered);
        const QString sendCommand = QStringLiteral("MyCmd.sendPrivateMsg");
        const int sendsBefore = m_server.requests(sendCommand).size();
        const int filtersBefore = m_server.requests(filter).size();
        m_chat->getSendTextEdit()->setPlainText(typed);

        m_panel->sltSendGroupMsg_Private();

        QVERIFY(m_chat->getSendTextEdit()->toPlainText().isEmpty());
        QVERIFY(!m_chat->getPrivateSendButton()->isEnabled());
        QVERIFY(m_server.waitForRequest(filter, filtersBefore + 1));
        // The filter gets the text as typed, together with the receiver and the two fixed values
        // that mark this kind of request.
        const RLocalRequest request = m_server.lastRequest(filter);
        QString content, receiver;
        qint32 sensitiveType = 0, sourceType = 0;
        request.message->getString(QStringLiteral("checkContent"), content);
        request.message->getString(QStringLiteral("receiverId"), receiver);
        request.message->getInt32(QStringLiteral("sensitiveType"), sensitiveType);
        request.message->getInt32(QStringLiteral("sourceType"), sourceType);
        QCOMPARE(content, typed);
        QCOMPARE(receiver, kPeerId);
        QCOMPARE(sensitiveType, 2);
        QCOMPARE(sourceType, 2021);

        QTRY_VERIFY(m_chat->getPrivateSendButton()->isEnabled());
        if (sent) {
            QVERIFY(m_server.waitForRequest(sendCommand, sendsBefore + 1));
            QString receiveId, msg;
            m_server.lastRequest(sendCommand).message->getString(QStringLiteral("receiveId"), receiveId);
            m_server.lastRequest(sendCommand).message->getString(QStringLiteral("msg"), msg);
            QCOMPARE(receiveId, kPeerId);
            rrMessageParser parser;
            parser.parseJson(msg);
            // The text inside the message is URL-encoded, so it is decoded first. It has to equal
            // the filter's text: for "你这个坏人" the receiver gets "你这个**".
            QCOMPARE(urlDecode(parser.getText()), filtered);
        }
        if (shown.isEmpty()) {
            // To show that nothing arrives, the outstanding server traffic and posted events are
            // worked off first; an item that came late would otherwise go unseen.
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QVERIFY(m_privatePage->items.isEmpty());
        } else {
            QTRY_COMPARE(m_privatePage->items.size(), 1);
            const QJsonObject item = m_privatePage->items.first();
            QCOMPARE(item.value(QStringLiteral("type")).toInt(), 11);
            // The item names the other party, although the message is the user's own: id and name
            // belong to the peer, and isSelf alone tells who wrote it.
            QCOMPARE(item.value(QStringLiteral("userId")).toString(), kPeerId);
            QCOMPARE(peltra::test::withoutIsolates(item.value(QStringLiteral("text")).toString()), shown);
            QCOMPARE(item.value(QStringLiteral("isSelf")).toBool(), true);
            QCOMPARE(item.value(QStringLiteral("userName")).toString(), QStringLiteral("观众甲"));
        }
        QVERIFY(peltra::test::syncWithServer());
        // Counted again after a further exchange with the server, so a masked or refused message
        // that was sent after all would be noticed, as would a message sent twice.
        QCOMPARE(m_server.requests(sendCommand).size(), sendsBefore + (sent ? 1 : 0));
        if (!recordFake.isEmpty()) {
            // The record travels by a request of its own and may arrive after the item is shown,
            // so it is waited for.
            QTRY_VERIFY(recordCount() == 1);
            // Taken after the wait, not around it: recordCount() locks the same mutex, which is
            // not recursive.
            QMutexLocker lock(&m_recordsMutex);
            const QUrlQuery& record = m_records.first();
            QCOMPARE(record.queryItemValue(QStringLiteral("filterStatus")), recordFiltered);
            // For a message that was not masked the field is expected to be absent or empty, not
            // "0".
            QCOMPARE(record.queryItemValue(QStringLiteral("fakeSuccessful")),
                recordFake == QLatin1String("1") ? recordFake : QString());
            QCOMPARE(record.queryItemValue(QStringLiteral("chatType")), QStringLiteral("3"));
            QCOMPARE(record.queryItemValue(QStringLiteral("receiverId")), kPeerId);
        } else {
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QCOMPARE(recordCount(), 0);
        }
        // State 0 hands the filter back to its built-in answer; init() does not do this.
        setFilterAnswer(0, QString());
    }

    // Faces typed as emoji pictures travel as face elements.
    void privateMessageCarriesFaces()
    {
        // Pictures stay in the input only in private mode.
        m_chat->sltBeginPrivateChat(kPeerId, false);
        auto* publicTab = m_chat->findChild<QRadioButton*>(QStringLiteral("radioButton_public"));
        QVERIFY(publicTab);
        // The guard switches back to the public tab even when a check below returns early, so
        // later cases do not start in private mode.
        const auto backToPublic = qScopeGuard([publicTab] { publicTab->setChecked(true); });
        // Of the two pictures only the one below the emoji path is a face, and its file name gives
        // the index 3. The other one is dropped.
        m_chat->getSendTextEdit()->setHtml(
            QStringLiteral("早<img src=\":/emoji/3@3x.png\">安<img src=\":/images/photo.png\">"));
        const int before = m_server.requests(QStringLiteral("MyCmd.sendPrivateMsg")).size();
        m_panel->sltSendGroupMsg_Private();
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.sendPrivateMsg"), before + 1));
        QString msg;
        m_server.lastRequest(QStringLiteral("MyCmd.sendPrivateMsg")).message->getString(QStringLiteral("msg"), msg);
        const QJsonArray elems
            = QJsonDocument::fromJson(msg.toUtf8()).object().value(QStringLiteral("message_elem_array")).toArray();
        // Text, face, text: "早", face 3 and "安". The dropped picture leaves neither an element nor
        // a gap.
        QCOMPARE(elems.size(), 3);
        QCOMPARE(elems.at(1).toObject().value(QStringLiteral("elem_type")).toInt(), 1);
        QCOMPARE(elems.at(1).toObject().value(QStringLiteral("face_elem_index")).toInt(), 3);
        QTRY_COMPARE(m_privatePage->items.size(), 1);
        // On the page the face appears as its name in brackets, between the two pieces of text.
        QCOMPARE(peltra::test::withoutIsolates(m_privatePage->items.first().value(QStringLiteral("text")).toString()),
            QStringLiteral("早[皮笑]安"));
    }

    // A received private message: escaped text, the sender's record only when
    // cached, marked as not the own message.
    void receivedPrivateMessage()
    {
        rrMessageParser parser;
        parser.addTextElem(QStringLiteral("<b>嗨</b>"));
        // Face 0 is given without data of its own and still shows as [微笑], so the name comes from
        // the index.
        parser.addFaceElem(0, QString());
        m_panel->sltShowPrivateMsg(kPeerId, parser.toJsonString(), true);
        // This sender is not in the cache, so the item must consist of the five basic fields and
        // carry no user name.
        m_panel->sltShowPrivateMsg(QStringLiteral("55555"), parser.toJsonString(), true);
        QCOMPARE(m_privatePage->items.size(), 2);
        const QJsonObject cached = m_privatePage->items.at(0);
        QCOMPARE(peltra::test::withoutIsolates(cached.value(QStringLiteral("text")).toString()),
            QStringLiteral("&lt;b&gt;嗨&lt;/b&gt;[微笑]"));
        QCOMPARE(cached.value(QStringLiteral("isSelf")).toBool(), false);
        QCOMPARE(cached.value(QStringLiteral("userName")).toString(), QStringLiteral("观众甲"));
        const QStringList bare { "type", "userId", "text", "timeStamp", "isSelf" };
        QStringList keys = m_privatePage->items.at(1).keys();
        // Compared as sets: the order of the keys does not matter, but one missing or one too many
        // fails.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(bare.begin(), bare.end()));
    }

    // Room messages: only the room's own, the author as fallback name, and the
    // mentions coloured for their sender or the signed-in user only.
    void roomMessageItems()
    {
        // Builds a message the way the panel reads it: the data as compact JSON in a custom item,
        // the visible text beside it.
        auto message = [](const QString& room, const QString& sender, const QJsonObject& data, const QString& text) {
            QSharedPointer<RImMsg> msg(new RImMsg());
            msg->convId = room;
            msg->senderId = sender;
            msg->sendStatus = 2;
            msg->addCustomItem(
                QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)), text, RImMsg::kKindText);
            return msg;
        };
        // atIds and atNames belong together by position: 30003 goes with "@丙" and the signed-in
        // user with "@主播小七". The user name is left empty to make the author the fallback.
        const QJsonObject mentionsMe { { "author", "甲" }, { "userName", "" }, { "isVip", "1" },
            { "extAt",
                QJsonObject { { "atIds", QJsonArray { "30003", LocalServerFixture::kSignedInUser } },
                    { "atNames", QJsonArray { "@丙", "@主播小七" } } } } };
        // The conversation id decides: the same content in another room adds no item.
        m_panel->sltNewLiveRoomMsg(message(QStringLiteral("otherRoom"), kPeerId, mentionsMe, QStringLiteral("x")));
        QVERIFY(m_publicPage->items.isEmpty());

        m_panel->sltNewLiveRoomMsg(message(kRoomId, kPeerId, mentionsMe, QStringLiteral("@丙 @主播小七 <来>")));
        QCOMPARE(m_publicPage->items.size(), 1);
        QJsonObject item = m_publicPage->items.takeFirst();
        QCOMPARE(item.value(QStringLiteral("type")).toInt(), 10);
        QCOMPARE(item.value(QStringLiteral("userName")).toString(), QStringLiteral("甲"));
        // The data carries isVip as the text "1", which does not count as true.
        QCOMPARE(item.value(QStringLiteral("isVip")).toBool(), false);
        QCOMPARE(item.value(QStringLiteral("isAt")).toBool(), true);
        // Only the mention whose id is the signed-in user is coloured. The typed angle brackets
        // are escaped while the font tags remain markup, so the colouring must not be escaped
        // along with the text.
        QCOMPARE(item.value(QStringLiteral("text")).toString(),
            QStringLiteral("@丙 <font color = #FF0000 >@主播小七</font> &lt;来&gt;"));

        // The sender's own message colours every mention and is no mention of him.
        QJsonObject own = mentionsMe;
        // Neither id is the signed-in user, yet both names are coloured because he is the sender.
        // isAt stays false, as nobody mentioned him.
        own.insert(QStringLiteral("extAt"),
            QJsonObject { { "atIds", QJsonArray { "30003", "30004" } }, { "atNames", QJsonArray { "@丙", "@丁" } } });
        m_panel->sltNewLiveRoomMsg(
            message(kRoomId, LocalServerFixture::kSignedInUser, own, QStringLiteral("@丙 @丁 好")));
        item = m_publicPage->items.takeFirst();
        QCOMPARE(item.value(QStringLiteral("isAt")).toBool(), false);
        QCOMPARE(item.value(QStringLiteral("text")).toString(),
            QStringLiteral("<font color = #FF0000 >@丙</font> <font color = #FF0000 >@丁</font> 好"));

        // Data that is no object is skipped and logged.
        QSharedPointer<RImMsg> broken(new RImMsg());
        broken->convId = kRoomId;
        broken->senderId = kPeerId;
        // Valid JSON, but an array, so it gets past the parser and is turned down for its shape.
        broken->addCustomItem(QStringLiteral("[1,2]"), QStringLiteral("x"), RImMsg::kKindText);
        const int lines = logged(QStringLiteral("公聊数据错误"));
        m_panel->sltNewLiveRoomMsg(broken);
        QVERIFY(m_publicPage->items.isEmpty());
        QCOMPARE(logged(QStringLiteral("公聊数据错误")), lines + 1);
    }

    // Reloaded messages go to the page their type belongs to.
    void reloadedMessagesAreRouted_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("publicItems");
        QTest::addColumn<int>("giftItems");
        QTest::newRow("gift") << 2 << 0 << 1;
        QTest::newRow("prank menu") << 23 << 0 << 1;
        QTest::newRow("prank item") << 24 << 0 << 1;
        QTest::newRow("public chat") << 10 << 1 << 0;
        // A type that belongs to neither page is dropped without an item.
        QTest::newRow("other") << 5 << 0 << 0;
    }
    void reloadedMessagesAreRouted()
    {
        QFETCH(int, type);
        QFETCH(int, publicItems);
        QFETCH(int, giftItems);
        const QJsonObject item { { "type", type }, { "text", "历史" } };
        m_panel->sltAddHundredMsg(item);
        QCOMPARE(m_publicPage->items.size(), publicItems);
        QCOMPARE(m_giftPage->items.size(), giftItems);
        if (giftItems) {
            // The gift page gets the object as it came in, with nothing added or converted.
            QCOMPARE(m_giftPage->items.first(), item);
        }
    }

    void prankItems()
    {
        // This notice goes to the public chat page, while the other two prank items below go to
        // the gift page.
        m_panel->sltPrankGiftInvalidTip(QStringLiteral("观众甲"), 3);
        QCOMPARE(m_publicPage->items.size(), 1);
        QCOMPARE(
            m_publicPage->items.first(), (QJsonObject { { "type", 40 }, { "count", 3 }, { "userName", "观众甲" } }));

        // An empty object gives no item, not one with empty fields, even though the prank text is
        // set.
        m_panel->sltSelectedPrankItem(QJsonObject(), QStringLiteral("学猫叫"));
        m_panel->sltSendOrRecvPrankMenu(QJsonObject());
        QVERIFY(m_giftPage->items.isEmpty());

        // Viewer and anchor differ here on purpose: the selected prank must show the viewer's id
        // and the prank menu the anchor's.
        const QJsonObject json { { "userId", kPeerId }, { "anchorId", LocalServerFixture::kSignedInUser },
            { "userName", "观众甲" }, { "level", 12 }, { "charmLevel", 4 } };
        m_panel->sltSelectedPrankItem(json, QStringLiteral("学猫叫"));
        m_panel->sltSendOrRecvPrankMenu(json);
        QCOMPARE(m_giftPage->items.size(), 2);
        const QJsonObject selected = m_giftPage->items.at(0);
        QCOMPARE(selected.value(QStringLiteral("type")).toInt(), 24);
        QCOMPARE(selected.value(QStringLiteral("userId")).toString(), kPeerId);
        QCOMPARE(selected.value(QStringLiteral("content")).toString(), QStringLiteral("学猫叫"));
        // The page reads the level under another name: "level" 12 arrives as "funLevel" 12.
        QCOMPARE(selected.value(QStringLiteral("funLevel")).toInt(), 12);
        QVERIFY(!selected.value(QStringLiteral("funLevelTooltip")).toString().isEmpty());
        const QJsonObject menu = m_giftPage->items.at(1);
        QCOMPARE(menu.value(QStringLiteral("type")).toInt(), 23);
        QCOMPARE(menu.value(QStringLiteral("userId")).toString(), LocalServerFixture::kSignedInUser);
        QVERIFY(!menu.contains(QStringLiteral("content")));
    }

    void headStampItems_data()
    {
        QTest::addColumn<int>("stampType");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << true;
        // Of the four types tried, this one is not shown.
        QTest::newRow("3") << 3 << false;
        QTest::newRow("4") << 4 << true;
    }
    void headStampItems()
    {
        QFETCH(int, stampType);
        QFETCH(bool, shown);
        stHeadStampBroadcast info;
        info.senderId = kPeerId;
        info.senderName = QStringLiteral("观众甲");
        info.beStampUserId = LocalServerFixture::kSignedInUser;
        info.beStampUserName = QStringLiteral("主播小七");
        info.stampType = stampType;
        info.headStampName = QStringLiteral("萌新");
        m_panel->sltHeadStampPublic(info);
        QCOMPARE(m_giftPage->items.size(), shown ? 1 : 0);
        if (shown) {
            const QJsonObject item = m_giftPage->items.first();
            QCOMPARE(item.value(QStringLiteral("type")).toInt(), 15);
            QCOMPARE(item.value(QStringLiteral("fromInfo")).toObject().value(QStringLiteral("nickName")).toString(),
                QStringLiteral("观众甲"));
            // The stamped user is the signed-in one, so the page gets "你" in place of the
            // nickname. giftPageShowsItsItems stamps somebody else and expects the name.
            QCOMPARE(item.value(QStringLiteral("toInfo")).toObject().value(QStringLiteral("nickName")).toString(),
                QStringLiteral("你"));
        }
    }

    // The viewer prank menu opens once the anchor's list has arrived, with
    // its items; a failed list opens nothing.
    void prankMenuOpensAfterTheList_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("state");
        QTest::newRow("signal hub") << "hub" << 1;
        // The page action carries no id, so the anchor has to come from the room state set up in
        // the case; the slot is handed the id directly. Both must ask for the same user.
        QTest::newRow("gift page action") << "page" << 1;
        QTest::newRow("failed list") << "hub" << 3001;
    }
    void prankMenuOpensAfterTheList()
    {
        QFETCH(QString, route);
        QFETCH(int, state);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 1;
        mgr->m_isInRoom = true;
        mgr->m_roomAnchorId = kPeerId;
        const QString command = QStringLiteral("PrankCmd.getPrankList");
        {
            // The block ends the lock before the panel asks for the list, since the server's
            // handler takes the same mutex to read the state.
            QMutexLocker lock(&m_recordsMutex);
            m_prankListState = state;
        }
        const int before = m_server.requests(command).size();
        if (route == QLatin1String("hub")) {
            m_panel->sltPrankMenuOpen(kPeerId);
        } else {
            m_panel->handlePublicAction(QStringLiteral("{\"publicAction\":4}"));
        }
        QVERIFY(m_server.waitForRequest(command, before + 1));
        QString userId;
        m_server.lastRequest(command).message->getString(QStringLiteral("userId"), userId);
        QCOMPARE(userId, kPeerId);
        if (state == 1) {
            QTRY_VERIFY(shownPrankMenu());
            RNewPrankMenuWidget* menu = shownPrankMenu();
            QCOMPARE(menu->showItems().size(), 2);
            // Closed so that shownPrankMenu() cannot find this menu in the row that expects none.
            menu->close();
        } else {
            // Lets the failed answer be fully handled before checking that no menu has opened.
            QVERIFY(peltra::test::syncWithServer());
            QVERIFY(peltra::test::runPosted());
            QVERIFY(!shownPrankMenu());
        }
        // init() does not reset the joined room, so it is left here.
        mgr->m_isInRoom = false;
    }

    // A chat line's guard tag opens the guard card of the room's anchor: the
    // page names no anchor, the room's live anchor is taken; one the page
    // names wins.
    void guardTagOpensTheRoomAnchorsGuards_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("anchor");
        // An empty anchorId counts as not given, and the id of the room's anchor is taken.
        QTest::newRow("room's anchor") << "{\"publicAction\":15,\"anchorId\":\"\"}" << kPeerId;
        QTest::newRow("named anchor") << "{\"publicAction\":15,\"anchorId\":\"10003\"}"
                                      << "10003";
    }
    void guardTagOpensTheRoomAnchorsGuards()
    {
        QFETCH(QString, action);
        QFETCH(QString, anchor);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 1;
        mgr->m_isInRoom = true;
        mgr->m_roomAnchorId = kPeerId;
        const QString command = QStringLiteral("LiveRoomCmd.getFansGroupData");
        const int before = m_server.requests(command).size();
        m_panel->handleChatWebAction(action);
        // The request for the guard data is what can be observed from here; its liveUserId shows
        // which anchor was chosen.
        QVERIFY(m_server.waitForRequest(command, before + 1));
        QString asked;
        m_server.lastRequest(command).message->getString(QStringLiteral("liveUserId"), asked);
        QCOMPARE(asked, anchor);
        mgr->m_isInRoom = false;
    }

    void prankButtonWithoutARoomDoesNothing()
    {
        // Mode 0 stands for having no room here, so there is no anchor whose list could be asked
        // for.
        RLiveMgr::getInstance()->m_liveMode = 0;
        const int before = m_server.requests(QStringLiteral("PrankCmd.getPrankList")).size();
        m_panel->sltPrankPanelPushButton();
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(QStringLiteral("PrankCmd.getPrankList")).size(), before);
    }

    // The gift page's actions that need no window of their own.
    void giftPageActions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        // Address and window flag joined by a comma, with 1 for the half window; empty means that
        // no browser may be opened.
        QTest::addColumn<QString>("browser");
        // The level the noble request must carry, or -1 for no request.
        QTest::addColumn<int>("noble");
        QTest::newRow("not an object") << "[1]"
                                       << ""
                                       << "" << -1;
        // The action has to be a number: the text "2" triggers nothing, although the rest of the
        // object is complete.
        QTest::newRow("action as text") << "{\"publicAction\":\"2\",\"nobleId\":\"30\"}"
                                        << ""
                                        << "" << -1;
        // Id 90 alone is refused with a toast. In the next row a nobleLevel is given as well and
        // is used instead, so level 30 is requested and no toast appears.
        QTest::newRow("special noble") << "{\"publicAction\":2,\"nobleId\":\"90\"}"
                                       << "超新星为特殊贵族，无法开通"
                                       << "" << -1;
        QTest::newRow("noble level wins") << "{\"publicAction\":2,\"nobleId\":\"90\",\"nobleLevel\":30}"
                                          << ""
                                          << "" << 30;
        QTest::newRow("jump any type") << "{\"publicAction\":33,\"jumpType\":5,\"jumpParam\":\"http://a.test/p\"}"
                                       << ""
                                       << "http://a.test/p,0" << -1;
        // Type 1 sets the flag, and the row before shows that another type opens the same address
        // without it.
        QTest::newRow("jump half") << "{\"publicAction\":33,\"jumpType\":1,\"jumpParam\":\"http://a.test/p\"}"
                                   << ""
                                   << "http://a.test/p,1" << -1;
        QTest::newRow("jump empty") << "{\"publicAction\":33,\"jumpType\":1,\"jumpParam\":\"\"}"
                                    << ""
                                    << "" << -1;
    }
    void giftPageActions()
    {
        QFETCH(QString, text);
        QFETCH(QString, toast);
        QFETCH(QString, browser);
        QFETCH(int, noble);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // These toasts come through the signal hub and not through RLiveMgr, whose toast signal
        // the send cases watch.
        QSignalSpy toasts(rSignalsMgr::getInstance(), &rSignalsMgr::sigLiveToast);
        QSignalSpy browsers(mgr, &RLiveMgr::sigOpenBrowser);
        // The panel's own reaction was disconnected in initTestCase, so the signal is recorded
        // without opening a window.
        QSignalSpy nobles(mgr, &RLiveMgr::sigOpenNobleIntroduce);
        m_panel->handlePublicAction(text);
        QCOMPARE(toasts.count(), toast.isEmpty() ? 0 : 1);
        if (!toast.isEmpty()) {
            QCOMPARE(toasts.at(0).at(0).toString(), toast);
        }
        QCOMPARE(browsers.count(), browser.isEmpty() ? 0 : 1);
        if (!browser.isEmpty()) {
            QCOMPARE(
                QStringLiteral("%1,%2").arg(browsers.at(0).at(0).toString()).arg(browsers.at(0).at(1).toBool() ? 1 : 0),
                browser);
        }
        QCOMPARE(nobles.count(), noble < 0 ? 0 : 1);
        if (noble >= 0) {
            QCOMPARE(nobles.at(0).at(0).toInt(), noble);
        }
    }

    // Activity animations: the main queue gets the app path with the area the
    // caller asks for, the middle column's player the PC path; both at full scale.
    void activityAnimations_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("isPc");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("area");
        QTest::newRow("start, area 0") << "start" << false << "%1/app/logo/flash/%2" << 0;
        // The PC flag changes only the display area from 0 to 1; the path stays the one of the
        // app.
        QTest::newRow("start, PC area") << "start" << true << "%1/app/logo/flash/%2" << 1;
        QTest::newRow("play") << "play" << false << "%1/pc/flash/%2" << 0;
    }
    void activityAnimations()
    {
        QFETCH(QString, slot);
        QFETCH(bool, isPc);
        QFETCH(QString, path);
        QFETCH(int, area);
        rFlashManager* queue = slot == QLatin1String("play") ? midGiftQueue(m_panel) : windowGiftQueue(m_panel);
        QVERIFY(queue);
        // The queues live in the shared panel, so leftovers of an earlier case are removed before
        // counting and this case's own entry at the end.
        queue->stopAll();
        QSignalSpy added(queue, &rFlashManager::sigStartPlay);
        if (slot == QLatin1String("play")) {
            m_panel->sltPlayActivityAnimation(QStringLiteral("spring.swf"));
        } else {
            m_panel->sltActivityAnimationStart(QStringLiteral("spring.swf"), isPc);
        }
        QCOMPARE(queue->queuedCount(), 1);
        const FlashQueueItem item = queue->currentItem();
        // Server and file name are filled in by one arg() call, so a percent sign within the
        // server address could not be taken for the second placeholder.
        QCOMPARE(item.url,
            path.arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")),
                QStringLiteral("spring.swf")));
        QCOMPARE(item.name, QStringLiteral("spring.swf"));
        QCOMPARE(item.playCount, 1);
        QCOMPARE(item.scale, 1.0f);
        QCOMPARE(item.displayArea, area);
        queue->stopAll();
    }

    // A gift box asked for before the boxes were loaded: the boxes are
    // fetched first, then the box's animated gifts are queued once.
    void giftBoxAnimationWaitsForTheBoxes()
    {
        rFlashManager* queue = windowGiftQueue(m_panel);
        queue->stopAll();
        const int before = m_server.requests(QStringLiteral("MyCmd.getGiftBoxTabInfo")).size();
        QSignalSpy updated(rGiftManager::getInstance(), &rGiftManager::sigGiftBoxInfoUpdate);
        m_panel->tryAddGiftBoxAnimation(QStringLiteral("A131G01"));
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getGiftBoxTabInfo"), before + 1));
        QVERIFY(updated.wait());
        QTRY_COMPARE(queue->queuedCount(), 2); // the two animated gifts of the box's three
        QCOMPARE(queue->currentItem().name, RGiftListMgr::getInstance()->getGiftAnimationNameById("A117G01"));
        // Fresh boxes: the next request plays at once, without asking again.
        queue->stopAll();
        m_panel->tryAddGiftBoxAnimation(QStringLiteral("A131G01"));
        // Checked without waiting, which shows that the animations are queued within the call
        // itself.
        QCOMPARE(queue->queuedCount(), 2);
        // An unknown box plays nothing.
        queue->stopAll();
        m_panel->tryAddGiftBoxAnimation(QStringLiteral("nope"));
        QCOMPARE(queue->queuedCount(), 0);
        QVERIFY(peltra::test::syncWithServer());
        // One request in total: neither the repeated box nor the unknown one has asked the server
        // again.
        QCOMPARE(m_server.requests(QStringLiteral("MyCmd.getGiftBoxTabInfo")).size(), before + 1);
        queue->stopAll();
    }

    // The gift-message page of the local server shows what it receives.
    void giftPageShowsItsItems()
    {
        rWebLobby* view = m_panel->ui.web_public;
        // Set up before the load starts, so the signal cannot be missed.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        m_panel->loadWebPublic();
        QVERIFY(loaded.wait(20000));
        QVERIFY(loaded.last().at(0).toBool());
        // The channel comes up after the load; send until the line shows.
        stHeadStampBroadcast info;
        info.senderId = kPeerId;
        info.senderName = QStringLiteral("观众甲");
        info.beStampUserId = QStringLiteral("30003");
        info.beStampUserName = QStringLiteral("观众丙");
        info.stampType = 1;
        info.headStampName = QStringLiteral("萌新头章");
        // Each poll sends the stamp again, as a message sent before the channel is up may be lost.
        // The page may therefore show the line several times, and only its presence is checked.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                m_panel->sltHeadStampPublic(info);
                return pageText(view).contains(QStringLiteral("萌新头章"));
            }(),
            20000);
        QVERIFY(pageText(view).contains(QStringLiteral("观众丙")));
        // The prank text contains a tag on purpose, so that the page's handling of markup can be
        // seen.
        m_panel->sltSelectedPrankItem(
            QJsonObject { { "userId", kPeerId }, { "userName", "观众甲" } }, QStringLiteral("<b>学猫叫</b>"));
        // Markup in a server text shows as its plain text, never as markup.
        QTRY_VERIFY(pageText(view).contains(QStringLiteral("整蛊: 学猫叫")));
        // Counts the bold elements in the page itself, which the plain text alone could not prove
        // to be absent.
        QCOMPARE(pageText(view, QStringLiteral("String(document.querySelectorAll('b').length)")), QStringLiteral("0"));
    }

    // The server's notices of a forced stop and a lost connection.
    void forcedNotices()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // No live mode and no live status, so the notices are checked without a running broadcast.
        mgr->m_liveMode = 0;
        mgr->m_liveStatus = 0;
        m_panel->sltForceStopRoom(QStringLiteral("您的直播间因违规已被关闭"));
        QTRY_VERIFY(boxShown(QStringLiteral("您的直播间因违规已被关闭")));
        // The first box is closed so that the second notice is looked for on its own.
        closeBoxes();
        m_panel->sltRoomDisconnect();
        QTRY_VERIFY(boxShown(QStringLiteral("连接断开，已强制退出房间")));
    }

private:
    // State and data change under one lock, so the handler cannot pair a new state with old data.
    // State 0 returns to the built-in answer, and the data is then ignored.
    void setFilterAnswer(int state, const QString& data)
    {
        QMutexLocker lock(&m_recordsMutex);
        m_filterState = state;
        m_filterData = data;
    }

    // Takes the lock itself, so it must not be called while the caller holds it.
    int recordCount()
    {
        QMutexLocker lock(&m_recordsMutex);
        return m_records.size();
    }

    LocalServerFixture m_server;
    RLivePanel* m_panel = nullptr;
    RChatList* m_chat = nullptr;
    PageItems* m_publicPage = nullptr;
    PageItems* m_privatePage = nullptr;
    PageItems* m_giftPage = nullptr;
    // The cached record of the signed-in user. sendLimit writes levels into it to move the user
    // above or below the limits.
    QSharedPointer<rUserInfo> m_me;
    QSharedPointer<rUserInfo> m_peer;
    int m_phoneBindings = 0;
    // Guards the records, the scripted filter answer and the prank list state, which the server's
    // handlers and the cases both use.
    QMutex m_recordsMutex;
    QList<QUrlQuery> m_records;
    int m_filterState = 0; // 0: the filter's own answer
    QString m_filterData;
    // 1 delivers the two items; another value is sent back as the state of a failed request.
    int m_prankListState = 1;
};

PELTRA_TEST_MAIN(TestLivePanelChat)
#include "tst_livepanel_chat.moc"
