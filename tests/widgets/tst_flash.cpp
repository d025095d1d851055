/*
 * Plays small generated animations through the flash view, the flash button and the level badge,
 * and checks which folder is on show, whether the view is visible and how often playback started.
 * Frames and tables are written to relative paths, and the table managers and global configuration
 * are singletons, so state carries over between tests. Qt Test runs the slots in declaration
 * order, and the order matters: frames saved under anim/heart by the first test are played again
 * by later ones.
 */
#include "support/LogCapture.h"
#include "support/TestMain.h"

#include "support/TableFixture.h"

#include "activity/rActivityWebResultManager.h"
#include "app/startup/RStartupHooks.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rglobal/RFunLevelMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/RFunLevelIconDynamic.h"
#include "widgets/WidgetFlash.h"
#include "widgets/rFlashButton.h"

#include <QLabel>
#include <QSignalSpy>

using peltra::test::writeTable;

namespace {

// An animation of two picture frames in a folder.
void writeFrames(const QString& folder)
{
    // QImage::save does not create directories, so the folder must exist first.
    QDir().mkpath(folder);
    for (int i = 0; i < 2; ++i) {
        QImage frame(8, 8, QImage::Format_ARGB32);
        frame.fill(i == 0 ? Qt::red : Qt::blue);
        // The frames become 0.png and 1.png. QVERIFY returns only from this helper, so after a
        // failed save the calling test is marked failed but still runs on.
        QVERIFY(frame.save(folder + QStringLiteral("/%1.png").arg(i)));
    }
}

QJsonObject flashRow(const QString& name)
{
    QJsonObject row;
    row.insert(QStringLiteral("flashName"), name);
    row.insert(QStringLiteral("version"), QStringLiteral("1"));
    return row;
}

// Counts the recorded signals whose first argument is the start event. This tells a real restart
// from a call that left the running animation alone.
int starts(const QSignalSpy& spy)
{
    return int(std::count_if(spy.begin(), spy.end(), [](const QList<QVariant>& args) {
        return args.at(0).value<kestra::FlashViewEvent>() == kestra::FlashViewEventStart;
    }));
}

} // namespace

