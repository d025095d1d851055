// The potential-user information library: the window the live manager opens,
// its list request against the local server, the sort and close buttons, the
// explanation panel, dragging, and the row delegate's chat button and frames.
#include "app/startup/RStartupHooks.h"
#include "home/RPotentialUserDelegateNew.h"
#include "home/rPotentialUserListWidgetNew.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveWindowHooks.h"
#include "live/manager/RPotentialUserModeNew.h"
#include "rnetwork/RGlobalConfig.h"
#include "support/LocalServerFixture.h"
#include "support/LogCapture.h"
#include "support/PromiseProbe.h"
#include "support/RequestFields.h"
#include "support/TestMain.h"
#include "widgets/RToast.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WindowPolicy.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <utility>

using peltra::test::intField;
using peltra::test::LocalServerFixture;
using peltra::test::textField;

namespace {

// Used in two roles: the command that requests are counted and matched by, and the key under which
// libraryReply() files its rows.
const QString kListCommand = QStringLiteral("PotentialUserCmd.getPotentialUserList");
const QString kChatCommand = QStringLiteral("PotentialUserCmd.clickPotentialUserChat");

// Started once and emptied before each case. Some outcomes are visible to the cases only through
// lines logged here, and cleanup() counts the "updateWidgetData" ones.
peltra::test::LogCapture g_log;

// Reads the manager's shared model through DisplayRole, the way a view would. If the variant holds
// another type, value() yields a default-constructed row, so a broken model shows up as a failed
// comparison and not as a crash.
PotentialUserInfoNew rowAt(int row)
{
    RPotentialUserModeNew* model = RLiveMgr::getInstance()->getPotentialUserModelNew();
    return model->data(model->index(row), Qt::DisplayRole).value<PotentialUserInfoNew>();
}

// Takes the first label inside the toast. Without a label it returns an empty text, which the
// non-empty check of the failure case then rejects.
QString toastText()
{
    QLabel* label = RToast::getInstance()->findChild<QLabel*>();
    return label ? label->text() : QString();
}

// Wraps the rows as "list" in a reply of code 1. The refusals scripted in this class carry other
// codes, 2000 and 3005, and a message in place of the rows.
RRServerResponse libraryReply(const QJsonArray& rows)
{
    return LocalServerFixture::reply(1, LocalServerFixture::message(kListCommand, { { "list", rows } }));
}

// Delivers one event synchronously, so its effects can be checked on the next line. The button
// that changed and the buttons held are separate arguments: a move has to report NoButton as the
// former and the pressed buttons as the latter. The position is in the target's own coordinates.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Drives the one window and the one model that the live manager keeps, so the cases share state
// and their order matters. Qt Test runs the slots in the order they are declared: the unregistered
// case and the first opening need a manager that has no window yet, and the quitting case destroys
// it. In between, openedWindow() brings the window to an answered, visible state, and init() and
// cleanup() keep requests and log lines of one case, or of one data row, out of the next.
class TestPotentialWindow : public QObject
{
    Q_OBJECT

private slots:
    // A failed check here returns at once, and Qt Test then skips the cases, so none runs without
    // its server.
    void initTestCase()
    {
        g_log.start();
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
        m_live = RLiveMgr::getInstance();
        RStartupHooks::install();
        // Counts requests as they reach the server, not calls made by the client. The count also
        // survives clearRequests(), which openedWindow() calls in the middle of a case, so
        // cleanup() still knows about each answer it has to wait for.
        connect(m_server.server(), &RLocalServer::sigRequest, this,
            [this](const RLocalRequest& request) { m_listRequests += request.command == kListCommand ? 1 : 0; });
    }

    void cleanupTestCase() { m_server.stop(); }

    // Log and counter have to be cleared together, because cleanup() waits until both agree. A
    // count left over from the previous case would never be matched by the emptied log.
    void init()
    {
        m_server.server()->reset();
        g_log.clear();
        m_listRequests = 0;
    }

