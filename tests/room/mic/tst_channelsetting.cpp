// The channel host's settings window: the form filled from the room record,
// what a save sends and when it stops, the close question, the password and
// reception-channel dialogs and the visitor switch.
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/mic/RHostSetChannelName.h"
#include "room/mic/RHostSetVC.h"
#include "room/mic/RMsgWidget.h"
#include "room/settings/RSaveMsgWidget.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "support/EventRounds.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/MessageBoxes.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/MyMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// The same id goes into the configuration, the live manager and the record lookup, so the window
// under test and setRecord() work on one room. It also comes back as a value: setting the
// reception channel must send "visitorChannelId=30002".
const QString kRoom = QStringLiteral("30002");
const QString kUnion = QStringLiteral("U100");
// The three request names that sent() collects. A request under another name does not show up in
// its result, so a test of a new command has to add its name there too.
const QString kAction = QStringLiteral("RoomCmd.action");
const QString kModify = QStringLiteral("ChannelCmd.modifyChannel");
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");

// Presses "知道了" on every message box run to its answer (a box that is only
// shown deletes itself on close) as it comes up, and keeps its text.
class ModalTips : public QObject
{
public:
    // A box run to its answer blocks its caller in a nested event loop, where timers still fire.
    // Polling from a timer is therefore what gets the test past it. Create the object before the
    // call that may open a box, since that call may not return until the box is answered.
    ModalTips()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
            // Boxes that delete themselves on close are left alone; openBoxTexts() reports those.
            // The attribute splits the two kinds, so a text lands in one list or the other and a
            // test can tell which way it was shown.
            if (!box || !box->isVisible() || box->testAttribute(Qt::WA_DeleteOnClose)) {
                return;
            }
            // The text is read before the click, because the click ends the box and its label may
            // be gone afterwards.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"))) {
                texts << label->text();
            }
            for (QPushButton* button : box->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("知道了")) {
                    button->click();
                    return;
                }
            }
            // A box without the expected button is closed as well, otherwise its nested loop would
            // keep the test waiting.
            box->close();
        });
        m_timer.start(5);
    }
    // One entry is added per answered box, in order of appearance. Tests compare the whole list,
    // so a tip shown twice fails as surely as a missing one.
    QStringList texts;

private:
    QTimer m_timer;
};

// The texts of the boxes only shown, not waited for.
QStringList openBoxTexts()
{
    // Takes a snapshot and leaves the boxes open, so it can be polled repeatedly by QTRY_COMPARE
    // without changing the result. Closing them is left to closeBoxes() in the test or in the next
    // init().
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(widget);
        if (box && box->isVisible() && box->testAttribute(Qt::WA_DeleteOnClose)) {
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"))) {
                texts << label->text();
            }
        }
    }
    return texts;
}

// The requests as "actType position" and "key=value" lines, in arrival order.
QStringList sent(const LocalServerFixture& server)
{
    QStringList lines;
    for (const RLocalRequest& request : server.requests(kAction)) {
        qint32 actType = 0;
        qint32 position = 0;
        request.message->getInt32(QStringLiteral("actType"), actType, 0);
        request.message->getInt32(QStringLiteral("position"), position, 0);
        lines << QStringLiteral("action %1 %2").arg(actType).arg(position);
    }
    for (const RLocalRequest& request : server.requests(kModify)) {
        // Shows the first key and value of a request; further pairs would not appear in the line.
        // value(0) gives an empty string for an empty list, so an empty value reads as
        // "password=".
        const QStringList keys = request.message->getRepeatedString(QStringLiteral("keys"));
        const QStringList values = request.message->getRepeatedString(QStringLiteral("values"));
        lines << QStringLiteral("%1=%2").arg(keys.value(0), values.value(0));
    }
    for (const RLocalRequest& request : server.requests(kCheck)) {
        QString text;
        request.message->getString(QStringLiteral("checkContent"), text, QString());
        lines << QStringLiteral("check %1").arg(text);
    }
    // Sorting makes the result independent of which request reached the server first. Expected
    // lists must therefore be written in sorted order, as in "action 34 1", "check ...", "open=0",
    // "roomName=...", and the order of sending cannot be tested with this function.
    lines.sort();
    return lines;
}

