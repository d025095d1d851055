#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "room/gift/rGiftManager.h"
#include "room/vote/voteMenu.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/EventRounds.h"
#include "support/FakeCefPages.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "web/RCefBroadcastH5BusinessManager.h"
#include "web/RCefBroadcastManager.h"
#include "web/RCefJson.h"
#include "web/RCefPageOrigin.h"
#include "web/RCefProcessItem.h"
#include "web/RCefProcessManager.h"
#include "web/RCefProtoRequest.h"
#include "web/RCefQueryManager.h"
#include "web/RCefWidgetOSR.h"
#include "web/RProtoBroadcastToCefManager.h"
#include "web/rGlobalWidgetManager.h"
#include "widgets/Arrival.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RToast.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

using namespace peltra::test;

namespace {

const QString kSampleType = QStringLiteral("BridgeTest.sample");

Json::Value json(const char* text)
{
    Json::Value value;
    RCefJson::parse(QByteArray(text), value, nullptr);
    return value;
}

// The fields of a message as JSON, for comparing whole messages at once.
QString fieldsOf(const RProtoBufMessage& message)
{
    return QString::fromUtf8(QJsonDocument(message.toJsonObject()).toJson(QJsonDocument::Compact));
}

// ---- the views' part: a fake browser-view process on a local server ----

// A view with its link at the fake process.
struct PageView
{
    QPointer<RCefWidgetOSR> view;
    FakeCefPages::Link* link = nullptr;
};

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// What the bridges asked of the rest of the client, in order.
class Recorder : public QObject
{
public:
    Recorder()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        connect(mgr, &RLiveMgr::sigEnterRoomByPanel, this, [this](stEnterRoom e) {
            events << QStringLiteral("enter:%1,%2,%3,%4,%5")
                          .arg(e.roomId, flag(e.bConfirmSwitch), flag(e.bCheckOwnLive))
                          .arg(e.entryValue)
                          .arg(e.extraText);
        });
        connect(mgr, &RLiveMgr::sigOpenBrowser, this, [this](QString url, bool half, bool toast) {
            events << QStringLiteral("browser:%1,%2,%3").arg(url, flag(half), flag(toast));
        });
        connect(mgr, &RLiveMgr::sigOpenBrowserSetWidth, this, [this](QString url, int width, bool half, bool toast) {
            events << QStringLiteral("browserWidth:%1,%2,%3,%4").arg(url).arg(width).arg(flag(half), flag(toast));
        });
        connect(mgr, &RLiveMgr::sigOpenNobleIntroduce, this,
            [this](int level, bool pay) { events << QStringLiteral("noble:%1,%2").arg(level).arg(flag(pay)); });
        connect(mgr, &RLiveMgr::sigFFPlayVideo, this, [this](QString url) { events << "video:" + url; });
        connect(mgr, &RLiveMgr::sigShowGuardsPay, this,
            [this](int index, QString userId) { events << QStringLiteral("guards:%1,%2").arg(index).arg(userId); });
        connect(mgr, &RLiveMgr::sigUpdateFansIcon, this, [this] { events << QStringLiteral("fans"); });
        connect(mgr, &RLiveMgr::sigShowToast, this, [this](QString text) { events << "toast:" + text; });
        connect(mgr, &RLiveMgr::sigPrankPanelPushButton, this, [this] { events << QStringLiteral("prank"); });
        connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigPublicActioRightClickForSetJob, this,
            [this](QString id) { events << "setJob:" + id; });
        connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigResetChatUnreadCount, this,
            [this] { events << QStringLiteral("unread"); });
    }

    QStringList events;
};

class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

} // namespace

class TestPageBridges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void responseJson_data();
    void responseJson();
    void memberReads_data();
    void memberReads();
    void protoFields_data();
    void protoFields();
    void protoFileName();
    void protoRequestSends();
    void protoRequestBuildFailures_data();
    void protoRequestBuildFailures();

    void trustedOrigins_data();
    void trustedOrigins();
    void pageCalls_data();
    void pageCalls();
    void ownHandlers_data();
    void ownHandlers();
    void messageDialogs();
    void closeWidgetCalls();
    void deadViewHandlersNeverRun();
    void popupViews();
    void queries_data();
    void queries();
    void viewOwnQuery();
    void protoRequestQueries_data();
    void protoRequestQueries();
    void userOptListFetchesMissing();
    void protoReplyAfterViewGone();
    void forwarding();
    void h5Actions_data();
    void h5Actions();
    void h5FunctionsBeforeActions();
    void closeLinkNotification();
    void systemBrowserOnlyForWebAddresses();
    void sessionIdRefresh();
    void foreignPagesReachNothing();
    void localServerPages();
    void h5ServiceActions_data();
    void h5ServiceActions();
    void h5VoteAction();
    void activityCefPopup();

private:
    PageView openView();
    QString ownPage() const;
    void call(const PageView& page, const QString& text, const QString& url = QString());
    void query(const PageView& page, const QString& text, const QString& url = QString());
    // Waits until every call and query the page sent before was handled.
    bool sync(const PageView& page);
    QList<FakeCefPages::QueryReply> replies(const PageView& page, qint64 id) const;

    LocalServerFixture m_server;
    LogCapture m_log;
    FakeCefPages m_process;
    PageView m_a;
    PageView m_b;
    qint64 m_syncId = -1000;
};

// moc needs the declarations only; the tables below hold raw strings it does not read.
#ifndef Q_MOC_RUN

void TestPageBridges::initTestCase()
{
    m_log.start();
    // A message type of every kind the mapping knows, and one it does not.
    RProtoBufMessage::registerFieldType(kSampleType, QStringLiteral("i64"), RProtoBufMessage::TYPE_INT64);
    RProtoBufMessage::registerFieldType(kSampleType, QStringLiteral("i32"), RProtoBufMessage::TYPE_INT32);
    RProtoBufMessage::registerFieldType(kSampleType, QStringLiteral("flag"), RProtoBufMessage::TYPE_BOOL);
    RProtoBufMessage::registerFieldType(kSampleType, QStringLiteral("name"), RProtoBufMessage::TYPE_STRING);
    RProtoBufMessage::registerFieldType(kSampleType, QStringLiteral("u32"), RProtoBufMessage::TYPE_UINT32);
    RProtoBufMessage::registerFieldType(kSampleType, QStringLiteral("ratio"), RProtoBufMessage::TYPE_DOUBLE);
    QVERIFY(m_server.start());
    QVERIFY(RProtoBufMessage::loadFieldTypes(QStringLiteral("Config/ProtoFieldTypes.json")));
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    RCefBroadcastH5BusinessManager::s_deferredStepMs = 50;
    // The room list the actions ask for holds no room to enter.
    m_server.on(QStringLiteral("CenterCmd.getLiveRoomList"), [](const RLocalRequest&) {
        return LocalServerFixture::reply(1, LocalServerFixture::message(QStringLiteral("CenterCmd.getLiveRoomList")));
    });

    // The process's program starts and ends at once; its place is taken by
    // the fake listening under the server name the views connect to.
    RCefProcessManager::setProgramName(peltra::test::pageProgramStandIn());
    QVERIFY(m_process.listen(RCefProcessManager::getInstance()->offscreenViewProcess()->serverName()));
    m_a = openView();
    m_b = openView();
    QVERIFY(m_a.view && m_b.view);
}

void TestPageBridges::cleanupTestCase()
{
    delete m_a.view;
    delete m_b.view;
    m_server.stop();
}

void TestPageBridges::init()
{
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    m_log.clear();
}

PageView TestPageBridges::openView()
{
    PageView page;
    const int links = m_process.linkCount();
    page.view = new RCefWidgetOSR();
    // As every view's constructor does.
    QObject::connect(page.view, &RCefWidgetAbstract::sigBroadcast, RCefBroadcastManager::getInstance(),
        &RCefBroadcastManager::handleBroadcast, Qt::UniqueConnection);
    QObject::connect(page.view, &RCefWidgetAbstract::sigWebQuertRequest, RCefQueryManager::getInstance(),
        &RCefQueryManager::handleQuery, Qt::UniqueConnection);
    if (!QTest::qWaitFor([&] { return m_process.linkCount() > links && page.view->isRemoteViewCreated(); }, 10000)) {
        return PageView();
    }
    page.link = &m_process.link(links);
    return page;
}

QString TestPageBridges::ownPage() const
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5Server")) + QStringLiteral("h5/bridge/index.html");
}

