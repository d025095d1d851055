// IM sessions against the local server: one-to-one and group delivery, the
// sender check, history across restarts, unread counts, pictures, simulated
// peers and lost connections.
#include "support/TestMain.h"

#include "imvex/RCustomItem.h"
#include "imvex/RFaceItem.h"
#include "imvex/RImConnection.h"
#include "imvex/RImMgr.h"
#include "imvex/RImTimings.h"
#include "imvex/RImWire.h"
#include "imvex/RImageItem.h"
#include "imvex/RTextItem.h"
#include "imvex/RVoiceItem.h"
#include "imvex/VUZConvType.h"
#include "localserver/RLocalAccountState.h"
#include "localserver/RLocalImRelay.h"
#include "localserver/RLocalServer.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "rnetwork/RWsComm.h"
#include "support/LogCapture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMediaPlayer>
#include <QtEndian>

#include <memory>

namespace {

using MsgPtr = QSharedPointer<RImMsg>;

// One client's IM session, with what came out of it.
struct Session
{
    // Must stay declared before the spy: members are initialised in this order and the spy needs
    // the manager. Destruction runs the other way round, so the spy goes first.
    std::unique_ptr<RImMgr> mgr { new RImMgr() };
    QSignalSpy received { mgr.get(), &RImMgr::sigRecvNewMsg };

    // The index is not checked here; call waitFor() first so that the entry exists.
    MsgPtr message(int index) const { return received.at(index).at(0).value<MsgPtr>(); }
    MsgPtr last() const { return received.isEmpty() ? MsgPtr() : message(received.size() - 1); }
    bool waitFor(int count)
    {
        // Counts from the start of the session, not from this call: waitFor(2) after waitFor(1)
        // waits for one more message. It returns at once if enough have come, and otherwise runs
        // the event loop for up to five seconds.
        return QTest::qWaitFor([&] { return received.size() >= count; }, 5000);
    }
};

MsgPtr textMessage(const QString& convId, int convType, const QString& text)
{
    // Only the conversation and the text are set. The sender, the id and the send status are
    // filled in by the manager when the message is sent.
    MsgPtr msg(new RImMsg());
    msg->convId = convId;
    msg->convType = convType;
    msg->addCustomItem(QStringLiteral("{\"_id\":\"x\"}"), text, RImMsg::kKindText);
    return msg;
}

// A short clip of silence as a PCM wave file: 16-bit mono at 8 kHz.
QByteArray silentWave(int ms)
{
    // 8 samples per millisecond of 2 bytes each: 300 ms make 4800 bytes.
    const quint32 dataBytes = quint32(8 * ms * 2);
    QByteArray wave(44, '\0');
    // The header fields are little-endian whatever the byte order of the machine, and each one is
    // written at its fixed offset in the 44 bytes.
    const auto put32 = [&wave](int at, quint32 value) { qToLittleEndian(value, wave.data() + at); };
    const auto put16 = [&wave](int at, quint16 value) { qToLittleEndian(value, wave.data() + at); };
    wave.replace(0, 4, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples, so
    // 4836 for a clip of 300 ms.
    put32(4, 36 + dataBytes);
    wave.replace(8, 8, "WAVEfmt ");
    put32(16, 16);
    put16(20, 1); // PCM
    put16(22, 1); // mono
    put32(24, 8000);
    // Bytes per second: 8000 samples of 2 bytes are 16000. The two fields after it, bytes per
    // frame and bits per sample, have to agree with this.
    put32(28, 8000 * 2);
    put16(32, 2);
    put16(34, 16);
    wave.replace(36, 4, "data");
    put32(40, dataBytes);
    // Zero is the resting level of signed 16-bit samples, so a block of zero bytes is silence.
    return wave + QByteArray(int(dataBytes), '\0');
}

QString typedText(const MsgPtr& msg)
{
    // A null message gives a readable text, so a comparison fails with a message instead of
    // crashing the test.
    return msg ? msg->getPureText() : QStringLiteral("<none>");
}

} // namespace

// Runs real client sessions against a local server in the same process. init() gives each test a
// new server and an empty data folder; signedIn() then opens a session and join() puts it into a
// group. Network traffic moves only while the event loop runs, so the tests wait on signal spies
// or poll with the QTRY macros instead of checking right after a call. Messages sent, received,
// refused or faked are all read from the one sigRecvNewMsg spy in Session.
class TestImvex : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneToOneBothWays();
    void groupReachesMembersOnly();
    void groupSendRefused_data();
    void groupSendRefused();
    void senderComesFromTheConnection();
    void signatureMustMatch();
    void accountLoginSignatureWorks();
    void historySurvivesReopening();
    void offlineMessagesArriveAtLogin();
    void worldMessageIsDeliveredOnce();
    void everyPersonOfTheWorldReceives_data();
    void everyPersonOfTheWorldReceives();
    void unreadCountsAndRemoveConv();
    void fakeMessageStaysLocal();
    void pictureTravelsWithThumbnail();
    void pictureRefused_data();
    void pictureRefused();
    void simulatedPeersAndScenario();
    void peerVoiceIsDownloadedAndKept();
    void voiceWithoutSoundServerIsQuiet();
    void secondLoginForcesFirstOffline();
    void reconnectsAndJoinsAgain();
    void sendWithoutSessionFails();
    void switchingAccountDropsWhatWasOnItsWay();

private:
    void startServer(const QString& worldFolder = QString(), const QString& stateFile = QString());
    std::unique_ptr<Session> signedIn(const QString& userId);
    bool join(Session& session, const QString& groupId);

    std::unique_ptr<RLocalServer> m_server;
    // Obtained from m_server and not owned, so it has to be renewed whenever the server is
    // replaced. It is null when the server did not start.
    RLocalImRelay* m_relay = nullptr;
};

void TestImvex::init()
{
    // The timings are shared by every session in the process, so they are set before the first one
    // opens and cleanup() puts them back.
    RImTimings::requestTimeoutMs = 3000;
    RImTimings::reconnectDelayMs = 50;
    startServer();
    // startServer() returns nothing, so a null relay is the sign that the start failed.
    QVERIFY(m_relay);
    // Nearly all tests use the same few account ids. History left by an earlier test would be
    // loaded by initIM() and spoil the message and unread counts.
    QDir(QStringLiteral("res/im")).removeRecursively();
}

