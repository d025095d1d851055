// The friend-list row's mouse handling and context menu.
#include "im/friends/rFriendChatDelegate.h"
#include "widgets/WindowPolicy.h"

#include "im/chat/rFriendChatManager.h"
#include "im/friends/RChangeRemark.h"
#include "live/manager/RLiveMgr.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/audience/RReportUserWidget.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QAction>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QtPromise>

namespace {

// Returns after the box is answered. Any result other than Yes, such as closing the box, counts as
// a refusal.
bool confirmed(const QString& question)
{
    return MyMessageBox::execMessage(nullptr, MyMessageBox::kTipTitle, question, QString(), QString())
        == QMessageBox::Yes;
}

} // namespace

// Builds the one menu that serves all rows of this delegate. sltMenuTrigger() recognises most
// entries by their text, so a label changed here must be changed there as well. The entries for
// viewing the profile and reporting need no kept pointer, since they are neither hidden nor
// renamed.
rFriendChatDelegate::rFriendChatDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    m_menu.setObjectName(QStringLiteral("friendRowMenu"));
    m_menu.setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(&m_menu);
    m_menu.setStyleSheet(QStringLiteral("QMenu { background-color: #28273F; border-radius: 4px; padding-top: 8px;}\t"
                                        "QMenu::item { font-family: PingFangSC-Regular; font-size: 12px; color: "
                                        "#FFFFFF;padding:1px 20px; margin:2px 1px;}\tQMenu::item::selected { color: "
                                        "#3E9AFF; }\tQMenu::right-arrow { border: none; }"));
    m_menu.addAction(QStringLiteral("查看资料"));
    m_actAddFriend = m_menu.addAction(QStringLiteral("添加好友"));
    m_actChat = m_menu.addAction(QStringLiteral("聊天"));
    m_actRemark = m_menu.addAction(QStringLiteral("修改备注"));
    m_actFollow = m_menu.addAction(QStringLiteral("关注"));
    m_menu.addAction(QStringLiteral("举报"));
    m_actDelFriend = m_menu.addAction(QStringLiteral("删除好友"));
    m_actDelMark = m_menu.addAction(QStringLiteral("删除标记"));
    m_actRemoveConv = m_menu.addAction(QStringLiteral("移除对话框"));
    m_actClearHistory = m_menu.addAction(QStringLiteral("清空聊天记录"));
    connect(&m_menu, &QMenu::triggered, this, &rFriendChatDelegate::sltMenuTrigger);
    // Counterpart of the sigQMenuVisible(true) in showMenuFor(). aboutToHide comes whether an
    // entry was chosen or the menu was dismissed, so listeners get the closing signal in both
    // cases.
    connect(&m_menu, &QMenu::aboutToHide, this, [] { emit rSignalsMgr::getInstance()->sigQMenuVisible(false); });
}

rFriendChatDelegate::~rFriendChatDelegate() = default;

// Index 0 is the one treated apart: paint() then shows a potential user's decoded nickname,
// editorEvent() withholds the menu from such users, and sltMenuTrigger() passes 24 instead of 14
// with a report.
void rFriendChatDelegate::setGroupType(int index)
{
    m_groupIndex = index;
}

// The view passes in the events of a row. A right press fixes the menu's position and starts
// popupMenu(); a double click opens the chat. Rows whose user is not known are left alone.
bool rFriendChatDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    Q_UNUSED(model);
    const QString userId = index.data(Qt::DisplayRole).toString();
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    const ChatUserInfo details = rFriendChatManager::getInstance()->getChatUserInfo(userId, 2);
    if (!user) {
        return false;
    }
    m_userId = userId;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && option.rect.contains(mouse->pos())) {
            const int width = option.rect.width();
            const QPoint local = mouse->pos();
            const QPoint global = mouse->globalPos();
            // Keeps 90 pixels for the menu inside the row, taking the row to start at the view's
            // left edge. With a width of 323, a press at local 200 stays as it is (290 fits). A
            // press at local 280 and global 1280 moves the menu to 1280 - 280 + 323 - 90 = 1233.
            const int menuX = local.x() + 90 <= width ? global.x() : global.x() - local.x() + width - 90;
            // The menu is placed now but shown only after the server has answered, so it opens
            // where the press was and not where the mouse has gone since.
            m_menu.move(menuX, global.y());
            // Potential users in the strangers section get no menu; a double click still starts a
            // chat with them.
            const bool potentialStranger = !details.userId.isEmpty() && details.isPotentialUser && m_groupIndex == 0;
            if (!potentialStranger) {
                popupMenu(userId);
            }
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        rFriendChatManager::getInstance()->startChat(userId, details.isPotentialUser);
    }
    // False on every path lets the view go on with its own handling of the event, such as
    // selecting the row.
    return false;
}

// Works asynchronously: the call returns at once and showMenuFor() runs when the answer arrives.
// The user id travels inside the callback, so an answer is matched with the user it was asked for
// even if other rows were pressed in between.
void rFriendChatDelegate::popupMenu(const QString& userId)
{
    QPointer<rFriendChatDelegate> self(this);
    LiveRoomCmd_getLiveUserInfo(userId, RLiveMgr::getInstance()->m_roomId)
        .then([self, userId](const RRServerResponse& response) {
            // The delegate may be destroyed while the request is under way, hence the QPointer.
            // Without a state of 1 no menu opens, and a failed request also ends silently.
            if (!self || response.state != 1) {
                return;
            }
            bool follows = false;
            // An answer without the field counts as not following, so the menu then offers to
            // follow.
            if (response.message && response.message->hasField(QStringLiteral("myFollows"))) {
                response.message->getBool(QStringLiteral("myFollows"), follows, false);
            }
            self->showMenuFor(userId, follows);
        })
        .fail([] {});
}