    // Every list request of a case is answered before the next case starts.
    void cleanup() { QTRY_COMPARE(g_log.lines().filter(QStringLiteral("updateWidgetData")).size(), m_listRequests); }

    // Without the window registered the request is logged; no window, no list request.
    void withoutARegisteredWindowNothingOpens()
    {
        // An empty hook takes away what RStartupHooks::install() registered. The install at the
        // end of the case puts it back for the cases that follow.
        RLiveWindowHooks::setPotentialUserWindow({});
        m_live->getPotentialUserListWidget();
        QVERIFY(!m_live->m_potentialUserWidget);
        QCOMPARE(g_log.lines().filter(QStringLiteral("no window is registered")).size(), 1);
        // Gives a request that was wrongly sent the time to arrive. Without this round trip the
        // zero below would hold simply because nothing had been delivered yet.
        QVERIFY(peltra::test::syncWithServer());
        QCOMPARE(m_listRequests, 0);
        RStartupHooks::install();
    }

    // Nothing shows until the list is answered; the answer fills the shared
    // model from the server's library and shows the window with "默认" checked,
    // a window of the home window's (it has no minimise button of its own).
    void firstOpeningShowsTheWindowOnlyAfterTheReply()
    {
        // Holds only while no earlier case has opened the window; the case before this one ends
        // without creating it.
        QVERIFY(!m_live->m_potentialUserWidget);
        m_home.reset(new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint));
        peltra::markMainWindow(m_home.get());
        m_home->setGeometry(100, 100, 400, 700);
        m_home->show();
        QWidget* formerHome = std::exchange(m_live->m_mainPanel, m_home.get());
        const auto restore = qScopeGuard([this, formerHome] { m_live->m_mainPanel = formerHome; });
        // The delay opens a gap between request and reply in which the still hidden window and the
        // empty model can be observed.
        m_server.setReplyDelay(kListCommand, 400);
        m_live->getPotentialUserListWidget();
        QPointer<rPotentialUserListWidgetNew> window = m_live->m_potentialUserWidget.data();
        QVERIFY(window);
        // The window has no QWidget parent. Its tie to the home window is checked further down,
        // through the owner lookup and the transient parent of the native window, which exists
        // once the window has been shown.
        QVERIFY(!window->parentWidget());
        QVERIFY(m_server.waitForRequest(kListCommand));
        QCOMPARE(intField(m_server.lastRequest(kListCommand), "type"), 2);
        QCOMPARE(intField(m_server.lastRequest(kListCommand), "sortType"), 0);
        // Lets pending events run first, so that a show queued too early would already have taken
        // effect when the next line looks.
        QCoreApplication::processEvents();
        QVERIFY(!window->isVisible());
        QCOMPARE(m_live->getPotentialUserModelNew()->rowCount(), 0);

