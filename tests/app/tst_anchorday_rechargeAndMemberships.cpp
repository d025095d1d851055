// The anchor's day: the scenario rechargeAndMemberships and its own steps.
#include "AnchorDay.h"

void TestAnchorDay::rechargeAndMemberships()
{
    // On air: a top-up from the room's bar, a noble title from the chat (at
    // the anchor's mark on its own gift line: the anchor sends a gift first)
    // and a guard from the guard card. The live plays no rains: their pages
    // would come over the payment's windows at their own time (the rains'
    // pages are walked in liveWithItsPopups).
    DAY_STEP(liveWithoutRains);
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(giftFromTheWebPanel);
    DAY_STEP(rechargeOnAir);
    DAY_STEP(nobleFromTheChatOnAir);
    DAY_STEP(guardFromTheGuardCardOnAir);
}

void TestAnchorDay::rechargeOnAir()
{
    // The anchor tops up from the room's bar: a WeChat order of the first
    // package shows its QR code, the client asks after the order until the
    // server marks it paid, says "支付成功", and the balance grows. What came
    // by itself over the room is put away first, as the anchor would.
    RLivePanel* panel = livePanel();
    dismissRoomPopups();
    auto* charge = named<QPushButton>(panel, "pushButton_charge");
    QVERIFY(charge);
    QTRY_VERIFY_WITH_TIMEOUT(charge->isVisible(), scaledMs(kShownMs));
    const qlonglong before = rUserInfoManager::getInstance()->getDiamondCount();
    userClick(charge, Qt::LeftButton);
    rPayment& payment = rPayment::getInstance();
    const auto closePayment = qScopeGuard([&payment] { payment.close(); });
    QTRY_VERIFY_WITH_TIMEOUT(payment.isVisible(), scaledMs(kShownMs));
    QWidget* frame = payment.findChild<QWidget*>(QStringLiteral("frame"), Qt::FindDirectChildrenOnly);
    QVERIFY(frame);
    auto* weChat = named<QRadioButton>(frame, "radioButtonWeChatPay");
    auto* confirm = named<QPushButton>(frame, "pushButtonConfirm");
    QVERIFY(weChat && confirm);
    userClick(weChat, Qt::LeftButton);
    QVERIFY(weChat->isChecked());
    QRadioButton* package = nullptr;
    const auto firstPackage = [frame] {
        QGridLayout* grid = frame->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
        for (int i = 0; grid && i < grid->count(); ++i) {
            if (auto* button = qobject_cast<QRadioButton*>(grid->itemAt(i)->widget()); button && button->isVisible()) {
                return button;
            }
        }
        return static_cast<QRadioButton*>(nullptr);
    };
    QTRY_VERIFY_WITH_TIMEOUT((package = firstPackage()), scaledMs(kReplyMs));
    userClick(package, Qt::LeftButton);
    QVERIFY(package->isChecked());
    checkWhatTheUserSees({ &payment, package, confirm });
    userClick(confirm, Qt::LeftButton);
    auto* code = payment.findChild<rQRCode*>();
    QVERIFY(code);
    QTRY_VERIFY_WITH_TIMEOUT(code->isVisible() && payment.isPolling(), scaledMs(kReplyMs));
    checkWhatTheUserSees({ code });
    auto* paid = payment.findChild<rPaymentSuccess*>();
    QVERIFY(paid);
    QTRY_VERIFY_WITH_TIMEOUT(paid->isVisible(), scaledMs(kScenarioMs));
    QVERIFY(!code->isVisible());
    QCOMPARE(named<QLabel>(paid, "labelResult")->text(), QStringLiteral("支付成功"));
    QTRY_VERIFY_WITH_TIMEOUT(rUserInfoManager::getInstance()->getDiamondCount() > before, scaledMs(kReplyMs));
    checkWhatTheUserSees({ paid });
    // One of the anchor's first paid orders brings the first-recharge gift's
    // page; the anchor reads it and closes it.
    rBrowser* giftPage = nullptr;
    if (peltra::test::dayWait([&giftPage] { return (giftPage = shownWindow<rBrowser>()) != nullptr; }, kSettledMs)) {
        const QPointer<rBrowser> shown = giftPage;
        giftPage->close();
        QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), scaledMs(kShownMs));
    }
}

