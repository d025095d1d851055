// The chat panel's emoji picker, sender's menu, fans badge and welcome words,
// against the embedded server.
#include "live/manager/RLiveMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/EmotionWindow.h"
#include "room/chat/RAtChatList.h"
#include "room/chat/RChatList.h"
#include "room/chat/REditWelcomeWidget.h"
#include "room/chat/RWelcomeWordWidget.h"
#include "room/chat/rChatWebContextMenu.h"
#include "room/settings/RRoomOptionPanel.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswer.h"
#include "support/Placement.h"
#include "support/PromiseProbe.h"
#include "support/TableFixture.h"
#include "support/TestMain.h"
#include "support/WindowDrags.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>

#include <QSplitter>
#include <QStringListModel>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

using peltra::test::LocalServerFixture;

namespace {

// U+FFFC is the object replacement character: QTextEdit's plain text holds one for every embedded
// picture, so counting it in toPlainText() counts the emoji in the input.
const QChar kPicture(0xFFFC);

// Texts of the entries the user can see, in menu order. Hidden actions are skipped, so an entry
// that is switched off by visibility and one that is absent look the same here.
QStringList visibleEntries(QMenu* menu)
{
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (action->isVisible())
            entries << action->text();
    }
    return entries;
}

// Unlike visibleEntries() this finds hidden entries too, and senderMenuActions() depends on that:
// it triggers "私聊" while the public menu is up. Null when no text matches; the callers use the
// result at once, so a renamed entry crashes the test rather than failing a check.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QString config(const char* key)
{
    return RGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

} // namespace

// QtTest runs the slots in declaration order, and they share the process-wide singletons: live
// manager, configuration, user models. A test that changes one puts it back or resets it before
// use. Order matters too: localServerDefaults() expects the signed-in user to have no welcome
// words, so it has to stay ahead of welcomeSaveOrder() and any other test that saves words under
// that user.
class TestChatPanel : public QObject
{
    Q_OBJECT

    peltra::test::LogCapture m_log;
    // One server serves the whole run, so its request history grows from test to test. Tests that
    // count requests take the number before acting and compare against that, never against an
    // absolute count.
    LocalServerFixture m_server;

    // Checking the returned button is what switches the chat page. The name has to match the
    // widget's object name, since findChild() gives null otherwise and the callers use the result
    // directly.
    QRadioButton* tab(RChatList& chat, const char* name) { return chat.findChild<QRadioButton*>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        // Capture starts before the server so that messages from its start-up are held as well. If
        // the server fails to start, QtTest runs none of the test functions.
        m_log.start();
        QVERIFY(m_server.start());
    }

    // Runs before every test function and every data row. fansBadgeFailureKeepsTheRecord() expects
    // exactly one matching log line per row, which holds only with the earlier lines gone.
    void init() { m_log.clear(); }