void TestPageBridges::call(const PageView& page, const QString& text, const QString& url)
{
    FakeCefPages::deliver(
        page.link, PageBroadcast, url.isEmpty() ? ownPage() : url, RCefBroadcastManager::encodeCall(text));
}

void TestPageBridges::query(const PageView& page, const QString& text, const QString& url)
{
    FakeCefPages::deliver(page.link, PageQuery, url.isEmpty() ? ownPage() : url, text.toUtf8());
}

bool TestPageBridges::sync(const PageView& page)
{
    const qint64 id = --m_syncId;
    query(page, QStringLiteral(R"({"funcName":"getLoginUserDiamond","queryId":%1})").arg(id));
    return QTest::qWaitFor([&] { return !replies(page, id).isEmpty(); }, 5000);
}

QList<FakeCefPages::QueryReply> TestPageBridges::replies(const PageView& page, qint64 id) const
{
    return FakeCefPages::queryReplies(page.link, id);
}

void TestPageBridges::responseJson_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("errorMsg");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << 1 << QString() << QString() << R"({"state":1,"errorMsg":""})";
    QTest::newRow("data") << 1 << QString() << "0"
                          << R"({"state":1,"errorMsg":"","data":0})";
    QTest::newRow("quote") << -1 << R"(say "hi")" << QString() << R"({"state":-1,"errorMsg":"say \"hi\""})";
    QTest::newRow("backslash") << 0 << R"(a\b)" << QString() << R"({"state":0,"errorMsg":"a\\b"})";
    QTest::newRow("line break") << 0 << "a\nb" << QString() << R"({"state":0,"errorMsg":"a\nb"})";
    // Placeholders inside the inserted texts stay as they are.
    QTest::newRow("placeholder in error") << 5 << "%2 and %3"
                                          << "[1]"
                                          << R"({"state":5,"errorMsg":"%2 and %3","data":[1]})";
    QTest::newRow("placeholder in data") << 5 << "x"
                                         << R"({"a":"%2"})"
                                         << R"({"state":5,"errorMsg":"x","data":{"a":"%2"}})";
    QTest::newRow("chinese") << -1 << "消息未注册" << QString() << R"({"state":-1,"errorMsg":"消息未注册"})";
}

void TestPageBridges::responseJson()
{
    QFETCH(int, state);
    QFETCH(QString, errorMsg);
    QFETCH(QString, data);
    QFETCH(QString, expected);
    const QString text = RCefJson::responseJson(state, errorMsg, data);
    QCOMPARE(text, expected);
    // Whatever the texts, the reply stays one JSON object with the error text intact.
    const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(reply.value(QStringLiteral("errorMsg")).toString(), errorMsg);
    QCOMPARE(reply.value(QStringLiteral("state")).toInt(), state);
}

void TestPageBridges::memberReads_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("asText");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<bool>("asBool");

    QTest::newRow("text") << R"("12")"
                          << "12" << 0 << false;
    QTest::newRow("integer") << "7"
                             << "7" << 7 << true;
    QTest::newRow("fraction cut") << "3.5"
                                  << "3.5" << 3 << true;
    QTest::newRow("negative") << "-2"
                              << "-2" << -2 << true;
    QTest::newRow("bool") << "true"
                          << "true" << 1 << true;
    QTest::newRow("too large for int") << "1e12"
                                       << "1000000000000.0" << 0 << true;
    QTest::newRow("object") << R"({"a":1})" << QString() << 0 << false;
    QTest::newRow("array") << "[1]" << QString() << 0 << false;
    QTest::newRow("null") << "null" << QString() << 0 << false;
    QTest::newRow("absent") << QString() << QString() << 0 << false;
}

void TestPageBridges::memberReads()
{
    QFETCH(QString, value);
    QFETCH(QString, asText);
    QFETCH(int, asInt);
    QFETCH(bool, asBool);
    const QString text = value.isEmpty() ? QStringLiteral("{}") : QStringLiteral("{\"m\":%1}").arg(value);
    const Json::Value object = json(text.toUtf8().constData());
    QCOMPARE(RCefJson::text(object, "m"), asText);
    QCOMPARE(RCefJson::integer(object, "m"), asInt);
    QCOMPARE(RCefJson::boolean(object, "m"), asBool);
    // A non-object read as an object has no members and throws nothing.
    QCOMPARE(RCefJson::text(json("[1,2]"), "m"), QString());
    QCOMPARE(RCefJson::integer(json("\"text\""), "m"), 0);
    QVERIFY(RCefJson::param(json("5")).isNull());
}

void TestPageBridges::protoFields_data()
{
    QTest::addColumn<QString>("protoParam");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("fields");

    QTest::newRow("each type") << R"({"i64":"9007199254740993","i32":-4,"flag":true,"name":"nm","u32":7})" << true
                               << R"({"flag":true,"i32":-4,"name":"nm","u32":7})";
    QTest::newRow("int64 number") << R"({"i64":12345678901})" << true << R"({"i64":"12345678901"})";
    QTest::newRow("int32 from double is cut") << R"({"i32":2.75})" << true << R"({"i32":2})";
    QTest::newRow("number for a text field") << R"({"name":42})" << true << R"({"name":"42"})";
    QTest::newRow("double field not carried") << R"({"ratio":0.5})" << true << "{}";
    QTest::newRow("unknown field skipped") << R"({"nope":1,"i32":3})" << true << R"({"i32":3})";
    QTest::newRow("null skipped") << R"({"i32":null,"name":"a"})" << true << R"({"name":"a"})";
    QTest::newRow("text for int32 skipped") << R"({"i32":"5"})" << true << "{}";
    QTest::newRow("negative for uint32 skipped") << R"({"u32":-1})" << true << "{}";
    QTest::newRow("int32 array") << R"({"i32":[1,2,3]})" << true << R"({"i32":[1,2,3]})";
    QTest::newRow("string array takes numbers") << R"({"name":["a",5]})" << true << R"({"name":["a","5"]})";
    QTest::newRow("bool array adds nothing") << R"({"flag":[true,false]})" << true << "{}";
    QTest::newRow("array of objects adds nothing") << R"({"i32":[{"a":1},4]})" << true << R"({"i32":[4]})";
    // Members go in name order: "i32" is set before the object ends the mapping.
    QTest::newRow("object ends the mapping") << R"({"name":{"a":1},"i32":8})" << false << R"({"i32":8})";
    QTest::newRow("null protoParam") << "null" << true << "{}";
    QTest::newRow("text protoParam") << R"("x")" << false << "{}";
    QTest::newRow("array protoParam") << "[1]" << false << "{}";
}

void TestPageBridges::protoFields()
{
    QFETCH(QString, protoParam);
    QFETCH(bool, ok);
    QFETCH(QString, fields);
    RProtoBufMessage message;
    QVERIFY(RCefProtoRequest::makeMessage(message, kSampleType));
    QCOMPARE(RCefProtoRequest::setFields(message, json(protoParam.toUtf8().constData())), ok);
    QCOMPARE(fieldsOf(message), fields);
}

void TestPageBridges::protoFileName()
{
    QCOMPARE(RCefProtoRequest::protoFileName(QStringLiteral("MyCmd.getUserOptList")), QStringLiteral("MyCmd.proto"));
    QCOMPARE(RCefProtoRequest::protoFileName(QStringLiteral("a.b.c")), QStringLiteral("a.proto"));
    QCOMPARE(RCefProtoRequest::protoFileName(QString()), QStringLiteral("proto"));
}

void TestPageBridges::protoRequestSends()
{
    RCefProtoRequest builder;
    m_server.on(kSampleType, [](const RLocalRequest& request) {
        return LocalServerFixture::reply(1,
            LocalServerFixture::message(
                QStringLiteral("BridgeTest.sample"), { { QStringLiteral("echo"), request.message->toJsonObject() } }));
    });
    const auto outcome = settle(builder.request(json(R"({"protoName":"BridgeTest.sample",
        "protoParam":{"i32":3,"name":"n","nope":true}})")));
    QVERIFY(outcome.fulfilled);
    const RLocalRequest sent = m_server.lastRequest(kSampleType);
    QVERIFY(sent.message);
    QCOMPARE(sent.message->getProtoFile(), QStringLiteral("BridgeTest.proto"));
    QCOMPARE(fieldsOf(*sent.message), QStringLiteral(R"({"i32":3,"name":"n"})"));
}

void TestPageBridges::protoRequestBuildFailures_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("error");
    QTest::newRow("no protoName") << R"({"protoParam":{}})"
                                  << "CEF Proto 构建消息失败";
    QTest::newRow("no protoParam") << R"({"protoName":"BridgeTest.sample"})"
                                   << "CEF Proto 设置消息失败";
    QTest::newRow("object member") << R"({"protoName":"BridgeTest.sample","protoParam":{"i32":{"x":1}}})"
                                   << "CEF Proto 设置消息失败";
    QTest::newRow("param not an object") << "7"
                                         << "CEF Proto 构建消息失败";
}

