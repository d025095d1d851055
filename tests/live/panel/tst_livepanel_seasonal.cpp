// The live window's limited-time activity broadcasts: the certificate effect
// queued through the effect factory, the lucky-bag doubling countdown, the
// seasonal notice and the love-confession entry, the lucky-dragon banners,
// button and result window fed for the current room only, and the star-level
// popup with its own-room flag; names shown as text, never as markup.
#include "activity/RLoveConfessionWidget.h"
#include "activity/rDragonButton.h"
#include "activity/rDragonOver.h"
#include "activity/rDragonTitle.h"
#include "activity/rLoveBox.h"
#include "activity/rStarLevelUpWidget.h"
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "room/chat/RChatList.h"
#include "room/effects/RCherryCertificateEffect.h"
#include "room/gift/rFlashManager.h"
#include "service/images/RCachePath.h"
#include "service/rooms/rRoomInfoManager.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PageItems.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "widgets/GlobalNamedHandlers.h"
#include "widgets/rSignalsMgr.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::messageId;
using peltra::test::PageItems;

namespace {

// One room id for the whole run. It goes into the config and the live manager, and it is the room
// whose member list loadRoomMembers asks for, so a member check and a broadcast about the current
// room mean the same room.
const QString kRoomId = QStringLiteral("LP10001");
// Ends in a slash, and so does kPages. Code that joins it to a path starting with a slash gives a
// double slash, and the expected addresses below are written that way on purpose, as in kImages +
// "/app/logo/flash/c".
const QString kImages = QStringLiteral("http://127.0.0.1:9/");
const QString kPages = QStringLiteral("http://127.0.0.1:9/");
// In the local server's member list of the room; 30999 is not.
const QString kMember = QStringLiteral("10003");
const QString kStranger = QStringLiteral("30999");

// Collects lines from initTestCase on and is not cleared between tests. A test that counts
// messages therefore compares with a count taken beforehand, or relies on no other test causing
// that message.
peltra::test::LogCapture g_log;

// Builds the user object the dragon broadcasts carry. The id "10003" gives the nickname "n10003"
// and the relative avatar path "image/head/10003.png".
QJsonObject user(const QString& userId)
{
    return QJsonObject { { "userId", userId }, { "nickName", "n" + userId },
        { "avatar", "image/head/" + userId + ".png" } };
}

// A complete ranking message whose leading user is the argument; the second user is fixed. Only
// the leading user differs between the rankings for a member and for a stranger, so a different
// outcome comes from that user alone. The 3723 seconds are 1 hour, 2 minutes and 3 seconds, which
// dragonSlot expects as "01:02:03".
QJsonObject ranking(const QString& userId)
{
    return QJsonObject { { "remainSecond", 3723 }, { "differ", 15000 }, { "score", 123456789 }, { "subScore", 9999 },
        { "url", "h5/activity/web.html?act=dragon" }, { "userInfo", user(userId) },
        { "subUserInfo", user(QStringLiteral("10004")) } };
}

// Finds a label at any depth by its object name. A missing label gives a text such as "<no
// label_time>" instead of a null dereference, so the comparison fails with a message naming the
// label.
QString labelText(QWidget* widget, const char* name)
{
    auto* label = widget->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// An effect that counts how often the factory made one; it finishes at once.
class CountedEffect : public rCustomAnimationBase
{
public:
    // Static, so it counts over all instances and has to be set to 0 before the broadcasts whose
    // effects are to be counted.
    static int made;
    CountedEffect() { ++made; }
    void setFlashInfo(const FlashQueueItem&) override { }
    // Deletion waits for the event loop, so the object still exists while the caller that stopped
    // it finishes its own work.
    void stopAnimation() override { deleteLater(); }
};
int CountedEffect::made = 0;

} // namespace

// One panel and the process-wide managers serve every test here, so what a test shows, queues or
// sets is still there for the next one unless it is undone. Broadcasts are handed straight to
// sltRecvBroadCast as a message id and a message built by the fixture, after which most checks can
// follow at once; only the chat page has to be waited for.
class TestLivePanelSeasonal : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The config values and the live manager's room are set before the
    // panel is constructed, so the panel finds them in place from its constructor on.
    void initTestCase()
    {
        g_log.start();
        RStartupHooks::install();
        // On failure this returns before the panel is made. Qt Test then skips the tests but still
        // calls cleanupTestCase, where deleting the two null pointers does nothing.
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), kRoomId);
        config->setConfig(QStringLiteral("ImageResServer"), kImages);
        config->setConfig(QStringLiteral("H5WebServer"), kPages);
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 1;
        mgr->m_roomId = kRoomId;
        // Made without a parent, so nothing else deletes it; cleanupTestCase does.
        m_panel = new RLivePanel(nullptr);
        m_publicPage = new PageItems(m_panel->ui.widget_liveRoomChat->getPublicChatWeb());
    }

    void cleanupTestCase()
    {
        // The reader of the chat page goes first, since it was built on a view that belongs to the
        // panel deleted next.
        delete m_publicPage;
        delete m_panel;
        m_server.stop();
    }

    // Runs before each test function and also before each row of a data-driven one. It puts back
    // the live mode and the room and empties the collected chat items. Widgets, the effect queue
    // and the manager's in-room fields are left alone, so tests that touch those reset them on
    // their own.
    void init()
    {
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 1;
        mgr->m_roomId = kRoomId;
        m_publicPage->items.clear();
    }

    // The constructor makes the activity widgets once, hidden at their places;
    // making them again changes nothing.
    void activityWidgetsMadeOnce()
    {
        // Qt Test runs the slots in the order of their declaration. This one stands ahead of the
        // tests that show these widgets, so the hidden checks at its end see them as the
        // constructor left them.
        rDragonTitle* title = m_panel->dragonTitle();
        rDragonTitle* topOne = m_panel->dragonTopOne();
        rDragonOver* over = m_panel->dragonOver();
        rDragonButton* button = m_panel->dragonButton();
        RLoveConfessionWidget* confession = m_panel->loveConfessionWidget();
        QVERIFY(title && topOne && over && button && confession);
        QVERIFY(title != topOne);
        m_panel->initDragonButton();
        m_panel->initLoveConfessionWidget();
        QCOMPARE(m_panel->dragonTitle(), title);
        QCOMPARE(m_panel->dragonTopOne(), topOne);
        QCOMPARE(m_panel->dragonOver(), over);
        QCOMPARE(m_panel->dragonButton(), button);
        QCOMPARE(m_panel->loveConfessionWidget(), confession);
        // Counts the children as well as comparing pointers: a second init call that made extra
        // banners without storing them would pass the pointer checks but raise this count above
        // the two expected.
        QCOMPARE(m_panel->findChildren<rDragonTitle*>().size(), 2);

        // Both banners have the same place, so they would cover each other if shown together.
        // dragonSlot checks that a ranking hides the first-place one.
        QCOMPARE(title->pos(), QPoint(887, 130));
        QCOMPARE(topOne->pos(), QPoint(887, 130));
        QCOMPARE(over->pos(), QPoint(512, 158));
        QCOMPARE(button->pos(), QPoint(1020, 586));
        QCOMPARE(confession->parentWidget(), m_panel->ui.widget_cameraContainer);
        QCOMPARE(confession->pos(), QPoint(6, 139));
        // The casts give the braced list a single element type; with five different pointer types
        // the loop could not deduce one.
        for (QWidget* widget : { static_cast<QWidget*>(title), static_cast<QWidget*>(topOne),
                 static_cast<QWidget*>(over), static_cast<QWidget*>(button), static_cast<QWidget*>(confession) }) {
            QVERIFY2(widget->isHidden(), widget->metaObject()->className());
        }
    }

    // Each certificate queues one entry for the certificate effect; the
    // factory entry is made only when missing, so one already there is kept.
    void certificatesQueuedThroughTheFactory()
    {
        const QString key = QStringLiteral("RCherryCertificateEffect");
        // Bound by reference, so the removals and insertions below act on the shared registry that
        // the panel uses and not on a copy.
        auto& handlers = globalNamedHandlers();
        // Taking the entry out first is what gives the later contains check its meaning: the key
        // can only be back because the broadcast put it there.
        handlers.remove(key);
        rFlashManager* queue = m_panel->flashManager();
        QVERIFY(queue);
        // Clears whatever an earlier test left in the queue, so the counts below start from
        // nothing.
        queue->stopAll();
        const QString name = QStringLiteral("BroadcastResult.CertificateDynamicBroadCast");
        const QJsonObject fields { { "title", "挚友证书：" }, { "content", "长长久久" }, { "certNo", "NO.1" },
            { "date", "2026.12.14" }, { "userNickName", "<b>阿" }, { "userHeadUrl", "image/head/10004.png" },
            { "anchorNickName", "夏天的风" }, { "anchorHeadUrl", "image/head/10001.png" },
            { "roomFlashName", "cert_cherry_pc" } };
        // The nine fields sent become ten parameters, because the absent mainColor is still passed
        // on, as an empty string. The name's markup characters reach the queue unchanged; escaping
        // is left to the card, which certificateCard checks.
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        QVERIFY(handlers.contains(key));
        QCOMPARE(queue->queuedCount(), 1);
        const FlashQueueItem first = queue->currentItem();
        QCOMPARE(first.customKey, key);
        QCOMPARE(first.params.size(), 10);
        QCOMPARE(first.params.value("userNickName").toString(), QStringLiteral("<b>阿"));
        QCOMPARE(first.params.value("mainColor").toString(), QString()); // absent: empty
        QCOMPARE(first.params.value("roomFlashName").toString(), QStringLiteral("cert_cherry_pc"));
        queue->stopAll();

        // A factory registered before is not replaced; two broadcasts, two entries.
        handlers.insert(key, [] { return static_cast<QObject*>(new CountedEffect); });
        CountedEffect::made = 0;
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        // The count includes the entry in play: two broadcasts give 2, while the factory has run
        // once, because the waiting entry has no effect object until its turn.
        QCOMPARE(queue->queuedCount(), 2);
        QCOMPARE(CountedEffect::made, 1); // the one in play
        queue->stopAll();
        // Takes the counting factory out and registers the real effect again. Otherwise later
        // certificates in this process would go on making CountedEffect objects.
        handlers.remove(key);
        registerGlobalNamedHandler<RCherryCertificateEffect>();
    }

    // The wedding animations of the two wedding activities play as the
    // wedding invitation, filled from the broadcast; any other activity's
    // animation does not.
    void weddingAnimationQueuesTheInvitation_data()
    {
        QTest::addColumn<QString>("activityId");
        QTest::addColumn<QString>("pcAnimation");
        QTest::addColumn<bool>("invitation");
        // The two accepted rows pair different activities with different animation names, and both
        // must lead to the invitation.
        QTest::newRow("A268 red") << "A268"
                                  << "pop_eyqrj_zsqj.mp4" << true;
        QTest::newRow("A265 violet") << "A265"
                                     << "pop_eyqrj_xshl.mp4" << true;
        // This row and the next change one half of an accepted pair each, so they show that the
        // activity and the animation must both match before the invitation is used.
        QTest::newRow("other activity") << "A100"
                                        << "pop_eyqrj_zsqj.mp4" << false;
        QTest::newRow("other animation") << "A268"
                                         << "pop_other.mp4" << false;
    }
    void weddingAnimationQueuesTheInvitation()
    {
        QFETCH(QString, activityId);
        QFETCH(QString, pcAnimation);
        QFETCH(bool, invitation);
        rFlashManager* queue = m_panel->flashManager();
        QVERIFY(queue);
        queue->stopAll();
        const QString name = QStringLiteral("BroadcastResult.AnimationBroadcast");
        const QJsonObject fields { { "activityId", activityId }, { "pcAnimation", pcAnimation },
            { "leftNickName", "甲" }, { "rightNickName", "乙" }, { "leftAvatar", "image/head/10004.png" },
            { "rightAvatar", "image/head/10005.png" }, { "params", QJsonArray { "丙", "丁" } },
            { "time", 4102444800000.0 } };
        // Connected before the broadcast, since a spy records only what is emitted after it is
        // made.
        QSignalSpy started(rSignalsMgr::getInstance(), &rSignalsMgr::sigActivityAnimationStart);
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        if (!invitation) {
            // An animation that is not an invitation leaves no custom effect at the head of the
            // queue and is announced through the signal instead. Exactly one of the two routes is
            // taken, which is why the invitation rows expect a signal count of 0.
            QVERIFY(queue->currentItem().customKey.isEmpty());
            QCOMPARE(started.count(), 1);
            return;
        }
        QCOMPARE(started.count(), 0);
        QVERIFY(globalNamedHandlers().contains(QStringLiteral("rWeddingInvitation")));
        QCOMPARE(queue->queuedCount(), 1);
        // Names and avatars arrive under other keys than they leave: leftNickName becomes name1,
        // rightNickName name2, rightAvatar url2. The first entry of the params array, here 丙,
        // becomes inviteName.
        const FlashQueueItem item = queue->currentItem();
        QCOMPARE(item.customKey, QStringLiteral("rWeddingInvitation"));
        QCOMPARE(item.params.value("name1").toString(), QStringLiteral("甲"));
        QCOMPARE(item.params.value("name2").toString(), QStringLiteral("乙"));
        QCOMPARE(item.params.value("url2").toString(), QStringLiteral("image/head/10005.png"));
        QCOMPARE(item.params.value("flashName").toString(), pcAnimation);
        QCOMPARE(item.params.value("inviteName").toString(), QStringLiteral("丙"));
        // 4102444800000 is far above the 32-bit limit of about 4.29 billion, yet a double holds it
        // exactly. A detour through int on the way to the queue would change the value and fail
        // here.
        QCOMPARE(qint64(item.params.value("dateTime").toDouble()), qint64(4102444800000)); // beyond 32 bits
        queue->stopAll();
    }

    // The certificate card: names cut to five characters and shown as text
    // inside its markup, a colour only when it is one, the animation's name one
    // segment of its address and a plain local file name.
    void certificateCard_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("flashName");
        QTest::addColumn<QString>("shownName"); // as it stands in the label's markup
        QTest::addColumn<QString>("shownColor");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("file");

        QTest::newRow("plain") << QStringLiteral("橘子汽水") << QStringLiteral("#E8457A")
                               << QStringLiteral("cert_cherry_pc") << QStringLiteral("橘子汽水")
                               << QStringLiteral("#E8457A")
                               << kImages + QStringLiteral("/app/logo/flash/cert_cherry_pc")
                               << QStringLiteral("res/flashext/cert_cherry_pc_1");
        // Six characters are cut to the first five plus an ellipsis, while the four characters of
        // the row above stay whole.
        QTest::newRow("long name cut") << QStringLiteral("一二三四五六") << QStringLiteral("#abc")
                                       << QStringLiteral("c") << QStringLiteral("一二三四五…") << QStringLiteral("#abc")
                                       << kImages + QStringLiteral("/app/logo/flash/c")
                                       << QStringLiteral("res/flashext/c_1");
        // The name is cut before it is escaped. The first five characters of "<i>x</i>" are
        // "<i>x<", which become "&lt;i&gt;x&lt;" and then the ellipsis; cutting after escaping
        // could split an entity. The colour fails the check and is left empty. In the address the
        // slashes of the name become %2F so that it stays one segment, and the local file uses a
        // digest in its place.
        QTest::newRow("markup name, bad colour")
            << QStringLiteral("<i>x</i>") << QStringLiteral("red;background:url(x)") << QStringLiteral("../../evil")
            << QStringLiteral("&lt;i&gt;x&lt;…") << QString()
            << kImages + QStringLiteral("/app/logo/flash/..%2F..%2Fevil")
            << QStringLiteral("res/flashext/") + RCachePath::digest(QStringLiteral("../../evil"))
                + QStringLiteral("_1");
        // Starts with a hash sign and holds only digits, yet is too long for a colour, so the
        // style gets an empty value. The name is short enough to stay whole and only has its
        // ampersand escaped.
        QTest::newRow("colour too long") << QStringLiteral("a&b") << QStringLiteral("#1234567890123")
                                         << QStringLiteral("c") << QStringLiteral("a&amp;b") << QString()
                                         << kImages + QStringLiteral("/app/logo/flash/c")
                                         << QStringLiteral("res/flashext/c_1");
    }
    void certificateCard()
    {
        QFETCH(QString, userName);
        QFETCH(QString, color);
        QFETCH(QString, flashName);
        QFETCH(QString, shownName);
        QFETCH(QString, shownColor);
        QFETCH(QString, url);
        QFETCH(QString, file);
        RCherryCertificateEffect effect;
        FlashQueueItem item;
        item.params = QJsonObject { { "userNickName", userName }, { "anchorNickName", "主播" }, { "mainColor", color },
            { "title", "T" }, { "content", "C" }, { "certNo", "NO.<1>" }, { "roomFlashName", flashName } };
        effect.setFlashInfo(item);
        // Only the card's own labels are collected, without those nested deeper inside other child
        // widgets.
        const QList<QLabel*> labels = effect.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QStringList texts;
        for (QLabel* label : labels) {
            texts << label->text();
        }
        // The two-argument form of arg fills both places in one pass, so a percent sign followed
        // by a digit in one value is not taken for a place marker. With a rejected colour the
        // expected style reads "color:;".
        const QString userLabel
            = QStringLiteral("<p style=\"color:%1;font-size:11px;font-family:'Microsoft YaHei UI';\">%2</p>")
                  .arg(shownColor, shownName);
        // The whole label is compared, so an unescaped name or a colour that slipped through
        // changes the text and fails. The message lists every label found.
        QVERIFY2(peltra::test::withoutIsolates(texts).contains(userLabel), qPrintable(texts.join(QLatin1Char('\n'))));
        QVERIFY(texts.contains(QStringLiteral("NO.<1>"))); // shown as plain text
        QCOMPARE(RCherryCertificateEffect::roomFlashUrl(flashName), url);
        QCOMPARE(RCherryCertificateEffect::roomFlashFile(flashName), file);
        // Stops the animation while the effect, a local of this function, still exists.
        effect.animation()->stop();
    }

    // The countdown fills the second love box: its seconds (1 when absent),
    // its page and whether the page opens as a half page (jumpType 1 only).
    void countdownTips_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("shownSeconds"); // after the box's first step
        QTest::addColumn<bool>("half");

        // The rows are copies of this object with one field changed. Qt's JSON objects share data
        // until written to, so inserting into a copy leaves the base as it is.
        const QJsonObject base { { "h5url", "h5/activity/web.html?act=bag" }, { "actId", "A301" },
            { "doubleRemainSecond", 45 } };
        QJsonObject one = base;
        one.insert("jumpType", 1);
        QJsonObject two = base;
        two.insert("jumpType", 2);
        // Made from the jumpType 1 object, so the row covers the default for the seconds while the
        // page still has to open as a half page.
        QJsonObject noSeconds = one;
        noSeconds.remove("doubleRemainSecond");
        QTest::newRow("no jumpType") << base << 44 << false;
        QTest::newRow("jumpType 1") << one << 44 << true;
        QTest::newRow("jumpType 2") << two << 44 << false;
        // The absent value counts as 1 and the first step takes it to 0, just as 45 becomes 44 in
        // the other rows. The box still has to report that it is counting at that point.
        QTest::newRow("no seconds") << noSeconds << 0 << true;
    }
    void countdownTips()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(int, shownSeconds);
        QFETCH(bool, half);
        rLoveBox* box = m_panel->countdownLoveBox();
        QVERIFY(box);
        // The box is shared by all the rows, so a countdown left running would hide whether this
        // broadcast started one.
        box->stopPlay();
        const QString name = QStringLiteral("ActivityResult.NewCountDownTipsBroadcast");
        // Counted before sending, as the log also holds the lines of the earlier rows; the check
        // below asks for exactly one more.
        const int logged = g_log.lines().filter(QStringLiteral("活动福袋加倍玩法提示广播: ")).size();
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        QCOMPARE(g_log.lines().filter(QStringLiteral("活动福袋加倍玩法提示广播: ")).size(), logged + 1);
        QVERIFY(box->isCounting());
        QCOMPARE(box->remainingSeconds(), shownSeconds);

        QSignalSpy opened(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
        // The release alone is sent, without a press, so the box has to open its page on release.
        // The relative page from the broadcast is expected with the page server's address in
        // front.
        QTest::mouseRelease(box, Qt::LeftButton);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().at(0).toString(), kPages + QStringLiteral("h5/activity/web.html?act=bag"));
        QCOMPARE(opened.first().at(1).toBool(), half);
        box->stopPlay();
    }

    // The seasonal notice: the server's text goes to the public chat as it
    // came, with its bubble, button and jump.
    void valentineNotice()
    {
        const QString name = QStringLiteral("ActivityResult.valentinePublic");
        const QString content = QStringLiteral("<font color=#FFE066>七夕</font> 告白");
        m_panel->sltRecvBroadCast(messageId(name),
            LocalServerFixture::message(name,
                QJsonObject { { "content", content }, { "androidBgImg", "v.9.png" },
                    { "btnResource", "app/images/activity/valentine/valentine_btn.png" }, { "bizId", "b7" } }));
        // The item reaches the page asynchronously, so this check retries while running the event
        // loop instead of comparing once.
        QTRY_COMPARE(m_publicPage->items.size(), 1);
        // Compares the whole object, so an extra or missing key fails too. The type of 1 and the
        // jumpType of 4 are not in the broadcast and come from the client, while bizId arrives as
        // jumpParam. The parentheses are needed because the preprocessor would otherwise split the
        // macro's argument at the commas inside the braces.
        QCOMPARE(m_publicPage->items.first(),
            (QJsonObject { { "type", 1 }, { "text", content },
                { "bubbleUrl", kImages + "/app/images/nineImage/v.9.png?imageMogr2/thumbnail/x42" },
                { "jumpImg", kImages + "app/images/activity/valentine/valentine_btn.png" },
                { "toQt", QJsonObject { { "jumpType", 4 }, { "jumpParam", "b7" } } } }));

        m_publicPage->items.clear();
        // A message with no fields still gives one chat item, with empty text and an empty jump
        // parameter, and is not dropped.
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, QJsonObject()));
        QTRY_COMPARE(m_publicPage->items.size(), 1);
        QCOMPARE(m_publicPage->items.first().value("text").toString(), QString());
        QCOMPARE(m_publicPage->items.first().value("toQt").toObject().value("jumpParam").toString(), QString());
    }

    // The love-confession entry shows the count and opens its page as a half
    // page; a count of 0 or less closes it.
    void loveMessages()
    {
        RLoveConfessionWidget* entry = m_panel->loveConfessionWidget();
        const QString name = QStringLiteral("ActivityResult.LoveMessageInfo");
        auto send = [this, &name](const QJsonObject& fields) {
            m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        };
        send(QJsonObject { { "num", 3 }, { "anchorBindH5Url", "h5/activity/web.html?act=love" } });
        QCOMPARE(m_panel->loveConfessionWidget(), entry);
        // Asks whether the entry would be visible if its container were. Plain isVisible would be
        // false here, because this test does not show the panel.
        QVERIFY(entry->isVisibleTo(m_panel->ui.widget_cameraContainer));
        QCOMPARE(entry->countText(), QStringLiteral("3"));
        QSignalSpy opened(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
        // The address came with the broadcast as a relative path, and the click has to send it on
        // with the page server in front and the half-page flag set.
        entry->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().at(0).toString(), kPages + QStringLiteral("h5/activity/web.html?act=love"));
        QCOMPARE(opened.first().at(1).toBool(), true);

        send(QJsonObject { { "num", 0 } });
        QVERIFY(entry->isHidden());
        // After a count of 0 has closed the entry, a positive count has to bring it back with the
        // new number, so closing is not final.
        send(QJsonObject { { "num", 12 }, { "anchorBindH5Url", "https://pages.example/love" } });
        QVERIFY(!entry->isHidden());
        QCOMPARE(entry->countText(), QStringLiteral("12"));
        send(QJsonObject { { "num", -1 } });
        QVERIFY(entry->isHidden());
        // With no count at all the entry stays closed, as it does for 0.
        send(QJsonObject());
        QVERIFY(entry->isHidden());
    }

    // The lucky-dragon widgets follow the slot for the current room: a join
    // before any ranking is ignored; a ranking for a room member shows the
    // banner and lets the join show the button; a ranking for someone not in
    // the room closes both; the first-place banner gives way to a ranking.
    void dragonSlot()
    {
        loadRoomMembers();
        rDragonTitle* title = m_panel->dragonTitle();
        rDragonTitle* topOne = m_panel->dragonTopOne();
        rDragonButton* button = m_panel->dragonButton();
        // The panel is shared, so the slot is put back to its idle state and the widgets are
        // hidden; otherwise the join sent next could find a slot already running.
        title->setState(0);
        title->hide();
        button->hide();
        auto send = [this](const QString& name, const QJsonObject& fields) {
            m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        };
        const QString join = QStringLiteral("ActivityResult.DragonTempleJoinBroadcast");
        const QString rank = QStringLiteral("ActivityResult.DragonTempleRankBroadcast");
        const QString top = QStringLiteral("ActivityResult.DragonRankTopOneBroadcast");

        send(join, QJsonObject { { "url", "h5/activity/web.html?act=join" } });
        QVERIFY(button->isHidden());

        // Shows the first-place banner while the ranking banner is still hidden, so that the
        // ranking below has something to replace.
        send(top, QJsonObject { { "remainSecond", 60 }, { "differ", 25000 }, { "isTopOne", true } });
        QVERIFY(!topOne->isHidden());

        // States the condition the next ranking depends on: the leading user has to be in the
        // room's member list, or the ranking would close the widgets instead of showing them.
        QVERIFY(rRoomInfoManager::getInstance()->isUserInRoom(kRoomId, kMember));
        send(rank, ranking(kMember));
        QVERIFY(topOne->isHidden());
        QVERIFY(!title->isHidden());
        QCOMPARE(title->getState(), 1);
        QCOMPARE(labelText(title, "label_time"), QStringLiteral("01:02:03"));
        QCOMPARE(title->info().score, qint64(123456789));

        // The same join that was ignored at the start now shows the button, because the ranking in
        // between moved the state from 0 to 1.
        send(join, QJsonObject { { "url", "h5/activity/web.html?act=join" } });
        QVERIFY(!button->isHidden());
        QCOMPARE(button->url(), QStringLiteral("h5/activity/web.html?act=join"));

        // A ranking led by someone outside the room hides the banner and the button but leaves the
        // state at 1, so the slot goes on and can show them again for a later member.
        send(rank, ranking(kStranger));
        QVERIFY(title->isHidden());
        QVERIFY(button->isHidden());
        QCOMPARE(title->getState(), 1); // only a result ends the slot

        // Broken rankings are logged and change nothing.
        title->show();
        const int before = g_log.lines().size();
        QJsonObject noUser = ranking(kMember);
        noUser.remove("userInfo");
        send(rank, noUser);
        QVERIFY(!title->isHidden());
        // Looks only at lines added since the mark and asks for exactly one, so the failure must
        // be logged once and not repeated.
        QVERIFY(g_log.lines()
                    .mid(before)
                    .filter(QStringLiteral("openDragonResultBroadcastTitle fail, userInfo is null"))
                    .size()
            == 1);
        // An empty message pointer under a valid id must be survived, and the banner must stay as
        // it was.
        m_panel->sltRecvBroadCast(messageId(rank), RProtoMsgPtr());
        QVERIFY(!title->isHidden());
    }

    // The slot's result hides the banner and the button and ends the slot;
    // the window shows only a winner of the current room.
    void dragonResult()
    {
        loadRoomMembers();
        rDragonTitle* title = m_panel->dragonTitle();
        rDragonOver* over = m_panel->dragonOver();
        rDragonButton* button = m_panel->dragonButton();
        const QString name = QStringLiteral("ActivityResult.DragonResultBroadcast");
        auto send = [this, &name](const QJsonObject& fields) {
            m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        };
        // Starts the slot with a member's ranking, and the next statement shows the button. With
        // both on screen and the state at 1, the result below has something to hide and to end.
        m_panel->sltRecvBroadCast(messageId(QStringLiteral("ActivityResult.DragonTempleRankBroadcast")),
            LocalServerFixture::message(QStringLiteral("ActivityResult.DragonTempleRankBroadcast"), ranking(kMember)));
        button->showButton(QStringLiteral("x"));
        QJsonObject result { { "hadAward", true }, { "dragonScore", 15000 }, { "userInfo", user(kMember) },
            { "subUserInfo", user(QStringLiteral("10004")) },
            { "userList",
                QJsonArray {
                    QJsonObject { { "nickName", "<b>七个字的名字" }, { "avatar", "image/head/10005.png" } } } } };
        send(result);
        QVERIFY(title->isHidden());
        QCOMPARE(title->getState(), 0);
        QVERIFY(button->isHidden());
        QVERIFY(!over->isHidden());
        // 15000 is shown in units of ten thousand, as 1.5 followed by the letter w.
        QCOMPARE(labelText(over, "label_one_text"), QStringLiteral("1.5w神龙祝福"));
        // The tag's characters count like any others: the five kept from this name are "<", "b",
        // ">", "七" and "个", followed by three dots. The plain-text format checked next keeps the
        // rest of the tag from being read as markup.
        QCOMPARE(labelText(over, "label_four_text1"), QStringLiteral("<b>七个..."));
        QCOMPARE(over->findChild<QLabel*>(QStringLiteral("label_four_text1"))->textFormat(), Qt::PlainText);

        // The window is still open from the member's result, so a stranger's result has to close
        // it and not merely fail to open it.
        result.insert("userInfo", user(kStranger));
        send(result);
        QVERIFY(over->isHidden());

        // Shown by hand again so that the missing user can be seen to change nothing; the
        // stranger's result had just closed the window.
        over->show();
        result.remove("userInfo");
        send(result);
        QVERIFY(!over->isHidden()); // logged only
        // Counts over the whole log, so this holds only while no other test sends a result without
        // userInfo.
        QCOMPARE(
            g_log.lines().filter(QStringLiteral("openDragonResultBroadcastOver fail, userInfo is null")).size(), 1);
        over->close();
    }

    // The star popup: the reward row only in the signed-in anchor's own room
    // (and with a reward), the anchor's name escaped inside its markup, fans'
    // names as text, and only as many fan rows as fans.
    void starLevelUp_data()
    {
        QTest::addColumn<QString>("anchorId");
        QTest::addColumn<int>("reward");
        QTest::addColumn<bool>("rewardShown");

        // Of the three rows only this one meets both conditions, the signed-in user as anchor and
        // a reward above 0. Each of the other two breaks one of them.
        QTest::newRow("own room") << LocalServerFixture::kSignedInUser << 520 << true;
        QTest::newRow("own room, no reward") << LocalServerFixture::kSignedInUser << 0 << false;
        QTest::newRow("another anchor's room") << QStringLiteral("30009") << 520 << false;
    }
    void starLevelUp()
    {
        QFETCH(QString, anchorId);
        QFETCH(int, reward);
        QFETCH(bool, rewardShown);
        // Watching the room of anchorId.
        RLiveMgr* mgr = RLiveMgr::getInstance();
        // init does not touch these two fields, so the test sets them for every row and puts them
        // back at its end.
        mgr->m_isInRoom = true;
        mgr->m_roomAnchorId = anchorId;
        const QString name = QStringLiteral("UserResult.StarLevelUpBroadcast");
        const QJsonObject fields { { "starLv", 3 }, { "rewardDiamond", reward },
            { "anchorVo", QJsonObject { { "nickName", "<b>星</b>" }, { "headUrl", "image/head/10001.png" } } },
            { "thanksUser",
                QJsonArray { QJsonObject { { "nickName", "<i>粉丝</i>" }, { "headUrl", "image/head/10004.png" } },
                    QJsonObject { { "nickName", "b" } } } } };
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        rStarLevelUpWidget* popup = m_panel->starLevelUpWidget();
        QVERIFY(popup);
        QCOMPARE(popup->findChild<QWidget*>(QStringLiteral("widget_content"))->isVisibleTo(popup), rewardShown);
        // The anchor's name sits inside coloured markup, so its own tags must arrive escaped,
        // while the colour tag around it stays real. The fan names below need no escaping because
        // their labels are plain text.
        QCOMPARE(peltra::test::withoutIsolates(labelText(popup, "label_name")),
            QStringLiteral("恭喜<font color = #FAD000>&lt;b&gt;星&lt;/b&gt;</font>"));
        QCOMPARE(labelText(popup, "label_content"), QStringLiteral("达到<font color=#FAD000>LV3</font>"));
        QCOMPARE(labelText(popup, "label_name1"), QStringLiteral("<i>粉丝</i>"));
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("label_name1"))->textFormat(), Qt::PlainText);
        // Two fans were sent, so the second row shows and the third does not. The second fan has
        // no headUrl and still gets a row.
        QVERIFY(popup->findChild<QWidget*>(QStringLiteral("widget_fans2"))->isVisibleTo(popup));
        QVERIFY(!popup->findChild<QWidget*>(QStringLiteral("widget_fans3"))->isVisibleTo(popup));
        popup->close();
        mgr->m_isInRoom = false;
        mgr->m_roomAnchorId.clear();
    }

    // The popup is a window of its own that comes up over the live window,
    // wherever that stands on the screen, and never past its edges.
    void starLevelUpPlacedOverTheRoom_data()
    {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QPoint>("place"); // asked for, from the room's corner
        QTest::addColumn<QPoint>("offset"); // where it comes up, from the room's corner

        // Position (50, 40), size 700 by 520. The expected offsets fit a popup of 270 by 338: a
        // place past the right edge moves back to 700 - 270 = 430, one past the bottom to 520 -
        // 338 = 182. A place of (100, 60) leaves room on both sides and is kept.
        const QRect room(50, 40, 700, 520);
        QTest::newRow("room's own place") << room << QPoint(100, 60) << QPoint(100, 60);
        QTest::newRow("the live window's place, past both edges") << room << QPoint(780, 370) << QPoint(430, 182);
        // The axes are limited separately: 600 is pulled back to 430 while the 20 from the top
        // stays. The next row does the same the other way round.
        QTest::newRow("past the right edge only") << room << QPoint(600, 20) << QPoint(430, 20);
        QTest::newRow("past the bottom edge only") << room << QPoint(10, 400) << QPoint(10, 182);
        // The limit follows the size of the room: with 600 by 580 it lies at 600 - 270 = 330 and
        // 580 - 338 = 242.
        QTest::newRow("narrow room at the left") << QRect(10, 20, 600, 580) << QPoint(780, 370) << QPoint(330, 242);
    }
    void starLevelUpPlacedOverTheRoom()
    {
        QFETCH(QRect, room);
        QFETCH(QPoint, place);
        QFETCH(QPoint, offset);
        const QRect before = m_panel->geometry();
        const QSize minimum = m_panel->minimumSize();
        // A failed check returns from the function at once, so the restoring is tied to leaving
        // the scope. The popup may not exist yet at that point, hence the null check.
        const auto restore = qScopeGuard([this, before, minimum] {
            if (rStarLevelUpWidget* popup = m_panel->starLevelUpWidget()) {
                popup->close();
                // The next row begins by checking for this default place, so it has to be put back
                // here.
                popup->setPlaceInOwner(QPoint(780, 370));
            }
            // The minimum goes first, because raising it can resize the panel; the geometry set
            // afterwards is then the one that stays.
            m_panel->setMinimumSize(minimum);
            m_panel->setGeometry(before);
        });
        // Without this the panel's minimum size could stop it from shrinking to the room's size,
        // and the expected offsets would not apply.
        m_panel->setMinimumSize(0, 0);
        m_panel->setGeometry(room);
        QCOMPARE(m_panel->geometry(), room);
        const QString name = QStringLiteral("UserResult.StarLevelUpBroadcast");
        const QJsonObject fields { { "starLv", 2 } };
        // The first broadcast makes sure the popup exists, so its default place can be read and
        // then changed. It is closed again before the broadcast that is actually measured.
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        rStarLevelUpWidget* popup = m_panel->starLevelUpWidget();
        QVERIFY(popup);
        QCOMPARE(popup->placeInOwner(), QPoint(780, 370));
        popup->close();

        // Set while the popup is closed; the position is checked only after the next broadcast has
        // shown it again.
        popup->setPlaceInOwner(place);
        m_panel->sltRecvBroadCast(messageId(name), LocalServerFixture::message(name, fields));
        // Shown inside the room's window (hidden here), in its coordinates.
        QVERIFY(!popup->isHidden());
        peltra::test::verifyInOverlayOf(popup, m_panel);
        // A failed check inside the helper returns only from the helper, so the test has to ask
        // and stop on its own.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(popup->pos(), offset);
        // Checks the same offset in screen coordinates, which shows that the popup moves with the
        // panel's position and not only with its size.
        QCOMPARE(popup->mapToGlobal(QPoint(0, 0)), m_panel->mapToGlobal(offset));
        // The whole popup must lie within the room, not just its corner.
        QVERIFY(QRect(QPoint(0, 0), room.size()).contains(popup->geometry()));
    }

private:
    // The room's members as the local server lists them.
    static void loadRoomMembers()
    {
        // The request is settled before the members are used, so the membership checks work on a
        // loaded list. Both directions are verified because the dragon tests turn on them: kMember
        // has to be in the room and kStranger out of it.
        rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
        const auto members = peltra::test::settle(rooms->requestOnlineMembers(kRoomId, true));
        QVERIFY(members.fulfilled);
        QVERIFY(rooms->isUserInRoom(kRoomId, kMember));
        QVERIFY(!rooms->isUserInRoom(kRoomId, kStranger));
    }

    LocalServerFixture m_server;
    // Created in initTestCase and deleted in cleanupTestCase; null until then, as is the page
    // reader.
    RLivePanel* m_panel = nullptr;
    PageItems* m_publicPage = nullptr;
};

// The .moc file included after this is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
PELTRA_TEST_MAIN(TestLivePanelSeasonal)
#include "tst_livepanel_seasonal.moc"