void TestImvex::startServer(const QString& worldFolder, const QString& stateFile)
{
    // The old server is destroyed here if there was one, and m_relay is out of date until the
    // assignment below. A test that calls this again gets a restart, with only the state file
    // carried over.
    m_server.reset(new RLocalServer());
    // Has to come before start(), so that the server already has its state file when it begins to
    // run.
    RLocalAccountState::of(*m_server)->setFile(stateFile);
    m_relay = m_server->start(worldFolder) ? RLocalImRelay::of(m_server.get()) : nullptr;
    // Sessions are never told an address directly. The entry must name the running server before
    // any of them signs in.
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("WSUrlServer"), m_server->wsUrl());
}

void TestImvex::cleanup()
{
    // The sessions are locals of the test slots, so they are already gone when the server is taken
    // down here.
    m_server.reset();
    m_relay = nullptr;
    RImTimings::reset();
}

std::unique_ptr<Session> TestImvex::signedIn(const QString& userId)
{
    auto session = std::make_unique<Session>();
    // Made before the login starts, so the answer cannot slip past it.
    QSignalSpy finished(session->mgr.get(), &RImMgr::sigImLoginFinished);
    // The steps run strictly in this order and stop at the first failure: open the account's data,
    // start the login, wait for the answer, read its success flag. The caller gets a null pointer
    // for any of them and has to check it.
    if (!session->mgr->initIM(userId) || !session->mgr->loginIM(userId, m_relay->issueSign(userId))
        || !finished.wait(5000) || !finished.first().at(0).toBool()) {
        qWarning() << "sign-in failed for" << userId << finished;
        return nullptr;
    }
    return session;
}

bool TestImvex::join(Session& session, const QString& groupId)
{
    QSignalSpy joined(session.mgr.get(), &RImMgr::sigJoinGroup);
    // When joinGroup() returns false the wait is skipped. Otherwise the first argument of the
    // signal is a result code, and 0 means joined.
    return session.mgr->joinGroup(groupId) && joined.wait(5000) && joined.first().at(0).toInt() == 0;
}

void TestImvex::oneToOneBothWays()
{
    auto a = signedIn(QStringLiteral("10001"));
    auto b = signedIn(QStringLiteral("10002"));
    QVERIFY(a && b);

    const MsgPtr sent = textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("你好"));
    sent->addFaceItem(7);
    QVERIFY(a->mgr->sendImMsg(sent));

    // The sender sees its own message come back, sent; the receiver gets it
    // under the sender's conversation with the same id.
    QVERIFY(a->waitFor(1));
    QVERIFY(b->waitFor(1));
    const MsgPtr own = a->message(0);
    // Compares pointers: the object handed to sendImMsg() is the one that comes back, with its
    // sender, id and status filled in.
    QCOMPARE(own, sent);
    QVERIFY(own->isSelf);
    QCOMPARE(own->sendStatus, int(RImMsg::kSendSuccess));
    QCOMPARE(own->senderId, QStringLiteral("10001"));
    const MsgPtr got = b->message(0);
    QVERIFY(!got->isSelf);
    // Each side files a one-to-one message under the other person, so the conversation id differs
    // between sender and receiver although the message id is the same.
    QCOMPARE(got->convId, QStringLiteral("10001"));
    QCOMPARE(got->convType, int(kVUZConv_C2C));
    QCOMPARE(got->senderId, QStringLiteral("10001"));
    QCOMPARE(got->uniqueId, own->uniqueId);
    QCOMPARE(got->msgTime, own->msgTime);
    QCOMPARE(got->getPureText(), QStringLiteral("你好"));
    QCOMPARE(got->getMsgList().size(), 2);
    QCOMPARE(qobject_cast<RFaceItem*>(got->getMsgList().at(1))->faceIndex, 7);

    // Both keep it in their conversation; only the receiver counts it unread.
    QCOMPARE(a->mgr->getImMsgModelById(QStringLiteral("10002"))->getUnReadNum(), quint64(0));
    QCOMPARE(b->mgr->getImMsgModelById(QStringLiteral("10001"))->getUnReadNum(), quint64(1));
    // The list is keyed by the message id. value() gives a null pointer for a missing key, so the
    // comparison also proves that the message is there.
    QCOMPARE(b->mgr->getImMsgModelById(QStringLiteral("10001"))->getMsgList().value(got->uniqueId), got);
    QCOMPARE(b->mgr->getConvIds(kVUZConv_C2C), QStringList { QStringLiteral("10001") });
    QVERIFY(b->mgr->getConvIds(kVUZConv_Group).isEmpty());

    QVERIFY(b->mgr->sendImMsg(textMessage(QStringLiteral("10001"), kVUZConv_C2C, QStringLiteral("在的"))));
    QVERIFY(a->waitFor(2));
    QCOMPARE(typedText(a->message(1)), QStringLiteral("在的"));
    QVERIFY(!a->message(1)->isSelf);
    // The message sent and the answer to it share one conversation on this side.
    QCOMPARE(a->mgr->getImMsgModelById(QStringLiteral("10002"))->getMsgList().size(), 2);
}

void TestImvex::groupReachesMembersOnly()
{
    auto a = signedIn(QStringLiteral("10001"));
    auto b = signedIn(QStringLiteral("10002"));
    auto c = signedIn(QStringLiteral("10003"));
    QVERIFY(a && b && c);
    QVERIFY(join(*a, QStringLiteral("20001")));
    QVERIFY(join(*b, QStringLiteral("20001")));
    // The third session is in another group, so it is online and a member of something, only not
    // of the group written to.
    QVERIFY(join(*c, QStringLiteral("20002")));
    QCOMPARE(m_relay->members(QStringLiteral("20001")), (QStringList { "10001", "10002" }));

    QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("20001"), kVUZConv_Group, QStringLiteral("大家好"))));
    QVERIFY(b->waitFor(1));
    QVERIFY(a->waitFor(1));
    QCOMPARE(b->message(0)->convId, QStringLiteral("20001"));
    QCOMPARE(b->message(0)->convType, int(kVUZConv_Group));
    QCOMPARE(b->message(0)->senderId, QStringLiteral("10001"));
    QVERIFY(a->message(0)->isSelf);
    QCOMPARE(a->message(0)->sendStatus, int(RImMsg::kSendSuccess));

    // The non-member got nothing: a later one-to-one message is its first.
    QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("10003"), kVUZConv_C2C, QStringLiteral("私聊"))));
    QVERIFY(c->waitFor(1));
    QCOMPARE(c->received.size(), 1);
    QCOMPARE(typedText(c->message(0)), QStringLiteral("私聊"));

    // Group messages are passed on, not kept as conversations.
    QVERIFY(!b->mgr->getImMsgModelById(QStringLiteral("20001")));

    // After quitting, nothing more comes.
    QVERIFY(b->mgr->quitGroup(QStringLiteral("20001")));
    // The relay's own list is polled, because a true result of quitGroup() does not prove that the
    // server has handled it yet.
    QTRY_COMPARE(m_relay->members(QStringLiteral("20001")), QStringList { QStringLiteral("10001") });
    QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("20001"), kVUZConv_Group, QStringLiteral("还在吗"))));
    // The sender's own messages count as well: the group greeting is 1, the private one 2, this
    // one 3, and the farewell from 10002 will be 4.
    QVERIFY(a->waitFor(3));
    QVERIFY(b->mgr->sendImMsg(textMessage(QStringLiteral("10001"), kVUZConv_C2C, QStringLiteral("走了"))));
    // The second entry is the session's own farewell coming back. Had the group message still been
    // delivered, it would have been passed on earlier and stood here instead.
    QVERIFY(b->waitFor(2));
    QCOMPARE(typedText(b->message(1)), QStringLiteral("走了")); // and not "还在吗" before it
    QVERIFY(a->waitFor(4));
    QCOMPARE(b->received.size(), 2);
}

