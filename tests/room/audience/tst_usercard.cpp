// The user card and what it opens: the fields it reads from the user cache,
// the follow, friend and report actions, the follow-into-room tag's polling
// and question, the interest card (liked once), the photo viewer, the medal
// wall, the medal badge, and user texts shown as text, never as markup.
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/RReportUserWidget.h"
#include "room/audience/RUserInfoPanel.h"
#include "room/audience/RUserMedalWidget.h"
#include "room/audience/rImageViewWidget.h"
#include "room/audience/rInterestCardWidget.h"
#include "room/audience/rLiveRoomButton.h"
#include "room/audience/rMedalWallWidget.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/Isolates.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "widgets/FunLevelBadge.h"
#include "widgets/RToast.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::textField;

namespace {

const QString kDetail = QStringLiteral("MyCmd.getUserDetail");
const QString kCard = QStringLiteral("UserDetailCmd.getUserInterestCardInfo");
const QString kLike = QStringLiteral("UserDetailCmd.likeUserInterestCard");

QSharedPointer<rUserInfo> cacheUser(const QString& userId, const QJsonObject& fields = QJsonObject())
{
    QJsonObject all = fields;
    all.insert(QStringLiteral("userId"), userId);
    if (!all.contains(QStringLiteral("vipType"))) {
        all.insert(QStringLiteral("vipType"), 0);
    }
    rUserInfoManager::getInstance()->updateUserInfo(
        LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"), all).data(), true);
    return rUserInfoManager::getInstance()->getUserInfo(userId);
}

template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found) {
        qWarning() << "no child" << name;
    }
    return found;
}

bool shown(QWidget* parent, const char* name)
{
    QWidget* widget = child<QWidget>(parent, name);
    return widget && widget->isVisibleTo(parent);
}

QString toastText()
{
    RToast* toast = RToast::getInstance();
    QLabel* label = toast->findChild<QLabel*>();
    return toast->isVisible() && label ? label->text() : QString();
}

} // namespace

class TestUserCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.waitForClient());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    }

    void cleanupTestCase() { m_server.stop(); }

    void init() { m_server.server()->reset(); }

    // ---- the card ----

    void cardShowsTheCachedUser()
    {
        cacheUser(QStringLiteral("c-1"),
            { { "nickName", "夏末" }, { "userIdCute", "88888" }, { "nobleId", 90 }, { "vipType", 30 }, { "vipLv", 0 },
                { "slogan", "" }, { "charmLevel", 3 }, { "funLevel", 12 }, { "level", 8 }, { "sex", 1 }, { "age", 20 },
                { "livefocus", true }, { "friendStatus", 0 } });
        RUserInfoPanel card(QStringLiteral("c-1"));
        auto* name = child<QLabel>(&card, "label_userNickName");
        // An expired VIP still colours the name and shows its package mark; the tag hides.
        QVERIFY(name->text().startsWith(QStringLiteral("<img src=\":/vip/vip/vip30.png\"")));
        QVERIFY(peltra::test::withoutIsolates(name->text()).endsWith(QStringLiteral("夏末")));
        QVERIFY(name->styleSheet().contains(QStringLiteral("rgb(143, 255, 138)")));
        QVERIFY(!shown(&card, "label_vip"));
        QVERIFY(shown(&card, "label_noble"));
        QCOMPARE(child<QLabel>(&card, "label_id")->text(), QStringLiteral("88888"));
        QCOMPARE(child<QLabel>(&card, "label_slogan")->text(), QStringLiteral("老板很忙，什么都没写"));
        // A followed friend: only the chat button and the separator.
        QVERIFY(!shown(&card, "pushButton_concern"));
        QVERIFY(!shown(&card, "pushButton_addFri"));
        QVERIFY(!shown(&card, "pushButton_greeting"));
        QVERIFY(shown(&card, "pushButton_chating"));
        QVERIFY(shown(&card, "label"));
        QVERIFY(!shown(&card, "widget_fansGroup"));
        QVERIFY(card.grab().save(QStringLiteral("/tmp/peltra-usercard.png")));
    }

    void nobleStrip_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("100 stays in the band") << 100 << QRect(2, 16, 370, 67);
        QTest::newRow("3") << 3 << QRect(2, 16, 370, 67);
        QTest::newRow("90 is tall") << 90 << QRect(-4, -5, 382, 112);
        QTest::newRow("120 is tall") << 120 << QRect(-4, -5, 382, 112);
    }

    void nobleStrip()
    {
        QFETCH(int, level);
        QFETCH(QRect, geometry);
        cacheUser(QStringLiteral("c-noble"), { { "nobleId", level } });
        RUserInfoPanel card(QStringLiteral("c-noble"));
        auto* strip = child<QLabel>(&card, "label_imageBG");
        QCOMPARE(strip->geometry(), geometry);
        QVERIFY(strip->styleSheet().contains(QStringLiteral("noble_bg%1.png").arg(level)));
    }

    void ownCardHasNoFollowNorChat()
    {
        // The own record enters the cache only through the detail request.
        const QString me = QStringLiteral("10001");
        m_server.onReply(QStringLiteral("MyCmd.getUserDetail"),
            LocalServerFixture::reply(1,
                LocalServerFixture::message(QStringLiteral("MyCmd.getUserDetail"),
                    { { "userId", me }, { "nickName", "me" }, { "friendStatus", -1 }, { "livefocus", false } })));
        QVERIFY(peltra::test::settle(rUserInfoManager::getInstance()->requestUserDetail(me, false, 0)).fulfilled);
        QVERIFY(rUserInfoManager::getInstance()->getUserInfo(me));
        RUserInfoPanel card(me);
        QVERIFY(!shown(&card, "pushButton_concern"));
        QVERIFY(!shown(&card, "pushButton_chating"));
        QVERIFY(!shown(&card, "label"));
        QVERIFY(shown(&card, "pushButton_addFri"));
        QVERIFY(shown(&card, "pushButton_greeting"));
    }

    void namesAreShownAsText()
    {
        const QString markup = QStringLiteral("<b>粗</b><img src=x>");
        cacheUser(QStringLiteral("c-vip-markup"), { { "nickName", markup }, { "vipType", 90 } });
        RUserInfoPanel vip(QStringLiteral("c-vip-markup"));
        const QString rich = child<QLabel>(&vip, "label_userNickName")->text();
        QVERIFY(peltra::test::withoutIsolates(rich).endsWith(markup.toHtmlEscaped()));
        QVERIFY(!rich.contains(QStringLiteral("<b>")));

        cacheUser(QStringLiteral("c-markup"), { { "nickName", markup }, { "slogan", markup } });
        RUserInfoPanel plain(QStringLiteral("c-markup"));
        auto* name = child<QLabel>(&plain, "label_userNickName");
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(name->text(), markup);
        QCOMPARE(child<QLabel>(&plain, "label_slogan")->textFormat(), Qt::PlainText);
    }

    void followHidesTheButtonOfThatCardOnly()
    {
        cacheUser(QStringLiteral("f-1"), { { "livefocus", false }, { "friendStatus", 0 } });
        cacheUser(QStringLiteral("f-2"), { { "livefocus", false }, { "friendStatus", 0 } });
        RUserInfoPanel first(QStringLiteral("f-1"));
        RUserInfoPanel second(QStringLiteral("f-2"));
        QVERIFY(shown(&first, "pushButton_concern"));
        m_server.onReply(QStringLiteral("LiveRoomCmd.addFollow"), LocalServerFixture::reply(1));
        QTest::mouseClick(child<QPushButton>(&first, "pushButton_concern"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.addFollow")));
        QCOMPARE(
            textField(m_server.lastRequest(QStringLiteral("LiveRoomCmd.addFollow")), "userId"), QStringLiteral("f-1"));
        QTRY_VERIFY(!shown(&first, "pushButton_concern"));
        QVERIFY(!shown(&first, "label")); // a friend's card keeps only the chat button
        QVERIFY(shown(&second, "pushButton_concern"));
    }

    // The card's parts repaint on their own (a name arrives, a button hides
    // after following); what the window shows of its dark body between them
    // stays dark, never the white frame under it.
    void cardBodyStaysDarkAsItsPartsRepaint()
    {
        cacheUser(QStringLiteral("f-dark"), { { "livefocus", false }, { "friendStatus", 0 } });
        RUserInfoPanel card(QStringLiteral("f-dark"));
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        m_server.onReply(QStringLiteral("LiveRoomCmd.addFollow"), LocalServerFixture::reply(1));
        QTest::mouseClick(child<QPushButton>(&card, "pushButton_concern"), Qt::LeftButton);
        QTRY_VERIFY(!shown(&card, "pushButton_concern"));
        child<QLabel>(&card, "label_userNickName")->update();
        child<QWidget>(&card, "widget_button")->update();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QImage shown = card.screen()->grabWindow(card.winId()).toImage();
        QWidget* body = child<QWidget>(&card, "widget_main");
        // Spots of the body with nothing on them: under the nickname band's
        // left end, between the level tiles and the interest tiles, beside
        // the action buttons.
        for (const QPoint& spot : { QPoint(10, 60), QPoint(185, 280), QPoint(40, 330) }) {
            const QColor colour = shown.pixelColor(body->mapTo(&card, spot));
            QVERIFY2(colour.lightness() < 60, qPrintable(colour.name()));
        }
        card.close();
    }

    void reportAndFriendActions()
    {
        cacheUser(QStringLiteral("c-report"), { { "nickName", "被举报" }, { "friendStatus", 2 } });
        RUserInfoPanel card(QStringLiteral("c-report"));
        QTest::mouseClick(child<QRadioButton>(&card, "radioButton_report"), Qt::LeftButton);
        RReportUserWidget* report = RReportUserWidget::getInstance();
        QTRY_VERIFY(report->isVisible());
        QCOMPARE(report->reportUserId(), QStringLiteral("c-report"));
        QCOMPARE(report->reportEntrance(), 19);
        report->hide();

        QTest::mouseClick(child<QPushButton>(&card, "pushButton_addFri"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.addFriend")));
        QCOMPARE(
            textField(m_server.lastRequest(QStringLiteral("MyCmd.addFriend")), "friendId"), QStringLiteral("c-report"));
    }

    // ---- the follow-into-room tag ----

    void tagPollsOnlyWhileItsParentShows()
    {
        rLiveRoomButton::s_roomPollMs = 40;
        m_server.onReply(kDetail,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(kDetail, { { "details", QJsonObject { { "roomId", "20002" } } } })));
        QWidget parent;
        auto* tag = new rLiveRoomButton(&parent);
        parent.show();
        QSignalSpy ticks(tag->roomStateTimer(), &QTimer::timeout);

        QVERIFY(peltra::test::syncWithServer());
        const int before = m_server.requests(kDetail).size();
        tag->setRoomId(QString(), 0); // nobody to watch: the timer runs, nothing is asked
        QVERIFY(tag->roomStateTimer()->isActive());
        QTRY_VERIFY(ticks.count() >= 2);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kDetail).size(), before);

        tag->setRoomId(QStringLiteral("u-room"), 3);
        QVERIFY(m_server.waitForRequest(kDetail, before + 1));
        const RLocalRequest asked = m_server.lastRequest(kDetail);
        QCOMPARE(textField(asked, "userId"), QStringLiteral("u-room"));
        qint32 source = 0;
        asked.message->getInt32(QStringLiteral("sourceType"), source, 0);
        QCOMPARE(source, 3);
        QTRY_COMPARE(tag->roomId(), QStringLiteral("20002"));
        QVERIFY(tag->isVisibleTo(&parent));

        parent.hide();
        QVERIFY(peltra::test::syncWithServer());
        const int whileShown = m_server.requests(kDetail).size();
        ticks.clear();
        QTRY_VERIFY(ticks.count() >= 3);
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kDetail).size(), whileShown);
        parent.show();
        QVERIFY(m_server.waitForRequest(kDetail, whileShown + 1));

        // A reply without "details": not in a room any more.
        m_server.onReply(kDetail, LocalServerFixture::reply(1, LocalServerFixture::message(kDetail)));
        QTRY_VERIFY(!tag->isVisibleTo(&parent));
        QVERIFY(tag->roomId().isEmpty());
        rLiveRoomButton::s_roomPollMs = 10000;
    }

    void tagAsksBeforeFollowing()
    {
        m_server.onReply(kDetail,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(kDetail, { { "details", QJsonObject { { "roomId", "20002" } } } })));
        QWidget parent;
        auto* tag = new rLiveRoomButton(&parent);
        parent.show();
        tag->setRoomId(QStringLiteral("u-follow"), 1);
        QTRY_COMPARE(tag->roomId(), QStringLiteral("20002"));
        QSignalSpy follow(tag, &rLiveRoomButton::sigSendRoomState);

        peltra::test::answerNextModal(QStringLiteral("否"));
        QTest::mousePress(tag, Qt::LeftButton);
        QVERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("是否跟随进房？")));
        QCOMPARE(follow.count(), 0);

        peltra::test::answerNextModal(QStringLiteral("是"));
        QTest::mousePress(tag, Qt::LeftButton);
        QVERIFY(peltra::test::lastModalAnswered());
        QCOMPARE(follow.count(), 1);
        QCOMPARE(follow.first().at(0).toString(), QStringLiteral("20002"));

        // A release asks nothing.
        QTest::mouseRelease(tag, Qt::LeftButton);
        QCOMPARE(follow.count(), 1);
    }

    // ---- the interest card ----

    void interestCardFromTheCardIsLikedOnce()
    {
        cacheUser(QStringLiteral("10003"), { { "nickName", "路过的鲸鱼" } });
        auto* owner = new RUserInfoPanel(QStringLiteral("10003"));
        RUserInfoPanel& card = *owner;
        card.show();
        QTest::mouseClick(child<QPushButton>(&card, "pushButton_interest"), Qt::LeftButton);
        rInterestCardWidget* interest = card.interestCard();
        QVERIFY(interest);
        QVERIFY(m_server.waitForRequest(kCard));
        QCOMPARE(textField(m_server.lastRequest(kCard), "userId"), QStringLiteral("10003"));
        auto* likes = child<QLabel>(interest, "label_likeValue");
        QTRY_COMPARE(likes->text(), QStringLiteral("36"));
        QCOMPARE(child<QLabel>(interest, "label_name")->text(), QStringLiteral("路过的鲸鱼")); // decoded
        QCOMPARE(child<QWidget>(interest, "widget_keyContent")->findChildren<QLabel*>().size(), 5 + 1);
        QVERIFY(!shown(interest, "label_emptyKey"));
        QCOMPARE(interest->findChildren<rInterestPixLabel*>().size(), 4);
        QVERIFY(shown(interest, "pushButton_heart"));
        // Four pictures of 96 px in a 313 px row: three, then one below.
        const QList<rInterestPixLabel*> thumbs = interest->findChildren<rInterestPixLabel*>();
        QTRY_VERIFY(thumbs.at(3)->y() > thumbs.at(0)->y());
        QCOMPARE(thumbs.at(0)->y(), thumbs.at(2)->y());
        QVERIFY(thumbs.at(2)->x() > thumbs.at(1)->x());
        QVERIFY(interest->grab().save(QStringLiteral("/tmp/peltra-interestcard.png")));

        // The same card again on a second press.
        QTest::mouseClick(child<QPushButton>(&card, "pushButton_interest"), Qt::LeftButton);
        QCOMPARE(card.interestCard(), interest);

        QSignalSpy increased(interest, &rInterestCardWidget::sigLikesIncreas);
        QTest::mouseClick(child<QPushButton>(interest, "pushButton_heart"), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kLike));
        QCOMPARE(textField(m_server.lastRequest(kLike), "targetId"), QStringLiteral("10003"));
        QTRY_COMPARE(increased.count(), 1);
        QCOMPARE(likes->text(), QStringLiteral("37"));
        QCOMPARE(rUserInfoManager::getInstance()->getUserInfo(QStringLiteral("10003"))->getLikes(), 37);
        QCOMPARE(child<QLabel>(&card, "label_interestValue")->text(), QStringLiteral("37"));

        QTest::mouseClick(child<QPushButton>(interest, "pushButton_heart"), Qt::LeftButton);
        QCOMPARE(toastText(), QStringLiteral("今天点赞过啦"));
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_server.requests(kLike).size(), 1);
        QCOMPARE(increased.count(), 1);

        // The card and what it opened go together.
        QPointer<rInterestCardWidget> guard(interest);
        delete owner;
        QTRY_VERIFY(!guard);
    }

    void interestCardTextsAndAFailedLike()
    {
        const QString markup = QStringLiteral("<b>粗</b>\n<img src=x>");
        m_server.onReply(kCard,
            LocalServerFixture::reply(1,
                LocalServerFixture::message(kCard,
                    { { "nickName", "%E5%B0%8F%3Cb%3E" }, { "likes", 4 }, { "isLike", false },
                        { "content", markup } })));
        rInterestCardWidget card;
        card.requestCardInfo(QStringLiteral("c-text"));
        auto* description = child<QLabel>(&card, "label_descriptionContent");
        QTRY_VERIFY(peltra::test::withoutIsolates(description->text()).contains(markup.toHtmlEscaped()));
        QVERIFY(!description->text().contains(QStringLiteral("<b>")));
        QCOMPARE(child<QLabel>(&card, "label_name")->text(), QStringLiteral("小<b>"));
        QCOMPARE(child<QLabel>(&card, "label_name")->textFormat(), Qt::PlainText);
        QVERIFY(shown(&card, "label_emptyKey"));
        QVERIFY(shown(&card, "label_emptyImage"));

        m_server.onReply(kLike, LocalServerFixture::reply(2, {}, QStringLiteral("不能给自己点赞")));
        QTest::mouseClick(child<QPushButton>(&card, "pushButton_heart"), Qt::LeftButton);
        QTRY_COMPARE(toastText(), QStringLiteral("不能给自己点赞"));
        QCOMPARE(child<QLabel>(&card, "label_likeValue")->text(), QStringLiteral("4"));
        QVERIFY(!card.cardInfo().isLike);
    }

    void anEmptyInterestCardCannotBeLiked()
    {
        rInterestCardWidget card;
        card.requestCardInfo(QStringLiteral("10104"));
        QVERIFY(m_server.waitForRequest(kCard));
        QTRY_COMPARE(card.cardInfo().userId, QStringLiteral("10104"));
        QVERIFY(!shown(&card, "pushButton_heart"));
        QCOMPARE(child<QLabel>(&card, "label_descriptionContent")->text(), QStringLiteral("TA还没有进行任何兴趣描述"));
        QVERIFY(shown(&card, "label_emptyKey"));
        QVERIFY(shown(&card, "label_emptyImage"));
    }

    // ---- the photo viewer ----

    void viewerWrapsAndKeepsWhatItLoaded()
    {
        const QStringList urls { QStringLiteral("image/interest/10003-1.png"),
            QStringLiteral("image/interest/10003-2.png"), QStringLiteral("image/interest/10003-3.png") };
        rImageViewWidget viewer;
        viewer.setImageList(urls, 2);
        auto* picture = child<QLabel>(&viewer, "label_pix");
        QTRY_VERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(viewer.isCached(2));
        QTest::mouseClick(child<QPushButton>(&viewer, "pushButton_right"), Qt::LeftButton);
        QCOMPARE(viewer.currentIndex(), 0);
        QTest::mouseClick(child<QPushButton>(&viewer, "pushButton_left"), Qt::LeftButton);
        QCOMPARE(viewer.currentIndex(), 2);
        QTRY_VERIFY(viewer.isCached(0));

        rImageViewWidget single;
        single.setImageList({ urls.first() }, 0);
        QTest::mouseClick(child<QPushButton>(&single, "pushButton_right"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&single, "pushButton_left"), Qt::LeftButton);
        QCOMPARE(single.currentIndex(), 0);
    }

    void loadScaledPixmapKeepsOrScales()
    {
        QImage image(3000, 2000, QImage::Format_ARGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(QStringLiteral("big.png")));
        QCOMPARE(loadScaledPixmap(QStringLiteral("big.png"), QSize(), Qt::KeepAspectRatio).size(), QSize(3000, 2000));
        QCOMPARE(
            loadScaledPixmap(QStringLiteral("big.png"), QSize(300, 300), Qt::KeepAspectRatio).size(), QSize(300, 200));
        QVERIFY(loadScaledPixmap(QStringLiteral("nothing.png"), QSize(), Qt::KeepAspectRatio).isNull());
    }

    // ---- the medal wall ----

    void medalWallFromTheCard()
    {
        cacheUser(QStringLiteral("10105"), { { "nickName", "林猫" } });
        RUserInfoPanel card(QStringLiteral("10105"));
        QTRY_COMPARE(child<QLabel>(&card, "label_medalWallValue")->text(), QStringLiteral("已收藏3枚"));
        QTest::mouseClick(child<QPushButton>(&card, "pushButton_medalWall"), Qt::LeftButton);
        rMedalWallWidget* wall = card.medalWall();
        QVERIFY(wall);
        QTRY_COMPARE(child<QLabel>(wall, "label_value")->text(), QStringLiteral("拥有3枚勋章"));
        QCOMPARE(child<QLabel>(wall, "label_name")->text(), QStringLiteral("林猫"));
        QStringList grades;
        for (QWidget* tile : wall->findChildren<rMedalWallWidgetItem*>()) {
            grades << child<QLabel>(tile, "label_level")->text();
        }
        QCOMPARE(grades, (QStringList { "完美", "传说", "神话" }));
        QVERIFY(wall->grab().save(QStringLiteral("/tmp/peltra-medalwall.png")));
    }

    void medalGradeNames_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "普通";
        QTest::newRow("-1") << -1 << "普通";
        QTest::newRow("6") << 6 << "普通";
        QTest::newRow("2") << 2 << "稀有";
        QTest::newRow("5") << 5 << "神话";
    }

    void medalGradeNames()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QCOMPARE(medalGradeName(level), name);
    }

    // ---- the medal badge ----

    void medalBadge_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("style"); // a part of the container's style sheet
        QTest::newRow("wealth 200 as 170") << "fun" << 200 << "Lv.200"
                                           << "财富等级" << funLevelStyleSheet(170);
        QTest::newRow("wealth 0 changes nothing") << "fun" << 0 << "Lv13"
                                                  << "财富等级"
                                                  << "border-radius: 6px;";
        QTest::newRow("platform 45 in band 6") << "platform" << 45 << "Lv.45"
                                               << "平台等级"
                                               << "rgba(255, 157, 159, 0.9)";
        QTest::newRow("platform 5 in band 1") << "platform" << 5 << "Lv.5"
                                              << "平台等级"
                                              << "rgba(147, 198, 229, 0.9)";
        QTest::newRow("platform 6 in band 2") << "platform" << 6 << "Lv.6"
                                              << "平台等级"
                                              << "rgba(173, 217, 194, 0.9)";
        QTest::newRow("platform -1 changes nothing") << "platform" << -1 << "Lv13"
                                                     << "财富等级"
                                                     << "border-radius: 6px;";
        QTest::newRow("noble 100") << "noble" << 100 << "超新星"
                                   << "贵族等级"
                                   << "border-radius: 6px;";
        QTest::newRow("noble 90 changes nothing") << "noble" << 90 << "Lv13"
                                                  << "财富等级"
                                                  << "border-radius: 6px;";
        QTest::newRow("noble 7 changes nothing") << "noble" << 7 << "Lv13"
                                                 << "财富等级"
                                                 << "border-radius: 6px;";
        QTest::newRow("guard 180") << "guard" << 180 << "守护名"
                                   << "守护勋章"
                                   << "rgba(252, 72, 171, 255)";
        QTest::newRow("guard 90 changes nothing") << "guard" << 90 << "Lv13"
                                                  << "财富等级"
                                                  << "border-radius: 6px;";
    }

    void medalBadge()
    {
        QFETCH(QString, call);
        QFETCH(int, value);
        QFETCH(QString, number);
        QFETCH(QString, caption);
        QFETCH(QString, style);
        RUserMedalWidget badge;
        if (call == QLatin1String("fun")) {
            badge.setFunLevel(value);
        } else if (call == QLatin1String("platform")) {
            badge.setPlatformLevel(value);
        } else if (call == QLatin1String("noble")) {
            badge.setNobleLevel(value);
        } else {
            badge.setGuardMedal(QStringLiteral("守护名"), value);
            QCOMPARE(child<QLabel>(&badge, "label_icon")->geometry(), QRect(9, 7, 26, 23));
        }
        QCOMPARE(child<QLabel>(&badge, "label_num")->text(), number);
        QCOMPARE(child<QLabel>(&badge, "label_name")->text(), caption);
        QVERIFY(child<QWidget>(&badge, "widget_container")->styleSheet().contains(style));
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestUserCard)
#include "tst_usercard.moc"