void TestPageBridges::protoRequestBuildFailures()
{
    QFETCH(QString, param);
    QFETCH(QString, error);
    const int before = m_server.requests(kSampleType).size();
    RCefProtoRequest builder;
    const auto outcome = settle(builder.request(json(param.toUtf8().constData())));
    QVERIFY(outcome.hasError);
    QCOMPARE(outcome.error.getText(), error);
    QCOMPARE(outcome.error.getCode(), 0);
    QVERIFY(syncWithServer());
    QCOMPARE(m_server.requests(kSampleType).size(), before);
}

void TestPageBridges::trustedOrigins_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("trusted");
    const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5Server"));
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("CefPage_bridgeTest"), QStringLiteral("https://pages.example.net:8443/a/b.html"));
    QTest::newRow("page server") << server + "h5/x.html" << true;
    QTest::newRow("configured page") << "https://pages.example.net:8443/other.html?x=1" << true;
    QTest::newRow("configured page, other port") << "https://pages.example.net/other.html" << false;
    QTest::newRow("configured page, other scheme") << "http://pages.example.net:8443/a/b.html" << false;
    QTest::newRow("look-alike host") << "https://pages.example.net.evil.test:8443/a/b.html" << false;
    QTest::newRow("user info before the host") << "https://pages.example.net:8443@evil.test/" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("empty") << QString() << false;
}

void TestPageBridges::trustedOrigins()
{
    QFETCH(QString, url);
    QFETCH(bool, trusted);
    QCOMPARE(RCefPageOrigin::isTrustedUrl(QUrl(url)), trusted);
}

void TestPageBridges::pageCalls_data()
{
    QTest::addColumn<bool>("fromA");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QString>("logged");

    const QString none;
    QTest::newRow("shared handler") << false << R"({"funcName":"bridgeFn","param":{"v":1}})"
                                    << QStringList { "shared:B:1" } << none;
    QTest::newRow("view's own handler first")
        << true << R"({"funcName":"bridgeFn","param":{"v":2}})" << QStringList { "own:A:2" } << none;
    QTest::newRow("only another view's handler") << false << R"({"funcName":"onlyA"})" << QStringList() << none;
    QTest::newRow("unknown name") << true << R"({"funcName":"nobody"})" << QStringList() << none;
    QTest::newRow("name not a text") << true << R"({"funcName":{"x":1}})" << QStringList() << none;
    QTest::newRow("param not an object") << true << R"({"funcName":"bridgeFn","param":[3]})"
                                         << QStringList { "own:A:0" } << none;
    QTest::newRow("bad JSON") << true << R"({"funcName":"bridgeFn",)" << QStringList()
                              << "CEF Broadcast 请求解析json失败";
    QTest::newRow("not an object") << true << R"(["bridgeFn"])" << QStringList() << "CEF Broadcast 请求解析json失败";
    QTest::newRow("no funcName") << true << R"({"param":{}})" << QStringList() << "CEF Broadcast 请求解析json失败";
    QTest::newRow("game log") << true << R"({"funcName":"saveGamelog","param":{"message":"say \"hi\""}})"
                              << QStringList() << R"([CefBroadcast] say "hi")";
    // The game log is told by its exact first characters; written otherwise
    // it is an ordinary call.
    QTest::newRow("game log with a blank")
        << true << R"({"funcName": "saveGamelog","param":{"message":"m"}})" << QStringList { "gamelog" } << none;
}

void TestPageBridges::pageCalls()
{
    QFETCH(bool, fromA);
    QFETCH(QString, text);
    QFETCH(QStringList, hits);
    QFETCH(QString, logged);

    QStringList seen;
    RCefBroadcastManager* calls = RCefBroadcastManager::getInstance();
    const auto record = [&seen](const QString& who) {
        return [&seen, who](const Json::Value& message, RCefWidgetAbstract*) {
            seen << QStringLiteral("%1:%2").arg(who).arg(RCefJson::integer(RCefJson::param(message), "v"));
        };
    };
    calls->registerHandler(QStringLiteral("bridgeFn"), nullptr, record(QStringLiteral("shared:B")));
    calls->registerHandler(QStringLiteral("bridgeFn"), m_a.view, [](const Json::Value&, RCefWidgetAbstract*) {});
    // A second registration for the same view replaces the first.
    calls->registerHandler(QStringLiteral("bridgeFn"), m_a.view, record(QStringLiteral("own:A")));
    calls->registerHandler(QStringLiteral("onlyA"), m_a.view, record(QStringLiteral("onlyA")));
    calls->registerHandler(QStringLiteral("saveGamelog"), nullptr,
        [&seen](const Json::Value&, RCefWidgetAbstract*) { seen << QStringLiteral("gamelog"); });

    const PageView& page = fromA ? m_a : m_b;
    call(page, text);
    QVERIFY(sync(page));
    QCOMPARE(seen, hits);
    if (!logged.isEmpty()) {
        QVERIFY2(!m_log.lines().filter(logged).isEmpty(), qPrintable(m_log.lines().join('\n')));
    }
}

void TestPageBridges::ownHandlers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("enterRoom") << R"({"funcName":"enterRoom","param":{"roomId":"777"}})"
                               << QStringList { "enter:777,1,0,0," };
    QTest::newRow("enterRoom, number id")
        << R"({"funcName":"enterRoom","param":{"roomId":778}})" << QStringList { "enter:778,1,0,0," };
    QTest::newRow("openUrlInPc") << R"({"funcName":"openUrlInPc","param":{"strUrl":"http://a.example/","bHalf":true}})"
                                 << QStringList { "browser:http://a.example/,1,0" };
    QTest::newRow("openNobleIntroduce") << R"({"funcName":"openNobleIntroduce","param":{"nobleLevel":3}})"
                                        << QStringList { "noble:3,0" };
    QTest::newRow("openNobleIntroduce, wrong type")
        << R"({"funcName":"openNobleIntroduce","param":{"nobleLevel":{"x":3}}})" << QStringList { "noble:0,0" };
    QTest::newRow("set job for another user")
        << R"({"funcName":"publicActioRightClickForSetJob","param":{"userId":"20002"}})"
        << QStringList { "setJob:20002" };
    QTest::newRow("set job for oneself") << QStringLiteral(
        R"({"funcName":"publicActioRightClickForSetJob","param":{"userId":"%1"}})")
                                                .arg(LocalServerFixture::kSignedInUser)
                                         << QStringList();
    QTest::newRow("set job without id") << R"({"funcName":"publicActioRightClickForSetJob","param":{}})"
                                        << QStringList();
    QTest::newRow("clickVirtualRole") << R"({"funcName":"clickVirtualRole"})" << QStringList();
}

void TestPageBridges::ownHandlers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    Recorder recorder;
    call(m_b, text);
    QVERIFY(sync(m_b));
    QCOMPARE(recorder.events, events);
}

void TestPageBridges::messageDialogs()
{
    // A toast for type 1.
    call(m_b, QStringLiteral(R"({"funcName":"showMsgDialog","param":{"type":1,"message":"toast text"}})"));
    QTRY_VERIFY(RToast::getInstance()->isVisible());

    // Any other type, or none, a message box that does not hold the page up;
    // a text that reads like a protocol error does not end the program.
    const QString text = QStringLiteral("proto arse error from a page");
    call(m_b, QStringLiteral(R"({"funcName":"showMsgDialog","param":{"type":"1","message":"%1"}})").arg(text));
    QVERIFY(sync(m_b));
    MyMessageBox* box = nullptr;
    QTRY_VERIFY((box = [&]() -> MyMessageBox* {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* b = qobject_cast<MyMessageBox*>(w);
            if (b && b->isVisible() && b->text().contains(text)) {
                return b;
            }
        }
        return nullptr;
    }()));
    QVERIFY(QApplication::activeModalWidget() != box || !box->isModal() || box->windowModality() != Qt::NonModal);
    box->close();
    QVERIFY(sync(m_b)); // still running
}

