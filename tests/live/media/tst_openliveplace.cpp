// The open-live settings' place of the client's IP, asked from the embedded
// server: the reply's place is stored with the widget's offset; a failed
// reply shows the shared error text as a toast and changes nothing.
#include "live/manager/RLiveMgr.h"
#include "live/media/ROpenLiveOptions.h"
#include "live/media/rrARTCController.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using peltra::test::LocalServerFixture;

// The test slots share one embedded server and the RLiveMgr and rrARTCController singletons, while
// each slot builds its own ROpenLiveOptions. What a slot writes into a singleton outlives it, so
// the slots that set a place before presenting the settings clear it again at their end.
class TestOpenLivePlace : public QObject
{
    Q_OBJECT

    LocalServerFixture m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }

    void placeOfTheIp()
    {
        ROpenLiveOptions options;
        RLiveMgr* manager = RLiveMgr::getInstance();
        auto* button = options.findChild<QPushButton*>(QStringLiteral("cityButton"));
        auto* locate = options.findChild<QPushButton*>(QStringLiteral("pushButton_city"));
        // The click only starts the request; the answer arrives while QTRY_COMPARE runs the event
        // loop. Once the button shows the place, the manager's fields are compared without further
        // waiting, so they must be stored by the time the button text can be seen.
        QTest::mouseClick(locate, Qt::LeftButton);
        QTRY_COMPARE(button->text(), QStringLiteral("广东省 广州"));
        QCOMPARE(manager->m_location, QStringLiteral("广东省 广州"));
        // The expected value takes the offset from this very widget: with an offset of 0.01, the
        // stored longitude would have to be 113.27 and the latitude 23.14.
        QCOMPARE(manager->m_longitude, 113.26 + options.locationOffset());
        QCOMPARE(manager->m_latitude, 23.13 + options.locationOffset());
        QVERIFY(manager->m_bHasLocation);
    }

    // Presenting the settings asks the whitelist, refills the beauty-live
    // sizes (the whitelisted anchor also gets 1920 x 1080) and copies the
    // controller's current parameters and the stored place in.
    void presentingCopiesTheCurrentParameters_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("960x720") << QSize(960, 720) << 20 << 1200 << "高清960*720(4:3)";
        QTest::newRow("1920x1080, whitelisted") << QSize(1920, 1080) << 22 << 2500 << "超清1920*1080(16:9)";
    }

    void presentingCopiesTheCurrentParameters()
    {
        QFETCH(QSize, size);
        QFETCH(int, fps);
        QFETCH(int, bitrate);
        QFETCH(QString, chosen);
        rrARTCController* controller = rrARTCController::getInstance();
        controller->setPortrait(false);
        controller->setResolution(size.width(), size.height());
        controller->setFPS(fps);
        controller->setBitrate(bitrate);
        RLiveMgr::getInstance()->m_location = QStringLiteral("广东省 深圳");
        ROpenLiveOptions options;
        options.initLocation();
        // The settings become visible only with the server's answer, so this wait also guards the
        // direct comparisons below: before it, the sizes and the parameters may not be filled in
        // yet.
        QTRY_VERIFY(options.isVisible());
        auto* box = options.findChild<QComboBox*>(QStringLiteral("comboBox_resolution"));
        QCOMPARE(box->count(), 6);
        QCOMPARE(box->itemText(5), QStringLiteral("超清1920*1080(16:9)"));
        QCOMPARE(box->currentText(), chosen);
        QCOMPARE(options.findChild<QSpinBox*>(QStringLiteral("spinBox_fps"))->value(), fps);
        QCOMPARE(options.findChild<QSpinBox*>(QStringLiteral("spinBox_Bitrate"))->value(), bitrate);
        QVERIFY(!options.findChild<QCheckBox*>(QStringLiteral("checkBox_orientation"))->isChecked());
        QCOMPARE(options.findChild<QPushButton*>(QStringLiteral("cityButton"))->text(), QStringLiteral("广东省 深圳"));
        QVERIFY(options.provinces().size() >= 30);
        // The controller outlives the test, so the size goes back to 640 x 480 and the place is
        // emptied for the tests that follow.
        controller->setResolution(640, 480);
        RLiveMgr::getInstance()->m_location.clear();
    }

    // The live window hid the settings (the anchor went on to the channel
    // chooser or on air) before the answer of a second presenting came: the
    // answer fills the controls but leaves the settings hidden. Presenting
    // them again shows them.
    void hiddenBeforeTheAnswerStaysHidden()
    {
        RLiveMgr* manager = RLiveMgr::getInstance();
        manager->m_location.clear();
        ROpenLiveOptions options;
        options.initLocation();
        QTRY_VERIFY(options.isVisible());
        auto* button = options.findChild<QPushButton*>(QStringLiteral("cityButton"));
        QCOMPARE(button->text(), QStringLiteral("请选择地标"));
        // A second place, different from the placeholder shown so far, makes the second answer
        // recognisable: the button can read it only after that answer has filled the controls.
        manager->m_location = QStringLiteral("广东省 珠海");
        options.initLocation();
        options.hide();
        QTRY_COMPARE(button->text(), QStringLiteral("广东省 珠海"));
        QVERIFY(!options.isVisible());
        options.initLocation();
        QTRY_VERIFY(options.isVisible());
        manager->m_location.clear();
    }

    // The server's own text wins when there is one. With an empty text the toast depends on the
    // state: -200 gives the network text, 2000 the general one.
    void failedReplyShowsTheErrorText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toast");
        QTest::newRow("own message") << 1200 << "定位服务维护中"
                                     << "定位服务维护中";
        QTest::newRow("network") << -200 << ""
                                 << "网络错误，请稍后再试";
        QTest::newRow("state 2000") << 2000 << ""
                                    << "失败";
    }

    void failedReplyShowsTheErrorText()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, toast);
        m_server.onReply(
            QStringLiteral("MyCmd.getLocationInfoByIp"), RRServerResponse(state, state, RProtoMsgPtr(), text, text));
        RLiveMgr* manager = RLiveMgr::getInstance();
        // An old place is stored beforehand, so that "unchanged" can be told from "cleared". The
        // button still shows its placeholder at the end, because this test never calls
        // initLocation(), which copies the stored place in.
        manager->m_location = QStringLiteral("之前的地标");
        ROpenLiveOptions options;
        auto* button = options.findChild<QPushButton*>(QStringLiteral("cityButton"));
        QSignalSpy toasts(manager, &RLiveMgr::sigShowToast);
        QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("pushButton_city")), Qt::LeftButton);
        QTRY_COMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(), toast);
        QCOMPARE(button->text(), QStringLiteral("请选择地标"));
        QCOMPARE(manager->m_location, QStringLiteral("之前的地标"));
    }
};

// QTest finds the slots through the meta-object code in the .moc file, which has to be included
// after the class because the class is declared in this source file.
PELTRA_TEST_MAIN(TestOpenLivePlace)
#include "tst_openliveplace.moc"