void TestImvex::groupSendRefused_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("code");
    QTest::newRow("not a member") << false << false << int(RImWire::kErrNotMember);
    QTest::newRow("muted member") << true << true << int(RImWire::kErrMuted);
}

void TestImvex::groupSendRefused()
{
    QFETCH(bool, member);
    QFETCH(bool, muted);
    QFETCH(int, code);
    auto a = signedIn(QStringLiteral("10001"));
    auto b = signedIn(QStringLiteral("10002"));
    QVERIFY(a && b);
    // The other member is there in both rows, so there is always someone who would receive the
    // message if the refusal did not work.
    QVERIFY(join(*b, QStringLiteral("20001")));
    if (member) {
        QVERIFY(join(*a, QStringLiteral("20001")));
    }
    m_relay->setMuted(QStringLiteral("20001"), QStringLiteral("10001"), muted);

    // True means only that the message was taken for sending. Whether the server accepted it is
    // told later, by the status and error code on the message itself.
    QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("20001"), kVUZConv_Group, QStringLiteral("喂"))));
    // The failure comes back through the receive path.
    QVERIFY(a->waitFor(1));
    QCOMPARE(a->message(0)->sendStatus, int(RImMsg::kSendFailed));
    QCOMPARE(a->message(0)->errCode, code);
    QCOMPARE(a->message(0)->errText, RImWire::errorText(code));
    QVERIFY(a->message(0)->isSelf);
    // wait() returns false when no signal came, so the member stayed without a message for 200 ms.
    QVERIFY(!b->received.wait(200));
}

void TestImvex::senderComesFromTheConnection()
{
    auto b = signedIn(QStringLiteral("10002"));
    QVERIFY(b);
    // A bare connection signed in as 10003 claims to be 10004.
    RImConnection raw;
    QSignalSpy connected(&raw, &RImConnection::sigConnected);
    raw.open(QUrl(m_server->wsUrl()));
    QVERIFY(connected.wait(5000));
    RRServerResponse loginReply;
    RProtoMsgPtr login = RImWire::newMessage(RImWire::kLogin);
    login->setString(QStringLiteral("userId"), QStringLiteral("10003"));
    login->setString(QStringLiteral("sign"), m_relay->issueSign(QStringLiteral("10003")));
    raw.request(RImWire::kLogin, *login, [&](const RRServerResponse& r) { loginReply = r; });
    // The login must be answered before the send, because the server takes the sender from the
    // account signed in on this connection.
    QTRY_VERIFY(loginReply.isSuccess());

    RProtoMsgPtr forged = RImWire::newMessage(RImWire::kSendMsg);
    forged->setInt32(QStringLiteral("convType"), kVUZConv_C2C);
    forged->setString(QStringLiteral("convId"), QStringLiteral("10002"));
    forged->setString(QStringLiteral("senderId"), QStringLiteral("10004"));
    RImMsg body;
    body.addTextItem(QStringLiteral("我是10004"));
    RImWire::writeItems(body, *forged, false);
    RRServerResponse sendReply;
    raw.request(RImWire::kSendMsg, *forged, [&](const RRServerResponse& r) { sendReply = r; });

    QVERIFY(b->waitFor(1));
    // The written senderId has no effect: both the sender and the receiver's conversation follow
    // the login, 10003, and no conversation for 10004 appears.
    QCOMPARE(b->message(0)->senderId, QStringLiteral("10003"));
    QCOMPARE(b->message(0)->convId, QStringLiteral("10003"));
    QVERIFY(!b->mgr->getImMsgModelById(QStringLiteral("10004")));
    // The false sender is overridden, not refused, so the send still succeeds.
    QTRY_VERIFY(sendReply.isSuccess());
}

void TestImvex::signatureMustMatch()
{
    RImMgr mgr;
    QSignalSpy finished(&mgr, &RImMgr::sigImLoginFinished);
    QVERIFY(mgr.initIM(QStringLiteral("10001")));
    // A signature handed out to someone else.
    QVERIFY(mgr.loginIM(QStringLiteral("10001"), m_relay->issueSign(QStringLiteral("10002"))));
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(finished.first().at(1).toString(), RImWire::errorText(RImWire::kErrBadSign));
    QVERIFY(!mgr.isLoggedIn());
    QVERIFY(!m_relay->isOnline(QStringLiteral("10001")));
    // Without a login a join is turned down on the spot.
    QVERIFY(!mgr.joinGroup(QStringLiteral("20001")));

    // initIM for another user, or an id unfit for a folder, is refused.
    QVERIFY(!mgr.initIM(QStringLiteral("../10001")));
    RImMgr other;
    QSignalSpy otherFinished(&other, &RImMgr::sigImLoginFinished);
    // Without initIM() the login is refused at once, yet the signal still comes. It is sent after
    // the call has returned, since the wait below sees only signals that come later.
    QVERIFY(!other.loginIM(QStringLiteral("10001"), m_relay->issueSign(QStringLiteral("10001"))));
    QVERIFY(otherFinished.wait(5000));
    QCOMPARE(otherFinished.first().at(0).toBool(), false);
}

