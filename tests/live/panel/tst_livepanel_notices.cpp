// The live window's activity broadcasts: activity and award notices as chat
// items and banners (names with markup shown as text, colours only in the
// hex form, values never taking each other's markers), the gift notice with
// its own template, activity results, head frames, the opening banner, the
// signed-in user's level broadcasts, and the rain and red-packet broadcasts.
#include "activity/rActivityRainPopups.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualEvent.h"
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rglobal/RAwardEffectMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "room/chat/RChatList.h"
#include "room/chat/RScrollAnimation.h"
#include "service/images/rUserImageInfo.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PageItems.h"
#include "support/RequestFields.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "web/rGlobalWidgetManager.h"
#include "widgets/Arrival.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::messageId;
using peltra::test::PageItems;

// Lets a list of JSON objects travel in a QVariant, which the "items" column of awardNotices_data
// needs. The macro specialises a Qt template, so it has to stand at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(QList<QJsonObject>)

namespace {

// The room the panel is in for the whole run. Rows that play another room use "29999", so the two
// values must stay different.
const QString kRoomId = QStringLiteral("20001");
// Both server addresses end in a slash. Paths that themselves begin with a slash therefore give a
// double slash in the expected addresses, and paths without one give a single slash.
const QString kImages = QStringLiteral("http://127.0.0.1:9/");
const QString kPages = QStringLiteral("http://127.0.0.1:8/");

// Collects log lines from the start of initTestCase on. levels() counts the lines with "load
// banner:" in it, because a reload of the banner page is observed only through the log.
peltra::test::LogCapture g_log;

// A filled-in value in the default colour, which is expected when the notice brings no usable
// colour for that marker. The value goes in as given, so callers pass it already escaped, as in
// the rows with "&lt;".
QString highlight(const QString& value)
{
    return QStringLiteral("<font color=#FCEE68>%1</font>").arg(value);
}

// The banner wrapper expected when the values come in "params". Values from "newParams" get the
// span wrapper of newBanner instead, so the two helpers are not interchangeable.
QString oldBanner(const QString& text)
{
    return QStringLiteral("<font style = 'font-size: 12px; color: #FFFFFF;'>%1</font>").arg(text);
}

QString newBanner(const QString& text)
{
    return QStringLiteral("<span style = 'font-size: 12px; color: #FFFFFF;'>%1</span>").arg(text);
}

// The chat wrapper, at 14px where the banners use 12px. The activity notices and the gift notice
// with its own template share it.
QString chatNotice(const QString& text)
{
    return QStringLiteral("<font style = 'font-size: 14px; color: #FFFFFF;'>%1</font>").arg(text);
}

// The wrapper for award banners, which names a font family as well. The comparison is on the exact
// string, so even the blank after the semicolon counts.
QString awardBanner(const QString& text)
{
    return QStringLiteral("<font style = 'font-family: MicrosoftYaHei; "
                          "font-size: 12px; color: #FFFFFF;'>%1</font>")
        .arg(text);
}

QString bubble(const QString& name)
{
    return kImages + QStringLiteral("/app/images/nineImage/") + name + QStringLiteral("?imageMogr2/thumbnail/x47");
}

// The address of a banner background, with a single slash after the server. The opening banner
// expects a double slash at that place, so openingBanner() spells its address out instead of using
// this helper.
QString effect(const QString& name)
{
    return kImages + QStringLiteral("app/images/activity/effect/") + name;
}

// The complete chat item of an ordinary notice. Items are compared as whole objects, so an
// additional key in the real item fails a test just as a missing one does.
QJsonObject notice(const QString& text, const QString& bubbleUrl)
{
    return QJsonObject { { "type", 1 }, { "text", text }, { "bubbleUrl", bubbleUrl } };
}

// Page windows that only record what they were asked to load, and in which
// window.
QStringList g_openedPages;
// Guarded pointers, because a page window may be deleted together with the window it was placed
// in. Such an entry turns null, and the qDeleteAll in init() then deletes nothing for it.
QList<QPointer<QWidget>> g_pageWindows;

} // namespace

