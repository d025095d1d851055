// The live window's pages and floating layout: the chat pages' addresses,
// the items the window builds for them, what the pages' messages make the
// window do (and that a foreign page makes it do nothing), the banner page's
// address in the log, and where the layout pass puts the floating widgets.
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/chat/RAddHunderdMsg.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/chat/rChatWebContextMenu.h"
#include "room/gift/rFlashManager.h"
#include "room/vote/voteMenu.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PageItems.h"
#include "support/Placement.h"
#include "support/TestMain.h"
#include "web/WebConnect.h"
#include "web/rWebLobby.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::PageItems;
using peltra::test::pageText;

namespace {

// Set as the client's room in initTestCase. bannerPageLeadsToTheRunningVote later switches the
// setting to another room and leaves it there, so functions placed after that one no longer run
// under this id.
const QString kRoomId = QStringLiteral("20001");
// Ends in a slash because picture paths are appended to it as they are: "act/a.png" has to come
// out in systemBubble as this prefix followed directly by that path.
const QString kImages = QStringLiteral("http://127.0.0.1:9/img/");

// One capture for the whole run. init() empties it before each function and data row, which is why
// the tests can compare exact numbers of log lines without subtracting what earlier ones wrote.
peltra::test::LogCapture g_log;

// Expected addresses are built from these values at run time, so the tests hold whatever server
// addresses and ports the running configuration has.
QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The change is global and outlasts the test that makes it. A test that alters a value others read
// has to put it back, as h5Domain does with "H5Server".
void setConfig(const char* key, const QString& value)
{
    RGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

// The address a page loader logged last, after its tag.
QUrl loggedUrl(const QString& tag)
{
    // The blank behind the tag is part of the search, so a line whose tag merely begins with the
    // same letters, and then goes on, is not taken.
    const QStringList lines = g_log.lines().filter(tag + QLatin1Char(' '));
    // An empty address tells the caller that the loader logged nothing. chatPageAddresses checks
    // for it before it looks at the parts.
    if (lines.isEmpty())
        return QUrl();
    // The last match counts, so after several loads within one test the newest address is
    // returned.
    const QString line = lines.last();
    // Whatever the log puts before the tag is skipped. The 1 steps over the blank that the filter
    // asked for, and trimmed() takes off a line end or blanks after the address.
    return QUrl(line.mid(line.indexOf(tag) + tag.size() + 1).trimmed());
}

// A configuration table of the given rows, loaded by `load`.
template <class Load> void loadTable(const QString& name, const QJsonArray& rows, Load load)
{
    // The path is relative to the working directory. An existing folder is no error for mkpath, so
    // repeated calls are fine.
    QDir().mkpath(QStringLiteral("res/dataTable"));
    // The table's name goes into the file name, so each table has a file of its own and loading
    // one does not overwrite another.
    QFile file(QStringLiteral("res/dataTable/%1_pages.json").arg(name));
    // A QVERIFY in a helper leaves the helper alone: the test is marked as failed, but the caller
    // runs on to its next statement. Truncate lets a second load of the same table, as for the
    // votes, replace the first one's rows completely.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(QJsonObject { { QStringLiteral("rows"), rows } }).toJson());
    // Closed before loading, so that the buffered rows are on disk when the loader opens the file
    // by its name.
    file.close();
    QVERIFY(load(file.fileName()));
}

// Writes a table with the single row 304 and loads it. userCardAndVotes relies on its two values:
// with "0" the public page's vote link is answered by a toast, with "1" it opens the vote panel.
void loadRoomVotes(const QString& value)
{
    loadTable(QStringLiteral("PublicConfig"),
        QJsonArray { QJsonObject { { "configId", "304" }, { "configValue", value } } },
        [](const QString& path) { return RPublicConfigMgr::getInstance()->loadListTable(path); });
}

// Looks up the object that the page's scripts know as "content". The result is null if nothing is
// registered under that name or if it is of another type, so callers check it. The view's page
// must already have a web channel, as that pointer is used without a test.
WebConnect* bridgeOf(rWebLobby* view)
{
    return qobject_cast<WebConnect*>(view->page()->webChannel()->registeredObjects().value(QStringLiteral("content")));
}

// What the pages' messages asked the rest of the client to do, as text.
class Effects : public QObject
{
public:
    // Each signal becomes one line of text with its arguments in signal order, flags as 1 or 0: a
    // half page without toast reads "browser:address,1,0". The connections have this object as
    // context and end with it. It has to be created after initTestCase cuts the signals'
    // receivers, or its own connections would be cut as well.
    Effects()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        connect(mgr, &RLiveMgr::sigOpenNobleIntroduce, this,
            [this](int level, bool pay) { add(QStringLiteral("noble:%1,%2").arg(level).arg(pay)); });
        connect(mgr, &RLiveMgr::sigOpenBrowser, this, [this](QString url, bool half, bool toast) {
            add(QStringLiteral("browser:%1,%2,%3").arg(url).arg(half).arg(toast));
        });
        // Two flags follow the room id, bConfirmSwitch and then bCheckOwnLive. The second is what
        // tells a room jump ("1,1") from a plain room entry ("1,0") in pageActions.
        connect(mgr, &RLiveMgr::sigEnterRoomByPanel, this, [this](stEnterRoom entry) {
            add(QStringLiteral("enter:%1,%2,%3").arg(entry.roomId).arg(entry.bConfirmSwitch).arg(entry.bCheckOwnLive));
        });
        connect(mgr, &RLiveMgr::sigPrankPanelPushButton, this, [this] { add(QStringLiteral("prank")); });
        // The manager shows the live toasts of the signal hub too.
        connect(mgr, &RLiveMgr::sigShowToast, this, [this](QString text) { add(QStringLiteral("toast:") + text); });
    }
    // Effects are kept in order of arrival and not merged. Since the tests compare the complete
    // list, a surplus or doubled effect fails them just as a missing one does.
    void add(const QString& effect) { list << effect; }
    QStringList list;
};

} // namespace

// All functions share one panel, one local server and one set of recorders, built in initTestCase.
// Qt Test runs the slots in the order they are declared, and the pages loaded, the settings and
// the window's size carry over from one to the next. Only the recorders and the log are emptied in
// between, so a function that needs a certain page or state has to bring it about or check for it.
class TestLivePanelPages : public QObject
{
    Q_OBJECT

private slots:
    // Settings and tables come before the panel, so the panel is built with them in place. The
    // recorders need the panel's views, and the effect recorder comes last, once the other
    // receivers are gone.
    void initTestCase()
    {
        // Capturing begins first so that lines written during the remaining setup are taken in
        // too.
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        setConfig("userId", LocalServerFixture::kSignedInUser);
        setConfig("roomId", kRoomId);
        setConfig("ImageResServer", kImages);
        setConfig("appVersion", QStringLiteral("3.2.1"));
        setConfig("cmsServer", QStringLiteral("http://127.0.0.1:9/cms/"));
        setConfig("product", QStringLiteral("7"));
        setConfig("appId", QStringLiteral("1001"));
        setConfig("RRResServer", QStringLiteral("http://127.0.0.1:9/res/"));
        // The scene page and the room banner page of the page table.
        loadTable(QStringLiteral("H5WebConfig"),
            QJsonArray { QJsonObject { { "defineId", "16" }, { "url", "h5/scene/index.html" }, { "serverKey", "" } },
                QJsonObject { { "defineId", "40" }, { "url", "h5/room/banner.html" }, { "serverKey", "" } } },
            [](const QString& path) { return rH5WebConfigMgr::getInstance()->loadListTable(path); });
        // Voting starts out switched on. The one test that switches it off switches it on again
        // before it ends.
        loadRoomVotes(QStringLiteral("1"));
        // Without a parent, the panel belongs to this class and is deleted in cleanupTestCase.
        m_panel = new RLivePanel(nullptr);
        RChatList* chat = m_panel->ui.widget_liveRoomChat;
        m_publicView = chat->getPublicChatWeb();
        m_privateView = chat->getPrivateChatWeb();
        // The recorders and nearly all tests use both views without further checks, so setup stops
        // here if either is missing.
        QVERIFY(m_publicView && m_privateView);
        m_publicPage = new PageItems(m_publicView);
        m_privatePage = new PageItems(m_privateView);
        // In spite of its name, web_public is the view of the gift messages, filled by
        // loadWebPublic(). The public chat is the view that RChatList hands out. Mixing up the two
        // turns most expectations of this class around.
        m_giftPage = new PageItems(m_panel->ui.web_public);
        // Only what the page handlers ask for is looked at here, not what
        // the receivers of those requests go on to do.
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // Null for receiver and slot removes every connection of the signal, whoever made it.
        // These four lines must therefore stay before the creation of Effects. sigShowToast is not
        // among them, so a toast is recorded in addition to what its other receivers do with it.
        disconnect(mgr, &RLiveMgr::sigOpenBrowser, nullptr, nullptr);
        disconnect(mgr, &RLiveMgr::sigEnterRoomByPanel, nullptr, nullptr);
        disconnect(mgr, &RLiveMgr::sigOpenNobleIntroduce, nullptr, nullptr);
        disconnect(mgr, &RLiveMgr::sigPrankPanelPushButton, nullptr, nullptr);
        m_effects = new Effects;
    }

    void cleanupTestCase()
    {
        // Recorders go before the panel because they were created on views that belong to it, and
        // the server stops last so that it outlives its client. If setup broke off early the
        // pointers are still null, and deleting null does nothing.
        delete m_effects;
        delete m_publicPage;
        delete m_privatePage;
        delete m_giftPage;
        delete m_panel;
        m_server.stop();
    }