void TestImvex::accountLoginSignatureWorks()
{
    // The signature an account login hands out ("tlsSig") signs in to IM.
    RWsComm::getInstance()->setServerUrl(m_server->wsUrl());
    RProtoBufMessage request;
    request.make(QStringLiteral("UserCmd.proto"), QStringLiteral("UserCmd.login"));
    // Two parallel lists: the first key belongs to the first value, the second to the second.
    request.addString(QStringLiteral("paramKey"), QStringList { "phoneNumber", "password" });
    request.addString(QStringLiteral("paramValue"), QStringList { "13800000002", "E10ADC3949BA59ABBE56E057F20F883E" });
    RRServerResponse reply;
    RRServerComm::getInstance()->requestRRServer(request, false, false).then([&](const RRServerResponse& r) {
        reply = r;
    });
    QTRY_VERIFY(reply.isSuccess());
    QString sign;
    QVERIFY(reply.message->getString(QStringLiteral("tlsSig"), sign));

    RImMgr mgr;
    QSignalSpy finished(&mgr, &RImMgr::sigImLoginFinished);
    // Has to be the account that logged in above, because a signature is good for one user id
    // only.
    QVERIFY(mgr.initIM(QStringLiteral("10002")));
    QVERIFY(mgr.loginIM(QStringLiteral("10002"), sign));
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    QVERIFY(m_relay->isOnline(QStringLiteral("10002")));
    RWsComm::getInstance()->destroy();
}

void TestImvex::historySurvivesReopening()
{
    auto a = signedIn(QStringLiteral("10001"));
    auto b = signedIn(QStringLiteral("10002"));
    QVERIFY(a && b);
    // The number has to be larger than one history page, or there would be no older page to ask
    // for, and small enough for a single further page to bring the rest.
    for (int i = 0; i < 25; ++i) {
        QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("10002"), kVUZConv_C2C, QString::number(i))));
    }
    QVERIFY(b->waitFor(25));
    QList<quint64> ids;
    for (int i = 0; i < 25; ++i) {
        QCOMPARE(typedText(b->message(i)), QString::number(i));
        ids << b->message(i)->uniqueId;
    }
    // Ids grow in the order of sending, which is what lets the history be sorted and paged by id.
    QVERIFY(std::is_sorted(ids.begin(), ids.end()));
    // Closes the session, so the manager below can know the messages only from what was kept on
    // disk.
    b.reset();

    // Reopened: the newest page, its unread count, then older pages on request.
    RImMgr reopened;
    QVERIFY(reopened.initIM(QStringLiteral("10002")));
    QSharedPointer<RImMsgModel> model = reopened.getImMsgModelById(QStringLiteral("10001"));
    QVERIFY(model);
    // All 25 count as unread although only one page is loaded, so the number cannot come from
    // counting the loaded messages.
    QCOMPARE(model->getUnReadNum(), quint64(25));
    QCOMPARE(model->getMsgList().size(), RImMgr::kHistoryPageSize);
    QCOMPARE(model->getMsgList().lastKey(), ids.last());
    const MsgPtr newest = model->getMsgList().last();
    QCOMPARE(typedText(newest), QStringLiteral("24"));
    QVERIFY(!newest->isSelf);
    QCOMPARE(newest->senderId, QStringLiteral("10001"));

    QSignalSpy page(&reopened, &RImMgr::sigRecvHisttoryList);
    // The oldest id loaded so far is the boundary: the page brings messages from before it, and
    // together they give the whole run from 0 to 24.
    reopened.getConvHistoryMsg(QStringLiteral("10001"), model->getMsgList().firstKey());
    QVERIFY(page.wait(5000));
    QCOMPARE(page.first().at(0).toString(), QStringLiteral("10001"));
    QCOMPARE(model->getMsgList().keys(), ids);
    QCOMPARE(model->getMsgList().last(), newest); // objects already shown stay
    QCOMPARE(typedText(model->getMsgList().first()), QStringLiteral("0"));

    // The sender's side is kept as well, marked as its own.
    a.reset();
    RImMgr sender;
    QVERIFY(sender.initIM(QStringLiteral("10001")));
    QSharedPointer<RImMsgModel> senderModel = sender.getImMsgModelById(QStringLiteral("10002"));
    QVERIFY(senderModel);
    // One's own messages are never unread, not even after reopening.
    QCOMPARE(senderModel->getUnReadNum(), quint64(0));
    QVERIFY(senderModel->getMsgList().last()->isSelf);
    QCOMPARE(senderModel->getMsgList().last()->sendStatus, int(RImMsg::kSendSuccess));
    QCOMPARE(senderModel->getMsgList().lastKey(), ids.last());

    // A page request for a conversation without a model still answers.
    QSignalSpy none(&sender, &RImMgr::sigRecvHisttoryList);
    sender.getConvHistoryMsg(QStringLiteral("99999"), 0);
    // The signal comes even with nothing to load, so whoever waits for the page is not left
    // waiting.
    QVERIFY(none.wait(5000));
}

void TestImvex::offlineMessagesArriveAtLogin()
{
    auto a = signedIn(QStringLiteral("10001"));
    QVERIFY(a);
    QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("离线"))));
    QVERIFY(a->waitFor(1));
    // Success means that the server has taken the message, not that the receiver has it: it still
    // lies in the queue.
    QCOMPARE(a->message(0)->sendStatus, int(RImMsg::kSendSuccess));
    QCOMPARE(m_relay->queuedFor(QStringLiteral("10002")), 1);

    auto b = signedIn(QStringLiteral("10002"));
    QVERIFY(b);
    // The session's spy exists before the login starts, so messages handed out while the login is
    // still being answered are counted too.
    QVERIFY(b->waitFor(1));
    QCOMPARE(typedText(b->message(0)), QStringLiteral("离线"));
    QCOMPARE(b->message(0)->uniqueId, a->message(0)->uniqueId);
    QCOMPARE(m_relay->queuedFor(QStringLiteral("10002")), 0);

    // A receiver the world does not know is refused.
    QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("nobody"), kVUZConv_C2C, QStringLiteral("?"))));
    QVERIFY(a->waitFor(2));
    QCOMPARE(a->message(1)->errCode, int(RImWire::kErrNoUser));
}

