// The friend-list rows: what a row paints (unread badge by count, the
// service badge, the grey head of an offline user) and its mouse handling
// and menu against the embedded server (entries by section and follow state,
// confirmations, the user the menu acts on).
#include "PaintedTexts.h"
#include "im/chat/rFriendChatManager.h"
#include "im/chat/rFriendChatWidget.h"
#include "im/friends/rFriendChatDelegate.h"
#include "imvex/RImMgr.h"
#include "imvex/RImMsg.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rRowPixmapCache.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "support/LocalServerFixture.h"
#include "support/ModalAnswer.h"
#include "support/PromiseProbe.h"
#include "support/TestMain.h"
#include "widgets/rSignalsMgr.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

using peltra::test::LocalServerFixture;

namespace {

// The signed-in account. unreadBadge() also uses it to build the path of the database it fills, so
// the two must agree.
const QString kSelf = QStringLiteral("10001");

// Registers a user with the manager the delegate reads from and hands back the same object. A test
// can thus change the user later, as the head test does when it switches m_bIsOnline off.
QSharedPointer<rUserInfo> cacheUser(const QString& userId, bool online)
{
    QSharedPointer<rUserInfo> user(new rUserInfo(userId));
    user->m_strNickName = QStringLiteral("用户") + userId;
    user->m_bIsOnline = online;
    rUserInfoManager::getInstance()->addUserInfo(user);
    return user;
}

// The row of userId painted at the origin of a 300 x 56 picture.
QImage paintRow(rFriendChatDelegate& delegate, const QString& userId)
{
    // The delegate learns which user to paint from the index alone: a one-row string model whose
    // text is the user id.
    QStringListModel model({ userId });
    QImage image(300, 56, QImage::Format_ARGB32);
    // A new QImage has undefined contents. The black ground gives each pixel the delegate leaves
    // alone a known value, which the check for an unknown user depends on.
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 56);
    delegate.paint(&painter, option, model.index(0));
    painter.end();
    return image;
}

// Accepts strong reds with a little tolerance for blended edges. Pure red (255, 0, 0) passes;
// black fails on the first test, and white or light grey fail on green and blue.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Lists the texts of the shown entries in menu order. The result is compared with a whole list, so
// a wrong order fails as surely as a missing entry.
QStringList visibleActions(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isVisible()) {
            texts << action->text();
        }
    }
    return texts;
}

} // namespace