        QTRY_VERIFY(window->isVisible());
        QCOMPARE(peltra::ownerWindowOf(window), m_home.get());
        QCOMPARE(window->windowHandle()->transientParent(), m_home->windowHandle());
        QVERIFY(window->findChild<QPushButton*>(QStringLiteral("pushButton_default"))->isChecked());
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("widget_question"))->isVisible());
        QVERIFY(!g_log.lines().filter(QStringLiteral("updateWidgetData succes")).isEmpty());

        // The world's library as the server lists it, nicknames and messages included.
        QCOMPARE(m_live->getPotentialUserModelNew()->rowCount(), 3);
        QCOMPARE(rowAt(0).userId, QStringLiteral("10110"));
        QCOMPARE(rowAt(0).potentialMsg, QStringLiteral("近7天进入直播间 5 次"));
        QVERIFY(!rowAt(0).nickName.isEmpty());
        QCOMPARE(rowAt(1).userId, QStringLiteral("10111"));
        QCOMPARE(rowAt(1).tabType, 2);
        // Together with the line above this tells the two codes of a row apart: the same row has
        // tabType 2 and type 1, so swapping the fields would fail here.
        QCOMPARE(rowAt(1).type, 1); // each row keeps its own frame
        QCOMPARE(rowAt(2).potentialMsg, QStringLiteral("关注了你"));
        auto* list = window->findChild<QListView*>(QStringLiteral("listView"));
        QCOMPARE(list->model(), m_live->getPotentialUserModelNew());
        QCOMPARE(list->itemDelegate(), window->delegate());
    }

    // The entry's line ("今日新增 N 位潜力萌新") counts the users the window it
    // opens lists.
    void entryLineCountsTheUsersTheWindowLists()
    {
        // The line is fetched before the window opens, then compared with a count taken from the
        // model. With the users 10110, 10111 and 10112 listed, the count is 3 and the expected
        // line reads "今日新增 3 位潜力萌新，去打个招呼吧".
        QString line;
        const auto flag = peltra::test::settle(RLiveMgr::getHidePotentialFlag());
        QVERIFY(flag.fulfilled && flag.value.message);
        flag.value.message->getString(QStringLiteral("potentialMsg"), line);
        openedWindow();
        int users = 0;
        for (int row = 0; row < m_live->getPotentialUserModelNew()->rowCount(); ++row) {
            // The end-of-list row carries the user id "none" and is not a user, so it adds
            // nothing.
            users += rowAt(row).userId == QLatin1String("none") ? 0 : 1;
        }
        // Keeps the comparison from passing on an empty library, where line and count could agree
        // on zero.
        QVERIFY(users > 0);
        QCOMPARE(line, QStringLiteral("今日新增 %1 位潜力萌新，去打个招呼吧").arg(users));
    }

    // Every call of the live manager asks again, always through the one window.
    void everyCallReusesTheWindowAndRequestsAgain()
    {
        m_live->getPotentialUserListWidget();
        rPotentialUserListWidgetNew* window = m_live->m_potentialUserWidget.data();
        m_live->getPotentialUserListWidget();
        QCOMPARE(m_live->m_potentialUserWidget.data(), window);
        QVERIFY(m_server.waitForRequest(kListCommand, 2));
        // The pointer comparison above would miss a second window that was created but not stored;
        // going through the application's top-level widgets finds it.
        int windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            windows += qobject_cast<rPotentialUserListWidgetNew*>(top) ? 1 : 0;
        }
        QCOMPARE(windows, 1);
        QTRY_VERIFY(window->isVisible());
    }

    // The first row clicks the button that is already checked: it has to ask again all the same,
    // and it has to stay checked instead of toggling off.
    void sortButtonsRequestAgain_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("sortType");
        QTest::newRow("default while checked") << "pushButton_default" << 0;
        QTest::newRow("distance") << "pushButton_distance" << 1;
    }

    void sortButtonsRequestAgain()
    {
        QFETCH(QString, button);
        QFETCH(int, sortType);
        // The helper has already dropped the request of the opening, so the wait after the click
        // can only be met by the request the click causes.
        rPotentialUserListWidgetNew* window = openedWindow();
        auto* clicked = window->findChild<QPushButton*>(button);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kListCommand));
        QCOMPARE(intField(m_server.lastRequest(kListCommand), "type"), 2);
        QCOMPARE(intField(m_server.lastRequest(kListCommand), "sortType"), sortType);
        QVERIFY(clicked->isChecked());
        // Leave the next case the default order.
        window->findChild<QPushButton*>(QStringLiteral("pushButton_default"))->setChecked(true);
    }

    // Closing only hides, hides the explanation and returns to "默认", so the
    // next opening asks for sort type 0.
    void closingResetsTheOrderAndThePanel()
    {
        // Moves away from both defaults first, to distance order and an open panel. Otherwise the
        // resets checked after closing would hold without anything having been reset.
        rPotentialUserListWidgetNew* window = openedWindow();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_distance")), Qt::LeftButton);
        QVERIFY(m_server.waitForRequest(kListCommand));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_question")), Qt::LeftButton);
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("widget_question"))->isVisible());

        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        // Still the same object: the close button must not delete the window, as the manager goes
        // on using its pointer.
        QCOMPARE(m_live->m_potentialUserWidget.data(), window);
        QVERIFY(window->findChild<QPushButton*>(QStringLiteral("pushButton_default"))->isChecked());

        // Drops the request made by the distance button, so that the sort type read below belongs
        // to the reopening.
        m_server.server()->clearRequests();
        m_live->getPotentialUserListWidget();
        QVERIFY(m_server.waitForRequest(kListCommand));
        QCOMPARE(intField(m_server.lastRequest(kListCommand), "sortType"), 0);
        QTRY_VERIFY(window->isVisible());
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("widget_question"))->isHidden());
    }

    // The panel can be reached in two ways, by its pair of buttons and by sltShowQuestion() with
    // true or false; both are taken through showing and hiding.
    void questionPanelFollowsItsButtonsAndSlot()
    {
        rPotentialUserListWidgetNew* window = openedWindow();
        QWidget* panel = window->findChild<QWidget*>(QStringLiteral("widget_question"));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_question")), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pushButton_closeM")), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        window->sltShowQuestion(true);
        QVERIFY(panel->isVisible());
        window->sltShowQuestion(false);
        QVERIFY(!panel->isVisible());
        const QString detail = window->findChild<QLabel*>(QStringLiteral("label_questionDetail"))->text();
        QVERIFY(detail.contains(QStringLiteral("供主播宝宝们去主动私聊<br/><br/>请注意：<br/>1、")));
    }

    // A refusal shows the server's words and leaves a closed window closed;
    // a lost connection does the same with the network text.
    void failedListKeepsTheWindowHidden_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("refused") << false;
        QTest::newRow("connection lost") << true;
    }

    void failedListKeepsTheWindowHidden()
    {
        QFETCH(bool, cut);
        rPotentialUserListWidgetNew* window = openedWindow();
        // openedWindow() leaves the window visible. It has to be closed here, or the later check
        // that it stays hidden would test nothing.
        window->close();
        if (cut) {
            // Holding the reply keeps the request unanswered, so that cutting the connection hits
            // it while it is in flight.
            m_server.holdReplies(kListCommand);
        } else {
            m_server.onReply(kListCommand, LocalServerFixture::reply(2000, {}, QStringLiteral("暂无权限")));
        }
        // Calls the manager directly, since openedWindow() would wait for a window that must not
        // appear.
        m_live->getPotentialUserListWidget();
        QVERIFY(m_server.waitForRequest(kListCommand));
        if (cut) {
            m_server.cutConnection();
        }
        // Marks the point where the failure has been handled; before it, a hidden window proves
        // nothing. The same line contains "updateWidgetData", so cleanup() counts a failed request
        // as answered.
        QTRY_VERIFY(!g_log.lines().filter(QStringLiteral("updateWidgetData error : ")).isEmpty());
        QVERIFY(!window->isVisible());
        QTRY_VERIFY(RToast::getInstance()->isVisible());
        QVERIFY(!toastText().isEmpty());
        if (!cut) {
            QCOMPARE(toastText(), QStringLiteral("暂无权限"));
        }
        // The opening at the start of the case had filled the model, so zero rows show that a
        // failed request also clears the former list.
        QCOMPARE(m_live->getPotentialUserModelNew()->rowCount(), 0);
        // A toast left on screen would satisfy the visibility wait of the next data row before its
        // own toast came up.
        RToast::getInstance()->hide();
        // The connection was cut on purpose; waiting for the client to come back keeps the next
        // case from sending into a dead link.
        if (cut) {
            QVERIFY(m_server.waitForClient());
        }
    }

    // An empty library shows the one end-of-list row, which offers no chat.
    void emptyLibraryShowsTheEndOfListRowWithoutChat()
    {
        // Scripted before the opening, because the opening is what sends the request.
        m_server.onReply(kListCommand, libraryReply(QJsonArray()));
        rPotentialUserListWidgetNew* window = openedWindow();
        QCOMPARE(m_live->getPotentialUserModelNew()->rowCount(), 1);
        QCOMPARE(rowAt(0).userId, QStringLiteral("none"));

        QSignalSpy asked(window->delegate(), &RPotentialUserDelegateNew::sigChallengeSet);
        auto* list = window->findChild<QListView*>(QStringLiteral("listView"));
        // The point (420, 44) within a row lies on the pill of a user's row, as pillHitArea shows.
        // That no signal follows is therefore due to the kind of row and not to a click that
        // missed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
            list->visualRect(list->model()->index(0, 0)).topLeft() + QPoint(420, 44));
        QCOMPARE(asked.size(), 0);
        QCoreApplication::processEvents();
        QVERIFY(m_server.requests(kChatCommand).isEmpty());
    }

    // The pill of a row reports the row's user; the server's answer decides
    // whether the chat opens, and the user name never matters.
    void chatButtonAsksTheServerFirst_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("library user") << "10111" << true;
        QTest::newRow("refused") << "10112" << false;
    }

    void chatButtonAsksTheServerFirst()
    {
        QFETCH(QString, userId);
        QFETCH(bool, accepted);
        // Only the refusal is scripted. The accepted row relies on the server's own answer for
        // that user.
        if (!accepted) {
            m_server.onReply(kChatCommand, LocalServerFixture::reply(3005, {}, QStringLiteral("该用户今日已被私聊")));
        }
        rPotentialUserListWidgetNew* window = openedWindow();
        auto* list = window->findChild<QListView*>(QStringLiteral("listView"));
        // Looks the row up by user id, so the case does not depend on the order of the library.
        // Minus one means the user is not listed, and the check below stops before an invalid
        // index is used.
        int row = -1;
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            row = rowAt(i).userId == userId ? i : row;
        }
        QVERIFY(row >= 0);
        QSignalSpy asked(window->delegate(), &RPotentialUserDelegateNew::sigChallengeSet);
        QSignalSpy chat(window, &rPotentialUserListWidgetNew::sigStartChat);
        RToast::getInstance()->hide();

        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(420, 44));
        // Needs no waiting: the delegate emits while the click is being delivered. The chat signal
        // further down does need it, because it comes only after the server has answered.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), userId);
        QCOMPARE(asked.at(0).at(1).toString(), rowAt(row).nickName);
        QVERIFY(m_server.waitForRequest(kChatCommand));
        QCOMPARE(textField(m_server.lastRequest(kChatCommand), "userId"), userId);
        if (accepted) {
            QTRY_COMPARE(chat.size(), 1);
            QCOMPARE(chat.at(0).at(0).toString(), userId);
            QCOMPARE(chat.at(0).at(1).toInt(), 1);
        } else {
            QTRY_VERIFY(RToast::getInstance()->isVisible());
            QCOMPARE(toastText(), QStringLiteral("该用户今日已被私聊"));
            QCOMPARE(chat.size(), 0);
        }

        // The name handed along is not what picks the chat.
        m_server.server()->clearRequests();
        // Calls the slot with a name that does not belong to the id. The request must still carry
        // the id.
        window->sltSelectUserHandle(userId, QStringLiteral("别人"));
        QVERIFY(m_server.waitForRequest(kChatCommand));
        QCOMPARE(textField(m_server.lastRequest(kChatCommand), "userId"), userId);
        // An empty id sends nothing, so the count below stays at the one request of the call
        // before.
        window->sltSelectUserHandle(QString(), QStringLiteral("别人"));
        QCoreApplication::processEvents();
        QCOMPARE(m_server.requests(kChatCommand).size(), 1);
        RToast::getInstance()->hide();
    }

    // QRect::right() is left + width - 1, hence 468 here. The pill spans x 383 to 452, which is
    // right - 85 to right - 16, and y 113 to 150, which is 25 to 62 below the row's top. Both ends
    // are inclusive, and the misses lie exactly one pixel outside.
    void pillHitArea_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("hit");
        // Row at (0, 88), 469 x 88: right = 468, bottom = 175.
        QTest::newRow("left edge") << QPoint(383, 113) << true;
        QTest::newRow("one left of the edge") << QPoint(382, 120) << false;
        QTest::newRow("right edge") << QPoint(452, 150) << true;
        QTest::newRow("one right of the edge") << QPoint(453, 120) << false;
        QTest::newRow("one above") << QPoint(400, 112) << false;
        QTest::newRow("one below") << QPoint(400, 151) << false;
    }

    void pillHitArea()
    {
        QFETCH(QPoint, pos);
        QFETCH(bool, hit);
        // The row starts at y 88 and not at 0, so a hit test that ignored the row's offset would
        // fail.
        QCOMPARE(RPotentialUserDelegateNew::isOnChatButton(QRect(0, 88, 469, 88), pos), hit);
    }

    // Only a left press on the pill of a user's row asks for a chat.
    void pressesThatAskForNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("asks");
        QTest::newRow("left press") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << "7" << true;
        QTest::newRow("right press") << int(QEvent::MouseButtonPress) << int(Qt::RightButton) << "7" << false;
        QTest::newRow("release") << int(QEvent::MouseButtonRelease) << int(Qt::LeftButton) << "7" << false;
        QTest::newRow("end of list") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << "none" << false;
    }

    // Feeds the delegate events directly, with a model of its own and no view. The option's
    // rectangle stands in for the row geometry a view would supply.
    void pressesThatAskForNothing()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(QString, userId);
        QFETCH(bool, asks);
        RPotentialUserModeNew model;
        PotentialUserInfoNew info;
        info.userId = userId;
        info.nickName = QStringLiteral("小鹿");
        model.addPotentialUser(info);
        RPotentialUserDelegateNew delegate;
        QSignalSpy asked(&delegate, &RPotentialUserDelegateNew::sigChallengeSet);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 469, 88);
        QMouseEvent event(QEvent::Type(type), QPointF(420, 44), QPointF(420, 44), Qt::MouseButton(button),
            Qt::MouseButtons(button), Qt::NoModifier);
        // The delegate reports the event as handled in each of these rows, including those that
        // ask for nothing; only the signal count tells them apart.
        QVERIFY(delegate.editorEvent(&event, &model, option, model.index(0)));
        QCOMPARE(asked.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(asked.at(0), (QList<QVariant> { userId, QStringLiteral("小鹿") }));
        }
    }

    // Frame and tag are looked up independently by the same code. Codes 1 to 5 have both, 6 and 10
    // have a tag but no frame, and 0, 11 and -1 give empty paths for both.
    void framesAndTags_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("tag");
        QTest::newRow("0") << 0 << ""
                           << "";
        QTest::newRow("1") << 1 << ":/PotentialUser/bg_xfNew.png"
                           << ":/Chat/FriendChat/ic_tabType1.png";
        QTest::newRow("2") << 2 << ":/PotentialUser/bg_thNew.png"
                           << ":/Chat/FriendChat/ic_tabType2.png";
        QTest::newRow("3") << 3 << ":/PotentialUser/bg_yqNew.png"
                           << ":/Chat/FriendChat/ic_tabType3.png";
        QTest::newRow("4") << 4 << ":/PotentialUser/bg_sqNew.png"
                           << ":/Chat/FriendChat/ic_tabType4.png";
        QTest::newRow("5") << 5 << ":/PotentialUser/bg_kaNew.png"
                           << ":/Chat/FriendChat/ic_tabType5.png";
        QTest::newRow("6") << 6 << ""
                           << ":/Chat/FriendChat/ic_tabType6.png";
        QTest::newRow("10") << 10 << ""
                            << ":/Chat/FriendChat/ic_tabType10.png";
        QTest::newRow("11") << 11 << ""
                            << "";
        QTest::newRow("-1") << -1 << ""
                            << "";
    }

    void framesAndTags()
    {
        QFETCH(int, code);
        QFETCH(QString, frame);
        QFETCH(QString, tag);
        RPotentialUserDelegateNew delegate;
        QCOMPARE(RPotentialUserDelegateNew::frameImagePath(code), frame);
        QCOMPARE(RPotentialUserDelegateNew::tagIconPath(code), tag);
        for (const QString& path : { frame, tag }) {
            if (!path.isEmpty()) {
                // Loads the image as well, since a correct path is of no use if the resource is
                // missing from the binary or cannot be decoded.
                QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
            }
        }
    }

    // A user's row paints the chat pill; the end-of-list row paints its text
    // and no pill; a row without user paints nothing. Every row is 469 x 88.
    void rowsPaintTheirKind_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("pill");
        QTest::addColumn<bool>("anything");
        QTest::newRow("user") << "7" << true << true;
        QTest::newRow("end of list") << "none" << false << true;
        QTest::newRow("empty") << "" << false << false;
    }

    void rowsPaintTheirKind()
    {
        QFETCH(QString, userId);
        QFETCH(bool, pill);
        QFETCH(bool, anything);
        RPotentialUserModeNew model;
        PotentialUserInfoNew info;
        info.userId = userId;
        info.nickName = QStringLiteral("小鹿");
        info.potentialMsg = QStringLiteral("关注了你");
        model.addPotentialUser(info);
        RPotentialUserDelegateNew delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(0, 10, 469, 88);
        QCOMPARE(delegate.sizeHint(option, model.index(0)), QSize(469, 88));

        QImage image(469, 100, QImage::Format_ARGB32);
        // Opaque black is the marker for "untouched": it equals qRgb(0, 0, 0), which the search
        // below compares with, and it fails the colour test of the pill.
        image.fill(Qt::black);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0));
        painter.end();
        // Samples a point inside the pill, the same (420, 44) the click cases use, shifted by the
        // row's offset of 10.
        const QColor inPill = image.pixelColor(420, 10 + 44);
        QCOMPARE(inPill.blue() > 200 && inPill.red() > 40, pill);
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x) {
                drawn = image.pixel(x, y) != qRgb(0, 0, 0);
            }
        }
        QCOMPARE(drawn, anything);
    }

    // The draggable band runs from y 1 to y 47. The rows test both of its ends, the lines just
    // outside at 0 and 48, and a right press in the middle of it.
    void titleBarDrags_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("top line") << 0 << int(Qt::LeftButton) << false;
        QTest::newRow("just below the top") << 1 << int(Qt::LeftButton) << true;
        QTest::newRow("last title line") << 47 << int(Qt::LeftButton) << true;
        QTest::newRow("below the title") << 48 << int(Qt::LeftButton) << false;
        QTest::newRow("right button") << 20 << int(Qt::RightButton) << false;
    }

    void titleBarDrags()
    {
        QFETCH(int, y);
        QFETCH(int, button);
        QFETCH(bool, moves);
        // A window of the case's own, so the shared one keeps its position and state.
        rPotentialUserListWidgetNew window;
        window.move(100, 100);
        window.show();
        const QPoint start = window.pos();
        // The window manager moves it (refused here: it stays where it is).
        auto* drag = window.findChild<RWindowDrag*>();
        QVERIFY(drag);
        QSignalSpy asked(drag, &RWindowDrag::systemMoveAsked);
        sendMouse(&window, QEvent::MouseButtonPress, QPoint(200, y), Qt::MouseButton(button), Qt::MouseButton(button));
        // The left button is reported as held even in the right-button row. What has to rule out a
        // drag there is the button of the press, not the state during the move.
        sendMouse(
            &window, QEvent::MouseMove, QPoint(230, y + 15), Qt::NoButton, Qt::MouseButton(button) | Qt::LeftButton);
        sendMouse(&window, QEvent::MouseButtonRelease, QPoint(230, y + 15), Qt::MouseButton(button), Qt::NoButton);
        QCOMPARE(asked.count(), moves ? 1 : 0);
        // Released: further moves ask nothing.
        sendMouse(&window, QEvent::MouseMove, QPoint(260, y + 30), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(asked.count(), moves ? 1 : 0);
        // The position is unchanged even where a drag was asked for: the widget only hands the
        // move over and does not move itself.
        QCOMPARE(window.pos(), start);
    }

    void formCarriesItsNamesAndTexts()
    {
        rPotentialUserListWidgetNew window;
        QCOMPARE(window.windowTitle(), QStringLiteral("潜力信息库"));
        QCOMPARE(window.size(), QSize(473, 515));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(peltra::paintsOpaque(&window));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_title"))->text(), QStringLiteral("潜力信息库"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_sort"))->text(), QStringLiteral("选择排序方式"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButton_default"))->text(), QStringLiteral("默认"));
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButton_distance"))->text(), QStringLiteral("距离"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("label_questionTitle"))->text(), QStringLiteral("说明"));
        // The list fills the window down to its bottom edge, 91 + 424 = 515, at the full width of
        // 473.
        QCOMPARE(window.findChild<QListView*>(QStringLiteral("listView"))->geometry(), QRect(0, 91, 473, 424));
        // Centred horizontally: 79 + 315 = 394, which leaves 79 of the 473 on the right as well.
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("widget_question"))->geometry(), QRect(79, 101, 315, 248));
        // The window was never shown, so isVisible() would be false for all its children.
        // isHidden() is the test that tells an explicitly hidden panel from one merely waiting for
        // its parent.
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("widget_question"))->isHidden());
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("widget"))->graphicsEffect());
        // Building the window asks the server for nothing.
        QCoreApplication::processEvents();
        QVERIFY(m_server.requests(kListCommand).isEmpty());
    }

    // Runs last: the window goes before the application object does.
    void quittingDestroysTheWindow()
    {
        m_live->getPotentialUserListWidget();
        QPointer<rPotentialUserListWidgetNew> window = m_live->m_potentialUserWidget.data();
        QVERIFY(window);
        // Runs the handlers of the signal directly, so they have finished when the call returns
        // and the checks can follow without an event loop. The application itself does not quit.
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QVERIFY(!window);
        // Both pointers have to be empty: the QPointer shows that the object is gone, this one
        // that the manager holds no dangling address.
        QVERIFY(!m_live->m_potentialUserWidget);
    }