void TestPageBridges::closeWidgetCalls()
{
    PageView own = openView();
    PageView other = openView();
    QVERIFY(own.view && other.view);
    bool ownHandlerRan = false;
    RCefBroadcastManager::getInstance()->registerHandler(QStringLiteral("closeWidget"), own.view,
        [&ownHandlerRan](const Json::Value&, RCefWidgetAbstract*) { ownHandlerRan = true; });

    call(own, QStringLiteral(R"({"funcName":"closeWidget"})"));
    call(other, QStringLiteral(R"({"funcName":"closeWidget"})"));
    QTRY_VERIFY(!other.view);
    QVERIFY(ownHandlerRan);
    QVERIFY(own.view);
    delete own.view;
}

void TestPageBridges::deadViewHandlersNeverRun()
{
    PageView first = openView();
    QVERIFY(first.view);
    RCefWidgetAbstract* const address = first.view;
    int ran = 0;
    RCefBroadcastManager::getInstance()->registerHandler(
        QStringLiteral("deadFn"), first.view, [&ran](const Json::Value&, RCefWidgetAbstract*) { ++ran; });
    RCefQueryManager::getInstance()->registerQueryHandler(
        QStringLiteral("deadQuery"), first.view, [&ran](const Json::Value&, RCefWidgetAbstract*) { ++ran; });
    delete first.view;

    // The allocator hands the same address to the next view of the same
    // size: the gone view's handlers must not serve it.
    PageView second = openView();
    QVERIFY(second.view);
    if (second.view.data() != address) {
        delete second.view;
        QSKIP("the next view did not get the same address");
    }
    call(second, QStringLiteral(R"({"funcName":"deadFn"})"));
    query(second, QStringLiteral(R"({"funcName":"deadQuery","queryId":41})"));
    QTRY_COMPARE(replies(second, 41).size(), 1);
    QCOMPARE(replies(second, 41).first().text, QStringLiteral(R"({"state":-1,"errorMsg":"消息处理逻辑为空"})"));
    QCOMPARE(ran, 0);
    delete second.view;
}

void TestPageBridges::popupViews()
{
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("CefPage_bridgePopup"), QStringLiteral("h5/bridge/popup.html"));
    m_b.view->setGeometry(300, 400, 320, 200);
    m_b.view->show();
    const int links = m_process.linkCount();
    call(m_b, QStringLiteral(R"({"funcName":"openCefWidgetInPc","param":{"page":"bridgePopup","query":"a=1",
        "location":2,"widgetWidth":200,"widgetHeight":100,"isCanMove":true}})"));
    QTRY_VERIFY(RCefBroadcastManager::popupView(QStringLiteral("bridgePopup")));
    QPointer<RCefWidgetOSR> popup = RCefBroadcastManager::popupView(QStringLiteral("bridgePopup"));
    QTRY_VERIFY(popup->isVisible());
    const QRect caller(m_b.view->mapToGlobal(QPoint(0, 0)), m_b.view->size());
    // Above the caller, sharing its top row.
    QCOMPARE(popup->size(), QSize(200, 100));
    QCOMPARE(popup->geometry().bottomLeft(), caller.topLeft());
    QTRY_COMPARE(m_process.linkCount(), links + 1);

    // The same page again reuses the popup; the vertical offset's key begins
    // with a blank, so "posY" is not read and the first move is skipped.
    call(m_b, QStringLiteral(R"({"funcName":"openCefWidgetInPc","param":{"page":"bridgePopup",
        "location":5,"posX":3," posY":-2}})"));
    QVERIFY(sync(m_b));
    QCOMPARE(RCefBroadcastManager::popupView(QStringLiteral("bridgePopup")), popup.data());
    QCOMPARE(popup->geometry().topLeft(), caller.topRight() + QPoint(3, -2));
    QCOMPARE(m_process.linkCount(), links + 1);

    popup->closeWidget();
    QTRY_VERIFY(!popup);
    QVERIFY(!RCefBroadcastManager::popupView(QStringLiteral("bridgePopup")));
    m_b.view->hide();
}

void TestPageBridges::queries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("success");

    QTest::newRow("not registered") << R"({"funcName":"nobody","queryId":11})" << qint64(11)
                                    << R"({"state":-1,"errorMsg":"消息未注册"})" << false;
    QTest::newRow("another view's only") << R"({"funcName":"onlyBQuery","queryId":12})" << qint64(12)
                                         << R"({"state":-1,"errorMsg":"消息处理逻辑为空"})" << false;
    QTest::newRow("diamonds, none") << R"({"funcName":"getLoginUserDiamond","queryId":13})" << qint64(13)
                                    << R"({"state":1,"errorMsg":"","data":0})" << true;
    QTest::newRow("room id") << R"({"funcName":"getRoomId","queryId":14})" << qint64(14)
                             << "{\"state\":1,\"errorMsg\":\"\",\"data\":{\n    \"roomId\" : \"\"\n}\n}" << true;
    QTest::newRow("table not a key") << R"({"funcName":"dataTableRequest","queryId":15,"param":{"tableName":"Nope"}})"
                                     << qint64(15) << "找不到数据表Nope" << false;
    QTest::newRow("table name with a path")
        << R"({"funcName":"dataTableRequest","queryId":16,"param":{"tableName":"../Config/GlobalConfig"}})"
        << qint64(16) << "找不到数据表../Config/GlobalConfig" << false;
    QTest::newRow("table file missing")
        << R"({"funcName":"dataTableRequest","queryId":17,"param":{"tableName":"Doutu"}})" << qint64(17)
        << "数据表Doutu打开失败:5" << false;
    QTest::newRow("table file") << R"({"funcName":"dataTableRequest","queryId":18,"param":{"tableName":"Medal"}})"
                                << qint64(18) << R"({"Medal":"as stored"})" << true;
    QTest::newRow("query id not a number")
        << R"({"funcName":"nobody","queryId":"19"})" << qint64(0) << R"({"state":-1,"errorMsg":"消息未注册"})" << false;
}

void TestPageBridges::queries()
{
    QFETCH(QString, text);
    QFETCH(qint64, id);
    QFETCH(QString, reply);
    QFETCH(bool, success);
    QDir().mkpath(QStringLiteral("res/dataTable"));
    QFile medal(QStringLiteral("res/dataTable/Medal.json"));
    QVERIFY(medal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    medal.write(R"({"Medal":"as stored"})");
    medal.close();
    QFile::remove(QStringLiteral("res/dataTable/Doutu.json"));
    RCefQueryManager::getInstance()->registerQueryHandler(
        QStringLiteral("onlyBQuery"), m_b.view, [](const Json::Value&, RCefWidgetAbstract*) {});

    const int before = replies(m_a, id).size();
    query(m_a, text);
    QTRY_COMPARE(replies(m_a, id).size(), before + 1);
    QCOMPARE(replies(m_a, id).last().text, reply);
    QCOMPARE(replies(m_a, id).last().success, success);
}

void TestPageBridges::viewOwnQuery()
{
    RCefQueryManager::getInstance()->registerQueryHandler(
        QStringLiteral("getRoomId"), m_a.view, [](const Json::Value& q, RCefWidgetAbstract* view) {
            view->sendQueryResponse(RCefJson::integer(q, "queryId"), QStringLiteral("own"), true);
        });
    query(m_a, QStringLiteral(R"({"funcName":"getRoomId","queryId":21})"));
    query(m_b, QStringLiteral(R"({"funcName":"getRoomId","queryId":21})"));
    QTRY_COMPARE(replies(m_a, 21).size(), 1);
    QTRY_COMPARE(replies(m_b, 21).size(), 1);
    QCOMPARE(replies(m_a, 21).first().text, QStringLiteral("own"));
    QVERIFY(replies(m_b, 21).first().text.startsWith(QStringLiteral(R"({"state":1,)")));

    // Unparsable queries get no reply at all.
    query(m_b, QStringLiteral(R"({"funcName":"getRoomId","queryId":22)"));
    QVERIFY(sync(m_b));
    QVERIFY(replies(m_b, 22).isEmpty());
    QVERIFY(!m_log.lines().filter(QStringLiteral("CEF Proto 请求解析json失败")).isEmpty());
}

void TestPageBridges::protoRequestQueries_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("replyStart");
    QTest::addColumn<bool>("success");

    QTest::newRow("allowed") << R"({"protoName":"MyCmd.getUserInfo","protoParam":{"userId":"10002","extra":1}})"
                             << "MyCmd.getUserInfo" << true << R"({"state":1,"errorMsg":"","data":{)" << true;
    QTest::newRow("allowed, server refuses")
        << R"({"protoName":"MyCmd.getUserInfo","protoParam":{"userId":"no-such-user"}})"
        << "MyCmd.getUserInfo" << true << R"({"state":)" << true;
    QTest::newRow("not on the list") << R"({"protoName":"MyCmd.updateUserInfo","protoParam":{"nickName":"x"}})"
                                     << "MyCmd.updateUserInfo" << false << R"({"state":-1,"errorMsg":"消息未注册"})"
                                     << false;
    QTest::newRow("no name") << R"({"protoParam":{}})" << QString() << false
                             << R"({"state":-1,"errorMsg":"消息未注册"})" << false;
    QTest::newRow("allowed, object member")
        << R"({"protoName":"MyCmd.getUserInfo","protoParam":{"userId":{"a":1}}})"
        << "MyCmd.getUserInfo" << false << R"({"state":0,"errorMsg":"CEF Proto 设置消息失败"})" << false;
    QTest::newRow("allowed, no protoParam")
        << R"({"protoName":"MyCmd.getUserInfo"})"
        << "MyCmd.getUserInfo" << false << R"({"state":0,"errorMsg":"CEF Proto 设置消息失败"})" << false;
}

