// The live room's chat panel and banners: the panel's named parts, mode and
// red dots, the input limit, mentions, and the banner queues and timings.
#include "imvex/RCustomItem.h"
#include "imvex/RImMgr.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RAtChatList.h"
#include "room/chat/RBroadcastToPublic.h"
#include "room/chat/RChatList.h"
#include "room/chat/RComboBox.h"
#include "room/chat/RMarqueeLabel.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RStateRadioMessage.h"
#include "room/chat/RTalentBroadCast.h"
#include "room/chat/ScrollBannerInfo.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/SecondTicker.h"
#include "widgets/rComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

// Builds the chat panel, the mention list, the banner strips and the popup-reporting combo box
// directly, drives them through public calls, named child widgets and slots, and checks the state
// they end in. Timers are mostly read for their interval or ended by calling the slot by hand, so
// banner tests need not wait out real scroll times. Signal spies are set up before the action they
// count. The captured log is shared by the tests and emptied before each one, and a few checks
// count its lines. The float notice test runs against a local server and also uses the
// process-wide configuration and message singletons.
class TestChatWidgets : public QObject
{
    Q_OBJECT

    peltra::test::LogCapture m_log;

private slots:
    void initTestCase() { m_log.start(); }

    // Qt Test calls this before each test function and again before each data row, so a check such
    // as "one log line" counts what that row alone produced.
    void init() { m_log.clear(); }

    // The live-room window finds these parts through the getters and by name.
    void chatPanelParts()
    {
        RChatList chat;
        QCOMPARE(chat.getPublicSendButton()->objectName(), QStringLiteral("pushButton_sendMsg_public"));
        QCOMPARE(chat.getPrivateSendButton()->objectName(), QStringLiteral("pushButton_sendMsg_private"));
        QCOMPARE(chat.getTalkToCombo()->objectName(), QStringLiteral("comboBox_talkto_private"));
        QCOMPARE(chat.getSendTextEdit()->objectName(), QStringLiteral("SendTextEdit"));
        QCOMPARE(chat.getChatListArea()->objectName(), QStringLiteral("stackedWidget_chatListArea"));
        QVERIFY(chat.getPublicAtChatList());
        // QVERIFY returns from the test when it fails, so the pointer check above must stay ahead
        // of this call through the pointer.
        QVERIFY(!chat.getPublicAtChatList()->isPlaceholder());
        // A new panel has nothing typed in, and both send buttons start disabled. Tests that click
        // them have to enable them first.
        QVERIFY(!chat.getPublicSendButton()->isEnabled());
        QVERIFY(!chat.getPrivateSendButton()->isEnabled());
        QVERIFY(chat.findChild<QWidget*>(QStringLiteral("chat_web_public")));
        QVERIFY(chat.findChild<QWidget*>(QStringLiteral("chat_web_private")));
    }