private:
    // The live manager's window after an answered opening.
    rPotentialUserListWidgetNew* openedWindow()
    {
        // Hidden first, so that showing again marks the answer of this request.
        if (m_live->m_potentialUserWidget) {
            m_live->m_potentialUserWidget->hide();
        }
        m_live->getPotentialUserListWidget();
        rPotentialUserListWidgetNew* window = m_live->m_potentialUserWidget.data();
        // A failure is only logged and the window is returned anyway; the caller's own checks then
        // fail with the warning as a hint. Waiting for visibility is waiting for the reply, since
        // the window was hidden before the request.
        if (!QTest::qWaitFor([window] { return window->isVisible(); }) || !m_server.waitForRequest(kListCommand)) {
            qWarning() << "the window did not open";
        }
        // Forgets the request of the opening, so that a caller's next waitForRequest() or
        // lastRequest() sees what the caller itself causes.
        m_server.server()->clearRequests();
        return window;
    }

    LocalServerFixture m_server;
    // The singleton, not owned here; set in initTestCase() before a case can use it.
    RLiveMgr* m_live = nullptr;
    // List requests received during the current case: raised by the connection made in
    // initTestCase(), zeroed in init(), compared in cleanup().
    int m_listRequests = 0;
    // A member and not a local, so it outlives the case that creates it and the shared window does
    // not lose its owner between cases.
    std::unique_ptr<QWidget> m_home; // stands for the home window
};

// The generated moc source has to be included after the class, because a Q_OBJECT class defined in
// a .cpp file has no header of its own for moc to process.
PELTRA_TEST_MAIN(TestPotentialWindow)
#include "tst_potentialwindow.moc"