void TestPageBridges::protoRequestQueries()
{
    QFETCH(QString, param);
    QFETCH(QString, command);
    QFETCH(bool, sent);
    QFETCH(QString, replyStart);
    QFETCH(bool, success);
    static qint64 id = 300;
    ++id;
    const int before = command.isEmpty() ? 0 : m_server.requests(command).size();
    query(m_a, QStringLiteral(R"({"funcName":"protoRequest","queryId":%1,"param":%2})").arg(id).arg(param));
    QTRY_COMPARE(replies(m_a, id).size(), 1);
    const auto reply = replies(m_a, id).first();
    QVERIFY2(reply.text.startsWith(replyStart), qPrintable(reply.text));
    QCOMPARE(reply.success, success);
    QVERIFY(QJsonDocument::fromJson(reply.text.toUtf8()).isObject());
    QVERIFY(syncWithServer());
    if (!command.isEmpty()) {
        QCOMPARE(m_server.requests(command).size(), before + (sent ? 1 : 0));
    }
    if (sent && success && reply.text.contains(QStringLiteral("\"data\""))) {
        QCOMPARE(m_server.lastRequest(command).message->fieldNames(), QStringList { QStringLiteral("userId") });
    }
}

void TestPageBridges::userOptListFetchesMissing()
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    users->addUserInfo(QSharedPointer<rUserInfo>::create(QStringLiteral("10003")));
    const int before = m_server.requests(QStringLiteral("MyCmd.getUserOptList")).size();

    // All cached: answered at once, from the cache.
    query(m_a, QStringLiteral(R"({"funcName":"protoRequest","queryId":51,
        "param":{"protoName":"MyCmd.getUserOptList","protoParam":{"userIds":["10003"]}}})"));
    QTRY_COMPARE(replies(m_a, 51).size(), 1);
    QVERIFY(replies(m_a, 51).first().success);
    const QJsonArray cached = QJsonDocument::fromJson(replies(m_a, 51).first().text.toUtf8())
                                  .object()
                                  .value(QStringLiteral("data"))
                                  .toArray();
    QCOMPARE(cached.size(), 1);
    QVERIFY(syncWithServer());
    QCOMPARE(m_server.requests(QStringLiteral("MyCmd.getUserOptList")).size(), before);

    // Absent ids: an empty list.
    query(m_a, QStringLiteral(R"({"funcName":"protoRequest","queryId":52,
        "param":{"protoName":"MyCmd.getUserOptList","protoParam":{}}})"));
    QTRY_COMPARE(replies(m_a, 52).size(), 1);
    QCOMPARE(replies(m_a, 52).first().text, QStringLiteral("{\"state\":1,\"errorMsg\":\"\",\"data\":[\n]\n}"));

    // A missing user is fetched first, then listed after the cached one.
    QVERIFY(!users->hasUserInfo(QStringLiteral("10002")));
    query(m_a, QStringLiteral(R"({"funcName":"protoRequest","queryId":53,
        "param":{"protoName":"MyCmd.getUserOptList","protoParam":{"userIds":["10002","10003"]}}})"));
    QTRY_COMPARE(replies(m_a, 53).size(), 1);
    QVERIFY(m_server.requests(QStringLiteral("MyCmd.getUserOptList")).size() > before);
    const QJsonArray both = QJsonDocument::fromJson(replies(m_a, 53).first().text.toUtf8())
                                .object()
                                .value(QStringLiteral("data"))
                                .toArray();
    QCOMPARE(both.size(), 2);
    QCOMPARE(both.at(0).toObject().value(QStringLiteral("m_userId")).toString(), QStringLiteral("10003"));
    QCOMPARE(both.at(1).toObject().value(QStringLiteral("m_userId")).toString(), QStringLiteral("10002"));
}

void TestPageBridges::protoReplyAfterViewGone()
{
    PageView page = openView();
    QVERIFY(page.view);
    m_server.holdReplies(QStringLiteral("MyCmd.getUserInfo"));
    query(page, QStringLiteral(R"({"funcName":"protoRequest","queryId":61,
        "param":{"protoName":"MyCmd.getUserInfo","protoParam":{"userId":"10002"}}})"));
    QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserInfo")));
    delete page.view;
    m_server.holdReplies(QStringLiteral("MyCmd.getUserInfo"), false);
    QVERIFY(syncWithServer());
    QVERIFY(replies(page, 61).isEmpty());
}

void TestPageBridges::forwarding()
{
    const QString name = QStringLiteral("CommonResult.SyncDataBroadcast");
    const int id = RProtoKeyMgr::getInstance()->id(name);
    QVERIFY(id > 0);
    RProtoBroadcastToCefManager* forwarder = RCefBroadcastManager::getInstance()->broadcastForwarder();
    PageView first = openView();
    PageView second = openView();
    PageView foreign = openView();
    QVERIFY(first.view && second.view && foreign.view);
    const int before = forwarder->subscriberCount(id);
    call(first, QStringLiteral(R"({"funcName":"registerRecvProtoBroadcast",
        "param":{"protoKey":["CommonResult.SyncDataBroadcast","CommonResult.SyncDataBroadcast"]}})"));
    call(first, QStringLiteral(R"({"funcName":"__H5__","param":{"funcName":"registerRecvProtoBroadcast",
        "protoKey":["CommonResult.SyncDataBroadcast"]}})"));
    call(second,
        QStringLiteral(
            R"({"funcName":"registerRecvProtoBroadcast","param":{"protoKey":"CommonResult.SyncDataBroadcast"}})"));
    QVERIFY(sync(first) && sync(second));
    QCOMPARE(forwarder->subscriberCount(id), before + 1);
    call(second,
        QStringLiteral(
            R"({"funcName":"registerRecvProtoBroadcast","param":{"protoKey":["CommonResult.SyncDataBroadcast"]}})"));
    call(foreign,
        QStringLiteral(
            R"({"funcName":"registerRecvProtoBroadcast","param":{"protoKey":["CommonResult.SyncDataBroadcast"]}})"),
        QStringLiteral("http://127.0.0.1:9/evil.html"));
    QVERIFY(sync(second) && sync(foreign));
    QCOMPARE(forwarder->subscriberCount(id), before + 2);

    RProtoBufMessage message;
    message.make(QStringLiteral("CommonResult.proto"), name);
    message.setString(QStringLiteral("dataName"), QStringLiteral("Medal"));
    m_server.broadcast(name, message);
    QTRY_COMPARE(FakeCefPages::payloadTexts(first.link, SendToWeb).size(), 1);
    QTRY_COMPARE(FakeCefPages::payloadTexts(second.link, SendToWeb).size(), 1);
    const QJsonObject sent
        = QJsonDocument::fromJson(FakeCefPages::payloadTexts(first.link, SendToWeb).first().toUtf8()).object();
    QCOMPARE(sent.value(QStringLiteral("funcName")).toString(), QStringLiteral("protoBroadcast"));
    const QJsonObject param = sent.value(QStringLiteral("param")).toObject();
    QCOMPARE(param.value(QStringLiteral("protoKey")).toString(), name);
    // The message travels as text that the page parses a second time.
    QVERIFY(param.value(QStringLiteral("protoMsg")).isString());
    QCOMPARE(QJsonDocument::fromJson(param.value(QStringLiteral("protoMsg")).toString().toUtf8())
                 .object()
                 .value(QStringLiteral("dataName"))
                 .toString(),
        QStringLiteral("Medal"));

    // A null message reaches nobody; a gone view is dropped and the others
    // still receive.
    forwarder->sltRecvBroadCast(id, RProtoMsgPtr());
    delete first.view;
    m_server.broadcast(name, message);
    QTRY_COMPARE(FakeCefPages::payloadTexts(second.link, SendToWeb).size(), 2);
    QCOMPARE(forwarder->subscriberCount(id), before + 1);
    QCOMPARE(FakeCefPages::payloadTexts(first.link, SendToWeb).size(), 1);

    // A subscribed view showing another site's page receives nothing.
    call(second, QStringLiteral(R"({"funcName":"nothing"})"), QStringLiteral("http://127.0.0.1:9/evil.html"));
    QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("page call from a page outside")).isEmpty());
    m_server.broadcast(name, message);
    QVERIFY(syncWithServer());
    QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("protoBroadcast not sent to a foreign page")).isEmpty());
    QCOMPARE(FakeCefPages::payloadTexts(second.link, SendToWeb).size(), 2);
    QCOMPARE(FakeCefPages::payloadTexts(foreign.link, SendToWeb).size(), 0);

    delete second.view;
    delete foreign.view;
}