// Chooses the entries by the list that holds the user when the answer arrives, not by the section
// this delegate serves, because the user may have moved between lists since the press.
void rFriendChatDelegate::showMenuFor(const QString& userId, bool follows)
{
    // The label is more than display: sltMenuTrigger() reads it to decide between following and
    // unfollowing.
    m_actFollow->setText(follows ? QStringLiteral("取消关注") : QStringLiteral("关注"));
    RLiveMgr* live = RLiveMgr::getInstance();
    if (rUserListModel::holds(live->getCloseFriendListModel(), userId)) {
        m_actAddFriend->setVisible(false);
        m_actDelMark->setVisible(true);
        m_actDelFriend->setVisible(false);
    } else if (rUserListModel::holds(live->getFriendListModel(), userId)) {
        m_actAddFriend->setVisible(false);
        m_actDelMark->setVisible(false);
        m_actDelFriend->setVisible(true);
    }
    // Tested apart from the chain above because it overrides that chain's choice and also settles
    // the last three entries. A stranger can have the conversation removed, everyone else can have
    // the history cleared, so one of these two entries is visible at a time.
    const bool stranger = rUserListModel::holds(live->getStrangerListModel(), userId);
    if (stranger) {
        m_actAddFriend->setVisible(true);
        m_actDelMark->setVisible(false);
        m_actDelFriend->setVisible(false);
        m_actRemark->setVisible(false);
        m_actRemoveConv->setVisible(true);
        m_actClearHistory->setVisible(false);
    } else {
        m_actRemark->setVisible(true);
        m_actRemoveConv->setVisible(false);
        m_actClearHistory->setVisible(true);
    }
    // Set before the menu is shown, since sltMenuTrigger() takes its user from here.
    m_menuUserId = userId;
    m_menu.show();
    emit rSignalsMgr::getInstance()->sigQMenuVisible(true);
}

// Runs the chosen entry for m_menuUserId. The first chain compares label texts, the second
// compares action pointers; the labels of the two actions in the second chain match nothing in the
// first, so one click runs one action.
void rFriendChatDelegate::sltMenuTrigger(QAction* pAction)
{
    if (!pAction) {
        return;
    }
    // A copy, because the dialogs below can stay open while a late answer to popupMenu() sets
    // m_menuUserId to another user.
    const QString userId = m_menuUserId;
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    const QString nickName = user->getNickName();
    const QString remarkName = user->getRemarkName();
    RLiveMgr* live = RLiveMgr::getInstance();
    const QString text = pAction->text();
    if (text == QStringLiteral("查看资料")) {
        qInfo() << "查看资料" << userId;
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, false, 0);
    } else if (text == QStringLiteral("聊天")) {
        qInfo() << "好友聊天" << userId;
        rFriendChatManager::getInstance()->startChat(userId, false);
    } else if (text == QStringLiteral("修改备注")) {
        qInfo() << "修改备注" << userId;
        // m_remarkDialog owns the dialog: it outlives exec() and is deleted when the next one
        // replaces it or when the delegate goes.
        m_remarkDialog.reset(new RChangeRemark(userId, remarkName, nullptr));
        m_remarkDialog->exec();
    } else if (text == QStringLiteral("关注")) {
        qInfo() << "关注用户" << userId;
        live->addFollow(userId, true).fail([] {});
    } else if (text == QStringLiteral("取消关注")) {
        qInfo() << "取消关注用户" << userId;
        // Following takes effect at once, while unfollowing and both deletions ask first. Failures
        // of these requests are swallowed and show nothing to the user.
        if (confirmed(QStringLiteral("是否取消关注？"))) {
            live->addFollow(userId, false).fail([] {});
        }
    } else if (text == QStringLiteral("添加好友")) {
        qInfo() << "(陌生人列表)添加好友" << userId;
        live->addFriend(userId).fail([] {});
    } else if (text == QStringLiteral("删除好友")) {
        if (confirmed(QStringLiteral("删除后你将从对方联系人列表中消失"))) {
            qInfo() << "删除好友" << userId;
            live->delFriend(userId).fail([] {});
        }
    } else if (text == QStringLiteral("删除标记")) {
        if (confirmed(QStringLiteral("删除后你将从对方联系人列表中消失"))) {
            qInfo() << "删除亲密好友" << userId;
            live->delCloseFriend(userId).fail([] {});
        }
    } else if (text == QStringLiteral("举报")) {
        qInfo() << "举报用户:" << userId;
        RReportUserWidget::getInstance()->showReport(userId, nickName, m_groupIndex == 0 ? 24 : 14);
    }
    if (pAction == m_actRemoveConv) {
        if (confirmed(QStringLiteral("移除对话框将会同时删除聊天记录，是否确定移除？"))) {
            rFriendChatManager::getInstance()->removeConversation(userId);
        }
    } else if (pAction == m_actClearHistory) {
        if (confirmed(QStringLiteral("是否确认清空聊天记录？"))) {
            rFriendChatManager::getInstance()->clearChatHistory(userId);
        }
    }
    Q_UNUSED(remarkName);
}
