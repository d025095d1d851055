// The red-packet dialogs: the grab dialog of both skins filled from the
// detail reply (follow-first packets, failures, replies without a message),
// the grab's outcomes, the follow sent before the grab, the thanks line, the
// result dialogs of both skins filled from an announcement, one grab and
// one send at a time, the send dialog's amount check, the award
// pictures chosen by kind, dragging, and where the dialogs open; every name
// shown as text.
#include "Shot.h"
#include "support/LocalServerFixture.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "support/WindowDrags.h"

#include "activity/RRedPacketShared.h"
#include "activity/rBonusCheckWidget.h"
#include "activity/rBonusCheckWidgetTigger.h"
#include "activity/rBonusResult.h"
#include "activity/rSendBonusWidget.h"
#include "live/manager/RLiveMgr.h"
#include "localserver/RLocalWallets.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RWsComm.h"
#include "service/requests/RedPacketCmd.h"
#include "widgets/Arrival.h"
#include "widgets/rToastWidget.h"

#include <QGridLayout>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>

using peltra::test::LocalServerFixture;

namespace {

// The command names serve both to script replies on the local server and to look up the requests
// it has recorded. They must match what the dialogs send letter for letter, or waitForRequest()
// never sees the request.
const QString kDetail = QStringLiteral("RedPacketCmd.getRedPacketDetail");
const QString kOpen = QStringLiteral("RedPacketCmd.openRedPacket");
const QString kFree = QStringLiteral("RP-LP10001-01"); // in the world: anyone may grab
const QString kFollow = QStringLiteral("RP-LP10001-02"); // in the world: follow the anchor first

// Either grab dialog, behind one face.
struct Grab
{
    // The dialog belongs to the Grab and is deleted with it, so a test that returns early on a
    // failed check leaves no dialog behind.
    QScopedPointer<QWidget> widget;
    // Tells the methods below which class the widget really is. They cast with static_cast and no
    // check, so it must keep the value the constructor chose the dialog by.
    int skin = 1;

    explicit Grab(int s)
        : skin(s)
    {
        // Any number but 1 gives the second skin. The cast on the first branch is needed because a
        // conditional expression has to find one type for both sides.
        widget.reset(s == 1 ? static_cast<QWidget*>(new rBonusCheckWidget) : new rBonusCheckWidgetTigger);
    }
    void requestDetail(const QString& id)
    {
        // QWidget knows nothing of requestDetail(), so the call goes through the dialog's own
        // class, picked by the skin.
        if (skin == 1) {
            static_cast<rBonusCheckWidget*>(widget.data())->requestDetail(id);
        } else {
            static_cast<rBonusCheckWidgetTigger*>(widget.data())->requestDetail(id);
        }
    }
    const stRedPacketDetail& detail() const
    {
        return skin == 1 ? static_cast<rBonusCheckWidget*>(widget.data())->detail()
                         : static_cast<rBonusCheckWidgetTigger*>(widget.data())->detail();
    }
    QString text(const char* name) const
    {
        // A label that is missing gives a text such as "<no label_gift>" instead of a null
        // pointer, so the comparison fails with the missing name in its message.
        auto* label = widget->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
    // Gives null when no button has this name. The tests use the result straight away, so the name
    // must exist in both skins.
    QPushButton* button(const char* name) const { return widget->findChild<QPushButton*>(QLatin1String(name)); }
    // Page 0 is the closed packet and page 1 the award, in both skins.
    int page() const { return widget->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(); }
    QString toast() const
    {
        // Reads the toast that is a child of the dialog, not the room's toast, which goes out as
        // RLiveMgr::sigShowToast. No toast, a hidden one and one without a label all read as empty
        // text, so the call can be polled before anything has appeared.
        auto* toast = widget->findChild<rToastWidget*>();
        const auto labels = toast ? toast->findChildren<QLabel*>() : QList<QLabel*>();
        return !toast || toast->isHidden() || labels.isEmpty() ? QString() : labels.first()->text();
    }
};

// A round trip on the connection after everything sent before: the replies
// to earlier requests have been handled once it is back.
void settleRequests()
{
    // The probe adds one detail request of its own to the server's record, which a test that
    // counts those requests has to allow for. It also needs the world's answer for kFree, so a
    // test must not script the detail reply before settling this way.
    Grab probe(1);
    probe.requestDetail(kFree);
    // A failure here ends only this helper; the calling test is marked as failed but goes on with
    // its next line.
    QTRY_VERIFY(probe.widget->isVisible());
}

RProtoMsgPtr reply(const QString& command, const QJsonObject& fields)
{
    // Builds the message alone. LocalServerFixture::reply() puts it in a reply with the state and
    // the text of a refusal.
    return LocalServerFixture::message(command, fields);
}

// Sends a press, a move and a release straight to the widget, without touching the real pointer.
// The button pressed is the caller's choice despite the name, and "held" is the set of buttons
// reported during the move only.
void leftDrag(QWidget* widget, Qt::MouseButton button, Qt::MouseButtons held, const QPoint& by)
{
    // The global point has to agree with the local one. For a dialog at (100, 100) the press is at
    // (110, 110) on the screen, and a drag by (30, 20) moves to (140, 130).
    const QPoint start = widget->frameGeometry().topLeft() + QPoint(10, 10);
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), start, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // A move event carries no button that caused it, so the pressed ones go in the held set alone.
    // This is where a second button held during the drag shows up.
    QMouseEvent move(
        QEvent::MouseMove, QPointF(10, 10) + by, QPointF(10, 10) + by, start + by, Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    // The local point is (10, 10) again while the global one has moved, as it would be had the
    // window followed the pointer.
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), start + by, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

// Drives the real dialogs against one local server that lives as long as the class. A test either
// scripts a reply or leaves the answer to the server's world, acts on a dialog, then checks its
// labels and the requests recorded. Qt Test calls a slot once for each row of the slot of the same
// name ending in _data. The configuration, RLiveMgr and RWsComm are singletons shared by all
// tests, so a spy or connection on them must end with its test.
class TestBonusDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the tests, so none of them has to check that the
        // server is running.
        QVERIFY(m_server.start());
        RGlobalConfig* config = RGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        config->setConfig(QStringLiteral("roomId"), QStringLiteral("20001"));
        // Both picture servers are on the local machine, so the pictures the dialogs ask for do
        // not depend on a network. awardPictureByKind() expects this base in front of relative
        // paths, so the two have to change together.
        config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9/"));
        config->setConfig(QStringLiteral("RRResServer"), QStringLiteral("http://127.0.0.1:9/res/"));
    }

    void cleanupTestCase() { m_server.stop(); }

    // Runs after each test and after each data row. It clears the scripted replies and the
    // recorded requests, which is why the tests can compare request counts with exact numbers.
    void cleanup() { m_server.server()->reset(); }

