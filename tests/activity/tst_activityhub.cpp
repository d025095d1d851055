// The activity hub's popups and rain results: the snow rain's failure popup
// shown as its own kind and closing itself, the results that come by
// themselves leaving the keys and the top to what the host has open, and
// rain result requests that overlap, whose older replies must not land.
#include "Shot.h"
#include "support/LocalServerFixture.h"
#include "support/Placement.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/TinyHttpServer.h"

#include "activity/ActivityRainDataModel.h"
#include "activity/rActivityRainObtainWidget.h"
#include "activity/rActivityRainPopups.h"
#include "activity/rActivityWebResult.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rAnnualBoxAward.h"
#include "activity/rAnnualEvent.h"
#include "activity/rFaildWidget.h"
#include "live/manager/RLiveMgr.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/Arrival.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::pngBytes;

namespace {

QJsonArray rankOf(const QString& prefix, int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        rows.append(QJsonObject { { "userId", QStringLiteral("%1-%2").arg(prefix).arg(i) },
            { "nickName", QStringLiteral("%1 %2").arg(prefix).arg(i) } });
    }
    return rows;
}

// The id a request asked for, answered with rows named after it.
RLocalServer::Handler rowsNamedAfter(const QString& command, const char* idField)
{
    return [command, idField](const RLocalRequest& request) {
        QString id;
        request.message->getString(QLatin1String(idField), id);
        return LocalServerFixture::reply(1,
            LocalServerFixture::message(command,
                { { QLatin1String(idField), id }, { "awardName", id }, { "text", id },
                    { "rankList", rankOf(id, 2) } }));
    };
}

template <typename Model> QStringList keysOf(const Model* model)
{
    QStringList keys;
    for (int i = 0; i < model->rowCount(); ++i) {
        keys << model->index(i).data().toString();
    }
    return keys;
}

} // namespace

