/*
 * Tests the windows the application shares through one manager, namely the customer-service chat,
 * the box result and the noble centre, together with the message box link that opens the chat.
 * Configuration, user cache, tables and manager are singletons that last for the whole run, so
 * what one slot sets the next one sees; slots release windows or put settings back where that
 * matters. Chat addresses are checked piece by piece after decoding, and pictures and pages come
 * from small local HTTP servers. Waits use the QTRY macros, because loading needs a running event
 * loop.
 */
#include "MouseDrive.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"
#include "support/WindowDrags.h"

#include "activity/rChargeBoxResult.h"
#include "membership/rNobleMainWidget.h"
#include "rglobal/EDataTable.h"
#include "rglobal/RDataTableMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rglobal/rFirstRechargeBox.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RUserInfoPanel.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/rGlobalWidgetManager.h"
#include "web/rServiceChatWidget.h"
#include "widgets/GIFLabel.h"
#include "widgets/LabelToast.h"
#include "widgets/MyMessageBox.h"
#include "widgets/WindowPolicy.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>
#include <QWebEngineView>

using peltra::test::LogCapture;
using peltra::test::TinyHttpServer;

namespace {

// The logged-in user's id throughout these tests: setMyRecord writes it to the configuration, and
// the chat address must carry it as identity.
const char kMyId[] = "20001";

// Writes to the process-wide configuration. The value stays until another call replaces it, also
// across slots.
void setConfig(const char* key, const QString& value)
{
    RGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

// Returns null when nothing matches. Many callers use the result at once, so the warning is what
// names the missing child in the test output.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found) {
        qWarning() << "no child" << name;
    }
    return found;
}

// Looks through the application's windows, hidden ones included, and not through the manager,
// whose getters would create the window being looked for.
template <typename W> QList<W*> topLevels()
{
    QList<W*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<W*>(w)) {
            found << window;
        }
    }
    return found;
}

// Keeps order and duplicates, so comparing the list checks the sequence of the items as well as
// their presence.
QStringList itemNames(const QJsonArray& items)
{
    QStringList names;
    for (const QJsonValue& item : items) {
        names << item.toObject().value(QStringLiteral("name")).toString();
    }
    return names;
}

// The first item of that name wins. The marker tells a missing item from one whose value is empty.
QString itemValue(const QJsonArray& items, const QString& name)
{
    for (const QJsonValue& item : items) {
        if (item.toObject().value(QStringLiteral("name")).toString() == name) {
            return item.toObject().value(QStringLiteral("value")).toString();
        }
    }
    return QStringLiteral("<absent>");
}

// Returns the first value for the key. A missing key gives an empty string, just like an empty
// value, so presence has to be checked through the list of keys.
QString queryValue(const QUrl& url, const QString& key)
{
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

// Puts the logged-in user's record into the cache, or takes it out.
void setMyRecord(bool present, const QString& nickName = QString(), int sex = 0, int funLevel = 1, int noble = 0)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    // Nothing is removed from the cache: only the configured id changes, and a later call with
    // true finds the old record again.
    if (!present) {
        // A record under another id: the logged-in user is not cached.
        setConfig("userId", QStringLiteral("29999"));
        return;
    }
    // An existing record is reused and overwritten in place. All four fields are written on every
    // call, the omitted ones with their defaults, so nothing of an earlier test's user remains.
    QSharedPointer<rUserInfo> me = users->getUserInfo(QLatin1String(kMyId));
    if (!me) {
        // The cache takes the own record only from the server; added while
        // another user is logged in, it becomes the own record afterwards.
        setConfig("userId", QStringLiteral("29999"));
        me.reset(new rUserInfo(QLatin1String(kMyId)));
        users->addUserInfo(me);
    }
    // Set back only after the record is in the cache; this is the step that makes it the own
    // record.
    setConfig("userId", QLatin1String(kMyId));
    me->m_strNickName = nickName;
    me->m_nSex = sex;
    me->m_nFunLevel = funLevel;
    me->m_nNobilityLevel = noble;
}

// Line-break cases of the box table: the break field and the text shown for "1234567".
const QList<QPair<QString, QString>>& lineBreakCases()
{
    // The text has seven characters, so only 1 to 6 can split it: "4" gives "1234" and "567".
    // Zero, negative, non-numeric and empty fields leave one line, as do 7, which would leave
    // nothing for the second line, and 30, which lies past the end.
    static const QList<QPair<QString, QString>> cases {
        { QStringLiteral("4"), QStringLiteral("1234\n567") },
        { QStringLiteral("1"), QStringLiteral("1\n234567") },
        { QStringLiteral("0"), QStringLiteral("1234567") },
        { QStringLiteral("-2"), QStringLiteral("1234567") },
        { QStringLiteral("x"), QStringLiteral("1234567") },
        { QString(), QStringLiteral("1234567") },
        { QStringLiteral("7"), QStringLiteral("1234567") },
        { QStringLiteral("30"), QStringLiteral("1234567") },
    };
    return cases;
}

