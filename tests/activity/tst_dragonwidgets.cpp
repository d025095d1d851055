// The lucky-dragon widgets on their own: value and countdown formatting, the
// ranking banner's countdown and unfolding panel, the first-place banner's
// picture, tip and self-closing, page addresses, the result window's layout,
// and the star-level popup's monthly line and fan rows.
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include "activity/rDragonButton.h"
#include "activity/rDragonOver.h"
#include "activity/rDragonTitle.h"
#include "activity/rStarLevelUpWidget.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using peltra::test::LocalServerFixture;

namespace {

// Checks the lucky-dragon widgets by handing them messages built from JSON and reading their child
// labels and panels back by object name. Time is stepped by hand: tick() calls the banner's
// timeout slot, so countdowns, folding and closing are counted in ticks and not waited for. The
// room windows are never shown, which is why the checks use isHidden(), a widget's own flag, and
// not isVisible(). The page and image addresses set in initTestCase() are the prefixes that
// relative links and pictures are expected to receive. One test uses no widget and checks the
// timing inside a scenario resource.
const QString kPages = QStringLiteral("http://127.0.0.1:9/pages/");
const QString kImages = QStringLiteral("http://127.0.0.1:9/");

// An absent label gives a marker and not an empty text, because some rows expect an empty name and
// would otherwise pass without the label.
QString text(const QWidget* widget, const char* name)
{
    const auto* label = widget->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Callers use the result directly, so the name has to match an object name in the widget's form.
QWidget* child(const QWidget* widget, const char* name)
{
    return widget->findChild<QWidget*>(QLatin1String(name));
}

// The widgets' setters are called directly, so one message name serves for ranking, score, result
// and star-level fields alike.
RProtoMsgPtr message(const QJsonObject& fields)
{
    return LocalServerFixture::message(QStringLiteral("ActivityResult.DragonTempleRankBroadcast"), fields);
}

// A complete ranking, from which rankingEdges() removes one user at a time. The scores sit on
// either side of a unit change: 100000000 reads as 1e and 9999 stays in plain digits.
QJsonObject ranking(int remainSecond, qint64 differ)
{
    return QJsonObject { { "remainSecond", remainSecond }, { "differ", differ }, { "score", 100000000 },
        { "subScore", 9999 }, { "url", "h5/activity/web.html?act=dragon" },
        { "userInfo", QJsonObject { { "userId", "10001" } } },
        { "subUserInfo", QJsonObject { { "userId", "10004" } } } };
}

// Calls the slot by name, which works whatever its access. The call is direct within one thread,
// so the labels are up to date on return. A renamed slot would not break the build; invokeMethod()
// would only return false.
void tick(rDragonTitle* title, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        QMetaObject::invokeMethod(title, "sltTimeOut");
    }
}

// click() acts on an enabled button even when it is not visible, so no window has to be shown.
void toggle(QWidget* widget)
{
    widget->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
}

} // namespace

