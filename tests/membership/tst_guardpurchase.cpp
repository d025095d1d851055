// The guard-group member rows (contribution texts, a click opening the
// member's card but never a cloaked member's) and the anchor's fans-club
// panel with its status forms, creation and review against the local server.
#include "membership/RFansGroupDelegate.h"
#include "membership/rCreateFans.h"
#include "rnetwork/RGlobalConfig.h"
#include "service/users/FansInfo.h"
#include "support/LocalServerFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

QString textOf(const QWidget* widget, const char* name)
{
    if (const auto* label = widget->findChild<QLabel*>(QLatin1String(name))) {
        return label->text();
    }
    const auto* button = widget->findChild<QPushButton*>(QLatin1String(name));
    return button ? button->text() : QStringLiteral("<missing>");
}

QPushButton* buttonOf(const QWidget* widget, const char* name)
{
    return widget->findChild<QPushButton*>(QLatin1String(name));
}

// A message box showing the text, if any.
QWidget* messageBoxWith(const QString& text)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->objectName() != QLatin1String("MyMessageBox")) {
            continue;
        }
        for (QLabel* label : widget->findChildren<QLabel*>()) {
            if (label->text().contains(text)) {
                return widget;
            }
        }
    }
    return nullptr;
}

} // namespace

class TestGuardPurchase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { restart(); }
    void cleanupTestCase() { m_server.stop(); }
    void cleanup() { restart(); }

    // ---- the member list ----

    void contributionText_data()
    {
        QTest::addColumn<qint64>("contribute");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "贡献0人气";
        QTest::newRow("9999") << qint64(9999) << "贡献9999人气";
        QTest::newRow("10000") << qint64(10000) << "贡献1万人气";
        QTest::newRow("12345") << qint64(12345) << "贡献1.2万人气";
        QTest::newRow("19999") << qint64(19999) << "贡献2万人气";
        QTest::newRow("123456") << qint64(123456) << "贡献12.3万人气";
        QTest::newRow("99999999") << qint64(99999999) << "贡献10000万人气";
        QTest::newRow("100000000") << qint64(100000000) << "贡献1亿人气";
        QTest::newRow("123456789") << qint64(123456789) << "贡献1.2亿人气";
        QTest::newRow("int32 max") << qint64(2147483647) << "贡献21.5亿人气";
    }

    void contributionText()
    {
        QFETCH(qint64, contribute);
        QFETCH(QString, text);
        QCOMPARE(RFansGroupDelegate::contributionText(contribute), text);
    }

    // A click on a row opens the member's card; a cloaked member's row opens
    // none; an empty row passes the event on.
    void rowClickOpensTheCard_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("cloaked");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("opened");
        QTest::newRow("member") << "10002" << false << true << true;
        QTest::newRow("cloaked") << "10002" << true << true << false;
        QTest::newRow("empty row") << QString() << false << false << false;
    }

    void rowClickOpensTheCard()
    {
        QFETCH(QString, userId);
        QFETCH(bool, cloaked);
        QFETCH(bool, handled);
        QFETCH(bool, opened);
        FansInfo fan;
        fan.userId = userId;
        fan.nickName = QStringLiteral("成员");
        fan.isWarriorCloak = cloaked;
        QStandardItemModel model;
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(fan), Qt::DisplayRole);
        model.appendRow(item);
        const int cards = m_server.requests(QStringLiteral("MyCmd.getUserDetail")).size();
        RFansGroupDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 340, 54);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCOMPARE(delegate.editorEvent(&release, &model, option, model.index(0, 0)), handled);
        if (opened) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.getUserDetail"), cards + 1));
        } else {
            QTest::qWait(100);
            QCOMPARE(m_server.requests(QStringLiteral("MyCmd.getUserDetail")).size(), cards);
        }
    }

    // ---- the fans club ----

    void clubStatusForms_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::newRow("defaults") << QJsonObject() << "修改粉丝团名字"
                                  << "修改"
                                  << "状态: 无申请";
        QTest::newRow("no club") << QJsonObject { { "isExist", false } } << "创建粉丝团"
                                 << "创建"
                                 << "状态: 无申请";
        QTest::newRow("under review") << QJsonObject { { "isExist", false }, { "auditStatus", 1 } } << "创建粉丝团"
                                      << "创建"
                                      << "状态: 审核中";
        QTest::newRow("approved") << QJsonObject { { "isExist", true }, { "auditStatus", 2 } } << "修改粉丝团名字"
                                  << "修改"
                                  << "状态: 审核通过";
        QTest::newRow("rejected") << QJsonObject { { "auditStatus", 3 } } << "修改粉丝团名字"
                                  << "修改"
                                  << "状态: 已拒绝";
        QTest::newRow("unknown state") << QJsonObject { { "auditStatus", 7 } } << "修改粉丝团名字"
                                       << "修改"
                                       << "状态：";
    }

    void clubStatusForms()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, status);
        m_server.on(QStringLiteral("FansClubCmd.getFansClubStatus"), [reply](const RLocalRequest& request) {
            return LocalServerFixture::reply(1, LocalServerFixture::message(request.command, reply));
        });
        QWidget home;
        home.resize(320, 600);
        rCreateFans panel(&home);
        home.show();
        QVERIFY(!panel.isVisible());
        panel.requestFansClubStatus();
        QTRY_VERIFY(panel.isVisible());
        QCOMPARE(textOf(&panel, "label_title"), title);
        QCOMPARE(textOf(&panel, "pushButton"), button);
        QCOMPARE(textOf(&panel, "label_zt"), status);
        QCOMPARE(panel.pos(), QPoint(2, 200));
    }

    // Against the local server: the application is sent as typed, reported
    // as under review, then approved, after which the panel renames; a name
    // over the rule is refused with the server's text.
    void clubApplication()
    {
        QWidget home;
        home.resize(320, 600);
        rCreateFans panel(&home);
        home.show();
        panel.requestFansClubStatus();
        QTRY_VERIFY(panel.isVisible());
        QCOMPARE(textOf(&panel, "pushButton"), QStringLiteral("创建"));

        panel.findChild<QLineEdit*>(QStringLiteral("textEdit"))->setText(QStringLiteral("星河"));
        buttonOf(&panel, "pushButton")->click();
        QTRY_VERIFY(messageBoxWith(QStringLiteral("申请创建粉丝团成功,等待审核!")));
        QString sent;
        m_server.lastRequest(QStringLiteral("FansClubCmd.createFansClub"))
            .message->getString(QStringLiteral("medalName"), sent);
        QCOMPARE(sent, QStringLiteral("星河"));
        messageBoxWith(QStringLiteral("等待审核"))->close();

        panel.requestFansClubStatus();
        QTRY_COMPARE(textOf(&panel, "label_zt"), QStringLiteral("状态: 审核中"));
        panel.requestFansClubStatus();
        QTRY_COMPARE(textOf(&panel, "label_zt"), QStringLiteral("状态: 审核通过"));
        QCOMPARE(textOf(&panel, "pushButton"), QStringLiteral("修改"));

        panel.findChild<QLineEdit*>(QStringLiteral("textEdit"))->setText(QStringLiteral("超长的名字"));
        buttonOf(&panel, "pushButton")->click();
        QTRY_VERIFY(messageBoxWith(QStringLiteral("粉丝团名字最多4个字节")));
        messageBoxWith(QStringLiteral("粉丝团名字最多4个字节"))->close();
    }

private:
    void restart()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    }

    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestGuardPurchase)
#include "tst_guardpurchase.moc"