// The starting state of the tests, written by init(). Many expectations rest on these defaults:
// the chat is open, so one click on the lock sends "action 34 1"; visitors are allowed, so one
// click sends "open=0"; approval is on, so choosing radioButton_type2 is a change. Altering a
// default means going through the expected requests.
struct Record
{
    QString name = QStringLiteral("星光会员厅");
    int anchorMicTime = 600;
    int micTime = 300;
    int minSpend = 5;
    bool approve = true;
    bool needPwd = false;
    bool speakSwitch = false;
    bool visitorChannel = false;
    bool open = true;
};

// Changes the shared room object held by the manager, not a copy for one test. Call it before
// building RHostSetVC: the form is already filled when the constructor returns, as
// fillsFromTheRecord() checks on a window that was not shown.
void setRecord(const Record& r)
{
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(kRoom);
    room->setRoomName(r.name);
    room->setAnchorMicTime(r.anchorMicTime);
    room->setMicTime(r.micTime);
    room->setPchatMinSpend(r.minSpend);
    room->setApprove(r.approve);
    room->setNeedPwd(r.needPwd);
    room->setSpeakSwitch(r.speakSwitch);
    room->setVistorChannel(r.visitorChannel);
    room->setOpen(r.open);
}

// Finds a widget by its object name, at any depth below the parent. The parent matters:
// "pushButton_save" and "pushButton_pwd" exist in the window and again in its dialogs, so pass the
// dialog itself to reach the dialog's button.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

// A change made to the form before saving.
enum Change {
    // Powers of two, so a data row can combine changes in one int column: LockChat | LiveTimeEmpty
    // is 1 + 4 = 5, and the test picks the bits apart with &. A new change needs the next free
    // bit, 256, and a matching branch in each test that should apply it.
    NoChange = 0,
    LockChat = 1,
    LiveTime30 = 2,
    LiveTimeEmpty = 4,
    AudienceTime120 = 8,
    MinSpendCleared = 16,
    FreeMode = 32,
    VisitorsOff = 64,
    NameNew = 128,
};

} // namespace

