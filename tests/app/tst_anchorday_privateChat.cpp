// The anchor's day: the scenario privateChat and its own steps.
#include "AnchorDay.h"

void TestAnchorDay::privateChat()
{
    // A private chat started on air from a viewer's card; after the live,
    // one from the home window's friends and one with a new friend.
    DAY_STEP(openLiveSettings);
    DAY_STEP(onAir);
    DAY_STEP(privateChatFromAUserCard);
    DAY_STEP(endLive);
    DAY_STEP(privateChatFromTheHomeWindow);
    DAY_STEP(newFriendFromTheMessages);
}

void TestAnchorDay::privateChatFromTheHomeWindow()
{
    // On the home window the anchor opens the friends, double-clicks one,
    // says hello in the chat window and gets the friend's answer; then sends a
    // face from the picker and a picture from the disk, plays the voice
    // message the friend sends, opens the chat's gift panel and sends a gift,
    // and sees the friend's shared room card.
    const QString peer = QStringLiteral("10101");
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(RLiveMgr::getInstance()->getFriendListModel()->contains(peer), scaledMs(kShownMs));
    rFriendChatWidget* chat = chatFromTheFriendsList(peer);
    QVERIFY2(chat, "the friend's chat did not open from the friends list");
    QWidget* window = chat->window();
    const auto closeChat = qScopeGuard([window] { window->close(); });
    auto* input = named<QTextEdit>(chat, "textEditSend");
    auto* send = named<QPushButton>(chat, "pushButtonSend");
    auto* name = named<QLabel>(chat, "labelName");
    QVERIFY(input && send && name);
    // The header shows the friend from the start, never the form's placeholder.
    QCOMPARE(named<QLabel>(chat, "labelID")->text(), QStringLiteral("ID:") + peer);
    QVERIFY(!name->text().isEmpty() && name->text() != QStringLiteral("昵称"));
    checkWhatTheUserSees({ input, send, name });

    qRegisterMetaType<QSharedPointer<RImMsg>>();
    QSignalSpy arrived(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg);
    // A message of the conversation, the anchor's own or the friend's, that
    // holds an item of that kind.
    const auto messageWith = [&arrived, &peer](bool own, auto isKind) -> QSharedPointer<RImMsg> {
        for (const QList<QVariant>& args : arrived) {
            const auto message = args.at(0).value<QSharedPointer<RImMsg>>();
            if (!message || message->isSelf != own || message->convId != peer) {
                continue;
            }
            for (RMsgItem* item : message->getMsgList()) {
                if (isKind(item)) {
                    return message;
                }
            }
        }
        return {};
    };
    const auto anyItem = [](RMsgItem*) { return true; };
    input->setFocus();
    typeText(input, QStringLiteral("晚上好，一起连麦吗？"));
    userClick(send, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(input->toPlainText().isEmpty(), scaledMs(kShownMs));
    // The friend answers.
    QVERIFY2(peltra::test::dayWait([&] { return !messageWith(false, anyItem).isNull(); }, kRoomMs),
        "the friend did not answer");
    // The answer shows below the anchor's line.
    QTRY_VERIFY_WITH_TIMEOUT(chat->findChildren<rChatTextBrowser*>().size() >= 2, scaledMs(kReplyMs));
    // A friend: no stranger notice, no add-friend button.
    QTRY_VERIFY_WITH_TIMEOUT(chat->isPeerHeaderFilled(), scaledMs(kShownMs));
    QVERIFY(!named<QLabel>(chat, "labelStranger")->isVisible());
    QVERIFY(!named<QPushButton>(chat, "pushButtonAddFriend")->isVisible());
    checkWhatTheUserSees({ input, send, name });

    // A face from the picker's face page.
    auto* faces = named<QPushButton>(chat, "pushButtonEmoji");
    userClick(faces, Qt::LeftButton);
    auto* picker = chat->findChild<CustomEmotionWindow*>();
    QVERIFY(picker);
    QTRY_VERIFY_WITH_TIMEOUT(picker->isVisible(), scaledMs(kShownMs));
    auto* pages = named<QStackedWidget>(picker, "stackedWidget");
    QTableWidget* facePage = nullptr;
    for (int i = 0; i < pages->count(); ++i) {
        auto* page = qobject_cast<QTableWidget*>(pages->widget(i));
        if (page && page->property("EmotionType").value<E_EmotionType>() == E_EmotionEmoji) {
            facePage = page;
            QList<QRadioButton*> tabs
                = named<QWidget>(picker, "scrollAreaWidgetContents")->findChildren<QRadioButton*>();
            QVERIFY(i < tabs.size());
            userClick(tabs.at(i), Qt::LeftButton);
        }
    }
    QVERIFY(facePage);
    QTRY_VERIFY_WITH_TIMEOUT(facePage->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ facePage });
    QTableWidgetItem* smile = facePage->item(0, 3);
    QVERIFY(smile);
    userClick(facePage->viewport(), Qt::LeftButton, {}, facePage->visualItemRect(smile).center());
    QTRY_VERIFY_WITH_TIMEOUT(input->toHtml().contains(QStringLiteral(":/emoji/3@3x.png")), scaledMs(kShownMs));
    picker->hide();
    userClick(send, Qt::LeftButton);
    const auto isFace = [](RMsgItem* item) { return qobject_cast<RFaceItem*>(item) != nullptr; };
    QVERIFY2(
        peltra::test::dayWait([&] { return !messageWith(true, isFace).isNull(); }, kRoomMs), "the face was not sent");

    // A picture chosen in the file dialog.
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(80, 140, 220));
    const QString picturePath = QDir::current().absoluteFilePath(QStringLiteral("day-photo.png"));
    QVERIFY(picture.save(picturePath));
    // The anchor types the file's name in the dialog and presses its open
    // button (usable once the dialog has looked at the folder); a dialog still
    // open after half a minute is cancelled, so that the step fails instead of
    // waiting for ever.
    bool dialogAnswered = false;
    QElapsedTimer dialogTime;
    QTimer answerDialog;
    answerDialog.setInterval(100);
    connect(&answerDialog, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* fileName = named<QLineEdit>(dialog, "fileNameEdit");
        auto* buttons = named<QDialogButtonBox>(dialog, "buttonBox");
        if (!fileName || !buttons || !dialog->isVisible()) {
            if (dialogAnswered) {
                answerDialog.stop();
            }
            return;
        }
        if (!dialogTime.isValid()) {
            dialogTime.start();
        }
        if (dialogTime.hasExpired(30000)) {
            qInfo() << "the file dialog took no answer:" << fileName->text();
            answerDialog.stop();
            dialog->reject();
            return;
        }
        if (fileName->text() != picturePath) {
            fileName->clear();
            typeText(fileName, picturePath);
        }
        // The names the dialog completes drop down over its buttons: the
        // anchor puts the list away first.
        if (QWidget* completions = QApplication::activePopupWidget()) {
            // (On the desktop the list holds the keyboard; without one the key
            // is given to it.)
            if (onXDesktop()) {
                userKey(fileName, Qt::Key_Escape);
            } else {
                QTest::keyClick(completions, Qt::Key_Escape);
            }
            if (!peltra::test::dayWait([] { return !QApplication::activePopupWidget(); }, kShownMs)) {
                desktopFaults() << QStringLiteral("Escape left the file dialog's completions open");
                completions->hide();
            }
            return;
        }
        QPushButton* open = buttons->button(QDialogButtonBox::Open);
        if (open && open->isEnabled()) {
            dialogAnswered = true;
            userClick(open, Qt::LeftButton);
        }
    });
    answerDialog.start();
    userClick(named<QPushButton>(chat, "pushButton_photo"), Qt::LeftButton);
    QVERIFY2(dialogAnswered, "the file dialog did not take the picture");
    const auto isPicture = [](RMsgItem* item) { return qobject_cast<RImageItem*>(item) != nullptr; };
    QVERIFY2(peltra::test::dayWait([&] { return !messageWith(true, isPicture).isNull(); }, kRoomMs),
        "the picture was not sent");
    // The picture shows (no longer "加载中").
    const auto pictureShown = [chat, picturePath] {
        for (rChatImageLabel* label : chat->findChildren<rChatImageLabel*>()) {
            if (label->localPath() == picturePath && label->movie()->isValid() && label->isVisible()) {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pictureShown(), scaledMs(kShownMs));
    checkWhatTheUserSees({ input, send });

    // The friend sends a voice message, which the anchor plays.
    RLocalImRelay* relay = RLocalImRelay::of(m_server);
    QVERIFY(relay->sendFromPeer(peer, kAnchorId,
                QJsonArray { QJsonObject { { QStringLiteral("voice"), QStringLiteral("voice/chat_hello.wav") },
                    { QStringLiteral("duration"), 3 } } })
        != 0);
    const auto isVoice = [](RMsgItem* item) { return qobject_cast<RVoiceItem*>(item) != nullptr; };
    QVERIFY2(peltra::test::dayWait([&] { return !messageWith(false, isVoice).isNull(); }, kRoomMs),
        "the voice did not arrive");
    RVoiceItem* voice = nullptr;
    for (RMsgItem* item : messageWith(false, isVoice)->getMsgList()) {
        voice = voice ? voice : qobject_cast<RVoiceItem*>(item);
    }
    QVERIFY(voice);
    QTRY_COMPARE_WITH_TIMEOUT(voice->downloadState, int(RMsgItem::kLevelReady), scaledMs(kReplyMs));
    RSoundMsg* bubble = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (bubble = chat->findChild<RSoundMsg*>()) != nullptr && bubble->isVisible(), scaledMs(kShownMs));
    // A picture of the conversation that finishes loading may still move the
    // bubble from under the mouse (the press then lands on its row): the
    // anchor clicks it again where it now is.
    for (int attempt = 0; attempt < 3 && !bubble->isPlaying() && !bubble->prompt()->isVisible(); ++attempt) {
        chat->scrollToBottomLater(0);
        QVERIFY(settled(bubble));
        userClick(bubble, Qt::LeftButton, {}, QPoint(), 1, true);
        (void)peltra::test::dayWait(
            [bubble] { return bubble->isPlaying() || bubble->prompt()->isVisible(); }, kGlanceMs);
    }
    if (!bubble->isPlaying()) {
        // The first voice asks whether the microphone may go off.
        QTRY_VERIFY_WITH_TIMEOUT(bubble->prompt()->isVisible(), scaledMs(kShownMs));
        auto* playAnyway = named<QPushButton>(bubble->prompt(), "pushButton_ok");
        checkWhatTheUserSees({ playAnyway });
        userClick(playAnyway, Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(bubble->isPlaying(), scaledMs(kShownMs));
    checkWhatTheUserSees({ bubble });

    // The chat's gift panel, filled, and a gift sent from it.
    userClick(named<QPushButton>(chat, "pushButton_gift"), Qt::LeftButton);
    rChatGiftPanel* gifts = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((gifts = shownWindow<rChatGiftPanel>()) != nullptr, scaledMs(kShownMs));
    const auto closeGifts = qScopeGuard([&gifts] {
        if (gifts) {
            gifts->close();
        }
    });
    // The panel's gift cells (those of an earlier opening go later).
    const auto firstGift = [&gifts]() -> rGiftItem* {
        for (rGiftItem* cell : gifts->findChildren<rGiftItem*>()) {
            if (cell->isVisible()) {
                return cell;
            }
        }
        return nullptr;
    };
    rGiftItem* gift = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((gift = firstGift()) != nullptr, scaledMs(kShownMs));
    QVERIFY(!named<QLabel>(gifts, "label_diamond")->text().isEmpty());
    auto* giveGift = named<QPushButton>(gifts, "pushButton_send");
    checkWhatTheUserSees({ gift, giveGift });
    userClick(gift, Qt::LeftButton);
    const int sentMark = m_replies.size();
    userClick(giveGift, Qt::LeftButton);
    const auto giftAnswered = [this, sentMark] {
        for (int i = sentMark; i < m_replies.size(); ++i) {
            if (m_replies.at(i).first == QLatin1String("BagCmd.sendGiftByChat")) {
                return m_replies.at(i).second;
            }
        }
        return 0;
    };
    QTRY_COMPARE_WITH_TIMEOUT(giftAnswered(), int(RRServerResponse::kStateSuccess), scaledMs(kReplyMs));
    checkWhatTheUserSees({ giveGift });
    gifts->close();

    // The friend shares a live room: its card shows in the conversation.
    const QString share
        = QStringLiteral("11#{\"roomLogoUrl\":\"app/images/room/cover_LP10002.png\",\"type\":1,\"roomId\":\"LP10002\","
                         "\"desc\":\"我在星河主播的直播间，快来一起玩\"}");
    QVERIFY(relay->sendFromPeer(peer, kAnchorId,
                QJsonArray { QJsonObject { { QStringLiteral("custom"),
                    QJsonObject { { QStringLiteral("payload"), share }, { QStringLiteral("displayText"), QString() },
                        { QStringLiteral("kindTag"), QString() } } } } })
        != 0);
    rChatRoomShare* card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (card = chat->findChild<rChatRoomShare*>()) != nullptr && card->isVisible(), scaledMs(kRoomMs));
    // With the room's cover.
    auto* cover = named<QLabel>(card, "label_image");
    QTRY_VERIFY_WITH_TIMEOUT(!cover->pixmap(Qt::ReturnByValue).isNull(), scaledMs(kReplyMs));
    chat->scrollToBottomLater(0);
    // Every line of text and faces shows whole in its bubble.
    for (rChatTextBrowser* bubble : chat->findChildren<rChatTextBrowser*>()) {
        QTRY_VERIFY2_WITH_TIMEOUT(bubble->document()->size().height() <= bubble->viewport()->height()
                && bubble->geometry().bottom() < bubble->parentWidget()->height(),
            qPrintable(bubble->toPlainText() + QStringLiteral(" is cut off")), scaledMs(kShownMs));
    }
    checkWhatTheUserSees({ card, input });
}

// Opens a friend's chat as the anchor does: the friends section of the home
// window unfolded, the friend's row double-clicked. Null when it did not open.
rFriendChatWidget* TestAnchorDay::chatFromTheFriendsList(const QString& peer)
{
    rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
    IMToolBox* section = nullptr;
    for (IMToolBox* box : home()->findChildren<IMToolBox*>()) {
        if (box->listView()->model() == friends) {
            section = box;
        }
    }
    if (!section) {
        return nullptr;
    }
    RListView* list = section->listView();
    if (!list->isVisible()) {
        userClick(section->findChild<rIMToolBoxChild*>(), Qt::LeftButton);
    }
    const QModelIndex row = friends->indexOfUser(peer);
    if (!peltra::test::dayWait([list] { return list->isVisible(); }, kShownMs) || !row.isValid()) {
        return nullptr;
    }
    list->scrollTo(row);
    // The sections of the page scroll as one: the row is brought into the
    // page's view as well (a long friends list reaches below the window).
    for (QWidget* up = list->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget()) {
            const QRect rect = list->visualRect(row);
            const QPoint middle = list->viewport()->mapTo(area->widget(), rect.center());
            area->ensureVisible(middle.x(), middle.y(), rect.width() / 2, rect.height());
            break;
        }
    }
    if (!settled(list->viewport())) {
        return nullptr;
    }
    // A double click (headless, a click and a second press: the test library
    // sends a widget only the second).
    userDoubleClick(list->viewport(), list->visualRect(row).center());
    rFriendChatWidget* chat = nullptr;
    const bool open = peltra::test::dayWait(
        [&] { return (chat = rFriendChatManager::getInstance()->chatWindow(peer)) && chat->isVisible(); }, kReplyMs);
    return open ? chat : nullptr;
}