// Drives one delegate through two routes: paint() into an image or a recorder, and editorEvent()
// with hand-made mouse events. The delegate, the view and the server live as long as the class,
// and the managers are singletons, so what a test leaves behind reaches the next one unless
// cleanup() removes it.
class TestFriendRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        RGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
        m_live = RLiveMgr::getInstance();
        // The message manager starts on another account than kSelf. unreadBadge() switches it to
        // kSelf, and the tests after it go on with that account.
        QVERIFY(RImMgr::getInstance()->initIM(QStringLiteral("10002")));
    }

    void cleanupTestCase() { m_server.stop(); }

    void cleanup()
    {
        m_server.server()->reset();
        // The menu belongs to the shared delegate. If it stayed open, the next test's wait for a
        // visible menu would succeed at once, before its own right click had any effect.
        m_delegate.menu()->hide();
        // The list a user is in stands for its section. User 10104 is put into the stranger,
        // friend and close friend lists in turn, so an old membership would blur which entries are
        // due.
        m_live->getStrangerListModel()->clearUsers();
        m_live->getFriendListModel()->clearUsers();
        m_live->getCloseFriendListModel()->clearUsers();
    }

    // The badge: a circle up to ten, a wider pill up to 99, "99+" after;
    // told apart by where its red starts on the badge's middle line.
    void unreadBadge_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<int>("left"); // first red pixel of the row's line y + 14; -1 for none
        // -1 is also the starting value of the search below, so a row without a badge is described
        // by the search finding nothing. The other rows sit on both sides of each change of shape:
        // 10 and 11, 99 and 100.
        QTest::newRow("none") << 0 << -1;
        QTest::newRow("ten: the circle") << 10 << 36;
        QTest::newRow("eleven: the pill") << 11 << 31;
        QTest::newRow("ninety-nine") << 99 << 31;
        QTest::newRow("a hundred: 99+") << 100 << 24;
    }

    void unreadBadge()
    {
        QFETCH(int, unread);
        QFETCH(int, left);
        // The count is padded to four digits behind a 2, so 0 gives 20000, 11 gives 20011 and 100
        // gives 20100. Each data row gets a user of its own and cannot pick up the conversation of
        // an earlier one.
        const QString userId = QStringLiteral("2%1").arg(unread, 4, 10, QLatin1Char('0'));
        cacheUser(userId, true);
        // Moves the manager to another account before the database of kSelf is written directly.
        // On the second and later rows it would otherwise still be on kSelf from the row before.
        QVERIFY(RImMgr::getInstance()->initIM(QStringLiteral("10002")));
        {
            // The inner block ends the store's life before initIM() turns back to the same
            // account, so the two do not overlap on that database.
            RImStore store(QStringLiteral("friend-rows-badge"));
            QVERIFY(store.open(QStringLiteral("res/im/%1/im.db").arg(kSelf)));
            QVERIFY(store.saveConversation({ userId, kVUZConv_C2C, quint64(unread), 1800000000 }));
        }
        // Switching back to kSelf makes the manager take up the conversation just saved, with its
        // unread count, before the row is painted.
        QVERIFY(RImMgr::getInstance()->initIM(kSelf));
        const QImage row = paintRow(m_delegate, userId);
        int first = -1;
        // Walks the line from the left and stops at the first red pixel. The search ends before x
        // = 60, which leaves out the rest of the 300 pixel row.
        for (int x = 0; x < 60 && first < 0; ++x) {
            if (isRed(row.pixel(x, 14))) {
                first = x;
            }
        }
        // One pixel of play allows for a softened edge: an expected 36 accepts 35 to 37. The
        // circle, the pill and the 99+ form start at least five pixels apart, so they cannot be
        // confused.
        QVERIFY2(qAbs(first - left) <= 1, qPrintable(QString::number(first)));
    }

    // The service account: the "官方" badge at x + 56 in its blue.
    void serviceBadge()
    {
        rUserInfoManager* users = rUserInfoManager::getInstance();
        // The id of the service account comes from the server, so it is awaited before a user can
        // be cached under it.
        users->requestFirstCustomerService();
        QTRY_VERIFY(!users->getCustomerServiceId().isEmpty());
        const QString service = users->getCustomerServiceId();
        cacheUser(service, true);
        // The point (60, 20) lies four pixels inside the left edge of the badge. The ordinary user
        // painted next is the counter-check that this colour comes from the badge and not from
        // every row.
        const QRgb badge = paintRow(m_delegate, service).pixel(60, 20);
        QCOMPARE(QColor(badge), QColor(28, 168, 255));
        cacheUser(QStringLiteral("10003"), true);
        QVERIFY(QColor(paintRow(m_delegate, QStringLiteral("10003")).pixel(60, 20)) != QColor(28, 168, 255));
    }

    // The head picture is read between paints, never while a row paints, and
    // painted once read; an offline user's head is painted grey; an unknown
    // user paints nothing.
    void headIsReadBetweenPaintsAndGreyWhenOffline()
    {
        const QString userId = QStringLiteral("10107");
        rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
        // The address points at a local port where no picture server is set up by this test, so
        // the head has to come from the cache file written below.
        images->setImageUrl(userId, QStringLiteral("http://127.0.0.1:1/head/10107.png"), LoadHeadImage);
        const QString path = images->getImagePath(userId, LoadHeadImage);
        // QImage::save() does not create directories, so the folder is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path, "PNG")); // the cache file has no suffix
        const QSharedPointer<rUserInfo> user = cacheUser(userId, true);
        rRowPixmapCache* pictures = rRowPixmapCache::getInstance();
        const int reads = pictures->fileReads();
        // Two paints in a row with no event loop between them: neither may show the picture, and
        // the read counter must not move. A read inside paint() would block the list while it
        // scrolls.
        QVERIFY(!isRed(paintRow(m_delegate, userId).pixel(32, 28)));
        QVERIFY(!isRed(paintRow(m_delegate, userId).pixel(32, 28)));
        QCOMPARE(pictures->fileReads(), reads);
        // QTRY_VERIFY runs the event loop between attempts, which gives the read its chance, and
        // paints the row anew each time until the head is red.
        QTRY_VERIFY(isRed(paintRow(m_delegate, userId).pixel(32, 28)));
        // The counter has gone up by now. One more paint must leave it where it is, which shows
        // that the picture is served from memory.
        const int read = pictures->fileReads();
        QVERIFY(read > reads);
        paintRow(m_delegate, userId);
        QCOMPARE(pictures->fileReads(), read);

        user->m_bIsOnline = false;
        // Grey means three equal channels. Black has equal channels as well, so the lower bound of
        // 40 keeps an unpainted background from passing as a grey head.
        const auto isGrey = [](QRgb pixel) {
            return qRed(pixel) > 40 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
        };
        QTRY_VERIFY(isGrey(paintRow(m_delegate, userId).pixel(32, 28)));

        // No user is cached under this id, so the centre of the row must keep the black it was
        // filled with.
        const QImage nobody = paintRow(m_delegate, QStringLiteral("nobody"));
        QCOMPARE(nobody.pixel(150, 28), QColor(Qt::black).rgb());
    }

    // The preview and time follow the conversation from paint to paint: the
    // newest message shown, not a note the lists hide, nothing once the
    // conversation is gone.
    void previewFollowsTheConversation()
    {
        const QString userId = QStringLiteral("10109");
        cacheUser(userId, true);
        // Puts a message into the conversation and waits until the message model lists its id.
        // Without that wait the next paint could still show the earlier state.
        const auto send = [&](const QString& text, qint64 time) {
            auto msg = QSharedPointer<RImMsg>::create();
            msg->convId = userId;
            msg->convType = kVUZConv_C2C;
            msg->msgTime = time;
            msg->addTextItem(text);
            QVERIFY(RImMgr::getInstance()->sendFakeMsg(msg));
            QTRY_VERIFY(RImMgr::getInstance()->getImMsgModelById(userId)
                && RImMgr::getInstance()->getImMsgModelById(userId)->getMsgList().contains(msg->uniqueId));
        };
        // Paints the row into a recording device and joins all drawn texts into one string, so the
        // checks look at words instead of pixels. Each call is a new paint, which is what lets the
        // test follow changes.
        const auto painted = [&] {
            peltra::test::PaintRecorder device;
            QStringListModel model({ userId });
            QPainter painter(&device);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 300, 56);
            m_delegate.paint(&painter, option, model.index(0));
            return device.all().join(QLatin1Char('|'));
        };
        const qint64 now = RLiveMgr::getInstance()->getServerTime();
        const QString noMessage = QStringLiteral("好久没有聊天了，聊聊吧");
        QVERIFY2(painted().contains(noMessage), qPrintable(painted()));
        // The first message is dated 60 before the second, so the order by time and the order of
        // sending agree.
        send(QStringLiteral("第一条"), now - 60);
        QVERIFY(painted().contains(QStringLiteral("第一条")));
        send(QStringLiteral("第二条"), now);
        QString shown = painted();
        QVERIFY2(
            shown.contains(QStringLiteral("第二条")) && !shown.contains(QStringLiteral("第一条")), qPrintable(shown));
        QVERIFY(shown.contains(rFriendChatManager::formatMsgTime(now)));
        // This note is sent last and bears the same time as the second message, yet the row must
        // go on showing the second one.
        send(QStringLiteral("用户通过大额充值通道打开了客服页"), now);
        QVERIFY2(painted().contains(QStringLiteral("第二条")), qPrintable(painted()));
        QVERIFY(RImMgr::getInstance()->removeConv(userId));
        shown = painted();
        QVERIFY2(shown.contains(noMessage) && !shown.contains(QStringLiteral("第二条")), qPrintable(shown));
    }

    // The entries by section and by whether the anchor follows the user.
    void menuEntries_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("follows");
        QTest::addColumn<QStringList>("entries");
        const QString view = QStringLiteral("查看资料");
        const QString chat = QStringLiteral("聊天");
        const QString report = QStringLiteral("举报");
        // The sections differ in a few entries: a stranger can be added as a friend and has the
        // dialog entry at the end, while the other two offer the remark, a delete entry of their
        // own and the clearing of the chat.
        QTest::newRow("stranger") << "stranger" << false
                                  << QStringList { view, "添加好友", chat, "关注", report, "移除对话框" };
        // This is the row with follows set, so the follow entry has to read as its opposite, 取消关注.
        QTest::newRow("friend followed") << "friend" << true
                                         << QStringList { view, chat, "修改备注", "取消关注", report, "删除好友",
                                                "清空聊天记录" };
        QTest::newRow("close friend") << "close" << false
                                      << QStringList { view, chat, "修改备注", "关注", report, "删除标记",
                                             "清空聊天记录" };
    }

    void menuEntries()
    {
        QFETCH(QString, section);
        QFETCH(bool, follows);
        QFETCH(QStringList, entries);
        const QString userId = QStringLiteral("10104");
        cacheUser(userId, true);
        // Any section name other than stranger and friend falls through to the close friends'
        // list, so a new data row with a new name needs a branch here.
        rUserListModel* model = section == QLatin1String("stranger") ? m_live->getStrangerListModel()
            : section == QLatin1String("friend")                     ? m_live->getFriendListModel()
                                                                     : m_live->getCloseFriendListModel();
        model->addUser(userId);
        const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
        // Prepared before the click, because the menu waits for this answer. For a user not
        // followed, the reply leaves myFollows out altogether instead of sending false.
        m_server.onReply(command,
            LocalServerFixture::reply(1,
                follows ? LocalServerFixture::message(command, { { "myFollows", true } })
                        : LocalServerFixture::message(command)));
        QSignalSpy visible(rSignalsMgr::getInstance(), &rSignalsMgr::sigQMenuVisible);
        rightClick(userId, QPoint(20, 20));
        QTRY_VERIFY(m_delegate.menu()->isVisible());
        QCOMPARE(visibleActions(m_delegate.menu()), entries);
        // The signal must come exactly once per opening, with true as its argument.
        QCOMPARE(visible.count(), 1);
        QCOMPARE(visible.first().first().toBool(), true);
        // Makes sure the follow state was asked for the user in the clicked row.
        QString asked;
        m_server.lastRequest(command).message->getString(QStringLiteral("userId"), asked);
        QCOMPARE(asked, userId);
    }

    // Unfollowing asks first; No sends nothing, Yes unfollows.
    void confirmationsGuardTheirEntries()
    {
        const QString userId = QStringLiteral("10104");
        cacheUser(userId, true);
        m_live->getFriendListModel()->addUser(userId);
        const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
        m_server.onReply(
            command, LocalServerFixture::reply(1, LocalServerFixture::message(command, { { "myFollows", true } })));
        rightClick(userId, QPoint(20, 20));
        QTRY_VERIFY(m_delegate.menu()->isVisible());
        // Looked up only after the menu is open. The same action is triggered twice below, once
        // for each answer.
        QAction* unfollow = action(QStringLiteral("取消关注"));
        QVERIFY(unfollow);

        // The answer is set before trigger(), which returns only after the question has been dealt
        // with; that is why lastModalAnswered() is checked right after it with no wait.
        peltra::test::answerNextModal(QStringLiteral("否"));
        unfollow->trigger();
        QVERIFY(peltra::test::lastModalAnswered());
        QVERIFY(peltra::test::lastModalTexts().contains(QStringLiteral("是否取消关注？")));
        // Gives a wrongly sent addFollow time to reach the server, so that the empty list really
        // proves No sent nothing.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("LiveRoomCmd.addFollow")).isEmpty());

        peltra::test::answerNextModal(QStringLiteral("是"));
        unfollow->trigger();
        QVERIFY(m_server.waitForRequest(QStringLiteral("LiveRoomCmd.addFollow")));
    }

    // The entries act on the user the menu was opened for, even when another
    // row is pressed before the server's answer opens it.
    void menuActsOnItsOwnRow()
    {
        cacheUser(QStringLiteral("10108"), true);
        cacheUser(QStringLiteral("10109"), true);
        m_live->getStrangerListModel()->addUser(QStringLiteral("10108"));
        m_live->getStrangerListModel()->addUser(QStringLiteral("10109"));
        const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
        // Holds the answer back long enough for the left press on 10109 to fall between the right
        // click and the opening of the menu. With an immediate answer the order under test might
        // not occur.
        m_server.setReplyDelay(command, 200);
        rightClick(QStringLiteral("10108"), QPoint(20, 20));
        press(QStringLiteral("10109"), Qt::LeftButton, QPoint(20, 20));
        QTRY_VERIFY(m_delegate.menu()->isVisible());
        QCOMPARE(m_delegate.menuUserId(), QStringLiteral("10108"));
        action(QStringLiteral("添加好友"))->trigger();
        // menuUserId() alone would not show what the entry does, so the friendId of the sent
        // request is checked too.
        QVERIFY(m_server.waitForRequest(QStringLiteral("MyCmd.addFriend")));
        QString friendId;
        m_server.lastRequest(QStringLiteral("MyCmd.addFriend"))
            .message->getString(QStringLiteral("friendId"), friendId);
        QCOMPARE(friendId, QStringLiteral("10108"));
    }

    // Near the row's right end the menu opens 90 pixels before that end.
    void menuPlacement()
    {
        cacheUser(QStringLiteral("10104"), true);
        m_live->getStrangerListModel()->addUser(QStringLiteral("10104"));
        rightClick(QStringLiteral("10104"), QPoint(280, 20));
        QTRY_VERIFY(m_delegate.menu()->isVisible());
        const QPoint global = m_view.viewport()->mapToGlobal(QPoint(280, 20));
        // Subtracting 280 from the click's global x gives the left edge of the row; adding 300
        // gives its right end. The menu therefore starts 210 pixels into the row, to the left of
        // the click.
        QCOMPARE(m_delegate.menu()->pos().x(), global.x() - 280 + 300 - 90);
    }

    // A potential user in the strangers' section: no menu, but a double
    // click opens the chat as one with a potential user.
    void potentialStrangerHasNoMenu()
    {
        const QString userId = QStringLiteral("10110");
        cacheUser(userId, true);
        m_live->getStrangerListModel()->addUser(userId);
        rFriendChatManager* chats = rFriendChatManager::getInstance();
        // The delegate can only treat the user as a potential one once this information is held by
        // the chat manager, so the promise is settled and the flag confirmed before the right
        // click.
        QVERIFY(peltra::test::settle(chats->requestChatUserInfo(userId, 1)).fulfilled);
        QVERIFY(chats->getChatUserInfo(userId, 1).isPotentialUser);
        rightClick(userId, QPoint(20, 20));
        // No menu could also mean that the answer is still on its way. After the exchange with the
        // server, the missing getLiveUserInfo request shows that the menu was not even asked for.
        QVERIFY(peltra::test::syncWithServer());
        QVERIFY(m_server.requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).isEmpty());
        QVERIFY(!m_delegate.menu()->isVisible());

        QStringListModel model({ userId });
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 300, 56);
        // press() builds plain press events only, so the double click is made here and handed
        // straight to the delegate.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        m_delegate.editorEvent(&twice, &model, option, model.index(0));
        QTRY_VERIFY(chats->chatWindow(userId));
        QVERIFY(chats->chatWindow(userId)->isPotentialChat());
        // cleanup() does not deal with chat windows, so the test closes the one it opened.
        chats->closeChat(userId);
    }

