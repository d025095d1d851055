// The live window's entry effects and common notices: the entry line on the
// gift-message page, the entry record handed to the car banner, the award,
// wealth and level-up banners, and every kind of common notice; values from
// users are shown as text, names reach addresses only as table answers or as
// one encoded path segment.
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/ROverLiveTotalInfo.h"
#include "live/panel/RLivePanel.h"
#include "rglobal/RAwardEffectMgr.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/RImageCarInfoListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "room/chat/RAmbienceGiftEffectWidget.h"
#include "room/chat/RChatList.h"
#include "room/chat/RScrollAnimation.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PageItems.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "widgets/RFunLevelIcon.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLayout>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::messageId;
using peltra::test::PageItems;

namespace {

// The room id the fixture writes both into the global config and into the live manager. init()
// puts the manager's copy back before each row, and the two tests that close the live write the
// config's copy again themselves before they start.
const QString kRoomId = QStringLiteral("20001");
// Loopback address, so no picture address built from it points off the machine. It ends in a
// slash, and expected addresses are compared as exact strings: logo pictures are joined as
// "app/logo/...", effect pictures as "/app/images/...", which leaves two slashes in a row in the
// latter.
const QString kImages = QStringLiteral("http://127.0.0.1:9/");
const QString kEnter = QStringLiteral("RoomResult.EnterRoomBroadcast");
const QString kCommon = QStringLiteral("BroadcastResult.CommonBroadCast");

// One capture for the whole run, started in initTestCase() and not emptied between rows. A test
// that looks for a line therefore notes lines().size() first and searches only what mid() returns
// from there on.
peltra::test::LogCapture g_log;

// Builds the expected outer wrapper of a banner text. Nothing is escaped here, so callers pass
// user values already in their escaped form, such as "&lt;b&gt;", and markup meant to survive as
// it stands.
QString white(const QString& text)
{
    return QStringLiteral("<font color=#fff>%1</font>").arg(text);
}

QString coloured(const char* colour, const QString& text)
{
    // Both values go into a single arg() call, which fills the markers in one pass; a text that
    // itself holds "%1" or "%2" is not filled a second time.
    return QStringLiteral("<font color=%1>%2</font>").arg(QLatin1String(colour), text);
}

// The expected wealth banner, compared character for character, spaces included. The name and
// level name must arrive escaped, and the icon path is asked of RFunLevelMgr, so the level table
// has to be loaded before a data function calls this.
QString levelUp(const QString& name, int level, const QString& levelName)
{
    return QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                          "color=#fff>恭喜</font></td><td><font color=#FFE384>%1</font></td><td><font "
                          "color=#fff>财富等级升级到</font></td><td><img src='%2'  width='22' height='22' "
                          "/></td><td><font color=#fff>%3</font></p></tr></table>")
        .arg(name, RFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(level), levelName);
}

// One argument fills both "%2" markers, so the grade in the sentence and the picture's file name
// always agree: 7 gives "LV7" and "7.png". As the grade is an int, no text from a notice can get
// into the path.
QString gradeUp(const QString& name, int grade)
{
    return QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                          "color=#fff>恭喜</font></td><td><font color=#FCEE68>%1</font></td><td><font "
                          "color=#fff>主播段位升级到LV%2</font></td><td><img src='ui//levels/liveLevel/20px/%2.png'  "
                          "width='20' height='20' /></td><td><font color=#fff>啦</font></p></tr></table>")
        .arg(name, QString::number(grade));
}

// Builds a msgParam array in which each item is a JSON string, numbers and flags too, because the
// notices under test carry "21" and "true" as text. The literals are read as UTF-8 since some hold
// Chinese characters.
QJsonArray list(std::initializer_list<const char*> items)
{
    QJsonArray array;
    for (const char* item : items) {
        array.append(QString::fromUtf8(item));
    }
    return array;
}

// One expected banner: its text and where its pictures come from.
struct Banner
{
    // The defaults let a row name only what it expects: a banner given just a text must have no
    // picture, no animation and no text-only style. They also make the type default constructible,
    // which QVariant storage in the test table needs.
    Banner(QString text = QString(), QString bgImageUrl = QString(), QString flashName = QString(),
        bool flashKnown = false, bool textOnly = false)
        : text(text)
        , bgImageUrl(bgImageUrl)
        , flashName(flashName)
        , flashKnown(flashKnown)
        , textOnly(textOnly)
    { }
    QString text;
    QString bgImageUrl;
    QString flashName;
    bool flashKnown; // the animation table answered a path and an address
    // Compared with the queued banner's isStyleFrame. In the table it is true for one row only,
    // the award whose effect "T" has no animation, picture or template, so that the text of the
    // notice itself is shown.
    bool textOnly;
};

// A picture server on a loopback port that answers only when released: a
// head picture still on its way.
class HeldPicture
{
public:
    HeldPicture()
    {
        // No port is given, so the system picks a free one and url() must ask the server for it. A
        // connection is accepted and kept, but its request is neither read nor answered until
        // release().
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal may stand for several waiting sockets, so the loop takes
            // them until none is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_waiting.append(socket);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/head.png").arg(m_server.serverPort()); }
    // True from the moment a client has connected, and it stays true because the list is never
    // emptied, not even by release(). A false answer therefore means that no connection has been
    // taken since the object was made.
    bool asked() const { return !m_waiting.isEmpty(); }
    // Paints an 8 by 8 picture, encodes it as PNG in memory and sends it with its exact length to
    // each socket still alive. A client that connects after this call gets no answer unless
    // release() is called again.
    void release()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        for (QTcpSocket* socket : qAsConst(m_waiting)) {
            if (socket) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: "
                    + QByteArray::number(png.size()) + "\r\n\r\n" + png);
                // Closes only after the bytes written above have gone out, so the reader gets the
                // whole picture and then the end of the connection announced in the header.
                socket->disconnectFromHost();
            }
        }
    }

private:
    QTcpServer m_server;
    // The server owns the sockets as their parent; these guarded pointers only watch them and turn
    // null when a socket is deleted, which is what the check in release() relies on.
    QList<QPointer<QTcpSocket>> m_waiting;
};