// A private message of the world's scenario is one message: it waits for its
// receiver while away and reaches the receiver once; played again, in the
// same run or after a restart, it is not sent again. A run that ends before
// the receiver came keeps nothing of it, so the next run sends it.
void TestImvex::worldMessageIsDeliveredOnce()
{
    const QString host = QStringLiteral("10001");
    const QString state = QDir::current().absoluteFilePath(QStringLiteral("im-state/state.json"));
    // State kept from an earlier run of the test program could mark the message as delivered
    // already.
    QDir(QStringLiteral("im-state")).removeRecursively();
    // A scenario of one private message from the world to the host, at atMs.
    const auto scenario = [host](const QString& name, const QString& text, int atMs) {
        const QJsonArray steps { QJsonObject { { "at", atMs },
            { "im",
                QJsonObject { { "from", "10002" }, { "to", host },
                    { "items", QJsonArray { QJsonObject { { "text", text } } } } } } } };
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return QString();
        }
        file.write(QJsonDocument(steps).toJson());
        return QFileInfo(file).absoluteFilePath();
    };
    const QString text = QStringLiteral("在吗？今天拍的晚霞");
    const QString world = scenario(QStringLiteral("world-message.json"), text, 0);
    // Later messages of their own: what came before them was all there was.
    const QString marker = scenario(QStringLiteral("marker-1.json"), QStringLiteral("第一个记号"), 100);
    const QString nextMarker = scenario(QStringLiteral("marker-2.json"), QStringLiteral("第二个记号"), 100);
    QVERIFY(!world.isEmpty() && !marker.isEmpty() && !nextMarker.isEmpty());
    const auto texts = [](const Session& session) {
        QStringList list;
        for (int i = 0; i < session.received.size(); ++i) {
            list << session.message(i)->imMsgToBriefMsg();
        }
        return list;
    };

    // Each start with the same state file is one run of the server; the file is all that the runs
    // share.
    startServer(QString(), state);
    QVERIFY(m_relay);
    QVERIFY(m_server->playScenario(world));
    QTRY_COMPARE(m_relay->queuedFor(host), 1);

    // The next run sends it again; played twice while it waits, it waits once.
    startServer(QString(), state);
    QVERIFY(m_relay);
    QVERIFY(m_server->playScenario(world));
    QVERIFY(m_server->playScenario(world));
    QVERIFY(m_server->playScenario(marker));
    // Two and not three: the world message, played twice, waits once, and the marker is the other
    // one.
    QTRY_COMPARE(m_relay->queuedFor(host), 2);
    {
        auto a = signedIn(host);
        QVERIFY(a);
        QVERIFY(a->waitFor(2));
        QCOMPARE(texts(*a), (QStringList { text, QStringLiteral("第一个记号") }));
    }

    // After a restart the host, online, does not get it again.
    startServer(QString(), state);
    QVERIFY(m_relay);
    auto a = signedIn(host);
    QVERIFY(a);
    QVERIFY(m_server->playScenario(world));
    // A second marker with its own text is needed, because the first one has been delivered too
    // and would be held back like the world message.
    QVERIFY(m_server->playScenario(nextMarker));
    QVERIFY(a->waitFor(1));
    QCOMPARE(texts(*a), QStringList { QStringLiteral("第二个记号") });
    QCOMPARE(m_relay->queuedFor(host), 0);
}

// Whoever the world holds can be written to: its users, the people its
// service data lists (fans, friends, those who ask to be friends) and its
// simulated chat peers; only someone it does not hold is refused.
void TestImvex::everyPersonOfTheWorldReceives_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<int>("errCode");
    QTest::newRow("a user") << "10002" << 0;
    QTest::newRow("a fan asking to be a friend") << "10108" << 0;
    QTest::newRow("a friend") << "10107" << 0;
    QTest::newRow("a chat peer") << "10101" << 0;
    // The only id of the table that the world does not hold.
    QTest::newRow("nobody") << "10999" << int(RImWire::kErrNoUser);
}

void TestImvex::everyPersonOfTheWorldReceives()
{
    QFETCH(QString, receiver);
    QFETCH(int, errCode);
    auto a = signedIn(QStringLiteral("10001"));
    QVERIFY(a);
    QVERIFY(a->mgr->sendImMsg(textMessage(receiver, kVUZConv_C2C, QStringLiteral("你好"))));
    QVERIFY(a->waitFor(1));
    QCOMPARE(a->message(0)->errCode, errCode);
    QCOMPARE(a->message(0)->sendStatus, int(errCode == 0 ? RImMsg::kSendSuccess : RImMsg::kSendFailed));
    // No receiver signs in during this test, so an accepted message stays in the queue and can be
    // counted there; a refused one never gets that far.
    QCOMPARE(m_relay->queuedFor(receiver), errCode == 0 ? 1 : 0);
}

void TestImvex::unreadCountsAndRemoveConv()
{
    auto a = signedIn(QStringLiteral("10001"));
    auto b = signedIn(QStringLiteral("10002"));
    auto c = signedIn(QStringLiteral("10003"));
    QVERIFY(a && b && c);
    // Both spies are made after the sign-in, so only the four messages below are counted.
    QSignalSpy convList(b->mgr.get(), &RImMgr::sigUpdateConvList);
    QSignalSpy convEvent(b->mgr.get(), &RImMgr::sigNotifyConvEvent);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("a"))));
    }
    QVERIFY(c->mgr->sendImMsg(textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("c"))));
    QVERIFY(b->waitFor(4));
    QCOMPARE(convList.size(), 2); // one per new conversation
    // Unlike the list signal, this one comes with each message: three from 10001 and one from
    // 10003.
    QCOMPARE(convEvent.size(), 4);
    QCOMPARE(b->mgr->getImMsgModelById(QStringLiteral("10001"))->getUnReadNum(), quint64(3));
    QCOMPARE(b->mgr->getImMsgModelById(QStringLiteral("10003"))->getUnReadNum(), quint64(1));
    QCOMPARE(b->mgr->getConvIds(kVUZConv_C2C).size(), 2);

    convEvent.clear();
    // Returns how many messages were unread before. The second call and the unknown conversation
    // have nothing to reset, so they return 0 and send no signal, which leaves one event for the
    // three calls.
    QCOMPARE(b->mgr->resetConvUnRead(QStringLiteral("10001")), quint64(3));
    QCOMPARE(b->mgr->resetConvUnRead(QStringLiteral("10001")), quint64(0));
    QCOMPARE(b->mgr->resetConvUnRead(QStringLiteral("55555")), quint64(0));
    QCOMPARE(convEvent.size(), 1);
    QCOMPARE(b->mgr->getImMsgModelById(QStringLiteral("10001"))->getUnReadNum(), quint64(0));

    convList.clear();
    convEvent.clear();
    QVERIFY(b->mgr->removeConv(QStringLiteral("10003")));
    QVERIFY(!b->mgr->getImMsgModelById(QStringLiteral("10003")));
    QCOMPARE(b->mgr->getConvIds(kVUZConv_C2C), QStringList { QStringLiteral("10001") });
    QCOMPARE(convList.size(), 1);
    QCOMPARE(convEvent.size(), 1);
    // Removing it again returns false, as the conversation is gone.
    QVERIFY(!b->mgr->removeConv(QStringLiteral("10003")));

    // Both the read mark and the removal are kept.
    b.reset();
    RImMgr reopened;
    QVERIFY(reopened.initIM(QStringLiteral("10002")));
    QCOMPARE(reopened.getConvIds(kVUZConv_C2C), QStringList { QStringLiteral("10001") });
    QCOMPARE(reopened.getImMsgModelById(QStringLiteral("10001"))->getUnReadNum(), quint64(0));
    // Marking as read changes only the count; the three messages stay.
    QCOMPARE(reopened.getImMsgModelById(QStringLiteral("10001"))->getMsgList().size(), 3);

    // A new message after removal starts the conversation afresh.
    QSignalSpy got(&reopened, &RImMgr::sigRecvNewMsg);
    QSignalSpy finished(&reopened, &RImMgr::sigImLoginFinished);
    QVERIFY(reopened.loginIM(QStringLiteral("10002"), m_relay->issueSign(QStringLiteral("10002"))));
    QVERIFY(finished.wait(5000));
    QVERIFY(c->mgr->sendImMsg(textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("again"))));
    QVERIFY(got.wait(5000));
    // Only the new message is there: the one from before the removal does not come back with it.
    QCOMPARE(reopened.getImMsgModelById(QStringLiteral("10003"))->getMsgList().size(), 1);
    QCOMPARE(reopened.getImMsgModelById(QStringLiteral("10003"))->getUnReadNum(), quint64(1));
}