    // Qt Test calls this before each function and before each row of a data-driven one, so rows
    // cannot see each other's items, effects or log lines. The server's list of requests is not
    // reset here, hence the "before" counts in the tests that send something.
    void init()
    {
        m_publicPage->items.clear();
        m_privatePage->items.clear();
        m_giftPage->items.clear();
        m_effects->list.clear();
        g_log.clear();
    }

    // Both chat pages: the page on the page server with the eight context
    // items, in this order, before the "#/" fragment; the public-chat page
    // goes into both chat views.
    void chatPageAddresses_data()
    {
        // Chooses the loader under test. The tag is the text that loader puts before the address
        // in the log, and the path has no leading slash because the page server's setting ends in
        // one.
        QTest::addColumn<bool>("giftPage");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("path");
        QTest::newRow("public chat") << false << "RLivePanel::loadChatWeb"
                                     << "h5/pzChatList/index.html";
        QTest::newRow("gift messages") << true << "RLivePanel::loadWebPublic"
                                       << "h5/pzChatListGift/index.html";
    }
    void chatPageAddresses()
    {
        QFETCH(bool, giftPage);
        QFETCH(QString, tag);
        QFETCH(QString, path);
        if (giftPage)
            m_panel->loadWebPublic();
        else
            m_panel->loadChatWeb();
        // Read straight after the call without waiting: the address is logged while the loader
        // runs, long before the page itself has arrived.
        const QUrl url = loggedUrl(tag);
        // On failure the captured log is printed, which shows whether the loader logged something
        // else or nothing at all.
        QVERIFY2(url.isValid() && !url.isEmpty(), qPrintable(g_log.lines().join('\n')));
        const QString text = url.toString();
        // The question mark right after the path makes sure that nothing was put between the page
        // and its context items.
        QVERIFY(text.startsWith(config("H5WebServer") + path + QLatin1Char('?')));
        // The fragment has to close the address. Items placed after the "#" would belong to the
        // fragment, and the query check below would find none.
        QVERIFY(text.endsWith(QStringLiteral("#/")));
        // A list of pairs, not a map, since the order is part of the check. The H5 server appears
        // twice, under two spellings of the key, and both are required.
        const QList<QPair<QString, QString>> expected {
            { "h5Server", config("H5Server") },
            { "LOGO_SERVER_ROOT", kImages },
            { "version", "3.2.1" },
            { "userId", LocalServerFixture::kSignedInUser },
            { "H5SERVER", config("H5Server") },
            { "CMSSERVER", "http://127.0.0.1:9/cms/" },
            { "product", "7" },
            { "appId", "1001" },
        };
        // Compared fully decoded, so it makes no difference whether the colons and slashes of the
        // server addresses were percent-encoded in the query.
        QCOMPARE(QUrlQuery(url).queryItems(QUrl::FullyDecoded), expected);

        QList<rWebLobby*> views { m_panel->ui.web_public };
        // One call of loadChatWeb() has to fill the public and the private view, so both are
        // waited for.
        if (!giftPage)
            views = { m_publicView, m_privateView };
        // Loading is asynchronous, so the view's address is polled for up to 20 seconds.
        // QUrl::path() begins with a slash, which the expected path lacks.
        for (rWebLobby* view : views)
            QTRY_COMPARE_WITH_TIMEOUT(view->url().path(), QLatin1Char('/') + path, 20000);
    }

    // The clear items reach the pages they are meant for and no other.
    void clearItems()
    {
        // An item with type 0 and no further keys is what tells a page to empty its list.
        const QJsonObject clear { { "type", 0 } };
        m_panel->clearChatWeb();
        // The comparison is for exactly one item and needs no waiting, as the recorders have the
        // item as soon as the call returns.
        QCOMPARE(m_publicPage->items, QList<QJsonObject> { clear });
        QCOMPARE(m_privatePage->items, QList<QJsonObject> { clear });
        QVERIFY(m_giftPage->items.isEmpty());
        // Emptied by hand because init() does not run in the middle of a function. Otherwise the
        // first clear items would be taken for a result of the second call.
        m_publicPage->items.clear();
        m_privatePage->items.clear();
        m_panel->clearGiftChatWeb();
        QCOMPARE(m_giftPage->items, QList<QJsonObject> { clear });
        QVERIFY(m_publicPage->items.isEmpty() && m_privatePage->items.isEmpty());
    }

    // The notice with the jump data of a broadcast.
    void systemBubble_data()
    {
        // False passes a null message, the case of a notice that comes without a broadcast.
        QTest::addColumn<bool>("withMessage");
        // The fields of the broadcast that the notice is built from; a field not listed in a row
        // is simply not set on the message.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("border");
        QTest::addColumn<QJsonObject>("extra"); // keys beside "type", "text" and "bubbleUrl"

        // The border is independent of the broadcast: it appears as "bubbleBorder" if it is not
        // empty, and the key is left out otherwise, as the rows with an empty border show.
        QTest::newRow("no message, border")
            << false << QJsonObject() << "b.png" << QJsonObject { { "bubbleBorder", "b.png" } };
        // A room id alone is no jump. Without a type or parameter the item gets no "toQt" object
        // at all, not an empty one.
        QTest::newRow("no jump fields") << true << QJsonObject { { "roomId", "LP1" } } << "" << QJsonObject();
        // A jump of type 3 with an empty parameter falls back on the broadcast's room id, so
        // LP30002 ends up as the parameter.
        QTest::newRow("room jump without param")
            << true << QJsonObject { { "jumpType", 3 }, { "jumpParam", "" }, { "roomId", "LP30002" } } << ""
            << QJsonObject { { "toQt", QJsonObject { { "jumpType", 3 }, { "jumpParam", "LP30002" } } } };
        // The same fields with type 2 get no such fallback: the type is passed on and "jumpParam"
        // is left out, not sent as an empty text.
        QTest::newRow("page jump without param")
            << true << QJsonObject { { "jumpType", 2 }, { "jumpParam", "" }, { "roomId", "LP30002" } } << ""
            << QJsonObject { { "toQt", QJsonObject { { "jumpType", 2 } } } };
        // A page path without a server gets the page server's address in front. The marker is used
        // here and replaced in the test function.
        QTest::newRow("page jump") << true << QJsonObject { { "jumpType", 1 }, { "jumpParam", "h5/act.html" } } << ""
                                   << QJsonObject { { "toQt",
                                          QJsonObject {
                                              { "jumpType", 1 }, { "jumpParam", "@H5WebServer@h5/act.html" } } } };
        // The address is completed even if the type is missing, and "toQt" then holds the
        // parameter alone.
        QTest::newRow("param without type")
            << true << QJsonObject { { "jumpParam", "h5/act.html" } } << ""
            << QJsonObject { { "toQt", QJsonObject { { "jumpParam", "@H5WebServer@h5/act.html" } } } };
        // Empty values are treated differently by key: an empty picture is dropped, while an empty
        // size is handed on as an empty text.
        QTest::newRow("empty picture, empty size")
            << true << QJsonObject { { "jumpImg", "" }, { "jumpImgWidthAndHigh", "" } } << ""
            << QJsonObject { { "jumpImgWidthAndHigh", "" } };
        // The picture path gets the image server in front, and the size travels unchanged as text.
        QTest::newRow("picture and size")
            << true << QJsonObject { { "jumpImg", "act/a.png" }, { "jumpImgWidthAndHigh", "20*20" } } << "b.png"
            << QJsonObject { { "jumpImg", kImages + "act/a.png" }, { "jumpImgWidthAndHigh", "20*20" },
                   { "bubbleBorder", "b.png" } };
    }
    void systemBubble()
    {
        QFETCH(bool, withMessage);
        QFETCH(QJsonObject, fields);
        QFETCH(QString, border);
        QFETCH(QJsonObject, extra);
        // Built for each row, also for the one that then passes null. The shared pointer keeps the
        // message alive during the call, which receives just the raw pointer.
        const RProtoMsgPtr message
            = LocalServerFixture::message(QStringLiteral("ActivityResult.ActivityNotifyBroadcast"), fields);
        m_panel->insertSystemBubbleMsg(QStringLiteral("<font color=#FFFFFF>通知</font>"),
            QStringLiteral("bubble.9.png"), border, withMessage ? message.data() : nullptr);
        QJsonObject expected { { "type", 1 }, { "text", "<font color=#FFFFFF>通知</font>" },
            { "bubbleUrl", "bubble.9.png" } };
        // Starts from the three keys that each notice has and adds the row's own. As the whole
        // item is compared, a key the window adds without need fails the test too.
        for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
            expected.insert(it.key(), it.value());
        // The page server's address stands in for its placeholder.
        QByteArray json = QJsonDocument(expected).toJson(QJsonDocument::Compact);
        // The replacement works on the serialized text and so reaches the value inside the nested
        // "toQt" object without walking the tree. The address is inserted raw, which requires that
        // it has no characters JSON would escape.
        json.replace("@H5WebServer@", config("H5WebServer").toUtf8());
        // Parsed back into an object before comparing, so the order of keys plays no part.
        QCOMPARE(m_publicPage->items, QList<QJsonObject> { QJsonDocument::fromJson(json).object() });
        QVERIFY(m_giftPage->items.isEmpty());
    }

