// The gift dialogs the web gift panel opens: the confession castle (check,
// then the gift with the text; refusals), the love letter (templates, names,
// the template id sent), the prop cards and the anonymous-sending switch.
#include "activity/rSnowProgress.h"
#include "app/startup/RStartupHooks.h"
#include "im/chat/rFriendChatManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/effects/HornRandom.h"
#include "room/effects/RLoveConfessionSeasonEffectWidget.h"
#include "room/gift/RAnonymousGift.h"
#include "room/gift/RLoveCastleSendGiftWidget.h"
#include "room/gift/RLoveLetterSendGiftWidget.h"
#include "room/gift/RSurpriseOpenBoxWidget.h"
#include "room/gift/luckybag/rLuckyBagBase.h"
#include "room/gift/panel/RCommonGiftDescWidget.h"
#include "room/gift/rChatGiftPanel.h"
#include "room/gift/rGiftManager.h"
#include "room/gift/rPropCard.h"
#include "service/requests/HongBaoRainCmd.h"
#include "service/requests/SensitiveWordCmd.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "widgets/LabelToast.h"
#include "widgets/RToast.h"
#include "widgets/rSignalsMgr.h"

#include <QApplication>
#include <QGridLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using peltra::test::LocalServerFixture;
using peltra::test::LogCapture;
using peltra::test::textField;
using peltra::test::writeTable;

namespace {

// The private chat's toast, made on first use.
LabelToast* chatToast()
{
    // The manager builds the toast on its first showToast call, so the placeholder text "-" is
    // shown once to make findChild succeed. The toast is then closed, and a test that sees it open
    // or with another text knows its own action did that.
    rFriendChatManager* manager = rFriendChatManager::getInstance();
    manager->showToast(QStringLiteral("-"));
    auto* toast = manager->findChild<LabelToast*>(QStringLiteral("toast"));
    toast->close();
    return toast;
}

// A sensitive text is still answered with state 1; the verdict is in the bool field "data". A
// refused check is a different case, a reply whose state is not 1, which castleSending builds
// itself.
RRServerResponse checkReply(bool sensitive)
{
    return LocalServerFixture::reply(1,
        LocalServerFixture::message(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"), { { "data", sensitive } }));
}

} // namespace

// The tests share one local server, one log capture and the application's singletons, so replies,
// reply delays, loaded tables and request counts carry over from one test to the next. That is why
// tests take a request count before acting and wait for that count plus one, and why a test that
// sets a reply delay puts it back to 0 at its end.
class TestGiftDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. The log capture starts ahead of the server,
    // and the signed-in user, the gift table and the public config are in place before a dialog is
    // built.
    void initTestCase()
    {
        m_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        // The two prices come back in loveLetter, where the send button names 520 for LN and 5200
        // for LB.
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(
            writeTable(QStringLiteral("tables/GiftList.json"), QStringLiteral("GiftList"),
                { QJsonObject { { "giftId", "LN" }, { "giftName", "n" }, { "price", 520 } },
                    QJsonObject { { "giftId", "LB" }, { "giftName", "b" }, { "price", 5200 } } })));
        // Entry 565 tells the love letter which gift belongs to the normal and which to the custom
        // letter; its value is JSON inside a string. Entry 331 is the text that anonymousTip
        // expects in the help tip.
        QVERIFY(RPublicConfigMgr::getInstance()->loadListTable(
            writeTable(QStringLiteral("tables/PublicConfig.json"), QStringLiteral("PublicConfig"),
                { QJsonObject { { "configId", "565" },
                      { "configValue", R"({"loveBookNormalGiftId": "LN", "loveBookBestGiftId": "LB"})" } },
                    QJsonObject { { "configId", "331" }, { "configValue", QStringLiteral("匿名说明") } } })));
        // No test replaces this reply, so a gift sent by the castle or the love letter is accepted
        // throughout the class.
        m_server.onReply(QStringLiteral("BagCmd.sendGiftNew"), LocalServerFixture::reply(1));
    }

    // Runs once after the last test. The server stops first, so the log capture still covers its
    // shutdown.
    void cleanupTestCase()
    {
        m_server.stop();
        m_log.stop();
    }

    // Qt Test calls this before each test function and each data row. anonymousStatus searches the
    // log for a failure line and must not find one left by an earlier test.
    void init() { m_log.clear(); }

    void castleCounter()
    {
        RLoveCastleSendGiftWidget dialog;
        // The text starts one short of the limit of 20. Of the two typed keys, "b" makes it 20 and
        // "c" is dropped, so both the text and the counter stop at 20.
        dialog.lineEdit()->setText(QString(19, QLatin1Char('a')));
        QCOMPARE(dialog.countLabel()->text(), QStringLiteral("(19/20)"));
        QTest::keyClicks(dialog.lineEdit(), QStringLiteral("bc"));
        QCOMPARE(dialog.lineEdit()->text().size(), 20);
        QCOMPARE(dialog.countLabel()->text(), QStringLiteral("(20/20)"));
    }