// Images, texts and breaks are comma-separated lists matched by position. With texts "金币,1234567"
// and breaks "0,4", the first stays whole and the second is split after its fourth character.
QJsonObject boxRow(const QString& id, const QString& images, const QString& texts, const QString& breaks)
{
    return QJsonObject { { QStringLiteral("boxId"), id }, { QStringLiteral("rewardImages"), images },
        { QStringLiteral("rewardTexts"), texts }, { QStringLiteral("lineBreaks"), breaks } };
}

// Encodes a real picture in memory, since tests wait for a tile's pixmap to become non-null and
// arbitrary bytes would not decode. The buffer has to be open for writing before the image is
// saved into it.
QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Slots run in the order declared. releaseWithNoWindowOnlyLogs comes first, while no test has yet
// asked the manager for a window.
class TestGlobalWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_log.start();
        setConfig("ServiceChatServer", QStringLiteral("http://127.0.0.1:9"));
        setConfig("ServiceChatGroup", QStringLiteral("7"));
        setConfig("appVersion", QStringLiteral("3.2.1"));
        // A child of the test object, so it serves pictures for the whole run and is deleted with
        // it.
        m_images = new TinyHttpServer(this);
        // Routes carry no query. The box asks for p1.png?version=1 and is still answered, because
        // path and query are handled separately.
        m_images->route(QStringLiteral("/app/images/activity/firstRecharge/p1.png"), 200, pngBytes(),
            QByteArrayLiteral("image/png"));
        m_images->route(QStringLiteral("/app/images/activity/firstRecharge/late.png"), 200, pngBytes(),
            QByteArrayLiteral("image/png"));
        setConfig("ImageResServer", m_images->url(QStringLiteral("/")).toString());
    }

    void cleanupTestCase()
    {
        // The shared windows go before the application object does.
        rGlobalWidgetManager::getInstance()->release();
    }

    // --- the manager ---

    void releaseWithNoWindowOnlyLogs()
    {
        // Clears what was logged before, so the single line expected below belongs to this release
        // alone.
        m_log.clear();
        rGlobalWidgetManager::getInstance()->release();
        QVERIFY(topLevels<rNobleMainWidget>().isEmpty());
        QVERIFY(topLevels<rChargeBoxResult>().isEmpty());
        QVERIFY(topLevels<rServiceChatWidget>().isEmpty());
        QCOMPARE(m_log.lines().filter(QStringLiteral("销毁所有窗口")).size(), 1);
    }

    void gettersKeepOneWindowEach()
    {
        rGlobalWidgetManager* manager = rGlobalWidgetManager::getInstance();
        QCOMPARE(manager, rGlobalWidgetManager::getInstance());
        rServiceChatWidget* chat = manager->getServiceChatWidget();
        rNobleMainWidget* noble = manager->getNobleMainWidget();
        rChargeBoxResult* box = manager->getChargeBoxResult();
        // Asking for a window creates it hidden and without a parent, so it does not vanish along
        // with some other widget.
        for (QWidget* window : QList<QWidget*> { chat, noble, box }) {
            QVERIFY(window);
            QVERIFY(!window->parentWidget());
            QVERIFY(!window->isVisible());
        }
        // A window the user closed is still the one the next caller gets.
        chat->show();
        chat->close();
        QCOMPARE(manager->getServiceChatWidget(), chat);
        QCOMPARE(manager->getNobleMainWidget(), noble);
        QCOMPARE(manager->getChargeBoxResult(), box);
        // Counted among the application's windows as well: equal pointers alone would not reveal a
        // second chat window created on the side.
        QCOMPARE(topLevels<rServiceChatWidget>().size(), 1);
    }

    void releaseClosesCardsAndDeletesWindows()
    {
        rGlobalWidgetManager* manager = rGlobalWidgetManager::getInstance();
        // The QPointers turn null when their windows are deleted. They are checked straight after
        // release() with no event loop in between, so the deletion has to happen within the call.
        QPointer<rServiceChatWidget> chat = manager->getServiceChatWidget();
        QPointer<rNobleMainWidget> noble = manager->getNobleMainWidget();
        QPointer<rChargeBoxResult> box = manager->getChargeBoxResult();
        // The user card belongs to another singleton, yet release() has to close it too.
        rUserInfoPanelManager::getInstance()->openUserInfoPanel(QStringLiteral("30001"));
        QCOMPARE(rUserInfoPanelManager::getInstance()->panelCount(), 1);
        QPointer<RUserInfoPanel> card = rUserInfoPanelManager::getInstance()->panel(QStringLiteral("30001"));

        m_log.clear();
        manager->release();
        QCOMPARE(rUserInfoPanelManager::getInstance()->panelCount(), 0);
        QVERIFY(!card);
        QVERIFY(!chat);
        QVERIFY(!noble);
        QVERIFY(!box);
        QCOMPARE(m_log.lines().filter(QStringLiteral("销毁所有窗口")).size(), 1);

        // A later request makes a fresh window.
        QVERIFY(topLevels<rServiceChatWidget>().isEmpty());
        QVERIFY(manager->getServiceChatWidget());
        QCOMPARE(topLevels<rServiceChatWidget>().size(), 1);
        // Removes the window just made, so the next slot starts without one.
        manager->release();
    }

    // --- the message box's link ---

    void messageBoxLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opensChat");
        // Only this exact text opens the chat. The last row differs from it by a trailing blank
        // and must do nothing.
        QTest::newRow("customer service") << QStringLiteral("联系客服") << true;
        QTest::newRow("other link") << QStringLiteral("kefu") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("with a blank") << QStringLiteral("联系客服 ") << false;
    }

    void messageBoxLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, opensChat);
        // A chat window left by an earlier slot or row would make the list of chats below
        // non-empty whatever the link does.
        rGlobalWidgetManager::getInstance()->release();
        setMyRecord(true, QStringLiteral("主播"));
        MyMessageBox box(nullptr, QStringLiteral("提示"), MyMessageBox::formatText(QStringLiteral("请[联系客服]")),
            QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
        auto* label = child<QLabel>(&box, "label_MyMessageBox");
        QVERIFY(label);
        // Sends the signal the label gives for a clicked link, which lets a row try texts that the
        // box itself does not show.
        emit label->linkActivated(link);

        const QList<rServiceChatWidget*> chats = topLevels<rServiceChatWidget>();
        QCOMPARE(!chats.isEmpty(), opensChat);
        if (opensChat) {
            rServiceChatWidget* chat = chats.first();
            QVERIFY(chat->isVisible());
            // A cleared request: neither report source nor intent.
            QTRY_VERIFY(chat->webView()->url().path().startsWith(QStringLiteral("/kchat/")));
            const QJsonArray items
                = QJsonDocument::fromJson(queryValue(chat->webView()->url(), QStringLiteral("metadata")).toUtf8())
                      .array();
            // Checked first, because the two checks for missing items would also pass on metadata
            // that failed to parse.
            QVERIFY(!itemNames(items).isEmpty());
            QVERIFY(!itemNames(items).contains(QStringLiteral("举报来源")));
            QVERIFY(!itemNames(items).contains(QStringLiteral("用户意图")));
        }
        rGlobalWidgetManager::getInstance()->release();
    }

    // --- the customer-service chat ---

    void serviceChatAddress_data()
    {
        QTest::addColumn<QString>("serverType");
        QTest::addColumn<bool>("fromReport");
        QTest::addColumn<QString>("intent");
        QTest::addColumn<bool>("exclusive");
        QTest::addColumn<QStringList>("extraItems");
        QTest::addColumn<QString>("from");

        const QString ordinary = QStringLiteral("24小时在线客服");
        const QString server = QStringLiteral("服务器");
        const QString report = QStringLiteral("举报来源");
        const QString intent = QStringLiteral("用户意图");
        // In these rows 1002 is the only server type without a server item; an empty, non-numeric
        // or different value adds one.
        QTest::newRow("production, plain") << "1002" << false << QString() << false << QStringList() << ordinary;
        QTest::newRow("no server type") << QString() << false << QString() << false << QStringList { server }
                                        << ordinary;
        QTest::newRow("test server") << "1001" << false << QString() << false << QStringList { server } << ordinary;
        QTest::newRow("not a number") << "abc" << false << QString() << false << QStringList { server } << ordinary;
        QTest::newRow("report on production")
            << "1002" << true << QString() << false << QStringList { report } << ordinary;
        QTest::newRow("report on test server")
            << "5" << true << QString() << false << QStringList { server, report } << ordinary;
        QTest::newRow("intent") << "1002" << false << "换绑手机" << false << QStringList { intent } << ordinary;
        // With all three present the extra items keep a fixed order: server, report source,
        // intent. The exclusive flag adds no item and shows only in the from value.
        QTest::newRow("everything") << "0" << true << "道具卡" << true << QStringList { server, report, intent }
                                    << QStringLiteral("专属客服");
        QTest::newRow("exclusive") << "1002" << false << QString() << true << QStringList()
                                   << QStringLiteral("专属客服");
    }

    void serviceChatAddress()
    {
        QFETCH(QString, serverType);
        QFETCH(bool, fromReport);
        QFETCH(QString, intent);
        QFETCH(bool, exclusive);
        QFETCH(QStringList, extraItems);
        QFETCH(QString, from);

        // serviceChatUrl() is static and gets just the report flag and the intent as its
        // parameter. Everything else comes from the configuration and the user manager, so these
        // have to be filled before the call.
        setConfig("ServerType", serverType);
        rUserInfoManager::getInstance()->setExclusiveService(exclusive);
        rUserInfoManager::getInstance()->setPhoneNumber(QStringLiteral("13800000000"));
        // Sex 1, wealth level 12 and noble level 3 come back below as 男, the name of level 12 and
        // "3".
        setMyRecord(true, QStringLiteral("小鱼"), 1, 12, 3);
        ServiceChatParam param;
        param.fromReport = fromReport;
        param.intent = intent;

        const QUrl url = rServiceChatWidget::serviceChatUrl(param);
        QCOMPARE(url.scheme(), QStringLiteral("http"));
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(url.port(), 9);
        // Both kinds of service share the configured group.
        QCOMPARE(url.path(), QStringLiteral("/kchat/7"));
        // queryItems() keeps the order of the address, so the list of keys built from it checks
        // the sequence too.
        const QList<QPair<QString, QString>> query = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QStringList keys;
        for (const auto& item : query) {
            keys << item.first;
        }
        // The extra parentheses are needed: commas inside braces would otherwise split the macro's
        // arguments.
        QCOMPARE(keys, (QStringList { "from", "name", "phone", "identity", "metadata" }));
        QCOMPARE(queryValue(url, QStringLiteral("from")), from);
        QCOMPARE(queryValue(url, QStringLiteral("name")), QStringLiteral("小鱼"));
        QCOMPARE(queryValue(url, QStringLiteral("phone")), QStringLiteral("13800000000"));
        QCOMPARE(queryValue(url, QStringLiteral("identity")), QLatin1String(kMyId));

        // The metadata travels as compact JSON with its items in a fixed order.
        const QString metadata = queryValue(url, QStringLiteral("metadata"));
        QVERIFY(!metadata.contains(QLatin1Char('\n')));
        QVERIFY(!metadata.contains(QStringLiteral(", ")));
        const QJsonArray items = QJsonDocument::fromJson(metadata.toUtf8()).array();
        // Seven items are present in every row; the row's own ones follow them.
        const QStringList expected
            = QStringList { "财富等级", "应用版本", "系统", "贵族等级", "性别", "所属应用", "用户ID" } + extraItems;
        QCOMPARE(itemNames(items), expected);
        // The expected name comes from the level manager, so changing a level's wording does not
        // break this test.
        QCOMPARE(itemValue(items, QStringLiteral("财富等级")), RFunLevelMgr::getInstance()->getFunLevelNameById(12));
        QCOMPARE(itemValue(items, QStringLiteral("应用版本")), QStringLiteral("3.2.1"));
        QCOMPARE(itemValue(items, QStringLiteral("系统")), QStringLiteral("windows"));
        QCOMPARE(itemValue(items, QStringLiteral("贵族等级")), QStringLiteral("3"));
        QCOMPARE(itemValue(items, QStringLiteral("性别")), QStringLiteral("男"));
        QCOMPARE(itemValue(items, QStringLiteral("所属应用")), QStringLiteral("蓁屿"));
        QCOMPARE(itemValue(items, QStringLiteral("用户ID")), QLatin1String(kMyId));
        if (extraItems.contains(QStringLiteral("服务器"))) {
            // One text for every server type that gets the item, whether it is 1001, 5, 0, empty
            // or not a number.
            QCOMPARE(itemValue(items, QStringLiteral("服务器")), QStringLiteral("测试服务器"));
        }
        if (fromReport) {
            QCOMPARE(itemValue(items, QStringLiteral("举报来源")), QStringLiteral("蓁屿视频主播端"));
        }
        if (!intent.isEmpty()) {
            QCOMPARE(itemValue(items, QStringLiteral("用户意图")), intent);
        }
        // Both settings outlive the slot, so they are switched off and emptied again for the tests
        // that follow.
        rUserInfoManager::getInstance()->setExclusiveService(false);
        setConfig("ServerType", QString());
    }

    void serviceChatWithoutMyRecord()
    {
        setConfig("ServerType", QStringLiteral("1002"));
        // From here on the configured id has no record in the cache. The address must still be
        // built, with fallbacks in place of the user's data.
        setMyRecord(false);
        const QUrl url = rServiceChatWidget::serviceChatUrl(ServiceChatParam());
        QCOMPARE(queryValue(url, QStringLiteral("name")), QString());
        const QJsonArray items = QJsonDocument::fromJson(queryValue(url, QStringLiteral("metadata")).toUtf8()).array();
        // A missing record counts as level -1 for wealth and noble alike. The wealth level is
        // still turned into a name, while the noble level appears as the bare number.
        QCOMPARE(itemValue(items, QStringLiteral("财富等级")), RFunLevelMgr::getInstance()->getFunLevelNameById(-1));
        QCOMPARE(itemValue(items, QStringLiteral("贵族等级")), QStringLiteral("-1"));
        QCOMPARE(itemValue(items, QStringLiteral("性别")), QStringLiteral("女"));
        setConfig("ServerType", QString());
    }

    // A name or intent holding query delimiters stays one value: it can neither
    // end its item nor add one.
    void serviceChatKeepsDelimitersInValues_data()
    {
        QTest::addColumn<QString>("text");
        // Put into the address unencoded, this would end the name at "a" and add a second identity
        // item.
        QTest::newRow("ampersand and equals") << QStringLiteral("a&identity=1");
        QTest::newRow("plus and blank") << QStringLiteral("a+b c");
        // A bare "#" would cut the query off and start the fragment, and "%20" must arrive as
        // these three characters and not as a blank.
        QTest::newRow("hash and percent") << QStringLiteral("#x%20y");
        // Quotes test the JSON inside the metadata: left unescaped, they would end the string
        // early and the array would not parse.
        QTest::newRow("quotes") << QStringLiteral("\"名字\"");
    }

    void serviceChatKeepsDelimitersInValues()
    {
        QFETCH(QString, text);
        setMyRecord(true, text);
        ServiceChatParam param;
        param.intent = text;
        const QUrl url = rServiceChatWidget::serviceChatUrl(param);
        // Exactly from, name, phone, identity and metadata; a sixth item would mean that a
        // delimiter had got through.
        QCOMPARE(QUrlQuery(url).queryItems().size(), 5);
        QCOMPARE(queryValue(url, QStringLiteral("name")), text);
        QCOMPARE(queryValue(url, QStringLiteral("identity")), QLatin1String(kMyId));
        const QJsonArray items = QJsonDocument::fromJson(queryValue(url, QStringLiteral("metadata")).toUtf8()).array();
        QCOMPARE(itemValue(items, QStringLiteral("用户意图")), text);
        // A server reading the query as form data turns a bare "+" into a blank.
        QVERIFY(!url.query(QUrl::FullyEncoded).contains(QLatin1Char('+')));
    }

    void serviceChatOpensThePage()
    {
        TinyHttpServer http;
        http.route(QStringLiteral("/kchat/7"), 200, QByteArrayLiteral("<html><body>chat</body></html>"),
            QByteArrayLiteral("text/html"));
        const QUrl base = http.url(QString());
        // Points the chat at the server of this slot, which lives only until the slot ends, so the
        // usual address is restored at the end.
        setConfig("ServiceChatServer", QStringLiteral("http://%1:%2").arg(base.host()).arg(base.port()));
        setMyRecord(true, QStringLiteral("小鱼"));
        rUserInfoManager::getInstance()->setPhoneNumber(QStringLiteral("13800000000"));
        ServiceChatParam param;
        param.fromReport = true;

        rServiceChatWidget* chat = rGlobalWidgetManager::getInstance()->getServiceChatWidget();
        QCOMPARE(chat->windowTitle(), QStringLiteral("客服聊天"));
        QCOMPARE(chat->size(), QSize(487, 623));
        QVERIFY(!chat->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(peltra::paintsOpaque(chat));
        QCOMPARE(child<QWebEngineView>(chat, "webEngineView"), chat->webView());

        // Only the address line written by this one opening should be counted.
        m_log.clear();
        chat->openServiceChat(param);
        QVERIFY(chat->isVisible());
        // Waits with the event loop running, since the page is requested some time after
        // openServiceChat() has returned.
        QTRY_VERIFY(!http.requests().isEmpty());
        QCOMPARE(http.requests().first().path, QStringLiteral("/kchat/7"));
        // The view keeps the address it loaded (up to the encoding the engine prefers).
        const QUrl expected = rServiceChatWidget::serviceChatUrl(param);
        QTRY_COMPARE(chat->webView()->url().adjusted(QUrl::RemoveQuery), expected.adjusted(QUrl::RemoveQuery));
        const QUrl loaded = chat->webView()->url();
        // Compared after decoding, so a character the engine encodes differently does not count as
        // a change.
        QCOMPARE(QUrlQuery(loaded).queryItems(QUrl::FullyDecoded), QUrlQuery(expected).queryItems(QUrl::FullyDecoded));
        QCOMPARE(http.requests().first().query.queryItemValue(QStringLiteral("metadata"), QUrl::FullyDecoded),
            queryValue(expected, QStringLiteral("metadata")));
        const QStringList urlLines = m_log.lines().filter(QStringLiteral("service chat url"));
        QCOMPARE(urlLines.size(), 1);
        // The phone number is logged masked; its query item is still there.
        QVERIFY(!urlLines.first().contains(QStringLiteral("13800000000")));
        QVERIFY(urlLines.first().contains(QStringLiteral("phone=")));

        // Closing only hides the window.
        QPointer<rServiceChatWidget> guard(chat);
        chat->close();
        QCoreApplication::processEvents();
        QVERIFY(guard);
        QVERIFY(!chat->isVisible());
        rGlobalWidgetManager::getInstance()->release();
        setConfig("ServiceChatServer", QStringLiteral("http://127.0.0.1:9"));
    }

    // --- the first-recharge box result ---

    void boxResultForm()
    {
        rChargeBoxResult* box = rGlobalWidgetManager::getInstance()->getChargeBoxResult();
        QCOMPARE(box->windowTitle(), QStringLiteral("宝箱"));
        QCOMPARE(box->size(), QSize(256, 267));
        QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
        // A window of its own is opaque, cut to what it draws.
        QVERIFY(!box->isWindow() || peltra::paintsOpaque(box));
        // isHidden() asks whether the label itself is hidden. isVisible() would be false for every
        // child as long as the window is not shown, and so prove nothing.
        for (const char* name : { "label_corner1", "label_corner2", "label_price1", "label_price2" }) {
            QVERIFY2(child<QLabel>(box, name) && child<QLabel>(box, name)->isHidden(), name);
        }
        QVERIFY(child<GIFLabel>(box, "label_gift1"));
        QVERIFY(child<GIFLabel>(box, "label_gift2"));
        QVERIFY(!child<QLabel>(box, "label_title")->pixmap(Qt::ReturnByValue).isNull());
    }

    void boxResultTiles_data()
    {
        QTest::addColumn<QString>("boxId");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("texts"); // one per visible tile

        QTest::newRow("two rewards") << "two" << true << QStringList { "金币", "1234\n567" };
        // A tile needs a picture as well as a text, so the second text, 座驾, has no tile to go to.
        QTest::newRow("two texts, one picture") << "onePicture" << true << QStringList { "金币" };
        // The form has two tiles, so the third reward is left out.
        QTest::newRow("three rewards show two") << "three" << true << QStringList { "a", "b" };
        // An id that the table lacks still opens the window, with one tile and no text, whereas an
        // empty id opens nothing.
        QTest::newRow("unknown box: one empty tile") << "unknown" << true << QStringList { QString() };
        QTest::newRow("empty id") << QString() << false << QStringList();
        // The box id is "break" plus the field, as in "break4", and loadBoxTable() builds its rows
        // the same way. For the empty field the id is plain "break".
        for (const auto& c : lineBreakCases()) {
            QTest::newRow(qPrintable(QStringLiteral("line break '%1'").arg(c.first)))
                << QStringLiteral("break") + c.first << true << QStringList { c.second };
        }
    }

    void boxResultTiles()
    {
        QFETCH(QString, boxId);
        QFETCH(bool, shown);
        QFETCH(QStringList, texts);
        loadBoxTable();

        rChargeBoxResult* box = rGlobalWidgetManager::getInstance()->getChargeBoxResult();
        // The window is shared between rows. Left open by an earlier one, it would look as if the
        // empty id had opened it.
        box->close();
        box->showBoxResult(boxId);
        QCOMPARE(box->isVisible(), shown);
        if (!shown) {
            return;
        }
        for (int i = 0; i < 2; ++i) {
            const QByteArray n = QByteArray::number(i + 1);
            // The tiles are named frame_1 and frame_2, so the index is raised by one. Exactly as
            // many tiles are visible as the row has texts.
            QCOMPARE(child<QFrame>(box, "frame_" + n)->isVisible(), i < texts.size());
            if (i < texts.size()) {
                QCOMPARE(child<QLabel>(box, "label_text" + n)->text(), texts.at(i));
            }
        }
        box->close();
    }

    void boxResultPictureAndReuse()
    {
        loadBoxTable();
        rChargeBoxResult* box = rGlobalWidgetManager::getInstance()->getChargeBoxResult();
        auto* gift = child<GIFLabel>(box, "label_gift1");

        box->showBoxResult(QStringLiteral("two"));
        QTRY_VERIFY(!gift->pixmap(Qt::ReturnByValue).isNull());
        // Both pictures were asked for under the image server's reward path.
        QStringList asked;
        // Path and query are joined again so that the version in the address is checked along with
        // the picture's place.
        for (const RLocalHttpRequest& request : m_images->requests()) {
            asked << request.path + QLatin1Char('?') + request.query.toString();
        }
        QTRY_VERIFY(asked.contains(QStringLiteral("/app/images/activity/firstRecharge/p1.png?version=1")));
        QVERIFY(asked.contains(QStringLiteral("/app/images/activity/firstRecharge/p2.png?version=1")));
        QCOMPARE(gift->gifStyle().borderWidth(), 1);

        // The next box starts from a clean state: the second tile goes.
        box->showBoxResult(QStringLiteral("onePicture"));
        QVERIFY(child<QFrame>(box, "frame_1")->isVisible());
        QVERIFY(!child<QFrame>(box, "frame_2")->isVisible());
        // The text is emptied and not just covered by hiding the tile, so it cannot reappear when
        // a later box shows two rewards.
        QCOMPARE(child<QLabel>(box, "label_text2")->text(), QString());

        QTest::mouseClick(child<QPushButton>(box, "pushButton_close"), Qt::LeftButton);
        QVERIFY(!box->isVisible());
        // The close button only hides the window; the manager still hands out the same one.
        QCOMPARE(rGlobalWidgetManager::getInstance()->getChargeBoxResult(), box);
    }

    // A picture of a box that is no longer shown never lands in the next one.
    void boxResultDropsALatePicture()
    {
        loadBoxTable();
        rChargeBoxResult* box = rGlobalWidgetManager::getInstance()->getChargeBoxResult();
        auto* gift = child<GIFLabel>(box, "label_gift1");
        box->showBoxResult(QStringLiteral("late"));
        // Called with no event loop run in between, so the picture of "late" can arrive only once
        // its box has been replaced.
        box->showBoxResult(QStringLiteral("unknown"));
        // The box's own request of the picture was made first, so its
        // continuation has run once this one is settled.
        const QString url = m_images->url(QStringLiteral("/app/images/activity/firstRecharge/late.png")).toString()
            + QStringLiteral("?version=1");
        // Fulfilled means that the picture did load, so the empty tile below cannot be put down to
        // a failed download.
        QVERIFY(peltra::test::settle(rUserImageInfoManager::getInstance()->requestTempImage(url)).fulfilled);
        QVERIFY(gift->pixmap(Qt::ReturnByValue).isNull());
        box->close();
    }

    // --- the noble centre ---

    void nobleCentreForm()
    {
        rNobleMainWidget* noble = rGlobalWidgetManager::getInstance()->getNobleMainWidget();
        QCOMPARE(noble->windowTitle(), QStringLiteral("贵族特权"));
        QCOMPARE(noble->size(), QSize(736, 713));
        QVERIFY(noble->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(child<LabelToast>(noble, "labelToast")->isHidden());
        QCOMPARE(child<QLabel>(noble, "label_top")->text(), QStringLiteral("成为贵族，举世瞩目"));
        QCOMPARE(child<QPushButton>(noble, "pushButtonBuy")->text(), QStringLiteral("立即开通"));
        QCOMPARE(child<QLabel>(noble, "labelTarget")->text(), QStringLiteral("无"));
        QCOMPARE(child<QLabel>(noble, "labelOwn")->text(), QStringLiteral("当前拥有"));
        // Shown first, so that being invisible afterwards is the work of the click.
        noble->show();
        QTest::mouseClick(child<QPushButton>(noble, "pushButton_close"), Qt::LeftButton);
        QVERIFY(!noble->isVisible());
    }

    // A change of the own record refreshes the bottom bar; the form's
    // placeholders go, and with no level shown the bar stays hidden.
    void nobleCentreFollowsMyRecord_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("refreshed");
        // Kinds 0 and 1 refresh the bar and kind 2 does not. The id must also be the logged-in
        // user's, so another id or an empty one changes nothing.
        QTest::newRow("own record") << QString::fromLatin1(kMyId) << 1 << true;
        QTest::newRow("own record, kind 0") << QString::fromLatin1(kMyId) << 0 << true;
        QTest::newRow("kind 2 is ignored") << QString::fromLatin1(kMyId) << 2 << false;
        QTest::newRow("another user") << QStringLiteral("30002") << 1 << false;
        QTest::newRow("no user") << QString() << 1 << false;
    }

    void nobleCentreFollowsMyRecord()
    {
        QFETCH(QString, userId);
        QFETCH(int, type);
        QFETCH(bool, refreshed);
        // Every row needs a new window that still has its placeholder texts, since a refresh in an
        // earlier row would already have emptied them.
        rGlobalWidgetManager::getInstance()->release();
        setMyRecord(true, QStringLiteral("小鱼"));
        rNobleMainWidget* noble = rGlobalWidgetManager::getInstance()->getNobleMainWidget();
        // Emitted by hand in place of a real change to the cache, which lets each row choose id
        // and kind freely.
        emit rUserInfoManager::getInstance()->sigUserInfoDataChanged(userId, static_cast<E_DataUpdateType>(type));
        // One flag serves all four checks: after a refresh the texts are empty and the bar and
        // button hidden, otherwise placeholders, bar and button are still there.
        QCOMPARE(child<QLabel>(noble, "label_info1")->text().isEmpty(), refreshed);
        QCOMPARE(child<QLabel>(noble, "label_info2")->text().isEmpty(), refreshed);
        QCOMPARE(child<QWidget>(noble, "widget_bottom")->isHidden(), refreshed);
        QCOMPARE(child<QPushButton>(noble, "pushButtonBuy")->isHidden(), refreshed);
    }

    // Only the title strip (0 < y < 48) drags the page.
    void nobleCentreDragsByItsTitle_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("moves");
        // The rows lie on both sides of each limit, 0 and 1 at the top, 47 and 48 at the bottom,
        // so a bound that is off by one fails a row.
        QTest::newRow("top edge") << 0 << false;
        QTest::newRow("inside the strip") << 1 << true;
        QTest::newRow("strip's last row") << 47 << true;
        QTest::newRow("below the strip") << 48 << false;
        QTest::newRow("bottom bar") << 680 << false;
    }

    void nobleCentreDragsByItsTitle()
    {
        QFETCH(int, y);
        QFETCH(bool, moves);
        rNobleMainWidget* noble = rGlobalWidgetManager::getInstance()->getNobleMainWidget();
        noble->move(100, 100);
        noble->show();
        // Read after showing, because the final comparison needs the place where the window really
        // is.
        const QPoint start = noble->pos();
        // (The window manager moves it; refused here, it stays.)
        peltra::test::MoveAsks asked(noble);
        // The press decides: x stays at 200 and only y differs between rows. The pointer then
        // moves 30 right and 20 down with the button held.
        peltra::test::press(noble, QPoint(200, y));
        peltra::test::moveHeld(noble, QPoint(230, y + 20));
        peltra::test::release(noble, QPoint(230, y + 20));
        QCOMPARE(asked.count(), moves ? 1 : 0);
        // A move after the release drags nothing.
        peltra::test::moveHeld(noble, QPoint(260, y + 40));
        QCOMPARE(asked.count(), moves ? 1 : 0);
        QCOMPARE(noble->pos(), start);
        noble->close();
    }