void TestPageBridges::h5Actions_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("gate");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("roomList");

    const QString off = QStringLiteral("0");
    const QString on = QStringLiteral("1");
    QTest::newRow("7 video") << R"({"action":7,"url":"v.flv"})" << off << "" << QStringList { "video:v.flv" } << false
                             << false;
    QTest::newRow("15 guards") << R"({"action":15})" << off << "" << QStringList { "guards:3," } << false << false;
    QTest::newRow("20 fans") << R"({"action":20})" << off << "" << QStringList { "fans" } << false << false;
    QTest::newRow("23 width as text") << R"({"action":23,"url":"u","width":"300"})" << off << ""
                                      << QStringList { "browserWidth:u,300,1,0" } << false << false;
    QTest::newRow("23 width as number") << R"({"action":23,"url":"u","width":310})" << off << ""
                                        << QStringList { "browserWidth:u,310,1,0" } << false << false;
    QTest::newRow("25 noble") << R"({"action":25})" << off << "" << QStringList { "noble:200,0" } << false << false;
    QTest::newRow("27 toast") << R"({"action":27,"msg":"m"})" << off << "" << QStringList { "toast:m" } << false
                              << false;
    QTest::newRow("28 prank") << R"({"action":28})" << off << "" << QStringList { "prank" } << false << false;
    QTest::newRow("33 unread") << R"({"action":33})" << off << "" << QStringList { "unread" } << false << false;
    QTest::newRow("37 toast") << R"({"action":37})" << off << "" << QStringList { "toast:请移步APP端进行实名认证" }
                              << false << false;
    QTest::newRow("8 gate off") << R"({"action":8,"roomId":"501"})" << off << "" << QStringList { "enter:501,0,1,0," }
                                << false << false;
    QTest::newRow("8 in a room") << R"({"action":8,"roomId":"501"})" << off << "9" << QStringList { "enter:501,1,1,0," }
                                 << false << false;
    QTest::newRow("8 gate on") << R"({"action":8,"roomId":"501"})" << on << "" << QStringList() << false << false;
    QTest::newRow("8 gate on, forced") << R"({"action":8,"roomId":"501","forceExecute":true})" << on << ""
                                       << QStringList { "enter:501,0,1,0," } << false << false;
    QTest::newRow("14 gate on, forced") << R"({"action":14,"roomId":"502","forceExecute":true})" << on << ""
                                        << QStringList { "enter:502,1,0,98," } << false << false;
    QTest::newRow("14 gate on") << R"({"action":14,"roomId":"502"})" << on << "" << QStringList() << false << false;
    QTest::newRow("14 gate on, force as text")
        << R"({"action":14,"roomId":"502","forceExecute":"true"})" << on << "" << QStringList() << false << false;
    QTest::newRow("19 gate off") << R"({"action":19,"roomId":"503"})" << off << "9"
                                 << QStringList { "enter:503,1,1,0," } << false << false;
    QTest::newRow("17 same room") << R"({"action":17,"index":2,"anchorId":"a","liveId":"9"})" << off << "9"
                                  << QStringList { "guards:2,a" } << false << false;
    QTest::newRow("17 other room") << R"({"action":17,"index":2,"anchorId":"a","liveId":"504"})" << off << "9"
                                   << QStringList { "enter:504,0,0,0,", "guards:2,a" } << false << false;
    QTest::newRow("31 room and page") << R"({"action":31,"roomId":"505","webUrl":"w"})" << off << "9"
                                      << QStringList { "enter:505,0,0,0,w" } << false << false;
    QTest::newRow("31 same room") << R"({"action":31,"roomId":"9","webUrl":"w"})" << off << "9"
                                  << QStringList { "browser:w,1,0" } << false << false;
    QTest::newRow("9 in a room") << R"({"action":9,"url":"p","half":true})" << off << "9"
                                 << QStringList { "browser:p,1,0" } << false << false;
    QTest::newRow("9 in no room") << R"({"action":9,"url":"p"})" << off << "" << QStringList { "browser:p,0,0" } << true
                                  << true;
    QTest::newRow("38 nothing to enter") << R"({"action":38,"roomId":""})" << off << "9" << QStringList() << false
                                         << false;
    QTest::newRow("38 other room") << R"({"action":38,"roomId":"506"})" << off << "9"
                                   << QStringList { "enter:506,1,1,0," } << false << false;
    QTest::newRow("action as text") << R"({"action":"7","url":"v"})" << off << "" << QStringList() << false << false;
    QTest::newRow("action null") << R"({"action":null})" << off << "" << QStringList() << false << false;
    QTest::newRow("unknown action") << R"({"action":21})" << off << "" << QStringList() << false << false;
    QTest::newRow("0 closes") << R"({"action":0})" << off << "" << QStringList() << true << false;
}

void TestPageBridges::h5Actions()
{
    QFETCH(QString, param);
    QFETCH(QString, gate);
    QFETCH(QString, roomId);
    QFETCH(QStringList, events);
    QFETCH(bool, closed);
    QFETCH(bool, roomList);
    QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(
        writeTable(QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"),
            QJsonArray { QJsonObject { { "configId", "533" }, { "configValue", gate } } })));
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    QCOMPARE(RCefBroadcastH5BusinessManager::isAvatarClickBarred(), gate == QLatin1String("1"));

    PageView page = openView();
    QVERIFY(page.view);
    Recorder recorder;
    const int roomLists = m_server.requests(QStringLiteral("CenterCmd.getLiveRoomList")).size();
    call(page, QStringLiteral(R"({"funcName":"__H5__","param":%1})").arg(param));
    if (closed) {
        QTRY_VERIFY(!page.view);
    } else {
        QVERIFY(sync(page));
    }
    QTRY_COMPARE(recorder.events, events);
    QVERIFY(syncWithServer());
    QVERIFY(peltra::test::passTimers(RCefBroadcastH5BusinessManager::s_deferredStepMs * 2));
    QCOMPARE(recorder.events, events);
    QCOMPARE(!page.view, closed);
    QCOMPARE(m_server.requests(QStringLiteral("CenterCmd.getLiveRoomList")).size() - roomLists, roomList ? 1 : 0);
    delete page.view;
}