void TestImvex::fakeMessageStaysLocal()
{
    auto a = signedIn(QStringLiteral("10001"));
    auto b = signedIn(QStringLiteral("10002"));
    QVERIFY(a && b);
    QVERIFY(join(*a, QStringLiteral("20001")));
    QVERIFY(join(*b, QStringLiteral("20001")));

    const MsgPtr friendFake = textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("***"));
    const MsgPtr roomFake = textMessage(QStringLiteral("20001"), kVUZConv_Group, QString());
    // A fake message takes the same way to the display as a sent one: it comes out of
    // sigRecvNewMsg with an id and a success status, but no request leaves the client.
    QVERIFY(a->mgr->sendFakeMsg(friendFake));
    QVERIFY(a->mgr->sendFakeMsg(roomFake));
    QVERIFY(a->waitFor(2));
    for (const MsgPtr& msg : { a->message(0), a->message(1) }) {
        QVERIFY(msg->isSelf);
        QCOMPARE(msg->sendStatus, int(RImMsg::kSendSuccess));
        QCOMPARE(msg->senderId, QStringLiteral("10001"));
        // The server never saw the message, so this id was made by the client.
        QVERIFY(msg->uniqueId != 0);
    }
    QCOMPARE(a->message(0), friendFake);
    QCOMPARE(a->mgr->getImMsgModelById(QStringLiteral("10002"))->getMsgList().value(friendFake->uniqueId), friendFake);
    // The server records the requests it gets; an empty list shows that neither of the two was
    // sent.
    QVERIFY(m_server->requests(RImWire::kSendMsg).isEmpty());
    QVERIFY(!b->received.wait(200));
}

void TestImvex::pictureTravelsWithThumbnail()
{
    auto a = signedIn(QStringLiteral("10001"));
    auto b = signedIn(QStringLiteral("10002"));
    QVERIFY(a && b);
    // Twice as large in both directions as the thumbnail expected below, 240 by 160, so the
    // proportions are checked as well.
    QImage picture(480, 320, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(path));

    MsgPtr msg(new RImMsg());
    msg->convId = QStringLiteral("10002");
    msg->convType = kVUZConv_C2C;
    msg->addImageItem(path);
    msg->addCustomItem(QStringLiteral("{}"), QString(), RImMsg::kKindUserData);
    QVERIFY(msg->imMsgToBriefMsg().trimmed().isEmpty());
    QVERIFY(a->mgr->sendImMsg(msg));
    QVERIFY(a->waitFor(1));
    QVERIFY(b->waitFor(1));

    auto* own = qobject_cast<RImageItem*>(a->message(0)->getMsgList().at(0));
    QVERIFY(own);
    // The upload fills in the address but leaves the path alone, so the sender goes on showing its
    // own file.
    QCOMPARE(own->imagePath, path);
    QCOMPARE(own->imageLevel, int(RMsgItem::kLevelReady));
    QVERIFY(own->imageUrl.startsWith(m_server->httpUrl()));

    auto* got = qobject_cast<RImageItem*>(b->message(0)->getMsgList().at(0));
    QVERIFY(got);
    QCOMPARE(got->imageUrl, own->imageUrl);
    QVERIFY(got->thumbUrl != got->imageUrl);
    QSignalSpy updated(got, &RMsgItem::sigItemUpdated);
    // The download starts on its own and may be finished before the spy is attached. Waiting then
    // would run into the timeout, as no further signal needs to come.
    if (got->imageLevel != RMsgItem::kLevelReady) {
        QVERIFY(updated.wait(5000));
    }
    QCOMPARE(got->imageLevel, int(RMsgItem::kLevelReady));
    const QImage thumb(got->thumbPath);
    QCOMPARE(thumb.size(), QSize(240, 160));
    QVERIFY(got->thumbPath.contains(QStringLiteral("res/im/10002/files/")));
    QVERIFY(!QFileInfo::exists(got->imagePath)); // the full picture is fetched when wanted

    // Removing the conversation removes what was downloaded for it, and
    // never the sender's own file.
    const QString thumbPath = got->thumbPath;
    QVERIFY(b->mgr->removeConv(QStringLiteral("10001")));
    QVERIFY(!QFileInfo::exists(thumbPath));
    QVERIFY(a->mgr->removeConv(QStringLiteral("10002")));
    QVERIFY(QFileInfo::exists(path));
}

void TestImvex::pictureRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::newRow("not a picture") << QByteArray("#!/bin/sh\necho hi\n") << int(RImWire::kErrBadMessage);
    // One byte above the limit, the smallest size that has to be refused.
    QTest::newRow("too large") << QByteArray(RImWire::kMaxImageBytes + 1, 'x') << int(RImWire::kErrFileTooLarge);
    // Empty bytes make the test below write no file at all.
    QTest::newRow("missing file") << QByteArray() << int(RImWire::kErrFileUnreadable);
}

void TestImvex::pictureRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    auto a = signedIn(QStringLiteral("10001"));
    QVERIFY(a);
    const QString path = QStringLiteral("upload.bin");
    // The rows share one file name, so the file of the row before has to go, or the last row would
    // find it.
    QFile::remove(path);
    // The file object ends with this block, which closes the file and gets the bytes to disk
    // before the send reads them.
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    MsgPtr msg(new RImMsg());
    msg->convId = QStringLiteral("10002");
    msg->convType = kVUZConv_C2C;
    msg->addImageItem(path);
    // A file that cannot be sent does not make the call fail; the reason arrives on the message,
    // as with a refused group message.
    QVERIFY(a->mgr->sendImMsg(msg));
    QVERIFY(a->waitFor(1));
    QCOMPARE(a->message(0)->sendStatus, int(RImMsg::kSendFailed));
    QCOMPARE(a->message(0)->errCode, code);
    QCOMPARE(m_relay->queuedFor(QStringLiteral("10002")), 0);
}