private:
    // Not a slot, so QTest does not run it as a test of its own. Tests that show a box call it
    // first.
    void loadBoxTable()
    {
        // Each row serves a case by its id. No row is called "unknown", the id the tests use for a
        // box the table does not have.
        QJsonArray rows {
            boxRow(
                QStringLiteral("two"), QStringLiteral("p1,p2"), QStringLiteral("金币,1234567"), QStringLiteral("0,4")),
            boxRow(
                QStringLiteral("onePicture"), QStringLiteral("p1"), QStringLiteral("金币,座驾"), QStringLiteral("0,0")),
            boxRow(QStringLiteral("three"), QStringLiteral("p1,p2,p3"), QStringLiteral("a,b,c"), QString()),
            boxRow(QStringLiteral("late"), QStringLiteral("late"), QStringLiteral("金币"), QString()),
        };
        // One box per line-break case, each with a single picture and text, so a wrong break shows
        // in the first tile.
        for (const auto& c : lineBreakCases()) {
            rows.append(
                boxRow(QStringLiteral("break") + c.first, QStringLiteral("p1"), QStringLiteral("1234567"), c.first));
        }
        // The key comes from the table manager itself, so the rows are stored under the name the
        // loader looks for.
        const QString key = RDataTableMgr::tableKey(EDataTable::FirstRechargeBox);
        QVERIFY(rFirstRechargeBox::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/FirstRechargeBox.json"), key, rows)));
    }

    // Collects log lines for the whole run, so a slot that counts lines clears it first.
    LogCapture m_log;
    // Set in initTestCase() and shared by the box tests. Its list of requests is not cleared
    // between slots.
    TinyHttpServer* m_images = nullptr;
};

PELTRA_TEST_MAIN(TestGlobalWidgets)
#include "tst_globalwidgets.moc"
