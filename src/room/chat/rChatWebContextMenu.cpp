/*
 * Opens a popup menu at the cursor when a chat page sends a JSON request, then carries out the
 * chosen entry for the user named in it. A request stores the user id and name, the two show
 * methods decide which entries are visible, and the menu's triggered signal later brings the
 * choice back to the handler, which reads the stored id and name. The single instance outlives its
 * menu, which is deleted when the application quits, so code that touches the menu or its actions
 * must first check the pointer.
 */
#include "room/chat/rChatWebContextMenu.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "service/rooms/rUserListModel.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QtPromise>

namespace {

rChatWebContextMenu::ReportOpener& reportOpener()
{
    // Built on first use, so an opener can be registered before the menu object exists.
    static rChatWebContextMenu::ReportOpener opener;
    return opener;
}

// The report dialog's source number for the live room's chat.
constexpr int kReportSourceChat = 25;

} // namespace

rChatWebContextMenu* rChatWebContextMenu::getInstance()
{
    // The lambda runs once, on the first call. By then the QApplication must exist, because the
    // constructor creates a QMenu and the quit handler is connected to the application object.
    static rChatWebContextMenu* instance = [] {
        auto* made = new rChatWebContextMenu();
        // The menu is a window: it goes with the application, not after it.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made, [made] {
            delete made->m_menu;
            made->m_menu = nullptr;
        });
        return made;
    }();
    return instance;
}

void rChatWebContextMenu::setReportOpener(ReportOpener opener)
{
    reportOpener() = std::move(opener);
}

rChatWebContextMenu::rChatWebContextMenu()
    : m_menu(new QMenu())
{
    m_menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(m_menu);
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu { background-color: rgb(255, 255, 255); border-radius: 4px; padding-top: 8px;} \t\tQMenu::item { "
        "font-family: PingFangSC-Regular; font-size: 12px; color: #222324;padding:1px 20px; margin:2px 1px;}\t\t"
        "QMenu::item::selected { background-color: rgb(241, 241, 241); color: rgb(0, 0, 0); } \t\tQMenu::right-arrow "
        "{ border: none; } \t\t"));
    // The menu owns these actions, so they die with it at quit; a non-null m_menu is what tells
    // that they may still be used.
    m_actViewInfo = m_menu->addAction(QStringLiteral("查看资料"));
    m_actAddFriend = m_menu->addAction(QStringLiteral("添加好友"));
    m_actPrivateChat = m_menu->addAction(QStringLiteral("私聊"));
    m_actAt = m_menu->addAction(QStringLiteral("@TA"));
    m_actReport = m_menu->addAction(QStringLiteral("举报"));
    connect(m_menu, &QMenu::triggered, this, &rChatWebContextMenu::sltMenuTrigger);
}

void rChatWebContextMenu::showContextMenu(QString json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject object = document.object();
    const QJsonValue kind = object.value(QStringLiteral("contextMenu"));
    // Only a JSON number counts: the string "1" becomes -1 and is ignored, as is a fraction such
    // as 1.5, for which toInt() gives 0.
    const int menuKind = kind.isDouble() ? kind.toInt() : -1;
    if (menuKind != 1 && menuKind != 2)
        return;
    // A missing id, or one sent as a number, reads as an empty string and ends the request here.
    m_userId = object.value(QStringLiteral("userId")).toString();
    if (m_userId.isEmpty())
        return;
    m_userName = object.value(QStringLiteral("userName")).toString();
    if (menuKind == 1)
        showMenuWithoutPrivateChat();
    else
        showMenuWithoutAt();
}

// Sets every entry afresh, so nothing is left over from the menu's previous user. For one's own id
// only the first entry remains; for a friend everything but the add-friend entry does. Without a
// friend list the user counts as no friend.
void rChatWebContextMenu::updateActionVisibility()
{
    if (!m_menu)
        return;
    const bool self = m_userId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    m_actAt->setVisible(!self);
    m_actReport->setVisible(!self);
    m_actPrivateChat->setVisible(!self);
    rUserListModel* friends = RLiveMgr::getInstance()->getFriendListModel();
    m_actAddFriend->setVisible(!self && !(friends && friends->contains(m_userId)));
    m_actViewInfo->setVisible(true);
}

void rChatWebContextMenu::showMenuWithoutAt()
{
    if (m_userId.isEmpty() || !m_menu)
        return;
    // Must come before the line that hides an entry, since it would make that entry visible again
    // for other users.
    updateActionVisibility();
    m_actAt->setVisible(false);
    popUp();
}

void rChatWebContextMenu::showMenuWithoutPrivateChat()
{
    if (m_userId.isEmpty() || !m_menu)
        return;
    updateActionVisibility();
    m_actPrivateChat->setVisible(false);
    popUp();
}

void rChatWebContextMenu::popUp()
{
    if (!m_menu)
        return;
    // show() returns at once, unlike exec(), so the choice arrives later through the triggered
    // signal.
    m_menu->move(QCursor::pos());
    m_menu->show();
}

void rChatWebContextMenu::sltMenuTrigger(QAction* action)
{
    if (!action || m_userId.isEmpty())
        return;
    RLiveMgr* manager = RLiveMgr::getInstance();
    if (action == m_actViewInfo) {
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(m_userId, true, 0);
    } else if (action == m_actAt) {
        emit manager->sigInsertAtChat(m_userId, m_userName, QString());
    } else if (action == m_actReport) {
        if (reportOpener())
            reportOpener()(m_userId, m_userName, kReportSourceChat);
        else
            qInfo() << "chat menu: no report dialog for" << m_userId;
    } else if (action == m_actAddFriend) {
        manager->addFriend(m_userId);
    } else if (action == m_actPrivateChat) {
        emit manager->sigBeginPrivateChat(m_userId, false);
    }
}
