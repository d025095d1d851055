// The recent-message loader against the local server's reception route: the
// request it sends, and the chat, gift and prank objects it makes of a reply.
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalImRelay.h"
#include "rglobal/RBubbleConfigMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RMedalMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/chat/RAddHunderdMsg.h"
#include "room/settings/stEnterRoom.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RFunLevelIcon.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// This id is stored as the configured userId before the tests run, so fixtures with '10001' as
// sender, receiver or mentioned id stand for the signed-in user. Those rows spell the number out,
// so a change here must be made there too.
const QString kSelf = QStringLiteral("10001");
const QString kRoute = QStringLiteral("/reception/getMessage");

// A JSON object written with single quotes.
QJsonObject obj(const char* json)
{
    // Every single quote becomes a double quote, so a fixture text cannot contain an apostrophe.
    // Text that fails to parse gives an empty object without an error, and a typo in a row then
    // shows up as missing fields.
    return QJsonDocument::fromJson(QByteArray(json).replace('\'', '"')).object();
}

// A chat item of the reply from the sender's profile and the message text.
QJsonObject chatItem(const QJsonObject& data, const QJsonValue& desc, const QJsonObject& contentExtra = QJsonObject())
{
    // The extra fields end up beside msgContent, not inside the sender's profile; the medal rows
    // depend on that. msgContent is inserted last, so it would replace one passed in contentExtra.
    QJsonObject content = contentExtra;
    content.insert(QStringLiteral("msgContent"),
        QJsonObject { { QStringLiteral("desc"), desc }, { QStringLiteral("data"), data } });
    return QJsonObject { { QStringLiteral("type"), 1 }, { QStringLiteral("content"), content } };
}

// A gift carries its fields directly in content, without the msgContent level that a chat item
// has.
QJsonObject giftItem(const QJsonObject& content)
{
    return QJsonObject { { QStringLiteral("type"), 2 }, { QStringLiteral("content"), content } };
}

QByteArray replyOf(const QJsonArray& items)
{
    return QJsonDocument(QJsonObject { { QStringLiteral("data"), items } }).toJson(QJsonDocument::Compact);
}

QString mention(const QString& name)
{
    // Compared character for character with the emitted text, including the space before the
    // closing bracket. The name must already be in its escaped form: the row for a&b passes
    // a&amp;b.
    return QStringLiteral("<font color = #FF0000 >%1</font>").arg(name);
}

QString digit(int n)
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("rn/images/wrh/cjtx/sz_%1@3x.png").arg(n);
}

QString imageServer()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
}

} // namespace

// The loader, the managers and the configuration are singletons that outlive a test row, so rows
// stay independent through init, which resets the script, the seen requests, the log and the live
// mode. Qt Test calls initTestCase before any of the _data functions, which is why those may
// already ask the managers for expected URLs.
class TestAddHundredMsg : public QObject
{
    Q_OBJECT

private:
    // Lets the loader ask for roomId, the server answering body, and returns
    // what the loader emitted once the reply has been handled.
    QList<QJsonObject> load(const QString& roomId, const QByteArray& body)
    {
        // The route looks the body up by room when the request arrives, so it has to be stored
        // before the loader is called. Both spies are likewise created first, so that no signal is
        // missed.
        m_bodies.insert(roomId, body);
        QSignalSpy emitted(RAddHunderdMsg::getInstance(), &RAddHunderdMsg::sigInsertWebPublic);
        QSignalSpy finished(RHttpComm::getInstance()->getNetworkManager(), &QNetworkAccessManager::finished);
        RAddHunderdMsg::getInstance()->getHunderdMsg(roomId);
        // A timeout gives the same empty list as a reply that emitted nothing. Tests that expect
        // an empty list therefore also check that the server saw the request.
        if (!QTest::qWaitFor([&] { return finished.count() >= 1; }, 5000)) {
            return {};
        }
        // The finished signal marks the end of the network reply, while the loader's work on it
        // may still be queued. Reading the spy before the queue has run could miss objects.
        drainQueued();
        return objectsOf(emitted);
    }

    static QList<QJsonObject> objectsOf(const QSignalSpy& spy)
    {
        // Takes the first argument of each emission and keeps the order of emission, which the
        // ordering tests rely on.
        QList<QJsonObject> out;
        for (const QList<QVariant>& args : spy) {
            out.append(args.at(0).value<QJsonObject>());
        }
        return out;
    }

