// The live window's room red packets: the red-packet box opens the grab
// dialog of the configured skin (none for other values), a new dialog
// replaces the previous one of its skin; the red-packet announcement opens
// the result dialog of the skin; and the room scenario's red packet can be
// opened and its announcement shown.
#include "activity/rActivityWebResult.h"
#include "activity/rActivityWebResultManager.h"
#include "activity/rBonusBox.h"
#include "activity/rBonusCheckWidget.h"
#include "activity/rBonusCheckWidgetTigger.h"
#include "activity/rBonusResult.h"
#include "app/startup/RStartupHooks.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/Placement.h"
#include "support/RequestFields.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/Arrival.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::messageId;

namespace {

const QString kRoomId = QStringLiteral("20001");
const QString kDetail = QStringLiteral("RedPacketCmd.getRedPacketDetail");
const QString kNotice = QStringLiteral("RedPacketResult.RedPacketNotice");
const QString kBoxInfo = QStringLiteral("RedPacketResult.RoomRedPacketInfo");
const QString kFree = QStringLiteral("RP-LP10001-01"); // a red packet of the world

peltra::test::LogCapture g_log;

// The public configuration with item 386 holding value; none when null.
void setSkin(const QString& value)
{
    QJsonArray rows { QJsonObject { { "configId", "191" }, { "configValue", "A100G01" } } };
    if (!value.isNull()) {
        rows.append(QJsonObject { { "configId", "386" }, { "configValue", value } });
    }
    QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(
        peltra::test::writeTable(QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"), rows)));
}

QString labelText(QWidget* widget, const char* name)
{
    auto* label = widget ? widget->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

} // namespace

class TestLivePanelRedPacket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        g_log.start();
        RStartupHooks::install();
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), kRoomId);
        config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9/"));
        RLiveMgr* mgr = RLiveMgr::getInstance();
        mgr->m_liveMode = 1;
        mgr->m_roomId = kRoomId;
        m_panel = new RLivePanel(nullptr);
        // Shown, as in a live: what arrives over it is drawn inside it.
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel));
    }

    void cleanupTestCase()
    {
        delete m_panel;
        m_server.stop();
    }

    void cleanup() { m_server.server()->reset(); }

    // A click on the box opens the grab dialog of the configured skin and asks
    // for the detail; other values open nothing and ask nothing.
    void boxClickOpensTheSkin_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("dialog"); // class; empty: none
        QTest::newRow("1") << "1"
                           << "rBonusCheckWidget";
        QTest::newRow("2") << "2"
                           << "rBonusCheckWidgetTigger";
        QTest::newRow("0") << "0" << QString();
        QTest::newRow("3") << "3" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("not a number") << "1a" << QString();
        QTest::newRow("missing") << QString() << QString();
    }

    void boxClickOpensTheSkin()
    {
        QFETCH(QString, value);
        QFETCH(QString, dialog);
        setSkin(value);
        m_panel->sltRecvBroadCast(messageId(kBoxInfo),
            LocalServerFixture::message(kBoxInfo, { { "num", 1 }, { "redPacketId", kFree }, { "endTime", 60 } }));
        rBonusBox* box = m_panel->bonusBox();
        QCOMPARE(box->parentWidget(), m_panel->ui.widget_publicShowArea);
        QVERIFY(!box->isHidden());
        const QPointer<rBonusCheckWidget> oldFirst = m_panel->bonusCheck();
        const QPointer<rBonusCheckWidgetTigger> oldSecond = m_panel->bonusCheckTigger();
        QTest::mouseClick(box, Qt::LeftButton);

        QWidget* opened = nullptr;
        if (dialog == QLatin1String("rBonusCheckWidget")) {
            opened = m_panel->bonusCheck();
            QCOMPARE(m_panel->bonusCheckTigger(), oldSecond.data());
        } else if (!dialog.isEmpty()) {
            opened = m_panel->bonusCheckTigger();
            QCOMPARE(m_panel->bonusCheck(), oldFirst.data());
        }
        if (dialog.isEmpty()) {
            // Nothing made, nothing asked: a later request is the first one seen.
            QCOMPARE(m_panel->bonusCheck(), oldFirst.data());
            QCOMPARE(m_panel->bonusCheckTigger(), oldSecond.data());
            rBonusCheckWidget probe;
            probe.requestDetail(QStringLiteral("probe"));
            QVERIFY(m_server.waitForRequest(kDetail));
            QCOMPARE(m_server.requests(kDetail).size(), 1);
            QString id;
            m_server.lastRequest(kDetail).message->getString(QStringLiteral("redPacketId"), id);
            QCOMPARE(id, QStringLiteral("probe"));
            return;
        }
        QVERIFY(opened);
        QCOMPARE(opened->metaObject()->className(), qPrintable(dialog));
        QVERIFY(!opened->parentWidget());
        QVERIFY(m_server.waitForRequest(kDetail));
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(labelText(opened, "label_anchor"), QStringLiteral("橘子汽水发出的红包"));
        // The previous dialog of the skin is gone.
        QVERIFY(dialog == QLatin1String("rBonusCheckWidget") ? oldFirst.isNull() : oldSecond.isNull());
        opened->close();
    }

    // A second opening of the same skin destroys the first dialog, shown or
    // not, also when the new one is for an empty id and asks nothing.
    void newDialogReplacesTheShownOne()
    {
        setSkin(QStringLiteral("1"));
        m_panel->openBonusCheckWidget(kFree);
        const QPointer<rBonusCheckWidget> first = m_panel->bonusCheck();
        QTRY_VERIFY(first && first->isVisible());
        m_panel->openBonusCheckWidget(QString());
        QVERIFY(first.isNull());
        QVERIFY(m_panel->bonusCheck());
        QVERIFY(m_panel->bonusCheck()->isHidden());
        QCOMPARE(m_server.requests(kDetail).size(), 1);
    }

    // The announcement opens the result dialog of the skin; other values show
    // nothing, and a new one replaces the previous one of its skin.
    void announcementOpensTheResult_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("1") << "1"
                           << "rBonusResult";
        QTest::newRow("2") << "2"
                           << "rBonusResultTigger";
        QTest::newRow("0") << "0" << QString();
        QTest::newRow("3") << "3" << QString();
        QTest::newRow("missing") << QString() << QString();
    }

    void announcementOpensTheResult()
    {
        QFETCH(QString, value);
        QFETCH(QString, dialog);
        setSkin(value);
        const QPointer<rBonusResult> oldFirst = m_panel->bonusResult();
        const QPointer<rBonusResultTigger> oldSecond = m_panel->bonusResultTigger();
        const QJsonObject fields { { "type", 2 }, { "totalNum", 3 }, { "totalValue", 33 }, { "num", 2 },
            { "value", 31 }, { "sender", "<b>橘子汽水</b>" }, { "userNum", 1 },
            { "userList", QJsonArray { QJsonObject { { "name", "<i>鲸鱼</i>" }, { "value", 30 } } } } };
        m_panel->sltRecvBroadCast(messageId(kNotice), LocalServerFixture::message(kNotice, fields));
        if (dialog.isEmpty()) {
            QCOMPARE(m_panel->bonusResult(), oldFirst.data());
            QCOMPARE(m_panel->bonusResultTigger(), oldSecond.data());
            for (QWidget* widget : QApplication::allWidgets()) {
                const QByteArray name = widget->metaObject()->className();
                QVERIFY2(
                    !widget->isVisible() || (name != "rBonusResult" && name != "rBonusResultTigger"), name.constData());
            }
            return;
        }
        QWidget* shown = dialog == QLatin1String("rBonusResult") ? static_cast<QWidget*>(m_panel->bonusResult())
                                                                 : m_panel->bonusResultTigger();
        QVERIFY(shown);
        QCOMPARE(shown->metaObject()->className(), qPrintable(dialog));
        QVERIFY(shown->isVisible());
        peltra::test::verifyInOverlayOf(shown, m_panel);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shown->pos(), peltra::test::centredOnArea(shown, m_panel->ui.widget_mid));
        QVERIFY(labelText(shown, "label_name").startsWith(QStringLiteral("<b>橘子汽水</b>")));
        QCOMPARE(labelText(shown, "label_tips"), QStringLiteral("3个红包共价值33钻石,已抢2个红包共价值31钻石"));
        QVERIFY(dialog == QLatin1String("rBonusResult") ? oldFirst.isNull() : oldSecond.isNull());
        shown->close();
    }

    // A red packet's result that comes while the rain's result card is on
    // show lies over it, in the same place; the card waits beneath it, hidden,
    // and comes back when the result is closed by its close button.
    void resultComesOverTheRainsCard()
    {
        setSkin(QStringLiteral("1"));
        rActivityWebResultManager* activity = rActivityWebResultManager::getInstance();
        activity->showActivityWidget(1);
        QWidget* card = activity->webResult(1);
        QVERIFY(card && card->isVisible());
        peltra::test::verifyInOverlayOf(card, m_panel);
        if (QTest::currentTestFailed())
            return;
        const QRect cardPlace = card->geometry();
        const QJsonObject fields { { "type", 2 }, { "totalNum", 1 }, { "totalValue", 9 }, { "num", 1 }, { "value", 9 },
            { "sender", "a" }, { "userNum", 0 } };
        m_panel->sltRecvBroadCast(peltra::test::messageId(kNotice), LocalServerFixture::message(kNotice, fields));
        QWidget* result = m_panel->bonusResult();
        QVERIFY(result && result->isVisible());
        peltra::test::verifyInOverlayOf(result, m_panel);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!card->isVisible());
        QVERIFY(peltra::waitsBeneath(card));
        QVERIFY(result->geometry().intersects(cardPlace));
        auto* close = result->findChild<QPushButton*>(QStringLiteral("pushButton_close"));
        QVERIFY(close);
        close->click();
        QVERIFY(!result->isVisible());
        QVERIFY(card->isVisible());
        QCOMPARE(card->geometry(), cardPlace);
        card->close();
        QVERIFY(peltra::resultsOf(m_panel).isEmpty());
    }

    // The room scenario's red packet: its box opens the world's packet, its
    // announcement lists the grabbers, and once it is gone the box goes away
    // rather than staying at "0s".
    void scenarioRedPacketPlays()
    {
        setSkin(QStringLiteral("2"));
        bool readable = false;
        const QJsonArray steps = QJsonDocument::fromJson(
            m_server.server()->world().readFile(QStringLiteral("scenarios/liveroom-redpacket.json"), &readable))
                                     .array();
        QVERIFY(readable);
        QStringList names;
        for (const QJsonValue& value : steps) {
            const QJsonObject step = value.toObject();
            const QString name = step.value("broadcast").toString();
            names << name;
            m_panel->sltRecvBroadCast(
                messageId(name), LocalServerFixture::message(name, step.value("message").toObject()));
            if (name == kBoxInfo && step.value("message").toObject().value("num").toInt() > 0) {
                QVERIFY(!m_panel->bonusBox()->isHidden());
                QTest::mouseClick(m_panel->bonusBox(), Qt::LeftButton);
                QVERIFY(m_panel->bonusCheckTigger());
                QTRY_VERIFY(m_panel->bonusCheckTigger()->isVisible());
                QCOMPARE(m_panel->bonusCheckTigger()->detail().id, m_panel->bonusBox()->redPacketId());
                m_panel->bonusCheckTigger()->close();
            }
        }
        QCOMPARE(names, QStringList({ kBoxInfo, kNotice, kBoxInfo }));
        QVERIFY(m_panel->bonusBox()->isHidden());
        QVERIFY(m_panel->bonusResultTigger() && m_panel->bonusResultTigger()->isVisible());
        QVERIFY(m_panel->bonusResultTigger()->result().userList.size() >= 1);
        m_panel->bonusResultTigger()->close();
    }

private:
    LocalServerFixture m_server;
    RLivePanel* m_panel = nullptr;
};

PELTRA_TEST_MAIN(TestLivePanelRedPacket)
#include "tst_livepanel_redpacket.moc"