    // A clean text goes out with the castle gift as typed; a blank, a
    // sensitive or an unchecked text sends nothing and keeps the dialog.
    void castleSending_data()
    {
        // checkState is the state of the server's answer to the word check, and sensitive is its
        // verdict, which matters only for state 1. checked tells whether a check request is
        // expected at all, sent whether the gift follows it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("checkState");
        QTest::addColumn<bool>("sensitive");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("sent");
        // The leading blank and the double blank inside the text would be lost by trimming or by
        // joining blanks; the test compares the text in both requests with this exact string.
        QTest::newRow("clean, inner blanks kept") << " I  love you" << 1 << false << true << true;
        QTest::newRow("blank") << "   " << 1 << false << false << false;
        QTest::newRow("sensitive") << "bad" << 1 << true << true << false;
        // State 2000 stands for a check that was refused, not for a bad word. The gift is held
        // back then too, so a text goes out only after a check that was answered and found
        // nothing.
        QTest::newRow("check refused") << "fine" << 2000 << false << true << false;
    }

    void castleSending()
    {
        QFETCH(QString, text);
        QFETCH(int, checkState);
        QFETCH(bool, sensitive);
        QFETCH(bool, checked);
        QFETCH(bool, sent);
        // For a state other than 1 the reply is built without a message, so the sensitive column
        // plays no part in that row.
        m_server.onReply(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"),
            checkState == 1 ? checkReply(sensitive) : LocalServerFixture::reply(checkState));
        // The server keeps the requests of earlier rows. Without these counts, waiting for a
        // request could be satisfied by one from the row before.
        const int checksBefore = m_server.requests(QStringLiteral("SensitiveWordCmd.checkSensitiveWord")).size();
        const int sendsBefore = m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).size();
        // The dialog lives on the heap because WA_DeleteOnClose makes Qt delete it after closing;
        // an object on the stack would be destroyed twice. The QPointer turns null on deletion and
        // so tells whether the dialog is still there.
        auto* dialog = new RLoveCastleSendGiftWidget;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<RLoveCastleSendGiftWidget> alive(dialog);
        dialog->showFor(QStringLiteral("20001"), QStringLiteral("10003"));
        dialog->lineEdit()->setText(text);
        // The toast is one shared object and may still be open from the row before. Hidden here,
        // it can be visible later only because this click raised it.
        RToast::getInstance()->hide();
        dialog->sendButton()->click();
        // A blank text is turned away inside the click itself, so the toast is checked without
        // waiting. The dialog was not closed, so the test has to delete it.
        if (!checked) {
            QVERIFY(RToast::getInstance()->isVisible());
            QCOMPARE(m_server.requests(QStringLiteral("SensitiveWordCmd.checkSensitiveWord")).size(), checksBefore);
            QVERIFY(alive);
            delete dialog;
            return;
        }
        QVERIFY(m_server.waitForRequest(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"), checksBefore + 1));
        const RLocalRequest check = m_server.lastRequest(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"));
        QCOMPARE(textField(check, "checkContent"), text);
        // source starts at 0, so a request without the field fails the comparison with 3004
        // instead of comparing an unset value.
        qint32 source = 0;
        check.message->getInt32(QStringLiteral("sourceType"), source);
        QCOMPARE(source, 3004);
        if (sent) {
            QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.sendGiftNew"), sendsBefore + 1));
            const RLocalRequest gift = m_server.lastRequest(QStringLiteral("BagCmd.sendGiftNew"));
            // The castle sends its typed text in loveTemplateId, the same field in which the love
            // letter sends its template number.
            QCOMPARE(textField(gift, "giftId"), QStringLiteral("Annual2023G44"));
            QCOMPARE(textField(gift, "loveTemplateId"), text);
            QCOMPARE(textField(gift, "roomId"), QStringLiteral("20001"));
            QTRY_VERIFY(!alive); // closed and deleted after the send
            return;
        }
        // The refusal's toast comes instead of the send.
        QTRY_VERIFY(RToast::getInstance()->isVisible());
        // The toast marks the moment the refusal was handled. The send count is compared only
        // after it, because before that moment an unchanged count would say nothing.
        QCOMPARE(m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).size(), sendsBefore);
        QVERIFY(alive);
        // The typed text survives a refusal, so the user can change it and send again without
        // typing it anew.
        QCOMPARE(dialog->lineEdit()->text(), text);
        delete dialog;
    }

    // Closing the castle while the check runs: the reply finds nothing to do.
    void castleClosedDuringCheck()
    {
        // The check is set to pass, since a passing check is the case that would lead to a send.
        // The delay of 200 ms leaves time to delete the dialog before the answer comes.
        m_server.onReply(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"), checkReply(false));
        m_server.setReplyDelay(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"), 200);
        const int sendsBefore = m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).size();
        auto* dialog = new RLoveCastleSendGiftWidget;
        dialog->showFor(QStringLiteral("20001"), QStringLiteral("10003"));
        dialog->lineEdit()->setText(QStringLiteral("hi"));
        dialog->sendButton()->click();
        QVERIFY(m_server.waitForRequest(QStringLiteral("SensitiveWordCmd.checkSensitiveWord")));
        // The dialog is deleted outright, not closed, so whatever handles the late reply must not
        // touch it any more.
        delete dialog;
        // A later check answered (as late) means the first was answered before it.
        QVERIFY(peltra::test::settle(SensitiveWordCmd_checkSensitiveWord(QStringLiteral("x"), 1)).fulfilled);
        // The delay belongs to the shared server and would slow down later checks if it stayed.
        m_server.setReplyDelay(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"), 0);
        QCOMPARE(m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).size(), sendsBefore);
    }

    // The love letter: template 5 and the normal gift after showFor; the
    // custom letter's Next wraps from 9 to 1; the template id goes out.
    void loveLetter()
    {
        RLoveLetterSendGiftWidget dialog;
        dialog.showFor(QStringLiteral("20001"), QStringLiteral("10003"));
        // showFor starts with the normal letter: its gift is LN and its template is fixed, so the
        // Next button stays hidden. The button text takes its price from the gift table loaded in
        // initTestCase.
        QCOMPARE(dialog.templateIndex(), 5);
        QCOMPARE(dialog.giftId(), QStringLiteral("LN"));
        QVERIFY(dialog.child("pushButton_next")->isHidden());
        QCOMPARE(
            static_cast<QPushButton*>(dialog.child("pushButton_send"))->text(), QStringLiteral("立即赠送：520蓝钻"));
        // The template index is used directly as the index into the list of texts, with no shift
        // by one. The dialog shows the verse with 22px in place of the 20px written in the
        // template, so the test makes the same replacement before comparing.
        QString verse = loveLetterTemplateTexts().at(5);
        verse.replace(QLatin1String("font-size:20px"), QLatin1String("font-size:22px"));
        QCOMPARE(static_cast<QLabel*>(dialog.child("label_text"))->text(), verse);

        // Choosing the custom letter changes the gift to LB and with it the price on the button,
        // and brings out Next. The template stays at 5 until Next is clicked.
        dialog.sltCustomBtnClicked();
        QCOMPARE(dialog.giftId(), QStringLiteral("LB"));
        QCOMPARE(dialog.templateIndex(), 5);
        QVERIFY(!dialog.child("pushButton_next")->isHidden());
        QCOMPARE(
            static_cast<QPushButton*>(dialog.child("pushButton_send"))->text(), QStringLiteral("立即赠送：5200蓝钻"));
        // Four steps from 5 lead to 9, the last template. The next click goes to 1 and not to 0.
        for (int i = 0; i < 4; ++i) {
            dialog.sltNextBtnClicked();
        }
        QCOMPARE(dialog.templateIndex(), 9);
        dialog.sltNextBtnClicked();
        QCOMPARE(dialog.templateIndex(), 1);

        const int before = m_server.requests(QStringLiteral("BagCmd.sendGiftNew")).size();
        // The index stands at 1 when the normal letter is chosen again. The request below carries
        // 5, so going back to the normal letter also goes back to its own template.
        dialog.sltNormalBtnClicked();
        dialog.sltSendBtnClicked();
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.sendGiftNew"), before + 1));
        const RLocalRequest gift = m_server.lastRequest(QStringLiteral("BagCmd.sendGiftNew"));
        QCOMPARE(textField(gift, "giftId"), QStringLiteral("LN"));
        QCOMPARE(textField(gift, "loveTemplateId"), QStringLiteral("5"));
        QCOMPARE(textField(gift, "userId"), QStringLiteral("10003"));
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Six characters are the longest name shown whole. From the seventh on, the name is cut to
        // six and an ellipsis is added, so the seven-character name turns into six characters plus
        // "…". An empty name stays empty and gets no ellipsis.
        QTest::newRow("six") << "一二三四五六"
                             << "一二三四五六";
        QTest::newRow("seven") << "一二三四五六七"
                               << "一二三四五六…";
        QTest::newRow("empty") << ""
                               << "";
    }

    void shortNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(RLoveLetterSendGiftWidget::shortName(name), shown);
    }

    // The invisibility card: one toast on success; a refusal tells the
    // failure, then the server's reason.
    void invisibleCard_data()
    {
        // toasts holds the expected messages in the order they must appear, because the test
        // compares whole lists. A missing, extra or swapped toast fails the row.
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("used") << 1 << QStringList { "使用成功" };
        QTest::newRow("refused") << 1302 << QStringList { "使用隐身卡失败", "没有可用的隐身卡" };
    }

    void invisibleCard()
    {
        QFETCH(int, state);
        QFETCH(QStringList, toasts);
        // The reason text goes out with both states. The "used" row expects one toast, so a reason
        // that comes with state 1 must not be shown. The refused reply has a null message and
        // leaves only state and reason to work with.
        m_server.onReply(QStringLiteral("PropCardCmd.useInvisibleCard"),
            LocalServerFixture::reply(state,
                state == 1 ? LocalServerFixture::message(QStringLiteral("PropCardCmd.useInvisibleCard"))
                           : RProtoMsgPtr(),
                QStringLiteral("没有可用的隐身卡")));
        // The spy has to exist before the call, since it records only signals emitted after it was
        // connected.
        QSignalSpy shown(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        const auto outcome = peltra::test::settle(useInvisibleCard(QStringLiteral("A139G01")));
        // A refusal both shows its toasts and rejects the promise, so a caller can still tell the
        // failure from the outcome.
        QCOMPARE(outcome.fulfilled, state == 1);
        QCOMPARE(textField(m_server.lastRequest(QStringLiteral("PropCardCmd.useInvisibleCard")), "invisibleCardId"),
            QStringLiteral("A139G01"));
        QStringList got;
        for (const auto& args : shown) {
            got << args.at(0).toString();
        }
        QCOMPARE(got, toasts);
    }

    void propCardText()
    {
        // The card is made on the heap because it is deleted on close. setPropCard shows it as
        // well as filling it, which is why the visibility check needs no show() before it.
        auto* card = new rPropCard;
        card->setAttribute(Qt::WA_DeleteOnClose);
        card->setPropCard(
            QStringLiteral("请联系在线客服人员使用%1").arg(QStringLiteral("<b>靓号卡</b>")), QStringLiteral("none"));
        QVERIFY(card->isVisible());
        // With plain text format the <b> tags appear as characters. Text handed to the card is not
        // read as markup.
        QCOMPARE(card->textLabel()->textFormat(), Qt::PlainText);
        // The gift id "none" is in neither gift table of these tests, so the label stays without a
        // picture and the card still opens.
        QVERIFY(card->pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
        QPointer<rPropCard> alive(card);
        // This button takes the card off the screen but leaves the object alive, and the test goes
        // on to show it again and use it.
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("buttonCacle")), Qt::LeftButton);
        QVERIFY(alive && !card->isVisible());
        card->show();
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("buttonOk")), Qt::LeftButton);
        // Qt deletes a WA_DeleteOnClose widget through the event loop, not inside the click, so
        // the test has to wait for the pointer to turn null.
        QTRY_VERIFY(!alive);
    }

    // One flip request per double click; the picture follows only the gift
    // service's announcement; hiding frees the switch for a new request.
    void anonymousSwitch()
    {
        // The gift manager is a singleton, so its state is set first. The switch asks for the
        // opposite of the current state, and from false the request must carry true.
        rGiftManager::getInstance()->setAnonymousState(false);
        // The delay holds the first request open while the test clicks again, hides the control
        // and shows it.
        m_server.setReplyDelay(QStringLiteral("UserCmd.updateAnonymous"), 400);
        RAnonymousGift control;
        control.show();
        const int before = m_server.requests(QStringLiteral("UserCmd.updateAnonymous")).size();
        // The double click starts one request and makes the control busy. The further click falls
        // into that time and starts none, which the request count at the end confirms.
        QTest::mouseDClick(control.switchLabel(), Qt::LeftButton);
        QTest::mouseClick(control.switchLabel(), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.updateAnonymous"), before + 1));
        bool wanted = false;
        m_server.lastRequest(QStringLiteral("UserCmd.updateAnonymous"))
            .message->getBool(QStringLiteral("anonymous"), wanted);
        QVERIFY(wanted);
        QVERIFY(control.isBusy());
        // Hiding clears the busy mark without waiting for the reply. Without that, a control
        // hidden during a request would ignore clicks after it is shown again.
        control.hide();
        QVERIFY(!control.isBusy());
        control.show();
        // A release left of the switch does not count; one within the
        // control's width right of its left edge does.
        QTest::mouseClick(control.switchLabel(), Qt::LeftButton, {}, QPoint(-3, 5));
        QTest::mouseClick(control.switchLabel(), Qt::LeftButton, {}, QPoint(90, 5));
        QVERIFY(m_server.waitForRequest(QStringLiteral("UserCmd.updateAnonymous"), before + 2));
        // Two requests have gone out by now and the picture has not moved. It changes when the
        // gift service announces the new state, not at the click.
        QVERIFY(!control.shownState());
        QTRY_VERIFY(control.shownState());
        // The count is final only when the control is no longer busy, so the test waits for that
        // before comparing.
        QTRY_VERIFY(!control.isBusy());
        // Double click, click, and the two releases that missed: two requests.
        QCOMPARE(m_server.requests(QStringLiteral("UserCmd.updateAnonymous")).size(), before + 2);
        m_server.setReplyDelay(QStringLiteral("UserCmd.updateAnonymous"), 0);
    }

    void anonymousStatus()
    {
        // The first reply has state 1 but lacks the "data" field. It counts as a failure: a line
        // goes to the log and the shown state stays off, so success needs both the state and the
        // field.
        m_server.onReply(QStringLiteral("UserCmd.getAnonymousStatus"),
            LocalServerFixture::reply(1, LocalServerFixture::message(QStringLiteral("UserCmd.getAnonymousStatus"))));
        // anonymousSwitch ends with the state on, and the gift manager keeps it. It is reset so
        // that the check for "off" below does not depend on the order of the tests.
        rGiftManager::getInstance()->setAnonymousState(false);
        RAnonymousGift control;
        control.requestAnonymousStatus();
        QTRY_VERIFY(!m_log.lines().filter(QStringLiteral("请求获取用户匿名送礼状态失败(字段)")).isEmpty());
        QVERIFY(!control.shownState());
        m_server.onReply(QStringLiteral("UserCmd.getAnonymousStatus"),
            LocalServerFixture::reply(
                1, LocalServerFixture::message(QStringLiteral("UserCmd.getAnonymousStatus"), { { "data", true } })));
        control.requestAnonymousStatus();
        QTRY_VERIFY(control.shownState());
        // A good reply sets the gift manager's state as well as the control's picture.
        QVERIFY(rGiftManager::getInstance()->isAnonymousSend());
    }

    void anonymousTip()
    {
        RAnonymousGift control;
        control.show();
        // The slot is called directly in place of resting the mouse on the label until a timer
        // fires. The Leave event below is sent by hand for the same purpose, since no real pointer
        // moves here.
        control.sltTimerHover();
        QVERIFY(control.tip()->isVisible());
        QCOMPARE(control.tip()->tipText(), QStringLiteral("匿名说明"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control.helpLabel(), &leave);
        QVERIFY(!control.tip()->isVisible());
        // The same text keeps the tip's size.
        RAnonymousGiftTip tip;
        // Setting the same text again must not make the tip grow, as would happen if padding were
        // added to the current size on each call.
        const QSize size = tip.size();
        tip.setTipText(tip.tipText());
        QCOMPARE(tip.size(), size);
    }

    // The strip is for one gift id, spelled exactly; its button opens the
    // page under the configured web server as given.
    void surpriseStrip()
    {
        RSurpriseOpenBoxWidget strip;
        // The calls go through the base class, so they test the overrides a caller holding a plain
        // rLuckyBagBase pointer would reach.
        rLuckyBagBase* popup = &strip;
        QVERIFY(popup->hasGift(QStringLiteral("StarDiamond")));
        QVERIFY(!popup->hasGift(QStringLiteral("stardiamond")));
        // The id list is empty although hasGift accepts one id. A caller has to ask hasGift and
        // cannot find this strip by going through giftIds.
        QVERIFY(popup->giftIds().isEmpty());
        popup->openLuckyBag(QStringLiteral("StarDiamond"));
        QVERIFY(strip.isVisible());
        // The server address is set after the strip was built and opened, so it must be read at
        // the click. The value ends in a slash and the page path is joined to it without a second
        // one.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.test/"));
        QSignalSpy opened(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowser);
        strip.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("http://h5.test/h5/surpriseMusic/index.html"));
        QCOMPARE(opened.at(0).at(1).toBool(), false);
        QCOMPARE(opened.at(0).at(2).toBool(), false);
    }

    // The private panel lists the shown, valid, ordinary private-chat gifts
    // four to a row, rebuilt on each opening; it sends only in a one-to-one
    // conversation and only a chosen gift.
    void privateChatPanel()
    {
        // LN and LB are given again because this table stays loaded for the tests that follow.
        // They have neither isShow nor the private-chat area, so the panel leaves them out.
        QJsonArray rows { QJsonObject { { "giftId", "LN" }, { "giftName", "n" }, { "price", 520 } },
            QJsonObject { { "giftId", "LB" }, { "giftName", "b" }, { "price", 5200 } } };
        // P0 to P8 alternate between kind 3 (even numbers) and kind 1 (odd numbers), and the panel
        // must list both kinds.
        for (int i = 0; i < 9; ++i) {
            rows.append(QJsonObject { { "giftId", QStringLiteral("P%1").arg(i) }, { "giftName", "p" }, { "price", 1 },
                { "isShow", true }, { "areaCode", 203 }, { "giftKind", i % 2 ? 1 : 3 } });
        }
        // Four rows must not appear: K2 is of kind 2, HID is not shown, PUB is in another area and
        // the time range of OLD is over. Of the 15 rows in the table, the nine P gifts remain.
        rows.append(QJsonObject { { "giftId", "K2" }, { "isShow", true }, { "areaCode", 203 }, { "giftKind", 2 } });
        rows.append(QJsonObject { { "giftId", "HID" }, { "isShow", false }, { "areaCode", 203 } });
        rows.append(QJsonObject { { "giftId", "PUB" }, { "isShow", true }, { "areaCode", 1 } });
        rows.append(QJsonObject {
            { "giftId", "OLD" }, { "isShow", true }, { "areaCode", 203 }, { "startTime", 1 }, { "endTime", 2 } });
        QVERIFY(RGiftListMgr::getInstance()->loadGiftListTable(
            writeTable(QStringLiteral("tables/GiftList.json"), QStringLiteral("GiftList"), rows)));
        m_server.onReply(QStringLiteral("BagCmd.sendGiftByChat"), LocalServerFixture::reply(1));

        rChatGiftPanel panel;
        panel.showPanel(QStringLiteral("10003"), 1, 1);
        panel.showPanel(QStringLiteral("10003"), 1, 1); // rebuilt, not doubled
        QCOMPARE(panel.cellCount(), 9);
        // The number of cells is right at once, while the button group is given time to reach
        // nine.
        QTRY_COMPARE(panel.giftGroup()->buttons().size(), 9);
        // Gift i stands in row i / 4 and column i % 4. P7 is therefore at (1, 3), the end of the
        // second row, and P8 at (2, 0), with nothing beside it at (2, 1).
        QCOMPARE(panel.grid()->itemAtPosition(1, 3)->widget()->property("giftId").toString(), QStringLiteral("P7"));
        QCOMPARE(panel.grid()->itemAtPosition(2, 0)->widget()->property("giftId").toString(), QStringLiteral("P8"));
        QVERIFY(!panel.grid()->itemAtPosition(2, 1));

        // Opening the panel chooses no gift, so the first sltSend must refuse. chatToast has just
        // closed the toast, so finding it open means sltSend showed it.
        LabelToast* toast = chatToast();
        panel.sltSend();
        QCOMPARE(toast->text(), QStringLiteral("请选择礼物"));
        QVERIFY(!toast->isHidden());
        const int before = m_server.requests(QStringLiteral("BagCmd.sendGiftByChat")).size();
        panel.selectGift(QStringLiteral("P4"));
        panel.sltSend();
        QVERIFY(m_server.waitForRequest(QStringLiteral("BagCmd.sendGiftByChat"), before + 1));
        const RLocalRequest sent = m_server.lastRequest(QStringLiteral("BagCmd.sendGiftByChat"));
        QCOMPARE(textField(sent, "giftId"), QStringLiteral("P4"));
        QCOMPARE(textField(sent, "receiverId"), QStringLiteral("10003"));
        // Both numbers start at 0, so a field missing from the request fails the comparisons with
        // 1.
        qint32 count = 0;
        qint32 type = 0;
        sent.message->getInt32(QStringLiteral("giftNum"), count);
        sent.message->getInt32(QStringLiteral("sendType"), type);
        QCOMPARE(count, 1);
        QCOMPARE(type, 1);

        // The second argument is now 2 where it was 1, and sending is refused. A gift is chosen
        // first, so the refusal is about the receiver and not about a missing gift. The receiver's
        // name is empty too, and the request count stays where it was.
        panel.showPanel(QStringLiteral("10003"), 2, 1);
        panel.selectGift(QStringLiteral("P1"));
        toast->close();
        panel.sltSend();
        QCOMPARE(toast->text(), QStringLiteral("请选择送礼对象"));
        QCOMPARE(panel.receiverName()->text(), QString());
        QCOMPARE(m_server.requests(QStringLiteral("BagCmd.sendGiftByChat")).size(), before + 1);
    }

    // The receiver's name: the cached nickname, or the private chat's own
    // (percent-encoded) nickname of a potential user when the caller asks for it.
    void privateChatReceiverName_data()
    {
        // Each row has a user id of its own because nicknames and chat details are cached by user;
        // a shared id would carry what one row cached into the next. The first letter decides
        // whether the server calls the user potential.
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("chatCached");
        QTest::addColumn<int>("nameMode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("potential, named by chat") << "P30001" << true << 1 << QStringLiteral("聊天名");
        QTest::newRow("potential, mode 0") << "P30002" << true << 0 << QStringLiteral("缓存名");
        QTest::newRow("not potential") << "N30003" << true << 1 << QStringLiteral("缓存名");
        QTest::newRow("chat details not yet known") << "P30004" << false << 1 << QStringLiteral("缓存名");
    }

    void privateChatReceiverName()
    {
        QFETCH(QString, userId);
        QFETCH(bool, chatCached);
        QFETCH(int, nameMode);
        QFETCH(QString, shown);
        const QString command = QStringLiteral("UserDetailCmd.getChatUserInfo");
        // The lambda takes command by value because the server keeps the handler after this
        // function has returned. The answer depends on the user id in the request, so one handler
        // serves all rows.
        m_server.on(command, [command](const RLocalRequest& request) {
            const QString id = textField(request, "userId");
            return LocalServerFixture::reply(1,
                LocalServerFixture::message(command,
                    { { "userId", id }, { "nickName", "%E8%81%8A%E5%A4%A9%E5%90%8D" },
                        { "isPotentialUser", id.startsWith(QLatin1Char('P')) } }));
        });
        auto user = QSharedPointer<rUserInfo>::create(userId);
        user->m_userId = userId;
        user->m_strNickName = QStringLiteral("缓存名");
        rUserInfoManager::getInstance()->addUserInfo(user);
        // settle waits for the reply, so the chat details are cached before the panel asks for the
        // name.
        if (chatCached) {
            QVERIFY(peltra::test::settle(rFriendChatManager::getInstance()->requestChatUserInfo(userId, 2)).fulfilled);
        }
        // Counted after the request above, so that asked + 1 can be reached only by a request the
        // panel sends.
        const int asked = m_server.requests(command).size();

        rChatGiftPanel panel;
        panel.resize(400, 500);
        panel.setReceiver(userId, QString(), nameMode);
        // The name is compared right after setReceiver, without waiting. When the chat details are
        // not known yet, the cached nickname stands in at once while the panel requests the
        // details.
        QCOMPARE(panel.receiverName()->text(), shown);
        if (!chatCached) {
            QVERIFY(m_server.waitForRequest(command, asked + 1));
            QCOMPARE(textField(m_server.lastRequest(command), "userId"), userId);
        }
    }

    // The snow task bar sits hidden on the detail bar of the private panel.
    void privateChatSnowBar()
    {
        rChatGiftPanel panel;
        panel.resize(400, 500);
        panel.show();
        // The bar is looked up by object name and type, so renaming the widget breaks this test.
        // isHidden reads the bar's own state and therefore holds although the panel around it is
        // shown.
        auto* snow = panel.detailBar()->findChild<rSnowProgress*>(QStringLiteral("snowWidget"));
        QVERIFY(snow);
        QVERIFY(snow->isHidden());
        QCOMPARE(snow->geometry(), QRect(0, 31, 369, 46));
    }

    // The snow task bar follows the hub's signals: shown at once with its old
    // figures, refreshed by the reply; updates only while visible; a new
    // receiver is only stored until the bar was shown.
    void snowProgressFollowsTheSignals()
    {
        const QString command = QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail");
        // isVisible is true only when the parents are visible too, so the host has to be shown or
        // the checks on the bar would fail whatever the bar did.
        QWidget host;
        host.resize(400, 100);
        host.show();
        rSnowProgress bar(&host);
        auto* progress = bar.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QVERIFY(progress);
        QCOMPARE(progress->text(), QStringLiteral("50000/80000"));
        QVERIFY(!bar.isVisible());
        const int before = m_server.requests(command).size();

        rSignalsMgr* hub = rSignalsMgr::getInstance();
        // The bar is hidden, so the update signal sends no request and the newly selected user is
        // only stored. The request count after the first reply confirms both.
        emit hub->sigUpdateSnowProgress();
        emit rGiftManager::getInstance()->sigSelectedSendUser(QStringLiteral("10002"));
        QCOMPARE(bar.sendUser(), QStringLiteral("10002"));

        // The delay makes the time between showing and reply long enough to see the bar with its
        // old figures.
        m_server.setReplyDelay(command, 200);
        emit hub->sigShowSnowProgress();
        QVERIFY(bar.isVisible());
        QCOMPARE(progress->text(), QStringLiteral("50000/80000"));
        QVERIFY(m_server.waitForRequest(command, before + 1));
        // The request names 10002, the user stored while the bar was hidden.
        QCOMPARE(textField(m_server.lastRequest(command), "userId"), QStringLiteral("10002"));
        QTRY_COMPARE(progress->text(), QStringLiteral("36500/80000"));
        // Requests arrive in order: nothing went out before the shown one.
        QCOMPARE(m_server.requests(command).size(), before + 1);

        // With the bar visible, the update signal and a newly selected user each send a request,
        // the second and the third. The figures waited for belong to 10003, the user asked about
        // last.
        emit hub->sigUpdateSnowProgress();
        QVERIFY(m_server.waitForRequest(command, before + 2));
        emit rGiftManager::getInstance()->sigSelectedSendUser(QStringLiteral("10003"));
        QVERIFY(m_server.waitForRequest(command, before + 3));
        QTRY_COMPARE(progress->text(), QStringLiteral("1200/5000"));

        // Hidden while the request runs: the late reply sets the figures
        // (also above the old maximum) and leaves the bar hidden.
        m_server.onReply(command,
            LocalServerFixture::reply(
                1, LocalServerFixture::message(command, { { "score", 90000 }, { "nextLimit", 100000 } })));
        // Showing sends the fourth request, and the bar is hidden before the delayed reply
        // arrives. QProgressBar ignores a value above its maximum, so 90000 can appear only if the
        // maximum was raised from 5000 to 100000 first.
        emit hub->sigShowSnowProgress();
        emit hub->sigHideSnowProgress();
        QVERIFY(bar.isHidden());
        QTRY_COMPARE(progress->text(), QStringLiteral("90000/100000"));
        QVERIFY(bar.isHidden());
        emit rGiftManager::getInstance()->sigSelectedSendUser(QStringLiteral("10001"));
        emit hub->sigUpdateSnowProgress();
        // The two signals before this line must send nothing, since the bar is hidden. The test
        // sends a request of its own and waits for its reply; anything sent earlier would have
        // arrived by then. The count of five is three while visible, one from showing and this
        // one.
        QVERIFY(peltra::test::settle(HongBaoRainCmd_getUserHongbaoTaskDetail(QStringLiteral("probe"))).fulfilled);
        QCOMPARE(m_server.requests(command).size(), before + 5);
        m_server.setReplyDelay(command, 0);
    }

    // A refused progress request goes to the live panel's toast; the bar
    // stays shown with its figures.
    void snowProgressFailure()
    {
        const QString command = QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail");
        // The state is not 1 and the message is null, so the reason text is all the bar can pass
        // on.
        m_server.onReply(command, LocalServerFixture::reply(1050, RProtoMsgPtr(), QStringLiteral("活动未开始")));
        QWidget host;
        host.show();
        rSnowProgress bar(&host);
        QSignalSpy toasts(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        // The bar was never shown by a signal, yet it is visible below: requestProgress shows it
        // before the outcome is known, and a failure does not hide it again.
        bar.requestProgress();
        // wait() runs the event loop until the toast signal comes and returns false after its time
        // limit, so a lost reply fails the test and does not hang it.
        QVERIFY(toasts.wait());
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("活动未开始"));
        QVERIFY(bar.isVisible());
        QCOMPARE(bar.findChild<QProgressBar*>(QStringLiteral("progressBar"))->text(), QStringLiteral("50000/80000"));
    }

    // The private panel's description popup stands on its detail bar and
    // shows for gifts that have a description, centred, bottom on the bar's.
    void privateChatDescription()
    {
        rChatGiftPanel panel;
        panel.resize(400, 500);
        panel.show();
        QCOMPARE(panel.detailWidgets().size(), 1);
        auto* desc = qobject_cast<RCommonGiftDescWidget*>(panel.detailWidgets().first());
        QVERIFY(desc);
        // The popup is a child widget and not a window, so its geometry is relative to the detail
        // bar and can be compared with the bar's rect further down.
        QCOMPARE(desc->parentWidget(), static_cast<QWidget*>(panel.detailBar()));
        QVERIFY(!desc->isWindow());
        QVERIFY(!desc->isVisible());

        // sltGiftClicked finds the gift through the button's "giftId" property, so a bare radio
        // button outside the panel is enough to drive it.
        QRadioButton described;
        described.setProperty("giftId", QStringLiteral("ChildhoodMachine"));
        panel.sltGiftClicked(&described);
        QVERIFY(desc->isVisible());
        const QRect bar = panel.detailBar()->rect();
        // QRect::bottom() is top + height - 1, hence the + 1. The centres may differ by one pixel
        // because halving an odd width rounds.
        QCOMPARE(desc->geometry().bottom() + 1, bar.height());
        QVERIFY(qAbs(desc->geometry().center().x() - bar.center().x()) <= 1);

        // P4 has no description, so clicking it must hide the popup left open by the gift before;
        // otherwise it would keep showing the wrong gift's text.
        QRadioButton plain;
        plain.setProperty("giftId", QStringLiteral("P4"));
        panel.sltGiftClicked(&plain);
        QVERIFY(!desc->isVisible());
    }

    // The gift page's dialogs: own windows, shown, freed on close, each
    // started with what the page gave.
    void giftPageDialogs_data()
    {
        // command is the request the dialog must send on opening, and field its expected content
        // as name=value, split at "=" in the test. Rows with an empty command skip that check.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("field");
        QTest::newRow("horn") << "horn"
                              << "HornRandom"
                              << "ActivityCmd.getHornDefaultContent"
                              << "giftId=A136G01";
        QTest::newRow("letter") << "letter"
                                << "RLoveLetterSendGiftWidget"
                                << ""
                                << "";
        QTest::newRow("castle") << "castle"
                                << "RLoveCastleSendGiftWidget"
                                << ""
                                << "";
        QTest::newRow("card") << "card"
                              << "rPropCard"
                              << ""
                              << "";
    }

    void giftPageDialogs()
    {
        QFETCH(QString, call);
        QFETCH(QString, className);
        QFETCH(QString, command);
        QFETCH(QString, field);
        const RCefGiftPanel::Natives natives = RStartupHooks::giftPanelNatives();
        // The functions called below hand back no widget, so the new dialog is found by comparing
        // the top-level widgets before and after. The class name is compared as well, since other
        // windows, such as toasts, may appear in between.
        const auto before = QApplication::topLevelWidgets();
        if (call == QLatin1String("horn")) {
            natives.openHornChooser(QStringLiteral("A136G01"));
        } else if (call == QLatin1String("letter")) {
            natives.openLoveLetter(QStringLiteral("66"), QStringLiteral("10003"));
        } else if (call == QLatin1String("castle")) {
            natives.openLoveCastle(QStringLiteral("66"), QStringLiteral("10003"));
        } else if (call == QLatin1String("card")) {
            natives.openPropCard(QStringLiteral("请联系在线客服人员使用靓号卡"), QStringLiteral("LN"));
        }
        QPointer<QWidget> opened;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!before.contains(widget) && widget->inherits(qPrintable(className))) {
                opened = widget;
            }
        }
        QVERIFY(opened);
        // Without a parent, no other widget frees the dialog, so WA_DeleteOnClose has to do it.
        // The wait after close() confirms that the object is really gone.
        QVERIFY(!opened->parentWidget());
        QVERIFY(opened->isVisible());
        QVERIFY(opened->testAttribute(Qt::WA_DeleteOnClose));
        if (call == QLatin1String("card")) {
            // The cast relies on the inherits() check in the search above, which let through only
            // a widget of the class named in the row.
            QCOMPARE(static_cast<rPropCard*>(opened.data())->textLabel()->text(),
                QStringLiteral("请联系在线客服人员使用靓号卡"));
        }
        if (!command.isEmpty()) {
            QVERIFY(m_server.waitForRequest(command));
            const QStringList pair = field.split(QLatin1Char('='));
            QCOMPARE(textField(m_server.lastRequest(command), qPrintable(pair.at(0))), pair.at(1));
        }
        opened->close();
        QTRY_VERIFY(!opened);
    }

    // An invisibility card is used at once, without a dialog.
    void giftPageInvisibleCard()
    {
        m_server.onReply(QStringLiteral("PropCardCmd.useInvisibleCard"),
            LocalServerFixture::reply(1, LocalServerFixture::message(QStringLiteral("PropCardCmd.useInvisibleCard"))));
        const auto before = QApplication::topLevelWidgets();
        QSignalSpy shown(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        RStartupHooks::giftPanelNatives().openInvisibleCard(QStringLiteral("A139G01"));
        QVERIFY(m_server.waitForRequest(QStringLiteral("PropCardCmd.useInvisibleCard")));
        QCOMPARE(textField(m_server.lastRequest(QStringLiteral("PropCardCmd.useInvisibleCard")), "invisibleCardId"),
            QStringLiteral("A139G01"));
        // The success toast shows that the reply was handled. The search for a card comes after
        // it, so a dialog opened in answer to the reply would be found as well.
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("使用成功"));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A card that was there before the call is accepted, so the check is about new ones
            // only.
            QVERIFY(before.contains(widget) || !widget->inherits("rPropCard"));
        }
    }

private:
    // Members are destroyed in reverse order, so the log capture, declared first, outlives the
    // server.
    LogCapture m_log;
    LocalServerFixture m_server;
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated moc file has to be included
// below it; without that include the test would not link.
PELTRA_TEST_MAIN(TestGiftDialogs)
#include "tst_giftdialogs.moc"