    // Runs the continuations queued so far (a few hops deep).
    static void drainQueued()
    {
        // Each pass queues a marker behind the events already posted and waits until it has run. A
        // continuation that queues another one puts it behind the current marker, so the next pass
        // picks it up; five passes cover a chain of five hops.
        for (int i = 0; i < 5; ++i) {
            bool ran = false;
            QMetaObject::invokeMethod(
                qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
            QTRY_VERIFY(ran);
        }
    }

    void scriptRoute()
    {
        // Answers from m_bodies and records the request for later checks; a room without a script
        // gets an empty list. Tests that put another handler on this route call scriptRoute again
        // afterwards so that later tests get the scripted answers back.
        m_server.server()->http().on(QStringLiteral("GET"), kRoute, [this](const RLocalHttpRequest& request) {
            m_seen.append(request);
            // Fully decoded, so that a room id such as 1&roomId=2 matches the plain key under
            // which load stored its body.
            const QString room = request.query.queryItemValue(QStringLiteral("roomId"), QUrl::FullyDecoded);
            return RLocalHttpResponse::json(m_bodies.value(room, QByteArrayLiteral("{\"data\":[]}")));
        });
    }

    static void checkFields(const QJsonObject& actual, const QJsonObject& expected, const QStringList& absent)
    {
        // Compares the listed keys and ignores other keys of the object, so a row names just what
        // it is about. A missing key reads as undefined, which differs from null: an expected null
        // requires the key to be present with a null value.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            if (actual.value(it.key()) != it.value()) {
                // The failed comparison below shows its expression but not which key it was on, so
                // the key and both values are printed first.
                qWarning().noquote() << "field" << it.key() << "is"
                                     << QJsonDocument(QJsonObject { { it.key(), actual.value(it.key()) } }).toJson()
                                     << "expected" << QJsonDocument(QJsonObject { { it.key(), it.value() } }).toJson();
            }
            // On failure this returns from the helper and not from the test that called it, so the
            // callers make checkFields their last step.
            QCOMPARE(actual.value(it.key()), it.value());
        }
        for (const QString& key : absent) {
            // Tests for the key itself: a key that is present with a null value also fails here.
            QVERIFY2(!actual.contains(key), qPrintable(key));
        }
    }

    LocalServerFixture m_server;
    peltra::test::LogCapture m_log;
    // Reply body by decoded room id, read by the scripted route when a request comes in.
    QHash<QString, QByteArray> m_bodies;
    // Requests the scripted route has answered since the last init, in order of arrival. Requests
    // answered by another handler are not recorded here.
    QList<RLocalHttpRequest> m_seen;
    // Set by the test that starts the live session, so that cleanup shuts down a session only when
    // one was begun.
    bool m_liveStarted = false;

