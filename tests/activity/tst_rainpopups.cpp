// The rain result popups as widgets: the gala rows' pictures come from the
// world's image server and long names are elided to their column; the gala
// popups show their winners or their page of nothing, and each of their
// buttons closes them; the cards are dragged only by their top band; the
// gala result opens over the live window.
#include "Shot.h"
#include "support/LocalServerFixture.h"
#include "support/Placement.h"
#include "support/TestMain.h"
#include "support/WindowDrags.h"

#include "activity/rActivityRainObtainWidget.h"
#include "activity/rActivityRainPopups.h"
#include "activity/rActivityWebResult.h"
#include "activity/rAnnualBoxAward.h"
#include "activity/rAnnualBoxResult.h"
#include "activity/rAnnualEvent.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using peltra::test::LocalServerFixture;

namespace {

// A gala notice of prize kind 2 with the given winners ("鲸鱼1", ...).
RProtoMsgPtr galaNotice(int noticeType, int winners)
{
    QJsonArray list;
    for (int i = 1; i <= winners; ++i) {
        list.append(
            QJsonObject { { "userId", QString::number(10000 + i) }, { "nickname", QStringLiteral("鲸鱼%1").arg(i) },
                { "headUrl", "image/head/10003.png" }, { "type", 2 }, { "num", i }, { "isWarriorCloak", false } });
    }
    return LocalServerFixture::message(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult"),
        QJsonObject { { "rainId", "R7" }, { "type", 2 }, { "rainType", 2 }, { "num", 5 }, { "noticeType", noticeType },
            { "thanking", "谢谢大家" }, { "resultList", list } });
}

// The award popup or the result popup, filled from the notice and shown.
QWidget* galaPopup(bool award, const RProtoMsgPtr& notice)
{
    if (award) {
        auto* popup = new rAnnualBoxAward;
        popup->setAwardInfo(notice);
        return popup;
    }
    auto* popup = new rAnnualBoxResult;
    popup->parseResult(notice);
    return popup;
}

// A style under another widget's sheet that, asked for the marker hint,
// polishes the widget it is given: the toolkit applies one sheet at a time,
// so the sheets of a widget polished then are skipped.
class PolishesWithinASheet : public QProxyStyle
{
public:
    static constexpr QStyle::StyleHint kMarker = QStyle::StyleHint(QStyle::SH_CustomBase + 7);

    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* answer) const override
    {
        if (hint == kMarker && m_polished) {
            m_polished->ensurePolished();
        }
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

    QPointer<QWidget> m_polished;
};

// How many points of a grid across the widget it draws opaque.
int opaquePoints(QWidget* widget)
{
    QImage drawn(widget->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    widget->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    int opaque = 0;
    for (int y = 0; y < drawn.height(); y += drawn.height() / 10) {
        for (int x = 0; x < drawn.width(); x += drawn.width() / 10) {
            opaque += qAlpha(drawn.pixel(x, y)) == 255 ? 1 : 0;
        }
    }
    return opaque;
}

} // namespace

class TestRainPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_server.start()); }
    void cleanupTestCase() { m_server.stop(); }

    // A row shows the ticket picture of its kind from the image server; a
    // long nickname ends in an ellipsis within the name column; a cloaked
    // winner is never shown by name.
    void galaRow_data()
    {
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<bool>("cloaked");
        QTest::addColumn<QString>("shown"); // empty: elided from the nickname

        QTest::newRow("short name") << QStringLiteral("鲸鱼") << false << QStringLiteral("鲸鱼");
        QTest::newRow("long name") << QStringLiteral("一个名字非常非常非常长的用户昵称ABCDEFG") << false << QString();
        QTest::newRow("cloaked") << QStringLiteral("鲸鱼") << true << QStringLiteral("身披勇士斗篷的用户");
    }

    void galaRow()
    {
        QFETCH(QString, nickname);
        QFETCH(bool, cloaked);
        QFETCH(QString, shown);

        rAnnualBoxResultUser row(4);
        AnnualBoxResultInfo info;
        info.userId = QStringLiteral("10003");
        info.nickname = nickname;
        info.headUrl = QStringLiteral("image/head/10003.png");
        info.type = 2;
        info.num = 7;
        info.isWarriorCloak = cloaked;
        row.setUserInfo(info);
        auto* name = row.findChild<QLabel*>(QStringLiteral("label_name"));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->width());
        if (shown.isEmpty()) {
            QVERIFY(name->text().endsWith(QChar(0x2026)));
        } else if (cloaked) {
            // The phrase, elided where the column is too narrow, in full as the tip.
            QCOMPARE(name->toolTip(), shown);
            QVERIFY(shown.startsWith(name->text().remove(QChar(0x2026))));
        } else {
            QCOMPARE(name->text(), shown);
        }
        QCOMPARE(row.findChild<QLabel*>(QStringLiteral("label_order"))->text(), QStringLiteral("4"));
        QCOMPARE(row.findChild<QLabel*>(QStringLiteral("label_num"))->text(), QStringLiteral("X7"));
        auto* ticket = row.findChild<QLabel*>(QStringLiteral("label_image"));
        QTRY_VERIFY(!ticket->pixmap(Qt::ReturnByValue).isNull());
    }

    // The popups move with a drag of the left button alone: the result cards
    // only when it starts inside the top band (above y 86), the missed-rain
    // popup, the text card and the gala window from anywhere.
    void dragBand_data()
    {
        // 0 the rain result card, 1 the reward popup, 2 the missed-rain popup,
        // 3 the text card, 4 the gala window
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("held"); // the buttons held while moving
        QTest::addColumn<bool>("moves");
        const int left = Qt::LeftButton;
        const int both = Qt::LeftButton | Qt::RightButton;

        QTest::newRow("card, last line of the band") << 0 << 85 << left << true;
        QTest::newRow("card, below the band") << 0 << 86 << left << false;
        QTest::newRow("reward, last line of the band") << 1 << 85 << left << true;
        QTest::newRow("reward, below the band") << 1 << 86 << left << false;
        QTest::newRow("missed rain, low") << 2 << 180 << left << true;
        QTest::newRow("text card, low") << 3 << 180 << left << true;
        QTest::newRow("gala window, low") << 4 << 400 << left << true;
        // Only while the left button alone is held.
        QTest::newRow("card, right held too") << 0 << 20 << both << false;
        QTest::newRow("missed rain, right held too") << 2 << 180 << both << false;
        QTest::newRow("text card, right held too") << 3 << 180 << both << false;
        QTest::newRow("gala window, right held too") << 4 << 400 << both << false;
    }

    void dragBand()
    {
        QFETCH(int, kind);
        QFETCH(int, y);
        QFETCH(int, held);
        QFETCH(bool, moves);

        std::unique_ptr<QWidget> popup;
        switch (kind) {
        case 0:
            popup = std::make_unique<rActivityWebResult>();
            break;
        case 1:
            popup = std::make_unique<rActivityRainObtainWidget>();
            break;
        case 2:
            popup = std::make_unique<rActivityRainMissWidget>();
            break;
        case 3:
            popup = std::make_unique<rActivityTextResult>();
            break;
        default:
            popup = std::make_unique<rAnnualEvent>();
            break;
        }
        popup->move(100, 100);
        popup->show();
        const QPoint start = popup->pos();
        peltra::test::MoveAsks asked(popup.get());
        const QPoint at(20, y);
        const QPoint global = popup->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(popup.get(), &press);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 40), global + QPoint(30, 40), Qt::NoButton,
            Qt::MouseButtons(held), Qt::NoModifier);
        QApplication::sendEvent(popup.get(), &move);
        // (The window manager moves it; refused here, it stays.)
        QCOMPARE(asked.count(), moves ? 1 : 0);
        QCOMPARE(popup->pos(), start);
        peltra::test::keepShot(popup.get(), QStringLiteral("rainpopup-%1").arg(kind));
    }

    // A gala notice with winners shows one row per winner in their order
    // under the prize of its kind; one without winners, or an award notice
    // of nothing (kind 2), shows the page of nothing.
    void galaPopupShowsItsWinners_data()
    {
        QTest::addColumn<bool>("award");
        QTest::addColumn<int>("noticeType");
        QTest::addColumn<int>("winners");
        QTest::addColumn<int>("page");
        QTest::newRow("result with winners") << false << 0 << 3 << 0;
        QTest::newRow("result without winners") << false << 0 << 0 << 1;
        QTest::newRow("award with winners") << true << 1 << 2 << 0;
        QTest::newRow("award without winners") << true << 1 << 0 << 1;
        QTest::newRow("award of nothing") << true << 2 << 2 << 1;
    }
    void galaPopupShowsItsWinners()
    {
        QFETCH(bool, award);
        QFETCH(int, noticeType);
        QFETCH(int, winners);
        QFETCH(int, page);
        const QScopedPointer<QWidget> popup(galaPopup(award, galaNotice(noticeType, winners)));
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), page);
        QStringList rows;
        for (rAnnualBoxResultUser* row : popup->findChildren<rAnnualBoxResultUser*>()) {
            rows << row->findChild<QLabel*>(QStringLiteral("label_order"))->text() + QLatin1Char(' ')
                    + row->findChild<QLabel*>(QStringLiteral("label_name"))->text();
        }
        QStringList expected;
        for (int i = 1; page == 0 && i <= winners; ++i)
            expected << QStringLiteral("%1 鲸鱼%1").arg(i);
        QCOMPARE(rows, expected);
        if (page == 0 || !award) {
            const QImage prize = QPixmap(QStringLiteral(":/Activity/Activity/annual_gift_2.png")).toImage();
            QVERIFY(!prize.isNull());
            QCOMPARE(
                popup->findChild<QLabel*>(QStringLiteral("label_box"))->pixmap(Qt::ReturnByValue).toImage(), prize);
        }
        if (!award)
            QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("label_text"))->text(), QStringLiteral("年度穿云箭"));
    }

    // Every button of a gala popup closes it, on either page.
    void galaPopupButtonsClose_data()
    {
        QTest::addColumn<bool>("award");
        QTest::addColumn<int>("winners");
        QTest::addColumn<QString>("button");
        QTest::newRow("award, close") << true << 2 << "pushButton_close";
        QTest::newRow("award, thanks") << true << 2 << "pushButton_send";
        QTest::newRow("award, ok") << true << 0 << "pushButton_ok";
        QTest::newRow("result, close") << false << 2 << "pushButton_close";
        QTest::newRow("result, ok") << false << 2 << "pushButton_ok";
        QTest::newRow("result, ok of nothing") << false << 0 << "pushButton_ok2";
    }
    void galaPopupButtonsClose()
    {
        QFETCH(bool, award);
        QFETCH(int, winners);
        QFETCH(QString, button);
        const QScopedPointer<QWidget> popup(galaPopup(award, galaNotice(1, winners)));
        QVERIFY(popup->isVisible());
        auto* pressed = popup->findChild<QPushButton*>(button);
        QVERIFY(pressed);
        QVERIFY(pressed->isVisible());
        QTest::mouseClick(pressed, Qt::LeftButton);
        QVERIFY(popup->isHidden());
    }

    // The gala result opens centred on the live window, not in the screen's corner.
    void galaResultOpensOverTheLiveWindow()
    {
        const peltra::test::PcRectGuard live;
        rAnnualBoxResult result;
        result.requestResult(QStringLiteral("R1"));
        QTRY_VERIFY(result.isVisible());
        QCOMPARE(result.pos(), peltra::test::centredOn(&result, live.rect()));
    }

    // A card whose picture is its background sheet draws it however it was
    // polished: also when the toolkit polished it while applying another
    // widget's sheet (and skipped its own).
    void picturesDrawnWhenPolishedWithinAnotherSheet_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("rain card") << 0;
        QTest::newRow("candy rain result") << 1;
        QTest::newRow("gala event") << 2;
    }

    void picturesDrawnWhenPolishedWithinAnotherSheet()
    {
        QFETCH(int, kind);
        std::unique_ptr<QWidget> card;
        if (kind == 0) {
            card = std::make_unique<rActivityWebResult>(nullptr);
        } else if (kind == 1) {
            card = std::make_unique<rActivityTextResult>(nullptr);
        } else {
            card = std::make_unique<rAnnualEvent>(nullptr);
        }
        PolishesWithinASheet style;
        style.m_polished = card.get();
        QWidget other;
        other.setStyle(&style);
        other.setStyleSheet(QStringLiteral("QWidget { color: white; }"));
        other.style()->styleHint(PolishesWithinASheet::kMarker, nullptr, &other);
        QVERIFY(card->testAttribute(Qt::WA_WState_Polished));
        const int opaque = opaquePoints(card.get());
        QVERIFY2(opaque > 50, qPrintable(QStringLiteral("%1 of 121 points opaque").arg(opaque)));
    }

    // A skin picture that does not load leaves the popup's buttons as they
    // were, so it can still be closed; one that loads gives its size.
    void buttonSkinThatFailsKeepsTheButton()
    {
        QTemporaryDir dir;
        QFile broken(dir.filePath(QStringLiteral("close.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        QPushButton button;
        button.setGeometry(259, 74, 21, 20);
        rActivityRainObtainWidget::applyButtonPicture(&button, broken.fileName());
        rActivityRainObtainWidget::applyButtonPicture(&button, dir.filePath(QStringLiteral("missing.png")));
        QCOMPARE(button.size(), QSize(21, 20));

        QImage skin(40, 30, QImage::Format_ARGB32);
        skin.fill(Qt::red);
        const QString good = dir.filePath(QStringLiteral("ok.png"));
        QVERIFY(skin.save(good));
        rActivityRainObtainWidget::applyButtonPicture(&button, good);
        QCOMPARE(button.size(), QSize(40, 30));
    }

private:
    LocalServerFixture m_server;
};

PELTRA_TEST_MAIN(TestRainPopups)
#include "tst_rainpopups.moc"