// Tests make their own widgets; those made with `new` belong to the local room and are deleted
// with it.
class TestDragonWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // Both addresses are set before any widget exists, so relative paths can be completed from
        // the first message on.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), kPages);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), kImages);
    }

    void cleanupTestCase() { m_server.stop(); }

    void dragonValues_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("text");
        // Values below zero are shown as 0, not with a minus sign.
        QTest::newRow("negative") << qint64(-5) << QStringLiteral("0");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
        QTest::newRow("below ten thousand") << qint64(9999) << QStringLiteral("9999");
        QTest::newRow("ten thousand") << qint64(10000) << QStringLiteral("1w");
        // 12345 / 10000 is 1.2345, kept to two decimals as 1.23; the 1.50 of the next row loses
        // its last zero.
        QTest::newRow("two decimals") << qint64(12345) << QStringLiteral("1.23w");
        QTest::newRow("trailing zero") << qint64(15000) << QStringLiteral("1.5w");
        // 9999.9999 rounds to 10000.00. The unit follows the raw value, which is still below a
        // hundred million, so the text is 10000w and not 1e.
        QTest::newRow("rounding carries") << qint64(99999999) << QStringLiteral("10000w");
        QTest::newRow("hundred million") << qint64(100000000) << QStringLiteral("1e");
        QTest::newRow("above hundred million") << qint64(123456789) << QStringLiteral("1.23e");
    }
    void dragonValues()
    {
        QFETCH(qint64, value);
        QFETCH(QString, text);
        QCOMPARE(formatDragonValue(value, true), text);
    }

    void countdowns_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Expected texts are hours, minutes and seconds: 3723000 ms is 3723 s, that is 3600 + 2 *
        // 60 + 3. The last row is 2592000000 ms, above the 32-bit limit of 2147483647, so its
        // product starts from a qint64.
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00");
        QTest::newRow("hour minute second") << qint64(3723000) << QStringLiteral("01:02:03");
        // Parts of a second are cut off, not rounded: 59999 ms is still 59 seconds.
        QTest::newRow("part of a second") << qint64(59999) << QStringLiteral("00:00:59");
        // Hours run on past a day: 90061 s is 25 hours, 1 minute and 1 second.
        QTest::newRow("a day and more") << qint64(90061000) << QStringLiteral("25:01:01");
        // Past 24.8 days the milliseconds no longer fit 32 bits.
        QTest::newRow("thirty days") << qint64(30) * 86400000 << QStringLiteral("720:00:00");
    }
    void countdowns()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(formatCountdown(ms), text);
    }

    // The world's lucky-dragon event: every countdown it shows runs out when
    // its result comes, not half an hour after it.
    void worldCountdownsEndWithTheResult()
    {
        QFile file(QStringLiteral(":/world/scenarios/liveroom-dragon.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray steps = QJsonDocument::fromJson(file.readAll()).array();
        // Stays at -1 when the scenario has no result step, which the check after the loop
        // catches. If there were several results, the last would count.
        qint64 resultAt = -1;
        // A key that a step lacks reads as an undefined value and then as an empty string, so
        // steps of other kinds drop out without a check of their own.
        for (const QJsonValue& step : steps) {
            if (step[QStringLiteral("broadcast")].toString()
                == QStringLiteral("ActivityResult.DragonResultBroadcast")) {
                resultAt = qint64(step[QStringLiteral("at")].toDouble());
            }
        }
        QVERIFY(resultAt > 0);
        int countdowns = 0;
        for (const QJsonValue& step : steps) {
            const QString name = step[QStringLiteral("broadcast")].toString();
            const QJsonObject fields = step[QStringLiteral("message")].toObject();
            // Only dragon broadcasts that carry a countdown are measured; other countdowns in the
            // scenario may end when they like.
            if (!name.contains(QStringLiteral("Dragon")) || !fields.contains(QStringLiteral("remainSecond"))) {
                continue;
            }
            ++countdowns;
            const qint64 at = qint64(step[QStringLiteral("at")].toDouble());
            QVERIFY2(at < resultAt, qPrintable(name));
            // Step times are in milliseconds and the countdown in seconds. A step at 5000 with 60
            // seconds left ends at 65000, so the result must come between 64000 and 66000.
            const qint64 endsAt = at + qint64(fields[QStringLiteral("remainSecond")].toInt()) * 1000;
            QVERIFY2(qAbs(endsAt - resultAt) <= 1000,
                qPrintable(
                    QStringLiteral("%1 ends at %2 ms, the result comes at %3 ms").arg(name).arg(endsAt).arg(resultAt)));
        }
        // Without this the loop would also pass if it had matched nothing, for instance after a
        // field was renamed.
        QVERIFY(countdowns >= 2);
    }

    // The ranking banner counts down from the slot's seconds, unfolds its
    // panel on the toggle and folds it again at the fifth tick.
    void rankingBanner_data()
    {
        QTest::addColumn<qint64>("differ");
        QTest::addColumn<QString>("missing");
        // The gap goes through the same formatting as the scores, 15000 becoming 1.5w; a gap of 0
        // replaces the whole line.
        QTest::newRow("levels left") << qint64(15000) << QStringLiteral("距下一级奖励差1.5w");
        QTest::newRow("top level reached") << qint64(0) << QStringLiteral("恭喜已完成最高等级");
    }
    void rankingBanner()
    {
        QFETCH(qint64, differ);
        QFETCH(QString, missing);
        QWidget room;
        auto* title = new rDragonTitle(&room);
        title->setDragonInfo(message(ranking(3723, differ)));
        QVERIFY(!title->isHidden());
        QCOMPARE(text(title, "label_time"), QStringLiteral("01:02:03"));
        tick(title);
        QCOMPARE(text(title, "label_time"), QStringLiteral("01:02:02"));

        QWidget* panel = child(title, "widget");
        // The tick above came before the panel was unfolded, so the five ticks to folding are
        // counted from the toggle.
        QVERIFY(panel->isHidden());
        toggle(title);
        QVERIFY(!panel->isHidden());
        QVERIFY(title->isExpanded());
        QCOMPARE(text(title, "label1"), missing);
        QCOMPARE(text(title, "label2"), QStringLiteral("神龙值1e"));
        QCOMPARE(text(title, "label3"), QStringLiteral("贡献值9999"));
        // Four ticks leave the panel open and the next one folds it, with no second click.
        tick(title, 4);
        QVERIFY(!panel->isHidden());
        tick(title);
        QVERIFY(panel->isHidden());
        QVERIFY(!title->isExpanded());
        // Folding by the countdown must also give the toggle its folded picture, as no click does
        // it here.
        QVERIFY(child(title, "pushButton")->styleSheet().contains(QStringLiteral("icon_zk_2.png")));
    }

    // A slot of thirty days counts down from its full length.
    void longSlotCountsDown()
    {
        QWidget room;
        auto* title = new rDragonTitle(&room);
        // 30 * 86400 is 2592000 seconds, which fits an int; the same length in milliseconds does
        // not.
        title->setDragonInfo(message(ranking(30 * 86400, 0)));
        QCOMPARE(text(title, "label_time"), QStringLiteral("720:00:00"));
        tick(title);
        QCOMPARE(text(title, "label_time"), QStringLiteral("719:59:59"));
    }

    // A slot already over: shown, closed at the first tick. A ranking without
    // the contributor or the anchor shows nothing.
    void rankingEdges()
    {
        QWidget room;
        auto* title = new rDragonTitle(&room);
        // With nothing left the banner still opens, so the closing is the work of the tick and not
        // of the message.
        title->setDragonInfo(message(ranking(0, 1)));
        QVERIFY(!title->isHidden());
        tick(title);
        QVERIFY(title->isHidden());

        auto* other = new rDragonTitle(&room);
        other->hide(); // as its owner makes it
        // Each copy lacks just one of the two users, which shows that either absence alone is
        // enough to keep the banner hidden.
        QJsonObject noSub = ranking(60, 1);
        noSub.remove("subUserInfo");
        other->setDragonInfo(message(noSub));
        QVERIFY(other->isHidden());
        QJsonObject noUser = ranking(60, 1);
        noUser.remove("userInfo");
        other->setDragonInfo(message(noUser));
        QVERIFY(other->isHidden());
        // A null message must be ignored as well, not dereferenced.
        other->setDragonInfo(RProtoMsgPtr());
        QVERIFY(other->isHidden());
    }

    // The first-place banner: its picture, toggle and countdown place by
    // isTopOne; it closes ten ticks after its last broadcast.
    void firstPlace_data()
    {
        QTest::addColumn<bool>("isTopOne");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("timeX");
        QTest::newRow("first") << true << QStringLiteral("dragon_one.png") << 17;
        QTest::newRow("not first") << false << QStringLiteral("dragon_fail.png") << 31;
    }
    void firstPlace()
    {
        QFETCH(bool, isTopOne);
        QFETCH(QString, picture);
        QFETCH(int, timeX);
        QWidget room;
        auto* title = new rDragonTitle(&room);
        // An hour remains, so the closing below cannot come from the countdown running out.
        const QJsonObject fields { { "remainSecond", 3600 }, { "differ", 25000 }, { "isTopOne", isTopOne } };
        title->updateDragonScore(message(fields));
        QVERIFY(!title->isHidden());
        QVERIFY(child(title, "label_title_pic")->styleSheet().contains(picture));
        // The toggle is offered only to the first place.
        QCOMPARE(!child(title, "pushButton")->isHidden(), isTopOne);
        QCOMPARE(child(title, "label_time")->x(), timeX);
        tick(title, 6);
        title->updateDragonScore(message(fields)); // keeps it open ten more ticks
        // Nine ticks after the second message make fifteen since the first. The banner is still
        // open, so the count began again; the next tick is the tenth and closes it.
        tick(title, 9);
        QVERIFY(!title->isHidden());
        tick(title);
        QVERIFY(title->isHidden());
    }

    // The first-place tip sits in the room window with the lead formatted and
    // hides after three ticks.
    void firstPlaceTip()
    {
        QWidget room;
        // The tip's position below is checked for this window size.
        room.resize(1200, 700);
        auto* title = new rDragonTitle(&room);
        title->updateDragonScore(message(QJsonObject { { "remainSecond", 3600 }, { "differ", 25000 } }));
        toggle(title);
        rTextFram* tip = title->textFrame();
        // The tip is a child of the room window and not of the banner, so the banner's edges do
        // not clip it and its position is in room coordinates.
        QCOMPARE(tip->parentWidget(), &room);
        QCOMPARE(tip->pos(), QPoint(820, 182));
        QVERIFY(!tip->isHidden());
        // The lead is the message's `differ`: 25000 / 10000 gives 2.5w.
        QVERIFY(tip->label()->text().contains(QStringLiteral("比第二名领先2.5w")));
        tick(title, 2);
        QVERIFY(!tip->isHidden());
        // The third tick hides the tip, and the banner must then also report itself as folded.
        tick(title);
        QVERIFY(tip->isHidden());
        QVERIFY(!title->isExpanded());
    }

    // Page addresses: a relative one goes after the configured page server, one
    // that begins with "http" opens unchanged; the banner opens a full page, the
    // button a half page.
    void pageAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("relative") << QStringLiteral("h5/activity/web.html?act=dragon")
                                  << kPages + QStringLiteral("h5/activity/web.html?act=dragon");
        QTest::newRow("absolute") << QStringLiteral("https://127.0.0.1:9/a") << QStringLiteral("https://127.0.0.1:9/a");
    }
    void pageAddresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        // The live manager is a singleton and both widgets open pages through its signal, so one
        // spy sees both.
        QSignalSpy spy(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
        rDragonTitle title;
        title.updateDragonScore(message(QJsonObject { { "remainSecond", 60 }, { "url", url } }));
        // Called by name like the timer slot; the check fails if the slot no longer exists.
        QVERIFY(QMetaObject::invokeMethod(&title, "jumpH5"));
        rDragonButton button;
        button.showButton(url);
        toggle(&button);
        // Entry 0 is the banner's and entry 1 the button's, in the order they were triggered. The
        // second argument is false for a full page and true for a half page.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), opened);
        QCOMPARE(spy.at(0).at(1).toBool(), false);
        QCOMPARE(spy.at(1).at(0).toString(), opened);
        QCOMPARE(spy.at(1).at(1).toBool(), true);
        QCOMPARE(spy.at(1).at(2).toBool(), false);
    }

    // The result window: one prize in the middle or both side by side, the
    // blessing's value, cut names, and the lucky viewers' places.
    void resultLayout_data()
    {
        QTest::addColumn<bool>("hadAward");
        QTest::addColumn<QJsonArray>("viewers");
        QTest::addColumn<int>("prizeX");
        QTest::addColumn<bool>("none"); // "暂无" shown
        QTest::addColumn<int>("firstX"); // first viewer's picture
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("secondName");

        // The two names lie on either side of the cut: six characters stay whole, while seven are
        // cut to the first five and three dots.
        const QJsonObject a { { "nickName", "六个字的名字" }, { "avatar", "image/head/10003.png" } };
        const QJsonObject b { { "nickName", "七个字的长名字" }, { "avatar", "http://127.0.0.1:9/b.png" } };
        const QJsonObject noAvatar { { "nickName", "无头像" } };
        // With the award both prizes stand side by side and the first is at 48; without it the
        // only prize moves to 102. In the same way a lone viewer moves from 29 to 73.
        QTest::newRow("award, two viewers") << true << QJsonArray { a, b } << 48 << false << 29
                                            << QStringLiteral("六个字的名字") << QStringLiteral("七个字的长...");
        QTest::newRow("no award, one viewer centred")
            << false << QJsonArray { a } << 102 << false << 73 << QStringLiteral("六个字的名字") << QString();
        QTest::newRow("no viewers") << true << QJsonArray() << 48 << true << 29 << QString() << QString();
        QTest::newRow("viewer without avatar keeps the server address as picture")
            << true << QJsonArray { noAvatar, a } << 48 << false << 29 << QStringLiteral("无头像")
            << QStringLiteral("六个字的名字");
    }
    void resultLayout()
    {
        QFETCH(bool, hadAward);
        QFETCH(QJsonArray, viewers);
        QFETCH(int, prizeX);
        QFETCH(bool, none);
        QFETCH(int, firstX);
        QFETCH(QString, firstName);
        QFETCH(QString, secondName);
        rDragonOver over;
        // The host's name has seven characters and is cut in the title. The contributor's name
        // holds a tag, to show that user text is not taken as markup.
        const QJsonObject fields { { "hadAward", hadAward }, { "dragonScore", 15000 },
            { "userInfo", QJsonObject { { "nickName", "七个字的主播名" } } },
            { "subUserInfo", QJsonObject { { "nickName", "<u>首席" }, { "avatar", "image/head/10004.png" } } },
            { "userList", viewers } };
        over.setDragonResult(message(fields));
        QVERIFY(!over.isHidden());
        QCOMPARE(text(&over, "label_title"), QStringLiteral("恭喜七个字的主...\n成为神龙尊者，获得"));
        // The blessing's value is formatted like the banner's: 15000 becomes 1.5w.
        QCOMPARE(text(&over, "label_one_text"), QStringLiteral("1.5w神龙祝福"));
        QCOMPARE(child(&over, "label_one")->x(), prizeX);
        QCOMPARE(child(&over, "label_one_text")->x(), prizeX);
        QCOMPARE(child(&over, "label_two_pic")->isHidden(), !hadAward);
        QCOMPARE(text(&over, "label_three_text"), QStringLiteral("<u>首席"));
        // Plain text must be set explicitly: by default a QLabel guesses the format and could
        // render the tag in a name.
        QCOMPARE(over.findChild<QLabel*>(QStringLiteral("label_three_text"))->textFormat(), Qt::PlainText);
        QCOMPARE(child(&over, "label_no")->isHidden(), !none);
        QCOMPARE(child(&over, "label_four_pic1")->x(), firstX);
        QCOMPARE(text(&over, "label_four_text1"), firstName);
        QCOMPARE(text(&over, "label_four_text2"), secondName);
        // The stored addresses are already complete: relative ones follow the image server and
        // absolute ones stay. With no viewers the list may be empty, and the loop then checks
        // nothing.
        for (const QString& avatar : over.result().avatarList) {
            QVERIFY2(avatar.startsWith(QLatin1String("http")), qPrintable(avatar));
        }
    }

    // A result without the winner or the contributor leaves the window as it was.
    void resultWithoutUsers()
    {
        rDragonOver over;
        // The user that is present is an empty object, so it is the missing one that keeps the
        // window hidden; the next message turns the two around.
        over.setDragonResult(message(QJsonObject { { "subUserInfo", QJsonObject() } }));
        QVERIFY(over.isHidden());
        over.setDragonResult(message(QJsonObject { { "userInfo", QJsonObject() } }));
        QVERIFY(over.isHidden());
        over.setDragonResult(RProtoMsgPtr());
        QVERIFY(over.isHidden());
    }

    // The monthly line for a negative level; fans beyond three have no row;
    // a null fan uses none.
    void starPopupMonthlyLine()
    {
        QWidget room;
        rStarLevelUpWidget popup(&room);
        // Two fans more than there are rows, so the popup has to stop at the third and not look
        // for a fourth.
        QJsonArray fans;
        for (int i = 0; i < 5; ++i) {
            fans.append(QJsonObject { { "nickName", QStringLiteral("粉丝%1").arg(i) } });
        }
        popup.setLevelUpInfo(message(QJsonObject { { "starLv", -9 }, { "anchorVo", QJsonObject { { "nickName", "" } } },
                                 { "thanksUser", fans } }),
            true);
        QVERIFY(child(&popup, "label_content")->isHidden());
        QVERIFY(!child(&popup, "widget_getContent")->isHidden());
        // The number is shown without its sign: level -9 reads as 9 times.
        QCOMPARE(text(&popup, "label_getContentNum"), QStringLiteral("9次"));
        // An empty name keeps the form's text; no reward hides the reward row.
        QCOMPARE(text(&popup, "label_name"), QStringLiteral("恭喜<font color=#FAD000>主播呢称最多7个字</font>"));
        QVERIFY(child(&popup, "widget_content")->isHidden());
        // Names count from 0, so the third row holds the fan numbered 2.
        QCOMPARE(text(&popup, "label_name3"), QStringLiteral("粉丝2"));
        QVERIFY(!child(&popup, "widget_fans3")->isHidden());

        // The null message must pass without a crash and leave the monthly count alone, which the
        // last check confirms.
        popup.setLevelUpInfo(RProtoMsgPtr(), true);
        // One fan after five: rows filled by the earlier message have to be hidden again. The
        // message has no level, which reads as 0.
        popup.setLevelUpInfo(message(QJsonObject { { "thanksUser", QJsonArray { fans.at(0) } } }), false);
        QVERIFY(!child(&popup, "widget_fans1")->isHidden());
        QVERIFY(child(&popup, "widget_fans2")->isHidden());
        // Level 0 keeps both lines as they were.
        QCOMPARE(text(&popup, "label_getContentNum"), QStringLiteral("9次"));
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestDragonWidgets)
#include "tst_dragonwidgets.moc"