    // The detail fills the closed red packet and shows the dialog; a failure
    // goes to the room's toast and an empty reply shows nothing.
    void detailFillsTheClosedPacket_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonObject>("fields"); // a reply of the test's own; empty: the world's
        // 1 means success. With another state the reply counts as a refusal, and its text is what
        // the user gets to see.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("focus"); // empty: hidden (first skin only)
        QTest::addColumn<QString>("openPicture");
        QTest::addColumn<QString>("toast");
        for (int skin : { 1, 2 }) {
            // The picture on the open button is what tells an openable packet from a follow-first
            // one, and each skin has its own pair.
            const QString free = skin == 1 ? "bonus_button_2.png" : "bonus/grab.png";
            const QString follow = skin == 1 ? "bonus_button_1.png" : "bonus/concernAndGet.png";
            const QByteArray s = QByteArray::number(skin);
            QTest::newRow("world packet, skin " + s) << skin << kFree << QJsonObject() << 1 << true
                                                     << "橘子汽水发出的红包" << QString() << free << QString();
            QTest::newRow("world follow-first, skin " + s)
                << skin << kFollow << QJsonObject() << 1 << true << "路过的鲸鱼发出的红包"
                << (skin == 1 ? "关注夏天的风即可领取" : QString()) << follow << QString();
            // Without canOpen in the reply the packet counts as openable, so the picture is the
            // free one. The names hold markup to show that it reaches the label as plain
            // characters.
            QTest::newRow("no canOpen: openable, skin " + s)
                << skin << "x1" << QJsonObject { { "id", "x1" }, { "sender", "<b>阿</b>" }, { "moral", "<i>hi</i>" } }
                << 1 << true << "<b>阿</b>发出的红包" << QString() << free << QString();
            // No reply is scripted here: the world itself refuses an id it does not know, with its
            // own text.
            QTest::newRow("unknown packet, skin " + s) << skin << "nope" << QJsonObject() << 1 << false << QString()
                                                       << QString() << QString() << QStringLiteral("失败");
            // The reply does carry a message with an id, but the state decides: the dialog stays
            // hidden and the refusal's text becomes the toast.
            QTest::newRow("server refuses, skin " + s)
                << skin << "x2" << QJsonObject { { "id", "x2" } } << 3105 << false << QString() << QString()
                << QString() << QStringLiteral("红包已过期");
            // The "-" key is only a marker. It makes the fields non-empty, so the test scripts a
            // reply; the test then removes it, finds the fields empty and sends a success without
            // a message. Truly empty fields would leave the answer to the world.
            QTest::newRow("no message, skin " + s) << skin << "x3" << QJsonObject { { "-", "" } } << 1 << false
                                                   << QString() << QString() << QString() << QString();
        }
    }

    void detailFillsTheClosedPacket()
    {
        QFETCH(int, skin);
        QFETCH(QString, id);
        QFETCH(QJsonObject, fields);
        QFETCH(int, state);
        QFETCH(bool, shown);
        QFETCH(QString, anchor);
        QFETCH(QString, focus);
        QFETCH(QString, openPicture);
        QFETCH(QString, toast);
        if (!fields.isEmpty()) {
            fields.remove(QStringLiteral("-"));
            m_server.onReply(kDetail,
                LocalServerFixture::reply(
                    state, fields.isEmpty() ? RProtoMsgPtr() : reply(kDetail, fields), QStringLiteral("红包已过期")));
        }
        // The spy must exist before the request goes out, since it records only what is emitted
        // after it was made.
        QSignalSpy toasts(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        Grab grab(skin);
        grab.requestDetail(id);
        QVERIFY(m_server.waitForRequest(kDetail));
        QString sent;
        // Checks the id on the wire, not only in the dialog, before looking at what the reply did.
        m_server.lastRequest(kDetail).message->getString(QStringLiteral("redPacketId"), sent);
        QCOMPARE(sent, id);
        if (shown) {
            QTRY_VERIFY(grab.widget->isVisible());
        } else if (!toast.isEmpty()) {
            QTRY_COMPARE(toasts.size(), 1);
        } else {
            // The same request again: once it is answered, so is the first.
            peltra::test::settle(redpacket::requestDetail(id));
            // The reply to the first request may still have queued work behind it. A few turns of
            // the event loop let it run, so that a dialog shown by mistake would be seen below.
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
            }
        }
        QCOMPARE(grab.widget->isVisible(), shown);
        // Holds for shown rows too: there the expected toast is empty, so a success that also
        // raised a toast would fail.
        QCOMPARE(toasts.isEmpty() ? QString() : toasts.first().first().toString(), toast);
        if (!shown) {
            return;
        }
        QCOMPARE(grab.page(), 0);
        QCOMPARE(grab.text("label_anchor"), anchor);
        // Plain text is set explicitly because a QLabel otherwise guesses the format and would
        // render a sender's name that looks like markup.
        QCOMPARE(grab.widget->findChild<QLabel*>("label_anchor")->textFormat(), Qt::PlainText);
        if (skin == 2) {
            // The second skin repeats the line in label_4 with a break before the verb:
            // "橘子汽水发出的红包" becomes "橘子汽水\n发出的红包".
            QCOMPARE(grab.text("label_4"), QString(anchor).replace("发出", "\n发出"));
        } else {
            auto* focusLabel = grab.widget->findChild<QLabel*>("label_focus");
            // isHidden() asks whether the label itself was hidden, whatever its parents do, so the
            // check does not depend on the page being shown.
            QCOMPARE(focusLabel->isHidden(), focus.isEmpty());
            if (!focus.isEmpty()) {
                QCOMPARE(focusLabel->text(), focus);
            }
        }
        // The picture is set through the style sheet, so the file name is looked for there. On
        // failure the whole style is printed.
        QVERIFY2(grab.button("pushButton_open")->styleSheet().contains(openPicture),
            qPrintable(grab.button("pushButton_open")->styleSheet()));
    }

    // A sender's name wider than the line ends with an ellipsis.
    void longSenderElided()
    {
        // Forty wide characters, far more than the line has room for.
        const QString name = QString(40, QChar(0x6C49));
        m_server.onReply(kDetail, LocalServerFixture::reply(1, reply(kDetail, { { "id", "x" }, { "sender", name } })));
        for (int skin : { 1, 2 }) {
            Grab grab(skin);
            grab.requestDetail("x");
            QTRY_VERIFY(grab.widget->isVisible());
            const QString line = grab.text("label_anchor");
            // The name is cut, not the line: it starts with the name, has the ellipsis character
            // U+2026 in it and still ends with the fixed words.
            QVERIFY2(line.startsWith(QChar(0x6C49)) && line.contains(QChar(0x2026)) && line.endsWith("发出的红包"),
                qPrintable(line));
            // The line counts the ellipsis and the five fixed characters too. To stay below 40 in
            // all, at most 33 characters of the name can be left.
            QVERIFY(line.size() < name.size());
        }
    }

    // An empty id sends nothing.
    void emptyIdSendsNothing()
    {
        for (int skin : { 1, 2 }) {
            Grab grab(skin);
            grab.requestDetail(QString());
        }
        // An absence can only be checked after a later request has been answered. A request
        // wrongly sent for the empty id would have reached the server before the probe's and be
        // counted with it.
        settleRequests();
        QCOMPARE(m_server.requests(kDetail).size(), 1); // the probe's only
    }

    // The grab: an award turns to the award page; an empty packet stays with
    // a greyed button; a refusal shows the dialog's own toast and the button
    // stays usable.
    void grabOutcomes_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<int>("state");
        // The page the dialog ends on. For page 1 the test returns before it reads the enabled,
        // blessing and toast columns, so their values in the award rows are not checked.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("openEnabled");
        QTest::addColumn<QString>("blessing");
        QTest::addColumn<QString>("toast");
        // The sender and the gift name hold markup, since both come from the server and must show
        // as typed.
        const QJsonObject award { { "succeed", true }, { "sender", "<b>橘子</b>" }, { "senderId", "10004" },
            { "giftName", "<i>玫瑰</i>" }, { "giftType", 4 }, { "giftId", "A101G01" }, { "value", 52 },
            { "text", "谢谢" } };
        for (int skin : { 1, 2 }) {
            const QByteArray s = QByteArray::number(skin);
            QTest::newRow("award, skin " + s) << skin << award << 1 << 1 << true << "恭喜发财" << QString();
            QTest::newRow("all gone, skin " + s)
                << skin << QJsonObject { { "succeed", false } } << 1 << 0 << false << "很遗憾红包抢完了！" << QString();
            // A reply that does not say whether the grab succeeded is treated like one that says
            // it did not.
            QTest::newRow("no succeed: all gone, skin " + s)
                << skin << QJsonObject { { "giftName", "x" } } << 1 << 0 << false << "很遗憾红包抢完了！" << QString();
            // The fields never leave the test here: for a state other than 1 it sends no message
            // at all. The blessing and the usable button are those from before the click.
            QTest::newRow("refused, skin " + s)
                << skin << QJsonObject { { "succeed", true } } << 3106 << 0 << true << "恭喜发财"
                << "请稍后再抢";
        }
    }

    void grabOutcomes()
    {
        QFETCH(int, skin);
        QFETCH(QJsonObject, fields);
        QFETCH(int, state);
        QFETCH(int, page);
        QFETCH(bool, openEnabled);
        QFETCH(QString, blessing);
        QFETCH(QString, toast);
        Grab grab(skin);
        grab.requestDetail(kFree);
        QTRY_VERIFY(grab.widget->isVisible());
        // Scripted only after the dialog is up and before the click, so the world's answer to the
        // grab is never used in this test.
        m_server.onReply(kOpen,
            LocalServerFixture::reply(
                state, state == 1 ? reply(kOpen, fields) : RProtoMsgPtr(), QStringLiteral("请稍后再抢")));
        grab.button("pushButton_open")->click();
        QVERIFY(m_server.waitForRequest(kOpen));
        QString sent;
        m_server.lastRequest(kOpen).message->getString(QStringLiteral("redPacketId"), sent);
        QCOMPARE(sent, kFree);
        // The award page has labels of its own. The value is the reply's number set into a
        // sentence: 52 becomes "价值52钻石".
        if (page == 1) {
            QTRY_COMPARE(grab.page(), 1);
            QCOMPARE(grab.text("label_name2"), QStringLiteral("<b>橘子</b>"));
            QCOMPARE(grab.widget->findChild<QLabel*>("label_name2")->textFormat(), Qt::PlainText);
            QCOMPARE(grab.text("label_gift"), QStringLiteral("<i>玫瑰</i>"));
            QCOMPARE(grab.widget->findChild<QLabel*>("label_gift")->textFormat(), Qt::PlainText);
            QCOMPARE(grab.text("label_value"), QStringLiteral("价值52钻石"));
            QCOMPARE(grab.button("pushButton_send")->text(), QStringLiteral("感谢老板"));
            peltra::test::keepShot(grab.widget.data(), QStringLiteral("grab-award-%1").arg(skin));
            return;
        }
        if (!toast.isEmpty()) {
            // A refusal leaves the blessing as it was, so waiting for the blessing would pass
            // before the reply had come. The toast is the one thing that changes, and it is what
            // has to be waited for.
            QTRY_COMPARE(grab.toast(), toast);
        } else {
            // An empty packet does change the line, from the blessing to the regret, so here the
            // line itself shows that the reply was handled.
            QTRY_COMPARE(grab.text("label_text"), blessing);
        }
        QCOMPARE(grab.page(), 0);
        QCOMPARE(grab.text("label_text"), blessing);
        QCOMPARE(grab.button("pushButton_open")->isEnabled(), openEnabled);
        peltra::test::keepShot(grab.widget.data(), QStringLiteral("grab-closed-%1").arg(skin));
        if (!openEnabled) {
            // The button stays in place but takes a third picture, again a different file for each
            // skin.
            const QString gone = skin == 1 ? "bonus_button_3.png" : "bonus/sorry.png";
            QVERIFY(grab.button("pushButton_open")->styleSheet().contains(gone));
            if (skin == 1) {
                // Only the first skin has the line asking for a follow; it makes no sense once
                // nothing is left to grab.
                QVERIFY(grab.widget->findChild<QLabel*>("label_focus")->isHidden());
            }
        }
    }

    // While a grab is under way its button is disabled, so clicks give one
    // request; a failed grab gives the button back.
    void oneGrabAtATime_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("state");
        QTest::newRow("skin 1, granted") << 1 << 1;
        QTest::newRow("skin 1, refused") << 1 << 3106;
        QTest::newRow("skin 2, granted") << 2 << 1;
        QTest::newRow("skin 2, refused") << 2 << 3106;
    }

    void oneGrabAtATime()
    {
        QFETCH(int, skin);
        QFETCH(int, state);
        Grab grab(skin);
        grab.requestDetail(kFree);
        QTRY_VERIFY(grab.widget->isVisible());
        m_server.onReply(kOpen,
            LocalServerFixture::reply(state,
                state == 1 ? reply(kOpen, { { "succeed", true }, { "giftName", "玫瑰" } }) : RProtoMsgPtr(),
                QStringLiteral("请稍后再抢")));
        // Holds the reply back for 300 ms so that the time between click and reply is long enough
        // for a second click.
        m_server.setReplyDelay(kOpen, 300);
        QPushButton* open = grab.button("pushButton_open");
        open->click();
        // The button has to be disabled within the click itself. Waiting for the event loop would
        // leave room for another click before it.
        QVERIFY(!open->isEnabled());
        // QPushButton::click() does nothing on a disabled button, which is the whole protection
        // against a double request.
        open->click();
        QVERIFY(m_server.waitForRequest(kOpen));
        if (state == 1) {
            // After an award the dialog has turned its page, so only a refusal needs the button
            // back.
            QTRY_COMPARE(grab.page(), 1);
        } else {
            QTRY_VERIFY(open->isEnabled());
            QCOMPARE(grab.page(), 0);
        }
        // Counted after the first reply was handled, so a second request sent by the second click
        // would be in the record by now.
        QCOMPARE(m_server.requests(kOpen).size(), 1);
    }

    // The send dialog sends once per click while its reply is pending, gives
    // the button back after a failure and has nothing to send without a
    // chosen amount.
    void oneSendAtATime_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("sent") << 1;
        QTest::newRow("refused") << 3106;
    }

    void oneSendAtATime()
    {
        QFETCH(int, state);
        const QString config = QStringLiteral("RedPacketCmd.getRedPacketConfig");
        const QString send = QStringLiteral("RedPacketCmd.sendRedPacket");
        // The smallest configuration that can be sent: one amount, whose "checked" field holds the
        // id of the one grab time. The amount's value of 0 does not keep the button from being
        // enabled.
        m_server.onReply(config,
            LocalServerFixture::reply(1,
                reply(config,
                    { { "list",
                          QJsonArray { QJsonObject { { "id", "a1" }, { "value", 0 }, { "num", 3 }, { "moral", "恭喜" },
                              { "checked", "t1" } } } },
                        { "timeList", QJsonArray { QJsonObject { { "id", "t1" }, { "time", 30 } } } },
                        { "anchorId", "10001" }, { "anchor", "夏天的风" } })));
        // The reply to a send has no message in either row. The state alone decides whether the
        // dialog closes.
        m_server.onReply(send, LocalServerFixture::reply(state, RProtoMsgPtr(), QStringLiteral("余额不足")));
        m_server.setReplyDelay(send, 300);
        rSendBonusWidget dialog(nullptr);
        dialog.requestConfig();
        QTRY_VERIFY(dialog.isVisible());
        auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_confirm"));
        QVERIFY(confirm->isEnabled());
        confirm->click();
        // The same rule as for a grab: disabled during the click, so the next click is ignored
        // while the delayed reply is on its way.
        QVERIFY(!confirm->isEnabled());
        confirm->click();
        QVERIFY(m_server.waitForRequest(send));
        if (state == 1) {
            // Success hides the dialog; a refusal keeps it open with its button enabled again, so
            // the user can choose another amount.
            QTRY_VERIFY(dialog.isHidden());
        } else {
            QTRY_VERIFY(confirm->isEnabled());
            QVERIFY(dialog.isVisible());
        }
        QCOMPARE(m_server.requests(send).size(), 1);
    }

    // The send dialog's option rows are as tall as their buttons: no blank
    // band between the amounts and the count, nor between the grab times
    // and the note under them, nor a see-through one under the panel.
    void sendDialogHasNoBlankBands()
    {
        const QString config = QStringLiteral("RedPacketCmd.getRedPacketConfig");
        // Three amounts and three times (0, 60 and 120) fill both grids, so that there are rows of
        // buttons to measure from.
        QJsonArray amounts;
        for (const char* id : { "a1", "a2", "a3" }) {
            amounts.append(QJsonObject {
                { "id", id }, { "value", 100 }, { "num", 10 }, { "moral", "恭喜发财" }, { "checked", "t1" } });
        }
        QJsonArray times;
        for (int i = 0; i < 3; ++i) {
            times.append(QJsonObject { { "id", QStringLiteral("t%1").arg(i + 1) }, { "time", i * 60 } });
        }
        m_server.onReply(config,
            LocalServerFixture::reply(
                1, reply(config, { { "list", amounts }, { "timeList", times }, { "anchorId", "10001" } })));
        rSendBonusWidget dialog(nullptr);
        dialog.requestConfig();
        QTRY_VERIFY(dialog.isVisible());
        // The buttons are made from the reply, and the gaps mean nothing until they are there.
        QTRY_COMPARE(
            dialog.findChild<QWidget*>(QStringLiteral("frame_time_button"))->findChildren<QRadioButton*>().size(), 3);
        // Applies pending layout changes now; without it the positions below could be those from
        // before the buttons were added.
        dialog.layout()->activate();
        // The lower edge of the lowest button in the holder, in the dialog's coordinates so that
        // it can be compared with labels in other frames. It gives 0 for a holder without buttons,
        // which makes the gap large and the check fail.
        const auto lowest = [&dialog](const char* holder) {
            int bottom = 0;
            for (QRadioButton* button :
                dialog.findChild<QWidget*>(QLatin1String(holder))->findChildren<QRadioButton*>()) {
                bottom = qMax(bottom, button->mapTo(&dialog, QPoint(0, button->height())).y());
            }
            return bottom;
        };
        // The upper edge of a widget in the same coordinates. The widget must exist, as it is used
        // without a check.
        const auto top = [&dialog](const char* name) {
            QWidget* widget = dialog.findChild<QWidget*>(QLatin1String(name));
            return widget->mapTo(&dialog, QPoint(0, 0)).y();
        };
        auto* amountGrid = dialog.findChild<QGridLayout*>(QStringLiteral("gridLayout_money"));
        auto* timeGrid = dialog.findChild<QGridLayout*>(QStringLiteral("gridLayout_time"));
        QWidget* count = dialog.findChild<QWidget*>(QStringLiteral("label_5"));
        QWidget* note = dialog.findChild<QWidget*>(QStringLiteral("label_9"));
        // Below the last row of buttons: the grid's own spacing and the
        // next row's inner offset, nothing more.
        const int amountGap = top("label_5") - lowest("frame_money_button");
        QVERIFY2(amountGap <= amountGrid->verticalSpacing() + count->y(), qPrintable(QString::number(amountGap)));
        const int timeGap = top("label_9") - lowest("frame_time_button");
        // The time grid also has a bottom margin, which is allowed for here in addition to the
        // spacing and the note's own offset.
        QVERIFY2(timeGap <= timeGrid->contentsMargins().bottom() + timeGrid->verticalSpacing() + note->y(),
            qPrintable(QString::number(timeGap)));
        // Every row still shows whole inside the panel.
        QWidget* panel = dialog.findChild<QWidget*>(QStringLiteral("frame"), Qt::FindDirectChildrenOnly);
        // Mapped to the panel because it is compared with the panel's own rectangle, which starts
        // at (0, 0). The confirm button stands for the lowest part of the form.
        const QRect confirm(
            dialog.findChild<QWidget*>(QStringLiteral("pushButton_confirm"))->mapTo(panel, QPoint(0, 0)),
            dialog.findChild<QWidget*>(QStringLiteral("pushButton_confirm"))->size());
        QVERIFY(panel->rect().contains(confirm));
        // And the window is its panel: no see-through band under it that
        // would still take the pointer. Drawn opaque down its whole height.
        QCOMPARE(panel->geometry(), dialog.rect());
        // Converted to a format with an alpha channel of eight bits, so that 255 below means fully
        // opaque.
        const QImage face = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Samples every fourth row down the middle, away from the panel's corners. A see-through
        // band thinner than four rows could slip between two samples.
        for (int y = 0; y < dialog.height(); y += 4) {
            const QPoint at(dialog.width() / 2, y);
            // The grabbed picture is in device pixels and the loop counts logical ones. On a
            // screen with a ratio of 2, row 8 of the dialog is row 16 of the picture.
            QVERIFY2(qAlpha(face.pixel(at * face.devicePixelRatio())) == 255,
                qPrintable(QStringLiteral("see-through at %1 of %2").arg(y).arg(dialog.height())));
        }
    }

    void sendNeedsAnAmount()
    {
        const QString config = QStringLiteral("RedPacketCmd.getRedPacketConfig");
        // The configuration names an anchor but has no list of amounts, so nothing can be chosen.
        // The dialog still opens, with its button disabled.
        m_server.onReply(config, LocalServerFixture::reply(1, reply(config, { { "anchorId", "10001" } })));
        rSendBonusWidget dialog(nullptr);
        dialog.requestConfig();
        QTRY_VERIFY(dialog.isVisible());
        auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_confirm"));
        QCOMPARE(confirm->text(), QStringLiteral("确定"));
        QVERIFY(!confirm->isEnabled());
        peltra::test::keepShot(&dialog, QStringLiteral("send-dialog"));
    }

    // A packet that asks for a follow: the follow of the anchor goes out
    // before the grab, and the grab names the packet of the detail reply.
    void followGoesOutBeforeTheGrab()
    {
        for (int skin : { 1, 2 }) {
            // cleanup() runs only after the whole function, so the second skin needs its own
            // reset, or it would find the first skin's follow and grab in the record.
            m_server.server()->reset();
            // The reply's id differs from the one asked for on purpose. It shows which of the two
            // the dialog keeps and later sends with the grab.
            m_server.onReply(kDetail,
                LocalServerFixture::reply(1,
                    reply(kDetail,
                        { { "id", "RP-other" }, { "sender", "鲸鱼" }, { "anchorId", "10002" },
                            { "canOpen", false } })));
            // The result of the grab is of no interest here, so the packet is simply empty.
            m_server.onReply(kOpen, LocalServerFixture::reply(1, reply(kOpen, { { "succeed", false } })));
            Grab grab(skin);
            grab.requestDetail("RP-asked");
            QTRY_VERIFY(grab.widget->isVisible());
            QCOMPARE(grab.detail().id, QStringLiteral("RP-other"));
            grab.button("pushButton_open")->click();
            // The order of these two waits says nothing about the order of the requests; both are
            // recorded as they arrive, and the sequence numbers are compared below.
            QVERIFY(m_server.waitForRequest(kOpen));
            QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.addFollow")));
            const RLocalRequest follow = m_server.lastRequest(QStringLiteral("LiveRoomCmd.addFollow"));
            const RLocalRequest open = m_server.lastRequest(kOpen);
            // The packet can be opened only by a follower, so the follow has to reach the server
            // with the lower number.
            QVERIFY(follow.seq < open.seq);
            QString followed;
            follow.message->getString(QStringLiteral("userId"), followed);
            // The follow goes to the anchor named in the detail reply, not to the sender, who is
            // known there by name only.
            QCOMPARE(followed, QStringLiteral("10002"));
            QString opened;
            open.message->getString(QStringLiteral("redPacketId"), opened);
            QCOMPARE(opened, QStringLiteral("RP-other"));
        }
        // An openable packet grabs without a follow.
        m_server.server()->reset();
        Grab grab(1);
        grab.requestDetail(kFree);
        QTRY_VERIFY(grab.widget->isVisible());
        grab.button("pushButton_open")->click();
        QVERIFY(m_server.waitForRequest(kOpen));
        // The grab has arrived by now, and a follow would have gone out ahead of it, so a count of
        // zero is final.
        QCOMPARE(m_server.requests(QStringLiteral("LiveRoomCmd.addFollow")).size(), 0);
    }

    // The world answers the grab once per account: asking again gives the
    // same share; when the shares are gone the packet is all gone.
    void worldSharesOnePerAccount()
    {
        // Nothing is scripted here; both replies come from the world. The two grabs use different
        // skins, so the share is shown to belong to the account and not to the dialog.
        Grab first(2);
        first.requestDetail(kFollow);
        QTRY_VERIFY(first.widget->isVisible());
        first.button("pushButton_open")->click();
        QTRY_COMPARE(first.page(), 1);
        QCOMPARE(first.text("label_gift"), QStringLiteral("荧光棒"));
        Grab again(1);
        again.requestDetail(kFollow);
        QTRY_VERIFY(again.widget->isVisible());
        again.button("pushButton_open")->click();
        QTRY_COMPARE(again.page(), 1);
        QCOMPARE(again.text("label_gift"), QStringLiteral("荧光棒"));
    }

    // A red packet the anchor sends of the world's options is announced in
    // the live room; the anchor grabs a share of it, and when its time is up
    // the room hears who grabbed what, and that no packet is left for its box.
    void worldAnnouncesASentPacket()
    {
        // Messages are kept in the order they arrive, and the checks below rely on it: the
        // packet's announcement first, then the notice of who grabbed, then the message that none
        // is left.
        QList<QJsonObject> heard;
        // The connection lives as long as this object. It is declared after the list, so it is
        // destroyed before it, and no later broadcast can write to a list that is gone.
        QObject context;
        connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&heard](int, RProtoMsgPtr message) {
            if (message && message->getProtoName().contains(QLatin1String("RedPacket"))) {
                heard << message->toJsonObject();
            }
        });
        const QString room = QStringLiteral("LP") + LocalServerFixture::kSignedInUser;
        // Option "b1": 100 diamonds in 10 shares; grabbed for 5 seconds.
        RedPacketCmd_sendRedPacket(QStringLiteral("b1"), false, 5, LocalServerFixture::kSignedInUser).fail([] {});
        QTRY_COMPARE(heard.size(), 1);
        const QJsonObject info = heard.first();
        QCOMPARE(info.value("roomId").toString(), room);
        QCOMPARE(info.value("num").toInt(), 1);
        // The five seconds given to the send call come back as the packet's end time.
        QCOMPARE(info.value("endTime").toInt(), 5);
        const QString id = info.value("redPacketId").toString();
        // The id is made by the server from the room's name. Only its beginning is fixed, so the
        // dialog is asked for the id just heard.
        QVERIFY(id.startsWith(QStringLiteral("RP-%1-").arg(room)));

        Grab grab(1);
        grab.requestDetail(id);
        QTRY_VERIFY(grab.widget->isVisible());
        grab.button("pushButton_open")->click();
        QTRY_COMPARE(grab.page(), 1);
        // Ten roses at the gift table's price of one diamond each.
        QCOMPARE(grab.text("label_gift"), QStringLiteral("玫瑰x10"));
        QCOMPARE(grab.text("label_value"), QStringLiteral("价值10钻石"));

        // The packet runs for five seconds, which is as long as a plain QTRY_COMPARE waits by
        // default, so this one gets fifteen.
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 3, 15000);
        const QJsonObject notice = heard.at(1);
        QCOMPARE(notice.value("roomId").toString(), room);
        QCOMPARE(heard.at(2).value("roomId").toString(), room);
        // The announcement at the start had 1 in this field; 0 now tells the room that its box is
        // empty.
        QCOMPARE(heard.at(2).value("num").toInt(), 0);
        // The room's viewers grab shares while it runs, one every second and a
        // half: in five seconds not all ten are taken. The figures are those of
        // the shares listed, the anchor's among them.
        QCOMPARE(notice.value("type").toInt(), 2);
        // The totals describe the whole packet, while the plain count and value describe what was
        // grabbed. With four grabbers they would be 4 and 40 against 10 and 100.
        QCOMPARE(notice.value("totalNum").toInt(), 10);
        QCOMPARE(notice.value("totalValue").toInt(), 100);
        const QJsonArray users = notice.value("userList").toArray();
        // The number of viewers who get in depends on timing, so only its limits are fixed: at
        // least the anchor's share, and not all ten.
        QVERIFY(users.size() >= 1 && users.size() < 10);
        QCOMPARE(notice.value("num").toInt(), users.size());
        QCOMPARE(notice.value("value").toInt(), 10 * users.size());
        QStringList grabbers;
        for (const QJsonValue& user : users) {
            grabbers << user.toObject().value("userId").toString();
            QCOMPARE(user.toObject().value("value").toInt(), 10);
        }
        QVERIFY2(grabbers.contains(LocalServerFixture::kSignedInUser), qPrintable(grabbers.join(',')));
        // removeDuplicates() returns how many entries it took out, so 0 means that no account
        // appears twice.
        QCOMPARE(grabbers.removeDuplicates(), 0);
    }

    // Sending a packet costs its value: the wallet goes down by it, the
    // sender's client hears the new balance, and a packet beyond the balance
    // is refused and costs nothing. The dialog's condition names the anchor
    // the packet goes to (the asking anchor), not a name of the world file.
    void sendingAPacketCostsItsValue()
    {
        rSendBonusWidget dialog(nullptr);
        dialog.requestConfig();
        // No configuration is scripted, so the world answers and the anchor's name in the
        // condition is the one it gives.
        QTRY_VERIFY(dialog.isVisible());
        QTRY_COMPARE(
            dialog.findChild<QLabel*>(QStringLiteral("label_condition"))->text(), QStringLiteral("关注主播 夏天的风"));
        dialog.close();

        // Looks at the server's own books, so the cost is checked where it is taken and not only
        // as the client reports it.
        RLocalWallets* wallets = RLocalWallets::of(*m_server.server());
        const QString user = LocalServerFixture::kSignedInUser;
        const qint64 before = wallets->diamonds(user);
        QList<QJsonObject> balances;
        QObject context;
        connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, &context, [&balances](int, RProtoMsgPtr message) {
            if (message && message->getProtoName() == QLatin1String("UserResult.UpdateAttributes")) {
                balances << message->toJsonObject();
            }
        });
        // Waits until the promise is settled, so the wallet can be read right after it. The
        // broadcast with the new balance may come later and is waited for separately.
        const auto sent = peltra::test::settle(RedPacketCmd_sendRedPacket(QStringLiteral("b1"), false, 5, user));
        QVERIFY(sent.fulfilled);
        QCOMPARE(sent.value.state, 1);
        QCOMPARE(wallets->diamonds(user), before - 100);
        QTRY_COMPARE(balances.size(), 1);
        // The first attribute value is the new balance. JSON numbers are doubles, hence the cast
        // on the expected side.
        QCOMPARE(balances.first().value("attrValues").toArray().first().toDouble(), double(before - 100));

        // More than the wallet holds: refused, nothing taken.
        wallets->spendDiamonds(user, wallets->diamonds(user) - 50);
        const auto refused = peltra::test::settle(RedPacketCmd_sendRedPacket(QStringLiteral("b1"), false, 5, user));
        QVERIFY(refused.settled());
        // A refusal may arrive as a rejected promise or as a reply with another state; either is
        // accepted, as the point is the untouched balance.
        QVERIFY(refused.rejected || refused.value.state != 1);
        QCOMPARE(wallets->diamonds(user), qint64(50));
        // Puts the wallet back to where it began, with the first packet's cost included. Starting
        // from 1000 it went to 900, then to 50, and adding 950 makes 1000 again.
        wallets->addDiamonds(user, before - 50);
    }

    // Thanking: the first skin sends the award's text; the second mentions
    // the sender first, and on one's own packet it only closes.
    void thanks_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("senderId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sent"); // empty: nothing sent
        // A null text or sender id in a row means that the field is left out of the reply
        // altogether.
        const QString thanks = QStringLiteral("谢谢老板");
        const QString me = LocalServerFixture::kSignedInUser;
        QTest::newRow("first skin") << 1 << "10004" << thanks << "感谢老板" << thanks;
        // The first skin makes no difference between one's own packet and another's; compare the
        // second skin's row, where the button only confirms.
        QTest::newRow("first skin, own packet") << 1 << me << thanks << "感谢老板" << thanks;
        QTest::newRow("first skin, no thanks text") << 1 << "10004" << QString() << "感谢老板" << QString();
        QTest::newRow("second skin") << 2 << "10004" << thanks << "感谢老板"
                                     << "@<b>橘子</b> 谢谢老板";
        QTest::newRow("second skin, own packet") << 2 << me << thanks << "确定" << QString();
        // Without a sender id the packet cannot be taken for one's own, so the thanks go out as
        // usual.
        QTest::newRow("second skin, no sender id") << 2 << QString() << thanks << "感谢老板"
                                                   << "@<b>橘子</b> 谢谢老板";
        // A mention alone is not sent: without a text to go with it the second skin stays silent
        // too.
        QTest::newRow("second skin, no thanks text") << 2 << "10004" << QString() << "感谢老板" << QString();
    }

    void thanks()
    {
        QFETCH(int, skin);
        QFETCH(QString, senderId);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QString, sent);
        QJsonObject award { { "succeed", true }, { "sender", "<b>橘子</b>" } };
        // isNull() and not isEmpty(): the field is missing from the award only for rows that gave
        // no string at all.
        if (!text.isNull()) {
            award.insert("text", text);
        }
        if (!senderId.isNull()) {
            award.insert("senderId", senderId);
        }
        m_server.onReply(kOpen, LocalServerFixture::reply(1, reply(kOpen, award)));
        Grab grab(skin);
        grab.requestDetail(kFree);
        QTRY_VERIFY(grab.widget->isVisible());
        grab.button("pushButton_open")->click();
        QTRY_COMPARE(grab.page(), 1);
        QCOMPARE(grab.button("pushButton_send")->text(), button);
        grab.button("pushButton_send")->click();
        // The dialog closes within the click, whether or not there is anything to send.
        QVERIFY(grab.widget->isHidden());
        // The thanks line goes to the word filter first, so the content of that request shows
        // exactly what the dialog wanted to say.
        const QString filter = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
        if (sent.isEmpty()) {
            // Nothing sent can be told only after a round trip: the probe's reply comes after the
            // handling of any earlier request.
            settleRequests();
            QCOMPARE(m_server.requests(filter).size(), 0);
            return;
        }
        QVERIFY(m_server.waitForRequest(filter));
        QString content;
        m_server.lastRequest(filter).message->getString(QStringLiteral("checkContent"), content);
        QCOMPARE(content, sent);
    }

    // The award picture: by its address first, else by its kind; bubbles are
    // local pictures in a style, unknown kinds show nothing.
    void awardPictureByKind()
    {
        QLabel bubble;
        stRedPacketAward award;
        award.giftType = 5;
        award.giftId = QStringLiteral("B1");
        redpacket::loadAwardImage(&bubble, award);
        // Only the fixed ends of the style are compared, which leaves the place of the bubble
        // pictures free to change.
        QVERIFY(bubble.styleSheet().startsWith(QStringLiteral("QLabel { image:url(")));
        QVERIFY(bubble.styleSheet().endsWith(QStringLiteral("_thumb_enable); }")));
        // The gift id of the bubble is still set, so these kinds stay empty because of the kind
        // and not for want of an id.
        for (int kind : { 0, 2, 3, 6, 7, 10, -1 }) {
            QLabel none;
            award.giftType = kind;
            redpacket::loadAwardImage(&none, award);
            QVERIFY(none.styleSheet().isEmpty());
            // A label without a picture may have no pixmap or a null one, and both count as empty.
            QVERIFY(!none.pixmap() || none.pixmap()->isNull());
        }
        // An address wins over the kind: the bubble style is not set.
        QLabel byUrl;
        // Set again because the loop above left -1 here. With a bubble's kind the style would be
        // filled, were it not for the address.
        award.giftType = 5;
        award.awardUrl = QStringLiteral("image/award.png");
        redpacket::loadAwardImage(&byUrl, award);
        QVERIFY(byUrl.styleSheet().isEmpty());
        QCOMPARE(redpacket::imageUrl(QStringLiteral("image/a.png")), QStringLiteral("http://127.0.0.1:9/image/a.png"));
        QCOMPARE(redpacket::imageUrl(QStringLiteral("https://x/a.png")), QStringLiteral("https://x/a.png"));
        // The scheme is recognised in lower case only, so an address in capitals is treated as a
        // relative path and gets the server's base in front.
        QCOMPARE(
            redpacket::imageUrl(QStringLiteral("HTTP://x/a.png")), QStringLiteral("http://127.0.0.1:9/HTTP://x/a.png"));
    }

    // The announcement's summary line on a table of kinds.
    void resultSummary_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("summary");
        QTest::newRow("all grabbed") << 1 << "10个红包共价值500钻石,3分钟被抢光";
        QTest::newRow("partly grabbed") << 2 << "10个红包共价值500钻石,已抢4个红包共价值120钻石";
        // A kind that is neither 1 nor 2 gets the first half of the sentence only, with its comma
        // at the end.
        QTest::newRow("other kind") << 0 << "10个红包共价值500钻石,";
        QTest::newRow("unknown kind") << 7 << "10个红包共价值500钻石,";
    }

    void resultSummary()
    {
        QFETCH(int, type);
        QFETCH(QString, summary);
        // All the figures are sent for each kind, so the summary must pick by the type: kind 1
        // uses the time of 3, kind 2 the 4 packets worth 120.
        const RProtoMsgPtr notice = LocalServerFixture::message(QStringLiteral("RedPacketResult.RedPacketNotice"),
            { { "type", type }, { "totalNum", 10 }, { "totalValue", 500 }, { "num", 4 }, { "value", 120 },
                { "time", 3 } });
        rBonusResult first;
        first.setResult(notice);
        rBonusResultTigger second;
        second.setResult(notice);
        for (QWidget* dialog : { static_cast<QWidget*>(&first), static_cast<QWidget*>(&second) }) {
            QCOMPARE(dialog->findChild<QLabel*>("label_tips")->text(), summary);
            // An unknown kind still opens the dialog; only its summary is shorter.
            QVERIFY(dialog->isVisible());
        }
    }

    // The announcement fills the dialogs: names as text, the rows in order,
    // then the count line (hidden below one).
    void resultDialogs_data()
    {
        QTest::addColumn<int>("skin");
        // The count comes from the announcement and is independent of the rows listed: 5 with
        // three rows reads as five more people, not as two.
        QTest::addColumn<int>("userNum");
        QTest::addColumn<int>("rows");
        for (int skin : { 1, 2 }) {
            const QByteArray s = QByteArray::number(skin);
            QTest::newRow("several grabbers, skin " + s) << skin << 5 << 3;
            QTest::newRow("no grabbers, skin " + s) << skin << 0 << 0;
            QTest::newRow("negative count, skin " + s) << skin << -2 << 1;
        }
    }

    void resultDialogs()
    {
        QFETCH(int, skin);
        QFETCH(int, userNum);
        QFETCH(int, rows);
        QJsonArray users;
        for (int i = 0; i < rows; ++i) {
            // The first row has no time, to see that its label stays empty. The next has the id
            // 10004, the value 10 and the time "20:11".
            users.append(
                QJsonObject { { "userId", QString::number(10003 + i) }, { "name", QStringLiteral("<b>u%1</b>").arg(i) },
                    { "value", i * 10 }, { "createTime", i == 0 ? QString() : QStringLiteral("20:1%1").arg(i) } });
        }
        const RProtoMsgPtr notice = LocalServerFixture::message(QStringLiteral("RedPacketResult.RedPacketNotice"),
            { { "type", 1 }, { "sender", "<img src=x>阿" }, { "moral", "<u>发财</u>" }, { "userNum", userNum },
                { "userList", users } });
        QScopedPointer<QWidget> dialog;
        if (skin == 1) {
            auto* d = new rBonusResult;
            // Owned before it is filled, so a failed check further down still deletes it.
            dialog.reset(d);
            d->setResult(notice);
        } else {
            auto* d = new rBonusResultTigger;
            dialog.reset(d);
            d->setResult(notice);
        }
        QVERIFY(dialog->isVisible());
        auto* name = dialog->findChild<QLabel*>("label_name");
        // The second skin breaks the line between the name and the words after it.
        QCOMPARE(name->text(),
            skin == 1 ? QStringLiteral("<img src=x>阿发出的红包") : QStringLiteral("<img src=x>阿\n发出的红包"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(dialog->findChild<QLabel*>("label_text")->text(), QStringLiteral("<u>发财</u>"));
        QCOMPARE(dialog->findChild<QLabel*>("label_text")->textFormat(), Qt::PlainText);

        auto* list = dialog->findChild<QScrollArea*>("scrollArea")->widget();
        // The rows stand directly in the scroll area's column, so the position in the layout gives
        // the order on the screen.
        auto* column = qobject_cast<QVBoxLayout*>(list->layout());
        QVERIFY(column);
        for (int i = 0; i < rows; ++i) {
            QWidget* row = column->itemAt(i)->widget();
            QVERIFY(row);
            // The row classes differ by skin, and the name from the meta object tells them apart
            // without a cast.
            QCOMPARE(row->metaObject()->className(), skin == 1 ? "rBonusResultUser" : "rBonusResultItemTigger");
            auto* rowName = row->findChild<QLabel*>("label_name");
            QCOMPARE(rowName->text(), QStringLiteral("<b>u%1</b>").arg(i));
            QCOMPARE(rowName->textFormat(), Qt::PlainText);
            QCOMPARE(row->findChild<QLabel*>("label_diamond")->text(), QString::number(i * 10));
            QCOMPARE(
                row->findChild<QLabel*>("label_time")->text(), i == 0 ? QString() : QStringLiteral("20:1%1").arg(i));
        }
        auto* count = dialog->findChild<QLabel*>("label_num");
        // The count line was in the column before the rows, so they have to be inserted above it.
        // With three rows it is found at index 3, and with none at index 0.
        QCOMPARE(column->itemAt(rows)->widget(), count);
        QCOMPARE(count->isHidden(), userNum < 1);
        if (userNum >= 1) {
            QCOMPARE(count->text(), QStringLiteral("还有%1位小伙伴领取了奖励").arg(userNum));
        }
        if (skin == 1) {
            // The first skin ends its column with a spacer label, which must stay below the count
            // line.
            QCOMPARE(column->itemAt(rows + 1)->widget(), dialog->findChild<QLabel*>("label_space"));
        }
        peltra::test::keepShot(dialog.data(), QStringLiteral("result-%1-%2").arg(skin).arg(rows));
    }

    // Without a window of the client's on the screen, both result dialogs
    // open centred on the live window's place, not in the screen's corner.
    void dialogsOpenOverTheLiveWindow()
    {
        const peltra::test::PcRectGuard live;
        const RProtoMsgPtr notice
            = LocalServerFixture::message(QStringLiteral("RedPacketResult.RedPacketNotice"), { { "type", 1 } });
        rBonusResult first;
        first.setResult(notice);
        rBonusResultTigger second;
        second.setResult(notice);
        for (QWidget* dialog : { static_cast<QWidget*>(&first), static_cast<QWidget*>(&second) }) {
            // Both dialogs are expected at the same place, since neither lies inside a window here
            // and only the live window's rectangle can guide them.
            QCOMPARE(dialog->pos(), peltra::test::centredOn(dialog, live.rect()));
        }
    }

    // Both result dialogs open inside the live window, centred among its
    // results: the second over the first, which waits beneath it until the
    // second is closed.
    void dialogsOpenInsideTheLiveWindow()
    {
        QWidget live;
        live.resize(1000, 700);
        peltra::markLiveWindow(&live);
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        const RProtoMsgPtr notice
            = LocalServerFixture::message(QStringLiteral("RedPacketResult.RedPacketNotice"), { { "type", 1 } });
        // Guarded pointers, because a dialog inside the live window may be deleted by others. They
        // then turn null, and the deletes at the end do nothing.
        QPointer<rBonusResult> first = new rBonusResult(nullptr);
        first->setResult(notice);
        QPointer<rBonusResultTigger> second = new rBonusResultTigger(nullptr);
        second->setResult(notice);
        for (QWidget* dialog : { static_cast<QWidget*>(first), static_cast<QWidget*>(second) }) {
            // Not being a window means the dialog is drawn within the live one and moves and
            // closes with it.
            QVERIFY(!dialog->isWindow());
            QCOMPARE(peltra::overlayWindowOf(dialog), &live);
            QCOMPARE(dialog->pos(), peltra::test::centredInWindow(dialog, &live));
        }
        QVERIFY(second->isVisible());
        QVERIFY(peltra::waitsBeneath(first));
        // Closing the later result is what brings the earlier one back; nothing is called on the
        // first dialog itself.
        second->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
        QVERIFY(first->isVisible());
        // Deleted here, while the live window they lie in still exists.
        delete second.data();
        delete first.data();
    }

    void nullAnnouncementShowsNothing()
    {
        rBonusResult first;
        // A null message must be turned away before anything is read from it, and the dialog must
        // not open empty.
        first.setResult(RProtoMsgPtr());
        rBonusResultTigger second;
        second.setResult(RProtoMsgPtr());
        QVERIFY(first.isHidden());
        QVERIFY(second.isHidden());
    }

    // Every picture the dialogs and rows name in their styles is there.
    void picturesThere()
    {
        rBonusCheckWidget first;
        rBonusCheckWidgetTigger second;
        rBonusResult result;
        rBonusResultTigger resultTigger;
        rBonusResultUser row;
        rBonusResultItemTigger rowTigger;
        // Captures resource paths only, which begin with ":/". From "url(:/a/b.png)" it takes
        // ":/a/b.png"; a quoted path does not match.
        const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
        int named = 0;
        for (QWidget* top : { static_cast<QWidget*>(&first), static_cast<QWidget*>(&second),
                 static_cast<QWidget*>(&result), static_cast<QWidget*>(&resultTigger), static_cast<QWidget*>(&row),
                 static_cast<QWidget*>(&rowTigger) }) {
            QList<QWidget*> widgets = top->findChildren<QWidget*>();
            // findChildren() leaves out the widget it is called on, whose own style may name
            // pictures too.
            widgets.prepend(top);
            for (QWidget* widget : widgets) {
                auto it = url.globalMatch(widget->styleSheet());
                while (it.hasNext()) {
                    const QString path = it.next().captured(1);
                    ++named;
                    // Loading shows more than that the path exists: a file that cannot be decoded
                    // gives a null image as well.
                    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
                }
            }
        }
        // Keeps the test from passing with nothing checked, which would happen if the styles
        // changed their form and the expression matched no path.
        QVERIFY(named >= 15);
    }

    // Dragging follows the left button alone.
    void dragging_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("button");
        // What the move event reports as held. Buttons are passed as plain numbers and cast back
        // in the test.
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("moves");
        for (int kind = 0; kind < 4; ++kind) {
            const QByteArray k = QByteArray::number(kind);
            QTest::newRow("left, dialog " + k) << kind << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
            QTest::newRow("right, dialog " + k) << kind << int(Qt::RightButton) << int(Qt::RightButton) << false;
            // The press is a normal left one and only the move shows the right button as well, so
            // the dialogs must look at the whole held set and not just for the left button in it.
            QTest::newRow("left with right held, dialog " + k)
                << kind << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton) << false;
        }
    }

    void dragging()
    {
        QFETCH(int, kind);
        QFETCH(int, button);
        QFETCH(int, held);
        QFETCH(bool, moves);
        QScopedPointer<QWidget> dialog(kind == 0 ? static_cast<QWidget*>(new rBonusCheckWidget)
                : kind == 1                      ? static_cast<QWidget*>(new rBonusCheckWidgetTigger)
                : kind == 2                      ? static_cast<QWidget*>(new rBonusResult)
                                                 : static_cast<QWidget*>(new rBonusResultTigger));
        // A known place away from the corner, so that the drag's global points differ from the
        // local ones.
        dialog->move(100, 100);
        dialog->show();
        const QPoint before = dialog->pos();
        // Has to watch the dialog before the drag starts, because the request to move the window
        // is made while the events are being handled.
        peltra::test::MoveAsks asked(dialog.data());
        leftDrag(dialog.data(), Qt::MouseButton(button), Qt::MouseButtons(held), QPoint(30, 20));
        // (The window manager moves it; refused here, it stays.)
        QCOMPARE(asked.count(), moves ? 1 : 0);
        QCOMPARE(dialog->pos(), before);
    }

private:
    // Made once for the class, so the connection and the world stay up between tests and only
    // cleanup() separates them.
    LocalServerFixture m_server;
};

// The class is declared in a source file, so the code moc generates for its Q_OBJECT has to be
// included below it, or the program does not link.
PELTRA_TEST_MAIN(TestBonusDialogs)
#include "tst_bonusdialogs.moc"