    // The level-up items and the private-view notice.
    void builtItems()
    {
        // Wealth and charm notices are both called before anything is checked, so the comparison
        // also covers that they arrive in the order of the calls, as types 6 and 7.
        m_panel->insertLevelUpNotice(QStringLiteral("小明"), 12);
        m_panel->insertNickNameNotice(QStringLiteral("小红"), QStringLiteral("魅力新星"), 5);
        // Tooltips and the wealth level's name come from the same helpers the window can use, so a
        // change of their wording or of the level table does not break this test. The charm name
        // is passed in by the caller and must come back unchanged.
        const QList<QJsonObject> expected {
            { { "type", 6 }, { "nickName", "小明" }, { "newFunLevel", 12 },
                { "funLevelTooltip", RFunLevelIcon::toolTipText(12, true) },
                { "newFunName", RFunLevelMgr::getInstance()->getLevelNameByLevel(12, false) } },
            { { "type", 7 }, { "nickName", "小红" }, { "newCharmLevel", 5 },
                { "charmLevelTooltip", RCharmLevel::toolTipText(5, true) }, { "newCharmName", "魅力新星" } },
        };
        QCOMPARE(m_publicPage->items, expected);
        // This one must land in the private view. The empty bubble address stays in the item as an
        // empty text.
        m_panel->insertPrivateChatNotice(QStringLiteral("私聊提示"), QString());
        const QJsonObject notice { { "type", 1 }, { "text", "私聊提示" }, { "bubbleUrl", "" } };
        QCOMPARE(m_privatePage->items, QList<QJsonObject> { notice });
    }

    // Each page's messages as its view hands them on: what the window asks
    // for, by page. Numbers given as texts read as their default.
    void pageActions_data()
    {
        // The number is an index into the views array of pageActions(), so the order there and
        // here has to stay the same.
        QTest::addColumn<int>("page"); // 0 public chat, 1 gift messages, 2 room banner
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("effects");
        // Several rows share this refusal. The gift page gives it for noble 90, where the public
        // page opens the noble page instead; for 100 the public page refuses as well.
        const QString special = QStringLiteral("toast:超新星为特殊贵族，无法开通");
        // Read while the rows are built, which is after initTestCase, so the expected addresses
        // carry the server of this run.
        const QString h5 = config("H5WebServer");

        // The first four rows are input that must be ignored silently: text that is no JSON, an
        // array around the object, an action that is no number, and an action nobody handles. None
        // of them may lead to an effect or a toast.
        QTest::newRow("not JSON") << 0 << "publicAction=32" << QStringList();
        QTest::newRow("array") << 0 << R"([{"publicAction":32}])" << QStringList();
        QTest::newRow("action as text") << 0 << R"({"publicAction":"32"})" << QStringList();
        QTest::newRow("unknown action") << 0 << R"({"publicAction":99})" << QStringList();
        QTest::newRow("public: prank panel") << 0 << R"({"publicAction":32})" << QStringList { "prank" };
        QTest::newRow("gift page: prank panel") << 1 << R"({"publicAction":32})" << QStringList { "prank" };
        // The banner view has its own set of messages, so a chat action sent through it does
        // nothing.
        QTest::newRow("banner page: no chat actions") << 2 << R"({"publicAction":32})" << QStringList();

        QTest::newRow("public: noble 90")
            << 0 << R"({"publicAction":2,"nobleId":"90"})" << QStringList { "noble:90,0" };
        QTest::newRow("gift page: noble 90") << 1 << R"({"publicAction":2,"nobleId":"90"})" << QStringList { special };
        QTest::newRow("public: noble 100") << 0 << R"({"publicAction":2,"nobleId":"100"})" << QStringList { special };
        QTest::newRow("gift page: noble 120")
            << 1 << R"({"publicAction":2,"nobleId":"120"})" << QStringList { special };
        // The id is expected as text. The number 90 therefore reads as 0, and since 0 is not one
        // of the refused nobles, the page opens with level 0.
        QTest::newRow("noble id as number") << 0 << R"({"publicAction":2,"nobleId":90})" << QStringList { "noble:0,0" };
        // With id "90" alone the gift page would refuse. The numeric level takes precedence over
        // the id, so the request goes out with 30.
        QTest::newRow("noble level wins")
            << 1 << R"({"publicAction":2,"nobleId":"90","nobleLevel":30})" << QStringList { "noble:30,0" };

        // The page's path comes from row 16 of the table loaded in setup, with the page server in
        // front. The scene value decides the tab: 0 gives "tab=true", and 2 in the next row gives
        // "tab=false".
        QTest::newRow("public: scene page")
            << 0 << R"({"publicAction":3,"scene":0})"
            << QStringList { "browser:" + h5 + "h5/scene/index.html?roomId=http://127.0.0.1:9/res/&tab=true,1,0" };
        QTest::newRow("public: scene record")
            << 0 << R"({"publicAction":3,"scene":2})"
            << QStringList { "browser:" + h5 + "h5/scene/index.html?roomId=http://127.0.0.1:9/res/&tab=false,1,0" };
        // The gift page does not know this action, though the public page opens a page for it.
        QTest::newRow("gift page: no scene page") << 1 << R"({"publicAction":3})" << QStringList();

        QTest::newRow("public: enter room")
            << 0 << R"({"publicAction":8,"roomId":"LP30002"})" << QStringList { "enter:LP30002,1,0" };
        QTest::newRow("gift page: no room entry") << 1 << R"({"publicAction":8,"roomId":"LP30002"})" << QStringList();

        // Jump type 1 opens the page at half size and type 2 at full size, which is the first flag
        // behind the address. The toast flag is 0 in each of these rows.
        QTest::newRow("public: half page") << 0 << R"({"publicAction":33,"jumpType":1,"jumpParam":"http://x/a"})"
                                           << QStringList { "browser:http://x/a,1,0" };
        QTest::newRow("public: full page") << 0 << R"({"publicAction":33,"jumpType":2,"jumpParam":"http://x/a"})"
                                           << QStringList { "browser:http://x/a,0,0" };
        // An empty address is dropped before the request, so no blank browser window is asked for.
        QTest::newRow("public: page without address")
            << 0 << R"({"publicAction":33,"jumpType":1,"jumpParam":""})" << QStringList();
        // Type 3 takes the parameter as a room id. Unlike the plain entry of action 8, it also
        // asks for the check of the user's own live, hence the second 1.
        QTest::newRow("public: room jump")
            << 0 << R"({"publicAction":33,"jumpType":3,"jumpParam":"LP30003"})" << QStringList { "enter:LP30003,1,1" };
        QTest::newRow("public: other jump")
            << 0 << R"({"publicAction":33,"jumpType":5,"jumpParam":"http://x/a"})" << QStringList();
        // "1" as text reads as 0, which is no jump type the public page acts on. It is not
        // converted to a half page.
        QTest::newRow("public: jump type as text")
            << 0 << R"({"publicAction":33,"jumpType":"1","jumpParam":"http://x/a"})" << QStringList();
        // The public page ignores type 5 while the gift page opens the address for it, at full
        // size. On the gift page only the half flag depends on the type in these two rows.
        QTest::newRow("gift page: any jump opens")
            << 1 << R"({"publicAction":33,"jumpType":5,"jumpParam":"http://x/a"})"
            << QStringList { "browser:http://x/a,0,0" };
        QTest::newRow("gift page: half jump") << 1 << R"({"publicAction":33,"jumpType":1,"jumpParam":"http://x/a"})"
                                              << QStringList { "browser:http://x/a,1,0" };
    }
    void pageActions()
    {
        QFETCH(int, page);
        QFETCH(QString, message);
        QFETCH(QStringList, effects);
        // The order must match the numbers in the "page" column: public chat, gift messages, room
        // banner.
        rWebLobby* views[] = { m_publicView, m_panel->ui.web_public, m_panel->ui.webLargeBanner };
        // The view's signal is emitted directly, past the bridge object, so no page has to be
        // loaded and the bridge's check of the page's server plays no part. That check has its own
        // test in foreignPageRefused().
        emit views[page]->sigReceiveFromWebPage(message);
        // Compared at once, without waiting, because the handlers run within the emit. For rows
        // without effects this shows that nothing was asked for during the call.
        QCOMPARE(m_effects->list, effects);
    }

    // The gift send of a page: the anchor, gift, count and room of the
    // message, one group; a count given as text reads as 0.
    void pageGiftSend_data()
    {
        // The key for the gift is spelled "gitfId" in the message. The handler reads it in this
        // spelling, so correcting it in the rows alone would break the send.
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("count");
        QTest::newRow("count") << R"({"publicAction":16,"anchorId":"30002","gitfId":"1001","num":3,"roomId":"LP30002"})"
                               << 3;
        QTest::newRow("count as text")
            << R"({"publicAction":16,"anchorId":"30002","gitfId":"1001","num":"3","roomId":"LP30002"})" << 0;
    }
    void pageGiftSend()
    {
        QFETCH(QString, message);
        QFETCH(int, count);
        const QString command = QStringLiteral("BagCmd.sendGiftNew");
        // The server keeps its requests for the whole run, so the growth of the list is checked
        // and not its length.
        const int before = m_server.requests(command).size();
        // The gift-message page has no gift send.
        emit m_panel->ui.web_public->sigReceiveFromWebPage(message);
        // Both views get the same message, but one request is expected in total. It comes from the
        // public page.
        emit m_publicView->sigReceiveFromWebPage(message);
        // The request goes over the connection to the local server, so its arrival is polled for.
        QTRY_COMPARE(m_server.requests(command).size(), before + 1);
        const RProtoMsgPtr sent = m_server.requests(command).last().message;
        QString userId, giftId, roomId;
        // Both start at -1 so that a number that was never filled in cannot pass for the 0 that
        // the "count as text" row expects.
        qint32 giftNum = -1, groupNum = -1;
        sent->getString(QStringLiteral("userId"), userId);
        sent->getString(QStringLiteral("giftId"), giftId);
        sent->getString(QStringLiteral("roomId"), roomId);
        sent->getInt32(QStringLiteral("giftNum"), giftNum);
        sent->getInt32(QStringLiteral("groupNum"), groupNum);
        // The message's anchorId arrives as the request's userId: the field names the receiver of
        // the gift, not the signed-in user.
        QCOMPARE(userId, QStringLiteral("30002"));
        QCOMPARE(giftId, QStringLiteral("1001"));
        QCOMPARE(roomId, QStringLiteral("LP30002"));
        QCOMPARE(giftNum, count);
        // The page's message has no group number, so the 1 is supplied by the client.
        QCOMPARE(groupNum, 1);
    }