class TestActivityHub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("roomId"), QStringLiteral("LP10001"));
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        PCInfo& pc = config->getPCInfo();
        pc.x = 100;
        pc.y = 50;
        pc.width = 1000;
        pc.height = 700;
    }

    void cleanupTestCase()
    {
        rActivityWebResultManager::getInstance()->releasePageWindows();
        m_server.stop();
    }

    // Kind 5 centres the failure popup on the live window's rectangle and
    // closes it after its time-out; the OK button hides it earlier, and a
    // second show restarts the time.
    void failurePopupShowsAndClosesItself()
    {
        // The live window on the screen, where the record of its place says.
        QWidget live;
        live.setGeometry(100, 50, 1000, 700);
        peltra::markLiveWindow(&live);
        live.show();
        RLiveMgr::getInstance()->m_livePanel = &live;
        const auto noLive = qScopeGuard([] { RLiveMgr::getInstance()->m_livePanel = nullptr; });
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        hub->showActivityWidget(5);
        rFaildWidget* popup = hub->faildWidget();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        // Drawn inside the live window, centred in it.
        peltra::test::verifyInOverlayOf(popup, &live);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(popup->objectName(), QStringLiteral("faildWidget"));
        QCOMPARE(popup->geometry().center(), live.rect().center());
        QVERIFY(popup->autoCloseTimer().isActive());
        QCOMPARE(popup->autoCloseTimer().interval(), rFaildWidget::kAutoCloseMs);
        peltra::test::keepShot(popup, QStringLiteral("faildwidget"));

        QTest::mouseClick(popup->okButton(), Qt::LeftButton);
        QVERIFY(!popup->isVisible());

        popup->autoCloseTimer().setInterval(40);
        hub->showActivityWidget(5);
        QCOMPARE(hub->faildWidget(), popup);
        QVERIFY(popup->isVisible());
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!popup->autoCloseTimer().isActive());
        QCOMPARE(popup->autoCloseTimer().interval(), rFaildWidget::kAutoCloseMs);
    }

    // Each of the hub's popups is drawn inside the main window the host is
    // in: the live window on air, the home window before a live. One that
    // waits for its close button (the card and the reward that answer a page
    // the host clicked in, the missed activity rain) lies among the window's
    // results, one at a time; one that goes after a while keeps its timer
    // and lies centred in the window.
    void resultPopupsLieInTheHostsWindow_data()
    {
        QTest::addColumn<QStringList>("shows");
        QTest::addColumn<bool>("waits");
        QTest::newRow("page's rain card") << QStringList { "card 1" } << true;
        QTest::newRow("won rain card") << QStringList { "card 2" } << false;
        QTest::newRow("missed rain card") << QStringList { "card 3" } << false;
        QTest::newRow("annual event result") << QStringList { "card 4" } << false;
        QTest::newRow("missed snow rain") << QStringList { "card 5" } << false;
        QTest::newRow("missed activity rain") << QStringList { "reward 3" } << true;
        QTest::newRow("reward with its thanks") << QStringList { "reward 0" } << false;
        QTest::newRow("page's reward after the thanks") << QStringList { "reward 0", "reward 1" } << false;
    }
    void resultPopupsLieInTheHostsWindow()
    {
        QFETCH(QStringList, shows);
        QFETCH(bool, waits);
        QWidget home(nullptr, Qt::FramelessWindowHint);
        home.setGeometry(1140, 50, 325, 752);
        peltra::markMainWindow(&home);
        home.show();
        QWidget live;
        live.setGeometry(100, 50, 1000, 700);
        peltra::markLiveWindow(&live);
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        RLiveMgr::getInstance()->m_livePanel = &live;
        const auto noLive = qScopeGuard([] { RLiveMgr::getInstance()->m_livePanel = nullptr; });
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        const auto show = [hub](const QString& what) -> QWidget* {
            const int kind = what.section(QLatin1Char(' '), 1).toInt();
            if (what.startsWith(QLatin1String("card"))) {
                hub->showActivityWidget(kind);
                return kind == 1 || kind == 2 ? static_cast<QWidget*>(hub->webResult(kind))
                    : kind == 3               ? static_cast<QWidget*>(hub->textResult())
                    : kind == 4               ? static_cast<QWidget*>(hub->annualEvent())
                                              : static_cast<QWidget*>(hub->faildWidget());
            }
            hub->showResultWidget(kind, QString());
            return kind == 3 ? static_cast<QWidget*>(hub->rainMissWidget())
                             : static_cast<QWidget*>(hub->rainObtainWidget());
        };
        QPointer<QWidget> popup;
        for (const QString& what : shows)
            popup = show(what);
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        peltra::test::verifyInOverlayOf(popup, &live);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(popup->pos(), peltra::test::centredInWindow(popup, &live));
        QCOMPARE(peltra::isResult(popup), waits);
        QCOMPARE(peltra::resultsOf(&live).contains(popup), waits);

        // Off air the next one lies inside the home window, the window the
        // host is in (what the live window held goes with the live).
        hub->closeRoomWindows();
        live.hide();
        popup = show(shows.last());
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        if (popup->width() > home.width()) {
            // (Wider than the home window: a window of its own beside it.)
            QVERIFY(popup->isWindow());
            QCOMPARE(peltra::ownerWindowOf(popup), &home);
        } else {
            QCOMPARE(peltra::overlayWindowOf(popup), &home);
        }
        QCOMPARE(peltra::isResult(popup), waits);
        hub->closeRoomWindows();
        if (hub->faildWidget())
            hub->faildWidget()->hide();
    }

    // The award a rain's result notice brings comes by itself and waits for
    // its close among the live window's results, beneath a later result
    // until that one is closed.
    void rainAwardNoticeWaitsAmongTheResults()
    {
        QWidget live;
        live.setGeometry(100, 50, 1000, 800);
        peltra::markLiveWindow(&live);
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        auto* award = new rAnnualBoxAward(nullptr);
        award->show();
        QCOMPARE(peltra::overlayWindowOf(award), &live);
        QVERIFY(peltra::isResult(award));
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        hub->showResultWidget(3, QString());
        QVERIFY(hub->rainMissWidget()->isVisible());
        QVERIFY(!award->isVisible());
        QVERIFY(peltra::waitsBeneath(award));
        hub->rainMissWidget()->close();
        QVERIFY(award->isVisible());
        delete award;
    }

    // Two requests of one kind overlap and the older reply comes last: only
    // the newer one fills the list and the result, never a mix of both.
    void overlappingRainResultsKeepTheLatest_data()
    {
        QTest::addColumn<bool>("award");
        QTest::newRow("red-envelope rain") << false;
        QTest::newRow("activity rain award") << true;
    }

    void overlappingRainResultsKeepTheLatest()
    {
        QFETCH(bool, award);
        const QString command = award ? QStringLiteral("ActivityRainCmd.getRainAwardDetail")
                                      : QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo");
        m_server.on(command, rowsNamedAfter(command, award ? "rainId" : "hongbaoId"));
        m_server.server()->clearRequests();
        rActivityWebResultManager* hub = rActivityWebResultManager::getInstance();
        QSignalSpy finished(hub, &rActivityWebResultManager::sigRequestDataFinshed);
        const auto request = [hub, award](const QString& id) {
            if (award) {
                hub->requestRainAwardDetail(id, 1);
            } else {
                hub->requestHongBaoRainResult(id, 1);
            }
        };

        m_server.setReplyDelay(command, 400);
        request(QStringLiteral("old"));
        QVERIFY(m_server.waitForRequest(command));
        m_server.setReplyDelay(command, 0);
        request(QStringLiteral("new"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 5000);

        const QStringList expected { QStringLiteral("new-0"), QStringLiteral("new-1") };
        if (award) {
            QCOMPARE(keysOf(RLiveMgr::getInstance()->getActivityRainModel()), expected);
            QCOMPARE(hub->rainAwardInfo(1).rainId, QStringLiteral("new"));
        } else {
            QCOMPARE(keysOf(RLiveMgr::getInstance()->getRedEnvelopeRainModel()), expected);
            QCOMPARE(hub->hongBaoRainResult(1).hongbaoId, QStringLiteral("new"));
        }
        if (hub->webResult(1)) {
            hub->webResult(1)->hide();
        }
        if (hub->rainObtainWidget()) {
            hub->rainObtainWidget()->hide();
        }
    }

    // The second kind's prize picture comes from its address, as the first
    // kind's does.
    void secondKindCardLoadsItsPicture()
    {
        peltra::test::TinyHttpServer images;
        images.route(QStringLiteral("/award/prize.png"), 200, pngBytes(Qt::green, QSize(16, 16)), "image/png");
        HongBaoRainResultInfo info;
        info.hongbaoId = QStringLiteral("hb-pic");
        info.userName = QStringLiteral("星");
        info.text = QStringLiteral("共送出 8 糖果");
        info.image = images.url(QStringLiteral("/award/prize.png")).toString();
        rActivityWebResult card(nullptr);
        card.setRainResultAlt(info);
        auto* picture = card.findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(picture);
        QTRY_VERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(picture->pixmap(Qt::ReturnByValue).toImage().pixelColor(2, 2), QColor(Qt::green));
    }

    // A head picture is read once: a later paint draws it though the file is gone.
    void delegatePaintsHeadsFromItsCache()
    {
        QTemporaryDir dir;
        const QString head = dir.filePath(QStringLiteral("head.png"));
        {
            QFile file(head);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pngBytes(Qt::blue, QSize(40, 40)));
        }
        RedEnvelopeRainDataModel* model = RLiveMgr::getInstance()->getRedEnvelopeRainModel();
        model->clearRows();
        model->addRow(RainResultInfo { QStringLiteral("u-head"), head, QStringLiteral("头像"), 0 });
        RActivityDelegate delegate;
        delegate.setFirstList();
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 228, 38);
        const auto paint = [&] {
            QImage image(228, 38, QImage::Format_ARGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            delegate.paint(&painter, option, model->index(0));
            return image;
        };
        const QImage first = paint();
        QCOMPARE(first.pixelColor(33 + 12, 7 + 12), QColor(Qt::blue));
        QVERIFY(QFile::remove(head));
        QCOMPARE(paint(), first);
        model->clearRows();
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestActivityHub)
#include "tst_activityhub.moc"
