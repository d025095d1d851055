/*
 * Drives the heartbeat popup against an embedded server, first on its own and then through the
 * singleton hub that shows one popup at a time and queues the rest. Records built by signalInfo()
 * go in; results are read back from child widgets found by object name, from signals and from the
 * settings file. Three things outlive a single test: the static timings, the stored hint setting
 * and the hub. The first two are reset by init(), while the hub tests empty the hub themselves
 * through closeAll(). Each hub test also uses ids of its own, because the hub refuses a closed id
 * until a new run of it starts.
 */
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include "activity/HeartBeatSignals.h"
#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/IniSettings.h"
#include "widgets/WidgetFlash.h"
#include "widgets/clickedAnimation.h"
#include "widgets/rSignalsMgr.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using peltra::test::LocalServerFixture;

namespace {

const QString kUser = QStringLiteral("10001");
// Used exactly as spelled: together with kUser it is the key under which the popup keeps its hint
// setting, so another spelling here would test a value the popup never reads.
const QString kFirstKey = QStringLiteral("HeartBeart_First");
// A signal that the embedded server's world knows.
const QString kKnownSignal = QStringLiteral("hb-20001");

// The defaults describe a running task: 1 of 5 clicks done and 60 seconds left from now. A
// clickNum equal to finish, such as 5 and 5, makes the task completed, which the popup and the hub
// treat differently.
HeartbeatSignalInfo signalInfo(const QString& id, int clickNum = 1, qint64 finish = 5, int remainSecond = 60)
{
    HeartbeatSignalInfo info;
    info.uniqueId = id;
    info.clickNum = clickNum;
    info.finishTaskClickTimes = finish;
    info.remainSecond = remainSecond;
    info.userNickName = QStringLiteral("用户") + id;
    info.anchorNickName = QStringLiteral("主播");
    // In seconds, like remainSecond, so the two can be added up to the moment the signal ends.
    info.receiveTime = QDateTime::currentSecsSinceEpoch();
    return info;
}

QString text(const QWidget* popup, const char* name)
{
    const auto* label = popup->findChild<QLabel*>(QLatin1String(name));
    // A label that is not found gives a marker text, so the caller's comparison fails with a
    // readable value instead of reading through a null pointer.
    return label ? label->text() : QStringLiteral("<missing>");
}

QString heartFolder(const QString& name)
{
    // heartLevel() compares this string with currentFlashPath() character by character, so the
    // double slash has to stay even though the file system reads it as one.
    return QStringLiteral("ui//flash/heartBeat/") + name;
}

// An animation of two picture frames, so that the heart view really plays it.
void writeFrames(const QString& folder)
{
    // QImage::save() creates no folders, so the path must exist first. It is relative to the
    // working directory of the test.
    QDir().mkpath(folder);
    for (int i = 0; i < 2; ++i) {
        QImage frame(8, 8, QImage::Format_ARGB32);
        frame.fill(i == 0 ? Qt::red : Qt::blue);
        frame.save(folder + QStringLiteral("/%1.png").arg(i));
    }
}

QString firstSetting()
{
    // The fallback is none of the values the tests store, so a key that is missing shows up as
    // such in a failed comparison.
    return IniSettings(QStringLiteral("Tqsetting.ini")).getValue(kUser, kFirstKey, QStringLiteral("<none>"));
}

// With present false the key is removed and value is ignored.
void setFirstSetting(const QString& value, bool present = true)
{
    IniSettings settings(QStringLiteral("Tqsetting.ini"));
    if (present) {
        settings.setValue(kUser, kFirstKey, value);
    } else {
        settings.remove(kUser, kFirstKey);
    }
}

QTimer* countdown(HeartBeatSignals* popup)
{
    // The empty name matches any timer; the search stops at direct children so that a timer inside
    // a child widget, such as an animation, is not taken for the countdown.
    return popup->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

bool hintShown(const HeartBeatSignals* popup)
{
    const auto* hint = popup->findChild<clickedAnimation*>();
    // isHidden() rather than isVisible(): children of a popup that was never shown are not
    // visible, yet not hidden either, and the hint is also asked for on such a popup.
    return hint && !hint->isHidden();
}

} // namespace

// Qt Test runs the slots in the order of their declaration, each once per row of the slot with the
// same name and the ending _data. init() runs before every row, not just once per test.
class TestHeartBeatSignals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // The popup finds its stored hint setting through this user id, so it has to be the one
        // the setting helpers use.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kUser);
        // The folder name ends in a 0 followed by the count shown, without padding: 2 gives
        // app_ghlc_ax02 and 12 gives app_ghlc_ax012. These are the four that heartLevel() expects.
        for (const char* name : { "app_ghlc_ax02", "app_ghlc_ax05", "app_ghlc_ax012", "app_ghlc_ax00" }) {
            writeFrames(heartFolder(QLatin1String(name)));
        }
    }

    void init()
    {
        // Seen hint unless a test says otherwise, quick popups by default.
        setFirstSetting(QStringLiteral("false"));
        // The timings belong to the class, not to one popup, so a test that shortens the tick
        // would otherwise pass it on to the tests after it.
        HeartBeatSignals::Timings quick;
        quick.tickMs = 1000;
        quick.closeDelayMs = 300;
        quick.effectDelayMs = 100;
        HeartBeatSignals::setTimings(quick);
    }

    void cleanupTestCase()
    {
        // A test that fails returns before its closeAll() and can leave a popup in the hub; it is
        // deleted while the server is still running.
        if (rActivityWebResultManager::getInstance()->heartBeatWidget()) {
            delete rActivityWebResultManager::getInstance()->heartBeatWidget();
        }
        m_server.stop();
    }

    void countdownClosesOneTickAfterZero_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("0S") << 0;
        QTest::newRow("2S") << 2;
    }

    // For 2S the timeouts lead to 1S, to 0S and then to the close, which makes three; for 0S the
    // first timeout already closes.
    void countdownClosesOneTickAfterZero()
    {
        QFETCH(int, seconds);
        HeartBeatSignals::Timings t = HeartBeatSignals::timings();
        // At 40 ms a tick the 2S row is over after about 120 ms, far below the 5 seconds allowed
        // for the close.
        t.tickMs = 40;
        HeartBeatSignals::setTimings(t);
        HeartBeatSignals popup;
        QSignalSpy closed(&popup, &HeartBeatSignals::sigClose);
        // The record below says 60 seconds, yet the label must show the number given here: a popup
        // used without the hub counts down from setHeartBeatTime(), not from remainSecond.
        popup.setHeartBeatTime(seconds);
        popup.setHeartBeatSignalInfo(signalInfo(QStringLiteral("count")));
        QCOMPARE(text(&popup, "label_num"), QStringLiteral("%1S").arg(seconds));
        QVERIFY(popup.isVisible());
        QVERIFY(closed.isEmpty());

        QTimer* timer = countdown(&popup);
        QVERIFY(timer);
        // The test has not gone back to the event loop since the countdown began, so this spy
        // misses no tick.
        QSignalSpy ticks(timer, &QTimer::timeout);
        QVERIFY(closed.wait(5000));
        // 0S stays on screen for one full tick; every second before it for one more.
        QCOMPARE(ticks.count(), seconds + 1);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toString(), QStringLiteral("count"));
        QVERIFY(!popup.isVisible());
        QVERIFY(!timer->isActive());
    }

    void heartLevel_data()
    {
        QTest::addColumn<int>("clickNum");
        QTest::addColumn<qint64>("finish");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("animation");
        QTest::newRow("below the total") << 2 << qint64(5) << "2/5"
                                         << "app_ghlc_ax02";
        // A count above the total is cut to it, for the text as well as for the picture: 9 of 5
        // shows 5/5 and the animation of 5.
        QTest::newRow("above the total") << 9 << qint64(5) << "5/5"
                                         << "app_ghlc_ax05";
        QTest::newRow("two digits") << 12 << qint64(20) << "12/20"
                                    << "app_ghlc_ax012";
        QTest::newRow("no clicks") << 0 << qint64(5) << "0/5"
                                   << "app_ghlc_ax00";
        // A negative count leaves what the first record showed (2 of 5).
        QTest::newRow("negative") << -3 << qint64(5) << "2/5"
                                  << "app_ghlc_ax02";
    }

    void heartLevel()
    {
        QFETCH(int, clickNum);
        QFETCH(qint64, finish);
        QFETCH(QString, progress);
        QFETCH(QString, animation);
        HeartBeatSignals popup;
        popup.setHeartBeatTime(60);
        // The first record gives the popup a known state of 2 clicks, and the second, with the
        // same id, is the one under test. Without the first, the negative row would have no
        // earlier count to keep.
        popup.setHeartBeatSignalInfo(signalInfo(QStringLiteral("level"), 2, finish));
        popup.setHeartBeatSignalInfo(signalInfo(QStringLiteral("level"), clickNum, finish));
        QCOMPARE(text(&popup, "label_progress"), progress);
        auto* heart = popup.findChild<WidgetFlash*>(QStringLiteral("widget_heartBeat"));
        QVERIFY(heart);
        QCOMPARE(heart->currentFlashPath(), heartFolder(animation));
        // A completed task closes only after a delay, so even the 5/5 row is still on screen here.
        QVERIFY(popup.isVisible());
    }

    void completedTaskClosesWithItsEffect_data()
    {
        QTest::addColumn<bool>("anchorShowEffect");
        QTest::newRow("effect shown by the anchor") << true;
        QTest::newRow("no anchor effect") << false;
    }

    void completedTaskClosesWithItsEffect()
    {
        QFETCH(bool, anchorShowEffect);
        HeartBeatSignals popup;
        QStringList order;
        // The sender is a singleton that outlives this test. With the popup as context the
        // connection ends with the popup; otherwise an effect started by a later test would call a
        // lambda whose list no longer exists.
        connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigActivityAnimationStart, &popup,
            [&order](const QString& name, bool isPc) { order << name + (isPc ? "/pc" : "/room"); });
        // Both signals write to one list because their order is what is tested; two separate spies
        // could not tell which came first.
        connect(&popup, &HeartBeatSignals::sigClose, &popup, [&order](const QString& id) { order << "close " + id; });
        HeartbeatSignalInfo info = signalInfo(QStringLiteral("done"), 5, 5);
        info.anchorShowEffect = anchorShowEffect;
        popup.setHeartBeatTime(60);
        popup.setHeartBeatSignalInfo(info);
        QVERIFY(popup.isVisible());
        QCOMPARE(text(&popup, "label_progress"), QStringLiteral("5/5"));
        QTRY_VERIFY(!popup.isVisible());
        // Without the anchor's effect the later close of the completed task
        // may already have come too, on a slow run: only the first two count.
        QCOMPARE(order.mid(0, 2), (QStringList { "app_ghlc_axbk01/room", "close done" }));
    }

    // Only the word false, in any mix of upper and lower case, keeps the hint away. Any other
    // stored text shows it, and so does a missing key.
    void firstHint_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("false") << true << "false" << false;
        QTest::newRow("FALSE") << true << "FALSE" << false;
        QTest::newRow("fAlSe") << true << "fAlSe" << false;
        QTest::newRow("empty") << true << "" << true;
        QTest::newRow("missing") << false << "" << true;
        QTest::newRow("true") << true << "true" << true;
    }

    void firstHint()
    {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        // Has to come before the popup is built, since the constructor already decides whether the
        // hint is shown.
        setFirstSetting(stored, present);
        HeartBeatSignals popup;
        popup.setHeartBeatTime(60);
        popup.setHeartBeatSignalInfo(signalInfo(QStringLiteral("hint")));
        QCOMPARE(hintShown(&popup), shown);
        if (shown) {
            QCOMPARE(popup.findChild<clickedAnimation*>()->size(), QSize(322, 192));
        }
    }

    void firstHintClearedByTheAnchorOnly_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("stored");
        QTest::newRow("close button") << "pushButton_close"
                                      << "false";
        QTest::newRow("heart") << "pushButton_heartBeat"
                               << "false";
        // A popup that runs out of time leaves the hint due.
        QTest::newRow("countdown") << ""
                                   << "";
    }

    void firstHintClearedByTheAnchorOnly()
    {
        QFETCH(QString, action);
        QFETCH(QString, stored);
        setFirstSetting(QString());
        HeartBeatSignals::Timings t = HeartBeatSignals::timings();
        t.tickMs = 20;
        HeartBeatSignals::setTimings(t);
        HeartBeatSignals popup;
        // With ticks of 20 ms, 0 seconds closes the popup after one tick, while 60 seconds last 61
        // ticks, about 1.2 seconds, which leaves the click time to come first.
        popup.setHeartBeatTime(action.isEmpty() ? 0 : 60);
        popup.setHeartBeatSignalInfo(signalInfo(QStringLiteral("first")));
        QVERIFY(hintShown(&popup));
        if (!action.isEmpty()) {
            QTest::mouseClick(popup.findChild<QPushButton*>(action), Qt::LeftButton);
            QVERIFY(!hintShown(&popup));
        } else {
            QTRY_VERIFY(!popup.isVisible());
        }
        QCOMPARE(firstSetting(), stored);
        // A new popup reads the setting again, so this shows that the click was remembered beyond
        // the popup it was made in, and that running out of time was not.
        HeartBeatSignals later;
        QCOMPARE(hintShown(&later), !action.isEmpty() ? false : true);
    }

    // The popup's texts take their style: white 14 px in the room's font
    // (a style sheet Qt cannot read leaves the labels in the default font).
    void labelsTakeTheirStyle()
    {
        HeartBeatSignals popup;
        // Qt applies style sheets when a widget is polished, normally on its first show. This
        // popup is never shown, so it and each label are polished by hand before the fonts are
        // read.
        popup.ensurePolished();
        for (const char* name : { "label_userName", "label_anchorName", "label_progress" }) {
            auto* label = popup.findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(label, name);
            label->ensurePolished();
            QCOMPARE(label->font().family(), QStringLiteral("微软雅黑"));
            QCOMPARE(label->font().pixelSize(), 14);
        }
    }

    void headPictures_data()
    {
        QTest::addColumn<QString>("anchorUrl");
        QTest::addColumn<bool>("shown");
        QTest::newRow("relative path") << "image/head/10001.png" << true;
        QTest::newRow("full address") << "{http}/image/head/10003.png" << true;
        QTest::newRow("missing picture") << "image/head/none.png" << false;
    }

    void headPictures()
    {
        QFETCH(QString, anchorUrl);
        QFETCH(bool, shown);
        const QString http = m_server.server()->httpUrl();
        // The rows cannot hold the server's address as a fixed text, so they carry a placeholder
        // that is filled in here.
        anchorUrl.replace(QStringLiteral("{http}"), http);
        HeartbeatSignalInfo info = signalInfo(QStringLiteral("heads"));
        info.anchorHeadUrl = anchorUrl;
        info.userHeadUrl = QStringLiteral("image/head/10002.png");
        HeartBeatSignals popup;
        popup.setHeartBeatTime(60);
        popup.setHeartBeatSignalInfo(info);
        const auto picture = [&popup](const char* name) {
            return popup.findChild<QLabel*>(QLatin1String(name))->pixmap(Qt::ReturnByValue);
        };
        // The user's picture loads in every row. Waiting for it gives the downloads time to run,
        // so that the row with the missing picture does not find the anchor's label empty merely
        // because nothing has arrived yet.
        QTRY_VERIFY(!picture("label_userLogo").isNull());
        QCOMPARE(picture("label_userLogo").size(), QSize(60, 60));
        const QString full
            = anchorUrl.startsWith(QLatin1String("http")) ? anchorUrl : http + QLatin1Char('/') + anchorUrl;
        // The cached file is named after the upper-case MD5 of the full address, without an
        // extension. A relative path such as image/head/10001.png is therefore hashed with the
        // server's address and a slash in front, not as it stands in the record.
        const QString cached = QStringLiteral("res/logo/")
            + QString::fromLatin1(QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
        if (shown) {
            QTRY_VERIFY(!picture("label_anchorLogo").isNull());
            QVERIFY(QFile::exists(cached));
        } else {
            QVERIFY(picture("label_anchorLogo").isNull());
        }
    }

    // An accepted click closes the popup, unless the record says that the anchor shows the effect.
    // A refused click leaves it open and raises a notice.
    void heartClickAsksTheServer_data()
    {
        QTest::addColumn<QString>("uniqueId");
        QTest::addColumn<bool>("anchorShowEffect");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("notice");
        QTest::newRow("accepted") << kKnownSignal << false << true << QString();
        QTest::newRow("accepted, anchor effect") << kKnownSignal << true << false << QString();
        QTest::newRow("refused") << "hb-unknown" << false << false << QStringLiteral("心动信号任务已结束");
    }

    void heartClickAsksTheServer()
    {
        QFETCH(QString, uniqueId);
        QFETCH(bool, anchorShowEffect);
        QFETCH(bool, closes);
        QFETCH(QString, notice);
        // Earlier rows, and the heart click in firstHintClearedByTheAnchorOnly(), send the same
        // command. Without this, waitForRequest() could be satisfied by one of those and the id
        // compared below would be the wrong one.
        m_server.server()->clearRequests();
        QSignalSpy notices(RLiveMgr::getInstance(), &RLiveMgr::sigPopupNotify);
        HeartBeatSignals popup;
        QSignalSpy closed(&popup, &HeartBeatSignals::sigClose);
        HeartbeatSignalInfo info = signalInfo(uniqueId);
        info.anchorShowEffect = anchorShowEffect;
        popup.setHeartBeatTime(60);
        popup.setHeartBeatSignalInfo(info);

        QTest::mouseClick(popup.findChild<QPushButton*>(QStringLiteral("pushButton_heartBeat")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(QStringLiteral("HeartbeatSignalCmd.clickHeartbeatSignal")));
        QString sent;
        m_server.lastRequest(QStringLiteral("HeartbeatSignalCmd.clickHeartbeatSignal"))
            .message->getString(QStringLiteral("uniqueId"), sent, QString());
        QCOMPARE(sent, uniqueId);

        if (!notice.isEmpty()) {
            QVERIFY(notices.wait(5000));
            QCOMPARE(notices.at(0).at(0).toString(), notice);
        }
        // The click count is the server's: the popup shows what it showed.
        QCOMPARE(text(&popup, "label_progress"), QStringLiteral("1/5"));
        // With the 300 ms set in init() this waits up to 1200 ms. The closing row returns as soon
        // as the signal comes; the other two must pass the whole time without one, and wait() then
        // returns false.
        QCOMPARE(closed.wait(HeartBeatSignals::timings().closeDelayMs * 4), closes);
        QCOMPARE(popup.isVisible(), !closes);
        // Checked after the wait above, so that a notice arriving late is still caught.
        if (notice.isEmpty()) {
            QVERIFY(notices.isEmpty());
        }
    }

    void hubShowsOnePopupAtATime()
    {
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        // The hub is shared by the whole run, so this test depends on the earlier ones having left
        // no popup in it.
        QVERIFY(!hub->heartBeatWidget());
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("A1"), 1, 5, 40));
        // A QPointer becomes null when its object is deleted, which is how the end of this popup
        // is noticed further down.
        QPointer<HeartBeatSignals> first = hub->heartBeatWidget();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(!first->parentWidget());
        QCOMPARE(first->heartBeatSignalInfo().uniqueId, QStringLiteral("A1"));
        QVERIFY(qAbs(first->remainSeconds() - 39) <= 1); // shown once, counted down once

        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("B1")));
        QCOMPARE(hub->heartBeatWidget(), first.data());
        // The queue holds only the ids that wait; A1, being on screen, is not among them.
        QCOMPARE(hub->heartBeatQueue(), QVector<QString> { QStringLiteral("B1") });

        // A later broadcast for the signal on screen refreshes that popup.
        HeartbeatSignalInfo update = signalInfo(QStringLiteral("A1"), 3, 5, 25);
        update.userNickName = QStringLiteral("新昵称");
        hub->addHeartbeatSignalsInfo(update);
        QCOMPARE(hub->heartBeatWidget(), first.data());
        // The countdown starts again from the 25 seconds of the update instead of going on from
        // the 40 of the first record.
        QCOMPARE(text(first, "label_num"), QStringLiteral("25S"));
        QCOMPARE(text(first, "label_progress"), QStringLiteral("3/5"));
        QCOMPARE(text(first, "label_userName"), QStringLiteral("新昵称"));

        // Closing A shows B; A is neither shown again nor kept.
        QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        QVERIFY(hub->heartBeatWidget());
        QCOMPARE(hub->heartBeatWidget()->heartBeatSignalInfo().uniqueId, QStringLiteral("B1"));
        QVERIFY(hub->heartBeatWidget()->isVisible());
        // The closed popup is deleted later, from the event loop, so for a moment it exists beside
        // the one that follows it.
        QTRY_VERIFY(!first);
        QVERIFY(hub->heartBeatQueue().isEmpty());

        // A closed signal returns only with a new run.
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("A1"), 3));
        QVERIFY(hub->heartBeatQueue().isEmpty());
        // A count of 0 is what marks a new run: with 3 clicks the closed A1 was ignored just
        // above, with 0 it is queued behind B1.
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("A1"), 0));
        QCOMPARE(hub->heartBeatQueue(), QVector<QString> { QStringLiteral("A1") });

        closeAll();
    }

    void hubSkipsSignalsThatCannotBeShown()
    {
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("A2")));
        QPointer<HeartBeatSignals> first = hub->heartBeatWidget();
        QVERIFY(first);
        // Completed before its turn: dropped.
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("B2"), 5, 5));
        // Its time is up when its turn comes.
        HeartbeatSignalInfo late = signalInfo(QStringLiteral("C2"), 1, 5, 30);
        // Received 31 seconds ago with 30 seconds to go, so its time ran out one second ago.
        late.receiveTime -= 31;
        hub->addHeartbeatSignalsInfo(late);
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("D2")));
        // B2, with 5 of 5 clicks, was dropped on arrival. C2 still waits although its time is
        // over, because the time left is looked at only when its turn comes.
        QCOMPARE(hub->heartBeatQueue(), (QVector<QString> { QStringLiteral("C2"), QStringLiteral("D2") }));

        first->close();
        // close() has already picked the next popup before it returns: C2 was passed over and D2
        // shown, with no event loop in between.
        QVERIFY(hub->heartBeatWidget());
        QCOMPARE(hub->heartBeatWidget()->heartBeatSignalInfo().uniqueId, QStringLiteral("D2"));
        QVERIFY(hub->heartBeatQueue().isEmpty());
        // For an id it does not keep, the hub returns a record with an empty uniqueId.
        QVERIFY(hub->heartBeatInfo(QStringLiteral("B2")).uniqueId.isEmpty());
        // The late one counts as closed: only a new run brings it back.
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("C2"), 2));
        QVERIFY(hub->heartBeatQueue().isEmpty());
        closeAll();
    }

    void theRoomsEndTakesEveryTask()
    {
        // When the live's room windows close, the popup goes without
        // showing the next signal, and none of the waiting ones comes later.
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("A4")));
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("B4")));
        QPointer<HeartBeatSignals> shown = hub->heartBeatWidget();
        QVERIFY(shown && shown->isVisible());
        // Unlike close(), which brings up the next signal, this has to empty the queue as well.
        hub->closeRoomWindows();
        QVERIFY(!hub->heartBeatWidget());
        // Deletion is deferred, so right after the call the popup may still exist; it only has to
        // be off the screen.
        QVERIFY(!shown || !shown->isVisible());
        QVERIFY(hub->heartBeatQueue().isEmpty());
        QTRY_VERIFY(!shown);
        // A signal of the next live shows as usual.
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("C4")));
        QVERIFY(hub->heartBeatWidget() && hub->heartBeatWidget()->isVisible());
        closeAll();
    }

    void staleCloseLeavesTheNextPopup()
    {
        // A popup that closes again after its hub moved on (a pending
        // single shot) must not take the next popup with it.
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("A3")));
        hub->addHeartbeatSignalsInfo(signalInfo(QStringLiteral("B3")));
        // A plain pointer is enough here: the popup is deleted only from the event loop, which
        // does not run before the second close().
        HeartBeatSignals* first = hub->heartBeatWidget();
        QVERIFY(first);
        first->close();
        QPointer<HeartBeatSignals> second = hub->heartBeatWidget();
        QVERIFY(second);
        first->close(); // still before its deferred deletion
        // If the hub took every close for that of the popup on screen, B3 would be gone here.
        QCOMPARE(hub->heartBeatWidget(), second.data());
        QVERIFY(second->isVisible());
        closeAll();
    }

private:
    // Closes the popups until none is left.
    void closeAll()
    {
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        // Each close makes the hub show the next waiting signal, so the loop goes through the
        // whole queue and ends once the hub has no popup left.
        while (HeartBeatSignals* popup = hub->heartBeatWidget()) {
            popup->close();
        }
        // The closed popups wait for a deferred deletion that normally needs the event loop.
        // Sending those events by name deletes them now, before the next test begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One server serves all tests, so the requests it has recorded stay until clearRequests() is
    // called.
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestHeartBeatSignals)
#include "tst_heartbeatsignals.moc"