    // The public-chat page's requests: the server's refusal is shown with its
    // own text, a success only where a success has something to say.
    void pageRequests_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("toast"); // empty: none
        // Jump type 4 is a subscription, not a page: the parameter goes to the server as an id.
        // The server accepts 880001 and refuses "abc", and either answer has a toast.
        QTest::newRow("subscribe") << R"({"publicAction":33,"jumpType":4,"jumpParam":"880001"})"
                                   << "ActivityCmd.subscribeMarry"
                                   << "订阅成功";
        QTest::newRow("subscribe refused") << R"({"publicAction":33,"jumpType":4,"jumpParam":"abc"})"
                                           << "ActivityCmd.subscribeMarry"
                                           << "婚礼不存在";
        // A successful answer to this request shows no toast, so the expected text is empty and
        // the test takes its other branch. With an empty rainId, as in the next row, the server
        // refuses and its text is shown.
        QTest::newRow("packet catches") << R"({"publicAction":18,"rainId":"r1","param":"qt_widget"})"
                                        << "RedPacketCmd.getRedPacketRewardDetailList"
                                        << "";
        QTest::newRow("packet catches refused") << R"({"publicAction":18,"rainId":"","param":"qt_widget"})"
                                                << "RedPacketCmd.getRedPacketRewardDetailList"
                                                << "红包不存在";
    }
    void pageRequests()
    {
        QFETCH(QString, message);
        QFETCH(QString, command);
        QFETCH(QString, toast);
        const int before = m_server.requests(command).size();
        emit m_publicView->sigReceiveFromWebPage(message);
        // Makes sure that the request itself went out. Without this, a row that expects no toast
        // could pass although nothing was ever sent.
        QTRY_COMPARE(m_server.requests(command).size(), before + 1);
        // An absent toast cannot be waited for directly, so a second request that is sure to be
        // refused serves as an end marker. If the first reply had shown a toast, the list would
        // hold two entries and never equal the single one expected.
        if (toast.isEmpty()) {
            // Replies come in order: once a later refusal is shown, this
            // reply was handled, without a toast.
            emit m_publicView->sigReceiveFromWebPage(
                QStringLiteral(R"({"publicAction":33,"jumpType":4,"jumpParam":"0"})"));
            QTRY_COMPARE(m_effects->list, QStringList { "toast:婚礼不存在" });
        } else {
            QTRY_COMPARE(m_effects->list, QStringList { "toast:" + toast });
        }
    }

    // A name clicked on either chat page opens that user's card; the vote
    // link opens the vote panel.
    void userCardAndVotes()
    {
        // Cards left open by earlier steps are closed first, so a card found below was opened by
        // the click.
        rUserInfoPanelManager* cards = rUserInfoPanelManager::getInstance();
        cards->closeAll();
        emit m_panel->ui.web_public->sigReceiveFromWebPage(QStringLiteral(R"({"publicAction":1,"userId":"10002"})"));
        // The card need not be there when the emit returns, so the manager is asked repeatedly for
        // up to 10 seconds. A different user per page keeps the second check from finding the
        // first page's card.
        QTRY_VERIFY_WITH_TIMEOUT(cards->panel(QStringLiteral("10002")), 10000);
        emit m_publicView->sigReceiveFromWebPage(QStringLiteral(R"({"publicAction":1,"userId":"10003"})"));
        QTRY_VERIFY_WITH_TIMEOUT(cards->panel(QStringLiteral("10003")), 10000);
        cards->closeAll();

        voteMenu* votes = voteMenu::getInstance();
        votes->hide();
        // With voting off, the link is answered by a toast and the panel stays hidden. The effects
        // are emptied first, since the card steps above may have left some.
        loadRoomVotes(QStringLiteral("0"));
        m_effects->list.clear();
        emit m_publicView->sigReceiveFromWebPage(QStringLiteral(R"({"publicAction":17,"voteType":1})"));
        QCOMPARE(m_effects->list, QStringList { "toast:未开启房间投票" });
        QVERIFY(votes->isHidden());
        loadRoomVotes(QStringLiteral("1"));
        // Voting is on again by now, so the panel staying hidden shows that the gift page does not
        // handle the vote link. The same message from the public page right after it opens the
        // panel.
        emit m_panel->ui.web_public->sigReceiveFromWebPage(QStringLiteral(R"({"publicAction":17,"voteType":1})"));
        QVERIFY(votes->isHidden());
        emit m_publicView->sigReceiveFromWebPage(QStringLiteral(R"({"publicAction":17,"voteType":1})"));
        QTRY_VERIFY(votes->isVisible());
        votes->hide();
    }

    // A message of a page on a server that is not configured never reaches
    // the handlers; the same message from the chat page does.
    void foreignPageRefused()
    {
        // Starts from the configured server's page, so that the first message through the bridge
        // is one that has to be accepted.
        m_panel->loadChatWeb();
        QTRY_COMPARE_WITH_TIMEOUT(m_publicView->url().path(), QStringLiteral("/h5/pzChatList/index.html"), 20000);
        // The bridge is fetched once and used for the whole test, also after the view has moved to
        // the foreign address and back.
        WebConnect* bridge = bridgeOf(m_publicView);
        QVERIFY(bridge);
        const QString send
            = QStringLiteral(R"({"publicAction":16,"anchorId":"30002","gitfId":"1001","num":1,"roomId":"LP30002"})");
        const QString command = QStringLiteral("BagCmd.sendGiftNew");
        // The counter-check: the message gets through while the chat page is shown. Without it,
        // the silence further down could just as well come from a bridge that delivers nothing.
        bridge->JsToCpp(QStringLiteral(R"({"publicAction":32})"));
        QCOMPARE(m_effects->list, QStringList { "prank" });

        // Counted ahead of the foreign messages, so a gift sent by the foreign page would be part
        // of the difference as well.
        const int before = m_server.requests(command).size();
        // Host and path are those of a local chat page and just the port differs, so the port has
        // to be part of the comparison for the message to be refused. No server has to answer
        // there, as the test waits for the view's address and not for a loaded page.
        m_publicView->setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/h5/pzChatList/index.html")));
        QTRY_COMPARE(m_publicView->url().port(), 1);
        // Removes the "prank" of the accepted message, so an empty list now means that the foreign
        // ones had no effect.
        m_effects->list.clear();
        bridge->JsToCpp(QStringLiteral(R"({"publicAction":32})"));
        bridge->JsToCpp(send);
        QVERIFY(m_effects->list.isEmpty());
        // One log line per dropped message. The accepted one before the switch must not have
        // written this line, or the count would be three.
        QCOMPARE(g_log.lines().filter(QStringLiteral("foreign page dropped")).size(), 2);
        // The page's own messages still arrive after the foreign ones were dropped.
        m_panel->loadChatWeb();
        // Waiting for the port, not the path, since the path was the same on the foreign server
        // and would match too early.
        QTRY_COMPARE_WITH_TIMEOUT(m_publicView->url().port(), QUrl(config("H5WebServer")).port(), 20000);
        bridge->JsToCpp(send);
        QTRY_COMPARE(m_server.requests(command).size(), before + 1);
    }

    // The world's public-chat page draws every item it is sent readably; only
    // a notice's text is markup, and of that only the harmless part.
    void publicPageDrawsItems_data()
    {
        QTest::addColumn<QJsonObject>("item");
        // The text must appear somewhere in the page's visible text; it need not be the whole
        // line.
        QTest::addColumn<QString>("shown");
        // The font tag is allowed markup, so its text remains without the tag. The script and the
        // picture's error handler must be gone, which the checks at the end of the test function
        // look for in the page itself.
        QTest::newRow("notice") << QJsonObject { { "type", 1 },
            { "text",
                "<font color=#FF9C00>公告</font><script>document.title='x'</script><img src=x onerror=alert(1)>" },
            { "bubbleUrl", "" } }
                                << "公告";
        // A "toQt" object adds a link behind the text.
        QTest::newRow("notice with a room jump") << QJsonObject { { "type", 1 }, { "text", "去看看" },
            { "bubbleUrl", "" }, { "toQt", QJsonObject { { "jumpType", 3 }, { "jumpParam", "LP10002" } } } }
                                                 << "去看看 [查看]";
        // Names are plain text. The tags in this name must be readable as characters and must not
        // make anything bold.
        QTest::newRow("lucky gift") << QJsonObject { { "type", 3 }, { "fromName", "<b>甲</b>" }, { "toName", "乙" } }
                                    << "<b>甲</b> 送给 乙";
        QTest::newRow("award") << QJsonObject { { "type", 5 }, { "mod", 2 },
            { "notifyText", "<font color=#FCEE68>锦鲤</font>钓到了" } }
                               << "锦鲤钓到了";
        QTest::newRow("wealth level") << QJsonObject { { "type", 6 }, { "nickName", "小明" }, { "newFunLevel", 12 },
            { "newFunName", "富豪" } } << "恭喜 小明 财富等级升至 Lv.12富豪";
        QTest::newRow("charm level") << QJsonObject { { "type", 7 }, { "nickName", "小红" }, { "newCharmLevel", 5 },
            { "newCharmName", "新星" } }
                                     << "恭喜 小红 魅力等级升至 Lv.5新星";
        // The chat text arrives with its special characters as entities and is shown decoded: the
        // reader sees "<b>" as typed, not the entity and not an element.
        QTest::newRow("chat") << QJsonObject { { "type", 10 }, { "userId", "10002" }, { "userName", "星河主播" },
            { "text", "你好 &lt;b&gt;" } }
                              << "星河主播：你好 <b>";
        // The broadcast is itself JSON packed into a text value, so the page has to parse it a
        // second time. The tags within its content are removed, and the empty "text" is not what
        // is shown.
        QTest::newRow("float notice") << QJsonObject { { "type", 10 }, { "userId", "10001" }, { "userName", "主播" },
            { "text", "" }, { "RoomFloatNotifyBroadcast", "{\"content\": \"直播间<b>公告</b>\"}" } }
                                      << "[公告] 直播间公告";
        QTest::newRow("private chat") << QJsonObject { { "type", 11 }, { "userId", "10003" }, { "userName", "观众" },
            { "text", "悄悄话" } } << "观众：悄悄话";
        QTest::newRow("rain result") << QJsonObject { { "type", 18 }, { "hongbaoId", "h1" } } << "[查看结果]";
        QTest::newRow("packet rain result") << QJsonObject { { "type", 19 }, { "activityId", "a1" } } << "[查看手气]";
        // With "inRoom" false the line offers a link to the room. The row after it is already in
        // the room and names the reward instead.
        QTest::newRow("activity template") << QJsonObject { { "type", 20 }, { "nickName", "小明" }, { "time", "3" },
            { "roomId", "LP10002" }, { "inRoom", false } }
                                           << "[去看看]";
        // The template names what was won, the notice how long it lasts.
        QTest::newRow("activity template reward") << QJsonObject { { "type", 20 }, { "nickName", "小明" },
            { "time", "7天" }, { "templateId", "95" }, { "roomId", "LP10001" }, { "inRoom", true } }
                                                  << "小明 在活动中获得了奖励 超级跑车 7天";
        QTest::newRow("rain") << QJsonObject { { "type", 26 }, { "rainId", "r1" }, { "rainMessage", "红包雨来了" },
            { "param", "qt_widget" } }
                              << "红包雨来了 [查看领取详情]";
        QTest::newRow("prank gift") << QJsonObject { { "type", 40 }, { "userName", "小明" }, { "count", 2 } }
                                    << "小明 的整蛊礼物已失效 2 个";
    }
    void publicPageDrawsItems()
    {
        QFETCH(QJsonObject, item);
        QFETCH(QString, shown);
        // The page is loaded once and then reused by the following rows, which saves a load for
        // each of them.
        if (m_publicView->url().path() != QLatin1String("/h5/pzChatList/index.html")) {
            // The spy is created before the load starts, so the signal cannot be missed. It
            // watches the public view alone, though the call loads the private one too.
            QSignalSpy loaded(m_publicView, &QWebEngineView::loadFinished);
            m_panel->loadChatWeb();
            QVERIFY(loaded.wait(20000));
        }
        // The channel comes up after the load: send until the line shows.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The macro evaluates this function again on each poll. Clearing first keeps one
                // copy of the item in the list, however many attempts are needed.
                m_panel->clearChatWeb();
                m_panel->sendToChatWeb(item);
                return pageText(m_publicView).contains(shown);
            }(),
            20000);
        // Counts forbidden elements in the page's tree, since visible text alone would not reveal
        // them. The number is turned into text because pageText() hands back a text.
        QCOMPARE(pageText(m_publicView, "String(document.querySelectorAll('#list script, #list [onerror]').length)"),
            QStringLiteral("0"));
        // Zero in each row, also where a name or text contained a "b" tag: those must have become
        // characters or been removed.
        QCOMPARE(pageText(m_publicView, "String(document.querySelectorAll('#list b').length)"), QStringLiteral("0"));
        // The script in the "notice" row would have changed the title to "x", so the unchanged
        // title shows that it did not run.
        QCOMPARE(pageText(m_publicView, "document.title"), QStringLiteral("公聊"));
    }

    // A click on a name or a link of the page sends the page's message.
    void publicPageClicks()
    {
        // This function loads no page itself. It works on the public page that the functions
        // before it left open.
        rUserInfoPanelManager* cards = rUserInfoPanelManager::getInstance();
        cards->closeAll();
        m_panel->clearChatWeb();
        m_panel->sendToChatWeb(
            QJsonObject { { "type", 10 }, { "userId", "10003" }, { "userName", "观众" }, { "text", "hi" } });
        // The click below needs the element to exist, and items reach the page asynchronously, so
        // the line is awaited first.
        QTRY_VERIFY(pageText(m_publicView).contains(QStringLiteral("观众：hi")));
        // The trailing empty text becomes the script's value, because click() itself returns
        // nothing. The selector takes the first name in the list, which is why the list was
        // cleared before.
        pageText(m_publicView, "document.querySelector('#list .name').click(), ''");
        QTRY_VERIFY_WITH_TIMEOUT(cards->panel(QStringLiteral("10003")), 10000);
        cards->closeAll();
        // The line for a prank gift ends in a link of class "act". It is the first one in the
        // list, as the chat line above it has no such link for the click to hit.
        m_panel->sendToChatWeb(QJsonObject { { "type", 40 }, { "userName", "小明" }, { "count", 1 } });
        QTRY_VERIFY(pageText(m_publicView).contains(QStringLiteral("[去整蛊]")));
        m_effects->list.clear();
        pageText(m_publicView, "document.querySelector('#list .act').click(), ''");
        QTRY_COMPARE(m_effects->list, QStringList { "prank" });

        // A right click on a sender's name asks the client for the sender's menu.
        rChatWebContextMenu* menu = rChatWebContextMenu::getInstance();
        // Hidden beforehand, so that a visible menu further down is the result of this right
        // click.
        menu->menu()->hide();
        m_panel->clearChatWeb();
        m_panel->sendToChatWeb(
            QJsonObject { { "type", 10 }, { "userId", "10004" }, { "userName", "橘子" }, { "text", "hi" } });
        QTRY_VERIFY(pageText(m_publicView).contains(QStringLiteral("橘子：hi")));
        // The event is made by script and has to bubble, so that a handler on an enclosing element
        // sees it as it would a real right click.
        pageText(m_publicView,
            "document.querySelector('#list .name').dispatchEvent(new MouseEvent('contextmenu', {bubbles: true})), ''");
        QTRY_VERIFY(menu->menu()->isVisible());
        // The menu must belong to the sender of the clicked line, with id and name both handed
        // over by the page.
        QCOMPARE(menu->userId(), QStringLiteral("10004"));
        QCOMPARE(menu->userName(), QStringLiteral("橘子"));
        menu->menu()->hide();
    }

    // The chat follows new lines while the reader is at its end; a reader
    // who scrolled back keeps the place as lines come, also once the oldest
    // lines give way to new ones, and follows again from the end.
    void publicPageKeepsTheReadersPlace()
    {
        if (m_publicView->url().path() != QLatin1String("/h5/pzChatList/index.html")) {
            QSignalSpy loaded(m_publicView, &QWebEngineView::loadFinished);
            m_panel->loadChatWeb();
            QVERIFY(loaded.wait(20000));
        }
        // Scroll positions and heights depend on a laid-out page, so the window must really be on
        // screen before anything is measured.
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        m_panel->clearChatWeb();
        // Each line carries its number in its text, which is how topOf() finds it again after the
        // list has shifted.
        const auto say = [this](int n) {
            m_panel->sendToChatWeb(QJsonObject { { "type", 10 }, { "userId", "10003" }, { "userName", "观众" },
                { "text", QStringLiteral("第%1句").arg(n) } });
        };
        const auto lines = [this] {
            return pageText(m_publicView, "String(document.querySelectorAll('#list .line').length)").toInt();
        };
        // Where a line's top is in the window, and how far the page is from its end.
        const auto topOf = [this](int n) {
            return pageText(m_publicView,
                QStringLiteral(
                    "(function(){var t='';document.querySelectorAll('#list .line').forEach(function(l){"
                    "if(l.textContent.endsWith('第%1句'))t=String(Math.round(l.getBoundingClientRect().top));});"
                    "return t;})()")
                    .arg(n));
        };
        // Zero at the very end: with 5000 px of content, scrolled to 4400 in a window 600 px high,
        // the result is 5000 - 4400 - 600 = 0. The tests allow up to 8 px, so rounding does not
        // matter.
        const auto fromTheEnd = [this] {
            return pageText(m_publicView,
                "(function(){var r=document.scrollingElement||document.documentElement;"
                "return String(Math.round(r.scrollHeight-r.scrollTop-window.innerHeight));})()")
                .toInt();
        };
        int said = 0;
        // The channel may come up after the load: the first line is sent
        // until it shows.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Each attempt empties the page and sets the counter back to 1, so that the page's
                // lines and the counter agree once the channel is up.
                m_panel->clearChatWeb();
                say(said = 1);
                return lines() == 1;
            }(),
            20000);
        while (said < 60) {
            say(++said);
        }
        QTRY_COMPARE(lines(), 60);
        // If all lines fitted into the window there would be nothing to scroll, and the checks
        // below would hold without proving anything.
        QVERIFY(
            pageText(m_publicView, "String(document.body.scrollHeight > window.innerHeight)") == QLatin1String("true"));
        QTRY_VERIFY(fromTheEnd() <= 8);

        // Back to line 20; lines come, and then the oldest give way (the page
        // keeps 200).
        pageText(m_publicView,
            "(function(){document.querySelectorAll('#list .line')[19].scrollIntoView(true);return '';})()");
        const QString place = topOf(20);
        QVERIFY(!place.isEmpty());
        while (said < 230) {
            say(++said);
        }
        QTRY_COMPARE(pageText(m_publicView, "document.querySelector('#list .line:last-child').textContent")
                         .endsWith(QStringLiteral("第230句")),
            true);
        QCOMPARE(lines(), 200);
        QCOMPARE(topOf(20), QString()); // gone with the oldest
        // Losing the line being read must not throw the reader to the end of the list.
        QVERIFY(fromTheEnd() > 8);

        // Scrolled back among lines that stay: they stay where they are.
        pageText(m_publicView,
            "(function(){document.querySelectorAll('#list .line')[50].scrollIntoView(true);return '';})()");
        // The number of the line at index 50: 230 - 200 + 51 = 81, as the oldest remaining line is
        // 31 and sits at index 0.
        const int kept = said - 200 + 51;
        const QString keptPlace = topOf(kept);
        QVERIFY(!keptPlace.isEmpty());
        for (int i = 0; i < 5; ++i) {
            say(++said);
        }
        QTRY_VERIFY(pageText(m_publicView, "document.querySelector('#list .line:last-child').textContent")
                        .endsWith(QStringLiteral("第%1句").arg(said)));
        // Same rounded pixel position as before the five lines came.
        QCOMPARE(topOf(kept), keptPlace);

        // At the end again, the page follows.
        pageText(m_publicView, "(function(){window.scrollTo(0, document.body.scrollHeight);return '';})()");
        QTRY_VERIFY(fromTheEnd() <= 8);
        // One more line after returning to the end. The distance is checked again once it is
        // shown, as following must resume and not just the one jump hold.
        say(++said);
        QTRY_VERIFY(pageText(m_publicView, "document.querySelector('#list .line:last-child').textContent")
                        .endsWith(QStringLiteral("第%1句").arg(said)));
        QTRY_VERIFY(fromTheEnd() <= 8);
        // Leaves an empty list, so that the 200 lines do not slow down or disturb the functions
        // that follow.
        m_panel->clearChatWeb();
    }

    // A name of 2,000 characters keeps each chat line to a few lines of the
    // page: names, gift and stamp names are cut to a width, on one line.
    void chatPagesCutLongNames_data()
    {
        // Four characters repeated 500 times make the 2,000. There is no blank in them.
        const QString name = QStringLiteral("超长昵称").repeated(500);
        // Used as both giver and receiver, so gift lines carry the long name on either side.
        const QJsonObject party { { "userId", "70002" }, { "nickName", name } };
        QTest::addColumn<bool>("giftPage");
        QTest::addColumn<QJsonObject>("item");
        // In the rows from here on, the long text stands in the fields for people's names and,
        // where the type has one, in the gift, stamp or guard name, because a single uncut field
        // would be enough to blow up the line.
        QTest::newRow("gift") << true
                              << QJsonObject { { "type", 2 }, { "fromInfo", party }, { "toInfo", party },
                                     { "giftName", name }, { "giftNum", 1 }, { "groupNum", 1 } };
        QTest::newRow("lucky gift") << true
                                    << QJsonObject { { "type", 2 }, { "fromInfo", party }, { "toInfo", party },
                                           { "giftName", "礼物" }, { "giftNum", 1 }, { "luckyGiftId", "L1" },
                                           { "luckyGiftName", name } };
        QTest::newRow("stamp") << true
                               << QJsonObject { { "type", 4 }, { "fromName", name }, { "toName", name },
                                      { "stampName", name }, { "duration", 5 } };
        QTest::newRow("entry") << true << QJsonObject { { "type", 9 }, { "userId", "70002" }, { "userName", name } };
        QTest::newRow("head stamp") << true
                                    << QJsonObject { { "type", 15 }, { "fromInfo", party }, { "toInfo", party },
                                           { "headStampName", name } };
        QTest::newRow("prank menu") << true
                                    << QJsonObject { { "type", 23 }, { "userId", "70002" }, { "userName", name } };
        QTest::newRow("chat") << false
                              << QJsonObject { { "type", 10 }, { "userId", "70002" }, { "userName", name },
                                     { "text", "你好" }, { "fansGuardName", name } };
        QTest::newRow("private chat") << false
                                      << QJsonObject { { "type", 11 }, { "userId", "70002" }, { "userName", name },
                                             { "text", "你好" } };
        QTest::newRow("lucky gift notice")
            << false << QJsonObject { { "type", 3 }, { "fromName", name }, { "toName", name } };
        QTest::newRow("wealth level") << false
                                      << QJsonObject { { "type", 6 }, { "nickName", name }, { "newFunLevel", 12 },
                                             { "newFunName", "富豪" } };
        QTest::newRow("charm level") << false
                                     << QJsonObject { { "type", 7 }, { "nickName", name }, { "newCharmLevel", 5 },
                                            { "newCharmName", "新星" } };
        QTest::newRow("activity award") << false
                                        << QJsonObject { { "type", 20 }, { "nickName", name }, { "time", "3" } };
        QTest::newRow("prank gift") << false << QJsonObject { { "type", 40 }, { "userName", name }, { "count", 2 } };
    }
    void chatPagesCutLongNames()
    {
        QFETCH(bool, giftPage);
        QFETCH(QJsonObject, item);
        rWebLobby* view = giftPage ? m_panel->ui.web_public : m_publicView;
        const QString path
            = giftPage ? QStringLiteral("/h5/pzChatListGift/index.html") : QStringLiteral("/h5/pzChatList/index.html");
        // Loads the page the row needs unless the view already shows it. Consecutive rows of the
        // same page share one load.
        if (view->url().path() != path) {
            QSignalSpy loaded(view, &QWebEngineView::loadFinished);
            if (giftPage)
                m_panel->loadWebPublic();
            else
                m_panel->loadChatWeb();
            QVERIFY(loaded.wait(20000));
        }
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        // Clears before sending, so the page holds one line at most and the first ".line" is the
        // item under test, also after repeated attempts.
        const auto send = [this, giftPage](const QJsonObject& line) {
            if (giftPage) {
                m_panel->clearGiftChatWeb();
                m_panel->sendToGiftChatWeb(line);
            } else {
                m_panel->clearChatWeb();
                m_panel->sendToChatWeb(line);
            }
        };
        // The lines the page's one line takes, and how wide the page is.
        const auto lines = [view] {
            return pageText(view,
                "(function(){var l=document.querySelector('#list .line');if(!l)return '';"
                "var s=getComputedStyle(l);var h=l.clientHeight-parseFloat(s.paddingTop)-parseFloat(s.paddingBottom);"
                "return String(Math.round(h/parseFloat(s.lineHeight)));})()");
        };
        // The channel may come up after the load: sent until the line shows.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                send(item);
                return !lines().isEmpty();
            }(),
            20000);
        // The width is checked because the limit of three lines means something only on a page of
        // usable width. On a very narrow one even short texts would wrap.
        const int width = pageText(view, "String(document.getElementById('list').clientWidth)").toInt();
        QVERIFY2(width >= 200, qPrintable(QStringLiteral("the page is %1 px wide").arg(width)));
        // The message gives the count, the width and the first 80 characters, as the full text
        // would fill the log with the long name.
        QVERIFY2(lines().toInt() <= 3,
            qPrintable(QStringLiteral("%1 lines on a page %2 px wide: %3")
                           .arg(lines())
                           .arg(width)
                           .arg(pageText(view, "document.querySelector('#list .line').textContent").left(80))));
        // The name is cut, not dropped: its start shows.
        QVERIFY(
            pageText(view, "document.querySelector('#list .line').textContent").contains(QStringLiteral("超长昵称")));
        if (giftPage)
            m_panel->clearGiftChatWeb();
        else
            m_panel->clearChatWeb();
    }

    // The gift lines of a room's reloaded history carry the gift's picture,
    // not its name: the gift page names the gift from the gift table, in
    // another anchor's room as in the host's own.
    void giftPageNamesTheHistorysGifts()
    {
        // QFile::copy() does not overwrite, so a copy left by an earlier run has to go first or
        // the next check would fail.
        QFile::remove(QStringLiteral("GiftList_pages.json"));
        // The table comes from the resources built into the test and is copied to a real file,
        // whose path is then given to the loader.
        QVERIFY(QFile::copy(QStringLiteral(":/world/dataTable/GiftList.json"), QStringLiteral("GiftList_pages.json")));
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(QStringLiteral("GiftList_pages.json")));
        rWebLobby* view = m_panel->ui.web_public;
        if (view->url().path() != QLatin1String("/h5/pzChatListGift/index.html")) {
            QSignalSpy loaded(view, &QWebEngineView::loadFinished);
            m_panel->loadWebPublic();
            QVERIFY(loaded.wait(20000));
        }
        // The channel may come up after the load: asked again until lines show.
        const auto giftLines = [this, view] {
            return pageText(view,
                "Array.prototype.map.call(document.querySelectorAll('#list .line'), function (l) {"
                " return l.textContent; }).filter(function (t) { return t.indexOf(' 送给 ') >= 0; }).join('\\n')");
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Each attempt empties the page and asks for the history anew. The inner wait
                // leaves up to 2 seconds for the answer; without it, the next poll would clear the
                // page before the lines could arrive. One line break in the joined text means at
                // least two gift lines.
                m_panel->clearGiftChatWeb();
                RAddHunderdMsg::getInstance()->getHunderdMsg(QStringLiteral("LP10002"));
                return QTest::qWaitFor([&] { return giftLines().count(QLatin1Char('\n')) >= 1; }, 2000);
            }(),
            20000);
        // Two different gifts must be named, so a page that gives every line the same name would
        // fail.
        QTRY_VERIFY2(giftLines().contains(QStringLiteral("荧光棒")) && giftLines().contains(QStringLiteral("玫瑰")),
            qPrintable(giftLines()));
        // No line may show the general word for a gift in the place where the name belongs.
        QVERIFY2(!giftLines().contains(QStringLiteral(" 礼物")), qPrintable(giftLines()));
        m_panel->clearGiftChatWeb();
    }

    // The room title keeps to the title row: a long anchor name does not widen
    // the window.
    void roomTitleCutsLongNames()
    {
        const QString anchor = QStringLiteral("70003");
        // Registers a user with the given name under the same id each time and has the panel show
        // it as the anchor. The second call must therefore take the place of the first user's data
        // for the title to change.
        const auto title = [&](const QString& name) {
            QSharedPointer<rUserInfo> user(new rUserInfo(anchor));
            user->m_strNickName = name;
            rUserInfoManager::getInstance()->addUserInfo(user);
            m_panel->sltShowUserInfoEx(anchor, true);
            return m_panel->ui.label_liveRoomName->text();
        };
        // Kept and put back at the end, as the manager is shared by the whole run.
        const int liveMode = RLiveMgr::getInstance()->m_liveMode;
        RLiveMgr::getInstance()->m_liveMode = 1;
        QCOMPARE(title(QStringLiteral("小明")), QStringLiteral("小明的直播间"));
        // The window's minimum width with a short name is the measure for the long one. Comparing
        // the two needs no fixed number that would depend on fonts.
        const int shortWidth = m_panel->minimumSizeHint().width();
        const QString shown = title(QStringLiteral("超长昵称").repeated(500));
        QVERIFY(shown.startsWith(QStringLiteral("超长昵称")));
        // The cut is made in the name, not in the finished title: the ellipsis stands before the
        // suffix, which stays complete.
        QVERIFY(shown.endsWith(QStringLiteral("…的直播间")));
        QVERIFY2(m_panel->ui.label_liveRoomName->sizeHint().width() <= 300,
            qPrintable(QString::number(m_panel->ui.label_liveRoomName->sizeHint().width())));
        // The label's size must not reach the window's layout, or a long name would force the
        // window wider.
        QCOMPARE(m_panel->minimumSizeHint().width(), shortWidth);
        RLiveMgr::getInstance()->m_liveMode = liveMode;
    }

    // The banner page: item 40 on the configured server's domain; the log
    // line hides the session id and the tick token; a click is reported.
    void bannerPage()
    {
        // Values that cannot occur in the log by chance, so finding one there means that it was
        // written out.
        setConfig("sessionId", QStringLiteral("S3cr3tSessionValue"));
        RLiveMgr::getInstance()->m_tickToken = QStringLiteral("T1ckT0kenSecretValue");
        m_panel->loadRoomWeb();
        const QStringList lines = g_log.lines().filter(QStringLiteral("load banner:"));
        // One load writes one such line. The checks below look at the first line and would
        // overlook secrets in a second.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(!lines.first().contains(QStringLiteral("S3cr3tSessionValue")), qPrintable(lines.first()));
        QVERIFY2(!lines.first().contains(QStringLiteral("T1ckT0kenSecretValue")), qPrintable(lines.first()));
        // The key is still there although its value is not. This also tells a hidden value from an
        // address that was logged without its query.
        QVERIFY(lines.first().contains(QStringLiteral("sessionId=")));
        // The view itself gets the secrets: the page lies on an own server.
        QTRY_COMPARE_WITH_TIMEOUT(
            QUrlQuery(m_panel->ui.webLargeBanner->url()).queryItemValue(QStringLiteral("sessionId")),
            QStringLiteral("S3cr3tSessionValue"), 10000);
        // The path is that of row 40 in the table loaded by initTestCase.
        QCOMPARE(m_panel->ui.webLargeBanner->url().path(), QStringLiteral("/h5/room/banner.html"));

        emit m_panel->ui.webLargeBanner->sigReceiveFromWebPage(QStringLiteral(R"({"action":26,"id":2})"));
        // The success line is written once the server has answered, so it is awaited.
        QTRY_COMPARE(g_log.lines().filter(QStringLiteral("视频房大banner上报成功。")).size(), 1);
        // Two messages that must not be reported: an action given as text, and a proper one that
        // comes from the chat page instead of the banner.
        emit m_panel->ui.webLargeBanner->sigReceiveFromWebPage(QStringLiteral(R"({"action":"26","id":2})"));
        emit m_publicView->sigReceiveFromWebPage(QStringLiteral(R"({"action":26,"id":2})"));
        // Nothing further is reported: a second report would log by now.
        emit m_panel->ui.webLargeBanner->sigReceiveFromWebPage(QStringLiteral(R"({"action":26,"id":3})"));
        // The shorter search text matches a report's line whatever its outcome. Two in all, the
        // first and the last, leaves no room for the two messages in between.
        QTRY_COMPARE(g_log.lines().filter(QStringLiteral("视频房大banner上报")).size(), 2);
        // Takes the made-up session and token out of the shared state again, so that later loads
        // run without them.
        setConfig("sessionId", QString());
        RLiveMgr::getInstance()->m_tickToken.clear();
    }

    // A vote running in the room leads the banner column, and its slide
    // opens the vote panel on it; once the vote is over the slide is gone.
    void bannerPageLeadsToTheRunningVote()
    {
        // The vote below runs in this room, so the client has to be in it. The setting is not
        // changed back, and the following functions run under it.
        setConfig("roomId", QStringLiteral("LP10001"));
        const QString title = QStringLiteral("下一首唱什么");
        const QJsonArray options { QJsonObject {
                                       { "option", QJsonObject { { "optionId", "1" }, { "content", "晚风" } } } },
            QJsonObject { { "option", QJsonObject { { "optionId", "2" }, { "content", "星河" } } } } };
        // Has the local server start the vote, with the id V77 that the end step further down
        // refers to.
        QVERIFY(m_server.server()->playStep(QJsonObject { { "vote",
            QJsonObject { { "start",
                QJsonObject { { "config",
                                  QJsonObject { { "voteId", "V77" }, { "roomId", "LP10001" }, { "subjectType", 1 },
                                      { "title", title }, { "votingType", 1 } } },
                    { "options", options } } } } } }));
        rWebLobby* banner = m_panel->ui.webLargeBanner;
        // The banner is loaded after the vote has begun, so its content already has to include the
        // slide.
        m_panel->loadRoomWeb();
        QTRY_VERIFY_WITH_TIMEOUT(pageText(banner).contains(title), 15000);
        voteMenu* votes = voteMenu::getInstance();
        // Closed first, so that the panel being visible afterwards is due to the click.
        votes->close();
        // The text at the end becomes the script's value, as the click returns none.
        pageText(banner, QStringLiteral("document.querySelector('.slide.vote').click(); 'clicked'"));
        QTRY_VERIFY(votes->isVisible());
        votes->close();

        QVERIFY(m_server.server()->playStep(QJsonObject { { "vote", QJsonObject { { "end", "V77" } } } }));
        // The end of the vote is checked on a freshly loaded banner page, not on the one already
        // open.
        m_panel->loadRoomWeb();
        // Asks for another slide's text together with the missing title. A page that is still
        // loading has no title either and would otherwise pass as correct.
        const auto withoutVote = [&] {
            const QString text = pageText(banner);
            return text.contains(QStringLiteral("巅峰赛")) && !text.contains(title);
        };
        QTRY_VERIFY_WITH_TIMEOUT(withoutVote(), 15000);
    }

    // Domain replacement: every occurrence of the address's domain part,
    // also in its path and query.
    void h5Domain_data()
    {
        // The part that counts is the host without its first label, port included, taken from the
        // server's address as well as from the given one.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("result");
        // "old.com" becomes "new.cn" while the first labels stay, "act" in the address itself and
        // "m" in the query.
        QTest::newRow("in the query too") << "https://h5.new.cn/"
                                          << "https://act.old.com/x?back=https://m.old.com/y"
                                          << "https://act.new.cn/x?back=https://m.new.cn/y";
        // Worked through: the server without its first label is "0.0.1:8000" and the address's
        // part is "b.c:90", so "a." is kept and the rest is swapped together with the port. A
        // numeric host is cut like any other.
        QTest::newRow("port kept with the domain") << "http://127.0.0.1:8000/"
                                                   << "http://a.b.c:90/p"
                                                   << "http://a.0.0.1:8000/p";
        // The part is searched for as it is spelled in the host. "OLD.com" there is replaced,
        // while the lower-case form in the query does not match and stays.
        QTest::newRow("letter case differs") << "https://h5.new.cn/"
                                             << "https://act.OLD.com/p?u=act.old.com"
                                             << "https://act.new.cn/p?u=act.old.com";
    }
    void h5Domain()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        QFETCH(QString, result);
        // The server is saved and put back, since the chat pages' addresses carry this setting
        // too.
        const QString saved = config("H5Server");
        setConfig("H5Server", server);
        QCOMPARE(RLivePanel::replaceWithH5Domain(address), result);
        setConfig("H5Server", saved);
    }

    // The layout pass: the PC record, the video split by state and width,
    // labels that never leave the container, the moving banner kept clear
    // of the close-live button, the animation window over its reference.
    void layoutRecordAndSplit_data()
    {
        // Odd sizes are included because the split halves a width: the integer division must come
        // out the same in the layout and in the test.
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("micVideo");
        QTest::newRow("even, alone") << QRect(40, 30, 1400, 900) << false;
        QTest::newRow("odd, mic video") << QRect(41, 31, 1401, 901) << true;
        QTest::newRow("odd, alone") << QRect(0, 0, 1401, 808) << false;
    }
    void layoutRecordAndSplit()
    {
        QFETCH(QRect, geometry);
        QFETCH(bool, micVideo);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // Set before the pass, which reads the state at the moment it runs. Changing it later has
        // no effect until the next pass, as the end of this function uses.
        mgr->m_isConnectMicVideo = micVideo;
        m_panel->setGeometry(geometry);
        m_panel->show();
        m_panel->locateWidgets();
        const PCInfo pc = RGlobalConfig::getInstance()->getPCInfo();
        // Compared with the window's actual position and size, not with the row's geometry,
        // because the window system may not grant the request exactly.
        QCOMPARE(QRect(pc.x, pc.y, pc.width, pc.height), QRect(m_panel->pos(), m_panel->size()));

        QWidget* container = m_panel->ui.widget_cameraContainer;
        // The container's own width is the base of the split, so the test does not depend on the
        // widths of the panels beside it.
        const int cw = container->width();
        QWidget* mainVideo = m_panel->ui.widget_camera;
        // With the mic video the main video gets half, rounded down: 801 becomes 400. Its maximum
        // is held to the same value, so that the layout cannot stretch it again.
        if (micVideo) {
            QCOMPARE(mainVideo->width(), cw / 2);
            QCOMPARE(mainVideo->maximumWidth(), cw / 2);
        } else {
            QCOMPARE(mainVideo->width(), cw);
            // Qt's default maximum for widgets, which means no limit. The bound set for the split
            // must be lifted and not just raised to the current width.
            QCOMPARE(mainVideo->maximumWidth(), 16777215);
        }
        // The connect-mic badge: parked unless the mic video shows, never hidden by the pass.
        QLabel* badge = nullptr;
        // The badge is recognised by its size of 84 x 28 among the container's direct children. If
        // there is none of that size, its position is not checked.
        for (QLabel* label : container->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->size() == QSize(84, 28))
                badge = label;
        }
        // Shown, it sits in the upper right corner with its right edge on the container's edge.
        // Parked, it is moved outside the visible area.
        if (badge)
            QCOMPARE(badge->pos(), micVideo ? QPoint(cw - 84, 0) : QPoint(-100, -100));
        // Going back to a single video must undo the split. This also leaves the shared state
        // clean for the next row.
        mgr->m_isConnectMicVideo = false;
        m_panel->locateWidgets();
        QCOMPARE(mainVideo->width(), cw);
    }

    void layoutKeepsLabelsAndBannersInside()
    {
        m_panel->setGeometry(0, 0, 1000, 640);
        m_panel->show();
        QWidget* container = m_panel->ui.widget_cameraContainer;
        const QSize minimum = container->minimumSize();
        // The minimum size would keep the container from shrinking to less than its labels, which
        // is the case wanted here. It is restored further down.
        container->setMinimumSize(0, 0);
        container->resize(120, 15);
        QCOMPARE(container->size(), QSize(120, 15));
        // The two placing steps are called on their own, so they work with the small size set
        // here.
        m_panel->placeNoAnchorLabel();
        m_panel->placeVideoCover();
        int placed = 0;
        for (QLabel* label : container->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The no-anchor text and the tip over the video, both larger than the container.
            if (label->size() == QSize(200, 20) || label->size() == QSize(342, 60)) {
                // Centring the 200 px label in 120 px would give (120 - 200) / 2 = -40. Negative
                // positions are held at 0, so the beginning of the text stays in view.
                QCOMPARE(label->pos(), QPoint(0, 0));
                ++placed;
            }
        }
        // Without this count the loop would also pass if neither label was found.
        QCOMPARE(placed, 2);
        container->resize(600, 300);
        container->setMinimumSize(minimum);
        m_panel->placeNoAnchorLabel();
        for (QLabel* label : container->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            // In a container of 600 x 300 the label is centred, (600 - 200) / 2 = 200, and its top
            // is 40 px above the lower edge, 300 - 40 = 260.
            if (label->size() == QSize(200, 20))
                QCOMPARE(label->pos(), QPoint(200, 260));
        }
        m_panel->setGeometry(10, 10, 1400, 900);
        m_panel->locateWidgets();

        // Found by object name and the moving banner by its type, so renaming the button breaks
        // this lookup.
        auto* closeLive = m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_closeLive"));
        auto* moving = m_panel->findChild<RMoveAnimation*>();
        QVERIFY(closeLive && moving);
        // Drawn inside the live window, in its coordinates.
        peltra::test::verifyInOverlayOf(moving, m_panel);
        // A failed check inside the helper returns from the helper alone, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed())
            return;
        // Nearly as wide as the window, so that centring would bring it over the close button. The
        // pass has to move it aside.
        moving->resize(m_panel->width() - 100, moving->height());
        m_panel->locateWidgets();
        // The right edge must end at least 8 px left of the button. Global coordinates are used
        // because the two widgets have different parents.
        QVERIFY(moving->mapToGlobal(QPoint(moving->width(), 0)).x() <= closeLive->mapToGlobal(QPoint(-8, 0)).x());
        // With 200 px there is room enough, so it must return to the centre: in a window 1400 px
        // wide its left edge is at (1400 - 200) / 2 = 600.
        moving->resize(200, moving->height());
        m_panel->locateWidgets();
        QCOMPARE(
            moving->mapToGlobal(QPoint(0, 0)).x(), m_panel->mapToGlobal(QPoint((m_panel->width() - 200) / 2, 0)).x());
        // Centred below the official broadcast strip along the top edge.
        auto* strip = m_panel->findChild<RStateRadioMessage*>();
        QVERIFY(strip);
        // The strip begins 6 px to the right of the left column and 6 px below the window's top
        // edge.
        QCOMPARE(strip->mapTo(m_panel, QPoint(0, 0)), QPoint(m_panel->ui.widget_left->width() + 6, 6));
        // The banner's top may touch the strip's lower edge but must not lie above it.
        QVERIFY(moving->mapTo(m_panel, QPoint(0, 0)).y() >= strip->mapTo(m_panel, QPoint(0, strip->height())).y());
    }

    void layoutAnimationWindow()
    {
        m_panel->setGeometry(20, 20, 1400, 900);
        m_panel->show();
        m_panel->locateWidgets();
        rFlashManager* animations = nullptr;
        // The panel can have several of these queues among its children. The one wanted is the one
        // whose overlay belongs to the live window itself.
        for (rFlashManager* queue : m_panel->findChildren<rFlashManager*>()) {
            if (peltra::overlayWindowOf(queue) == m_panel)
                animations = queue;
        }
        QVERIFY(animations);
        // The accessor must return the same object as the search, as other code reaches the queue
        // through it.
        QCOMPARE(animations, m_panel->flashManager());
        peltra::test::verifyInOverlayOf(animations, m_panel);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(animations->playArea(), 0);
        QWidget* mid = m_panel->ui.widget_mid;
        const QPoint topLeft = mid->mapToGlobal(QPoint(0, 0));
        // The play window covers the middle column and reaches 200 px beyond it on both sides: a
        // column at x 300 with a width of 800 gives x 100 and a width of 1200. Top and height are
        // those of the column.
        QCOMPARE(QRect(animations->mapToGlobal(QPoint(0, 0)), animations->size()),
            QRect(topLeft.x() - 200, topLeft.y(), mid->width() + 400, mid->height()));
    }

    // The window as a user sees it with a few floating widgets, when a
    // folder for pictures is given.
    void grab()
    {
        // Skipped unless the variable is set, so ordinary runs write no picture. The folder must
        // exist, as saving does not create it.
        const QString folder = qEnvironmentVariable("PELTRA_GRAB_DIR");
        if (folder.isEmpty())
            QSKIP("no PELTRA_GRAB_DIR");
        m_panel->setGeometry(0, 0, 1400, 900);
        m_panel->show();
        // Mic video and a toast are switched on so that the picture has the split and a floating
        // widget in it. The toast's other receivers are still connected and can show it.
        RLiveMgr::getInstance()->m_isConnectMicVideo = true;
        emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("布局检查：浮动窗口已就位"));
        m_panel->locateWidgets();
        QTRY_VERIFY(m_panel->isVisible());
        QVERIFY(m_panel->grab().save(folder + QStringLiteral("/livepanel_pages.png")));
        // Returns to the single video and lays the window out once more, so that no split is left
        // behind.
        RLiveMgr::getInstance()->m_isConnectMicVideo = false;
        m_panel->locateWidgets();
    }

private:
    // Held by value and so present for the whole life of the test object; it is started and
    // stopped by hand in initTestCase and cleanupTestCase.
    LocalServerFixture m_server;
    // Created and deleted by this class. The two views below are borrowed from its chat list and
    // must not be deleted or used after it.
    RLivePanel* m_panel = nullptr;
    rWebLobby* m_publicView = nullptr;
    rWebLobby* m_privateView = nullptr;
    // The three recorders note the items that the window sends to a page, one for each view, so a
    // test can also see that a page received nothing.
    PageItems* m_publicPage = nullptr;
    PageItems* m_privatePage = nullptr;
    PageItems* m_giftPage = nullptr;
    // Created last in setup and deleted first in cleanup; in between it stays connected to the
    // shared manager.
    Effects* m_effects = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelPages)
#include "tst_livepanel_pages.moc"