// Drives the real window against a local server. A typical test writes the room record, builds the
// window, changes widgets by object name, triggers the save and then checks three things: the
// requests that arrived, the texts of the message boxes and whether the window is still visible.
// Server, record and application are shared by the tests, so what one of them alters has to be put
// back before the next.
class TestChannelSetting : public QObject
{
    Q_OBJECT

private slots:
    // The server is started first, and a failure ends the setup at once. The room and union ids
    // must be in place before a window is built, and the handlers are installed last, on the
    // running server.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
        RLiveMgr::getInstance()->m_unionId = kUnion;
        RLiveMgr::getInstance()->m_roomId = kRoom;
        restoreHandlers();
    }

    void cleanupTestCase() { m_server.stop(); }

    // Qt Test calls this before each data row, not just once per test function. It undoes what a
    // row may leave behind even when a failed check made it return early. Replies are not reset
    // here, so a test that calls onReply() finishes with restoreHandlers().
    void init()
    {
        m_actionState = 1;
        setRecord(Record());
        m_server.server()->clearRequests();
        peltra::test::closeBoxes();
    }

    void fillsFromTheRecord_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<bool>("needPwd");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("pwd");
        QTest::addColumn<QString>("speak");
        // The "checked" column holds the object name of the radio button that must be on. Approval
        // off goes with radioButton_type2 and approval on with radioButton_type1.
        QTest::newRow("free queueing, no password, chat open") << false << false << false << "radioButton_type2"
                                                               << "无"
                                                               << "当前所有人可以发言";
        QTest::newRow("host approval, password, chat locked") << true << true << true << "radioButton_type1"
                                                              << "******"
                                                              << "当前只有管理员才能发言";
    }
    void fillsFromTheRecord()
    {
        QFETCH(bool, approve);
        QFETCH(bool, needPwd);
        QFETCH(bool, locked);
        QFETCH(QString, checked);
        QFETCH(QString, pwd);
        QFETCH(QString, speak);
        Record r;
        r.approve = approve;
        r.needPwd = needPwd;
        r.speakSwitch = locked;
        setRecord(r);
        RHostSetVC window;
        QVERIFY(window.findChild<QRadioButton*>(checked)->isChecked());
        QCOMPARE(child<QLabel>(&window, "label_pwd")->text(), pwd);
        QCOMPARE(child<QLabel>(&window, "label_type")->text(), speak);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_VCName")->text(), r.name);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_liveTime")->text(), QStringLiteral("600"));
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_pTime")->text(), QStringLiteral("300"));
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_diaNum")->text(), QStringLiteral("5"));
        // Filling is no change: nothing to save yet.
        QVERIFY(!child<QPushButton>(&window, "pushButton_save")->isEnabled());
        // Chooses the mode that is not set yet: with approval on, type1 is checked and type2 gets
        // selected. Selecting the button that is already on would change nothing and emit no
        // toggle.
        child<QRadioButton>(&window, approve ? "radioButton_type2" : "radioButton_type1")->setChecked(true);
        QVERIFY(child<QPushButton>(&window, "pushButton_save")->isEnabled());
    }

    void save_data()
    {
        QTest::addColumn<int>("changes");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("tips");
        QTest::addColumn<bool>("closed");
        QTest::newRow("only the chat lock: success at once")
            << int(LockChat) << QStringList { "action 34 1" } << QStringList { "保存成功" } << true;
        QTest::newRow("live duration: success after its reply")
            << int(LiveTime30) << QStringList { "action 32 30" } << QStringList { "保存成功" } << true;
        // The record holds 5 and the field is emptied, so "0" shows that an empty minimum is a
        // valid value. An empty live duration, in the last row, is an error instead.
        QTest::newRow("minimum spend cleared sends 0")
            << int(MinSpendCleared) << QStringList { "pchatMinSpend=0" } << QStringList { "保存成功" } << true;
        QTest::newRow("nothing changed still reports success")
            << int(NoChange) << QStringList() << QStringList { "保存成功" } << true;
        // Seven changes at once, to show how far a save gets. Audience time gives "action 17 120",
        // free mode "action 29 0", the lock "action 34 1", and the name both a check and a
        // "roomName" line. There is no "action 32" line, since the empty live duration sends
        // nothing; its tip replaces the success message and the window stays open.
        QTest::newRow("empty live duration stops after the earlier steps")
            << int(LiveTimeEmpty | AudienceTime120 | MinSpendCleared | FreeMode | LockChat | VisitorsOff | NameNew)
            << QStringList { "action 17 120", "action 29 0", "action 34 1", "check 星光新厅", "open=0",
                   "pchatMinSpend=0", "roomName=星光新厅" }
            << QStringList { "修改失败，直播麦序时长不能为空，请重输！" } << false;
    }
    void save()
    {
        QFETCH(int, changes);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, tips);
        QFETCH(bool, closed);
        RHostSetVC window;
        window.show();
        if (changes & LockChat) {
            child<QPushButton>(&window, "pushButton_setSpeak")->click();
        }
        if (changes & LiveTime30) {
            child<QLineEdit>(&window, "lineEdit_liveTime")->setText(QStringLiteral("30"));
        }
        if (changes & LiveTimeEmpty) {
            child<QLineEdit>(&window, "lineEdit_liveTime")->clear();
        }
        if (changes & AudienceTime120) {
            child<QLineEdit>(&window, "lineEdit_pTime")->setText(QStringLiteral("120"));
        }
        if (changes & MinSpendCleared) {
            child<QLineEdit>(&window, "lineEdit_diaNum")->clear();
        }
        if (changes & FreeMode) {
            child<QRadioButton>(&window, "radioButton_type2")->setChecked(true);
        }
        if (changes & VisitorsOff) {
            child<QPushButton>(&window, "pushButton_setRoot")->click();
        }
        if (changes & NameNew) {
            // The spaces around the name are deliberate: the expected "check" and "roomName" lines
            // have none, so the name must be trimmed before both requests.
            child<QLineEdit>(&window, "lineEdit_VCName")->setText(QStringLiteral(" 星光新厅 "));
        }
        // Has to exist before the save starts. With no change made, for example, the success box
        // can come up while sltSaveData is still running.
        ModalTips modal;
        // Calls the slot by name through the meta-object. Window and test share a thread, so it
        // runs directly and returns when the slot does.
        QMetaObject::invokeMethod(&window, "sltSaveData");
        QTRY_COMPARE(modal.texts, tips);
        QTRY_COMPARE(sent(m_server), requests);
        // A plain compare is enough. A box blocks the code that opened it, so by the time the QTRY
        // checks above go on, the box has been answered and that code has returned.
        QCOMPARE(window.isVisible(), !closed);
    }

    // "保存成功" waits for the reply of every request the save sent; one
    // refusal keeps the window open with its reason.
    void successWaitsForEveryReply_data()
    {
        // State 1 accepts a request and 0 refuses it. The first column is for the channel change,
        // the second for the room action, so each of the two requests is refused once while the
        // other succeeds.
        QTest::addColumn<int>("modifyState");
        QTest::addColumn<int>("actionState");
        QTest::addColumn<bool>("saved");
        QTest::newRow("all accepted") << 1 << 1 << true;
        QTest::newRow("channel change refused") << 0 << 1 << false;
        QTest::newRow("chat lock refused") << 1 << 0 << false;
    }
    void successWaitsForEveryReply()
    {
        QFETCH(int, modifyState);
        QFETCH(int, actionState);
        QFETCH(bool, saved);
        // Setting the member is enough, because the handler installed by restoreHandlers() reads
        // it when a request arrives.
        m_actionState = actionState;
        m_server.onReply(
            kModify, LocalServerFixture::reply(modifyState, RProtoMsgPtr(), QStringLiteral("设置过于频繁")));
        // Holds back one of the two replies, which opens a gap of about 300 ms in which a success
        // message would be premature.
        m_server.setReplyDelay(kModify, 300);
        RHostSetVC window;
        window.show();
        // One change per request type: the minimum spend goes from 5 to 9 as a channel change, the
        // lock goes out as a room action.
        child<QLineEdit>(&window, "lineEdit_diaNum")->setText(QStringLiteral("9"));
        child<QPushButton>(&window, "pushButton_setSpeak")->click();
        ModalTips modal;
        QMetaObject::invokeMethod(&window, "sltSaveData");
        // Both requests must have reached the server before pending ones are counted. Otherwise a
        // count of 1 or 0 could mean that a request had not been sent yet, not that its reply was
        // in.
        QTRY_COMPARE(sent(m_server), (QStringList { "action 34 1", "pchatMinSpend=9" }));
        // The quick reply is in while the delayed one is still out: nothing
        // is said yet. (On a machine too busy to look in between, the delayed
        // one may be in too.)
        QTRY_VERIFY(RRServerComm::getInstance()->pendingRequestCount() <= 1);
        QVERIFY(peltra::test::runPosted());
        if (RRServerComm::getInstance()->pendingRequestCount() == 1) {
            QCOMPARE(modal.texts, QStringList());
            QVERIFY(window.isVisible());
        }
        if (saved) {
            QTRY_COMPARE(modal.texts, QStringList { QStringLiteral("保存成功") });
            QVERIFY(!window.isVisible());
        } else {
            // The reason of a refusal comes in a box that is only shown, so it appears in
            // openBoxTexts() and not in modal.texts.
            QTRY_VERIFY(!openBoxTexts().isEmpty());
            QVERIFY(peltra::test::waitForReplies());
            QVERIFY(peltra::test::runPosted());
            // An empty list proves something only after the other reply has had its chance to
            // arrive, hence the waiting before it. A success tip from the accepted request would
            // show up here.
            QCOMPARE(modal.texts, QStringList());
            QVERIFY(window.isVisible());
            // The save button stays usable, so the user can try again after a refusal.
            QVERIFY(child<QPushButton>(&window, "pushButton_save")->isEnabled());
        }
        peltra::test::closeBoxes();
        restoreHandlers();
    }

    // A refused password change logs the request without the password.
    void passwordNeverLogged()
    {
        // The capture must be running before the request goes out, or the failure line could be
        // missed.
        peltra::test::LogCapture log;
        log.start();
        m_server.onReply(kModify, LocalServerFixture::reply(0, RProtoMsgPtr(), QStringLiteral("失败")));
        RLiveMgr::getInstance()->modifyChannel(
            kUnion, kRoom, { QStringLiteral("password") }, { QStringLiteral("864213") });
        // Waiting for the failure line first gives the next check its meaning: without it, the
        // digits would be absent simply because nothing had been logged yet. The last check for
        // "***" makes sure the value was masked and not that the log left the request out.
        QTRY_VERIFY(!log.lines().filter(QStringLiteral("频道设置失败")).isEmpty());
        QVERIFY(log.lines().filter(QStringLiteral("864213")).isEmpty());
        QVERIFY(!log.lines().filter(QStringLiteral("***")).isEmpty());
        restoreHandlers();
    }

    // A refused live duration shows the server's text and keeps the window.
    void refusedLiveDurationKeepsTheWindow()
    {
        // The live duration travels as a room action, so this state refuses it with the text set
        // in restoreHandlers(). That text must reach the user unchanged, in a box that is only
        // shown.
        m_actionState = 0;
        RHostSetVC window;
        window.show();
        child<QLineEdit>(&window, "lineEdit_liveTime")->setText(QStringLiteral("45"));
        ModalTips modal;
        QMetaObject::invokeMethod(&window, "sltSaveData");
        QTRY_COMPARE(openBoxTexts(), QStringList { QStringLiteral("操作太频繁") });
        QCOMPARE(modal.texts, QStringList());
        QVERIFY(window.isVisible());
    }

    void nameRules_data()
    {
        // "left" is what the name field holds after the save. A name that is too long is cleared,
        // a blank one stays as typed, and an accepted one is kept.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("tips");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("requests");
        // A Chinese character counts 2 and an ASCII one 1, with a limit of 24. Twelve characters
        // make 24 and pass, thirteen make 26 and fail. The mixed rows sit on either side of the
        // limit: "ab" and eleven characters give 2 + 22 = 24, "abc" and eleven give 25.
        const QString twelve = QString(12, QChar(0x661F));
        const QString thirteen = QString(13, QChar(0x661F));
        QTest::newRow("12 Chinese characters pass") << twelve << QStringList { "保存成功" } << twelve
                                                    << QStringList { "check " + twelve, "roomName=" + twelve };
        QTest::newRow("13 Chinese characters are refused and cleared")
            << thirteen << QStringList { "修改失败，频道名称不能超过24个字符或者12个中文，请重输！" } << QString()
            << QStringList();
        QTest::newRow("25 ASCII characters are refused")
            << QString(25, QLatin1Char('a'))
            << QStringList { "修改失败，频道名称不能超过24个字符或者12个中文，请重输！" } << QString() << QStringList();
        QTest::newRow("ASCII and Chinese counted 1 and 2: 24 pass")
            << QStringLiteral("ab") + QString(11, QChar(0x661F)) << QStringList { "保存成功" }
            << QStringLiteral("ab") + QString(11, QChar(0x661F))
            << QStringList { "check ab" + QString(11, QChar(0x661F)), "roomName=ab" + QString(11, QChar(0x661F)) };
        QTest::newRow("ASCII and Chinese counted 1 and 2: 25 refused")
            << QStringLiteral("abc") + QString(11, QChar(0x661F))
            << QStringList { "修改失败，频道名称不能超过24个字符或者12个中文，请重输！" } << QString() << QStringList();
        // Three spaces count as an empty name, which is why the tip is the one for a missing name
        // and no check request is sent.
        QTest::newRow("blank name") << QStringLiteral("   ") << QStringList { "修改失败，频道名称不能为空，请重输！" }
                                    << QStringLiteral("   ") << QStringList();
    }
    void nameRules()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, tips);
        QFETCH(QString, left);
        QFETCH(QStringList, requests);
        RHostSetVC window;
        window.show();
        child<QLineEdit>(&window, "lineEdit_VCName")->setText(name);
        ModalTips modal;
        QMetaObject::invokeMethod(&window, "sltSaveData");
        QTRY_COMPARE(modal.texts, tips);
        QTRY_COMPARE(sent(m_server), requests);
        QCOMPARE(child<QLineEdit>(&window, "lineEdit_VCName")->text(), left);
    }

    // A name with a forbidden word is not sent; the other settings are.
    void sensitiveNameIsNotSent()
    {
        // Relies on the server's standing answer to the word check, as no handler for it is set
        // here. The chat lock is changed too, to show that a refused name does not hold back the
        // rest of the save.
        RHostSetVC window;
        window.show();
        child<QLineEdit>(&window, "lineEdit_VCName")->setText(QStringLiteral("违禁词频道"));
        child<QPushButton>(&window, "pushButton_setSpeak")->click();
        ModalTips modal;
        QMetaObject::invokeMethod(&window, "sltSaveData");
        QTRY_COMPARE(openBoxTexts(), QStringList { QStringLiteral("您输入的文字含有敏感字眼") });
        // The missing "roomName" line is the point of the test: the word check went out, the
        // rename did not.
        QCOMPARE(sent(m_server), (QStringList { "action 34 1", "check 违禁词频道" }));
        peltra::test::closeBoxes();
    }

    void closeAsksOnlyAfterChanges_data()
    {
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing changed") << int(NoChange) << false;
        // Changing the mode enables the save button, as fillsFromTheRecord() shows, but does not
        // lead to the close question. The two conditions are separate, and this row pins down the
        // difference.
        QTest::newRow("only the mode changed") << int(FreeMode) << false;
        QTest::newRow("the chat lock changed") << int(LockChat) << true;
        QTest::newRow("the name changed") << int(NameNew) << true;
    }
    // Applies just the three changes its rows use. Another Change bit would be ignored without a
    // message, so add a branch along with a new row.
    void closeAsksOnlyAfterChanges()
    {
        QFETCH(int, changes);
        QFETCH(bool, asks);
        RHostSetVC window;
        window.show();
        if (changes & FreeMode) {
            child<QRadioButton>(&window, "radioButton_type2")->setChecked(true);
        }
        if (changes & LockChat) {
            child<QPushButton>(&window, "pushButton_setSpeak")->click();
        }
        if (changes & NameNew) {
            child<QLineEdit>(&window, "lineEdit_VCName")->setText(QStringLiteral("星光新厅"));
        }
        child<QPushButton>(&window, "pushButton_cancel")->click();
        // The prompt may be a child of the window or a top-level widget without a parent, so both
        // places are searched. It must exist even when no question is asked; its visibility is
        // what tells the cases apart.
        RSaveMsgWidget* prompt = window.findChild<RSaveMsgWidget*>();
        if (!prompt) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                prompt = prompt ? prompt : qobject_cast<RSaveMsgWidget*>(widget);
            }
        }
        QVERIFY(prompt);
        QCOMPARE(prompt->isVisible(), asks);
        // While the question is up the window stays open behind it; without a question, cancel
        // closes the window at once.
        QCOMPARE(window.isVisible(), asks);
        if (asks) {
            // "否": closes without a request.
            child<QPushButton>(prompt, "pushButton_keep")->click();
            QVERIFY(!prompt->isVisible());
            QVERIFY(!window.isVisible());
            QCOMPARE(sent(m_server), QStringList());
        }
    }

    // "是" on the close question saves: the lock goes out.
    void closeQuestionYesSaves()
    {
        RHostSetVC window;
        window.show();
        child<QPushButton>(&window, "pushButton_setSpeak")->click();
        child<QPushButton>(&window, "pushButton_cancel")->click();
        RSaveMsgWidget* prompt = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            prompt = prompt ? prompt : qobject_cast<RSaveMsgWidget*>(widget);
        }
        QVERIFY(prompt && prompt->isVisible());
        // Saving from the prompt can end in the success box, so the helper must be there before
        // the click.
        ModalTips modal;
        child<QPushButton>(prompt, "pushButton_save")->click();
        QTRY_COMPARE(sent(m_server), QStringList { "action 34 1" });
        QTRY_VERIFY(!window.isVisible());
    }

    // The save prompt: an answer first, then the mask's signal; a plain close
    // or Escape only the mask's signal or "否".
    void savePromptSignals_data()
    {
        // "how" is a button's object name, or one of the words "close" and "escape" that
        // savePromptSignals() handles itself. In "order", 0 is the answer for "是", 1 the one for
        // "否", and "mask" stands for sigCloseSpMonLayer.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("order");
        QTest::newRow("是") << "pushButton_save"
                            << "0 mask";
        QTest::newRow("否") << "pushButton_keep"
                            << "1 mask";
        QTest::newRow("close button") << "pushButton_close"
                                      << "1 mask";
        QTest::newRow("closed by its owner") << "close"
                                             << "mask";
        QTest::newRow("Escape") << "escape"
                                << "1 mask";
    }
    void savePromptSignals()
    {
        QFETCH(QString, how);
        QFETCH(QString, order);
        RSaveMsgWidget prompt;
        // Both signals write to one list, because their order is under test. Two separate signal
        // spies would give the counts but not which signal came first. The owner acts on the
        // answer before its mask is taken away.
        QStringList seen;
        connect(&prompt, &RSaveMsgWidget::sendMsgData, this, [&seen](int num) { seen << QString::number(num); });
        connect(&prompt, &RSaveMsgWidget::sigCloseSpMonLayer, this, [&seen] { seen << QStringLiteral("mask"); });
        prompt.show();
        if (how == QLatin1String("close")) {
            prompt.close();
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(&prompt, Qt::Key_Escape);
        } else {
            prompt.findChild<QPushButton*>(how)->click();
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), order);
        QVERIFY(!prompt.isVisible());
    }

    // Escape closes the password and confirm dialogs as their close button
    // does: the owner's mask goes with them and nothing is answered.
    void escapeOnTheSmallDialogsTakesTheMaskAway_data()
    {
        QTest::addColumn<bool>("password");
        QTest::newRow("password dialog") << true;
        QTest::newRow("confirm dialog") << false;
    }
    void escapeOnTheSmallDialogsTakesTheMaskAway()
    {
        QFETCH(bool, password);
        RHostSetChannelName passwordDialog;
        RMsgWidget confirm;
        // The two arms have different types, so one is cast to the common base to give the
        // conditional a type.
        QDialog* dialog = password ? static_cast<QDialog*>(&passwordDialog) : &confirm;
        // The signals belong to the derived dialogs and not to QDialog, so they are named as
        // strings and looked up at run time through the meta-object.
        QSignalSpy mask(dialog, SIGNAL(sigCloseSpMonLayer()));
        QSignalSpy answers(dialog, password ? SIGNAL(sendData(QString)) : SIGNAL(sendChannelData(int)));
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(mask.count(), 1);
        QCOMPARE(answers.count(), 0);
    }

    void passwordDialog_data()
    {
        QTest::addColumn<QString>("typed");
        // "held" is the field's text after typing. For "12a34567" the letter is dropped, leaving
        // 1234567, and the seventh digit no longer fits, so 123456 remains.
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("empty removes the password") << ""
                                                    << "" << true;
        QTest::newRow("three digits are refused") << "123"
                                                  << "123" << false;
        QTest::newRow("four digits") << "1234"
                                     << "1234" << true;
        QTest::newRow("six digits") << "123456"
                                    << "123456" << true;
        QTest::newRow("letters and a seventh digit cannot be typed") << "12a34567"
                                                                     << "123456" << true;
    }
    void passwordDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, held);
        QFETCH(bool, emitted);
        RHostSetChannelName dialog;
        // With false the password row is visible once the dialog is shown. The click on the switch
        // further down then hides it.
        dialog.setPwdState(false);
        dialog.show();
        auto* edit = child<QLineEdit>(&dialog, "lineEdit_pwd");
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // Typed key by key, so that the field's own input limits apply as they do for a user.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), held);
        // Turning the switch off hides the row but keeps what was typed.
        child<QPushButton>(&dialog, "pushButton_pwd")->click();
        QVERIFY(!edit->isVisible());
        // From here on the row is hidden, yet saving still works on its text: "1234" is emitted,
        // and "123" is refused with a tip although the user no longer sees the field.
        QSignalSpy data(&dialog, &RHostSetChannelName::sendData);
        ModalTips modal;
        child<QPushButton>(&dialog, "pushButton_save")->click();
        if (emitted) {
            QCOMPARE(data.count(), 1);
            QCOMPARE(data.first().first().toString(), held);
            QVERIFY(!dialog.isVisible());
        } else {
            QTRY_COMPARE(modal.texts, QStringList { QStringLiteral("密码不能超过6位数字或者少于4位数字，请重输！") });
            QCOMPARE(data.count(), 0);
            QVERIFY(dialog.isVisible());
        }
    }

    // Through the window: the password goes out at once and is never shown.
    void passwordThroughTheWindow()
    {
        RHostSetVC window;
        window.show();
        RHostSetChannelName* dialog = nullptr;
        // The dialog is found before the button is clicked, so it has to be created together with
        // the window. The same object is used for both openings below.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            dialog = dialog ? dialog : qobject_cast<RHostSetChannelName*>(widget);
        }
        QVERIFY(dialog);
        child<QPushButton>(&window, "pushButton_pwd")->click();
        QVERIFY(dialog->isVisible());
        QVERIFY(!child<QLineEdit>(dialog, "lineEdit_pwd")->isVisible()); // no password yet: switch off
        child<QPushButton>(dialog, "pushButton_pwd")->click();
        QTest::keyClicks(child<QLineEdit>(dialog, "lineEdit_pwd"), QStringLiteral("4321"));
        child<QPushButton>(dialog, "pushButton_save")->click();
        // The request goes out from the dialog's own save button, without a save in the window.
        QTRY_COMPARE(sent(m_server), QStringList { "password=4321" });
        // Six asterisks for a password of four digits: the label does not give away the length.
        QCOMPARE(child<QLabel>(&window, "label_pwd")->text(), QStringLiteral("******"));
        QVERIFY(child<QPushButton>(&window, "pushButton_save")->isEnabled());

        // Drops the first request, so the next comparison sees the removal alone. An empty
        // password is sent as "password=" and turns the label back to "无".
        m_server.server()->clearRequests();
        child<QPushButton>(&window, "pushButton_pwd")->click();
        child<QLineEdit>(dialog, "lineEdit_pwd")->clear();
        child<QPushButton>(dialog, "pushButton_save")->click();
        QTRY_COMPARE(sent(m_server), QStringList { "password=" });
        QCOMPARE(child<QLabel>(&window, "label_pwd")->text(), QStringLiteral("无"));
    }

    void receptionAndVisitorRows_data()
    {
        // The first three columns become the room record, "row" is the object name of the button
        // to click. The rows keep one rule from both sides: a reception channel has no password
        // and admits visitors. So becoming one is refused while either condition fails, and on an
        // existing one the password and visitor rows are refused.
        QTest::addColumn<bool>("reception");
        QTest::addColumn<bool>("needPwd");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("tips");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("reception row with a password")
            << false << true << true << "pushButton_setNew"
            << QStringList { "当前频道已设置密码，如果想设置招待频道，请先取消频道密码设置！" } << QString()
            << QStringList();
        QTest::newRow("reception row without visitors")
            << false << false << false << "pushButton_setNew"
            << QStringList { "当前频道已设置游客不可访问，如果想设置招待频道，请先设置游客可访问！" } << QString()
            << QStringList();
        QTest::newRow("set as reception channel")
            << false << false << true << "pushButton_setNew" << QStringList() << "是否将 星光会员厅 设置成招待频道？"
            << QStringList { "visitorChannelId=30002" };
        // Cancelling sends the same key with an empty value, where setting sends the room's id.
        QTest::newRow("cancel the reception channel")
            << true << false << true << "pushButton_setNew" << QStringList() << "是否确定取消该频道为招待频道"
            << QStringList { "visitorChannelId=" };
        QTest::newRow("visitors off on a reception channel")
            << true << false << true << "pushButton_setRoot" << QStringList { "招待频道不能设置游客不能访问！" }
            << QString() << QStringList();
        QTest::newRow("password row on a reception channel")
            << true << false << true << "pushButton_pwd" << QStringList { "招待频道不能设置密码！" } << QString()
            << QStringList();
    }
    void receptionAndVisitorRows()
    {
        QFETCH(bool, reception);
        QFETCH(bool, needPwd);
        QFETCH(bool, open);
        QFETCH(QString, row);
        QFETCH(QStringList, tips);
        QFETCH(QString, question);
        QFETCH(QStringList, requests);
        Record r;
        r.visitorChannel = reception;
        r.needPwd = needPwd;
        r.open = open;
        setRecord(r);
        RHostSetVC window;
        window.show();
        // A refused click opens its tip in a blocking box, so the helper is set up before the
        // click.
        ModalTips modal;
        window.findChild<QPushButton*>(row)->click();
        QTRY_COMPARE(modal.texts, tips);
        RMsgWidget* confirm = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            confirm = confirm ? confirm : qobject_cast<RMsgWidget*>(widget);
        }
        QVERIFY(confirm);
        // A refusal must not open the confirm dialog, and a question must not come with a tip; the
        // rows fill one of the two columns and leave the other empty.
        QCOMPARE(confirm->isVisible(), !question.isEmpty());
        if (!question.isEmpty()) {
            QCOMPARE(child<QLabel>(confirm, "label_item")->text(), question);
            child<QPushButton>(confirm, "pushButton_save")->click();
            QVERIFY(!confirm->isVisible());
        }
        QTRY_COMPARE(sent(m_server), requests);
        // The save button becomes enabled exactly in the rows where a request went out; a refused
        // click leaves the form unchanged.
        QCOMPARE(child<QPushButton>(&window, "pushButton_save")->isEnabled(), !requests.isEmpty());
    }

private:
    // The world's answers, with room actions answered in m_actionState.
    void restoreHandlers()
    {
        // The reset comes before the handler is installed, so that the handler is the one in force
        // afterwards. Tests that changed a reply call this at their end.
        m_server.server()->reset();
        // The state is read for each request through the captured object, so a test can switch
        // between accepted and refused without installing a new handler. The text is sent with
        // both states.
        m_server.on(kAction, [this](const RLocalRequest&) {
            return LocalServerFixture::reply(m_actionState, RProtoMsgPtr(), QStringLiteral("操作太频繁"));
        });
    }

    LocalServerFixture m_server;
    int m_actionState = 1;
};

// The class uses Q_OBJECT inside a .cpp file, so its moc file has to be included after it. Qt Test
// finds the test slots through that meta-object.
PELTRA_TEST_MAIN(TestChannelSetting)
#include "tst_channelsetting.moc"