    // The talk-to box's popup closes and restyles the box while the list
    // lives; a list that goes with the popup open and its list focused (the
    // popup closes while the list's children go) gets no call of it.
    void talkToPopupOpenWhenTheListGoes()
    {
        QWidget window;
        window.resize(400, 600);
        // The panel is made on the heap because the test deletes it by hand while its window lives
        // on. Deleting it also takes it out of the window's children, so the window does not
        // delete it again.
        auto* chat = new RChatList(&window);
        auto* combo = qobject_cast<RComboBox*>(chat->getTalkToCombo());
        QVERIFY(combo);
        combo->addItem(QStringLiteral("10002"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The style is read before the first opening, so that closing can be shown to bring back
        // exactly this one.
        const QString closedStyle = combo->styleSheet();
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY(combo->styleSheet() != closedStyle);
        combo->hidePopup();
        QCOMPARE(combo->styleSheet(), closedStyle);

        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        // The focus goes to the popup's list before the delete, as the order in which the panel's
        // children go matters only with the popup open and focused.
        combo->view()->setFocus();
        delete chat;
        QVERIFY(window.isVisible());
    }

    // clickSendButton clicks the button of the current mode only.
    void clickSendFollowsMode()
    {
        RChatList chat;
        // A click on a disabled button emits nothing. With both enabled, a count of 0 on one of
        // them can come only from the mode.
        chat.getPublicSendButton()->setEnabled(true);
        chat.getPrivateSendButton()->setEnabled(true);
        QSignalSpy publicClicks(chat.getPublicSendButton(), &QPushButton::clicked);
        QSignalSpy privateClicks(chat.getPrivateSendButton(), &QPushButton::clicked);
        chat.clickSendButton();
        QCOMPARE(publicClicks.count(), 1);
        QCOMPARE(privateClicks.count(), 0);
        chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
        QCOMPARE(chat.chatMode(), 1);
        chat.clickSendButton();
        // The public count stays at 1 from the first click, so the second click went to the
        // private button alone.
        QCOMPARE(publicClicks.count(), 1);
        QCOMPARE(privateClicks.count(), 1);
    }

    // The input box is a part of the window the panel is in, lying over the
    // current mode's input area: it follows every layout of it by itself (the
    // window's size, the splitter, the other page), with no timer and no
    // call, and shows and hides with its window.
    void inputBoxFollowsTheInputArea()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The margins move the panel away from the window's corner. Without them a position in
        // panel coordinates and one in window coordinates would be the same, and a mix-up of the
        // two would pass.
        layout->setContentsMargins(30, 20, 0, 0);
        auto* chat = new RChatList(&window);
        layout->addWidget(chat);
        window.resize(300, 560);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTextEdit* input = chat->getSendTextEdit();
        QVERIFY(!input->isWindow());
        QCOMPARE(input->window(), &window);
        QCOMPARE(input->objectName(), QStringLiteral("SendTextEdit"));
        QVERIFY(input->isVisible());
        // Returns a bool so that QTRY_VERIFY can poll it. The place is looked up by name on each
        // call, and both corners are mapped to the window because the two widgets need not share a
        // parent.
        const auto overThePlace = [chat, input](const char* name) {
            auto* place = chat->findChild<QTextEdit*>(QString::fromLatin1(name));
            return input->isVisible() && input->size() == place->size()
                && input->mapTo(chat->window(), QPoint(0, 0)) == place->mapTo(chat->window(), QPoint(0, 0));
        };
        // Layout changes are settled through the event loop, so the position is polled here and
        // after each later change rather than checked once.
        QTRY_VERIFY(overThePlace("textEdit_editMsg_public"));
        window.resize(340, 720);
        QTRY_VERIFY(overThePlace("textEdit_editMsg_public"));
        auto* splitter = chat->findChild<QSplitter*>(QStringLiteral("splitter"));
        // The two new sizes add up to the present total, so the splitter moves its handle and has
        // no need to scale them. With a total of 500 they would be 300 and 200.
        const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
        splitter->setSizes({ total - 200, 200 });
        QTRY_VERIFY(overThePlace("textEdit_editMsg_public"));
        chat->findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
        QTRY_VERIFY(overThePlace("textEdit_editMsg_private"));
        // Above the page it lies on.
        auto* page = chat->findChild<QWidget*>(QStringLiteral("page_private"));
        // childAt gives the topmost visible child at a point. At the centre of a text edit that is
        // its viewport and not the edit itself, so the viewport is what shows that the input box
        // lies above the page.
        QCOMPARE(chat->childAt(input->mapTo(chat, input->rect().center())), input->viewport());
        QVERIFY(page->isVisible());
        window.hide();
        // isVisible also depends on the parents, so hiding the window is enough to turn it false,
        // and showing the window turns it true again with no call on the box.
        QVERIFY(!input->isVisible());
        window.show();
        QVERIFY(input->isVisible());
    }

    // Rows sit on both sides of the limit: 150 characters stay as they are, and 151 lose one. The
    // 400 row goes in as a single change far over the limit.
    void inputLimit_data()
    {
        QTest::addColumn<bool>("privateMode");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("kept");
        QTest::newRow("public, 150 pass") << false << 150 << 150;
        QTest::newRow("public, 151 cut") << false << 151 << 150;
        QTest::newRow("public, pasted 400") << false << 400 << 150;
        QTest::newRow("private, 151 cut") << true << 151 << 150;
    }

    void inputLimit()
    {
        QFETCH(bool, privateMode);
        QFETCH(int, typed);
        QFETCH(int, kept);
        RChatList chat;
        if (privateMode)
            chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
        // The manager is a singleton, but a new spy for each row counts only the toasts of that
        // row. It has to exist before the text is set, since the toast is expected during that
        // call.
        QSignalSpy toasts(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        chat.getSendTextEdit()->setPlainText(QString(typed, QLatin1Char('a')));
        QCOMPARE(chat.getSendTextEdit()->toPlainText().length(), kept);
        const bool cut = typed > RChatList::kMaxInputLength;
        // One change of the text gives at most one toast, however much is cut: the 400 row drops
        // 250 characters and still expects a count of 1.
        QCOMPARE(toasts.count(), cut ? 1 : 0);
        if (cut) {
            QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("不可超过150字"));
            QCOMPARE(m_log.lines().filter(QStringLiteral("聊天输入过长")).size(), 1);
        }
    }

    // In private mode runs of white space count once and the ends of a text
    // do not count, so this text of 160 characters stays whole.
    void privateModeCollapsesWhiteSpace()
    {
        RChatList chat;
        chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
        // The length is 5 + 70 + 10 + 70 + 5 = 160. With the ends left out and the inner run
        // counted once it is 70 + 1 + 70 = 141, which is within 150, so even the extra spaces must
        // survive.
        const QString text = QString(5, QLatin1Char(' ')) + QString(70, QLatin1Char('a'))
            + QString(10, QLatin1Char(' ')) + QString(70, QLatin1Char('b')) + QString(5, QLatin1Char(' '));
        chat.getSendTextEdit()->setPlainText(text);
        QCOMPARE(chat.getSendTextEdit()->toPlainText(), text);
    }

    // A mark is set only for the tab not on show; opening the tab clears both.
    void redDots()
    {
        RChatList chat;
        // A new panel shows the public tab, so a public message marks nothing and leaves the timer
        // idle, while the private message below sets a mark and starts it.
        chat.sltHasPublicChat();
        QVERIFY(!chat.hasPublicRedDot());
        QVERIFY(!chat.isRedDotTimerActive());
        chat.sltHasPrivateChat();
        QVERIFY(chat.hasPrivateRedDot());
        QVERIFY(chat.isRedDotTimerActive());
        chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
        QVERIFY(!chat.hasPrivateRedDot());
        QVERIFY(!chat.hasPublicRedDot());
        // The private tab is now on show, so the same slot that did nothing at the start of the
        // test sets the public mark.
        chat.sltHasPublicChat();
        QVERIFY(chat.hasPublicRedDot());
        // This clears the mark without a change of tab. With no mark left the timer must stop too.
        chat.sltRemoveRedPoint();
        QVERIFY(!chat.hasPublicRedDot());
        QVERIFY(!chat.isRedDotTimerActive());
    }

    // Leaving private mode drops the pictures and keeps the text.
    void publicModeDropsPictures()
    {
        RChatList chat;
        chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
        QTextEdit* input = chat.getSendTextEdit();
        input->setPlainText(QStringLiteral("hi"));
        QTextImageFormat picture;
        picture.setName(QStringLiteral(":/emoji/1@3x.png"));
        input->textCursor().insertImage(picture);
        // A picture stands in the plain text as the object replacement character U+FFFC. Finding
        // it here proves that there was a picture to drop; without this check the last comparison
        // could pass with none ever inserted.
        QVERIFY(input->toPlainText().contains(QChar(0xFFFC)));
        chat.findChild<QRadioButton*>(QStringLiteral("radioButton_public"))->setChecked(true);
        QCOMPARE(input->toPlainText(), QStringLiteral("hi"));
    }

    // The shown remark goes back to the nickname at send time; a deleted
    // mention is dropped from the result but stays recorded until clearAll.
    void mentions()
    {
        // The input is declared before the list that is given its address, so it is destroyed
        // after the list.
        QTextEdit input;
        RAtChatList list(nullptr, false);
        list.setTextEdit(&input);
        list.sltInsertAtChat(QStringLiteral("11"), QStringLiteral("Nick"), QStringLiteral("Remark"));
        QCOMPARE(input.toPlainText(), QStringLiteral("@Remark "));
        // The same user id a second time adds nothing, and the text keeps a single mention.
        list.sltInsertAtChat(QStringLiteral("11"), QStringLiteral("Nick"), QStringLiteral("Remark"));
        QCOMPARE(input.toPlainText(), QStringLiteral("@Remark "));
        // The cursor is put at the end so that the words follow the mention. Together with the
        // next mention, which has no remark and so shows the nickname, the input reads "@Remark
        // hello @Other" before the sending text is built.
        input.moveCursor(QTextCursor::End);
        input.insertPlainText(QStringLiteral("hello "));
        list.sltInsertAtChat(QStringLiteral("12"), QStringLiteral("Other"), QString());

        QString sendText;
        QString plainText;
        QStringList ids;
        QStringList nickNames;
        QStringList shownNames;
        list.getAtUsers(sendText, plainText, ids, nickNames, shownNames);
        // The remark "Remark" has become "Nick" again, while "Other" was shown by its nickname
        // already. The expected text has no space after the last mention.
        QCOMPARE(sendText, QStringLiteral("@Nick hello @Other"));
        QCOMPARE(ids, QStringList({ QStringLiteral("11"), QStringLiteral("12") }));
        QCOMPARE(nickNames, QStringList({ QStringLiteral("Nick"), QStringLiteral("Other") }));

        input.setPlainText(QStringLiteral("hello @Other"));
        list.getAtUsers(sendText, plainText, ids, nickNames, shownNames);
        // The same output variables are passed again. The earlier "11" is gone, so getAtUsers
        // replaces what the lists held and does not append to it.
        QCOMPARE(ids, QStringList({ QStringLiteral("12") }));
        QCOMPARE(list.userIds().size(), 2);
        list.clearAll();
        QVERIFY(list.userIds().isEmpty());
        list.getAtUsers(sendText, plainText, ids, nickNames, shownNames);
        QVERIFY(ids.isEmpty());
    }

    // The first banner shows at once; each stays for its text's scroll time.
    void scrollingBannerQueue()
    {
        RScrollAnimation banner;
        ScrollBannerInfo first;
        first.text = QStringLiteral("<font color=#fff>first</font>");
        ScrollBannerInfo second;
        second.text = QStringLiteral("<font color=#fff>second banner</font>");
        second.isStyleFrame = true;
        banner.addBanner(first);
        banner.addBanner(second);
        banner.addBanner(first);
        QVERIFY(banner.isVisible() || !banner.isHidden());
        // The queue counts the banner on show as well: three were added, one is showing, and the
        // size is still 3. It falls to 2 only when the first one ends.
        QCOMPARE(banner.queueSize(), 3);
        QVERIFY(banner.timer().isActive());
        // The time grows with the width of the text: a text 100 pixels wide gives (100 + 60) x 30
        // = 4800 ms.
        QCOMPARE(banner.timer().interval(), (RMarqueeLabel::textSize(first.text).width() + 60) * 30);
        QCOMPARE(m_log.lines().filter(QStringLiteral("添加横幅:")).size(), 3);
        QCOMPARE(m_log.lines().filter(QStringLiteral("播放横幅:")).size(), 1);

        // Ends the first banner at once instead of waiting for the timer. The slot is found by its
        // name at run time, so renaming it does not break the build but makes the checks below
        // fail.
        QMetaObject::invokeMethod(&banner, "sltStopAnimation");
        QCOMPARE(banner.queueSize(), 2);
        QVERIFY(!banner.findChild<QFrame*>(QStringLiteral("frameStyle"))->isHidden());
        QCOMPARE(banner.timer().interval(), (RMarqueeLabel::textSize(second.text).width() + 60) * 30);
        // The second banner has started, as its frame and interval show, yet the number of these
        // log lines is still 1: moving on within the queue does not write another.
        QCOMPARE(m_log.lines().filter(QStringLiteral("播放横幅:")).size(), 1);

        banner.clearAll();
        QCOMPARE(banner.queueSize(), 0);
        QVERIFY(banner.isHidden());
        QVERIFY(!banner.timer().isActive());
    }

    // Each row gives a style type, a value, whether a style is applied and a piece of the expected
    // style sheet. The first row changes nothing, so its piece is not looked at.
    void moveBannerStyle_data()
    {
        QTest::addColumn<int>("styleType");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("colours");
        QTest::newRow("plain, low value") << 0 << 100 << false << QString();
        QTest::newRow("orange-red base") << -1 << 100 << true << "#FE7B57, stop:1 #F53B1E";
        // The piece runs from the gradient straight on to the radius and the closing brace, so a
        // border rule put between them would make this row fail. One step higher, 9600 does bring
        // a border.
        QTest::newRow("9599 black, no border")
            << 0 << 9599 << true << "#000000, stop:1 #000000); border-radius: 16px;}";
        QTest::newRow("9600 blue border") << 0 << 9600 << true << "rgb(0, 120, 255)";
        // Type -1 gives orange-red by itself, but here the value picks the colours. Type -2 in the
        // last row is the opposite case: it stays blue even at 999999.
        QTest::newRow("value wins over base") << -1 << 50000 << true << "#9F1BFF, stop:1 #F831FE";
        QTest::newRow("99900") << 0 << 99900 << true << "#FF425E, stop:1 #FF44DA";
        QTest::newRow("500000") << 0 << 500000 << true << "#FF8444, stop:1 #FEB800";
        QTest::newRow("fixed blue") << -2 << 999999 << true << "#0DA7FF, stop:1 #2BD9FF";
    }

    void moveBannerStyle()
    {
        QFETCH(int, styleType);
        QFETCH(int, value);
        QFETCH(bool, changed);
        QFETCH(QString, colours);
        RMoveAnimation strip;
        auto* frame = strip.findChild<QFrame*>(QStringLiteral("frame"));
        // Kept from before the call so that the unchanged case can compare the whole style sheet
        // and not just the return value.
        const QString before = frame->styleSheet();
        QCOMPARE(strip.applyStyle(styleType, value), changed);
        if (changed)
            QVERIFY2(frame->styleSheet().contains(colours), qPrintable(frame->styleSheet()));
        else
            QCOMPARE(frame->styleSheet(), before);
    }

    // A gift count of 0 hides the label even with 5 groups. A group count of 1 is left out, giving
    // "5", and a gift count of 1 beside 10 groups is left out too, giving "x10". With both above 1
    // the label shows both, as in "99x3".
    void moveBannerCount_data()
    {
        QTest::addColumn<int>("giftCount");
        QTest::addColumn<int>("groupCount");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << 5 << false << QString();
        QTest::newRow("5") << 5 << 1 << true << "5";
        QTest::newRow("x10") << 1 << 10 << true << "x10";
        QTest::newRow("99x3") << 99 << 3 << true << "99x3";
    }

    void moveBannerCount()
    {
        QFETCH(int, giftCount);
        QFETCH(int, groupCount);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        RMoveAnimation strip;
        QSignalSpy started(&strip, &RMoveAnimation::sigStartMoveScroll);
        MoveBannerInfo info;
        info.giftCount = giftCount;
        info.groupCount = groupCount;
        info.value = 60000;
        info.text = QStringLiteral("gift");
        strip.addBanner(info);
        QCOMPARE(started.count(), 1);
        auto* count = strip.findChild<QLabel*>(QStringLiteral("labelText2"));
        // isHidden looks at the widget's own state, so it works although the test never puts the
        // strip on screen itself. isVisible would also depend on the parents.
        QCOMPARE(!count->isHidden(), shown);
        QCOMPARE(count->text(), text);
        QVERIFY(!strip.findChild<QFrame*>(QStringLiteral("frame"))->isHidden());
        // A second banner only queues.
        strip.addBanner(info);
        QCOMPARE(started.count(), 1);
        // The banner on show still counts, so the size is 2 after the second add, and the start
        // signal has been sent only once.
        QCOMPARE(strip.queueSize(), 2);
        strip.clearAll();
        QVERIFY(strip.findChild<QFrame*>(QStringLiteral("frame"))->isHidden());
    }

    // Pieces of text get exactly one label each, also after a longer banner.
    void moveBannerPieces()
    {
        RMoveAnimation strip;
        MoveBannerInfo five;
        five.texts = QStringList({ "a", "b", "c", "d", "e" });
        strip.addBanner(five);
        MoveBannerInfo three;
        three.texts = QStringList({ "x", "y", "z" });
        strip.addBanner(three);
        // The first banner shows at once and fills the row with five labels. Ending it brings on
        // the one with three pieces, which must leave no label over from the five.
        QMetaObject::invokeMethod(&strip, "sltStopAnimation");
        auto* row = strip.findChild<QWidget*>(QStringLiteral("widget_multiText"));
        QStringList shown;
        // findChildren also returns hidden widgets, so labels that were merely hidden would still
        // be listed and fail the comparison. Only direct children are taken, which keeps labels
        // nested deeper out of the list.
        for (QLabel* label : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            shown << label->text();
        QCOMPARE(shown, three.texts);
    }

    // The strip's time is 30 x (repeat x (width + 61) - 1) ms; a message that
    // comes while one shows is never shown; a repeat of 0 ends by the limit.
    void officialBroadcast()
    {
        RStateRadioMessage strip;
        const QString message = QStringLiteral("<font size=4 color=#fff>notice</font>");
        strip.setMessage(message, 2);
        const int width = RMarqueeLabel::textSize(message).width();
        QVERIFY(strip.scrollTimer().isActive());
        // For a width of 100 and a repeat of 2 this is 30 x (2 x 161 - 1) = 30 x 321 = 9630 ms.
        QCOMPARE(strip.scrollTimer().interval(), 30 * (2 * (width + 61) - 1));
        QVERIFY(strip.stopTimerRef().isActive());
        QVERIFY(!strip.findChild<QWidget*>(QStringLiteral("widget_container"))->isHidden());
        strip.setMessage(QStringLiteral("second"), 1);
        // The label keeps the first text while that message runs; the new one does not break in.
        QCOMPARE(strip.findChild<RMarqueeLabel*>(QStringLiteral("label_txt"))->text(), message);
        QMetaObject::invokeMethod(&strip, "stopTimer");
        // The message set meanwhile follows the first one.
        QCOMPARE(strip.message(), QStringLiteral("second"));
        // Each call ends one message. The first call moved on to "second"; this one finds nothing
        // waiting, so the message is emptied and the container hidden.
        QMetaObject::invokeMethod(&strip, "stopTimer");
        QVERIFY(strip.message().isEmpty());
        QVERIFY(strip.findChild<QWidget*>(QStringLiteral("widget_container"))->isHidden());

        strip.setMessage(message, 0);
        // With a repeat of 0 the formula would give 30 x (0 - 1) = -30 ms, which is no usable
        // interval. The scroll timer therefore stays off, and the stop timer with its fixed limit
        // is what ends the message.
        QVERIFY(!strip.scrollTimer().isActive());
        QVERIFY(strip.stopTimerRef().isActive());
        QCOMPARE(strip.stopTimerRef().interval(), RStateRadioMessage::kMaxShowMs);

        strip.setSize(600, 40);
        // The strip takes the full size given, and the label gets what the surroundings leave: 600
        // - 56 = 544 wide and 40 - 14 = 26 high.
        QCOMPARE(strip.findChild<RMarqueeLabel*>(QStringLiteral("label_txt"))->size(), QSize(544, 26));
        QCOMPARE(strip.size(), QSize(600, 40));
    }

    void talentCountdown()
    {
        RTalentBroadCast talent;
        // Stopping before any start is allowed and leaves the text empty.
        talent.stopBroadcast();
        QVERIFY(talent.text().isEmpty());
        talent.startBroadcast(QStringLiteral("Lin"), 3);
        QCOMPARE(talent.text(), QStringLiteral("Lin将进行才艺表演3秒"));
        QVERIFY(talent.isCounting());
        // Moves the shared ticker on by one step by hand, so the countdown goes from 3 to 2
        // without waiting for a real second.
        peltra::SecondTicker::instance()->advance();
        QCOMPARE(talent.text(), QStringLiteral("Lin将进行才艺表演2秒"));
        talent.stopBroadcast();
        QVERIFY(talent.text().isEmpty());
        QVERIFY(!talent.isCounting());
        talent.startBroadcast(QString(60, QLatin1Char('W')), 5);
        // A name of 60 wide letters is too long for the line, so it is shortened and the text
        // carries the ellipsis character U+2026.
        QVERIFY(talent.text().contains(QChar(0x2026)));
    }

    // Each float notice becomes one local public-chat message carrying the
    // whole broadcast under "RoomFloatNotifyBroadcast"; nothing goes to the server.
    void floatNoticesIntoPublicChat()
    {
        // The spy stores signal arguments as QVariant, so the message pointer type is registered
        // before the spy is made and read back with value() further down.
        qRegisterMetaType<QSharedPointer<RImMsg>>("QSharedPointer<RImMsg>");
        peltra::test::LocalServerFixture server;
        QVERIFY(server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        // The room id set here is the conversation id that the delivered messages must carry.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("20001"));
        QObject owner;
        // The owner holds the converter as its child. It is declared after the server, so at the
        // end of the test the converter goes first and the server after it.
        new RBroadcastToPublic(&owner);
        QSignalSpy delivered(RImMgr::getInstance(), &RImMgr::sigRecvNewMsg);
        const QString name = QString::fromLatin1(RBroadcastToPublic::broadcastName());
        server.broadcast(name, *peltra::test::LocalServerFixture::message(name, { { "content", "first" } }));
        server.broadcast(name, *peltra::test::LocalServerFixture::message(name, { { "content", "second" } }));
        // The broadcasts arrive through the event loop, so the count is polled. Exactly two
        // deliveries are expected, one for each broadcast.
        QTRY_COMPARE(delivered.count(), 2);
        QStringList notices;
        for (const QList<QVariant>& call : delivered) {
            const auto msg = call.first().value<QSharedPointer<RImMsg>>();
            QCOMPARE(msg->convId, QStringLiteral("20001"));
            for (RMsgItem* item : msg->getMsgList()) {
                if (auto* custom = qobject_cast<RCustomItem*>(item)) {
                    const QJsonObject json = QJsonDocument::fromJson(custom->payload.toUtf8()).object();
                    // The text field has to be empty, as the broadcast travels whole, as a string,
                    // under its own key.
                    QCOMPARE(json.value(QStringLiteral("text")).toString(), QString());
                    notices << json.value(QStringLiteral("RoomFloatNotifyBroadcast")).toString();
                }
            }
        }
        QCOMPARE(notices.size(), 2);
        // The notices are collected in the order of delivery, so this also checks that they keep
        // the order in which they were sent.
        QVERIFY(notices.at(0).contains(QStringLiteral("first")));
        QVERIFY(notices.at(1).contains(QStringLiteral("second")));
        // The notices stay local: no message went to the server.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(server.requests(QStringLiteral("ImCmd.sendMsg")).isEmpty());

        // Out of a room (the live ended, the anchor signed out) a notice has
        // no chat to go into: nothing is delivered and nothing is refused.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
        // The spy and the log still hold the two earlier deliveries and their lines. Both are
        // emptied so that what follows counts the late notice alone.
        delivered.clear();
        m_log.clear();
        server.broadcast(name, *peltra::test::LocalServerFixture::message(name, { { "content", "late" } }));
        QVERIFY(peltra::test::syncWithServer());
        // A delivery that must not happen cannot be polled for. The sync and this round of the
        // event loop give the notice its chance to arrive before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(delivered.count(), 0);
        QVERIFY(m_log.lines().filter(QStringLiteral("refused")).isEmpty());
        server.stop();
    }

    void plainComboReportsPopup()
    {
        // This is the class from the widgets folder, not the talk-to box's RComboBox, whose name
        // differs only in the case of the first letter.
        rComboBox combo;
        combo.addItems({ QStringLiteral("a"), QStringLiteral("b") });
        combo.show();
        QSignalSpy opened(&combo, &rComboBox::sigPopup);
        QSignalSpy closed(&combo, &rComboBox::sigHidePopup);
        combo.showPopup();
        combo.hidePopup();
        // One opening and one closing give exactly one signal each, so neither call may report
        // twice.
        QCOMPARE(opened.count(), 1);
        QCOMPARE(closed.count(), 1);
    }
};

// The moc include below must come after the class: it holds the meta-object code that Q_OBJECT
// needs when a class is declared in a source file.
PELTRA_TEST_MAIN(TestChatWidgets)
#include "tst_chatwidgets.moc"
