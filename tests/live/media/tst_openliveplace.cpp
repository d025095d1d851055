// The open-live settings' place of the client's IP, asked from the embedded
// server: the reply's place is stored with the widget's offset; a failed
// reply shows the shared error text as a toast and changes nothing.
#include "live/manager/RLiveMgr.h"
#include "live/media/ROpenLiveOptions.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;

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
        QTest::mouseClick(locate, Qt::LeftButton);
        QTRY_COMPARE(button->text(), QStringLiteral("广东省 广州"));
        QCOMPARE(manager->m_location, QStringLiteral("广东省 广州"));
        QCOMPARE(manager->m_longitude, 113.26 + options.locationOffset());
        QCOMPARE(manager->m_latitude, 23.13 + options.locationOffset());
        QVERIFY(manager->m_bHasLocation);
    }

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

PELTRA_TEST_MAIN(TestOpenLivePlace)
#include "tst_openliveplace.moc"