void TestPageBridges::h5FunctionsBeforeActions()
{
    RCefBroadcastManager* calls = RCefBroadcastManager::getInstance();
    QStringList seen;
    calls->registerMemberHandler(QStringLiteral("memberFn"), m_a.view,
        [&seen](const Json::Value&, RCefWidgetAbstract*) { seen << QStringLiteral("A"); });
    Recorder recorder;
    // Registered only for another view's pages: neither it nor the action runs.
    call(m_b, QStringLiteral(R"({"funcName":"__H5__","param":{"funcName":"memberFn","action":20}})"));
    QVERIFY(sync(m_b));
    QCOMPARE(seen, QStringList());
    QCOMPARE(recorder.events, QStringList());
    // For its own view the function runs and the action is not looked at.
    call(m_a, QStringLiteral(R"({"funcName":"__H5__","param":{"funcName":"memberFn","action":20}})"));
    QVERIFY(sync(m_a));
    QCOMPARE(seen, QStringList { "A" });
    QCOMPARE(recorder.events, QStringList());
    // An unknown function name falls through to the action.
    call(m_a, QStringLiteral(R"({"funcName":"__H5__","param":{"funcName":"noSuchFn","action":20}})"));
    QVERIFY(sync(m_a));
    QCOMPARE(recorder.events, QStringList { "fans" });
}

void TestPageBridges::closeLinkNotification()
{
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), QStringLiteral("session-secret-1"));
    QList<RLocalHttpRequest> posts;
    QMutex lock;
    m_server.server()->http().on(QStringLiteral("POST"), QStringLiteral("/h5/closed"), [&](const RLocalHttpRequest& r) {
        QMutexLocker locker(&lock);
        posts << r;
        return RLocalHttpResponse::json("{}");
    });

    // A relative link goes to the page server, with the session in the body.
    PageView page = openView();
    call(
        page, QStringLiteral(R"({"funcName":"__H5__","param":{"action":0,"callLinkWhenClose":{"link":"h5/closed"}}})"));
    QTRY_VERIFY(!page.view);
    QTRY_COMPARE(
        [&] {
            QMutexLocker locker(&lock);
            return posts.size();
        }(),
        1);
    {
        QMutexLocker locker(&lock);
        QCOMPARE(posts.first().body, QByteArray("sessionId=session-secret-1"));
        QCOMPARE(posts.first().query.queryItemValue(QStringLiteral("userId")), LocalServerFixture::kSignedInUser);
    }

    // A link to another site is not told the session; the page still closes.
    PageView other = openView();
    call(other,
        QStringLiteral(
            R"({"funcName":"__H5__","param":{"action":0,"callLinkWhenClose":{"link":"http://127.0.0.1:9/steal"}}})"));
    QTRY_VERIFY(!other.view);
    QVERIFY(!m_log.lines().filter(QStringLiteral("close link outside the page servers")).isEmpty());
    QVERIFY(m_log.lines().filter(QStringLiteral("session-secret-1")).isEmpty());
    m_server.server()->http().off(QStringLiteral("POST"), QStringLiteral("/h5/closed"));
}

void TestPageBridges::systemBrowserOnlyForWebAddresses()
{
    UrlCatcher catcher;
    for (const char* scheme : { "http", "https", "file", "smb" }) {
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    }
    for (const char* url :
        { "file:///etc/passwd", "smb://host/share", "https://ok.example/p", "javascript:alert(1)" }) {
        call(m_a, QStringLiteral(R"({"funcName":"__H5__","param":{"action":6,"url":"%1"}})").arg(QLatin1String(url)));
    }
    QVERIFY(sync(m_a));
    QCOMPARE(catcher.opened, QList<QUrl> { QUrl(QStringLiteral("https://ok.example/p")) });
    for (const char* scheme : { "http", "https", "file", "smb" }) {
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
}

void TestPageBridges::sessionIdRefresh()
{
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), QStringLiteral("s-36"));
    const int before = FakeCefPages::payloadTexts(m_a.link, SendToWeb).size();
    call(m_a, QStringLiteral(R"({"funcName":"__H5__","param":{"action":36}})"));
    QTRY_COMPARE(FakeCefPages::payloadTexts(m_a.link, SendToWeb).size(), before + 1);
    QCOMPARE(FakeCefPages::payloadTexts(m_a.link, SendToWeb).last(),
        QStringLiteral(R"({"sessionId":"s-36","type":"refreshSessionId"})"));
}

void TestPageBridges::foreignPagesReachNothing()
{
    const QString foreign = QStringLiteral("http://127.0.0.1:9/evil.html");
    Recorder recorder;
    int handlerRuns = 0;
    RCefBroadcastManager::getInstance()->registerHandler(QStringLiteral("foreignFn"), nullptr,
        [&handlerRuns](const Json::Value&, RCefWidgetAbstract*) { ++handlerRuns; });
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), QStringLiteral("s-foreign"));
    const int textsBefore = FakeCefPages::payloadTexts(m_a.link, SendToWeb).size();

    call(m_a, QStringLiteral(R"({"funcName":"foreignFn"})"), foreign);
    call(m_a, QStringLiteral(R"({"funcName":"enterRoom","param":{"roomId":"1"}})"), foreign);
    call(m_a, QStringLiteral(R"({"funcName":"__H5__","param":{"action":36}})"), foreign);
    call(m_a, QStringLiteral(R"({"funcName":"__H5__","param":{"action":20}})"), foreign);
    call(m_a, QStringLiteral(R"({"funcName":"saveGamelog","param":{"message":"x"}})"), foreign);
    query(m_a, QStringLiteral(R"({"funcName":"getRoomId","queryId":71})"), foreign);
    query(m_a, QStringLiteral(R"({"funcName":"protoRequest","queryId":72,
        "param":{"protoName":"MyCmd.getUserInfo","protoParam":{"userId":"10002"}}})"),
        foreign);
    QVERIFY(sync(m_a));
    QCOMPARE(handlerRuns, 0);
    QCOMPARE(recorder.events, QStringList());
    QVERIFY(replies(m_a, 71).isEmpty());
    QVERIFY(replies(m_a, 72).isEmpty());
    QCOMPARE(FakeCefPages::payloadTexts(m_a.link, SendToWeb).size(), textsBefore);
    QCOMPARE(m_log.lines().filter(QStringLiteral("page call from a page outside the page servers dropped")).size(), 5);
    QCOMPARE(m_log.lines().filter(QStringLiteral("CEF query from a page outside the page servers dropped")).size(), 2);
}

void TestPageBridges::localServerPages()
{
    // The colourful-id refresh a page asks for is answered and stored.
    rUserInfoManager::getInstance()->setColorfulIdInfo(ColorfulIdInfo());
    call(m_a, QStringLiteral(R"({"funcName":"updateMyColorfulIdInfo"})"));
    QTRY_VERIFY(!rUserInfoManager::getInstance()->getColorfulIdInfo().propId.isEmpty());
    const ColorfulIdInfo card = rUserInfoManager::getInstance()->getColorfulIdInfo();
    QVERIFY(card.leftTime > 0);
    QVERIFY(qAbs(QDateTime::currentDateTime().addSecs(card.leftTime).secsTo(card.expiry)) < 60);

    // The sample pages are served, and the notice they subscribe to is pushed
    // when a page asks for it.
    QNetworkAccessManager network;
    const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
    for (const QString& page : { QStringLiteral("h5/bridge/index.html"), QStringLiteral("h5/bridge/popup.html") }) {
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server + page)));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(reply->readAll().contains("peltraCef"));
        reply->deleteLater();
    }
    call(m_a,
        QStringLiteral(
            R"({"funcName":"registerRecvProtoBroadcast","param":{"protoKey":["ActivityResult.ActivityNotifyBroadcast"]}})"));
    QVERIFY(sync(m_a));
    const int before = FakeCefPages::payloadTexts(m_a.link, SendToWeb).size();
    QNetworkRequest notify(QUrl(server + QStringLiteral("h5/bridge/notify")));
    notify.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    QNetworkReply* pushed = network.post(notify, QByteArray());
    QTRY_VERIFY(pushed->isFinished());
    QCOMPARE(pushed->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    pushed->deleteLater();
    QTRY_COMPARE(FakeCefPages::payloadTexts(m_a.link, SendToWeb).size(), before + 1);
    QVERIFY(FakeCefPages::payloadTexts(m_a.link, SendToWeb)
                .last()
                .contains(QStringLiteral("ActivityResult.ActivityNotifyBroadcast")));
}