class TestFlash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant, so both types must be registered before
        // a spy is built on onEvent.
        qRegisterMetaType<kestra::FlashViewEvent>("kestra::FlashViewEvent");
        qRegisterMetaType<kestra::FlashViewEventData*>("kestra::FlashViewEventData*");
        // No image server: a package that is not on disk cannot be fetched.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QString());
        // missing_pack is listed but gets no frames below, which makes it a known name whose
        // package is absent. The table has to be loaded before getFlashPath is asked for the
        // folders.
        QVERIFY(RFlashConfigMgr::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/FlashConfig.json"), QStringLiteral("FlashConfig"),
                QJsonArray { flashRow(QStringLiteral("gift_car")), flashRow(QStringLiteral("missing_pack")),
                    flashRow(QStringLiteral("funlevel_tier")) })));
        writeFrames(RFlashConfigMgr::getInstance()->getFlashPath(QStringLiteral("gift_car")));
        writeFrames(RFlashConfigMgr::getInstance()->getFlashPath(QStringLiteral("funlevel_tier")));
    }

    void localAnimationPlaysOnceUntilStopped()
    {
        writeFrames(QStringLiteral("anim/heart"));
        WidgetFlash flash;
        QSignalSpy events(&flash, &kestra::FlashView::onEvent);
        flash.playLocalFlash(QStringLiteral("heart"), QStringLiteral("anim/heart"), 0.5f, 0);
        QCOMPARE(flash.currentFlashPath(), QStringLiteral("anim/heart"));
        QVERIFY(flash.isVisible());
        QVERIFY(flash.isPlaying());
        QCOMPARE(starts(events), 1);

        // The same folder again: already on, nothing restarts.
        flash.playLocalFlash(QStringLiteral("heart"), QStringLiteral("anim/heart"), 0.5f, 0);
        QCOMPARE(starts(events), 1);

        // Stopping clears the current path, so the same folder no longer counts as already on. The
        // next call therefore starts it again and the spy's total goes from 1 to 2.
        flash.stopFlash();
        QVERIFY(flash.currentFlashPath().isEmpty());
        QVERIFY(!flash.isVisible());
        QVERIFY(!flash.isLoaded());
        flash.playLocalFlash(QStringLiteral("heart"), QStringLiteral("anim/heart"), 0.5f, 0);
        QCOMPARE(starts(events), 2);
    }

    void brokenLocalAnimationShowsNothing()
    {
        WidgetFlash flash;
        // Must come before the call that logs. The text has to match exactly, and the test fails
        // if the message never arrives.
        QTest::ignoreMessage(QtInfoMsg, "播放本地动画失败!");
        flash.playLocalFlash(QStringLiteral("none"), QStringLiteral("anim/none"), 1.0f, 0);
        QVERIFY(flash.currentFlashPath().isEmpty());
        QVERIFY(!flash.isVisible());
    }

    void configuredAnimationPlaysWhenReady()
    {
        WidgetFlash flash;
        const QString folder = RFlashConfigMgr::getInstance()->getFlashPath(QStringLiteral("gift_car"));
        flash.playFlash(QStringLiteral("gift_car"), 0.5f, 0);
        // Prepared asynchronously.
        QVERIFY(flash.currentFlashPath().isEmpty());
        // QTRY_COMPARE runs the event loop while it waits; a plain QCOMPARE here would look before
        // the preparation had finished.
        QTRY_COMPARE(flash.currentFlashPath(), folder);
        QVERIFY(flash.isVisible());
        QVERIFY(flash.isPlaying());
    }

    void failedPackageClearsTheAnimation()
    {
        WidgetFlash flash;
        // Uses the frames that localAnimationPlaysOnceUntilStopped saved. An animation must be on
        // show first, or the later check for an empty path would prove nothing.
        flash.playLocalFlash(QStringLiteral("heart"), QStringLiteral("anim/heart"), 0.5f, 0);
        QCOMPARE(flash.currentFlashPath(), QStringLiteral("anim/heart"));
        // Created after the heart animation has started, so that start is not counted and the
        // expected number is 0.
        QSignalSpy events(&flash, &kestra::FlashView::onEvent);
        flash.playFlash(QStringLiteral("missing_pack"), 0.5f, 0);
        QTRY_VERIFY(flash.currentFlashPath().isEmpty());
        QCOMPARE(starts(events), 0);
        // Unknown names have no folder: with nothing on show, nothing happens.
        flash.playFlash(QStringLiteral("never_configured"), 0.5f, 0);
        QVERIFY(flash.currentFlashPath().isEmpty());
    }

    void activityAnimationComesFromTheActivityCache()
    {
        rActivityWebResultManager* activity = rActivityWebResultManager::getInstance();
        QCOMPARE(activity->getFlashCachePath(QStringLiteral("abc")), QStringLiteral("res/flashext/abc_"));
        QCOMPARE(activity->getFlashCachePath(QString()), QString());
        QCOMPARE(activity->getFlashUrl(QString()), QString());
        // The server is set only for the URL check and emptied again afterwards, because the
        // singleton keeps the value for the tests that follow.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img.test"));
        QCOMPARE(activity->getFlashUrl(QStringLiteral("abc")), QStringLiteral("http://img.test/app/logo/flash/abc"));
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QString());
        // A name that is no plain name cannot lead the folder elsewhere.
        const QString unsafe = activity->getFlashCachePath(QStringLiteral("../../etc"));
        QVERIFY(unsafe.startsWith(QStringLiteral("res/flashext/")));
        QVERIFY(!unsafe.contains(QStringLiteral("..")));

        // This is the folder that getFlashCachePath forms for "rain": the prefix res/flashext/,
        // the name, then an underscore.
        writeFrames(QStringLiteral("res/flashext/rain_"));
        WidgetFlash flash;
        // Without the activity look-up registered the view logs and plays nothing.
        peltra::test::LogCapture log;
        log.start();
        // The look-up is static, so an empty one replaces whatever was registered for every
        // WidgetFlash, not just this view.
        WidgetFlash::setActivityLookup({});
        flash.playActivityFlash(QStringLiteral("rain"), 1.0f);
        // Lets queued work run, so that the empty path below is a result and not merely a check
        // made too early.
        QCoreApplication::processEvents();
        QVERIFY(flash.currentFlashPath().isEmpty());
        QCOMPARE(log.lines().filter(QStringLiteral("no activity look-up is registered")).size(), 1);

        // Registers the look-up again; the same call that played nothing above now finds the
        // folder.
        RStartupHooks::install();
        flash.playActivityFlash(QStringLiteral("rain"), 1.0f);
        QTRY_COMPARE(flash.currentFlashPath(), QStringLiteral("res/flashext/rain_"));
    }

    void flashButtonPlaysAtHalfScale()
    {
        rFlashButton button;
        QCOMPARE(button.size(), QSize(72, 25));
        QCOMPARE(button.flashWidget()->objectName(), QStringLiteral("flashWidget"));
        QCOMPARE(button.flashWidget()->geometry(), QRect(6, 4, 16, 16));
        // No scale is passed here, so the 0.5 read back below comes from the button itself.
        button.playLocalFlash(QStringLiteral("heart"), QStringLiteral("anim/heart"));
        QCOMPARE(button.flashWidget()->currentFlashPath(), QStringLiteral("anim/heart"));
        QCOMPARE(button.flashWidget()->scale(), 0.5f);
    }

    void dynamicBadgePlaysTheLevelAnimation()
    {
        QJsonArray rows;
        for (int level = 1; level <= 170; ++level) {
            QJsonObject row;
            row.insert(QStringLiteral("level"), level);
            row.insert(QStringLiteral("levelName"), QStringLiteral("等级%1").arg(level));
            row.insert(QStringLiteral("tierName"), QStringLiteral("等级"));
            row.insert(QStringLiteral("numberImage"), QStringLiteral("%1.png").arg(level));
            // Levels 51 to 170 share one animation and levels 1 to 50 have none, so 170 and 30
            // used below fall on either side of the limit.
            row.insert(QStringLiteral("flashName"), level > 50 ? QStringLiteral("funlevel_tier") : QString());
            rows.append(row);
        }
        QVERIFY(RFunLevelMgr::getInstance()->loadFunLevelInfoListTable(
            writeTable(QStringLiteral("tables/FunLevel.json"), QStringLiteral("FunLevel"), rows)));
        // Only level 170 gets a number picture on disk, which is why the label is filled for it
        // and empty for level 30.
        const QString number = RFunLevelMgr::getInstance()->getLocalFunLevelNumberPathById(170);
        QDir().mkpath(QFileInfo(number).absolutePath());
        QImage digits(7, 6, QImage::Format_RGB32);
        digits.fill(Qt::yellow);
        QVERIFY(digits.save(number));

        RFunLevelIconDynamic badge;
        // Level 0 lies below the first row and yields an empty name.
        badge.setLevel(0);
        QVERIFY(badge.getLevelName().isEmpty());
        // A level above the table falls back to the highest row: 200 is shown as 170, with that
        // row's name, number picture and animation.
        badge.setLevel(200);
        QCOMPARE(badge.getLevelName(), QStringLiteral("等级170"));
        QTRY_COMPARE(badge.flashWidget()->currentFlashPath(),
            RFlashConfigMgr::getInstance()->getFlashPath(QStringLiteral("funlevel_tier")));
        auto* numberLabel = badge.findChild<QLabel*>(QStringLiteral("label_number"));
        QVERIFY(!numberLabel->pixmap(Qt::ReturnByValue).isNull());

        // A level without an animation stops it; a missing number picture empties the label.
        badge.setLevel(30);
        // Stopping takes effect within setLevel, so no waiting is needed here, unlike the start
        // above.
        QVERIFY(badge.flashWidget()->currentFlashPath().isEmpty());
        QVERIFY(!badge.flashWidget()->isVisible());
        QVERIFY(numberLabel->pixmap(Qt::ReturnByValue).isNull());

        badge.setSmallMode();
        QCOMPARE(badge.size(), QSize(20, 20));
    }
};

PELTRA_TEST_MAIN(TestFlash)
#include "tst_flash.moc"