void TestImvex::simulatedPeersAndScenario()
{
    auto a = signedIn(QStringLiteral("10001"));
    QVERIFY(a);
    QVERIFY(join(*a, QStringLiteral("20001")));
    const QJsonArray items { QJsonObject { { "text", "来自模拟用户" } }, QJsonObject { { "face", 3 } } };
    // Returns the id under which the receiver gets the message, or 0 when nothing was sent, as
    // with the empty item list below.
    const quint64 id = m_relay->sendFromPeer(QStringLiteral("10004"), QStringLiteral("10001"), items);
    QVERIFY(id != 0);
    QVERIFY(a->waitFor(1));
    QCOMPARE(a->message(0)->uniqueId, id);
    QCOMPARE(a->message(0)->senderId, QStringLiteral("10004"));
    QCOMPARE(a->message(0)->imMsgToBriefMsg(), QStringLiteral("来自模拟用户[表情]"));
    QCOMPARE(m_relay->sendFromPeer(QStringLiteral("10004"), QStringLiteral("10001"), QJsonArray {}), quint64(0));

    // A scenario step speaks in the room.
    const QJsonObject payload { { "text", "主播好" }, { "userId", "10005" } };
    const QJsonArray scenario { QJsonObject { { "at", 0 },
        { "im",
            QJsonObject { { "from", "10005" }, { "group", "20001" },
                { "items",
                    QJsonArray { QJsonObject { { "custom",
                        QJsonObject {
                            { "payload", QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)) },
                            { "displayText", "主播好" }, { "kindTag", "type:text" } } } } } } } } } };
    QFile file(QStringLiteral("im-scenario.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scenario).toJson());
    // Closed before playing, so that the server reads the complete file.
    file.close();
    QVERIFY(m_server->playScenario(QFileInfo(file).absoluteFilePath()));
    QVERIFY(a->waitFor(2));
    const MsgPtr room = a->message(1);
    QCOMPARE(room->convType, int(kVUZConv_Group));
    QCOMPARE(room->convId, QStringLiteral("20001"));
    QCOMPARE(room->senderId, QStringLiteral("10005"));
    auto* custom = qobject_cast<RCustomItem*>(room->getMsgList().value(0));
    QVERIFY(custom);
    // Compared as objects, because the order of the keys and the spacing in the text carry no
    // meaning.
    QCOMPARE(QJsonDocument::fromJson(custom->payload.toUtf8()).object(), payload);
    QCOMPARE(room->imMsgToBriefMsg(), QStringLiteral("主播好"));
}

void TestImvex::peerVoiceIsDownloadedAndKept()
{
    const QString world = QDir::current().absoluteFilePath(QStringLiteral("voice-world"));
    // The clip is added to a copy, so the world in the source tree stays as it is.
    QVERIFY(peltra::test::copyTree(peltra::test::sourceDir() + QStringLiteral("/src/resources/world"), world));
    QVERIFY(QDir(world).mkpath(QStringLiteral("voice")));
    // Nothing plays these bytes; they only have to arrive unchanged.
    const QByteArray clip("#!AMR\n0123456789");
    QFile file(world + QStringLiteral("/voice/hello.amr"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(clip);
    file.close();
    // Replaces the server from init(), now that the folder is complete.
    startServer(world);
    QVERIFY(m_relay);

    auto a = signedIn(QStringLiteral("10001"));
    QVERIFY(a);
    QVERIFY(m_relay->sendFromPeer(QStringLiteral("10003"), QStringLiteral("10001"),
        QJsonArray { QJsonObject { { "voice", "voice/hello.amr" }, { "duration", 4 } } }));
    // A world file that is not there sends nothing.
    QVERIFY(!m_relay->sendFromPeer(QStringLiteral("10003"), QStringLiteral("10001"),
        QJsonArray { QJsonObject { { "voice", "../accounts.json" } } }));
    QVERIFY(a->waitFor(1));
    auto* voice = qobject_cast<RVoiceItem*>(a->message(0)->getMsgList().value(0));
    QVERIFY(voice);
    QCOMPARE(voice->duration, 4);
    QCOMPARE(voice->fileName, QStringLiteral("hello.amr"));
    QCOMPARE(a->message(0)->imMsgToBriefMsg(), QStringLiteral("[语音]"));
    QSignalSpy updated(voice, &RMsgItem::sigItemUpdated);
    QVERIFY(updated.wait(5000));
    QCOMPARE(voice->downloadState, int(RMsgItem::kLevelReady));
    QVERIFY(voice->localPath.endsWith(QStringLiteral(".amr")));
    QFile local(voice->localPath);
    QVERIFY(local.open(QIODevice::ReadOnly));
    QCOMPARE(local.readAll(), clip);
    local.close();

    // After a restart the clip is where it was; lost, it is fetched again.
    const QString path = voice->localPath;
    a.reset();
    // Deleted while no session is open, so only the stored history still knows the path.
    QVERIFY(QFile::remove(path));
    RImMgr reopened;
    QVERIFY(reopened.initIM(QStringLiteral("10001")));
    const MsgPtr again = reopened.getImMsgModelById(QStringLiteral("10003"))->getMsgList().first();
    auto* kept = qobject_cast<RVoiceItem*>(again->getMsgList().value(0));
    QVERIFY(kept);
    QCOMPARE(kept->localPath, path);
    // initIM() alone starts the fetch: the path is known at once from the history, while the file
    // follows later and without a login.
    QTRY_COMPARE(kept->downloadState, int(RMsgItem::kLevelReady));
    QVERIFY(QFileInfo::exists(path));
}

// A voice played where no sound server runs (the media backend's plugins
// installed) plays nothing and leaves no line in the log: neither the
// backend's complaint about its sink nor one of the client's.
void TestImvex::voiceWithoutSoundServerIsQuiet()
{
    // The tests' null sink is set aside: the client's own choice is tested.
    const QByteArray sink = qgetenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK");
    qunsetenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK");
    // The value alone cannot tell an unset variable from an empty one, so this is remembered
    // separately for the restore.
    const bool serverWasSet = qEnvironmentVariableIsSet("PULSE_SERVER");
    const QByteArray server = qgetenv("PULSE_SERVER");
    // Names a socket on which nothing listens, so every attempt to reach a sound server fails,
    // also on a machine that has one running.
    qputenv("PULSE_SERVER", "unix:" + QDir::current().absoluteFilePath(QStringLiteral("no-sound-server")).toUtf8());
    // Runs on every way out, including the early return of a failed QVERIFY, so that the tests
    // after this one get their environment back.
    const auto restore = qScopeGuard([&] {
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", sink);
        serverWasSet ? qputenv("PULSE_SERVER", server) : qunsetenv("PULSE_SERVER");
    });
    const QString clip = QDir::current().absoluteFilePath(QStringLiteral("quiet.wav"));
    QFile file(clip);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(silentWave(300));
    file.close();

    RImMgr mgr;
    peltra::test::LogCapture log;
    // Has to start before the sound is played, as a complaint may come during the call itself.
    log.start();
    mgr.sltPlaySound(clip);
    // A player that was started anyway has said what it had to say by the
    // clip's end.
    if (auto* player = mgr.findChild<QMediaPlayer*>()) {
        QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::EndOfMedia
                || player->mediaStatus() == QMediaPlayer::InvalidMedia || player->error() != QMediaPlayer::NoError,
            10000);
    }
    QVERIFY2(log.lines().isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));
}

void TestImvex::secondLoginForcesFirstOffline()
{
    auto first = signedIn(QStringLiteral("10001"));
    QVERIFY(first);
    QVERIFY(join(*first, QStringLiteral("20001")));
    QSignalSpy offline(first->mgr.get(), &RImMgr::sigForceOffline);
    // Both sessions belong to the same account and would otherwise keep their data in the same
    // folder.
    first->mgr->setDataFolder(QStringLiteral("res/im-first"));
    auto second = signedIn(QStringLiteral("10001"));
    QVERIFY(second);
    // The server may sign the first one out while the second still waits for
    // its own answer, so the signal can already be in the spy.
    QTRY_COMPARE_WITH_TIMEOUT(offline.count(), 1, 5000);
    QCOMPARE(offline.first().at(0).toString(), QStringLiteral("你的账户已在其他设备上登录"));
    QVERIFY(!first->mgr->isLoggedIn());
    QVERIFY(second->mgr->isLoggedIn());
    // Membership belonged to the first session; the second login does not take it over and would
    // have to join itself.
    QVERIFY(m_relay->members(QStringLiteral("20001")).isEmpty());
}

void TestImvex::reconnectsAndJoinsAgain()
{
    auto a = signedIn(QStringLiteral("10001"));
    auto b = signedIn(QStringLiteral("10002"));
    QVERIFY(a && b);
    QVERIFY(join(*a, QStringLiteral("20001")));
    QVERIFY(join(*b, QStringLiteral("20001")));

    // Made after the first join, so the first signal it holds is the one from the automatic
    // rejoin.
    QSignalSpy rejoined(a->mgr.get(), &RImMgr::sigJoinGroup);
    // The 50 ms from init() could bring the session back before the send below is tried. One
    // second leaves room for that, and it must be set before the connections are cut.
    RImTimings::reconnectDelayMs = 1000;
    m_server->cutConnections();
    QTRY_VERIFY(!a->mgr->isLoggedIn());
    // While away, a send fails at once and says why.
    QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("lost"))));
    QVERIFY(a->waitFor(1));
    QCOMPARE(a->message(0)->errCode, int(RImWire::kErrNetwork));

    // The test never calls joinGroup() again: the manager reconnects, signs in and joins its
    // groups on its own.
    QVERIFY(rejoined.wait(5000));
    QCOMPARE(rejoined.first().at(0).toInt(), 0);
    QTRY_COMPARE(m_relay->members(QStringLiteral("20001")), (QStringList { "10001", "10002" }));
    QVERIFY(b->mgr->sendImMsg(textMessage(QStringLiteral("20001"), kVUZConv_Group, QStringLiteral("back"))));
    QVERIFY(a->waitFor(2));
    QCOMPARE(typedText(a->message(1)), QStringLiteral("back"));
}