void TestAnchorDay::nobleFromTheChatOnAir()
{
    // The anchor's own noble mark on its gift line (the one it sent from the
    // web gift panel) opens the noble centre at its level (the room's noble
    // label is a viewer's, hidden on air); the purchase sheet renews the
    // level with 琥晶, "NobleCmd.buyNoble" takes them, and the anchor is told
    // "支付成功".
    RLivePanel* panel = livePanel();
    QVERIFY(RLiveMgr::getInstance()->m_bLiving);
    dismissRoomPopups();
    auto* chatPage = named<rWebLobby>(panel, "web_public");
    QVERIFY(chatPage);
    // The anchor's own mark, found as the user reads it: the mark right
    // before "你" on its own line.
    const QString markScript
        = QStringLiteral("(function(){var all=document.querySelectorAll('span.act');for(var i=all.length-1;i>=0;--i){"
                         "var next=all[i].nextSibling;if(/^\\[贵族\\d+\\]$/.test(all[i].textContent)&&next&&"
                         "next.textContent.indexOf('你')===0){all[i].id='day-noble-mark';return all[i].textContent;}}"
                         "return '';})()");
    QString mark;
    QVERIFY2(peltra::test::dayWait(
                 [&] { return !(mark = runScript(chatPage->page(), markScript).toString()).isEmpty(); }, kReplyMs),
        qPrintable(giftChatText().right(300)));
    const int level = mark.mid(3, mark.size() - 4).toInt();
    QVERIFY2(level > 0, qPrintable(mark));
    QVERIFY(clickElement(chatPage, QStringLiteral("#day-noble-mark")));
    rNobleMainWidget* centre = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((centre = shownWindow<rNobleMainWidget>()) != nullptr, scaledMs(kReplyMs));
    const auto closeCentre = qScopeGuard([centre] { centre->close(); });
    auto* pay = named<QPushButton>(centre, "pushButtonBuy");
    QVERIFY(pay);
    QTRY_VERIFY_WITH_TIMEOUT(pay->isVisible() && pay->isEnabled(), scaledMs(kShownMs));
    checkWhatTheUserSees({ centre, pay });
    userClick(pay, Qt::LeftButton);
    NoblePayment* sheet = centre->payment();
    QTRY_VERIFY_WITH_TIMEOUT(sheet->isVisible(), scaledMs(kReplyMs));
    auto* buy = named<QPushButton>(sheet, "pushButtonBuy");
    QTRY_VERIFY_WITH_TIMEOUT(!buy->text().isEmpty(), scaledMs(kShownMs));
    checkWhatTheUserSees({ sheet, buy });
    const int buys = m_server->requests(QStringLiteral("NobleCmd.buyNoble")).size();
    peltra::test::answerNextModal(QStringLiteral("知道了"), 20000);
    userClick(buy, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("NobleCmd.buyNoble")).size(), buys + 1, scaledMs(kReplyMs));
    qint32 bought = 0;
    m_server->lastRequest(QStringLiteral("NobleCmd.buyNoble")).message->getInt32(QStringLiteral("nobleId"), bought, 0);
    QCOMPARE(bought, level);
    QTRY_VERIFY_WITH_TIMEOUT(peltra::test::lastModalAnswered(), scaledMs(kReplyMs));
    QVERIFY2(peltra::test::lastModalTexts().contains(QStringLiteral("支付成功")),
        qPrintable(peltra::test::lastModalTexts().join(QLatin1Char('|'))));
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ centre });
}

void TestAnchorDay::guardFromTheGuardCardOnAir()
{
    // The guard mark of the room's header opens the guard card of the room's
    // anchor, here the host: nobody guards itself, so the card offers no
    // renewal, and a month confirmed in its prompt is refused by the server
    // in a box that tells why, with no diamonds spent.
    RLivePanel* panel = livePanel();
    QVERIFY(RLiveMgr::getInstance()->m_bLiving);
    dismissRoomPopups();
    auto* guardMark = named<QLabel>(panel, "label_guard");
    QVERIFY(guardMark);
    QTRY_VERIFY_WITH_TIMEOUT(guardMark->isVisible(), scaledMs(kShownMs));
    auto* open = guardMark->findChild<QPushButton*>();
    QVERIFY(open && open->isVisible());
    userClick(open, Qt::LeftButton);
    RGuardsSuggest* card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((card = shownWindow<RGuardsSuggest>()) != nullptr, scaledMs(kReplyMs));
    const auto closeCard = qScopeGuard([card] { card->close(); });
    auto* month = named<QRadioButton>(card, "radioButton_ktsc1");
    auto* join = named<QPushButton>(card, "pushButton_join");
    QVERIFY(month && join);
    QTRY_VERIFY_WITH_TIMEOUT(join->isVisible() && join->isEnabled(), scaledMs(kShownMs));
    QCOMPARE(join->text(), QStringLiteral("立即加入"));
    QVERIFY(!named<QLabel>(card, "label_xufei")->isVisible());
    userClick(month, Qt::LeftButton);
    QVERIFY(month->isChecked());
    checkWhatTheUserSees({ card, month, join });
    const qlonglong before = rUserInfoManager::getInstance()->getDiamondCount();
    userClick(join, Qt::LeftButton);
    auto* prompt = card->findChild<RGuardPrompt*>();
    QVERIFY(prompt);
    QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), scaledMs(kShownMs));
    auto* ok = named<QPushButton>(prompt, "pushButton_ok");
    QTRY_VERIFY_WITH_TIMEOUT(ok->isVisible() && ok->isEnabled(), scaledMs(kShownMs));
    checkWhatTheUserSees({ ok });
    const int buys = m_server->requests(QStringLiteral("ShopCmd.buyFansGroup")).size();
    peltra::test::answerNextModal(QStringLiteral("知道了"), 20000);
    userClick(ok, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(QStringLiteral("ShopCmd.buyFansGroup")).size(), buys + 1, scaledMs(kReplyMs));
    QTRY_VERIFY_WITH_TIMEOUT(peltra::test::lastModalAnswered(), scaledMs(kReplyMs));
    QVERIFY2(peltra::test::lastModalTexts().contains(QStringLiteral("不能守护自己")),
        qPrintable(peltra::test::lastModalTexts().join(QLatin1Char('|'))));
    for (RGuardPromptDone* done : card->findChildren<RGuardPromptDone*>()) {
        QVERIFY(!done->isVisible());
    }
    QVERIFY(!card->findChild<RGuardPromptFail*>()->isVisible());
    QCOMPARE(rUserInfoManager::getInstance()->getDiamondCount(), before);
    checkWhatTheUserSees({ card });
}

void TestAnchorDay::liveWithoutRains()
{
    m_server->setLiveScenario(m_secondLiveEvents.fileName());
}