private:
    // Sends one mouse press to the delegate as a view would, for a single row at the origin. The
    // event carries both the local point and its global counterpart, and the latter is what
    // menuPlacement() computes its expected position from.
    void press(const QString& userId, Qt::MouseButton button, const QPoint& at)
    {
        QStringListModel model({ userId });
        m_view.setModel(&model);
        m_view.resize(300, 56);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 300, 56);
        QMouseEvent event(
            QEvent::MouseButtonPress, at, m_view.viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        // The delegate must return false, leaving the press to the view for its usual handling
        // such as selection.
        QVERIFY(!m_delegate.editorEvent(&event, &model, option, model.index(0)));
        // The model is a local variable, so the view lets go of it before it is destroyed.
        m_view.setModel(nullptr);
    }

    void rightClick(const QString& userId, const QPoint& at) { press(userId, Qt::RightButton, at); }

    // Finds an entry by its text among all actions of the menu, hidden ones included, and returns
    // the first match or null. Use visibleActions() where it matters whether the entry is shown.
    QAction* action(const QString& text)
    {
        for (QAction* entry : m_delegate.menu()->actions()) {
            if (entry->text() == text) {
                return entry;
            }
        }
        return nullptr;
    }

    LocalServerFixture m_server;
    RLiveMgr* m_live = nullptr;
    rFriendChatDelegate m_delegate;
    // Never shown. It serves to turn row positions into global ones through its viewport.
    QListView m_view;
};

PELTRA_TEST_MAIN(TestFriendRows)
#include "tst_friendrows.moc"