// Drives one RLivePanel through its broadcast slot and looks at what comes out: chat items
// recorded by PageItems, banners waiting in the RScrollAnimation queue, signals, popups, page
// windows and requests at the local server. The panel and the managers' singletons live for the
// whole run, so init() empties the shared recorders before each test and each data row. Tests that
// use the user cache, the tables or the server set up their own data first.
class TestLivePanelNotices : public QObject
{
    Q_OBJECT

private slots:
    // The order matters here. The server runs and the configuration holds the user, the room and
    // both addresses before the panel is built, so anything read during construction already has
    // the test's values.
    void initTestCase()
    {
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), kRoomId);
        config->setConfig(QStringLiteral("ImageResServer"), kImages);
        config->setConfig(QStringLiteral("H5WebServer"), kPages);
        m_panel = new RLivePanel(nullptr);
        // Attaches the recorder to the public chat page of this one panel. It depends on that
        // page, which is why cleanupTestCase() deletes it before the panel.
        m_publicPage = new PageItems(m_panel->ui.widget_liveRoomChat->getPublicChatWeb());
        // The signed-in user's record enters the cache with its options.
        rUserInfoManager::getInstance()->requestUserOptList(LocalServerFixture::kSignedInUser, true);
        // The record arrives by a reply from the local server, so the event loop has to run until
        // it is there. levels() relies on this cached user.
        QTRY_VERIFY(rUserInfoManager::getInstance()->getMyUserInfo());
        // The banner queue is a child of the panel, found by type. The pointer is only borrowed:
        // it must not be deleted here and is invalid once the panel is gone.
        m_banners = m_panel->findChild<RScrollAnimation*>();
        QVERIFY(m_banners);
        // The client's own page windows are registered first; these replace them.
        rGlobalWidgetManager::getInstance();
        ActivityPageWindows windows;
        // A plain widget without a parent stands in for the browser window. Nothing is loaded, so
        // the tests can check the address and the placement of a page without any web content.
        windows.createBrowser = [] { return new QWidget(nullptr); };
        // Address and window are appended together, so both lists have the same length and order
        // until init() clears them.
        windows.loadUrl = [](QWidget* window, const QString& url, bool) {
            g_openedPages.append(url);
            g_pageWindows.append(window);
        };
        rActivityWebResultManager::setPageWindows(windows);
    }

    // The reverse of the setup: the recorder goes before the page it watches, and the server stops
    // last, so it is still running while the panel is torn down. m_banners goes with the panel.
    void cleanupTestCase()
    {
        delete m_publicPage;
        delete m_panel;
        m_server.stop();
    }

    // Qt Test calls this before each test function and again before each row of a table. That is
    // what allows the tests to expect exactly zero or one item, banner or page. The anchor is
    // cleared because rainBoxRequest() sets it in a singleton that outlives the test.
    void init()
    {
        m_publicPage->items.clear();
        m_banners->clearAll();
        g_openedPages.clear();
        qDeleteAll(g_pageWindows);
        g_pageWindows.clear();
        RLiveMgr::getInstance()->m_liveAnchorId.clear();
    }

    // Activity notices: the banner or the chat item each scene gives, with
    // the notice text shown as text, values escaped and put into the
    // markers in order, and colours used only in the "#" hex form.
    void activityNotices_data()
    {
        // The rows below stream their values in the order of these columns, and the test fetches
        // them by name. A new column needs a value at the same position in each row.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QJsonObject>("item"); // empty: none
        QTest::addColumn<QString>("banner"); // empty: none
        QTest::addColumn<QString>("background");

        // The fields common to the banner rows: scene 1 with a background and this room. A row
        // names only what it changes.
        const QJsonObject base { { "notifyScene", 1 }, { "bgImg", "bg.png" }, { "roomId", kRoomId } };
        // Copies the base and lays the row's fields over it. Inserting an existing key replaces
        // its value, so "notifyScene" 4 takes the place of 1 while "bgImg" and "roomId" stay.
        auto with = [&base](const QJsonObject& more) {
            QJsonObject fields = base;
            for (auto it = more.begin(); it != more.end(); ++it) {
                fields.insert(it.key(), it.value());
            }
            return fields;
        };
        // Two markers but one colour. The first value gets "#FF0000" and the second falls back to
        // the default highlight. The bold tags of the notice text and the italic tags of the name
        // both appear escaped.
        QTest::newRow("banner, markup in the text and in a name")
            << with({ { "notifyText", "<b>恭喜[]获得[]</b>" }, { "params", QJsonArray { "<i>甲</i>", "礼物" } },
                   { "colors", QJsonArray { "#FF0000" } } })
            << QJsonObject()
            << oldBanner(QStringLiteral("&lt;b&gt;恭喜<font "
                                        "color=#FF0000>&lt;i&gt;甲&lt;/i&gt;</font>获得")
                   + highlight(QStringLiteral("礼物")) + QStringLiteral("&lt;/b&gt;"))
            << effect(QStringLiteral("bg.png"));
        // The value starts with a colour word and carries further style text. None of it may reach
        // the markup, so the default colour is expected.
        QTest::newRow("colour that is no colour")
            << with({ { "notifyText", "[]" }, { "params", QJsonArray { "甲" } },
                   { "colors", QJsonArray { "red;background:url(x)" } } })
            << QJsonObject() << oldBanner(highlight(QStringLiteral("甲"))) << effect(QStringLiteral("bg.png"));
        // Besides the six digits of the first row, three and eight digits are also accepted and
        // passed on unchanged.
        QTest::newRow("short and long hex colours")
            << with({ { "notifyText", "[][]" }, { "params", QJsonArray { "a", "b" } },
                   { "colors", QJsonArray { "#abc", "#11223344" } } })
            << QJsonObject() << oldBanner(QStringLiteral("<font color=#abc>a</font><font color=#11223344>b</font>"))
            << effect(QStringLiteral("bg.png"));
        // The first value is itself a pair of brackets. If the text were searched again from the
        // start after each replacement, "b" would land inside the first value. The expected result
        // keeps the brackets as text and puts "b" after the dash.
        QTest::newRow("value holding a marker")
            << with({ { "notifyText", "[]-[]" }, { "params", QJsonArray { "[]", "b" } } }) << QJsonObject()
            << oldBanner(highlight(QStringLiteral("[]")) + QStringLiteral("-") + highlight(QStringLiteral("b")))
            << effect(QStringLiteral("bg.png"));
        // A marker for which no value is left stays in the text as it is, instead of being
        // removed.
        QTest::newRow("more markers than values")
            << with({ { "notifyText", "[]和[]" }, { "params", QJsonArray { "a" } } }) << QJsonObject()
            << oldBanner(highlight(QStringLiteral("a")) + QStringLiteral("和[]")) << effect(QStringLiteral("bg.png"));
        // Scene 3 gives a banner like scene 1. A value without a marker is dropped and not
        // appended to the text.
        QTest::newRow("no markers, values unused")
            << with({ { "notifyText", "活动开始" }, { "params", QJsonArray { "a" } }, { "notifyScene", 3 } })
            << QJsonObject() << oldBanner(QStringLiteral("活动开始")) << effect(QStringLiteral("bg.png"));
        // The base still brings "bg.png", so this row shows that "androidBgImg" wins when both
        // pictures are given.
        QTest::newRow("phone background first")
            << with({ { "notifyText", "x" }, { "androidBgImg", "phone.png" } }) << QJsonObject()
            << oldBanner(QStringLiteral("x")) << effect(QStringLiteral("phone.png"));

        // In scene 2 the same "bgImg" field names the chat bubble instead of a banner background,
        // so these rows expect an item and leave both banner columns empty.
        const QJsonObject chat = with({ { "notifyScene", 2 }, { "bgImg", "bub" } });
        auto chatWith = [&chat](const QJsonObject& more) {
            QJsonObject fields = chat;
            for (auto it = more.begin(); it != more.end(); ++it) {
                fields.insert(it.key(), it.value());
            }
            return fields;
        };
        QTest::newRow("chat notice")
            << chatWith({ { "notifyText", "欢迎[]" }, { "params", QJsonArray { "<script>" } } })
            << notice(chatNotice(QStringLiteral("欢迎") + highlight(QStringLiteral("&lt;script&gt;"))),
                   bubble(QStringLiteral("bub")))
            << QString() << QString();
        // The cloak adds its prefix in front of the finished text. The prefix has brackets of its
        // own, but with words between them, so it is no marker.
        QTest::newRow("chat notice of a cloaked user")
            << chatWith({ { "notifyText", "x" }, { "isWarriorCloak", true } })
            << notice(chatNotice(QStringLiteral("[仅自己可见]x")), bubble(QStringLiteral("bub"))) << QString()
            << QString();
        // With a template and two values the notice becomes an item of type 20: the first value is
        // the nickname, the second the time, and "notifyText" is not used. The nickname stays
        // unescaped in this item, unlike in the items that carry finished markup.
        QTest::newRow("template notice in this room")
            << chatWith(
                   { { "notifyText", "x" }, { "templateId", "95" }, { "params", QJsonArray { "<b>甲</b>", "3" } } })
            << QJsonObject { { "type", 20 }, { "time", "3" }, { "bubbleUrl", bubble(QStringLiteral("bub")) },
                   { "roomId", kRoomId }, { "templateId", "95" }, { "nickName", "<b>甲</b>" }, { "inRoom", true } }
            << QString() << QString();
        // The same kind of item for room "29999". The item keeps that room's number, and "inRoom"
        // is false because it differs from the configured room.
        QTest::newRow("template notice of another room")
            << chatWith({ { "notifyText", "x" }, { "templateId", "97" }, { "roomId", "29999" },
                   { "params", QJsonArray { "甲", "3" } } })
            << QJsonObject { { "type", 20 }, { "time", "3" }, { "bubbleUrl", bubble(QStringLiteral("bub")) },
                   { "roomId", "29999" }, { "templateId", "97" }, { "nickName", "甲" }, { "inRoom", false } }
            << QString() << QString();
        // The template item needs a name and a time. With a single value the template is passed
        // over and the ordinary text notice is made from "notifyText".
        QTest::newRow("template with one value falls back")
            << chatWith({ { "notifyText", "[]" }, { "templateId", "95" }, { "params", QJsonArray { "甲" } } })
            << notice(chatNotice(highlight(QStringLiteral("甲"))), bubble(QStringLiteral("bub"))) << QString()
            << QString();
        // The chat base has a bubble but no text, and a bubble alone must not produce an empty
        // chat line.
        QTest::newRow("chat notice without text") << chatWith({}) << QJsonObject() << QString() << QString();
        QTest::newRow("unknown scene") << with({ { "notifyScene", 4 }, { "notifyText", "x" } }) << QJsonObject()
                                       << QString() << QString();
        // An empty object has no scene either, so it must end like the unknown scene above, with
        // neither item nor banner.
        QTest::newRow("no fields") << QJsonObject() << QJsonObject() << QString() << QString();
    }
    void activityNotices()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QJsonObject, item);
        QFETCH(QString, banner);
        QFETCH(QString, background);
        // The slot is called directly and the results are checked at once, so these notices have
        // to be handled without waiting for the server.
        send(QStringLiteral("ActivityResult.ActivityNotifyBroadcast"), fields);
        // The text is compared after the isolate marks are taken out, which lets the rows above be
        // written without them.
        QCOMPARE(peltra::test::withoutIsolates(m_publicPage->items),
            item.isEmpty() ? QList<QJsonObject>() : QList<QJsonObject> { item });
        const QVector<ScrollBannerInfo>& queued = m_banners->queuedBanners();
        QCOMPARE(queued.size(), banner.isEmpty() ? 0 : 1);
        // This return keeps the checks below from calling first() on an empty queue. The size
        // check has already covered the rows without a banner.
        if (banner.isEmpty()) {
            return;
        }
        QCOMPARE(peltra::test::withoutIsolates(queued.first().text), banner);
        QCOMPARE(queued.first().bgImageUrl, background);
        QCOMPARE(queued.first().roomId, fields.value(QStringLiteral("roomId")).toString());
        // The position of background and text is fixed for activity banners. Award banners use
        // another background rectangle, checked in awardNotices().
        QCOMPARE(queued.first().bgRect, QRect(1, 20, 350, 80));
        QCOMPARE(queued.first().textRect, QRect(94, 51, 216, 20));
    }

    // Picture values: the chat gets the server's picture, the banner the
    // image cache's file of it and the address in its picture list; an
    // animation name reaches the banner's files only through the table.
    void activityNoticePictures()
    {
        // Type 1 is a text value and type 2 a picture with its size. The apostrophe in the
        // picture's name is deliberate input: the image tag puts its source in single quotes, so
        // an unescaped one would end the attribute early.
        const QJsonArray values { QJsonObject { { "type", 1 }, { "value", "<u>王</u>" } },
            QJsonObject { { "type", 2 }, { "value", "app/medal'1.png" }, { "imgWidth", 20 }, { "imgHeight", 10 } } };
        // Three forms of one picture: the plain address for the banner's picture list, the escaped
        // address for the chat markup, and the local cache path for the banner markup.
        const QString url = kImages + QStringLiteral("app/medal'1.png");
        const QString urlText = kImages + QStringLiteral("app/medal&#39;1.png");
        const QString file = rUserImageInfoManager::getInstance()->getTempImagePath(url);

        // The animation name climbs out of its folder. It matches no table entry, so both flash
        // fields have to stay empty instead of carrying a path built from the name.
        send(QStringLiteral("ActivityResult.ActivityNotifyBroadcast"),
            QJsonObject { { "notifyScene", 1 }, { "notifyText", "[]得到[]" }, { "newParams", values },
                { "animation", "../../no_such_animation" } });
        QCOMPARE(m_banners->queuedBanners().size(), 1);
        // A copy, not a reference, so the values checked below do not depend on what the queue
        // does later.
        const ScrollBannerInfo banner = m_banners->queuedBanners().first();
        QCOMPARE(peltra::test::withoutIsolates(banner.text),
            newBanner(highlight(QStringLiteral("&lt;u&gt;王&lt;/u&gt;")) + QStringLiteral("得到")
                + QStringLiteral("<img style='vertical-align: "
                                 "middle;margin-top:-5px;' src='%1' width='20' "
                                 "height='10'/>")
                      .arg(file)));
        QCOMPARE(banner.imageUrls, QStringList { url });
        QVERIFY(banner.flashPath.isEmpty());
        QVERIFY(banner.flashUrl.isEmpty());

        send(QStringLiteral("ActivityResult.ActivityNotifyBroadcast"),
            QJsonObject { { "notifyScene", 2 }, { "notifyText", "[]得到[]" }, { "newParams", values } });
        // Nothing is cleared between the two sends. A count of one therefore also shows that the
        // banner notice before it added no chat item.
        QCOMPARE(m_publicPage->items.size(), 1);
        // The chat gives the size in the style, in pixels, while the banner above uses width and
        // height attributes. The source here is the server's address and not the cached file.
        QCOMPARE(peltra::test::withoutIsolates(m_publicPage->items.first().value(QStringLiteral("text")).toString()),
            chatNotice(highlight(QStringLiteral("&lt;u&gt;王&lt;/u&gt;")) + QStringLiteral("得到")
                + QStringLiteral("<img style='vertical-align: middle; width: "
                                 "20px; height: 10px;' src='%1' />")
                      .arg(urlText)));
    }

    // Award notices: the values in order (name, scene, count for kind 1,
    // prize), the chat item's mode, the banner, and the doubling notice.
    void awardNotices_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QList<QJsonObject>>("items");
        QTest::addColumn<QString>("banner"); // empty: none

        // The prize used by the chat rows. Its name and its count are different values, so a row
        // shows which of them was put into a marker.
        const QJsonObject award { { "giftId", "g1" }, { "giftName", "金鱼" }, { "count", 7 } };
        // The expected name is the same for the first two rows, although one sends it
        // percent-encoded and the other plain. Decoding has to come before escaping, or the
        // encoded form would show its tags as percent codes.
        const QString name = highlight(QStringLiteral("&lt;b&gt;渔夫&lt;/b&gt;"));
        // Kind 2 has no count, so the values are name, scene and prize. The two markers take the
        // first two, "SEA" is shown as its Chinese name, and the prize is left over. Kind 2 gives
        // mode 1.
        QTest::newRow("sea, kind 2, two markers")
            << QJsonObject { { "userName", "%3Cb%3E%E6%B8%94%E5%A4%AB%3C%2Fb%3E" }, { "scene", "SEA" },
                   { "notifyScene", 2 }, { "notifyType", 2 }, { "notifyText", "[]在[]垂钓" }, { "award", award } }
            << QList<QJsonObject> { QJsonObject { { "type", 5 }, { "mod", 1 },
                   { "notifyText",
                       name + QStringLiteral("在") + highlight(QStringLiteral("海边")) + QStringLiteral("垂钓") } } }
            << QString();
        // Kind 1 puts the count in third place, before the prize, so the third marker shows 7 and
        // not the prize's name. Kind 1 gives mode 2.
        QTest::newRow("pond, kind 1, count third")
            << QJsonObject { { "userName", "<b>渔夫</b>" }, { "scene", "POND" }, { "notifyScene", 2 },
                   { "notifyType", 1 }, { "notifyText", "[][][]" }, { "award", award } }
            << QList<QJsonObject> { QJsonObject { { "type", 5 }, { "mod", 2 },
                   { "notifyText", name + highlight(QStringLiteral("鱼塘")) + highlight(QStringLiteral("7")) } } }
            << QString();
        // Scene names are matched with their case, so "pond" is unknown. It contributes no value
        // at all, not an empty one, and the second marker therefore moves on to the prize.
        QTest::newRow("unknown scene has no name, cloaked")
            << QJsonObject { { "userName", "a" }, { "scene", "pond" }, { "notifyScene", 2 }, { "notifyType", 2 },
                   { "notifyText", "[]得[]" }, { "award", award }, { "isWarriorCloak", true } }
            << QList<QJsonObject> { QJsonObject { { "type", 5 }, { "mod", 1 },
                   { "notifyText",
                       QStringLiteral("[仅自己可见]") + highlight(QStringLiteral("a")) + QStringLiteral("得")
                           + highlight(QStringLiteral("金鱼")) } } }
            << QString();
        QTest::newRow("other kind sends nothing")
            << QJsonObject { { "userName", "a" }, { "notifyScene", 2 }, { "notifyType", 3 }, { "notifyText", "[]" } }
            << QList<QJsonObject>() << QString();
        // A scene 1 notice goes to the banner, and "doubleCount" adds a chat item of mode 3 with
        // the 3 in its text and "scene" 1 for the sea. The notice's own italic tags stay markup
        // here, whereas the activity notices show them as text.
        QTest::newRow("banner with doubling")
            << QJsonObject { { "userName", "a" }, { "scene", "SEA" }, { "notifyScene", 1 }, { "notifyType", 2 },
                   { "notifyText", "<i>[]</i>" }, { "doubleCount", 3 }, { "bgImg", "fish.png" } }
            << QList<QJsonObject> { QJsonObject { { "type", 5 }, { "mod", 3 },
                   { "notifyText",
                       QStringLiteral("幸运锦鲤加倍玩法已触发，在海边垂钓大奖概率触发"
                                      "增加3倍，快来参加！") },
                   { "scene", 1 } } }
            << awardBanner(QStringLiteral("<i>") + highlight(QStringLiteral("a")) + QStringLiteral("</i>"));
        // Both items come from one message, and the list comparison fixes their order: first the
        // notice, then the doubling. The pond has "scene" 0, and the factor 2 appears in the text.
        QTest::newRow("doubling in the pond beside a chat notice")
            << QJsonObject { { "userName", "a" }, { "scene", "POND" }, { "notifyScene", 2 }, { "notifyType", 2 },
                   { "notifyText", "[]" }, { "doubleCount", 2 } }
            << QList<QJsonObject> { QJsonObject { { "type", 5 }, { "mod", 1 }, { "notifyText", highlight("a") } },
                   QJsonObject { { "type", 5 }, { "mod", 3 },
                       { "notifyText",
                           QStringLiteral("幸运锦鲤加倍玩法已触发，在鱼塘垂钓大奖"
                                          "概率触发增加2倍，快来参加！") },
                       { "scene", 0 } } }
            << QString();
        QTest::newRow("no fields") << QJsonObject() << QList<QJsonObject>() << QString();
    }
    void awardNotices()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QList<QJsonObject>, items);
        QFETCH(QString, banner);
        send(QStringLiteral("ActivityResult.ActivityAwardNotifyBroadcast"), fields);
        QCOMPARE(peltra::test::withoutIsolates(m_publicPage->items), items);
        const QVector<ScrollBannerInfo>& queued = m_banners->queuedBanners();
        QCOMPARE(queued.size(), banner.isEmpty() ? 0 : 1);
        if (!banner.isEmpty()) {
            QCOMPARE(peltra::test::withoutIsolates(queued.first().text), banner);
            // The award background starts higher and is taller than that of the activity banners:
            // 10 and 90 here, 20 and 80 there.
            QCOMPARE(queued.first().bgRect, QRect(1, 10, 350, 90));
            QCOMPARE(queued.first().bgImageUrl, effect(fields.value(QStringLiteral("bgImg")).toString()));
            // None of these messages carries a room, so the banner must not be tied to one.
            QVERIFY(queued.first().roomId.isEmpty());
        }
    }

    // A gift broadcast with its own template: names escaped, numbered values
    // filled in one pass, the bubble picture named with ".png".
    void giftIconNotices_data()
    {
        QTest::addColumn<QString>("bubbleName");
        QTest::addColumn<QString>("fromName");
        QTest::addColumn<QString>("msgTemplate");
        QTest::addColumn<QString>("text"); // empty: nothing sent
        QTest::addColumn<QString>("bubbleUrl");

        // Token 1 is the sender, token 2 the receiver and token 5 the number of gifts, which is
        // gift number times group number: 2 times 3 gives 6.
        QTest::newRow("bubble without ending")
            << QStringLiteral("gold") << QStringLiteral("甲") << QStringLiteral("[1]送[2][5]个")
            << highlight(QStringLiteral("甲")) + QStringLiteral("送") + highlight(QStringLiteral("乙"))
                + highlight(QStringLiteral("6")) + QStringLiteral("个")
            << bubble(QStringLiteral("gold.png"));
        // The ending is added only where it is missing, so this name must not become
        // "gold.png.png".
        QTest::newRow("bubble with ending")
            << QStringLiteral("gold.png") << QStringLiteral("甲") << QStringLiteral("[1]")
            << highlight(QStringLiteral("甲")) << bubble(QStringLiteral("gold.png"));
        // The name "default" still sends the item but with an empty bubble address. An empty name,
        // in the last row, sends nothing.
        QTest::newRow("default bubble") << QStringLiteral("default") << QStringLiteral("甲") << QStringLiteral("[1]")
                                        << highlight(QStringLiteral("甲")) << QString();
        // The sender's name contains token 2. Filling the tokens one after another would put the
        // receiver's name into it, so the values have to be placed in a single pass over the
        // template. The template's own tags are escaped too.
        QTest::newRow("name with markup and a token")
            << QStringLiteral("default") << QStringLiteral("<b>[2]</b>") << QStringLiteral("<i>[1]</i>")
            << QStringLiteral("&lt;i&gt;") + highlight(QStringLiteral("&lt;b&gt;[2]&lt;/b&gt;"))
                + QStringLiteral("&lt;/i&gt;")
            << QString();
        QTest::newRow("no bubble") << QString() << QStringLiteral("甲") << QStringLiteral("[1]") << QString()
                                   << QString();
    }
    void giftIconNotices()
    {
        QFETCH(QString, bubbleName);
        QFETCH(QString, fromName);
        QFETCH(QString, msgTemplate);
        QFETCH(QString, text);
        QFETCH(QString, bubbleUrl);
        SendGiftBroadCast gift;
        gift.bubbleName = bubbleName;
        gift.fromNickName = fromName;
        gift.toNickName = QStringLiteral("乙");
        gift.giftId = QStringLiteral("no-such-gift");
        // Different factors on purpose: 2 and 3 give 6, which can be mistaken neither for one of
        // them alone nor for their sum.
        gift.giftNum = 2;
        gift.groupNum = 3;
        gift.msgTemplate = msgTemplate;
        // Called directly instead of through send(), because the method takes the finished gift
        // structure and not a protocol message.
        m_panel->insertGiftIconMsg(gift);
        if (text.isEmpty()) {
            QCOMPARE(m_publicPage->items.size(), 0);
            return;
        }
        QCOMPARE(peltra::test::withoutIsolates(m_publicPage->items),
            QList<QJsonObject> { notice(chatNotice(text), bubbleUrl) });
    }

    // The final results: one page per entry at its rank, avatars completed
    // with the image server, logo files only for plain ids, what an entry
    // lacks taken from the one before; then the window is shown.
    void activityResults()
    {
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        // A result message without a list must not bring up the window. The window may or may not
        // exist at this point, so the check accepts both.
        send(
            QStringLiteral("ActivityResult.ActivityEndResultList"), QJsonObject { { "activityType", "AC20_final_1" } });
        QVERIFY(!hub->annualEvent() || !hub->annualEvent()->isVisible());

        // The three entries cover the cases: a relative avatar with a plain id, a complete avatar
        // address with an id that is no plain name, and an entry with only a name and a rank that
        // has to take the rest from the one before.
        const QJsonArray list { QJsonObject { { "id", "A1" }, { "avatar", "image/head/1.png" }, { "nickName", "甲" },
                                    { "h5Url", "rule.html" }, { "score", 12345 }, { "rank", 1 }, { "unit", "票" } },
            QJsonObject { { "id", "../x" }, { "avatar", "https://cdn/2.png" }, { "nickName", "乙" }, { "rank", 2 } },
            QJsonObject { { "nickName", "丙" }, { "rank", 3 } } };
        send(QStringLiteral("ActivityResult.ActivityEndResultList"),
            QJsonObject { { "activityType", "AC20_final_1" }, { "list", list } });
        rAnnualEvent* window = hub->annualEvent();
        QVERIFY(window);
        // Shown inside the live window (hidden here, as before a live).
        QCOMPARE(peltra::overlayWindowOf(window), m_panel);
        // The panel is never shown, so isVisible() would be false for anything inside it.
        // isHidden() tells whether the window itself was shown or hidden.
        QVERIFY(!window->isHidden());
        QStackedWidget* pages = window->pages();
        QCOMPARE(pages->count(), 3);
        QCOMPARE(window->switchButtons().size(), 3);
        QVERIFY(window->switchButtons().first()->isChecked());
        // Reads the data of the page at an index. The index follows the rank, so page 0 holds rank
        // 1.
        auto page = [pages](int i) { return qobject_cast<rAnnualItem*>(pages->widget(i))->itemInfo(); };
        QCOMPARE(page(0).avatar, kImages + QStringLiteral("image/head/1.png"));
        // The double slash belongs to the expected path, which is compared as text.
        QCOMPARE(page(0).logoPath, QStringLiteral("res/logo//activityLogo/A1"));
        QCOMPARE(page(0).score, qint64(12345));
        QCOMPARE(page(0).activityType, QStringLiteral("AC20_final_1"));
        QCOMPARE(page(1).avatar, QStringLiteral("https://cdn/2.png"));
        QCOMPARE(page(1).id, QStringLiteral("../x"));
        // The id is kept in the entry, but it may not become part of a file path, so the logo path
        // stays empty.
        QVERIFY(page(1).logoPath.isEmpty());
        QCOMPARE(page(1).h5Url, QStringLiteral("rule.html"));
        QCOMPARE(page(2).nickName, QStringLiteral("丙"));
        // Values are handed down along the list. The third page has id and avatar from the second
        // entry, and its unit from the first by way of the second, which brought none either.
        QCOMPARE(page(2).id, QStringLiteral("../x"));
        QCOMPARE(page(2).avatar, QStringLiteral("https://cdn/2.png"));
        QCOMPARE(page(2).unit, QStringLiteral("票"));
        QCOMPARE(pages->widget(0)->findChild<QLabel*>(QStringLiteral("label_grade"))->text(),
            QStringLiteral("成绩:12345票"));

        // Rotation every 4 s, 9 s after a switch by hand; closed on the 30th
        // second.
        QCOMPARE(window->carouselTimer().interval(), rAnnualEvent::kCarouselMs);
        // The timer slots are called by hand, so the rotation is tested without waiting for the
        // seconds to pass.
        window->sltCarouselTimerOut();
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(window->switchButtons().at(1)->isChecked());
        window->sltSwitchButtonClicked(0);
        QCOMPARE(pages->currentIndex(), 0);
        // A switch by hand gives the viewer a longer pause. It holds for one round only: the next
        // timeout restores the normal interval.
        QCOMPARE(window->carouselTimer().interval(), rAnnualEvent::kCarouselAfterSwitchMs);
        window->sltCarouselTimerOut();
        QCOMPARE(window->carouselTimer().interval(), rAnnualEvent::kCarouselMs);
        // The loop runs one step less than the limit, that is 29 times for a limit of 30, and the
        // window must still be open. The single call after it is the one that closes the window
        // and stops the timer.
        for (int second = 1; second < rAnnualEvent::kCloseAfterSeconds; ++second) {
            window->sltCloseWidgetTimerOut();
        }
        QVERIFY(!window->isHidden());
        window->sltCloseWidgetTimerOut();
        QVERIFY(window->isHidden());
        QVERIFY(!window->closeTimer().isActive());

        // Shown again: one switch button per result, not a second row.
        hub->showActivityWidget(4);
        // Showing the window again builds on the same object. Buttons added without removing the
        // old ones would give six for three pages.
        QCOMPARE(window->switchButtons().size(), pages->count());
        // The window belongs to a hub that outlives this test, so it is closed before the next one
        // starts.
        window->close();
    }

    // Head frames go to the image cache when given; a cached user's frame
    // follows, and an item without a frame clears it.
    void headFrames()
    {
        const QString userId = QStringLiteral("30041");
        QSharedPointer<rUserInfo> user(new rUserInfo(userId));
        // Puts this user into the cache beforehand, because only a cached user's record follows
        // the broadcast. User "30042" is left out on purpose, and the check further down shows
        // that a head frame does not create a record.
        rUserInfoManager::getInstance()->addUserInfo(user);
        QSignalSpy changed(user.data(), &rUserInfo::dataChanged);
        const QString name = QStringLiteral("RankResult.ActivityHeadFrameBroadcat");
        send(name,
            QJsonObject { { "items",
                QJsonArray { QJsonObject { { "userId", userId }, { "headFrameId", "f7" } },
                    QJsonObject { { "userId", "30042" }, { "headFrameId", "f8" } } } } });
        QCOMPARE(user->m_strImageFrame, QStringLiteral("f7"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rUserImageInfoManager::getInstance()->getImageInfo(userId)->getHeadFrameId(), QStringLiteral("f7"));
        QVERIFY(!rUserInfoManager::getInstance()->getUserInfo(QStringLiteral("30042")));
        send(name,
            QJsonObject { { "items", QJsonArray { QJsonObject { { "userId", userId }, { "headFrameId", "f7" } } } } });
        // The same frame a second time is no change, so the count of dataChanged signals stays at
        // one.
        QCOMPARE(changed.count(), 1);
        // An item without "headFrameId" clears the frame in the user's record and reports a
        // change. The image cache keeps "f7", since only a frame that is given is handed to it.
        send(name, QJsonObject { { "items", QJsonArray { QJsonObject { { "userId", userId } } } } });
        QVERIFY(user->m_strImageFrame.isEmpty());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(rUserImageInfoManager::getInstance()->getImageInfo(userId)->getHeadFrameId(), QStringLiteral("f7"));
    }

    // The opening banner: the effect's picture and text, completed with the
    // anchor's head image and escaped name once the options arrive; nothing
    // for an unknown effect; nothing for a window gone meanwhile.
    void openingBanner()
    {
        // Loads a small effect table for this test: "e1" with a background and "e2" without one.
        // In both texts the marker is to be replaced by the anchor's name.
        QVERIFY(RAwardEffectMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/AwardEffect.json"), QStringLiteral("AwardEffect"),
                QJsonArray { QJsonObject { { "id", "e1" }, { "bgImage", "open.png" }, { "textTemplate", "[V]开播啦" } },
                    QJsonObject { { "id", "e2" }, { "textTemplate", "[V]来了" } } })));
        const QString anchor = QStringLiteral("30077");
        // The handler stays registered at the server after this function has returned, so it
        // captures the anchor's id by value. A reference would dangle.
        m_server.on(QStringLiteral("MyCmd.getUserOptList"), [anchor](const RLocalRequest&) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("MyCmd.getUserOptList"),
                    QJsonObject { { "list",
                        QJsonArray { QJsonObject { { "userId", anchor }, { "nickName", "<b>主播</b>" },
                            { "headUrl", "http://img/a.png" } } } } }));
        });
        const QString name = QStringLiteral("RoomResult.OpenLiveBroadcast");
        // An unknown effect and a missing one go first. A banner from either would be queued
        // before the valid one, and the checks on the first banner would notice it.
        send(name, QJsonObject { { "userId", anchor }, { "roomId", "LP30077" }, { "activityAwardEffectId", "nope" } });
        send(name, QJsonObject { { "userId", anchor }, { "roomId", "LP30077" } });
        send(name, QJsonObject { { "userId", anchor }, { "roomId", "LP30077" }, { "activityAwardEffectId", "e1" } });
        // The banner needs the anchor's name and picture from the server, so it is awaited here
        // and not checked right after the send.
        QTRY_COMPARE(m_banners->queuedBanners().size(), 1);
        // A copy again, because the queue is cleared while this variable is still used.
        ScrollBannerInfo banner = m_banners->queuedBanners().first();
        QCOMPARE(banner.text, QStringLiteral("<font color=#fff>&lt;b&gt;主播&lt;/b&gt;开播啦</font>"));
        QCOMPARE(banner.avatar, QStringLiteral("http://img/a.png"));
        QCOMPARE(banner.avatarType, 2);
        QCOMPARE(banner.roomId, QStringLiteral("LP30077"));
        QCOMPARE(banner.bgImageUrl, kImages + QStringLiteral("/app/images/activity/effect/open.png"));
        QCOMPARE(banner.avatarRect, QRect(40, 40, 42, 42));

        m_banners->clearAll();
        send(name, QJsonObject { { "userId", anchor }, { "activityAwardEffectId", "e2" } });
        QTRY_COMPARE(m_banners->queuedBanners().size(), 1);
        banner = m_banners->queuedBanners().first();
        // Without a background picture the banner has no place for the avatar, so the rectangle
        // stays null although the avatar's address is filled in all the same.
        QVERIFY(banner.avatarRect.isNull());
        QVERIFY(banner.bgImageUrl.isEmpty());
        QCOMPARE(banner.avatar, QStringLiteral("http://img/a.png"));

        // A second window that goes before the options arrive adds nothing.
        m_banners->clearAll();
        // The delay holds the reply back long enough for the second panel to be deleted while its
        // request is still open. The later reply must then neither touch that panel nor add a
        // banner anywhere.
        m_server.setReplyDelay(QStringLiteral("MyCmd.getUserOptList"), 200);
        auto* other = new RLivePanel(nullptr);
        auto* otherBanners = other->findChild<RScrollAnimation*>();
        // Goes to the second panel's slot directly, since send() always uses m_panel.
        other->sltRecvBroadCast(
            messageId(name), message(name, QJsonObject { { "userId", anchor }, { "activityAwardEffectId", "e2" } }));
        delete other;
        Q_UNUSED(otherBanners);
        send(name, QJsonObject { { "userId", anchor }, { "activityAwardEffectId", "e2" } });
        QTRY_COMPARE(m_banners->queuedBanners().size(), 1);
        // The delay is a setting of the shared server, so it is taken back for the tests that
        // follow.
        m_server.setReplyDelay(QStringLiteral("MyCmd.getUserOptList"), 0);
    }

    // Level broadcasts of the signed-in user: a wealth level above 1 updates
    // the level and adds the level-up item, and reloads the banner page only
    // above the configured level; a level change is stored when it differs.
    void levels_data()
    {
        // Source 77 is a wealth broadcast and 76 a level change. The expected values 3 and 5 in
        // the rows are the starting levels set in levels(), so they mean "unchanged".
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reloadAbove");
        QTest::addColumn<int>("funLevel"); // expected afterwards
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("levelUpItem");
        QTest::addColumn<bool>("reloaded");

        // 12 is above 10, so the page is reloaded. The next two rows set the limit to 12 and to
        // 20: the level is still updated and the item sent, but without a reload, because the
        // comparison is strict.
        QTest::newRow("wealth 12 over 10") << 77 << "12"
                                           << "10" << 12 << 5 << true << true;
        QTest::newRow("wealth 12 at 12") << 77 << "12"
                                         << "12" << 12 << 5 << true << false;
        QTest::newRow("wealth 12 below 20") << 77 << "12"
                                            << "20" << 12 << 5 << true << false;
        // The limit is 0, so level 1 would be enough for a reload. It is stopped earlier by the
        // rule that a wealth level has to be above 1.
        QTest::newRow("wealth 1") << 77 << "1"
                                  << "0" << 3 << 5 << false << false;
        // A number followed by a letter counts as no number at all. Reading only its leading
        // digits would wrongly give 12.
        QTest::newRow("wealth no number") << 77 << "12a"
                                          << "0" << 3 << 5 << false << false;
        QTest::newRow("level change") << 76 << "9"
                                      << "0" << 3 << 9 << false << false;
        QTest::newRow("level no number") << 76 << "x"
                                         << "0" << 3 << 5 << false << false;
        // Sources other than the two known ones are ignored, even with a valid number as target.
        QTest::newRow("other source") << 75 << "9"
                                      << "0" << 3 << 5 << false << false;
    }
    void levels()
    {
        QFETCH(int, source);
        QFETCH(QString, target);
        QFETCH(QString, reloadAbove);
        QFETCH(int, funLevel);
        QFETCH(int, level);
        QFETCH(bool, levelUpItem);
        QFETCH(bool, reloaded);
        // The table is written and loaded anew for each row, so the limit in entry "90" is the
        // row's own and not the one of the row before.
        QVERIFY(RSystemConfigMgr::getInstance()->loadListTable(
            peltra::test::writeTable(QStringLiteral("tables/SystemConfig.json"), QStringLiteral("SystemConfig"),
                QJsonArray { QJsonObject { { "configId", "90" }, { "configValue", reloadAbove } } })));
        const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
        QVERIFY(me);
        // The same cached user serves all the rows, so both levels are put back here. This happens
        // before the spy is attached, so a signal from the setup is not counted.
        me->setFunLevel(3);
        me->m_nLevel = 5;
        QSignalSpy changed(me.data(), &rUserInfo::dataChanged);
        // The log keeps the lines of earlier rows and tests, so only the difference to this count
        // says whether this message caused a reload.
        const int loads = g_log.lines().filter(QStringLiteral("load banner:")).size();
        send(QStringLiteral("UserResult.IngotsDealBroadcast"),
            QJsonObject { { "source", source }, { "target", target } });
        QCOMPARE(me->m_nFunLevel, funLevel);
        QCOMPARE(me->m_nLevel, level);
        // dataChanged is expected only when the level differs from 5. The new wealth level is
        // stored without this signal.
        QCOMPARE(changed.count(), level != 5 ? 1 : 0);
        QCOMPARE(m_publicPage->items.size(), levelUpItem ? 1 : 0);
        if (levelUpItem) {
            const QJsonObject item = m_publicPage->items.first();
            QCOMPARE(item.value(QStringLiteral("type")).toInt(), 6);
            QCOMPARE(item.value(QStringLiteral("nickName")).toString(), me->getNickName());
            // A fixed 12 is enough because the rows that expect an item all send that target. A
            // row with another target would need a column for it.
            QCOMPARE(item.value(QStringLiteral("newFunLevel")).toInt(), 12);
        }
        QCOMPARE(g_log.lines().filter(QStringLiteral("load banner:")).size() - loads, reloaded ? 1 : 0);
    }

    // Rain boxes of this room go to the rain widgets; another room's are
    // dropped.
    void rainBoxes()
    {
        QSignalSpy activity(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestActivityRainInfoUpdate);
        QSignalSpy candy(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestHongBaoRainInfoUpdate);
        const QJsonObject rain { { "roomId", kRoomId }, { "rainNum", 3 }, { "leftTime", 90 }, { "pcRainIcon", "i.png" },
            { "animation", "rain" }, { "currentRainH5Url", "h5/rain.html" } };
        // Two identical messages except for the room. Exactly one signal afterwards means the
        // second was dropped, and the checks read the first.
        send(QStringLiteral("ActivityRainResult.RoomRainInfo"), rain);
        QJsonObject elsewhere = rain;
        elsewhere.insert(QStringLiteral("roomId"), QStringLiteral("29999"));
        send(QStringLiteral("ActivityRainResult.RoomRainInfo"), elsewhere);
        QCOMPARE(activity.count(), 1);
        const ActivityInfo box = activity.first().first().value<ActivityInfo>();
        QCOMPARE(box.num, 3);
        QCOMPARE(box.leftTime, qint64(90));
        QCOMPARE(box.pcRainIcon, QStringLiteral("i.png"));
        QCOMPARE(box.animation, QStringLiteral("rain"));
        QCOMPARE(box.currentRainH5Url, QStringLiteral("h5/rain.html"));

        // The red-packet rain has its own signal and its own count field, "hongBaoNum", which
        // arrives in the same "num" member as "rainNum" above. It has a level but no page address.
        const QJsonObject corner { { "roomId", kRoomId }, { "hongBaoNum", 4 }, { "leftTime", 30 }, { "level", 2 } };
        send(QStringLiteral("HongBaoRainResult.RoomCornerRainInfo"), corner);
        QJsonObject cornerElsewhere = corner;
        cornerElsewhere.insert(QStringLiteral("roomId"), QStringLiteral("29999"));
        send(QStringLiteral("HongBaoRainResult.RoomCornerRainInfo"), cornerElsewhere);
        QCOMPARE(candy.count(), 1);
        const ActivityInfo cornerBox = candy.first().first().value<ActivityInfo>();
        QCOMPARE(cornerBox.num, 4);
        QCOMPARE(cornerBox.leftTime, qint64(30));
        QCOMPARE(cornerBox.level, 2);
        QVERIFY(cornerBox.currentRainH5Url.isEmpty());
    }

    // A rain of this room opens its page with the page's own query kept and
    // the rain, icon and camera size added.
    void rainStart()
    {
        QSignalSpy opened(rActivityWebResultManager::getInstance(), &rActivityWebResultManager::sigOpenActivityWeb);
        const QJsonObject fields { { "roomId", kRoomId }, { "rainId", "r5" }, { "h5Url", "h5/rain/index.html?from=pc" },
            { "rainIcon", "drop.png" } };
        QJsonObject elsewhere = fields;
        elsewhere.insert(QStringLiteral("roomId"), QStringLiteral("29999"));
        // The other room goes first, so the count of zero is meaningful before the valid message
        // is sent.
        send(QStringLiteral("ActivityRainResult.RainStartBroadcast"), elsewhere);
        QCOMPARE(opened.count(), 0);
        send(QStringLiteral("ActivityRainResult.RainStartBroadcast"), fields);
        QCOMPARE(opened.count(), 1);
        const QUrl url(opened.first().first().toString());
        QCOMPARE(url.toString(QUrl::RemoveQuery), kPages + QStringLiteral("h5/rain/index.html"));
        const QUrlQuery query(url);
        QWidget* camera = m_panel->ui.widget_cameraContainer;
        // The items are compared in order: the page's own "from" stays in front, then come the
        // additions. The rain's id travels as "activityId". The size is read from the widget
        // itself, so the test does not depend on the layout.
        QCOMPARE(query.queryItems(),
            (QList<QPair<QString, QString>> { { "from", "pc" }, { "activityId", "r5" }, { "rainIcon", "drop.png" },
                { "clientWidth", QString::number(camera->width()) },
                { "clientHeight", QString::number(camera->height()) } }));
    }

    // Rain awards: a prize or a winners' page opens the page, otherwise the
    // missed-rain popup; a missed red-envelope rain shows its card.
    void rainAwards()
    {
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        const QString name = QStringLiteral("ActivityRainResult.RainAwardBroadcast");
        // The winners' page alone is enough to open a page, even without "hadAward".
        send(name, QJsonObject { { "rainId", "r1" }, { "awardedUserH5Url", "h5/win.html" } });
        QCOMPARE(g_openedPages, QStringList { kPages + QStringLiteral("h5/win.html") });
        // The reverse case: a prize without a page address of its own still opens a page and not
        // the popup. That makes two pages so far.
        send(name, QJsonObject { { "rainId", "r1" }, { "hadAward", true } });
        QCOMPARE(g_openedPages.size(), 2);
        // Both pages come by themselves and wait for their close among the
        // live window's results: beneath what the host has open, without the
        // keys.
        for (const QPointer<QWidget>& page : qAsConst(g_pageWindows)) {
            QVERIFY(page);
            QCOMPARE(peltra::overlayWindowOf(page), m_panel);
            QVERIFY(peltra::isResult(page));
        }
        // As long as only wins came in, the missed-rain popup must not be showing. The message
        // after this has neither prize nor page and brings it up, while the number of opened pages
        // stays at two.
        QVERIFY(!hub->rainMissWidget() || !hub->rainMissWidget()->isVisible());
        send(name, QJsonObject { { "rainId", "r1" }, { "failBg", "miss.png" } });
        QCOMPARE(g_openedPages.size(), 2);
        QVERIFY(hub->rainMissWidget());
        QVERIFY(!hub->rainMissWidget()->isHidden());
        hub->rainMissWidget()->close();

        const QString candy = QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast");
        send(candy, QJsonObject { { "hongbaoId", "h1" } });
        QVERIFY(hub->textResult());
        QVERIFY(!hub->textResult()->isHidden());
        // The card closes by itself, so its timer has to run once it is shown. Closing it early
        // must also stop the timer, or it would fire later for a card that is already gone.
        QVERIFY(hub->textResult()->closeTimer().isActive());
        hub->textResult()->closeResult();
        QVERIFY(!hub->textResult()->isVisible());
        QVERIFY(!hub->textResult()->closeTimer().isActive());
    }

    // Rain and red-packet notices of the public chat.
    void rainItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QJsonObject>("item");

        // The message text is handed on unescaped in this item, and the ranking address is
        // completed with the page server.
        QTest::newRow("rain result with ranking")
            << QStringLiteral("ActivityRainResult.RainPublishBroadcast")
            << QJsonObject { { "rainId", "r1" }, { "message", "<b>雨停了</b>" },
                   { "awardedRankH5Url", "h5/rank.html" } }
            << QJsonObject { { "type", 26 }, { "rainId", "r1" }, { "rainMessage", "<b>雨停了</b>" },
                   { "awardedRankH5Url", kPages + QStringLiteral("h5/rank.html") }, { "half", true } };
        // Missing fields become empty strings. In particular the ranking stays empty instead of
        // turning into the bare server address, which would look like a valid page.
        QTest::newRow("rain result without ranking")
            << QStringLiteral("ActivityRainResult.RainPublishBroadcast") << QJsonObject { { "rainId", "r1" } }
            << QJsonObject { { "type", 26 }, { "rainId", "r1" }, { "rainMessage", "" }, { "awardedRankH5Url", "" },
                   { "half", true } };
        // A red packet uses the same item type 26, with its own id in "rainId". It carries "param"
        // where the rain result has "half" and the ranking address.
        QTest::newRow("red packet") << QStringLiteral("RedPacketResult.RedPacketPublishBroadcast")
                                    << QJsonObject { { "redPacketId", "p9" }, { "message", "抢红包" } }
                                    << QJsonObject { { "type", 26 }, { "rainId", "p9" }, { "rainMessage", "抢红包" },
                                           { "param", "qt_widget" } };
        QTest::newRow("red-packet rain result")
            << QStringLiteral("RedPacketRainResult.RoomRedPacketRainResult") << QJsonObject { { "rainId", "a3" } }
            << QJsonObject { { "type", 19 }, { "activityId", "a3" } };
    }
    void rainItems()
    {
        QFETCH(QString, name);
        QFETCH(QJsonObject, fields);
        QFETCH(QJsonObject, item);
        send(name, fields);
        // Compared as complete objects, and without removing isolate marks, so these items must
        // carry the texts exactly as sent.
        QCOMPARE(m_publicPage->items, QList<QJsonObject> { item });
    }

    // The rain box of the room on the server: asked for only in another
    // anchor's room, and handed on for the asked room only.
    void rainBoxRequest()
    {
        QSignalSpy activity(rSignalsMgr::getInstance(), &rSignalsMgr::sigRequestActivityRainInfoUpdate);
        const QString command = QStringLiteral("ActivityRainCmd.getRoomRainInfo");
        m_server.on(command, [](const RLocalRequest&) {
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("ActivityRainCmd.getRoomRainInfo"),
                    QJsonObject { { "roomId", kRoomId }, { "rainNum", 2 }, { "leftTime", 60 },
                        { "currentRainH5Url", "h5/x.html" } }));
        });
        // The server remembers its requests over the whole run, so the test compares with the
        // number before its own calls.
        const int before = m_server.requests(command).size();
        RLiveMgr::getInstance()->m_liveMode = 2;
        // First the signed-in user is the anchor, and the call must not ask the server. With
        // another anchor the second call does ask, so the total may rise by one only.
        RLiveMgr::getInstance()->m_liveAnchorId = LocalServerFixture::kSignedInUser;
        m_panel->updateActivityRainInfo();
        RLiveMgr::getInstance()->m_liveAnchorId = QStringLiteral("30009");
        m_panel->updateActivityRainInfo();
        QTRY_COMPARE(activity.count(), 1);
        QCOMPARE(m_server.requests(command).size(), before + 1);
        const ActivityInfo box = activity.first().first().value<ActivityInfo>();
        QCOMPARE(box.num, 2);
        QCOMPARE(box.leftTime, qint64(60));
        // The reply does name a page, but the box made from a request does not carry it. In
        // rainBoxes() the broadcast hands the address on.
        QVERIFY(box.currentRainH5Url.isEmpty());
    }

    // Every handler ignores a message that is not there.
    void nullMessages()
    {
        // The messages this test covers. The handler for a new broadcast is only checked for a
        // missing message once its name is added here.
        const QStringList names { QStringLiteral("ActivityResult.ActivityNotifyBroadcast"),
            QStringLiteral("ActivityResult.ActivityAwardNotifyBroadcast"),
            QStringLiteral("ActivityResult.ActivityEndResultList"),
            QStringLiteral("RankResult.ActivityHeadFrameBroadcat"), QStringLiteral("RoomResult.OpenLiveBroadcast"),
            QStringLiteral("UserResult.IngotsDealBroadcast"), QStringLiteral("ActivityRainResult.RoomRainInfo"),
            QStringLiteral("ActivityRainResult.RainStartBroadcast"),
            QStringLiteral("ActivityRainResult.RainAwardBroadcast"),
            QStringLiteral("ActivityRainResult.RainPublishBroadcast"),
            QStringLiteral("HongBaoRainResult.RoomCornerRainInfo"),
            QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast"),
            QStringLiteral("RedPacketRainResult.RoomRedPacketRainResult"),
            QStringLiteral("RedPacketResult.RedPacketPublishBroadcast") };
        for (const QString& name : names) {
            // An empty pointer with a valid message id, so the call gets as far as the handler for
            // that id. Reaching the end without a crash is the main result, and the counts below
            // show that nothing was put out.
            m_panel->sltRecvBroadCast(messageId(name), RProtoMsgPtr());
        }
        QCOMPARE(m_publicPage->items.size(), 0);
        QCOMPARE(m_banners->queuedBanners().size(), 0);
    }

private:
    static RProtoMsgPtr message(const QString& name, const QJsonObject& fields)
    {
        return LocalServerFixture::message(name, fields);
    }
    // Delivers a broadcast as if it had come from the network, but as a direct call. The slot has
    // returned when this does, so only results that depend on a server reply need the waiting
    // checks.
    void send(const QString& name, const QJsonObject& fields)
    {
        m_panel->sltRecvBroadCast(messageId(name), message(name, fields));
    }

    LocalServerFixture m_server;
    // Owned by the test as a plain pointer, since the panel has no parent, and deleted in
    // cleanupTestCase().
    RLivePanel* m_panel = nullptr;
    PageItems* m_publicPage = nullptr;
    RScrollAnimation* m_banners = nullptr;
};

// The include after this line brings in the meta-object code. It is needed because a class with
// Q_OBJECT is defined in a source file, and it has to come after the class.
PELTRA_TEST_MAIN(TestLivePanelNotices)
#include "tst_livepanel_notices.moc"