void TestAnchorDay::newFriendFromTheMessages()
{
    // On the messages page the anchor opens "好友验证", agrees to 雪橙's
    // request and writes to the new friend, who answers: nothing the anchor
    // sends is marked as failed.
    const QString peer = QStringLiteral("10108");
    home()->raise();
    home()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(home()->isActiveWindow(), scaledMs(kShownMs));
    userClick(named<QRadioButton>(home(), "radioButton_msg"), Qt::LeftButton);
    auto* requests = named<QPushButton>(home(), "pushButton_friMsg");
    QVERIFY(requests);
    QTRY_VERIFY_WITH_TIMEOUT(requests->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ requests });
    // The messages page's rows open on a double click.
    userDoubleClick(requests);
    RMessageWarnWidget* window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (window = shownWindow<RMessageWarnWidget>()) != nullptr && window->kind() == 2, scaledMs(kReplyMs));
    const auto closeWindow = qScopeGuard([guard = QPointer<RMessageWarnWidget>(window)] {
        if (guard) {
            guard->close();
        }
    });
    // Her request, once the list has her name.
    const auto requestOf = [window](const QString& name) -> QWidget* {
        for (QWidget* item : window->items()) {
            auto* label = item->findChild<QLabel*>(QStringLiteral("label_userName"));
            if (label && label->text() == name) {
                return item;
            }
        }
        return nullptr;
    };
    QWidget* request = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((request = requestOf(QStringLiteral("雪橙"))) != nullptr, scaledMs(kReplyMs));
    auto* agree = named<QPushButton>(request, "pushButton_agree");
    QVERIFY(agree);
    window->scrollArea()->ensureWidgetVisible(request);
    QVERIFY(settled(agree));
    checkWhatTheUserSees({ agree });

    qRegisterMetaType<QSharedPointer<RImMsg>>();
    QSignalSpy arrived(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg);
    const auto textsOf = [&arrived, &peer](bool own) {
        QStringList texts;
        for (const QList<QVariant>& args : arrived) {
            const auto message = args.at(0).value<QSharedPointer<RImMsg>>();
            if (!message || message->isSelf != own || message->convId != peer) {
                continue;
            }
            for (RMsgItem* item : message->getMsgList()) {
                if (auto* text = qobject_cast<RTextItem*>(item)) {
                    texts << text->text;
                }
            }
        }
        return texts;
    };
    userClick(agree, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        named<QLabel>(request, "label_result")->isVisible() && agree->isHidden(), scaledMs(kReplyMs));
    QCOMPARE(named<QLabel>(request, "label_result")->text(), QStringLiteral("已同意"));
    // She is a friend now; the client greets her and she thanks the anchor.
    rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
    QTRY_VERIFY_WITH_TIMEOUT(friends->contains(peer), scaledMs(kReplyMs));
    QVERIFY2(
        peltra::test::dayWait(
            [&] { return textsOf(false).contains(QStringLiteral("谢谢通过好友验证，以后常来看你直播~")); }, kRoomMs),
        "the new friend did not answer the greeting");
    window->close();

    // The anchor writes to her from the friends list.
    userClick(named<QRadioButton>(home(), "radioButton_fri"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(named<QRadioButton>(home(), "radioButton_fri")->isChecked(), scaledMs(kShownMs));
    rFriendChatWidget* chat = chatFromTheFriendsList(peer);
    QVERIFY2(chat, "the new friend's chat did not open from the friends list");
    const auto closeChat = qScopeGuard([guard = QPointer<QWidget>(chat->window())] {
        if (guard) {
            guard->close();
        }
    });
    QCOMPARE(named<QLabel>(chat, "labelID")->text(), QStringLiteral("ID:") + peer);
    auto* input = named<QTextEdit>(chat, "textEditSend");
    auto* send = named<QPushButton>(chat, "pushButtonSend");
    QVERIFY(input && send);
    const int answers = textsOf(false).size();
    input->setFocus();
    typeText(input, QStringLiteral("欢迎你，雪橙！"));
    userClick(send, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(input->toPlainText().isEmpty(), scaledMs(kShownMs));
    QVERIFY2(peltra::test::dayWait([&] { return textsOf(false).size() > answers; }, kRoomMs),
        "the new friend did not answer");
    // A friend: no stranger notice; the greeting, her thanks, the anchor's
    // line and her answer, none of them failed.
    QTRY_VERIFY_WITH_TIMEOUT(chat->isPeerHeaderFilled(), scaledMs(kShownMs));
    QVERIFY(!named<QLabel>(chat, "labelStranger")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(chat->findChildren<rChatTextBrowser*>().size() >= 4, scaledMs(kReplyMs));
    for (QLabel* mark : chat->findChildren<QLabel*>(QStringLiteral("failureMark"))) {
        QVERIFY2(mark->isHidden(), "a message to the new friend is marked as failed");
    }
    for (const LevelLog::Line& line : LevelLog::instance().linesSince(m_stepMark)) {
        QVERIFY2(!line.text.contains(QStringLiteral("sending to ") + peer), qPrintable(line.text));
    }
    checkWhatTheUserSees({ input, send });
}

void TestAnchorDay::privateChatFromAUserCard()
{
    // A viewer speaks in the room; the anchor clicks the viewer's name in the
    // chat, and from the user card that opens starts a private chat with the
    // viewer, a friend.
    const QString viewer = QStringLiteral("10003");
    const QString viewerName = QStringLiteral("路过的鲸鱼");
    const QString line = QStringLiteral("主播，下播后私聊你一下");
    viewerSays(line);
    VERIFY_CHAT_PAGE(peltra::test::dayWait([&] { return chatPageShows(line); }, kRoomMs));
    rWebLobby* page = livePanel()->findChild<RChatList*>()->getPublicChatWeb();
    const QString mark = QStringLiteral(
        "(function(){var found=false;document.querySelectorAll('.line').forEach(function(l){"
        "if(l.textContent.indexOf('%1')<0)return;var n=l.querySelector('.name');"
        "if(n&&n.textContent==='%2'){document.querySelectorAll('#day-card-target').forEach(function(o){o.id='';});"
        "n.id='day-card-target';found=true;}});return found;})()")
                             .arg(line, viewerName);
    QVERIFY(runScript(page->page(), mark).toBool());
    RUserInfoPanel* card = nullptr;
    const auto cardShown
        = [&] { return (card = rUserInfoPanelManager::getInstance()->panel(viewer)) != nullptr && card->isVisible(); };
    // The room's chat scrolls on as lines come: a click that found the line
    // gone from under it is given again. Before each, the anchor closes the
    // results lying over the room (with the keys kept in the live window, a
    // result of the rains stays up until closed, and results shown side by
    // side may reach over the chat column).
    for (int attempt = 0; attempt < 3 && !cardShown(); ++attempt) {
        dismissRoomPopups();
        QVERIFY(
            peltra::test::dayWait([&] { return clickElement(page, QStringLiteral("#day-card-target")); }, kReplyMs));
        (void)peltra::test::dayWait(cardShown, kShownMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(cardShown(), scaledMs(kReplyMs));
    auto* chatButton = named<QPushButton>(card, "pushButton_chating");
    QVERIFY(chatButton);
    // A friend's card offers the chat, not the friend request.
    QTRY_VERIFY_WITH_TIMEOUT(chatButton->isVisible(), scaledMs(kShownMs));
    QVERIFY(!named<QPushButton>(card, "pushButton_addFri")->isVisible());
    checkWhatTheUserSees({ chatButton });

    userClick(chatButton, Qt::LeftButton);
    rFriendChatWidget* chat = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (chat = rFriendChatManager::getInstance()->chatWindow(viewer)) && chat->isVisible(), scaledMs(kReplyMs));
    QWidget* window = chat->window();
    const auto closeChat = qScopeGuard([window] { window->close(); });
    QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), scaledMs(kShownMs));
    auto* name = named<QLabel>(chat, "labelName");
    // The viewer's pretty number, in its red.
    QCOMPARE(named<QLabel>(chat, "labelID")->text(), QStringLiteral("<font color=#FF1E44>ID:66666</font>"));
    QTRY_COMPARE_WITH_TIMEOUT(name->text(), viewerName, scaledMs(kShownMs));
    QTRY_VERIFY_WITH_TIMEOUT(!named<QLabel>(chat, "labelStranger")->isVisible(), scaledMs(kShownMs));
    checkWhatTheUserSees({ name, named<QTextEdit>(chat, "textEditSend") });
}