void TestPageBridges::h5ServiceActions_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QStringList>("events");

    const QString other = QStringLiteral("30001");
    QTest::newRow("1 gift panel") << R"({"action":1})"
                                  << "" << QStringList { "gift:0,," };
    QTest::newRow("2 tab mapped") << R"({"action":2,"type":3})"
                                  << "" << QStringList { "gift:104,," };
    QTest::newRow("2 without a type: nothing to open") << R"({"action":2})"
                                                       << "" << QStringList();
    QTest::newRow("12 gift panel") << R"({"action":12})"
                                   << "" << QStringList { "gift:102,," };
    QTest::newRow("10 in a room") << R"({"action":10})"
                                  << "9" << QStringList { "gift:0,," };
    QTest::newRow("10 in no room") << R"({"action":10})"
                                   << "" << QStringList();
    QTest::newRow("19 gift panel after the entry")
        << R"({"action":19,"roomId":"9","type":1,"receiveUser":"u7","giftId":"g1"})"
        << "9" << QStringList { "gift:102,u7,g1" };
    QTest::newRow("38 without mapping") << R"({"action":38,"type":1,"receiveUser":"u7","giftId":"g1"})"
                                        << "9" << QStringList { "gift:1,u7,g1" };
    QTest::newRow("38 gift id as number") << R"({"action":38,"type":4,"giftId":12})"
                                          << "9" << QStringList { "gift:4,,12" };
    QTest::newRow("4 page popup") << R"({"action":4,"url":"h5/activity/web.html","half":true})"
                                  << "" << QStringList { "page:h5/activity/web.html,1" };
    QTest::newRow("4 browser-process popup") << R"({"action":4,"url":"https://p.example/a","isCefOpen":true})"
                                             << "" << QStringList { "cef:https://p.example/a" };
    QTest::newRow("4 without url") << R"({"action":4,"isCefOpen":true})"
                                   << "" << QStringList();
    QTest::newRow("16 count as text")
        << QStringLiteral(R"({"action":16,"anchorId":"%1","giftId":"g1","num":"5","roomId":"9"})").arg(other) << "9"
        << QStringList { "send:" + other + ",g1,5,9,1" };
    QTest::newRow("16 count as number")
        << QStringLiteral(R"({"action":16,"anchorId":"%1","giftId":"g1","num":5,"roomId":"9"})").arg(other) << "9"
        << QStringList { "send:" + other + ",g1,5,9,1" };
    QTest::newRow("16 count not a number")
        << QStringLiteral(R"({"action":16,"anchorId":"%1","giftId":"g1","num":"x"})").arg(other) << "9"
        << QStringList { "send:" + other + ",g1,0,,1" };
}

// The gift panel, the page popups and the gift sending that business actions reach.
void TestPageBridges::h5ServiceActions()
{
    QFETCH(QString, param);
    QFETCH(QString, roomId);
    QFETCH(QStringList, events);
    QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(writeTable(QStringLiteral("tables/PublicConfig.json"),
        QStringLiteral("PublicConfig"), QJsonArray { QJsonObject { { "configId", "533" }, { "configValue", "0" } } })));
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    QStringList seen;
    rGiftManager::setGiftPanelOpener([&seen](int tab, const QString& user, const QString& gift) {
        seen << QStringLiteral("gift:%1,%2,%3").arg(tab).arg(user, gift);
    });
    ActivityPageWindows windows;
    windows.createBrowser = [] { return new QWidget(); };
    windows.loadUrl = [&seen](QWidget*, const QString& url, bool half) {
        const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
        seen << QStringLiteral("page:%1,%2").arg(url.startsWith(server) ? url.mid(server.size()) : url, flag(half));
    };
    windows.openCefPage = [&seen](const QString& url) { seen << "cef:" + url; };
    rActivityWebResultManager::setPageWindows(windows);
    const int sends = m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).size();

    call(m_a, QStringLiteral(R"({"funcName":"__H5__","param":%1})").arg(param));
    QVERIFY(sync(m_a));
    QVERIFY(syncWithServer());
    for (const RLocalRequest& request : m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).mid(sends)) {
        QString user, gift, room;
        qint32 num = -1, group = -1;
        request.message->getString(QStringLiteral("userId"), user, QString());
        request.message->getString(QStringLiteral("giftId"), gift, QString());
        request.message->getString(QStringLiteral("roomId"), room, QString());
        request.message->getInt32(QStringLiteral("giftNum"), num, -1);
        request.message->getInt32(QStringLiteral("groupNum"), group, -1);
        seen << QStringLiteral("send:%1,%2,%3,%4,%5").arg(user, gift).arg(num).arg(room).arg(group);
    }
    rGiftManager::setGiftPanelOpener(nullptr);
    rActivityWebResultManager::getInstance()->releasePageWindows();
    rActivityWebResultManager::setPageWindows(ActivityPageWindows());
    QCOMPARE(seen, events);
}

void TestPageBridges::h5VoteAction()
{
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("20001"));
    const int asked = m_server.requests(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo")).size();
    call(m_a, QStringLiteral(R"({"funcName":"__H5__","param":{"action":11}})"));
    QVERIFY(sync(m_a));
    voteMenu* panel = voteMenu::getInstance();
    QVERIFY(panel->isVisible());
    QVERIFY(panel->findChild<QRadioButton*>(QStringLiteral("radioButton_voting"))->isChecked());
    QTRY_COMPARE(m_server.requests(QStringLiteral("RoomCmd.getRoomVoteSubjectInfo")).size(), asked + 1);
    panel->close();
}

// A page asked to open in the browser-process popup gets the hub's popup of
// 388 x 729, reused while it is open and made anew after its page closed it.
// Over a live it is drawn inside the live window's overlay; with no window to
// hold it, it is a window of its own centred where windows open.
void TestPageBridges::activityCefPopup()
{
    rGlobalWidgetManager::getInstance(); // registers the popup with the hub
    const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
    const int links = m_process.linkCount();
    stBrowserPageInfo info;
    info.url = QStringLiteral("h5/bridge/index.html");
    info.isCefOpen = true;
    rActivityWebResultManager::getInstance()->openBrowserPage(info);
    QPointer<RCefWidgetOSR> popup = rGlobalWidgetManager::getInstance()->activityCefPopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->size(), QSize(388, 729));
    QVERIFY(popup->isWindow());
    QCOMPARE(popup->pos(), peltra::centredPlace(popup, peltra::openingArea(RLiveMgr::getInstance()->m_livePanel)));
    QCOMPARE(popup->windowTitle(), QStringLiteral("活动页面"));
    QTRY_COMPARE(m_process.linkCount(), links + 1);
    FakeCefPages::Link& link = m_process.link(links);
    const auto loaded = [&link] {
        QStringList urls;
        for (const stuCefViewRequest& request : link.received) {
            if (request.type == LoadUrl) {
                QDataStream in(request.data);
                in.setVersion(kCefStreamVersion);
                QString url;
                in >> url;
                urls << QUrl(url).adjusted(QUrl::RemoveQuery).toString();
            }
        }
        return urls;
    };
    QTRY_COMPARE(loaded(), QStringList { server + "h5/bridge/index.html" });

    // A second page, over a live, reuses the open popup, now drawn inside the
    // live window.
    QWidget live;
    live.resize(1200, 800);
    peltra::markLiveWindow(&live);
    live.show();
    QWidget* const before = RLiveMgr::getInstance()->m_livePanel;
    RLiveMgr::getInstance()->m_livePanel = &live;
    const auto restore = qScopeGuard([before] { RLiveMgr::getInstance()->m_livePanel = before; });
    info.url = server + QStringLiteral("h5/bridge/popup.html");
    rActivityWebResultManager::getInstance()->openBrowserPage(info);
    QCOMPARE(rGlobalWidgetManager::getInstance()->activityCefPopup(), popup.data());
    QCOMPARE(popup->parentWidget(), peltra::overlayLayer(&live, peltra::OverlayKind::Popups));
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->geometry().center(), live.rect().center());
    QTRY_COMPARE(loaded(), (QStringList { server + "h5/bridge/index.html", server + "h5/bridge/popup.html" }));

    // Closed by its page, the next request makes a new one.
    popup->closeWidget();
    QTRY_VERIFY(!popup);
    rActivityWebResultManager::getInstance()->openBrowserPage(info);
    QVERIFY(rGlobalWidgetManager::getInstance()->activityCefPopup());
    QTRY_COMPARE(m_process.linkCount(), links + 2);
    delete rGlobalWidgetManager::getInstance()->activityCefPopup();
    // The page popup of the web floor is not for this test's other cases.
    rActivityWebResultManager::setPageWindows(ActivityPageWindows());
}

#endif // Q_MOC_RUN

PELTRA_TEST_MAIN(TestPageBridges)
#include "tst_pagebridges.moc"