private slots:
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        // The tables must be loaded before the rows are built, because the _data functions ask
        // these managers for the URLs they expect.
        QVERIFY(RImageFrameInfoListMgr::getInstance()->load(QStringLiteral(":/world/dataTable/ImageFrame.json")));
        QVERIFY(RBubbleConfigMgr::getInstance()->load(QStringLiteral(":/world/dataTable/BubbleConfig.json")));
        QVERIFY(RMedalMgr::getInstance()->load(QStringLiteral(":/world/dataTable/Medal.json")));
        QVERIFY(RGiftListMgr::getInstance()->load(QStringLiteral(":/world/dataTable/GiftList.json")));
        // Guards the gift rows: if the table had no image for this id, giftLine would compare one
        // empty URL with another and prove nothing.
        QVERIFY(!RGiftListMgr::getInstance()->getGiftImageUrlById(QStringLiteral("A101G01")).isEmpty());
        scriptRoute();
    }

    void init()
    {
        // Runs before every data row, not just once per test function. Without it a row could be
        // answered with an earlier row's body or count its requests, and the live mode of 2 set by
        // the joined-room row would carry over.
        m_seen.clear();
        m_bodies.clear();
        m_log.clear();
        RLiveMgr::getInstance()->m_liveMode = 1;
    }

    void cleanupTestCase()
    {
        // The shutdown is awaited while the local server is still running, and the server is
        // stopped after that.
        if (m_liveStarted) {
            bool down = false;
            RLiveMgr::getInstance()->shutdownLive().then([&down] { down = true; });
            QTRY_VERIFY(down);
        }
        m_server.stop();
    }

    void requestCarriesTheRoomAsOneQueryValue_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::newRow("digits") << "20001";
        QTest::newRow("own room") << "LD10001";
        // Put into the URL unescaped, this id would reach the server as two items, roomId=1 and
        // roomId=2. The hash in the next row would likewise end the query early, and 50%25 would
        // arrive as 50%.
        QTest::newRow("second item smuggled") << "1&roomId=2";
        QTest::newRow("plus, space, hash") << "a b+c#d";
        QTest::newRow("percent sign") << "50%25";
        QTest::newRow("non-latin") << "房间";
    }

    void requestCarriesTheRoomAsOneQueryValue()
    {
        QFETCH(QString, roomId);
        // The reply is an empty list because this test looks at the request alone.
        load(roomId, replyOf({}));
        QCOMPARE(m_seen.size(), 1);
        const RLocalHttpRequest request = m_seen.first();
        QCOMPARE(request.method, QStringLiteral("GET"));
        QCOMPARE(request.path, kRoute);
        const auto items = request.query.queryItems(QUrl::FullyDecoded);
        // One item in total, so nothing from the room id has leaked into the query as a parameter
        // of its own.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().first, QStringLiteral("roomId"));
        QCOMPARE(items.first().second, roomId);
        // It went to the reception server of the configuration.
        const QUrl reception(RGlobalConfig::getInstance()->getConfig(QStringLiteral("receptionServer")));
        // The authority includes the port when the URL has one, so this tells apart two servers on
        // the same host.
        QCOMPARE(QString::fromLatin1(request.headers.value("host")), reception.authority());
    }

    void chatLine_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<int>("liveMode");
        QTest::addColumn<QJsonObject>("expected");
        QTest::addColumn<QStringList>("absent");

        const QString img = imageServer();
        const QJsonObject sender
            = obj("{'userId':'10003','author':'鲸鱼','funLevel':20,'sex':1,'jobId':7, "
                  "'fansGroupName':'鱼群','buyFansMaxDay':30,'cuteNumber':'8888','vipIDColor':'#fff'}");

        // The full mapping of a chat line: buyFansMaxDay becomes fansGuardLevel, cuteNumber
        // becomes cuteId, and the text is HTML-escaped. Profile fields that are missing, such as
        // stampName, come out as null, while vipType and the medal fields have no key at all.
        // Without an icon, logoUrl is just the image server.
        QTest::newRow("markup in the text is escaped")
            << chatItem(sender, "<b>hi</b> & \"q\"") << 1
            << QJsonObject { { "type", 10 }, { "isError", true }, { "insertHead", true },
                   { "text", "&lt;b&gt;hi&lt;/b&gt; &amp; &quot;q&quot;" }, { "userId", "10003" },
                   { "userName", "鲸鱼" }, { "funLevel", 20 },
                   { "funLevelTooltip", RFunLevelIcon::toolTipText(20, false) }, { "jobId", 7 }, { "sex", 1 },
                   { "fansGuardName", "鱼群" }, { "fansGuardLevel", 30 }, { "cuteId", "8888" },
                   { "vipIDColor", "#fff" }, { "isUnion", false }, { "isVip", false }, { "isAt", false },
                   { "medalList", QJsonArray() }, { "stampName", QJsonValue::Null },
                   { "renderMedal", QJsonValue::Null }, { "vipIDBg", QJsonValue::Null }, { "bubbleUrl", "" },
                   { "headFrameUrl", "" }, { "nobleLevel", 0 }, { "logoUrl", img } }
            << QStringList { "vipType", "medalLevel", "medalIcon", "gePic", "content" };

        // The missing level stays null in funLevel, but the tooltip is built for level 0.
        QTest::newRow("no fun level: null, tooltip of level 0")
            << chatItem(obj("{'userId':'10003'}"), "x") << 1
            << QJsonObject { { "funLevel", QJsonValue::Null },
                   { "funLevelTooltip", RFunLevelIcon::toolTipText(0, false) }, { "userName", QJsonValue::Null },
                   { "userId", "10003" } }
            << QStringList();
        // level stands in when funLevel is missing, and the sender's id equals the configured
        // user, so the tooltip is the one for the own line.
        QTest::newRow("level when no fun level; own line")
            << chatItem(obj("{'userId':'10001','level':7}"), "x") << 1
            << QJsonObject { { "funLevel", 7 }, { "funLevelTooltip", RFunLevelIcon::toolTipText(7, true) } }
            << QStringList();
        // The id is read as a text, and a JSON number read that way gives an empty string. Prank
        // objects differ: they pass the number through, as the last prank row shows.
        QTest::newRow("numeric user id reads as empty")
            << chatItem(obj("{'userId':10003}"), "x") << 1 << QJsonObject { { "userId", "" } } << QStringList();
        QTest::newRow("joined room") << chatItem(sender, "x") << 2 << QJsonObject { { "isUnion", true } }
                                     << QStringList();

        QTest::newRow("logo behind a host") << chatItem(obj("{'thirdIconurl':'https://cdn.test/head/a.png'}"), "x") << 1
                                            << QJsonObject { { "logoUrl", img + "head/a.png" } } << QStringList();
        QTest::newRow("logo path appended whole")
            << chatItem(obj("{'thirdIconurl':'/head/b.png'}"), "x") << 1
            << QJsonObject { { "logoUrl", img + "/head/b.png" } } << QStringList();
        QTest::newRow("logo host without path")
            << chatItem(obj("{'thirdIconurl':'http://cdn.test'}"), "x") << 1
            << QJsonObject { { "logoUrl", img + "http://cdn.test" } } << QStringList();

        // bubbleId passes on whatever value came in, while the URL lookup needs a text: the number
        // 1 gives an empty URL and the text '1' finds the image. The text '0' gives an empty URL
        // too.
        QTest::newRow("bubble id as number") << chatItem(obj("{'chatBubbleId':1}"), "x") << 1
                                             << QJsonObject { { "bubbleUrl", "" }, { "bubbleId", 1 } } << QStringList();
        QTest::newRow("bubble id as digits")
            << chatItem(obj("{'chatBubbleId':'1'}"), "x") << 1
            << QJsonObject { { "bubbleUrl", RBubbleConfigMgr::getInstance()->getImageUrlById("1") },
                   { "bubbleId", "1" } }
            << QStringList();
        QTest::newRow("bubble id zero") << chatItem(obj("{'chatBubbleId':'0'}"), "x") << 1
                                        << QJsonObject { { "bubbleUrl", "" } } << QStringList();

        // headFrameId and nobleId are read as texts holding digits, viplv and vipType as numbers.
        // The next row swaps the kinds, and each then counts as 0: the frame is looked up for 0,
        // the noble level is 0 and isVip is false.
        QTest::newRow("head frame, noble, vip")
            << chatItem(obj("{'headFrameId':'1','nobleId':'3','viplv':2,'vipType':3}"), "x") << 1
            << QJsonObject { { "headFrameUrl", RImageFrameInfoListMgr::getInstance()->getFrameUrlById(1) },
                   { "nobleLevel", 3 }, { "isVip", true }, { "vipType", 3 } }
            << QStringList();
        QTest::newRow("numbers where texts are read")
            << chatItem(obj("{'headFrameId':1,'nobleId':3,'viplv':'2','vipType':'3'}"), "x") << 1
            << QJsonObject { { "headFrameUrl", RImageFrameInfoListMgr::getInstance()->getFrameUrlById(0) },
                   { "nobleLevel", 0 }, { "isVip", false }, { "vipType", 0 } }
            << QStringList();

        // Whether the key activityMedalIdList exists decides what happens to the stamp. Without it
        // stampName is kept and no medal is made; with it, even as an empty list, the stamp
        // becomes a medal entry and stampName is emptied.
        QTest::newRow("stamp without medal list")
            << chatItem(obj("{'stampName':'S','stampIcon':'stamp/s.png'}"), "x") << 1
            << QJsonObject { { "stampName", "S" }, { "medalList", QJsonArray() } } << QStringList();
        const QJsonObject stampEntry { { "id", 0 }, { "type", 4 }, { "showUserId", "" }, { "size", 60 },
            { "url", img + "stamp/s.png" } };
        QTest::newRow("stamp with empty medal list")
            << chatItem(obj("{'stampName':'S','stampIcon':'stamp/s.png','activityMedalIdList':[]}"), "x") << 1
            << QJsonObject { { "stampName", "" }, { "medalList", QJsonArray { stampEntry } } } << QStringList();
        // The 5 is dropped without ending the list. The second medal has the number 2 as id, which
        // is passed on unchanged but reads as an empty text for the image lookup; its missing
        // fields become null. The stamp follows the listed medals.
        QTest::newRow("medals in order, non-objects skipped, stamp last")
            << chatItem(obj("{'stampIcon':'stamp/s.png','activityMedalIdList': "
                            "[{'id':'1','type':1,'showUserId':'u','size':40},5,{'id':2}]}"),
                   "x")
            << 1
            << QJsonObject { { "medalList",
                   QJsonArray { QJsonObject { { "id", "1" }, { "type", 1 }, { "showUserId", "u" }, { "size", 40 },
                                    { "url", RMedalMgr::getInstance()->getMedalImageUrlById("1") } },
                       QJsonObject { { "id", 2 }, { "type", QJsonValue::Null }, { "showUserId", QJsonValue::Null },
                           { "size", QJsonValue::Null },
                           { "url", RMedalMgr::getInstance()->getMedalImageUrlById("") } },
                       stampEntry } } }
            << QStringList();

        // The signed-in user's id is among atIds, so isAt is true and the name at the same index
        // is coloured wherever it occurs, also where no @ precedes it. The @ itself stays outside
        // the tag.
        QTest::newRow("anchor mentioned")
            << chatItem(obj("{'userId':'10003','extAt':{'atIds':['10001'],'atNames':['夏天']}}"), "@夏天 你好 夏天")
            << 1 << QJsonObject { { "text", "@" + mention("夏天") + " 你好 " + mention("夏天") }, { "isAt", true } }
            << QStringList();
        QTest::newRow("someone else mentioned by a viewer")
            << chatItem(obj("{'userId':'10003','extAt':{'atIds':['10004'],'atNames':['橘子']}}"), "@橘子") << 1
            << QJsonObject { { "text", "@橘子" }, { "isAt", false } } << QStringList();
        // When the signed-in user is the sender, all the mentioned names are coloured, whoever
        // they belong to. isAt stays false because the own id is not in atIds.
        QTest::newRow("anchor as sender colours every name")
            << chatItem(obj("{'userId':'10001','extAt':{'atIds':['10004','10005'],'atNames':['橘子','食堂']}}"),
                   "@橘子 @食堂")
            << 1 << QJsonObject { { "text", "@" + mention("橘子") + " @" + mention("食堂") }, { "isAt", false } }
            << QStringList();
        // Ids and names are paired by index. The own id is third and there are two names, so it
        // has no partner: nothing is coloured and isAt stays false.
        QTest::newRow("more ids than names")
            << chatItem(
                   obj("{'userId':'10003','extAt':{'atIds':['10004','10005','10001'],'atNames':['A','B']}}"), "A B")
            << 1 << QJsonObject { { "text", "A B" }, { "isAt", false } } << QStringList();
        QTest::newRow("name escaped like the text")
            << chatItem(obj("{'userId':'10003','extAt':{'atIds':['10001'],'atNames':['a&b']}}"), "a&b") << 1
            << QJsonObject { { "text", mention("a&amp;b") }, { "isAt", true } } << QStringList();
        QTest::newRow("markup in a name stays text")
            << chatItem(obj("{'userId':'10001','extAt':{'atIds':['2'],'atNames':['<b>x</b>']}}"), "@<b>x</b>!") << 1
            << QJsonObject { { "text", "@" + mention("&lt;b&gt;x&lt;/b&gt;") + "!" } } << QStringList();
        // The escaped text is a&amp;b &lt;c amp, so a plain search for amp and lt would also hit
        // the entities and break them. Just the free-standing amp at the end is coloured.
        QTest::newRow("a name never splits an entity of the text")
            << chatItem(obj("{'userId':'10001','extAt':{'atIds':['2','3'],'atNames':['amp','lt']}}"), "a&b <c amp") << 1
            << QJsonObject { { "text", "a&amp;b &lt;c " + mention("amp") } } << QStringList();
        // An comes first in the list, yet at the start of the text the longer Anna has to win;
        // otherwise the result would be a coloured An followed by na.
        QTest::newRow("a name inside a longer name is part of it")
            << chatItem(obj("{'userId':'10001','extAt':{'atIds':['2','3'],'atNames':['An','Anna']}}"), "Anna An") << 1
            << QJsonObject { { "text", mention("Anna") + " " + mention("An") } } << QStringList();
        // Replacing one name after the other would fail here: once the first name is wrapped, its
        // tag contains the words font color, and the second name would match inside it.
        QTest::newRow("a later name never matches inside an earlier tag")
            << chatItem(
                   obj("{'userId':'10001','extAt':{'atIds':['2','3'],'atNames':['风','font color']}}"), "风 font color")
            << 1 << QJsonObject { { "text", mention("风") + " " + mention("font color") } } << QStringList();
        // An empty text matches at every position, so an empty name must be left out of the
        // colouring. isAt depends on the id and is still true.
        QTest::newRow("empty name changes nothing")
            << chatItem(obj("{'userId':'10003','extAt':{'atIds':['10001'],'atNames':['']}}"), "hi") << 1
            << QJsonObject { { "text", "hi" }, { "isAt", true } } << QStringList();

        const QJsonObject medal = obj("{'renderMedal':2,'medalName':'铁粉','medalIconNew':'i.png','medalBgNew':'b.png',"
                                      " 'isCustomMedal':true,'customMedalIcon':'m/icon.png'}");
        // Sets the level as a text, the form the loader reads, on a copy, so the shared medal
        // object stays unchanged for the later rows.
        auto withLevel = [&medal](const char* level) {
            QJsonObject c = medal;
            c.insert("medalLevel", level);
            return c;
        };
        // A level below 10 has a units picture in gePic and no shiPic key. From 10 on, shiPic
        // takes the level divided by 10: 23 gives 2 and 3, and 123 gives 12 and 3, since the tens
        // part is not reduced further.
        QTest::newRow("custom medal level 7")
            << chatItem(sender, "x", withLevel("7")) << 1
            << QJsonObject { { "renderMedal", 2 }, { "medalLevel", "7" }, { "medalName", "铁粉" },
                   { "isCustomMedal", true }, { "medalIcon", "i.png" }, { "medalBg", "b.png" },
                   { "customMedalIcon", img + "m/icon.png" }, { "gePic", digit(7) } }
            << QStringList { "shiPic" };
        QTest::newRow("custom medal level 23")
            << chatItem(sender, "x", withLevel("23")) << 1
            << QJsonObject { { "shiPic", digit(2) }, { "gePic", digit(3) } } << QStringList();
        QTest::newRow("custom medal level 123")
            << chatItem(sender, "x", withLevel("123")) << 1
            << QJsonObject { { "shiPic", digit(12) }, { "gePic", digit(3) } } << QStringList();
        // A custom medal icon with its own host is kept as it is, unlike the logo, whose host is
        // replaced by the image server.
        QJsonObject httpIcon = withLevel("1");
        httpIcon.insert("customMedalIcon", "https://cdn.test/m.png");
        QTest::newRow("custom medal icon with its own host")
            << chatItem(sender, "x", httpIcon) << 1
            << QJsonObject { { "customMedalIcon", "https://cdn.test/m.png" }, { "gePic", digit(1) } } << QStringList();
        // The flag must be a JSON boolean to switch on the custom icon and the level pictures. The
        // text 'true' is still passed on in isCustomMedal, but has no such effect.
        QJsonObject notCustom = withLevel("5");
        notCustom.insert("isCustomMedal", "true");
        QTest::newRow("custom flag given as text") << chatItem(sender, "x", notCustom) << 1
                                                   << QJsonObject { { "medalLevel", "5" }, { "isCustomMedal", "true" } }
                                                   << QStringList { "customMedalIcon", "gePic", "shiPic" };
        // With renderMedal 1 the medal fields are left out altogether, although the item contains
        // them; the rows above use 2.
        QJsonObject lowRender = withLevel("5");
        lowRender.insert("renderMedal", 1);
        QTest::newRow("medal not rendered")
            << chatItem(sender, "x", lowRender) << 1 << QJsonObject { { "renderMedal", 1 } }
            << QStringList { "medalLevel", "medalName", "isCustomMedal", "medalIcon", "medalBg", "customMedalIcon",
                   "gePic", "shiPic" };
    }

    void chatLine()
    {
        QFETCH(QJsonObject, item);
        QFETCH(int, liveMode);
        QFETCH(QJsonObject, expected);
        QFETCH(QStringList, absent);
        RLiveMgr::getInstance()->m_liveMode = liveMode;
        const QList<QJsonObject> emitted = load(QStringLiteral("20001"), replyOf({ item }));
        QCOMPARE(emitted.size(), 1);
        checkFields(emitted.first(), expected, absent);
    }

    void prankObjects_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QJsonObject>("expected");
        QTest::addColumn<QStringList>("absent");

        // funLevel 99 is a decoy: prank objects take their funLevel from level, so 20 is expected,
        // whereas an ordinary chat line prefers funLevel.
        const QJsonObject viewer = obj("{'userId':'10003','author':'鲸鱼','level':20,'charmLevel':4,'funLevel':99}");
        const QString item = QStringLiteral("[/////整蛊消息/////]==*==");
        const QString menu = QStringLiteral("[/////整蛊菜单/////]===");
        // The marker is removed wherever it occurs, here before and after the message. The rest
        // goes into content unescaped, unlike the text of a chat line.
        QTest::newRow("prank message") << viewer << item + "唱一首<歌>" + item
                                       << QJsonObject { { "type", 24 }, { "insertHead", true }, { "userId", "10003" },
                                              { "userName", "鲸鱼" }, { "funLevel", 20 },
                                              { "funLevelTooltip", RFunLevelIcon::toolTipText(20, false) },
                                              { "charmLevel", 4 },
                                              { "charmLevelTooltip", RCharmLevel::toolTipText(4, false) },
                                              { "content", "唱一首<歌>" } }
                                       << QStringList { "text", "isError" };
        // A menu needs two matches: the sender is the signed-in anchor, and the id behind the
        // marker is that anchor's too. The rows below break one condition each and get type 10.
        QTest::newRow("prank menu") << obj("{'userId':'10001','author':'主播','level':20}") << menu + "10001"
                                    << QJsonObject { { "type", 23 }, { "insertHead", true }, { "userId", "10001" },
                                           { "funLevel", 20 } }
                                    << QStringList { "content", "text" };
        // Anyone can type the marker: from anyone but the room's anchor, or
        // naming another anchor, it is an ordinary chat line.
        QTest::newRow("prank menu marker from a viewer")
            << viewer << menu + "10001" << QJsonObject { { "type", 10 }, { "userId", "10003" } } << QStringList();
        QTest::newRow("prank menu of another anchor") << obj("{'userId':'10001','level':20}") << menu + "10003"
                                                      << QJsonObject { { "type", 10 } } << QStringList();
        // The prank message marker takes precedence over the menu marker, which then stays in
        // content as plain text.
        QTest::newRow("both markers: a prank message")
            << viewer << menu + item + "x" << QJsonObject { { "type", 24 }, { "content", menu + "x" } }
            << QStringList();
        QTest::newRow("own prank") << obj("{'userId':'10001','level':3,'charmLevel':2}") << item + "x"
                                   << QJsonObject { { "funLevelTooltip", RFunLevelIcon::toolTipText(3, true) },
                                          { "charmLevelTooltip", RCharmLevel::toolTipText(2, true) } }
                                   << QStringList();
        // The numeric id is passed on as a number but does not equal the configured text id, so
        // both tooltips are those of another person. The missing charm level is null, with a
        // tooltip for 0.
        QTest::newRow("own id as number is not self")
            << obj("{'userId':10001,'level':3}") << item + "x"
            << QJsonObject { { "userId", 10001 }, { "funLevelTooltip", RFunLevelIcon::toolTipText(3, false) },
                   { "charmLevel", QJsonValue::Null }, { "charmLevelTooltip", RCharmLevel::toolTipText(0, false) },
                   { "userName", QJsonValue::Null } }
            << QStringList();
    }

    void prankObjects()
    {
        QFETCH(QJsonObject, data);
        QFETCH(QString, desc);
        QFETCH(QJsonObject, expected);
        QFETCH(QStringList, absent);
        const QList<QJsonObject> emitted = load(QStringLiteral("20001"), replyOf({ chatItem(data, desc) }));
        QCOMPARE(emitted.size(), 1);
        checkFields(emitted.first(), expected, absent);
    }

    void giftLine_data()
    {
        QTest::addColumn<QJsonObject>("content");
        QTest::addColumn<QJsonObject>("expected");

        RGiftListMgr* gifts = RGiftListMgr::getInstance();
        // The last object in receiverInfos supplies the name and id, and the 7 between the two is
        // skipped. The receiver's funLevel and cloak come from toFunlevel and warriorCloak, which
        // stand beside the list and not in its entries.
        QTest::newRow("two receivers: the last one")
            << obj("{'fromNickName':'鲸鱼','fromUserId':'10003','fromFunlevel':20,'toFunlevel':12,'warriorCloak':3, "
                   "'receiverInfos':[{'toNickName':'A','toUserId':'1'},7,{'toNickName':'B','toUserId':'2'}], "
                   "'giftId':'A101G01','giftNum':10,'groupNum':2,'giftCombo':5,'luckyGiftId':'A100G01','sendAllMic':1}")
            << QJsonObject { { "type", 2 }, { "insertHead", true },
                   { "fromInfo",
                       QJsonObject { { "userId", "10003" }, { "nickName", "鲸鱼" }, { "funLevel", 20 },
                           { "funLevelTooltip", RFunLevelIcon::toolTipText(20, false) } } },
                   { "toInfo",
                       QJsonObject { { "userId", "2" }, { "nickName", "B" }, { "funLevel", 12 }, { "cloak", 3 } } },
                   { "giftUrl", gifts->getGiftImageUrlById("A101G01") }, { "giftNum", 10 }, { "groupNum", 2 },
                   { "giftCombo", 5 }, { "luckyGiftUrl", gifts->getGiftImageUrlById("A100G01") }, { "sendAllMic", 1 } };
        // The own id has its nickname replaced by 你 on both sides. Missing gift ids give empty
        // URLs, while missing numbers come out as null.
        QTest::newRow("anchor sends and receives")
            << obj("{'fromNickName':'夏天','fromUserId':'10001','fromFunlevel':9, "
                   "'receiverInfos':[{'toNickName':'夏天','toUserId':'10001'}]}")
            << QJsonObject { { "fromInfo",
                                 QJsonObject { { "userId", "10001" }, { "nickName", "你" }, { "funLevel", 9 },
                                     { "funLevelTooltip", RFunLevelIcon::toolTipText(9, true) } } },
                   { "toInfo",
                       QJsonObject { { "userId", "10001" }, { "nickName", "你" }, { "funLevel", QJsonValue::Null },
                           { "cloak", QJsonValue::Null } } },
                   { "giftUrl", "" }, { "luckyGiftUrl", "" }, { "giftNum", QJsonValue::Null },
                   { "sendAllMic", QJsonValue::Null } };
        // An object in place of the list gives an empty toInfo, but the gift is still emitted. The
        // numeric sender id reads as empty, and so does the missing nickname.
        QTest::newRow("receivers not an array")
            << obj("{'fromUserId':10003,'receiverInfos':{'toUserId':'1'}}")
            << QJsonObject { { "fromInfo",
                                 QJsonObject { { "userId", "" }, { "nickName", "" }, { "funLevel", QJsonValue::Null },
                                     { "funLevelTooltip", RFunLevelIcon::toolTipText(0, false) } } },
                   { "toInfo", QJsonObject() } };
    }

    void giftLine()
    {
        QFETCH(QJsonObject, content);
        QFETCH(QJsonObject, expected);
        const QList<QJsonObject> emitted = load(QStringLiteral("20001"), replyOf({ giftItem(content) }));
        QCOMPARE(emitted.size(), 1);
        checkFields(emitted.first(), expected, {});
    }

    void itemsComeNewestFirst()
    {
        QJsonArray items;
        // giftNum serves as a tag for the position in the reply: items sent as 1, 2, 3 must be
        // emitted as 3, 2, 1.
        for (int n : { 1, 2, 3 }) {
            items.append(giftItem(QJsonObject { { "giftNum", n } }));
        }
        const QList<QJsonObject> emitted = load(QStringLiteral("20001"), replyOf(items));
        QCOMPARE(emitted.size(), 3);
        QCOMPARE(emitted.at(0).value("giftNum").toInt(), 3);
        QCOMPARE(emitted.at(1).value("giftNum").toInt(), 2);
        QCOMPARE(emitted.at(2).value("giftNum").toInt(), 1);
    }

    // A bad item is skipped; the good items before and after it in the same
    // reply still come, in their order.
    void badItemsAreSkipped_data()
    {
        QTest::addColumn<QJsonValue>("item");
        const QJsonObject data = obj("{'userId':'10003'}");
        // The content is that of a good chat item, so the type is the sole reason for skipping it.
        // The next row does the same with the type as a text.
        QTest::newRow("type 3") << QJsonValue(
            QJsonObject { { "type", 3 }, { "content", chatItem(data, "x").value("content") } });
        QTest::newRow("type as text") << QJsonValue(
            QJsonObject { { "type", "1" }, { "content", chatItem(data, "x").value("content") } });
        QTest::newRow("item not an object") << QJsonValue(5);
        QTest::newRow("content not an object") << QJsonValue(obj("{'type':1,'content':'x'}"));
        QTest::newRow("gift content not an object") << QJsonValue(obj("{'type':2,'content':[1]}"));
        QTest::newRow("message not an object") << QJsonValue(obj("{'type':1,'content':{'msgContent':'x'}}"));
        QTest::newRow("empty text") << QJsonValue(chatItem(data, ""));
        QTest::newRow("text not a string") << QJsonValue(chatItem(data, 12));
        // The content is replaced as a whole but keeps a valid desc, so the row fails on the
        // profile alone.
        QJsonObject noData = chatItem(data, "x");
        noData["content"] = obj("{'msgContent':{'desc':'x','data':'10003'}}");
        QTest::newRow("profile not an object") << QJsonValue(noData);
    }

    void badItemsAreSkipped()
    {
        QFETCH(QJsonValue, item);
        const QList<QJsonObject> emitted = load(QStringLiteral("20001"),
            replyOf({ giftItem(QJsonObject { { "giftNum", 1 } }), item, giftItem(QJsonObject { { "giftNum", 2 } }) }));
        QCOMPARE(emitted.size(), 2);
        for (int i = 0; i < emitted.size(); ++i) {
            QCOMPARE(emitted.at(i).value("type").toInt(), 2);
            // Newest first: index 0 holds the gift sent after the bad item, with giftNum 2, and
            // index 1 the one sent before it, with giftNum 1.
            QCOMPARE(emitted.at(i).value("giftNum").toInt(), 2 - i);
        }
    }

    // A reply the loader cannot read emits nothing and leaves nothing behind:
    // the room's next reply comes whole.
    void badRepliesEmitNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not JSON") << QByteArray("{\"data\":[");
        // The room has an entry in m_bodies, though an empty one, so the route sends an empty body
        // here and not its default empty list.
        QTest::newRow("empty body") << QByteArray();
        // This row and the two below it contain a gift that would be emitted if the loader looked
        // for items anywhere but in a data array.
        QTest::newRow("array") << QByteArray("[{\"type\":2,\"content\":{}}]");
        QTest::newRow("no data") << QByteArray("{\"list\":[{\"type\":2,\"content\":{}}]}");
        QTest::newRow("data an object") << QByteArray("{\"data\":{\"type\":2,\"content\":{}}}");
        QTest::newRow("data a text") << QByteArray("{\"data\":\"[]\"}");
    }

    void badRepliesEmitNothing()
    {
        QFETCH(QByteArray, body);
        QVERIFY(load(QStringLiteral("20001"), body).isEmpty());
        // Shows that the request did reach the server, so the empty result above comes from the
        // reply. The same room is then loaded again to see that no state is left over.
        QCOMPARE(m_seen.size(), 1);
        const QList<QJsonObject> next
            = load(QStringLiteral("20001"), replyOf({ giftItem(QJsonObject { { "giftNum", 7 } }) }));
        QCOMPARE(m_seen.size(), 2);
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first().value("giftNum").toInt(), 7);
    }

    // A failed request emits nothing, not even what its error page says;
    // the next request of the room is answered as usual.
    void failedRequestEmitsNothing()
    {
        int failed = 0;
        // The error page holds a readable gift list, so an emitted object would mean that the body
        // was used in spite of status 500.
        m_server.server()->http().on(QStringLiteral("GET"), kRoute, [&failed](const RLocalHttpRequest&) {
            ++failed;
            return RLocalHttpResponse::error(500, replyOf({ giftItem({}) }));
        });
        const QList<QJsonObject> emitted = load(QStringLiteral("20001"), replyOf({ giftItem({}) }));
        // Restored before the checks, because a failing check leaves the function at once. The
        // handler above refers to the local counter and must not stay on the route after that.
        scriptRoute();
        QCOMPARE(failed, 1);
        QVERIFY(emitted.isEmpty());
        const QList<QJsonObject> next
            = load(QStringLiteral("20001"), replyOf({ giftItem(QJsonObject { { "giftNum", 3 } }) }));
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first().value("giftNum").toInt(), 3);
    }

    void replyOfAnEarlierRoomIsDropped()
    {
        m_bodies.insert(QStringLiteral("1"), replyOf({ giftItem(QJsonObject { { "giftNum", 1 } }) }));
        m_bodies.insert(QStringLiteral("2"), replyOf({ giftItem(QJsonObject { { "giftNum", 2 } }) }));
        QSignalSpy emitted(RAddHunderdMsg::getInstance(), &RAddHunderdMsg::sigInsertWebPublic);
        QSignalSpy finished(RHttpComm::getInstance()->getNetworkManager(), &QNetworkAccessManager::finished);
        // The two calls follow each other without returning to the event loop, so the second room
        // is asked for before the first reply can be handled. Both replies are then awaited, and
        // just the object of room 2 may appear.
        RAddHunderdMsg::getInstance()->getHunderdMsg(QStringLiteral("1"));
        RAddHunderdMsg::getInstance()->getHunderdMsg(QStringLiteral("2"));
        QTRY_COMPARE(finished.count(), 2);
        drainQueued();
        const QList<QJsonObject> objects = objectsOf(emitted);
        QCOMPARE(objects.size(), 1);
        QCOMPARE(objects.first().value("giftNum").toInt(), 2);
    }

    void textToObject_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonObject>("expected");
        QTest::addColumn<QString>("logged");
        QTest::newRow("object") << "{\"a\":1}" << QJsonObject { { "a", 1 } } << QString();
        QTest::newRow("array") << "[1]" << QJsonObject()
                               << "RAddHunderdMsg::QStringToJson parse_doucment is not object";
        // Just the start of the line is given, since the parser's own message follows it.
        QTest::newRow("broken") << "{\"a\":" << QJsonObject() << "RAddHunderdMsg::QStringToJson error: ";
    }

    void textToObject()
    {
        QFETCH(QString, text);
        QFETCH(QJsonObject, expected);
        QFETCH(QString, logged);
        QCOMPARE(RAddHunderdMsg::QStringToJson(text), expected);
        // Both sides are tested for emptiness: a row without an expected line requires that
        // QStringToJson logged nothing. init cleared the log, so the lines seen belong to this
        // row.
        QCOMPARE(m_log.lines().filter(QStringLiteral("RAddHunderdMsg::QStringToJson")).isEmpty(), logged.isEmpty());
        if (!logged.isEmpty()) {
            QVERIFY(!m_log.lines().filter(logged).isEmpty());
        }
    }

    // The world's stored messages of a demo room, as the embedded server answers them.
    void worldRoomHasChatGiftsAndPranks()
    {
        // These handlers take over the scripted route, so the empty body passed to load is not
        // what answers the request. scriptRoute puts the scripted answers back before the checks,
        // which may leave the function early.
        installLocalReceptionCommands(*m_server.server());
        const QList<QJsonObject> emitted = load(QStringLiteral("LP10001"), QByteArray());
        scriptRoute();
        QList<int> types;
        for (const QJsonObject& o : emitted) {
            types.append(o.value("type").toInt());
        }
        // Newest first: 10 is a chat line, 2 a gift, 24 a prank message and 23 a prank menu. The
        // checks below pick their objects by position in this list, so a change to the stored
        // messages must be followed here.
        QCOMPARE(types, (QList<int> { 10, 2, 24, 23, 10, 2, 10 }));
        QCOMPARE(emitted.first().value("text").toString(), QStringLiteral("加油 &amp; 晚安"));
        QVERIFY(emitted.at(4).value("isAt").toBool());
        QCOMPARE(emitted.at(5).value("toInfo").toObject().value("nickName").toString(), QStringLiteral("你"));
    }

    // Opening the own room asks for its recent messages once the room is stored.
    void enteringTheOwnRoomLoadsItsMessages()
    {
        RGlobalConfig* config = RGlobalConfig::getInstance();
        RLocalImRelay* relay = RLocalImRelay::of(m_server.server());
        QVERIFY(relay);
        // The sign is issued by the relay for the same user id as in the configuration, and has to
        // be in place before the sign-in starts.
        config->setConfig(QStringLiteral("IMSign"), relay->issueSign(kSelf));
        RLiveMgr* live = RLiveMgr::getInstance();
        // Set before the sign-in begins, so that cleanup also shuts the session down when a later
        // check in this test fails.
        m_liveStarted = true;
        bool signedIn = false;
        live->initImAndRtc().then([&signedIn] { signedIn = true; });
        QTRY_VERIFY(signedIn);

        const QString roomId = QStringLiteral("LD10001");
        // The body is stored directly and not through load, because here enterLive has to cause
        // the request by itself.
        m_bodies.insert(roomId, replyOf({ giftItem(QJsonObject { { "giftNum", 4 } }) }));
        QSignalSpy emitted(RAddHunderdMsg::getInstance(), &RAddHunderdMsg::sigInsertWebPublic);
        bool entered = false;
        live->enterLive(roomId, QString()).then([&entered] { entered = true; });
        QTRY_VERIFY(entered);
        // Entering may complete before the message reply has been handled, so the object is
        // awaited separately. The count of seen requests below makes sure that entering asked for
        // the messages once.
        QTRY_COMPARE(emitted.count(), 1);
        QCOMPARE(emitted.first().at(0).value<QJsonObject>().value("giftNum").toInt(), 4);
        QCOMPARE(m_seen.size(), 1);
        QCOMPARE(m_seen.first().query.queryItemValue(QStringLiteral("roomId")), roomId);

        // The test waits until the room has been left, so that cleanup does not shut the session
        // down in the middle of leaving.
        bool left = false;
        live->leaveRoom().then([&left] { left = true; });
        QTRY_VERIFY(left);
    }
};

PELTRA_TEST_MAIN(TestAddHundredMsg)
#include "tst_addhundredmsg.moc"