void TestImvex::sendWithoutSessionFails()
{
    RImMgr mgr;
    QSignalSpy received(&mgr, &RImMgr::sigRecvNewMsg);
    // With no message or no conversation to file it under, the call itself returns false. The send
    // further down has both and reports its failure on the message instead.
    QVERIFY(!mgr.sendImMsg(MsgPtr()));
    QVERIFY(!mgr.sendImMsg(textMessage(QString(), kVUZConv_C2C, QStringLiteral("x"))));
    QVERIFY(mgr.initIM(QStringLiteral("10001")));
    QVERIFY(mgr.sendImMsg(textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("x"))));
    // The failure is signalled after sendImMsg() has returned, never from inside the call;
    // otherwise this wait would miss it.
    QVERIFY(received.wait(5000));
    const MsgPtr msg = received.first().at(0).value<MsgPtr>();
    QCOMPARE(msg->sendStatus, int(RImMsg::kSendFailed));
    QCOMPARE(msg->errCode, int(RImWire::kErrNotLoggedIn));
    // A failed message is kept with its state, like any other of the conversation.
    QCOMPARE(mgr.getImMsgModelById(QStringLiteral("10002"))->getMsgList().size(), 1);
}

void TestImvex::switchingAccountDropsWhatWasOnItsWay()
{
    auto a = signedIn(QStringLiteral("10001"));
    QVERIFY(a);
    // Keeps the send unanswered for as long as the test needs; without it the answer could arrive
    // before the account is switched.
    m_server->setHoldReplies(RImWire::kSendMsg, true);
    QVERIFY(a->mgr->sendImMsg(textMessage(QStringLiteral("10002"), kVUZConv_C2C, QStringLiteral("pending"))));
    // The request must have reached the server first, so that the message is really under way when
    // the account changes.
    QVERIFY(QTest::qWaitFor([&] { return !m_server->requests(RImWire::kSendMsg).isEmpty(); }, 5000));

    // Another account opens while the send waits for its answer.
    QVERIFY(a->mgr->initIM(QStringLiteral("10003")));
    // The dropped message reports neither success nor failure, since the account now open has
    // nothing to do with it.
    QVERIFY(!a->received.wait(200));
    QVERIFY(a->mgr->getConvIds(kVUZConv_C2C).isEmpty());
    QVERIFY(a->mgr->initIM(QStringLiteral("10001")));
    // Back in the first account there is no conversation either, so a message still waiting for
    // its answer had not been written to the history.
    QVERIFY(a->mgr->getConvIds(kVUZConv_C2C).isEmpty());
}

PELTRA_TEST_MAIN(TestImvex)
#include "tst_imvex.moc"
