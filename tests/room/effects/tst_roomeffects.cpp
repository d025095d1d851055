// The room's custom effects as an animation queue plays them (the custom
// entrance car, the wedding invitation), server style and colour values,
// the certificate's texts, the pendant's far end time, and the prop purchase
// and love-card dialogs.
#include "support/TestMain.h"

#include "live/manager/RLiveMgr.h"
#include "room/effects/BabyWidgetPalyer.h"
#include "room/effects/LoveCardPaySuc.h"
#include "room/effects/MallGiftPurchase.h"
#include "room/effects/RCherryCertificateEffect.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "room/effects/REffectStyle.h"
#include "room/effects/rEnterCarCustom.h"
#include "room/effects/rWeddingInvitation.h"
#include "room/gift/rFlashManager.h"
#include "widgets/GlobalNamedHandlers.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBrowser>

namespace {

// Builds a queue entry for a custom effect. Name and id are the same in each entry; key picks the
// registered handler the queue creates, so it must be the class name, and params is what the
// effect reads in setFlashInfo.
FlashQueueItem customItem(const QString& key, const QJsonObject& params)
{
    FlashQueueItem item;
    item.name = QStringLiteral("car_A270Car01");
    item.id = QStringLiteral("1");
    item.customKey = key;
    item.params = params;
    return item;
}

// Finds the effect the queue is showing, which the queue makes its own direct child. Widgets
// nested deeper are not searched, and the result is null when no such effect is there. The queue
// keeps ownership.
template <typename T> T* playing(rFlashManager& queue)
{
    return queue.findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The tests share process-wide state: the car's static timings, the registry of named handlers and
// the RLiveMgr singleton. A test that changes a timing or the mall list puts it back for the next
// one, and each queue test registers the handler it needs, so it can also run alone.
class TestRoomEffects : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests. The timings are static, so 20 ms applies to every car made
    // later and keeps the waits short.
    void initTestCase()
    {
        rEnterCarCustom::s_nameHoldMs = 20;
        rEnterCarCustom::s_nameScrollMs = 20;
    }

    // Registering on every custom car leaves one creator, which makes the effect.
    void customCarRegisteredOnce()
    {
        // The first call comes before the count is taken, so the result is the same whether or not
        // an earlier test has already registered the car.
        registerEnterCarCustom();
        const int count = globalNamedHandlers().size();
        registerEnterCarCustom();
        QCOMPARE(globalNamedHandlers().size(), count);
        // The look-up makes a new object without an owner, which is why the test deletes it.
        QObject* made = findGlobalNamedHandler(QStringLiteral("rEnterCarCustom"));
        QVERIFY(qobject_cast<rEnterCarCustom*>(made));
        delete made;
    }

    // The pair's names show (and scroll back to the left) only with a left
    // name, as text.
    void customCarNames_data()
    {
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("pair") << QJsonObject { { "leftName", "<b>小太阳</b>" }, { "rightName", "月亮船" } }
                              << "<b>小太阳</b>"
                              << "月亮船";
        // A right name alone is dropped too: both labels are expected to stay empty.
        QTest::newRow("right only") << QJsonObject { { "rightName", "月亮船" } } << ""
                                    << "";
        QTest::newRow("none") << QJsonObject() << ""
                              << "";
    }

    void customCarNames()
    {
        QFETCH(QJsonObject, params);
        QFETCH(QString, left);
        QFETCH(QString, right);
        rEnterCarCustom::s_nameScrollMs = 600; // long enough to be seen moving
        // A failing QCOMPARE or QVERIFY returns from the function at once, so the guard, unlike a
        // last statement, restores the 20 ms on every way out.
        const auto restore = qScopeGuard([] { rEnterCarCustom::s_nameScrollMs = 20; });
        rEnterCarCustom car;
        car.resize(385, 220);
        car.show();
        car.setFlashInfo(customItem(QStringLiteral("rEnterCarCustom"), params));
        QCOMPARE(car.leftNameLabel()->text(), left);
        QCOMPARE(car.rightNameLabel()->text(), right);
        QCOMPARE(car.leftNameLabel()->textFormat(), Qt::PlainText);
        if (!left.isEmpty()) {
            // Movement has to be seen first. A label that never left the origin would satisfy the
            // two position checks below on its own. With a 20 ms scroll the movement could be over
            // between two polls.
            QTRY_VERIFY(car.leftNameLabel()->x() != 0); // scrolling
            QTRY_COMPARE(car.leftNameLabel()->pos(), QPoint(0, 0));
            QTRY_COMPARE(car.rightNameLabel()->pos(), QPoint(0, 0));
        }
    }

    // The start passes at once; an end is reported a moment after the
    // animation was stopped.
    void customCarEvents()
    {
        rEnterCarCustom car;
        QSignalSpy events(&car, &rCustomAnimationBase::sigAnimationEvent);
        // The test emits the animation's own signal, so no animation file has to play. The effect
        // passes a start on as 0 and an end as 1.
        emit car.animation()->onEvent(AnimationEvent_Start);
        QCOMPARE(events.count(), 1);
        QCOMPARE(events.at(0).at(0).toInt(), 0);
        emit car.animation()->onEvent(AnimationEvent_Finish);
        // Still one event right after the end was emitted: the report is deferred, and only the
        // event loop run by the wait below delivers it.
        QCOMPARE(events.count(), 1);
        QVERIFY(events.wait(2000));
        QCOMPARE(events.at(1).at(0).toInt(), 1);
    }

    // In the queue, the car's end (here: its animation cannot load) ends the
    // item and the effect goes.
    void customCarInTheQueue()
    {
        registerEnterCarCustom();
        QWidget host;
        host.resize(400, 240);
        rFlashManager queue(&host);
        queue.resize(385, 220);
        host.show();
        // The spy has to exist before addFlash, since an animation that cannot load may end the
        // item very early.
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        queue.addFlash(customItem(QStringLiteral("rEnterCarCustom"), { { "leftName", "a" }, { "rightName", "b" } }));
        // QPointer turns null when the queue deletes the car, which the last check relies on; a
        // plain pointer would dangle there.
        QPointer<rEnterCarCustom> car = playing<rEnterCarCustom>(queue);
        QVERIFY(car);
        QCOMPARE(car->geometry(), QRect(0, 0, 385, 220));
        // wait() sees only emissions that come after it is called, so a signal that has already
        // arrived must be counted first.
        QVERIFY(finished.count() == 1 || finished.wait(2000));
        QCOMPARE(queue.queuedCount(), 0);
        QTRY_VERIFY(!car);
    }

    // A car dropped while its names still wait runs none of their steps.
    void customCarDeletedEarly()
    {
        // With a hold of 1 ms the first step of the names falls due well within the waiting time
        // below.
        rEnterCarCustom::s_nameHoldMs = 1;
        auto* car = new rEnterCarCustom;
        car->resize(385, 220);
        FlashQueueItem item
            = customItem(QStringLiteral("rEnterCarCustom"), { { "leftName", "a" }, { "rightName", "b" } });
        car->setFlashInfo(item);
        // No event loop has run since setFlashInfo, so whatever the car has scheduled is still
        // pending when it is deleted.
        delete car;
        QObject probe;
        QSignalSpy later(&probe, &QObject::objectNameChanged);
        // Keeps the event loop running for three scroll times, 3 × 20 = 60 ms, which is longer
        // than hold and scroll together (1 + 20 ms). A step that still ran on the deleted car
        // would do so in this window and show up as a crash, not as a failed comparison.
        QTimer::singleShot(rEnterCarCustom::s_nameScrollMs * 3, &probe, [&probe] { probe.setObjectName("x"); });
        QVERIFY(later.wait(2000));
        rEnterCarCustom::s_nameHoldMs = 20;
    }

    // The wedding invitation from the queue: names as text, the invited
    // name escaped inside the invitation's markup, the red look for its
    // animation, and the animation's end ends the item.
    void weddingInTheQueue()
    {
        registerGlobalNamedHandler<rWeddingInvitation>();
        QWidget host;
        host.resize(400, 400);
        rFlashManager queue(&host);
        queue.resize(340, 340);
        host.show();
        QSignalSpy finished(&queue, &rFlashManager::sigFinished);
        const QJsonObject params { { "name1", "<i>甲</i>" }, { "name2", "乙" }, { "flashName", "pop_eyqrj_zsqj.mp4" },
            { "inviteName", "<img src=x>丙" }, { "dateTime", 1734220800000.0 } };
        queue.addFlash(customItem(QStringLiteral("rWeddingInvitation"), params));
        auto* wedding = playing<rWeddingInvitation>(queue);
        QVERIFY(wedding);
        // Looks labels up by object name, so the names used here must match those the invitation
        // gives its labels.
        const auto label = [wedding](const char* name) { return wedding->findChild<QLabel*>(QLatin1String(name)); };
        QCOMPARE(label("label_name1")->text(), QStringLiteral("<i>甲</i>"));
        QCOMPARE(label("label_name1")->textFormat(), Qt::PlainText);
        const QString desc = label("label_desc")->text();
        // The description is markup itself, so the invited name must arrive escaped, while
        // label_name1 above is plain text and keeps its tags as they are. Both are checked here:
        // the escaped form is present and no raw tag is.
        QVERIFY2(desc.contains(QStringLiteral("&lt;img src=x&gt;丙")), qPrintable(desc));
        QVERIFY(!desc.contains(QStringLiteral("<img")));
        QVERIFY(desc.contains(QStringLiteral("#CC1210")));
        // The value is in milliseconds and is midnight UTC on 15 December 2024. West of UTC the
        // local date is still the 14th, so the comparison stops after the first digit of the day.
        QVERIFY(label("label_date")->text().startsWith(QStringLiteral("时间：2024年12月1")));
        emit wedding->lastAnimation()->onEvent(AnimationEvent_Finish);
        QVERIFY(finished.count() == 1 || finished.wait(2000));
        QCOMPARE(queue.queuedCount(), 0);
    }

    // Colours and styles from the server are used only when they are one.
    void serverStyles_data()
    {
        // colour tells whether validColour keeps the value, style whether isSafeStyle accepts it.
        // The two differ for declarations, which are styles but not colours.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("style");
        QTest::newRow("hex") << "#FF0000" << true << true;
        QTest::newRow("short hex") << "#f00" << true << true;
        QTest::newRow("named") << "gold" << true << true;
        QTest::newRow("declaration") << "color:#FF0000" << false << true;
        QTest::newRow("two declarations") << "color:red; font-weight:bold" << false << true;
        QTest::newRow("closes the attribute") << "color:red\" onclick=\"x" << false << false;
        QTest::newRow("opens a tag") << "color:red><img src=x" << false << false;
        // Five hex digits are no colour, so validColour falls back. Nothing in the value can end
        // the attribute or open a tag, so it still passes as a style.
        QTest::newRow("bad hex") << "#12345" << false << true;
        QTest::newRow("empty") << "" << false << false;
    }

    void serverStyles()
    {
        QFETCH(QString, value);
        QFETCH(bool, colour);
        QFETCH(bool, style);
        // A valid colour comes back exactly as written, so "#f00" is not expanded to six digits.
        // Anything else gives the second argument: "#12345" and the empty value both yield
        // "#6E0101".
        QCOMPARE(
            effectstyle::validColour(value, QStringLiteral("#6E0101")), colour ? value : QStringLiteral("#6E0101"));
        QCOMPARE(effectstyle::isSafeStyle(value), style);
        // The noble banner's styled entry text takes only a safe style.
        RDynamicEnterWidget noble;
        QCOMPARE(noble.applyEnterText(QStringLiteral("欢迎[x]光临"), value, QStringLiteral("小满")), style);
    }

    // The certificate's title and text are the sender's: shown, not applied.
    void certificateTextsEscaped()
    {
        RCherryCertificateEffect effect;
        FlashQueueItem item;
        item.params = QJsonObject { { "title", "<a href=x>标题</a>" }, { "content", "<img src=y>内容" },
            { "mainColor", "#E8457A" } };
        effect.setFlashInfo(item);
        QStringList texts;
        // The labels are collected without regard to their names and joined, so the checks hold
        // whichever label shows the title and whichever the content.
        for (QLabel* label : effect.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            texts << label->text();
        }
        const QString all = texts.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("&lt;a href=x&gt;标题&lt;/a&gt;")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("&lt;img src=y&gt;内容")));
        QVERIFY(!all.contains(QStringLiteral("<img")));
        effect.animation()->stop();
    }

    // The prop's price in yuan and diamonds.
    void purchasePrices_data()
    {
        // A hundred diamonds make one yuan and trailing zeros are dropped: 1234 gives 12.34, 150
        // gives 1.5 and 10000 gives 100.
        QTest::addColumn<int>("diamonds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 10000 << "100元/10000钻石";
        QTest::newRow("one decimal") << 150 << "1.5元/150钻石";
        QTest::newRow("two decimals") << 1234 << "12.34元/1234钻石";
        QTest::newRow("free") << 0 << "0元/0钻石";
    }
    void purchasePrices()
    {
        QFETCH(int, diamonds);
        QFETCH(QString, shown);
        QCOMPARE(MallGiftPurchase::priceText(diamonds), shown);
    }

    // The dialog follows the mall list: the limit bounds the count, a used-up
    // limit or an unknown prop buys nothing; a picture already on disk is
    // shown without a download.
    void purchaseFollowsTheMallList()
    {
        // QImage::save does not create folders, so the image folder must exist before the picture
        // is written.
        QDir().mkpath(LoveCardPaySuc::imageFolder());
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(LoveCardPaySuc::localImagePath(QStringLiteral("horn.png"))));
        // Only the last part of the name is used, so "../../x.png" ends up as x.png inside the
        // image folder. Where that last part is "..", as in "a/..", the result is an empty path.
        QCOMPARE(LoveCardPaySuc::localImagePath(QStringLiteral("../../x.png")),
            LoveCardPaySuc::imageFolder() + QDir::separator() + QStringLiteral("x.png"));
        QVERIFY(LoveCardPaySuc::localImagePath(QStringLiteral("a/..")).isEmpty());

        RLiveMgr* live = RLiveMgr::getInstance();
        MallGoodsInfo goods;
        goods.name = QStringLiteral("千里传音");
        goods.price = 150;
        goods.image = QStringLiteral("horn.png");
        goods.dailyLimit = 5;
        goods.introduction = QStringLiteral("<b>全站</b>可见");
        // Whatever its name suggests, isNewUserFlag gives access to the mall list, keyed by prop
        // id. The dialog finds its goods there under the id passed to its constructor.
        live->isNewUserFlag()->insert(QStringLiteral("H1"), goods);
        MallGiftPurchase dialog(QStringLiteral("H1"));
        const auto child = [&dialog](const char* name) { return dialog.findChild<QWidget*>(QLatin1String(name)); };
        QCOMPARE(qobject_cast<QLabel*>(child("name"))->text(), QStringLiteral("千里传音")); // the form's text
        // The signal makes the dialog read the list again; changing an entry alone does not
        // announce anything.
        emit live->sigMallListInfoUpdate();
        QCOMPARE(qobject_cast<QLabel*>(child("labelPrice"))->text(), QStringLiteral("1.5元/150钻石"));
        QCOMPARE(qobject_cast<QLabel*>(child("labelLimit"))->text(), QStringLiteral("今日限购5个"));
        auto* count = qobject_cast<QSpinBox*>(child("spinBox"));
        QCOMPARE(count->maximum(), 5);
        QCOMPARE(count->minimum(), 1);
        // No event loop has run since the signal, so the picture can only have come from the file
        // saved above.
        QVERIFY(!qobject_cast<QLabel*>(child("image"))->pixmap(Qt::ReturnByValue).isNull());
        // The introduction is applied as markup, unlike the names in the other dialogs: the bold
        // tags are gone from the plain text.
        QCOMPARE(qobject_cast<QTextBrowser*>(child("introduction"))->toPlainText(), QStringLiteral("全站可见"));

        goods.dailyLimit = 0;
        // The list holds its own copy of the goods, so the changed limit has to be inserted again
        // under the same id.
        live->isNewUserFlag()->insert(QStringLiteral("H1"), goods);
        emit live->sigMallListInfoUpdate();
        QCOMPARE(qobject_cast<QLabel*>(child("labelLimit"))->text(), QStringLiteral("今日限购数量已购完"));
        // The minimum was 1 before. A spin box keeps its range valid, so a maximum of 0 pulls the
        // minimum and the value down with it, and no count is left to buy.
        QCOMPARE(count->maximum(), 0);
        QCOMPARE(count->value(), 0);

        // An id that is not in the list is shown with a price of zero.
        MallGiftPurchase unknown(QStringLiteral("nothing"));
        emit live->sigMallListInfoUpdate();
        QCOMPARE(qobject_cast<QLabel*>(unknown.findChild<QWidget*>(QStringLiteral("labelPrice")))->text(),
            QStringLiteral("0元/0钻石"));
        // The manager outlives this test, so the entry is taken out again.
        live->isNewUserFlag()->remove(QStringLiteral("H1"));
    }

    // Each half of the love-card dialog shows its prop, unless it has none.
    void loveCardHalves()
    {
        LoveCardPaySuc dialog;
        const auto label = [&dialog](const char* name) { return dialog.findChild<QLabel*>(QLatin1String(name)); };
        LoveCardPayInfo info;
        // Only the left half is filled: id, name, an empty picture and a count of 2. The right
        // half keeps its empty id and therefore shows no text.
        info.left = { QStringLiteral("p1"), QStringLiteral("<b>情书</b>"), QString(), 2 };
        dialog.setPayInfo(info);
        QCOMPARE(label("labelCountLeft")->text(), QStringLiteral("<b>情书</b>X2"));
        QCOMPARE(label("labelCountLeft")->textFormat(), Qt::PlainText);
        QVERIFY(label("labelCountRight")->text().isEmpty());
        // A half without an id is skipped, not cleared: the new name is ignored and the text from
        // the first call stays.
        info.left.id.clear();
        info.left.name = QStringLiteral("另一个");
        dialog.setPayInfo(info);
        QCOMPARE(label("labelCountLeft")->text(), QStringLiteral("<b>情书</b>X2"));
        // The dialog must be visible first, since one that was never shown counts as hidden and
        // the check after the click would prove nothing.
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("pushButtonClose"))->click();
        QVERIFY(dialog.isHidden());
    }

    // An entry whose end lies beyond 2^31 seconds still counts down.
    void pendantFarEndTime()
    {
        QWidget panel;
        panel.resize(800, 600);
        // The panel is the parent and deletes the pendant when it goes out of scope.
        auto* pendant = new BabyWidgetPalyer(&panel);
        panel.show();
        auto message = RProtoMsgPtr::create();
        message->make(QStringLiteral("ActivityResult.proto"), QStringLiteral("ActivityResult.fullMoonEnterRoomList"));
        // 2^32 is 4294967296. Cut to 32 bits it would become 0, so a narrow type anywhere on the
        // way would be noticed. The cast comes before the shift because shifting a 32-bit int by
        // 32 is undefined.
        const qint64 countdown = (qint64(1) << 32);
        // JSON numbers are passed as double here, which holds whole numbers up to 2^53 exactly, so
        // the value arrives unchanged.
        message->fromJsonObject(QJsonObject { { QStringLiteral("allFullMoonInfos"),
            QJsonArray { QJsonObject { { QStringLiteral("type"), 1 }, { QStringLiteral("userName"), "u" },
                { QStringLiteral("countdownTime"), double(countdown) } } } } });
        pendant->updateFullMoonInfos(message);
        QVERIFY(!pendant->isHidden());
        const QString shown = pendant->frontCard()->findChild<QLabel*>(QStringLiteral("label_time"))->text();
        QVERIFY2(shown.startsWith(QStringLiteral("倒数")), qPrintable(shown));
        // Removes the two leading characters checked above and one trailing character, leaving the
        // digits. Text that is not a number gives 0 and fails the range check.
        const qint64 left = shown.mid(2).chopped(1).toLongLong();
        // The shown number is the time left, not a point in time. It may have dropped by less than
        // 60 since the message was built, but must never exceed the start value.
        QVERIFY2(left > countdown - 60 && left <= countdown, qPrintable(shown));
    }
};

PELTRA_TEST_MAIN(TestRoomEffects)
#include "tst_roomeffects.moc"