// Runs what the event loop has queued (the continuations of settled
// promises), without waiting for anything to come.
void drainEvents()
{
    // A handled event may queue another one, and a chain of continuations needs a pass for each
    // link, so one pass is not enough. The fixed count keeps the function from hanging on work
    // that queues itself again.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template at global
// scope. Declaring Banner is enough for QList<Banner> to be used as a column type too.
Q_DECLARE_METATYPE(Banner)

class TestLivePanelEffects : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, with the order mattering: the log is captured from the start, the server, config
    // and tables are ready before the panel is built, and the page collectors come after the panel
    // whose views they are given. When a check fails here, Qt Test runs none of the test
    // functions.
    void initTestCase()
    {
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), kRoomId);
        config->setConfig(QStringLiteral("ImageResServer"), kImages);
        QVERIFY(RFlashConfigMgr::getInstance()->loadListTable(QStringLiteral(":/world/dataTable/FlashConfig.json")));
        QVERIFY(
            RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(QStringLiteral(":/world/dataTable/FunLevel.json")));
        QVERIFY(RImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(
            QStringLiteral(":/world/dataTable/ImageCar.json")));
        // Award effects of every colour rule, with and without an animation.
        const QJsonArray effects {
            QJsonObject { { "id", "T" }, { "type", "1" }, { "name", "t" }, { "flashName", "" }, { "bgImage", "" },
                { "textTemplate", "" } },
            QJsonObject { { "id", "E20" }, { "type", "20" }, { "name", "m" }, { "flashName", "award_banner_gold" },
                { "bgImage", "" }, { "textTemplate", "{1}中{2}倍{0}" } },
            QJsonObject { { "id", "E21" }, { "type", "21" }, { "name", "y" }, { "flashName", "award_banner_gold" },
                { "bgImage", "" }, { "textTemplate", "{1}得{3}" } },
            QJsonObject { { "id", "E9" }, { "type", "9" }, { "name", "p" }, { "flashName", "award_banner_gold" },
                { "bgImage", "" }, { "textTemplate", "{1}/{2}" } },
            QJsonObject { { "id", "V" }, { "type", "1" }, { "name", "v" }, { "flashName", "award_banner_silver" },
                { "bgImage", "v.png" }, { "textTemplate", "欢迎[V]光临[V]" } },
            QJsonObject { { "id", "L" }, { "type", "1" }, { "name", "l" }, { "flashName", "" },
                { "bgImage", "love.png" }, { "textTemplate", "" } },
        };
        QVERIFY(m_tables.isValid());
        const QString file = m_tables.filePath(QStringLiteral("AwardEffect.json"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(
            QJsonDocument(QJsonObject { { "table", "AwardEffect" }, { "version", 1 }, { "rows", effects } }).toJson());
        // Flushes and closes the file before the manager opens it by its path; without this,
        // buffered rows might not yet be on disk when the table is loaded.
        out.close();
        QVERIFY(RAwardEffectMgr::getInstance()->loadListTable(file));

        // Has no parent, so the test owns it and deletes it in cleanupTestCase(). All rows share
        // this one panel, which is why each test must put back what it changes on it.
        m_panel = new RLivePanel(nullptr);
        m_giftPage = new PageItems(m_panel->ui.web_public);
        m_publicPage = new PageItems(m_panel->ui.widget_liveRoomChat->getPublicChatWeb());
        // Found among the panel's descendants rather than created here, so it is borrowed: it goes
        // away with the panel and must not be deleted on its own.
        m_strip = m_panel->findChild<RScrollAnimation*>();
        QVERIFY(m_strip);
    }

    // Deletes the page collectors before the panel whose views they were given. The pointers start
    // as null, so this also works when initTestCase() stopped half-way.
    void cleanupTestCase()
    {
        delete m_giftPage;
        delete m_publicPage;
        delete m_panel;
        m_server.stop();
    }

    // Runs before each data row. The manager is a singleton and the strip and pages belong to the
    // shared panel, so banners, cars or page items left by one row would otherwise be counted in
    // the next; the exact-count checks below depend on this reset.
    void init()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 1;
        mgr->m_isInRoom = false;
        mgr->m_roomId = kRoomId;
        mgr->m_liveAnchorId.clear();
        m_strip->clearAll();
        if (mgr->m_carEnterWidget) {
            mgr->m_carEnterWidget->stopShow();
        }
        m_giftPage->items.clear();
        m_publicPage->items.clear();
    }

    // The entry line on the gift-message page: defaults of missing flags,
    // the union kinds, the noble level, the own tooltip, the medal size read
    // as a number; cloaked users get the line too.
    void entryItem_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QJsonObject>("expected"); // keys compared; others not

        const QString me = LocalServerFixture::kSignedInUser;
        // Pins what a bare entry turns into. Most missing fields become 0, false or empty, but
        // isNewUser and isVip come out true when absent; the "flags given" row shows that an
        // explicit false is kept.
        QTest::newRow("defaults") << QJsonObject { { "userId", "30001" } }
                                  << QJsonObject { { "type", 9 }, { "userId", "30001" }, { "isNewUser", true },
                                         { "isUnion", false }, { "jobId", 0 }, { "funLevel", 0 }, { "isVip", true },
                                         { "sex", 0 }, { "userName", "" }, { "nobleLevel", 0 }, { "source", 0 },
                                         { "cloak", false }, { "annualIcoBG", "" }, { "annualIcoSize", 0 },
                                         { "annualIcoLevel", 0 } };
        // Kinds 1, 3 and 5 count as union, while 2 and 4 in the next loop do not. A missing kind
        // does not either, as the defaults row expects isUnion to be false.
        for (int kind : { 1, 3, 5 }) {
            QTest::addRow("union kind %d", kind)
                << QJsonObject { { "userId", "30001" }, { "mainType", kind } } << QJsonObject { { "isUnion", true } };
        }
        for (int kind : { 2, 4 }) {
            QTest::addRow("other kind %d", kind)
                << QJsonObject { { "userId", "30001" }, { "mainType", kind } } << QJsonObject { { "isUnion", false } };
        }
        // currNobleId wins by being present, not by being non-zero: with nobleId 5 and currNobleId
        // 0 the level is 0. The next row leaves currNobleId out and gets 5 from nobleId.
        QTest::newRow("current noble level, also 0") << QJsonObject { { "userId", "30001" }, { "nobleId", 5 },
            { "currNobleId", 0 } } << QJsonObject { { "nobleLevel", 0 } };
        QTest::newRow("noble level") << QJsonObject { { "userId", "30001" }, { "nobleId", 5 } }
                                     << QJsonObject { { "nobleLevel", 5 } };
        QTest::newRow("flags given") << QJsonObject { { "userId", "30001" }, { "isNewUser", false },
            { "isVip", false } } << QJsonObject { { "isNewUser", false }, { "isVip", false } };
        QTest::newRow("cloaked") << QJsonObject { { "userId", "30001" }, { "isWarriorCloak", true } }
                                 << QJsonObject { { "cloak", true } };
        // The size arrives as the text "24" and must reach the page as the number 24. In the next
        // row "2x" gives 0, not 2, because the whole text has to be a number.
        QTest::newRow("medal") << QJsonObject {
            { "userId", "30001" }, { "levelMedalIcon", "m.png" }, { "levelMedalSize", "24" }, { "userLevel", 3 }
        } << QJsonObject { { "annualIcoBG", "m.png" }, { "annualIcoSize", 24 }, { "annualIcoLevel", 3 } };
        QTest::newRow("medal size not a number") << QJsonObject { { "userId", "30001" }, { "levelMedalSize", "2x" } }
                                                 << QJsonObject { { "annualIcoSize", 0 } };
        // The page item keeps the name exactly as it came, still percent-encoded. The banners
        // differ here: they decode the name and then escape it, so the two expectations must not
        // be unified.
        QTest::newRow("name as received") << QJsonObject { { "userId", "30001" }, { "nickName", "%3Cb%3E" } }
                                          << QJsonObject { { "userName", "%3Cb%3E" } };
        // The expected tooltip is asked of the same function the icon uses. Only the second
        // argument differs between this row and the next, being true when the entering user is the
        // one signed in.
        QTest::newRow("other user's tooltip") << QJsonObject { { "userId", "30001" },
            { "funLevel", 30 } } << QJsonObject { { "funLevelTooltip", RFunLevelIcon::toolTipText(30, false) } };
        QTest::newRow("own tooltip") << QJsonObject { { "userId", me }, { "funLevel", 30 } }
                                     << QJsonObject { { "funLevelTooltip", RFunLevelIcon::toolTipText(30, true) } };
        QTest::newRow("car") << QJsonObject {
            { "userId", "30001" }, { "carId", "Car001" }
        } << QJsonObject { { "carUrl", RImageCarInfoListMgr::getInstance()->getCarUrlById(QStringLiteral("Car001")) } };
    }
    void entryItem()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QJsonObject, expected);
        // Calls the slot directly, so the items the panel adds are on the page by the time the
        // call returns and no waiting is needed.
        m_panel->sltRecvBroadCast(messageId(kEnter), LocalServerFixture::message(kEnter, fields));
        QList<QJsonObject> items;
        for (const QJsonObject& item : m_giftPage->items) {
            // Keeps only the entry lines, so items of another type on the page do not disturb the
            // count. The check after the loop then demands exactly one line per entry.
            if (item.value(QStringLiteral("type")).toInt() == 9) {
                items.append(item);
            }
        }
        QCOMPARE(items.size(), 1);
        QVERIFY(!items.first().contains(QStringLiteral("cuteType")));
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            // Checked before the value so that a missing key fails under its own name. The
            // comparison after it minds the JSON type: the number 24 and the text "24" are
            // different values.
            QVERIFY2(items.first().contains(it.key()), qPrintable(it.key()));
            QCOMPARE(items.first().value(it.key()), it.value());
        }
    }

    // The award banner of an entry: every "[V]" takes the escaped name; an
    // unknown effect shows nothing; a cloaked user gets no banner and no car.
    void entryBanners_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("text"); // empty: no banner
        QTest::addColumn<QString>("log"); // a line the entry must log; empty: none checked

        // The common part of the rows. Each variant below is a copy that gets its own inserts, so
        // base stays without an award and can serve as the "no award" row.
        const QJsonObject base { { "userId", "30001" }, { "roomId", "LP30009" }, { "thirdIconurl", "h.png" } };
        QJsonObject award = base;
        award.insert(QStringLiteral("activityAwardEffectId"), QStringLiteral("V"));
        // The name contains the placeholder itself. Both "[V]" of the template "欢迎[V]光临[V]" take
        // the escaped name, and the "[V]" that comes in with the name must stay as text, which a
        // repeated search over the result would get wrong.
        award.insert(QStringLiteral("nickName"), QStringLiteral("<b>[V]&</b>"));
        QTest::newRow("award, name with markup")
            << award << white(QStringLiteral("欢迎&lt;b&gt;[V]&amp;&lt;/b&gt;光临&lt;b&gt;[V]&amp;&lt;/b&gt;"))
            << QString();
        QJsonObject encoded = award;
        // Shows the order of the two steps: "%3Cb%3E" is first decoded to "<b>" and then escaped
        // to "&lt;b&gt;". Escaping first would leave the decoded brackets as live markup.
        encoded.insert(QStringLiteral("nickName"), QStringLiteral("%E6%B7%B1%E5%A4%9C%3Cb%3E"));
        QTest::newRow("award, percent-encoded name")
            << encoded << white(QStringLiteral("欢迎深夜&lt;b&gt;光临深夜&lt;b&gt;")) << QString();
        QJsonObject unknown = base;
        unknown.insert(QStringLiteral("activityAwardEffectId"), QStringLiteral("nope"));
        QTest::newRow("unknown award") << unknown << QString() << QStringLiteral("用户进场横幅资源不存在");
        // The text looked for here is also the beginning of the line the unknown award logs, so
        // this row asks only that some line about the entry banner exists.
        QTest::newRow("no award") << base << QString() << QStringLiteral("用户进场横幅");
        // Carries both an award and the car "Car002", which makes a car banner in entryCar(). With
        // the cloak flag set, neither may appear.
        QJsonObject cloaked = award;
        cloaked.insert(QStringLiteral("isWarriorCloak"), true);
        cloaked.insert(QStringLiteral("carId"), QStringLiteral("Car002"));
        QTest::newRow("cloaked") << cloaked << QString() << QString();
    }
    void entryBanners()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, text);
        QFETCH(QString, log);
        // Position in the shared log before the entry, so that lines from earlier rows cannot
        // satisfy or spoil the checks below.
        const int before = g_log.lines().size();
        m_panel->sltRecvBroadCast(messageId(kEnter), LocalServerFixture::message(kEnter, fields));
        const QStringList lines = g_log.lines().mid(before);
        const QVector<ScrollBannerInfo> banners = m_strip->queuedBanners();
        if (!log.isEmpty()) {
            QVERIFY(!lines.filter(log).isEmpty());
        }
        // A cloaked entry must also leave no "用户进场" line in the log, not merely show no banner.
        // init() has stopped the car banner beforehand, so a head in its queue could only come
        // from this entry.
        if (fields.value(QStringLiteral("isWarriorCloak")).toBool()) {
            QVERIFY(lines.filter(QStringLiteral("用户进场")).isEmpty());
            QVERIFY(!RLiveMgr::getInstance()->m_carEnterWidget->queueView().hasHead);
        }
        // An empty expected text means that the strip must stay empty, and the function ends here
        // because there is no banner whose fields could be read.
        if (text.isEmpty()) {
            QCOMPARE(banners.size(), 0);
            return;
        }
        QCOMPARE(banners.size(), 1);
        const ScrollBannerInfo& banner = banners.first();
        QCOMPARE(peltra::test::withoutIsolates(banner.text), text);
        // The banner carries the room id as received, prefix included; it is not the shortened
        // form that announcements show in their text.
        QCOMPARE(banner.roomId, QStringLiteral("LP30009"));
        QCOMPARE(banner.avatarType, 2);
        QCOMPARE(banner.avatar, QStringLiteral("h.png"));
        QCOMPARE(banner.bgImageUrl, kImages + QStringLiteral("/app/images/activity/effect/v.png"));
        QCOMPARE(banner.avatarRect, QRect(40, 40, 42, 42));
        QCOMPARE(banner.flashName, QStringLiteral("award_banner_silver"));
        QVERIFY(!banner.flashUrl.isEmpty());
    }

    // The record a dynamic car hands to the car banner: the animation and
    // its version from the car table, the interactive animation in place of
    // the car's own, the show kind by noble level.
    void entryCar_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("flashName");
        QTest::addColumn<int>("showType");

        // The two rows for "Car002" differ only in nobleId: without one the show kind is 0, and
        // with nobleId 3 it is 1. The animation is the same in both.
        QTest::newRow("dynamic car") << QJsonObject { { "userId", "30002" }, { "carId", "Car002" } }
                                     << QStringLiteral("car_Car002") << 0;
        QTest::newRow("dynamic car of a noble")
            << QJsonObject { { "userId", "30002" }, { "carId", "Car002" }, { "nobleId", 3 } }
            << QStringLiteral("car_Car002") << 1;
        // An interactCarInfo without an isExist field counts as present and turns "car_A268Car01"
        // into "car_A268Car01_interact". The next row sets isExist to false, and the car keeps its
        // own animation.
        QTest::newRow("interactive car") << QJsonObject { { "userId", "30002" }, { "carId", "A268Car01" },
            { "interactCarInfo", QJsonObject { { "carId", "A268Car01" } } } }
                                         << QStringLiteral("car_A268Car01_interact") << 0;
        QTest::newRow("interactive car not there") << QJsonObject { { "userId", "30002" }, { "carId", "A268Car01" },
            { "interactCarInfo", QJsonObject { { "isExist", false } } } }
                                                   << QStringLiteral("car_A268Car01") << 0;
    }
    void entryCar()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, flashName);
        QFETCH(int, showType);
        RDynamicCarWidget* cars = RLiveMgr::getInstance()->m_carEnterWidget;
        QVERIFY(cars);
        m_panel->sltRecvBroadCast(messageId(kEnter), LocalServerFixture::message(kEnter, fields));
        const entrybanners::QueueView view = cars->queueView();
        QVERIFY(view.hasHead);
        const RImageCarInfoListMgr* table = RImageCarInfoListMgr::getInstance();
        const QString carId = fields.value(QStringLiteral("carId")).toString();
        QCOMPARE(view.head.userId, QStringLiteral("30002"));
        QCOMPARE(view.head.carId, carId);
        QCOMPARE(view.head.carFlashName, flashName);
        // The expected address is the car's own with the animation name swapped for the expected
        // one. For an ordinary car the two names are equal and the replacement changes nothing;
        // for the interactive one it yields the address of the "_interact" animation.
        QString url = table->getCarFlashUrlById(carId);
        url.replace(table->getInfoById(carId).carFlashName, flashName);
        QCOMPARE(view.head.carResource, url);
        // The version is the car's date turned into seconds since the epoch and written as text. A
        // date without an offset is read as local time, so the expected value is worked out here
        // instead of being written down as a fixed number.
        QCOMPARE(view.head.carFlashVersion,
            QString::number(QDateTime::fromString(table->getInfoById(carId).carDate, Qt::ISODate).toSecsSinceEpoch()));
        QCOMPARE(view.head.showType, showType);
        QCOMPARE(view.head.carShowType, table->getInfoById(carId).carNum);
    }

    // A viewer the image cache has never met enters without a car: the noble
    // entry banner gets the viewer once the head picture the entry names is
    // fetched, or at once with the default picture when it names none (it
    // used to wait for a picture it could never fetch).
    void entryOfUnknownViewerReachesTheBanner_data()
    {
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<bool>("withHead");
        // Each row has a viewer id of its own. The image cache lives as long as the process, so a
        // viewer met in one row would no longer be unknown in the other.
        QTest::newRow("head image named") << QStringLiteral("30077") << true;
        QTest::newRow("no head image") << QStringLiteral("30078") << false;
    }
    void entryOfUnknownViewerReachesTheBanner()
    {
        QFETCH(QString, viewer);
        QFETCH(bool, withHead);
        // The precondition of the whole case: if the cache already knew this viewer, the entry
        // would take another path and the test would prove nothing about newcomers.
        QVERIFY(!rUserImageInfoManager::getInstance()->hasImageInfo(viewer));
        QJsonObject fields { { "userId", viewer }, { "nickName", "newcomer" }, { "nobleId", 2 } };
        // The picture is served by the local fixture, so it can really be fetched. In the other
        // row the field is left out altogether rather than sent empty.
        if (withHead) {
            fields.insert(QStringLiteral("thirdIconurl"), m_server.server()->httpUrl() + "/image/head/10003.png");
        }
        const int before = g_log.lines().size();
        m_panel->sltRecvBroadCast(messageId(kEnter), LocalServerFixture::message(kEnter, fields));
        // The banner gets the viewer only after an asynchronous fetch, so the condition is tried
        // again until it holds. The log is read afresh on each try, and one single line must hold
        // both the method's name and the viewer id.
        QTRY_VERIFY(!g_log.lines()
                         .mid(before)
                         .filter(QStringLiteral("RDynamicEnterWidget::addUserInfo"))
                         .filter(viewer)
                         .isEmpty());
    }

    // The common notice on a table of fields: the banner it queues (its text
    // with user values escaped, its pictures from table answers or one
    // encoded segment) and the chat notice it adds.
    void common_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QList<Banner>>("banners");
        QTest::addColumn<QString>("chat"); // text of the public-chat notice; empty: none

        const QString effects = kImages + QStringLiteral("/app/images/activity/effect/");
        // In the row with a name between two phrases, the coloured name is set off by exactly
        // eleven tabs on each side. They are kept in a constant because they could not be counted
        // by eye in a literal.
        const QString tabs(11, QLatin1Char('\t'));

        // Server-wide announcements.
        const QJsonObject wide { { "noticType", 2 }, { "nickName", "%3Cb%3E%E5%B0%8F%E6%98%8E" }, { "param", "<i>" },
            { "text", "<u>{0}</u>送{1}到{2}" }, { "resourceName", "banner_bg_gift" }, { "inRoomId", "AU123" } };
        // Traced: the name decodes to "<b>小明" and is escaped, the param "<i>" is escaped, and
        // "AU123" loses its prefix to give 123. The "<u>" belongs to the notice's own text and
        // stays markup.
        QTest::newRow("announcement")
            << wide
            << QList<Banner> { { QStringLiteral(
                                     "<font color=#fff>全服广播：<u>&lt;b&gt;小明</u>送&lt;i&gt;到123</font>"),
                   kImages + QStringLiteral("app/logo/gift/bcbanner_bg_gift.png"), QStringLiteral("banner_bg_gift"),
                   true } }
            << QString();
        // The name "{1}{2}" fills {0} and must not be filled in turn. The resource "../x?y"
        // becomes the single segment "bc..%2Fx%3Fy.png", so its slash cannot change the folder nor
        // its question mark start a query. The flash name keeps the raw text but finds no
        // animation.
        QJsonObject shortRoom = wide;
        shortRoom.insert(QStringLiteral("inRoomId"), QStringLiteral("A55"));
        shortRoom.insert(QStringLiteral("nickName"), QStringLiteral("{1}{2}"));
        shortRoom.insert(QStringLiteral("resourceName"), QStringLiteral("../x?y"));
        QTest::newRow("announcement, braces in the name, a path in the resource")
            << shortRoom
            << QList<Banner> { { QStringLiteral("<font color=#fff>全服广播：<u>{1}{2}</u>送&lt;i&gt;到55</font>"),
                   kImages + QStringLiteral("app/logo/gift/bc..%2Fx%3Fy.png"), QStringLiteral("../x?y"), false } }
            << QString();
        // With no room id there is nothing to put in the third place, so {2} stays visible in the
        // text while the first two are still filled.
        QJsonObject noRoom = wide;
        noRoom.remove(QStringLiteral("inRoomId"));
        noRoom.insert(QStringLiteral("nickName"), QStringLiteral("a"));
        QTest::newRow("announcement without a room")
            << noRoom
            << QList<Banner> { { QStringLiteral("<font color=#fff>全服广播：<u>a</u>送&lt;i&gt;到{2}</font>"),
                   kImages + QStringLiteral("app/logo/gift/bcbanner_bg_gift.png"), QStringLiteral("banner_bg_gift"),
                   true } }
            << QString();

        // Wealth level-ups.
        QTest::newRow("wealth level-up") << QJsonObject { { "noticType", 3 }, { "userId", "30003" },
            { "inRoomId", "LP1" }, { "msgParam", list({ "%3Cs%3E", "x", "%E7%94%B7%E7%88%B51", "21" }) } }
                                         << QList<Banner> { { levelUp(QStringLiteral("&lt;s&gt;"), 21,
                                                                  QStringLiteral("男爵1")),
                                                QString(), QStringLiteral("levelup_banner"), true } }
                                         << QString();
        // Differs from the row above mainly in its level: the fourth item of msgParam is the
        // level, and 22 leads to no banner where 21 has one.
        QTest::newRow("wealth level without an animation")
            << QJsonObject { { "noticType", 3 }, { "userId", "30003" }, { "msgParam", list({ "a", "b", "c", "22" }) } }
            << QList<Banner>() << QString();
        // The level is the fourth item, so a list of three cannot be used and the notice is
        // dropped without a banner.
        QTest::newRow("wealth level-up, three items")
            << QJsonObject { { "noticType", 3 }, { "userId", "30003" }, { "msgParam", list({ "a", "b", "c" }) } }
            << QList<Banner>() << QString();

        // Award banners.
        QTest::newRow("award text banner")
            << QJsonObject { { "noticType", 5 }, { "inRoomId", "LP2" }, { "text", "{0}{1}抽中{2}{5}" },
                   { "msgParam", list({ "%3Ca%3E", "{1}", "c", "d", "T" }) } }
            << QList<Banner> { { white(QStringLiteral("{0}&lt;a&gt;抽中{1}T")), QString(), QString(), false, true } }
            << QString();
        // Items are the name, the multiple, two more values and the effect id. Award placeholders
        // count from 1, so the template "{1}中{2}倍{0}" takes "n" and "66" and leaves {0} as it is.
        // For effect E20 a multiple of 66 colours both values #00FFBC.
        const QJsonArray multiple66 = list({ "n", "66", "x", "y", "E20" });
        QTest::newRow("award, multiple 66")
            << QJsonObject { { "noticType", 5 }, { "msgParam", multiple66 } }
            << QList<Banner> { { white(coloured("#00FFBC", QStringLiteral("n")) + QStringLiteral("中")
                                     + coloured("#00FFBC", QStringLiteral("66")) + QStringLiteral("倍{0}")),
                   QString(), QStringLiteral("award_banner_gold"), true } }
            << QString();
        // The same effect E20 with a larger multiple: 100 and 520 both colour the two values
        // #FFF900. The row for 10 that follows expects the same words with no colour on the
        // values.
        for (const char* multiple : { "100", "520" }) {
            QTest::addRow("award, multiple %s", multiple)
                << QJsonObject { { "noticType", 5 }, { "msgParam", list({ "n", multiple, "x", "y", "E20" }) } }
                << QList<Banner> { { white(coloured("#FFF900", QStringLiteral("n")) + QStringLiteral("中")
                                         + coloured("#FFF900", QString::fromLatin1(multiple))
                                         + QStringLiteral("倍{0}")),
                       QString(), QStringLiteral("award_banner_gold"), true } }
                << QString();
        }
        QTest::newRow("award, multiple 10")
            << QJsonObject { { "noticType", 5 }, { "msgParam", list({ "n", "10", "x", "y", "E20" }) } }
            << QList<Banner> { { white(QStringLiteral("n中10倍{0}")), QString(), QStringLiteral("award_banner_gold"),
                   true } }
            << QString();
        // Effect E21 colours its values without regard to a special multiple, here 2. Its template
        // "{1}得{3}" skips the second item and takes the third, "z".
        QTest::newRow("award, yellow items")
            << QJsonObject { { "noticType", 5 }, { "msgParam", list({ "<n>", "2", "z", "y", "E21" }) } }
            << QList<Banner> { { white(coloured("#FFF900", QStringLiteral("&lt;n&gt;")) + QStringLiteral("得")
                                     + coloured("#FFF900", QStringLiteral("z"))),
                   QString(), QStringLiteral("award_banner_gold"), true } }
            << QString();
        // Effect E9 adds no colour. The name "a%26b" decodes to "a&b" and is escaped to "a&amp;b",
        // while the slash between the two values comes from the template "{1}/{2}".
        QTest::newRow("award, plain items")
            << QJsonObject { { "noticType", 5 }, { "msgParam", list({ "a%26b", "2", "z", "y", "E9" }) } }
            << QList<Banner> { { white(QStringLiteral("a&amp;b/2")), QString(), QStringLiteral("award_banner_gold"),
                   true } }
            << QString();
        // The effect id is the fifth item, so with four items no effect can be looked up and no
        // banner is queued.
        QTest::newRow("award, four items")
            << QJsonObject { { "noticType", 5 }, { "msgParam", list({ "a", "2", "z", "y" }) } } << QList<Banner>()
            << QString();

        // Love-declaration awards.
        const QString gold1 = coloured("#FFEC00", QStringLiteral("&lt;甲&gt;"));
        // The second name is itself "[V]". It must appear as that text in gold and not be taken
        // for a placeholder still to be filled.
        const QString gold2 = coloured("#FFEC00", QStringLiteral("[V]"));
        // The "[V]" marks take the items in order, so the first two names fill this text. The
        // fifth item decides whether a banner is shown and the seventh names the effect, here "L"
        // with its picture and no animation.
        const QJsonObject love { { "noticType", 6 }, { "inRoomId", "LP3" }, { "text", "[V]爱[V]" },
            { "msgParam", list({ "%3C%E7%94%B2%3E", "[V]", "3", "true", "true", "", "L" }) } };
        QTest::newRow("love award") << love
                                    << QList<Banner> { { white(gold1 + QStringLiteral("爱") + gold2),
                                           effects + QStringLiteral("love.png") } }
                                    << gold1 + QStringLiteral("爱") + gold2;
        QJsonObject cloaked = love;
        cloaked.insert(QStringLiteral("isWarriorCloak"), true);
        cloaked.insert(QStringLiteral("text"), QStringLiteral("[V][V][V][V]"));
        // Four marks meet three usable items: "a", "b" and the number, where "7x" is not a number
        // and becomes 0; the fourth mark stays. The unknown effect leaves the banner without a
        // picture but does not suppress it, and the chat notice gains a prefix that the banner
        // lacks.
        cloaked.insert(QStringLiteral("msgParam"), list({ "a", "b", "7x", "false", "true", "", "nope" }));
        const QString four = coloured("#FFEC00", QStringLiteral("a")) + coloured("#FFEC00", QStringLiteral("b"))
            + coloured("#FFEC00", QStringLiteral("0")) + QStringLiteral("[V]");
        QTest::newRow("love award, cloaked, unknown effect")
            << cloaked << QList<Banner> { { white(four) } } << QStringLiteral("[仅自己可见]") + four;
        QJsonObject quiet = love;
        // Only the fifth item, now "false", turns the banner off. The notice in the public chat is
        // still expected, so the two outputs must stay independent.
        quiet.insert(QStringLiteral("msgParam"), list({ "a", "b", "1", "true", "false", "", "L" }));
        QTest::newRow("love award without banner") << quiet << QList<Banner>()
                                                   << coloured("#FFEC00", QStringLiteral("a")) + QStringLiteral("爱")
                + coloured("#FFEC00", QStringLiteral("b"));
        // The effect id would be the seventh item; with six the notice is dropped as a whole, with
        // neither a banner nor a chat line.
        QTest::newRow("love award, six items") << QJsonObject { { "noticType", 6 }, { "text", "[V]" },
            { "msgParam", list({ "a", "b", "1", "true", "true", "" }) } }
                                               << QList<Banner>() << QString();

        // Default banners.
        QTest::newRow("grade upgrade") << QJsonObject { { "activityNum", 1001 }, { "userId", "30004" },
            { "nickName", "%3Cg%3E" }, { "ratedParameters", "7" }, { "resourceName", "award_banner_gold" } }
                                       << QList<Banner> { { gradeUp(QStringLiteral("&lt;g&gt;"), 7), QString(),
                                              QStringLiteral("award_banner_gold"), true } }
                                       << QString();
        // "../../x" is not a number, so the grade is 0 and the picture is "0.png": the text never
        // reaches the path. The notice type 1 given here does not stop activity 1001 from being
        // treated as a grade upgrade.
        QTest::newRow("grade upgrade, grade not a number")
            << QJsonObject { { "activityNum", 1001 }, { "userId", "30004" }, { "nickName", "g" },
                   { "ratedParameters", "../../x" }, { "noticType", 1 } }
            << QList<Banner> { { gradeUp(QStringLiteral("g"), 0), QString(), QString(), false } } << QString();
        // Here placeholders count from 0, unlike the award banners. {0} takes the decoded and
        // escaped name, {1} takes the literal "{2}", and the template's own {2} has no third item
        // and stays, hence "{2}{2}". With playType 1 the resource is a picture, encoded as one
        // segment.
        QTest::newRow("parameters from {0}")
            << QJsonObject { { "noticType", 7 }, { "text", "{0}赢{1}{2}" }, { "playType", 1 },
                   { "resourceName", "a/b.png" }, { "msgParam", list({ "%3Cx%3E", "{2}" }) } }
            << QList<Banner> { { white(QStringLiteral("&lt;x&gt;赢{2}{2}")), effects + QStringLiteral("a%2Fb.png") } }
            << QString();
        // The text is cut at each {0}. Only the first two pieces are used, each wrapped in white
        // with the name between them, so the trailing "尾" does not appear. Markup in the notice's
        // own text is kept, while the name is escaped.
        QTest::newRow("name between two phrases")
            << QJsonObject { { "text", "<b>欢迎</b>{0}光临{0}尾" }, { "nickName", "<n>" } }
            << QList<Banner> { { white(QStringLiteral("<b>欢迎</b>")) + tabs
                   + coloured("#FCEE68", QStringLiteral("&lt;n&gt;")) + tabs + white(QStringLiteral("光临")) } }
            << QString();
        // Text without a placeholder is shown as it came, markup included. The resource is taken
        // as an animation name; "nope" is not in the table, so the name is kept with no path or
        // address.
        QTest::newRow("plain text") << QJsonObject { { "text", "<i>公告</i>" }, { "resourceName", "nope" } }
                                    << QList<Banner> { { white(QStringLiteral("<i>公告</i>")), QString(),
                                           QStringLiteral("nope"), false } }
                                    << QString();
    }
    void common()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QList<Banner>, banners);
        QFETCH(QString, chat);
        m_panel->sltRecvBroadCast(messageId(kCommon), LocalServerFixture::message(kCommon, fields));
        const QVector<ScrollBannerInfo> queued = m_strip->queuedBanners();
        // Must come before the loop: a wrong count ends the test here, so reading queued.at(i)
        // cannot run past the end.
        QCOMPARE(queued.size(), banners.size());
        for (int i = 0; i < banners.size(); ++i) {
            const Banner& want = banners.at(i);
            const ScrollBannerInfo& got = queued.at(i);
            QCOMPARE(peltra::test::withoutIsolates(got.text), want.text);
            QCOMPARE(got.bgImageUrl, want.bgImageUrl);
            QCOMPARE(got.flashName, want.flashName);
            // Address and path of an animation are known together or not at all, so both are held
            // against the same flag.
            QCOMPARE(!got.flashUrl.isEmpty(), want.flashKnown);
            QCOMPARE(!got.flashPath.isEmpty(), want.flashKnown);
            QCOMPARE(got.isStyleFrame, want.textOnly);
            // The room id is passed on unshortened even where the text shows the trimmed number. A
            // notice without the field gives an empty string on both sides.
            QCOMPARE(got.roomId, fields.value(QStringLiteral("inRoomId")).toString());
        }
        QStringList notices;
        for (const QJsonObject& item : m_publicPage->items) {
            // Only items of type 1 are notices. The whole list is compared further down, so an
            // empty expectation means that no notice at all may have been added.
            if (item.value(QStringLiteral("type")).toInt() == 1) {
                notices.append(item.value(QStringLiteral("text")).toString());
            }
        }
        QCOMPARE(peltra::test::withoutIsolates(notices), chat.isEmpty() ? QStringList() : QStringList { chat });
    }

    // What the common notice writes: another user's wealth and charm level
    // and an anchor's grade reach the cached records; the signed-in user's
    // own wealth level-up only shows its banner.
    void commonUpdatesCachedUsers()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        QSharedPointer<rUserInfo> other(new rUserInfo(QStringLiteral("30005")));
        users->addUserInfo(other);
        // Read back from the manager because the checks must watch the record the cache holds,
        // which need not be the object made here if the user was already known.
        other = users->getUserInfo(QStringLiteral("30005"));
        QVERIFY(other);
        auto send = [this](const QJsonObject& fields) {
            m_panel->sltRecvBroadCast(messageId(kCommon), LocalServerFixture::message(kCommon, fields));
        };
        send({ { "noticType", 3 }, { "userId", "30005" }, { "msgParam", list({ "a", "b", "c", "41" }) } });
        QCOMPARE(other->m_nFunLevel, 41);

        // Created after the wealth notice, so it counts only from the charm notice on. The first
        // notice with 12 raises the signal once; the same 12 again must not, as nothing has
        // changed.
        QSignalSpy changed(other.data(), &rUserInfo::dataChanged);
        send({ { "noticType", 4 }, { "userId", "30005" }, { "msgParam", list({ "a", "b", "c", "12" }) } });
        QCOMPARE(other->m_nCharmNum, 12);
        QCOMPARE(changed.count(), 1);
        send({ { "noticType", 4 }, { "userId", "30005" }, { "msgParam", list({ "a", "b", "c", "12" }) } });
        QCOMPARE(changed.count(), 1);

        // An upgrade notice for activity 1001 carries the grade in ratedParameters instead of
        // msgParam. It sets the anchor level to 9 and raises the signal a second time.
        send({ { "activityNum", 1001 }, { "userId", "30005" }, { "ratedParameters", "9" } });
        QCOMPARE(other->m_nAnchorLevel, 9);
        QCOMPARE(changed.count(), 2);

        // A cached user who is the one signed in.
        QSharedPointer<rUserInfo> me(new rUserInfo(QStringLiteral("30006")));
        users->addUserInfo(me);
        me = users->getUserInfo(QStringLiteral("30006"));
        QVERIFY(me);
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), QStringLiteral("30006"));
        // Puts the signed-in user back even when a check below ends the function early. Later
        // tests share the config and would otherwise run as user 30006.
        auto signedIn
            = qScopeGuard([config] { config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser); });
        // Remembered before the notice so the check does not depend on what a new record starts
        // with. The notice says 51, and the record must still hold this value afterwards.
        const int level = me->m_nFunLevel;
        // The earlier notices in this function may have left banners on the strip. Clearing it
        // makes the final count of one refer to the own level-up alone.
        m_strip->clearAll();
        send({ { "noticType", 3 }, { "userId", "30006" }, { "msgParam", list({ "a", "b", "c", "51" }) } });
        QCOMPARE(me->m_nFunLevel, level);
        QCOMPARE(m_strip->queuedBanners().size(), 1);
    }

    void trimRoomIdPrefix_data()
    {
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("AU") << "AU123"
                            << "123";
        QTest::newRow("A") << "A55"
                           << "55";
        // Only a prefix is removed, and "AU" only when the two letters stand together: "AXU1"
        // loses just its "A". The rows after it show that case matters, that another prefix such
        // as "LP" stays, and that "AU" alone or an empty id gives an empty text.
        QTest::newRow("A then U later") << "AXU1"
                                        << "XU1";
        QTest::newRow("lower case") << "au9"
                                    << "au9";
        QTest::newRow("none") << "LP7"
                              << "LP7";
        QTest::newRow("only AU") << "AU"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void trimRoomIdPrefix()
    {
        QFETCH(QString, roomId);
        QFETCH(QString, trimmed);
        QCOMPARE(RLivePanel::trimRoomIdPrefix(roomId), trimmed);
    }

    // A plain entry bar slides along the top of the gift chat's area and
    // comes to rest in a lane above the chat's lines and scroll bar, at the
    // live window's narrowest and at a wider size; the area keeps its height.
    void plainEntryBarAboveTheGiftChat_data()
    {
        QTest::addColumn<int>("width");
        // A width of 0 stands for the panel's own minimum, which qMax() picks in the test, so the
        // row follows the panel if that minimum is changed.
        QTest::newRow("narrowest") << 0;
        QTest::newRow("wider") << 1600;
    }
    void plainEntryBarAboveTheGiftChat()
    {
        QFETCH(int, width);
        const QSize before = m_panel->size();
        // The panel is shared by all tests, so it is hidden and given its old size again on each
        // way out, failed checks included.
        const auto restore = qScopeGuard([this, before] {
            m_panel->hide();
            m_panel->resize(before);
        });
        m_panel->resize(qMax(width, m_panel->minimumWidth()), m_panel->minimumHeight());
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
        // Makes the layout settle at once. Without it the positions and sizes read below could
        // still be those from before the resize.
        m_panel->layout()->activate();
        QWidget* area = m_panel->ui.widget_publicShowArea;
        QCOMPARE(area->height(), 340);

        RDynamicEnterWidget* banner = RLiveMgr::getInstance()->m_nobleEnterWidget;
        QVERIFY(banner);
        // The banner's position is relative to its parent, so this has to hold before (0, 0) can
        // mean the top left corner of the area and before its geometry can be compared with the
        // chat's.
        QCOMPARE(banner->parentWidget(), area);
        stUserEnterInfo record;
        record.showType = 0;
        record.userId = QStringLiteral("30002");
        record.nickName = QStringLiteral("进场的人");
        banner->addUserInfo(record);
        // Declared after the guard that restores the panel and therefore run before it: the banner
        // is stopped first, then the panel is hidden and resized.
        const auto stop = qScopeGuard([banner] { banner->stopShow(); });
        QCOMPARE(banner->size(), QSize(RDynamicEnterWidget::kPlainBarWidth, RDynamicEnterWidget::kPlainBarHeight));
        // Drives the slide by hand, one step per turn, instead of waiting for real time to pass.
        // The limit ends the loop if the bar never comes to rest, and the comparison after it then
        // reports where it stopped.
        for (int tick = 0; tick < 5000 && banner->pos() != QPoint(0, 0); ++tick) {
            banner->moveStep();
        }
        QCOMPARE(banner->pos(), QPoint(0, 0));

        QWidget* chat = m_panel->ui.web_public;
        // The chat may sit deeper in the widget tree than the banner, so its corner is mapped into
        // the area's coordinates; only then can the two rectangles be tested for overlap.
        const QRect chatInArea(chat->mapTo(area, QPoint(0, 0)), chat->size());
        QVERIFY2(!chatInArea.intersects(banner->geometry()),
            qPrintable(QStringLiteral("chat %1,%2 %3x%4")
                           .arg(chatInArea.x())
                           .arg(chatInArea.y())
                           .arg(chatInArea.width())
                           .arg(chatInArea.height())));
        QVERIFY(chat->height() >= chat->minimumHeight());
        QVERIFY(chat->width() > banner->width()); // its scroll bar lies under the lane too
    }

    // Once the host leaves the room nothing of it starts or goes on: what
    // shows as the host leaves stops at once (not only when the server has
    // answered the leave), what the room still sends meanwhile is dropped,
    // and an entry whose head picture comes in after the leave never shows.
    void nothingOfTheRoomOnceLeft_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("viewer");
        // Each row uses another viewer, because the image cache outlives a row and a picture
        // already fetched for one viewer would not be asked for again.
        QTest::newRow("on show as the host leaves") << "before"
                                                    << "30091";
        QTest::newRow("sent while the leave is on its way") << "during"
                                                            << "30092";
        QTest::newRow("head picture coming in after the leave") << "picture"
                                                                << "30093";
    }
    void nothingOfTheRoomOnceLeft()
    {
        QFETCH(QString, when);
        QFETCH(QString, viewer);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        RDynamicCarWidget* cars = mgr->m_carEnterWidget;
        RDynamicEnterWidget* nobles = mgr->m_nobleEnterWidget;
        auto* summary = m_panel->findChild<ROverLiveTotalInfo*>();
        QVERIFY(cars && nobles && summary);
        // The summary appearing is this test's sign that the leave has been completed. An earlier
        // row may have left it on show, so it is hidden before the live is closed.
        summary->hide();
        // Leaving a room works on shared state, and init() resets only the manager's copy of the
        // room id, so the config's copy is written again here.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoomId);
        HeldPicture picture;
        // A car and an award banner on the strip (not with the picture, which
        // alone is on its way as the host leaves), and a noble whose banner
        // waits for the head picture.
        const bool pictureOnly = when == QLatin1String("picture");
        const auto enter = [&] {
            QList<QJsonObject> entries { QJsonObject {
                { "userId", viewer }, { "nickName", "b" }, { "nobleId", 2 }, { "thirdIconurl", picture.url() } } };
            if (!pictureOnly) {
                entries << QJsonObject { { "userId", "30002" }, { "carId", "Car002" } }
                        << QJsonObject { { "userId", "30003" }, { "nickName", "a" }, { "activityAwardEffectId", "V" } };
            }
            for (const QJsonObject& fields : qAsConst(entries)) {
                m_panel->sltRecvBroadCast(messageId(kEnter), LocalServerFixture::message(kEnter, fields));
            }
        };
        const QString leave = QStringLiteral("RoomCmd.leave");
        // Delays the answer by 1500 ms to open a stretch of time in which the leave has been sent
        // but not answered. The guard after it takes the delay away again for later tests.
        m_server.setReplyDelay(leave, 1500);
        const auto restore = qScopeGuard([this, leave] { m_server.setReplyDelay(leave, 0); });
        if (when != QLatin1String("during")) {
            enter();
            QVERIFY(pictureOnly || cars->queueView().hasHead);
            QVERIFY(pictureOnly || m_strip->queueSize() > 0);
            // The connection is made by the event loop, so this waits for it. From here on the
            // fetch is known to be under way, and its answer can only come after the close.
            QTRY_VERIFY(picture.asked());
        }
        m_panel->sltCloseLive();
        if (when == QLatin1String("during")) {
            enter();
        }
        // Asks all three places where an entry can show: the car queue, the noble queue and the
        // strip. The lambda reads them anew on each call, so it can be used before and after the
        // answer.
        const auto nothingShows
            = [&] { return !cars->queueView().hasHead && !nobles->queueView().hasHead && m_strip->queueSize() == 0; };
        // Before the server has answered the leave.
        QVERIFY(m_server.waitForRequest(leave));
        // Proves the timing of the next check: as the summary is still hidden, the end of the live
        // has not been handled yet, and the empty queues are due to the close itself.
        QVERIFY(summary->isHidden());
        QVERIFY(nothingShows());
        if (when == QLatin1String("picture")) {
            bool fetched = false;
            // Watches for the picture's arrival, without which an empty queue might only mean that
            // it was still on its way. The lambda refers to local variables, so the guard after it
            // disconnects before they go out of scope.
            const QMetaObject::Connection watch
                = connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigImageFileReady, this,
                    [&fetched, &viewer](const QString& userId) { fetched = fetched || userId == viewer; });
            const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
            picture.release();
            QTRY_VERIFY(fetched);
            // The picture being ready may have queued further work that would show the banner.
            // That work is run first, so the check looks at the final state.
            drainEvents();
            QVERIFY(nothingShows());
        }
        // The room is left.
        QTRY_VERIFY_WITH_TIMEOUT(!summary->isHidden(), 10000);
        drainEvents();
        QVERIFY(nothingShows());
        if (when == QLatin1String("during")) {
            // An entry sent during the leave must be dropped before any fetch starts: the held
            // server has not seen a connection, not merely kept a banner from showing.
            QVERIFY(!picture.asked());
        }
    }

    // The ambience gift (its animation and strip) ends with the live too: one
    // on show as the host leaves stops with what waits behind it, and one
    // the room sends while the leave is on its way never starts; the live's
    // summary comes up alone.
    void ambienceGiftEndsWithTheLive_data()
    {
        QTest::addColumn<bool>("sentDuringTheLeave");
        QTest::newRow("on show as the host leaves") << false;
        QTest::newRow("sent while the leave is on its way") << true;
    }
    void ambienceGiftEndsWithTheLive()
    {
        QFETCH(bool, sentDuringTheLeave);
        auto* summary = m_panel->findChild<ROverLiveTotalInfo*>();
        QVERIFY(summary);
        summary->hide();
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoomId);
        const QString name = QStringLiteral("BagResult.AtmosphereGiftEventBroadcast");
        const QJsonObject event { { "roomId", kRoomId }, { "remainTime", 6000 }, { "animation", "djsg11" },
            { "effectStr", "fireworks" } };
        // Goes through the manager's slot by name, with a direct connection so that it has run
        // when the call returns. Two equal events are sent in one message: the first plays and the
        // second waits. A failed check in here leaves only the lambda, not the test function.
        const auto send = [&] {
            QVERIFY(QMetaObject::invokeMethod(RLiveMgr::getInstance(), "sltRecvBroadCast", Qt::DirectConnection,
                Q_ARG(int, peltra::test::messageId(name)),
                Q_ARG(RProtoMsgPtr,
                    LocalServerFixture::message(name, QJsonObject { { "events", QJsonArray { event, event } } }))));
        };
        const QString leave = QStringLiteral("RoomCmd.leave");
        m_server.setReplyDelay(leave, 1500);
        const auto restore = qScopeGuard([this, leave] { m_server.setReplyDelay(leave, 0); });
        if (!sentDuringTheLeave) {
            send();
            // Confirms that the gift really plays, with its timer running and one event behind it.
            // Without this the later emptiness would prove nothing about stopping it.
            RAmbienceGiftEffectWidget* effect = m_panel->ambienceGiftEffect();
            QVERIFY(effect);
            QVERIFY(!effect->isHidden());
            QVERIFY(effect->remainTimer().isActive());
            QCOMPARE(effect->pendingCount(), 1);
        }
        m_panel->sltCloseLive();
        if (sentDuringTheLeave) {
            send();
        }
        const auto nothingShows = [this] {
            RAmbienceGiftEffectWidget* effect = m_panel->ambienceGiftEffect();
            // No widget at all also counts as nothing shown, since an event that is dropped need
            // not create one. Otherwise it must be hidden, with its timer stopped and nothing
            // waiting, or the second event could still start later.
            return !effect || (effect->isHidden() && !effect->remainTimer().isActive() && effect->pendingCount() == 0);
        };
        // Before the server has answered the leave.
        QVERIFY(m_server.waitForRequest(leave));
        QVERIFY(nothingShows());
        // Allows well more than the 1500 ms delay for the summary to appear. The state is checked
        // again afterwards, so that completing the leave does not bring the gift back.
        QTRY_VERIFY_WITH_TIMEOUT(!summary->isHidden(), 10000);
        drainEvents();
        QVERIFY(nothingShows());
    }

private:
    LocalServerFixture m_server;
    // Holds the award table written in initTestCase(); the directory and its file are removed when
    // the test object is destroyed.
    QTemporaryDir m_tables;
    // Created in initTestCase() and deleted in cleanupTestCase(), as are the two page collectors
    // below. They start as null so that the cleanup can run even if setup stopped early.
    RLivePanel* m_panel = nullptr;
    PageItems* m_giftPage = nullptr;
    PageItems* m_publicPage = nullptr;
    RScrollAnimation* m_strip = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelEffects)
#include "tst_livepanel_effects.moc"