    // The embedded server: the signed-in demo anchor has a medal badge, and
    // welcome words are "not set" (3143) until they are saved.
    void localServerDefaults()
    {
        RLiveMgr* manager = RLiveMgr::getInstance();
        const QString user = LocalServerFixture::kSignedInUser;
        // settle() hands back the promise's outcome, so a refusal and a success can both be
        // checked in line. The first read has to come before the update below, as the update ends
        // the "not set" state for this user.
        const auto unset = peltra::test::settle(manager->getPCRoomWelcomeWord(user));
        QVERIFY(unset.hasError);
        QCOMPARE(unset.error.getCode(), 3143);
        QVERIFY(peltra::test::settle(manager->updatePCRoomWelcomeWord(user, { QStringLiteral("欢迎") })).fulfilled);
        QVERIFY(peltra::test::settle(manager->getPCRoomWelcomeWord(user)).fulfilled);
        QCOMPARE(manager->m_welcomeWords, QStringList { QStringLiteral("欢迎") });

        RChatList chat;
        auto* anchor = chat.findChild<QLabel*>(QStringLiteral("label_anchor"));
        // The badge is filled when the server's answer arrives, after the constructor has
        // returned, so the name is polled for. The level is then read without waiting, which
        // relies on both being set in the same step.
        QTRY_COMPARE(anchor->text(), QStringLiteral("晚风"));
        QCOMPARE(chat.findChild<QLabel*>(QStringLiteral("label_lev"))->text(), QStringLiteral("12"));
        // The reply carries relative picture paths; the stored record has the image server's
        // address already put in front.
        QVERIFY(manager->m_fansMedal.medalIcon.startsWith(config("ImageResServer")));
        // The medal's pictures, once fetched, are the labels' backgrounds.
        QTRY_VERIFY(anchor->styleSheet().startsWith(QStringLiteral("border-image: url(")));
        // Cuts the file path out of the style: "border-image: url(/tmp/a.png)" gives "/tmp/a.png)"
        // after the first section() and "/tmp/a.png" after the second. The file has to exist,
        // because a style sheet naming a missing picture would still pass the check on its prefix.
        QVERIFY(QFileInfo::exists(anchor->styleSheet().section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0)));
        QTRY_VERIFY(chat.findChild<QLabel*>(QStringLiteral("label_lev"))
                        ->styleSheet()
                        .startsWith(QStringLiteral("background-image: url(")));
    }

    // The grid has six columns and an emoji's index is row * 6 + column. The last row starts at 13
    // * 6 = 78 and ends with 80 in column 2, so the 81 emoji need 14 rows and cell (13, 3) stays
    // without a widget.
    void emojiPicker()
    {
        EmotionWindow picker;
        QTableWidget* grid = picker.table();
        QCOMPARE(grid->columnCount(), 6);
        QCOMPARE(grid->rowCount(), 14);
        QCOMPARE(grid->cellWidget(13, 0)->property("index").toInt(), 78);
        QCOMPARE(grid->cellWidget(13, 2)->property("index").toInt(), 80);
        QVERIFY(!grid->cellWidget(13, 3));
        // QPixmap reports a missing resource by being null, with no error, so every picture is
        // loaded here. The index goes into the failure message to tell which one is absent.
        for (int index = 0; index < EmotionWindow::kEmojiCount; ++index)
            QVERIFY2(
                !QPixmap(QStringLiteral(":/emoji/%1@3x.png").arg(index)).isNull(), qPrintable(QString::number(index)));

        QSignalSpy picks(&picker, &EmotionWindow::sigEmotionIndex);
        picker.show();
        // Called by name through the meta-object, which works whatever the slot's C++ access. Cell
        // (13, 3) would be index 81, which has no emoji: no pick is sent and the picker stays
        // open.
        QMetaObject::invokeMethod(&picker, "sltItemClicked", Q_ARG(int, 13), Q_ARG(int, 3));
        QCOMPARE(picks.count(), 0);
        QVERIFY(picker.isVisible());
        // Row 2, column 3 is 2 * 6 + 3 = 15. A valid pick sends the index once and closes the
        // picker.
        QMetaObject::invokeMethod(&picker, "sltItemClicked", Q_ARG(int, 2), Q_ARG(int, 3));
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.first().at(0).toInt(), 15);
        QVERIFY(!picker.isVisible());

        // Scrolled down while hidden, the picker has to come up at the top again the next time it
        // is shown.
        grid->scrollToBottom();
        picker.show();
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
    }

    // Emoji go into the private input as pictures counting one character
    // each; the cut keeps the first 150 positions; public mode drops them.
    void emojiInPrivateInput_data()
    {
        // Letters are put in first and pictures after them. With 148 letters and 3 pictures the
        // total is 151, one over 150, so the last picture is dropped and 2 remain; 149 and 1 make
        // exactly 150 and pass without a toast.
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("keptPictures");
        QTest::addColumn<bool>("toast");
        QTest::newRow("149 letters and 1 picture pass") << 149 << 1 << 1 << false;
        QTest::newRow("148 letters and 3 pictures are cut") << 148 << 3 << 2 << true;
        QTest::newRow("pictures alone") << 0 << 5 << 5 << false;
    }

    void emojiInPrivateInput()
    {
        QFETCH(int, letters);
        QFETCH(int, pictures);
        QFETCH(int, keptPictures);
        QFETCH(bool, toast);
        RChatList chat;
        // Private mode comes first, since the public page does not keep pictures. The toast spy is
        // made after the switch and so counts just what the emoji cause.
        tab(chat, "radioButton_private")->setChecked(true);
        QSignalSpy toasts(RLiveMgr::getInstance(), &RLiveMgr::sigShowToast);
        QTextEdit* input = chat.getSendTextEdit();
        input->setPlainText(QString(letters, QLatin1Char('a')));
        // setPlainText() leaves the caret at the start. Moving it to the end puts the pictures
        // behind the letters, so the cut, which keeps the front, takes a picture and no letter.
        input->moveCursor(QTextCursor::End);
        // Pictures are added one at a time, so the limit is tested at each step: 149, 150, then
        // 151 for the cut row. That gives one toast, not one per picture. The indices used, 7 to
        // 11, all lie within the picker's 0 to 80.
        for (int i = 0; i < pictures; ++i)
            chat.sltAddEmotion(i + 7);
        const QString text = input->toPlainText();
        QCOMPARE(text.count(kPicture), keptPictures);
        QCOMPARE(text.count(QLatin1Char('a')), letters);
        QCOMPARE(toasts.count(), toast ? 1 : 0);

        // Switching to public removes the pictures for good: the letters stay, and going back to
        // private does not bring the pictures back.
        tab(chat, "radioButton_public")->setChecked(true);
        QCOMPARE(input->toPlainText(), QString(letters, QLatin1Char('a')));
        tab(chat, "radioButton_private")->setChecked(true);
        QVERIFY(!input->toPlainText().contains(kPicture));
    }

    // The picker opens over the private input area, and a pick lands in the box
    // as the emoji's picture.
    void emojiButtonOpensThePicker()
    {
        RChatList chat;
        // The picker's place is computed from laid-out geometry, so the panel gets a fixed size
        // and is shown before the button is clicked.
        chat.resize(260, 530);
        chat.show();
        tab(chat, "radioButton_private")->setChecked(true);
        chat.findChild<QPushButton*>(QStringLiteral("pushButton_emoji_private"))->click();
        EmotionWindow* picker = chat.emotionWindow();
        QVERIFY(picker->isVisible());
        auto* area = chat.findChild<QWidget*>(QStringLiteral("widget_private"));
        // QRect::bottom() is the last row inside the rectangle, so one is added to get the first
        // row below the picker. That row must be the top of the private input area, which is found
        // by adding the area's offset inside its container to the container's own.
        QCOMPARE(picker->geometry().bottom() + 1, chat.getChatListArea()->y() + area->y());
        QMetaObject::invokeMethod(picker, "sltItemClicked", Q_ARG(int, 0), Q_ARG(int, 4));
        // The box was empty, so the picture is the first fragment of the first block.
        const QTextFragment fragment = chat.getSendTextEdit()->document()->begin().begin().fragment();
        QVERIFY(fragment.charFormat().isImageFormat());
        QCOMPARE(fragment.charFormat().toImageFormat().name(), QStringLiteral(":/emoji/4@3x.png"));
        // The emoji's index travels in the picture's format as a user property, next to the
        // resource name, so it can be read back from the document without parsing the name.
        QCOMPARE(fragment.charFormat().property(QTextFormat::UserProperty).toInt(), 4);
    }

    // An empty entry list stands for "the menu does not open". The value of contextMenu picks the
    // variant: 1 offers "@TA" and 2 offers "私聊" in its place. A friend loses "添加好友", and the
    // anchor's own message leaves nothing but "查看资料".
    void senderMenuEntries_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("friendOfAnchor");
        QTest::addColumn<QStringList>("entries");
        const QString other = QStringLiteral("{\"contextMenu\":%1,\"userId\":\"20001\",\"userName\":\"小明\"}");
        QTest::newRow("public menu, stranger")
            << other.arg(1) << false << QStringList { "查看资料", "添加好友", "@TA", "举报" };
        QTest::newRow("private menu, stranger")
            << other.arg(2) << false << QStringList { "查看资料", "添加好友", "私聊", "举报" };
        QTest::newRow("public menu, friend") << other.arg(1) << true << QStringList { "查看资料", "@TA", "举报" };
        QTest::newRow("the anchor self")
            << QStringLiteral("{\"contextMenu\":1,\"userId\":\"%1\"}").arg(LocalServerFixture::kSignedInUser) << false
            << QStringList { "查看资料" };
        // These three rows give no menu for different reasons: the key contextMenu is absent, the
        // user id is absent, or the JSON is valid but an array instead of an object.
        QTest::newRow("another page call")
            << QStringLiteral("{\"publicAction\":1,\"userId\":\"20001\"}") << false << QStringList();
        QTest::newRow("no user") << QStringLiteral("{\"contextMenu\":1}") << false << QStringList();
        QTest::newRow("not an object") << QStringLiteral("[1,2]") << false << QStringList();
    }

    void senderMenuEntries()
    {
        QFETCH(QString, message);
        QFETCH(bool, friendOfAnchor);
        QFETCH(QStringList, entries);
        // The menu recognises the anchor's own message by comparing with the configured user, so
        // the id is set before any message is shown.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
        // The friend list is shared by the rows. The user is added for this row and taken out at
        // the end, or the next row would see a friend where it expects a stranger.
        if (friendOfAnchor)
            friends->addUser(QStringLiteral("20001"));
        rChatWebContextMenu* menu = rChatWebContextMenu::getInstance();
        // The menu is a single instance that may still be open from the row before. Without hiding
        // it first, a message that should open nothing would find it visible.
        menu->menu()->hide();
        menu->showContextMenu(message);
        QCOMPARE(menu->menu()->isVisible(), !entries.isEmpty());
        if (!entries.isEmpty())
            QCOMPARE(visibleEntries(menu->menu()), entries);
        menu->menu()->hide();
        if (friendOfAnchor)
            friends->removeUser(QStringLiteral("20001"));
    }

    // "@TA" mentions the page's user name in the public input; "私聊" opens
    // the private chat; nothing happens once a request named no user.
    void senderMenuActions()
    {
        // The panel has to exist before the entry is triggered: it is the receiver that turns the
        // mention signal into text in the public input.
        RChatList chat;
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        rChatWebContextMenu* menu = rChatWebContextMenu::getInstance();
        QSignalSpy mentions(RLiveMgr::getInstance(), &RLiveMgr::sigInsertAtChat);
        QSignalSpy privateChats(RLiveMgr::getInstance(), &RLiveMgr::sigBeginPrivateChat);
        // The name holds an ampersand, which menus and HTML treat specially; it has to reach both
        // the signal and the input unchanged.
        menu->showContextMenu(QStringLiteral("{\"contextMenu\":1,\"userId\":\"20002\",\"userName\":\"A&B\"}"));
        entry(menu->menu(), QStringLiteral("@TA"))->trigger();
        QCOMPARE(mentions.count(), 1);
        QCOMPARE(mentions.first(), (QList<QVariant> { "20002", "A&B", QString() }));
        QCOMPARE(chat.getSendTextEdit()->toPlainText(), QStringLiteral("@A&B "));
        // This request opened the public variant, where "私聊" is hidden. The action still works
        // when triggered, as it acts on the remembered user and not on the variant shown.
        entry(menu->menu(), QStringLiteral("私聊"))->trigger();
        QCOMPARE(privateChats.count(), 1);
        QCOMPARE(privateChats.first(), (QList<QVariant> { "20002", false }));

        // A request with an empty id has to clear the remembered user. If 20002 were kept, the two
        // triggers below would act on the earlier sender and the counts would rise to 2.
        menu->showContextMenu(QStringLiteral("{\"contextMenu\":2,\"userId\":\"\"}"));
        QVERIFY(menu->userId().isEmpty());
        entry(menu->menu(), QStringLiteral("@TA"))->trigger();
        entry(menu->menu(), QStringLiteral("私聊"))->trigger();
        QCOMPARE(mentions.count(), 1);
        QCOMPARE(privateChats.count(), 1);
        menu->menu()->hide();
    }

    void fansBadge_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("tens");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("levelText");
        // Two pictures have relative paths and the custom one has a full address, so fansBadge()
        // can tell which of them get the image server put in front.
        const QJsonObject medal { { "iconType", 2 }, { "medalName", "团" }, { "anchorMedalIcon2", "a/seat.png" },
            { "medalIcon2", "a/body.png" }, { "customMedalIcon", "https://img.test/custom.png" } };
        // Works on a copy of the captured medal, so a level set for one row does not leak into the
        // next.
        auto with = [medal](int level, bool custom) {
            QJsonObject o = medal;
            o.insert("medalLevel", level);
            o.insert("isCustomMedal", custom);
            return o;
        };
        QTest::newRow("plain icon 0") << QJsonObject { { "iconType", 0 } } << QStringList { "label_fansIcon" }
                                      << QString() << QString() << QString();
        QTest::newRow("plain icon 1") << QJsonObject { { "iconType", 1 } } << QStringList { "label_fansIcon" }
                                      << QString() << QString() << QString();
        // A custom medal draws its level from digit pictures and leaves the level text empty. One
        // digit uses label_ge alone; from 10 on label_shi joins in, so 25 gives sz_2 and sz_5, and
        // 10 gives sz_1 and sz_0, with the zero still drawn.
        QTest::newRow("custom 7") << with(7, true) << QStringList { "label_anchor", "label_lev", "label_ge" }
                                  << QString() << "sz_7" << QString();
        QTest::newRow("custom 25") << with(25, true)
                                   << QStringList { "label_anchor", "label_lev", "label_ge", "label_shi" } << "sz_2"
                                   << "sz_5" << QString();
        QTest::newRow("custom 10") << with(10, true)
                                   << QStringList { "label_anchor", "label_lev", "label_ge", "label_shi" } << "sz_1"
                                   << "sz_0" << QString();
        // An ordinary medal writes the level as text on label_lev and shows neither digit label.
        QTest::newRow("medal 7") << with(7, false) << QStringList { "label_anchor", "label_lev" } << QString()
                                 << QString() << "7";
    }

    void fansBadge()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QStringList, shown);
        QFETCH(QString, tens);
        QFETCH(QString, units);
        QFETCH(QString, levelText);
        const QString command = QStringLiteral("FansClubCmd.getFanIconInfo");
        // The answer is prepared before the panel is built, because building it is what sends the
        // request.
        m_server.onReply(command, LocalServerFixture::reply(1, LocalServerFixture::message(command, reply)));
        FansMedalInfo& medal = RLiveMgr::getInstance()->m_fansMedal;
        // The record lives on the shared live manager and still holds the previous row's values.
        // It is reset, and the name "old" is planted to show whether the reply wrote to it.
        medal = FansMedalInfo();
        medal.medalName = QStringLiteral("old");
        RChatList chat;
        QTRY_COMPARE(medal.renderMedal, reply.value("iconType").toInt());
        // Let the reply's continuation finish before reading the labels.
        QTRY_VERIFY(
            chat.findChild<QLabel*>(QStringLiteral("label_anchor"))->isHidden() == !shown.contains("label_anchor"));
        for (const char* name : { "label_fansIcon", "label_anchor", "label_lev", "label_shi", "label_ge" }) {
            auto* label = chat.findChild<QLabel*>(QLatin1String(name));
            // isHidden() is used because the panel is never shown: isVisible() would be false for
            // every label, while isHidden() tells whether the label itself was hidden.
            QVERIFY2(label->isHidden() != shown.contains(QLatin1String(name)), name);
        }
        const int type = reply.value("iconType").toInt();
        // Icon types 0 and 1 use a fixed picture and carry no medal. The planted name has to
        // survive, and the medal checks below do not apply, hence the early return.
        if (type < 2) {
            QVERIFY(chat.findChild<QLabel*>(QStringLiteral("label_fansIcon"))
                        ->styleSheet()
                        .contains(type == 0 ? QStringLiteral("icon_bcfs.png") : QStringLiteral("icon_wpd.png")));
            QCOMPARE(medal.medalName, QStringLiteral("old"));
            return;
        }
        if (!tens.isEmpty())
            QVERIFY(chat.findChild<QLabel*>(QStringLiteral("label_shi"))->styleSheet().contains(tens + ".png"));
        if (!units.isEmpty())
            QVERIFY(chat.findChild<QLabel*>(QStringLiteral("label_ge"))->styleSheet().contains(units + ".png"));
        QCOMPARE(chat.findChild<QLabel*>(QStringLiteral("label_lev"))->text(), levelText);
        QCOMPARE(chat.findChild<QLabel*>(QStringLiteral("label_anchor"))->text(), QStringLiteral("团"));
        QCOMPARE(medal.medalName, QStringLiteral("团"));
        QCOMPARE(medal.medalLevel, QString::number(reply.value("medalLevel").toInt()));
        // Relative paths are stored with the image server in front: "a/seat.png" becomes that
        // setting followed by "a/seat.png". The custom icon already has a full address and is
        // stored as it came.
        QCOMPARE(medal.medalIcon, config("ImageResServer") + "a/seat.png");
        QCOMPARE(medal.medalBg, config("ImageResServer") + "a/body.png");
        QCOMPARE(medal.customMedalIcon, QStringLiteral("https://img.test/custom.png"));
        QCOMPARE(medal.isCustomMedal, reply.value("isCustomMedal").toBool());
    }

    // Two ways to fail: a state that is an error, and a state of success whose message is empty.
    // Both have to leave the old record alone.
    void fansBadgeFailureKeepsTheRecord_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("error state") << 5;
        QTest::newRow("success without a message") << 1;
    }

    void fansBadgeFailureKeepsTheRecord()
    {
        QFETCH(int, state);
        const QString command = QStringLiteral("FansClubCmd.getFanIconInfo");
        m_server.onReply(command, LocalServerFixture::reply(state, {}, QStringLiteral("失败了")));
        FansMedalInfo& medal = RLiveMgr::getInstance()->m_fansMedal;
        medal = FansMedalInfo();
        // Values planted to be recognised afterwards. If a failed reply reset the record or wrote
        // half of it, at least one of the two would change.
        medal.renderMedal = 3;
        medal.medalName = QStringLiteral("kept");
        RChatList chat;
        // The log line is the sign that the failure was handled. Without waiting for it, the
        // checks below would pass simply because no answer had arrived yet.
        QTRY_COMPARE(m_log.lines().filter(QStringLiteral("获取守护团信息失败")).size(), 1);
        QCOMPARE(medal.renderMedal, 3);
        QCOMPARE(medal.medalName, QStringLiteral("kept"));
    }

    // The fans-team page carries the session percent-encoded, only to the
    // configured page server, opens once however often the badge reloads,
    // and the session never reaches the log.
    void fansTeamPage()
    {
        RGlobalConfig* settings = RGlobalConfig::getInstance();
        // Kept so that the page server can be put back at the end; later tests read the same
        // configuration.
        const QString server = config("H5WebServer");
        // The session contains characters that have a meaning in a query. Unencoded, "&admin=1"
        // would end the session early and add a parameter of its own, which is why the test also
        // looks for a parameter named admin.
        const QString session = QStringLiteral("s+1&admin=1 x");
        settings->setConfig(QStringLiteral("sessionId"), session);
        settings->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        RChatList chat;
        // An extra run of the badge set-up. If the click were connected anew on each run, one
        // click would open several pages and the count would exceed 1.
        chat.sltInitBottomIcon();
        QSignalSpy opens(RLiveMgr::getInstance(), &RLiveMgr::sigOpenBrowserSetWidth);
        auto* button = chat.findChild<QPushButton*>(QStringLiteral("pushButton_toFans"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(opens.count(), 1);
        const QUrl url(opens.first().at(0).toString());
        QCOMPARE(opens.first().at(1).toInt(), 415);
        QVERIFY(url.toString().startsWith(server + QStringLiteral("h5/fansTeam/index.html?")));
        const QUrlQuery query(url);
        // Compared after full decoding: the encoding may look as it likes as long as the receiver
        // gets back exactly the original session.
        QCOMPARE(query.queryItemValue(QStringLiteral("sessionId"), QUrl::FullyDecoded), session);
        QCOMPARE(query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded), QStringLiteral("10001"));
        QVERIFY(!query.hasQueryItem(QStringLiteral("admin")));
        QVERIFY(!m_log.lines().join('\n').contains(session));

        // An address with the file scheme is not accepted as a page server. The click then opens
        // nothing and the count stays at 1, so the session is not handed to it.
        settings->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("file:///tmp/"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(opens.count(), 1);
        settings->setConfig(QStringLiteral("H5WebServer"), server);
    }

    // The two pages' splitters move together; the later sync takes the
    // current page's sizes, and the input box follows.
    void splittersMoveTogether()
    {
        RChatList chat;
        // Splitter sizes mean something only after a layout, so the panel is given a size and
        // shown before they are read.
        chat.resize(260, 530);
        chat.show();
        auto* publicSplitter = chat.findChild<QSplitter*>(QStringLiteral("splitter"));
        auto* privateSplitter = chat.findChild<QSplitter*>(QStringLiteral("splitter_2"));
        const int total = publicSplitter->sizes().at(0) + publicSplitter->sizes().at(1);
        publicSplitter->setSizes({ total - 120, 120 });
        // Read back instead of reusing the requested numbers, since QSplitter may adjust them to
        // its children's minimum sizes.
        const QList<int> moved = publicSplitter->sizes();
        // setSizes() does not send splitterMoved(), which reports a handle being dragged, so the
        // signal is sent by hand to set off the sync.
        emit publicSplitter->splitterMoved(moved.at(0), 1);
        // The hidden page is laid out when it shows.
        tab(chat, "radioButton_private")->setChecked(true);
        QTRY_COMPARE(privateSplitter->sizes(), moved);

        // The private page is current now, so it is the source: the later sync has to carry its
        // sizes to the public splitter and not the other way round.
        privateSplitter->setSizes({ total - 150, 150 });
        const QList<int> later = privateSplitter->sizes();
        emit chat.sigSplitterLater();
        // Waits until the sync has reached the public splitter before the tab is switched.
        // Switching earlier would make the public page the current one, and so the source.
        QTRY_VERIFY(publicSplitter->sizes() != moved);
        tab(chat, "radioButton_public")->setChecked(true);
        QTRY_COMPARE(publicSplitter->sizes(), later);
        tab(chat, "radioButton_private")->setChecked(true);
        auto* place = chat.findChild<QTextEdit*>(QStringLiteral("textEdit_editMsg_private"));
        // One input box serves both pages and is laid over the current page's placeholder. Its
        // size has to equal the placeholder's, and its position is compared after mapping the
        // placeholder into the panel's coordinates.
        QTRY_COMPARE(chat.getSendTextEdit()->size(), place->size());
        QCOMPARE(chat.getSendTextEdit()->pos(), place->mapTo(&chat, QPoint(0, 0)));
    }

    // The mention popup is sized for at most five rows.
    void atPopupHeight_data()
    {
        // The heights follow 36 per row, the row height mentionRowPainting() checks, plus 22: one
        // user gives 36 + 22 = 58 and five give 180 + 22 = 202. Eight are capped at five rows, and
        // an empty list has height 0, without the 22.
        QTest::addColumn<int>("users");
        QTest::addColumn<int>("height");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 58;
        QTest::newRow("five") << 5 << 202;
        QTest::newRow("eight") << 8 << 202;
    }

    void atPopupHeight()
    {
        QFETCH(int, users);
        QFETCH(int, height);
        RChatList chat;
        rUserListModel* model = rRoomInfoManager::getInstance()->getChatUserListModel();
        // The model is shared, so its users are copied, removed and put back at the end. The loop
        // runs over the copy because removing changes the model's own list.
        const QVector<QString> before = model->userList();
        for (const QString& id : before)
            model->removeUser(id);
        for (int i = 0; i < users; ++i)
            model->addUser(QString::number(40000 + i));
        // With no user to add, the model might not change at all and the popup would have no
        // reason to work out its height. Adding and removing one user forces a change that ends in
        // an empty list.
        if (users == 0) {
            model->addUser(QStringLiteral("49999"));
            model->removeUser(QStringLiteral("49999"));
        }
        QCOMPARE(chat.getPublicAtChatList()->height(), height);
        QVERIFY(!chat.getPublicAtChatList()->isVisible());
        for (int i = 0; i < users; ++i)
            model->removeUser(QString::number(40000 + i));
        for (const QString& id : before)
            model->addUser(id);
    }

    // Choosing a private-chat target: the user joins the room model, the tab
    // and the combo follow, and the send button needs a live and a target.
    void privateChatTarget()
    {
        RChatList chat;
        RLiveMgr* manager = RLiveMgr::getInstance();
        rUserListModel* model = manager->getRoomUserListModel();
        chat.getTalkToCombo()->setModel(model);
        const QString id = QStringLiteral("50001");
        // Makes sure the user is absent, so that finding the id after the call proves the call
        // added it.
        model->removeUser(id);
        // With true as second argument the user joins the model but the panel stays on the public
        // page; the call with false below is the one that switches.
        chat.sltBeginPrivateChat(id, true);
        QVERIFY(model->contains(id));
        QCOMPARE(chat.chatMode(), 0);

        manager->m_liveMode = 1;
        // Clears whatever row the combo picked by itself, so the index checked below can come only
        // from the call that follows.
        chat.getTalkToCombo()->setCurrentIndex(-1);
        chat.sltBeginPrivateChat(id, false);
        QCOMPARE(chat.chatMode(), 1);
        QCOMPARE(chat.getTalkToCombo()->currentIndex(), model->indexOfUser(id).row());
        QVERIFY(chat.getPrivateSendButton()->isEnabled());
        // Row -1 means no target: the button goes off although the live is still on. The case
        // below is the reverse, a target without a live.
        chat.sltChangeTalktoPrivate(-1);
        QVERIFY(!chat.getPrivateSendButton()->isEnabled());
        // Set before the slot is called, because the button's state is worked out inside the slot.
        // It also hands the shared manager back with no live running.
        manager->m_liveMode = 0;
        chat.sltChangeTalktoPrivate(0);
        QVERIFY(!chat.getPrivateSendButton()->isEnabled());
        model->removeUser(id);
    }

    // The user-list popup marks itself shown on the live manager and clears
    // the mark when it hides.
    void atPopupShownMark()
    {
        RChatList chat;
        RLiveMgr* manager = RLiveMgr::getInstance();
        rUserListModel* users = rRoomInfoManager::getInstance()->getChatUserListModel();
        // The popup is opened with a live running and at least one user in the list; both are set
        // up here and undone at the end.
        users->addUser(QStringLiteral("30001"));
        manager->m_liveMode = 1;
        chat.sltPushButtonAtPublic(false);
        QVERIFY(chat.getPublicAtChatList()->isVisible());
        // The mark is a dynamic property on the shared manager, so other code can ask about the
        // popup without knowing the panel.
        QVERIFY(manager->property(RAtChatList::kAtListShownProperty).toBool());
        // Hidden directly and not through the button, so the mark has to be cleared by the hiding
        // itself, whatever caused it.
        chat.getPublicAtChatList()->hide();
        QVERIFY(!manager->property(RAtChatList::kAtListShownProperty).toBool());
        manager->m_liveMode = 0;
        users->removeUser(QStringLiteral("30001"));
    }

    // Mention rows: an unknown user's row stays blank; a known one gets a
    // head picture (the default while its own is missing) and the name; a
    // cloaked one gets the cloak mark and the cloak name in dark ink.
    void mentionRowPainting()
    {
        auto add = [](const QString& id, bool cloak) {
            auto user = QSharedPointer<rUserInfo>::create(id);
            user->m_strNickName = QStringLiteral("昵称") + id;
            user->m_cloak = cloak;
            rUserInfoManager::getInstance()->addUserInfo(user);
        };
        add(QStringLiteral("60001"), false);
        add(QStringLiteral("60002"), true);
        // The model hands out user ids; the names and pictures come from the user manager. 69999
        // was never added there, which makes row 0 the unknown user.
        QStringListModel model({ QStringLiteral("69999"), QStringLiteral("60001"), QStringLiteral("60002") });
        RAtChatDelegate delegate;
        // Paints one row on a fully transparent image, so that any pixel with alpha was put there
        // by the delegate. The painter is ended before the image is returned, since an image
        // should not be handed on while a painter is active on it.
        auto paintRow = [&](int row) {
            QImage image(230, 36, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 230, 36);
            delegate.paint(&painter, option, model.index(row));
            painter.end();
            return image;
        };
        // True if anything was drawn inside the area, whatever its colour.
        auto inked = [](const QImage& image, const QRect& area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0)
                        return true;
            return false;
        };
        QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0)), QSize(230, 36));
        // The whole row is searched, not just the head and name areas, so a stray background or
        // frame would be noticed too.
        QVERIFY(!inked(paintRow(0), QRect(0, 0, 230, 36)));
        const QImage known = paintRow(1);
        QVERIFY(inked(known, QRect(4, 6, 24, 24)));
        QVERIFY(inked(known, QRect(36, 8, 150, 20)));
        const QImage cloaked = paintRow(2);
        QVERIFY(inked(cloaked, QRect(4, 6, 24, 24)));
        // The cloaked name is looked for from x = 28, right behind the mark's area (4 + 24),
        // whereas the ordinary name is looked for from x = 36.
        QVERIFY(inked(cloaked, QRect(28, 8, 150, 20)));
    }

    // The excess over 50 goes just before the caret.
    void welcomeEditorLimit_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QString fifty = QString(50, QLatin1Char('a'));
        // 50 + 1 is one too many, and the unit just before the caret is the X itself: the text is
        // as before and the caret returns to 20.
        QTest::newRow("51st typed in the middle") << fifty << 20 << "X" << fifty;
        // 45 + 10 = 55, so five go, counted back from the caret: "56789" is lost and "01234"
        // stays.
        QTest::newRow("10 pasted into 45")
            << QString(45, QLatin1Char('a')) << 45 << "0123456789" << QString(45, QLatin1Char('a')) + "01234";
        QTest::newRow("50 exactly") << QString(40, QLatin1Char('a')) << 0 << "0123456789"
                                    << "0123456789" + QString(40, QLatin1Char('a'));
        // The count is of UTF-16 units, but a character is never cut in two:
        // what would straddle the limit goes whole.
        const QString emoji = QStringLiteral("\U0001F600");
        // The emoji takes two UTF-16 units, so 49 + 2 = 51 is over by one. Removing one unit would
        // leave half a surrogate pair, so both go and the text ends at 49.
        QTest::newRow("emoji as the 51st unit")
            << QString(49, QLatin1Char('a')) << 49 << emoji << QString(49, QLatin1Char('a'));
        // 48 + 1 + 2 + 1 = 52, over by two. Two units back from the caret lies the middle of the
        // emoji, so three are removed and 49 units are left, ending in "b".
        QTest::newRow("pasted emoji straddling the limit")
            << QString(48, QLatin1Char('a')) << 48 << QStringLiteral("b") + emoji + QStringLiteral("c")
            << QString(48, QLatin1Char('a')) + QStringLiteral("b");
        // The letter and its combining accent are two units but one character. 49 + 2 is over by
        // one, and both go, so that no bare "e" is left behind.
        QTest::newRow("accent straddling the limit")
            << QString(49, QLatin1Char('a')) << 49 << QStringLiteral("e\u0301") << QString(49, QLatin1Char('a'));
    }

    void welcomeEditorLimit()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        REditWelcomeWidget editor(start);
        auto* edit = editor.findChild<QTextEdit*>(QStringLiteral("textEdit_welcome"));
        auto* counter = editor.findChild<QLabel*>(QStringLiteral("label_wordNum"));
        QCOMPARE(counter->text(), QStringLiteral("%1/50").arg(start.length()));
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(caret);
        // textCursor() returns a copy, so moving it has no effect on the editor until it is set
        // back.
        edit->setTextCursor(cursor);
        edit->textCursor().insertText(typed);
        QCOMPARE(edit->toPlainText(), expected);
        QCOMPARE(counter->text(), QStringLiteral("%1/50").arg(expected.length()));
        // What is left of the typed text: its length less the excess. For 10 pasted into 45 that
        // is 10 - (45 + 10 - 50) = 5, so the caret ends at 45 + 5 = 50; for the 51st letter it is
        // 1 - 1 = 0 and the caret stays at 20.
        const int kept = typed.length() - (start.length() + typed.length() - expected.length());
        QCOMPARE(edit->textCursor().position(), caret + kept);
    }

    void welcomeEditorSave()
    {
        const QString check = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");
        {
            // Only blanks: refused here, nothing is asked of the server.
            REditWelcomeWidget editor(QStringLiteral("  \n\t\u3000 "));
            editor.show();
            QSignalSpy accepted(&editor, &REditWelcomeWidget::sigTextContent);
            // Counted beforehand, so that the check at the end shows no further request was sent
            // for the blank word.
            const int asked = m_server.requests(check).size();
            // The answer has to be arranged before the click: the message box is modal and holds
            // up click() until something closes it.
            peltra::test::answerNextModal(QStringLiteral("pushButtonClose"));
            editor.findChild<QPushButton*>(QStringLiteral("pushButton_editWelcomeSave"))->click();
            QVERIFY(peltra::test::lastModalAnswered());
            QCOMPARE(accepted.count(), 0);
            QVERIFY(editor.isVisible());
            QCOMPARE(m_server.requests(check).size(), asked);
        }
        // Every blank goes, inside the word too (a full-width one as well);
        // the server checks the stripped word and it is the one kept.
        const QPair<QString, QString> kept[] = {
            { QStringLiteral(" 欢 迎\t光临 "), QStringLiteral("欢迎光临") },
            { QStringLiteral("Welcome to\nmy  room!"), QStringLiteral("Welcometomyroom!") },
            { QStringLiteral("欢\u3000迎"), QStringLiteral("欢迎") },
        };
        for (const auto& [typed, saved] : kept) {
            REditWelcomeWidget editor(typed);
            editor.show();
            QSignalSpy accepted(&editor, &REditWelcomeWidget::sigTextContent);
            editor.findChild<QPushButton*>(QStringLiteral("pushButton_editWelcomeSave"))->click();
            // The word is accepted only after the server has answered the check, so the signal is
            // waited for.
            QTRY_COMPARE(accepted.count(), 1);
            QCOMPARE(accepted.first().at(0).toString(), saved);
            QVERIFY(!editor.isVisible());
            qint32 source = 0;
            // Starts from 0 and is read from the latest request, to confirm the check was sent
            // with the editor's own source type.
            m_server.lastRequest(check).message->getInt32(QStringLiteral("sourceType"), source, 0);
            QCOMPARE(source, REditWelcomeWidget::kCheckSourceType);
            QString asked;
            m_server.lastRequest(check).message->getString(QStringLiteral("checkContent"), asked);
            QCOMPARE(asked, saved);
        }
        // A refused word, whole or spaced out, is refused: the editor stays
        // open with its save button usable again.
        for (const QString& typed :
            { QStringLiteral("违禁词"), QStringLiteral("违 禁\n词"), QStringLiteral("违\u3000禁词") }) {
            REditWelcomeWidget editor(typed);
            editor.show();
            QSignalSpy accepted(&editor, &REditWelcomeWidget::sigTextContent);
            auto* save = editor.findChild<QPushButton*>(QStringLiteral("pushButton_editWelcomeSave"));
            peltra::test::answerNextModal(QStringLiteral("pushButtonClose"));
            save->click();
            // Here the message box appears after the server's answer and not inside click(), so it
            // is polled for, unlike in the blank case above.
            QTRY_VERIFY(peltra::test::lastModalAnswered());
            QTRY_VERIFY(save->isEnabled());
            QCOMPARE(accepted.count(), 0);
            QVERIFY(editor.isVisible());
            QString asked;
            m_server.lastRequest(check).message->getString(QStringLiteral("checkContent"), asked);
            QCOMPARE(asked, QStringLiteral("违禁词"));
        }
    }

    // Row operations on the list: the words by row and the chosen row after.
    void welcomeList_data()
    {
        // The steps are a small script: "+N" adds the word N, "-0" presses the delete button of
        // row 0. For choose, -1 keeps the choice that loading made; for chosen, it means no row is
        // chosen.
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<int>("choose");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("chosen");
        const QStringList three { "A", "B", "C" };
        QTest::newRow("load three") << three << -1 << QStringList() << three << 0;
        QTest::newRow("load none") << QStringList() << -1 << QStringList() << QStringList() << -1;
        // New words go on top, so the others move down. B was chosen at row 1 and has to be the
        // chosen word still, now at row 2.
        QTest::newRow("add to two keeps the choice")
            << QStringList { "A", "B" } << 1 << QStringList { "+N" } << QStringList { "N", "A", "B" } << 2;
        QTest::newRow("add to empty chooses it")
            << QStringList() << -1 << QStringList { "+N" } << QStringList { "N" } << 0;
        // Deleting the chosen row moves the choice to the first row; deleting a row above the
        // chosen one keeps the word, so C at row 2 becomes row 1.
        QTest::newRow("delete chosen first of three")
            << three << 0 << QStringList { "-0" } << QStringList { "B", "C" } << 0;
        QTest::newRow("delete first, third chosen")
            << three << 2 << QStringList { "-0" } << QStringList { "B", "C" } << 1;
        QTest::newRow("delete chosen second of three")
            << three << 1 << QStringList { "-1" } << QStringList { "A", "C" } << 0;
        QTest::newRow("delete second, third chosen")
            << three << 2 << QStringList { "-1" } << QStringList { "A", "C" } << 1;
        // Deleting row 2 leaves A and B with A chosen; deleting row 0 then removes A, and B
        // becomes the first and chosen row.
        QTest::newRow("delete down to one chooses it")
            << three << 0 << QStringList { "-2", "-0" } << QStringList { "B" } << 0;
        QTest::newRow("delete the last") << QStringList { "A" } << 0 << QStringList { "-0" } << QStringList() << -1;
    }

    void welcomeList()
    {
        QFETCH(QStringList, loaded);
        QFETCH(int, choose);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, words);
        QFETCH(int, chosen);
        RWelcomeWordWidget list;
        list.setWelcomeWords(loaded);
        const char* rows[] = { "first", "second", "third" };
        auto radio = [&](int row) {
            return list.findChild<QRadioButton*>(QStringLiteral("radioButton_%1Word").arg(QLatin1String(rows[row])));
        };
        // Done after loading, because loading makes its own choice of the first row.
        if (choose >= 0)
            radio(choose)->setChecked(true);
        for (const QString& step : steps) {
            // Adding calls the slot that takes a finished word, which leaves out the editor and
            // its check by the server; deleting goes through the real button.
            if (step.startsWith('+'))
                QMetaObject::invokeMethod(&list, "sltSetWelcomeWord", Q_ARG(QString, step.mid(1)));
            else
                list.findChild<QPushButton*>(
                        QStringLiteral("pushButton_%1Delete").arg(QLatin1String(rows[step.mid(1).toInt()])))
                    ->click();
        }
        QStringList shownWords;
        int checked = -1;
        for (int row = 0; row < 3; ++row) {
            // The list is never shown in this test, so isHidden() is what tells used rows from
            // unused ones.
            const bool shown = !list.findChild<QWidget*>(QStringLiteral("widget_welcomeWord%1")
                                                             .arg(QStringList { "First", "Second", "Third" }.at(row)))
                                    ->isHidden();
            if (shown) {
                shownWords << list.word(row);
                QCOMPARE(radio(row)->text(), list.word(row));
            }
            if (radio(row)->isChecked()) {
                QCOMPARE(checked, -1); // one choice at most
                checked = row;
            }
        }
        QCOMPARE(shownWords, words);
        QCOMPARE(checked, chosen);
        QCOMPARE(list.wordCount(), words.size());
        // Three rows are the maximum, so adding is possible only below three. label_2 and label_3
        // go with the second and third row and are hidden when that row is unused.
        QCOMPARE(list.findChild<QPushButton*>(QStringLiteral("pushButton_welcomeAdd"))->isEnabled(), words.size() < 3);
        QCOMPARE(list.findChild<QLabel*>(QStringLiteral("label_2"))->isHidden(), words.size() < 2);
        QCOMPARE(list.findChild<QLabel*>(QStringLiteral("label_3"))->isHidden(), words.size() < 3);
        bool emptyShown = false;
        // The hint for an empty list is found by its text, so the check holds whatever object name
        // the label has.
        for (QLabel* label : list.findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("请添加你的专属欢迎词"))
                emptyShown = !label->isHidden();
        }
        QCOMPARE(emptyShown, words.isEmpty());
    }

    // Saving sends the chosen word first, then the others from the top, and
    // closes the window once the server took them.
    void welcomeSaveOrder()
    {
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
        RWelcomeWordWidget list;
        list.setWelcomeWords({ QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三") });
        list.show();
        list.findChild<QRadioButton*>(QStringLiteral("radioButton_secondWord"))->setChecked(true);
        const QString update = QStringLiteral("RoomCmd.updatePCRoomWclcomeWord");
        const int sent = m_server.requests(update).size();
        list.findChild<QPushButton*>(QStringLiteral("pushButton_welcomeSave"))->click();
        QVERIFY(m_server.waitForRequest(update, sent + 1));
        // With the second row chosen the order is 二, then 一 and 三 from the top. The chosen word is
        // recognisable only by coming first, so the order has to survive the trip to the server.
        const QStringList expected { QStringLiteral("二"), QStringLiteral("一"), QStringLiteral("三") };
        QCOMPARE(m_server.lastRequest(update).message->getRepeatedString(QStringLiteral("words")), expected);
        QTRY_VERIFY(!list.isVisible());
        // Reads the words back, so that the order is confirmed as stored and not merely as sent.
        const auto stored
            = peltra::test::settle(RLiveMgr::getInstance()->getPCRoomWelcomeWord(LocalServerFixture::kSignedInUser));
        QVERIFY(stored.fulfilled);
        QCOMPARE(RLiveMgr::getInstance()->m_welcomeWords, expected);
    }

    // The settings panel's welcome option opens the list with the stored
    // words, or empty for an anchor who has none yet (3143), and closes.
    void settingsPanelOpensTheWelcomeWords_data()
    {
        // The two users are used by no other test here, so words saved for the signed-in user
        // cannot make the "none stored" row fail.
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("none stored") << QStringLiteral("10077") << QStringList();
        QTest::newRow("stored") << QStringLiteral("10078")
                                << QStringList { QStringLiteral("你好"), QStringLiteral("再见") };
    }

    void settingsPanelOpensTheWelcomeWords()
    {
        QFETCH(QString, userId);
        QFETCH(QStringList, stored);
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), userId);
        if (!stored.isEmpty())
            QVERIFY(peltra::test::settle(RLiveMgr::getInstance()->updatePCRoomWelcomeWord(userId, stored)).fulfilled);
        RRoomOptionPanel panel;
        panel.show();
        QSignalSpy opened(&panel, &RRoomOptionPanel::sigToShowWelcomeWidget);
        QTest::mousePress(panel.cell(QStringLiteral("widget_setWelcome")), Qt::LeftButton);
        // The panel first asks the server for the words, so the signal comes some time after the
        // press.
        QVERIFY(opened.wait());
        QCOMPARE(opened.first().at(0).toStringList(), stored);
        RWelcomeWordWidget* list = nullptr;
        // The panel opens the list as a window of its own, so the test has to find it among the
        // top-level windows, by object name. Checking visibility leaves out lists that were closed
        // but still exist.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("RWelcomeWord") && window->isVisible())
                list = qobject_cast<RWelcomeWordWidget*>(window);
        }
        QVERIFY(list);
        QCOMPARE(list->wordCount(), stored.size());
        QVERIFY(!panel.isVisible());
        // The other tests expect the signed-in user here, so the row's own id must not stay
        // behind.
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), LocalServerFixture::kSignedInUser);
    }

    // In maintenance no editor opens; otherwise add and edit open one with
    // their titles, centred on the list, and an edit replaces the row's word
    // only.
    void welcomeEditorOpening()
    {
        // Writes a table with the single entry 89 and loads it over the current configuration: "1"
        // turns maintenance on and "0" turns it off. Returns whether loading worked.
        auto load = [](const QString& value) {
            const QString path = peltra::test::writeTable(QStringLiteral("res/dataTable/SystemConfig.json"),
                QStringLiteral("SystemConfig"),
                QJsonArray {
                    QJsonObject { { "configId", "89" }, { "configName", "维护" }, { "configValue", value } } });
            return RSystemConfigMgr::getInstance()->loadListTable(path);
        };
        RWelcomeWordWidget list;
        // A known position away from the origin, so an editor that was left at its default place
        // would fail the centring check.
        list.move(300, 200);
        list.setWelcomeWords({ QStringLiteral("一"), QStringLiteral("二") });
        list.findChild<QRadioButton*>(QStringLiteral("radioButton_secondWord"))->setChecked(true);
        QVERIFY(load(QStringLiteral("1")));
        list.findChild<QPushButton*>(QStringLiteral("pushButton_welcomeAdd"))->click();
        QVERIFY(!list.editWidget());
        auto* toast = list.findChild<QLabel*>(QStringLiteral("labelToast"));
        QCOMPARE(toast->text(), QStringLiteral("系统维护中，请稍后"));

        QVERIFY(load(QStringLiteral("0")));
        list.findChild<QPushButton*>(QStringLiteral("pushButton_firstEdit"))->click();
        // QPointer becomes null when the editor is destroyed, which the check after the next click
        // uses to see that the old one is gone.
        QPointer<REditWelcomeWidget> editor = list.editWidget();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->pos(), peltra::test::centredOn(editor, list.geometry()));
        QCOMPARE(
            editor->findChild<QLabel*>(QStringLiteral("label_editWelcomeName"))->text(), QStringLiteral("修改欢迎词"));
        QCOMPARE(
            editor->findChild<QTextEdit*>(QStringLiteral("textEdit_welcome"))->toPlainText(), QStringLiteral("一"));
        // Stands in for a successful save: the list sees the signal the editor would send, without
        // the check by the server. Row 0 changes although row 1 is chosen, so the list has to
        // remember which row is being edited.
        emit editor->sigTextContent(QStringLiteral("新"));
        QCOMPARE(list.word(0), QStringLiteral("新"));
        QCOMPARE(list.word(1), QStringLiteral("二"));
        QVERIFY(list.findChild<QRadioButton*>(QStringLiteral("radioButton_secondWord"))->isChecked());

        list.findChild<QPushButton*>(QStringLiteral("pushButton_welcomeAdd"))->click();
        QVERIFY(!editor); // the editor opened before is released
        QCOMPARE(list.editWidget()->findChild<QLabel*>(QStringLiteral("label_editWelcomeName"))->text(),
            QStringLiteral("添加欢迎词"));
        list.editWidget()->close();
        // The configuration is shared, so the test leaves it with maintenance off.
        load(QStringLiteral("0"));
    }

    // A word that is elided on its row is saved whole.
    void welcomeLongWordSavedWhole()
    {
        RWelcomeWordWidget list;
        // Fifty wide characters, the longest word the editor lets through.
        const QString longWord = QString(50, QChar(0x6B22));
        list.setWelcomeWords({ longWord });
        auto* radio = list.findChild<QRadioButton*>(QStringLiteral("radioButton_firstWord"));
        // The radio button holds a shortened text of at most 256 pixels. That is why the words
        // must be read through word() and not from the button, or saving would send the shortened
        // form.
        QVERIFY(radio->text() != longWord);
        QVERIFY(radio->fontMetrics().horizontalAdvance(radio->text()) <= 256);
        QCOMPARE(list.word(0), longWord);
        const QString update = QStringLiteral("RoomCmd.updatePCRoomWclcomeWord");
        const int sent = m_server.requests(update).size();
        list.findChild<QPushButton*>(QStringLiteral("pushButton_welcomeSave"))->click();
        QVERIFY(m_server.waitForRequest(update, sent + 1));
        QCOMPARE(
            m_server.lastRequest(update).message->getRepeatedString(QStringLiteral("words")), QStringList { longWord });
    }
    // Both welcome windows are dragged by their 48-pixel title strip only.
    void welcomeWindowsDragByTheirTitle_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<int>("pressY");
        QTest::addColumn<bool>("moves");
        // A press at y = 10 falls inside the strip and one at y = 100 well below it.
        QTest::newRow("list, title") << false << 10 << true;
        QTest::newRow("list, body") << false << 100 << false;
        QTest::newRow("editor, title") << true << 10 << true;
        QTest::newRow("editor, body") << true << 100 << false;
    }
    void welcomeWindowsDragByTheirTitle()
    {
        QFETCH(bool, editor);
        QFETCH(int, pressY);
        QFETCH(bool, moves);
        // The cast gives both branches the common type QWidget*, which the conditional operator
        // needs, as neither of the two classes converts to the other.
        std::unique_ptr<QWidget> window(
            editor ? static_cast<QWidget*>(new REditWelcomeWidget(QString())) : new RWelcomeWordWidget);
        window->move(100, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QPoint start = window->pos();
        // Counts the requests to move the window and refuses them, so the position check at the
        // end holds for every row.
        peltra::test::MoveAsks asked(window.get());
        const QPoint press(20, pressY);
        // Builds the event with matching local and global positions. For a move the event's own
        // button is none, and the held button appears in the buttons argument, as Qt does for real
        // input.
        const auto send = [&](QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons) {
            QMouseEvent event(type, local, window->mapToGlobal(local),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(window.get(), &event);
        };
        send(QEvent::MouseButtonPress, press, Qt::LeftButton);
        // From y = 10 the move ends at y = 50, already below the strip, and still counts as a
        // drag: where the button went down decides, not where the pointer goes.
        send(QEvent::MouseMove, press + QPoint(30, 40), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, press + QPoint(30, 40), Qt::NoButton);
        // (The window manager moves it; refused here, it stays.)
        QCOMPARE(asked.count(), moves ? 1 : 0);
        QCOMPARE(window->pos(), start);
    }
};

// Supplies main() for this test. The .moc file is included after it because a class with Q_OBJECT
// declared in a .cpp needs its generated code compiled in the same file, after the class.
PELTRA_TEST_MAIN(TestChatPanel)
#include "tst_chatpanel.moc"
