/*
 * Builds one menu with two submenus and reuses it for whichever user is asked about. A request
 * goes to the server first; its reply passes through configure, which sets visibility and wording,
 * then the menu runs modally and the chosen action goes to trigger. The entries carry no ids:
 * trigger and kickMinutes compare their visible text, so a label changed in the constructor or in
 * configure has to be changed there as well. The position comes from an earlier moveTo, and the
 * nickname is stored when the request starts.
 */
#include "room/audience/rOnlineUserMenu.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/audience/RReportUserWidget.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

#include <QAction>
#include <QDebug>
#include <QPointer>
#include <QtPromise>

namespace {

const char* const kMainStyle = "QMenu{background:#28273F;border:none;border-radius:4px;padding-top:10px;"
                               "padding-bottom:10px;}"
                               "QMenu::item{font-family:\"PingFangSC-Regular\";font-size:12px;color:#FFFFFF;"
                               "padding:1px 20px;margin:2px 1px;}"
                               "QMenu::item:selected{background:#34334A;}"
                               "QMenu::right-arrow{border:none;}";
const char* const kKickStyle = "QMenu{background:#FFFFFF;border:none;border-radius:4px;padding-top:5px;}"
                               "QMenu::item{font-family:\"PingFangSC-Regular\";font-size:12px;color:#222324;"
                               "padding:1px 15px;margin:2px 1px;}"
                               "QMenu::item:selected{background:rgb(241,241,241);color:black;}";
const char* const kInviteStyle = "QMenu{background:#FFFFFF;border:none;border-radius:4px;padding-top:4px;}"
                                 "QMenu::item{font-family:\"PingFangSC-Regular\";font-size:12px;color:#222324;"
                                 "padding:1px 20px;margin:2px 1px;}"
                                 "QMenu::item:selected{background:rgb(241,241,241);color:black;}";

// Each menu needs its own call, since the submenus have no parent widget from which they could
// inherit the main menu's style sheet. setWindowFlags hides a widget, so this belongs before the
// first showing.
void dress(QMenu* menu, const char* style)
{
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(menu);
    menu->setCursor(Qt::PointingHandCursor);
    menu->setStyleSheet(QString::fromUtf8(style));
}

QString viewerId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// Minutes of the kick entries; -1 for ever.
int kickMinutes(const QString& entry)
{
    if (entry == QStringLiteral("5分钟内不许进入")) {
        return 5;
    }
    if (entry == QStringLiteral("30分钟内不许进入")) {
        return 30;
    }
    if (entry == QStringLiteral("24小时内不许进入")) {
        return 1440;
    }
    if (entry == QStringLiteral("永久不许进入")) {
        return -1;
    }
    // Zero means the text is no kick entry. trigger uses the result as a condition, so 5 and -1
    // both lead to a kick while 0 moves on to the remaining entries.
    return 0;
}

} // namespace

bool rOnlineUserMenu::isPkVideoRunning()
{
    return RLiveMgr::getInstance()->m_isInBattle;
}

rOnlineUserMenu::rOnlineUserMenu(QObject* parent)
    : QObject(parent)
    , m_kickMenu(new QMenu(QStringLiteral("踢出直播间")))
    , m_inviteMenu(new QMenu(QStringLiteral("邀请连麦")))
{
    // Only entries that configure hides or renames are kept in members; the profile entry here and
    // the report entry at the end are always shown.
    m_menu.addAction(QStringLiteral("查看资料"));
    m_addFriend = m_menu.addAction(QStringLiteral("添加好友"));
    m_fieldControl = m_menu.addAction(QStringLiteral("设置为场控"));
    m_privateChat = m_menu.addAction(QStringLiteral("私聊"));
    m_mark = m_menu.addAction(QStringLiteral("添加标记"));
    m_inviteMenu->addAction(QStringLiteral("视频连麦"));
    m_inviteMenu->addAction(QStringLiteral("语音连麦"));
    m_menu.addMenu(m_inviteMenu);
    m_mute = m_menu.addAction(QStringLiteral("禁言"));
    for (const char* entry : { "5分钟内不许进入", "30分钟内不许进入", "24小时内不许进入", "永久不许进入" }) {
        m_kickMenu->addAction(QString::fromUtf8(entry));
    }
    m_menu.addMenu(m_kickMenu);
    m_menu.addAction(QStringLiteral("举报"));
    dress(&m_menu, kMainStyle);
    dress(m_kickMenu, kKickStyle);
    dress(m_inviteMenu, kInviteStyle);
}

rOnlineUserMenu::~rOnlineUserMenu()
{
    // addMenu does not take ownership, so the two submenus are deleted by hand, after the main
    // menu has let go of their actions.
    m_menu.clear();
    delete m_kickMenu;
    delete m_inviteMenu;
}

void rOnlineUserMenu::moveTo(const QPoint& globalPos)
{
    m_menu.move(globalPos);
}

void rOnlineUserMenu::request(const QString& targetId)
{
    const QSharedPointer<rUserInfo> target = rUserInfoManager::getInstance()->getUserInfo(targetId);
    if (!target) {
        return;
    }
    // Stored now because the report entry needs the nickname after the menu closes, when only the
    // target's id is passed on.
    m_nickName = target->getNickName();
    // The reply can arrive after this object is gone; the guarded pointer then reads null and the
    // handler stops.
    QPointer<rOnlineUserMenu> self(this);
    LiveRoomCmd_getLiveUserInfo(targetId, RLiveMgr::getInstance()->m_roomId)
        .then([self, targetId](const RRServerResponse& response) {
            // exec runs an event loop of its own, in which the reply to a second request can
            // arrive. The visibility test drops that reply, so an open menu is not reconfigured
            // for another user.
            if (!self || response.state != 1 || self->m_menu.isVisible()) {
                return;
            }
            self->configure(targetId, response.message.data());
            // exec also returns actions chosen in the submenus, and null when the menu is
            // dismissed. The object may be destroyed while the menu is open, hence the second look
            // at self.
            const QAction* chosen = self->m_menu.exec(self->m_menu.pos());
            if (self && chosen) {
                self->trigger(chosen, targetId);
            }
        })
        .fail([] {});
}

void rOnlineUserMenu::configure(const QString& targetId, const RProtoBufMessage* reply)
{
    // These values stand when there is no reply or a field is absent: the friend entry is hidden,
    // and mute, field control and mark show their "set" wording.
    qint32 friendState = 0;
    qint32 forbidTime = 0;
    qint32 jobId = 30;
    bool closeFriend = false;
    if (reply) {
        reply->getInt32(QStringLiteral("friend"), friendState, 0);
        reply->getInt32(QStringLiteral("forbidTime"), forbidTime, 0);
        reply->getInt32(QStringLiteral("jobId"), jobId, 30);
        if (reply->hasField(QStringLiteral("isCloseFriend"))) {
            reply->getBool(QStringLiteral("isCloseFriend"), closeFriend, false);
        }
    }
    RLiveMgr* live = RLiveMgr::getInstance();
    const QString viewer = viewerId();
    const int mode = live->m_liveMode;
    const bool inRoom = live->m_isInRoom;
    const int role = live->m_loginRole;
    const QString& roomAnchor = live->m_roomAnchorId;
    const QString& hostMic = live->m_micAdminId;
    const QStringList onAir = live->getLiveAnchorIds();
    // An unset id in the live manager is empty and must match nobody, not even an empty target.
    const auto is = [&targetId](const QString& id) { return !id.isEmpty() && id == targetId; };

    // Private chat is limited only while the viewer is in the room: in mode 2 to the host mic,
    // those on air and the room's anchor, in mode 1 to the one id the live manager returns. The
    // flag filled by that call is not used.
    bool chat = true;
    if (inRoom && mode == 2) {
        chat = is(hostMic) || onAir.contains(targetId) || is(roomAnchor);
    } else if (inRoom && mode == 1) {
        bool self = false;
        chat = is(live->getLiveAnchorIdAndSelf(&self));
    }
    m_privateChat->setVisible(chat);

    m_addFriend->setVisible(friendState == 2 || friendState == 3 || friendState == 4);

    // In mode 1 muting depends on being outside the room; in any other mode only the viewer who
    // holds the host mic gets it, and an empty host id gives it to nobody.
    m_mute->setVisible(mode == 1 ? !inRoom : (!hostMic.isEmpty() && viewer == hostMic));
    m_mute->setText(forbidTime != 0 ? QStringLiteral("解除禁言") : QStringLiteral("禁言"));

    m_fieldControl->setVisible(mode == 1 && !inRoom);
    m_fieldControl->setText(jobId == 401 ? QStringLiteral("取消场控") : QStringLiteral("设置为场控"));

    // First comes whether the viewer may invite at all. Outside mode 1 and not in the room, role 1
    // has to hold the host mic, while other roles have to be the room's anchor.
    bool invite = false;
    if (mode == 1) {
        invite = !inRoom;
    } else if (!inRoom) {
        invite = (role != 1 && !roomAnchor.isEmpty() && viewer == roomAnchor)
            || (role == 1 && !hostMic.isEmpty() && viewer == hostMic);
    }
    // Then the target can rule it out: someone on the host mic, on air, already applying or the
    // anchor is not invited. For a role 1 viewer a target in m_applyLiveAnchorIds is excluded too.
    if (invite) {
        bool applied = false;
        for (const stMicInfo& entry : *live->getMicApplyList()) {
            applied = applied || entry.userId == targetId;
        }
        const bool queued = role == 1 && live->m_applyLiveAnchorIds.contains(targetId);
        invite = !(is(hostMic) || applied || is(roomAnchor) || onAir.contains(targetId) || queued);
    }
    // A submenu is shown or hidden through its menuAction, the entry that stands for it in the
    // main menu.
    m_inviteMenu->menuAction()->setVisible(invite);

    // Outside the room, mode 2 with role 2 hides the kick entry, while mode 2 with role 1 keeps
    // it.
    m_kickMenu->menuAction()->setVisible(!(inRoom || (mode == 2 && role == 2)));

    m_mark->setVisible(!inRoom && role == 2);
    m_mark->setText(closeFriend ? QStringLiteral("删除标记") : QStringLiteral("添加标记"));
}

void rOnlineUserMenu::trigger(const QAction* action, const QString& targetId)
{
    if (!action) {
        return;
    }
    RLiveMgr* live = RLiveMgr::getInstance();
    // The text is copied before anything runs, as the field control branch renames its own action.
    const QString entry = action->text();
    if (entry == QStringLiteral("查看资料")) {
        qInfo().noquote() << entry << targetId;
        rUserInfoPanelManager::getInstance()->showUserInfoPanel(targetId, true, 0);
    } else if (entry == QStringLiteral("禁言") || entry == QStringLiteral("解除禁言")) {
        const bool mute = entry == QStringLiteral("禁言");
        qInfo().noquote() << (mute ? QStringLiteral("禁言用户") : QStringLiteral("解禁用户")) << targetId;
        live->userRoomAction(targetId, live->m_roomId, mute);
    } else if (const int minutes = kickMinutes(entry)) {
        qInfo().noquote() << entry << targetId;
        live->kickOut(targetId, minutes);
    } else if (entry == QStringLiteral("设置为场控") || entry == QStringLiteral("取消场控")) {
        const bool set = entry == QStringLiteral("设置为场控");
        qInfo().noquote() << entry << targetId;
        live->setRoomMember(targetId, live->m_roomId, set);
        // The wording flips at once without waiting for a result; the next configure sets it again
        // from the jobId in the reply.
        m_fieldControl->setText(set ? QStringLiteral("取消场控") : QStringLiteral("设置为场控"));
    } else if (entry == QStringLiteral("私聊")) {
        qInfo().noquote() << entry << targetId;
        emit live->sigBeginPrivateChat(targetId, false);
    } else if (entry == QStringLiteral("添加好友")) {
        qInfo().noquote() << QStringLiteral("(在线列表)添加好友") << targetId;
        // The empty handler ends the promise chain, so a failed request is dropped without a
        // message. Both mark entries do the same.
        live->addFriend(targetId).fail([] {});
    } else if (entry == QStringLiteral("添加标记")) {
        qInfo().noquote() << entry << targetId;
        live->addCloseFriend(targetId).fail([] {});
    } else if (entry == QStringLiteral("删除标记")) {
        qInfo().noquote() << entry << targetId;
        live->delCloseFriend(targetId).fail([] {});
    } else if (entry == QStringLiteral("视频连麦")) {
        inviteToMic(entry, targetId, 2);
    } else if (entry == QStringLiteral("语音连麦")) {
        inviteToMic(entry, targetId, 1);
    } else if (entry == QStringLiteral("举报")) {
        qInfo().noquote() << QStringLiteral("举报用户: ") << targetId;
        RReportUserWidget::getInstance()->showReport(targetId, m_nickName, 23);
    }
}

void rOnlineUserMenu::inviteToMic(const QString& entry, const QString& targetId, int kind)
{
    RLiveMgr* live = RLiveMgr::getInstance();
    // During a battle the viewer gets a message and no invitation is sent. Otherwise kind is
    // passed on as trigger chose it, 2 for video and 1 for voice.
    if (isPkVideoRunning()) {
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("当前状态无法邀请连麦"), false, QString());
        return;
    }
    qInfo().noquote() << entry << targetId << QStringLiteral("是否已有连麦") << !live->m_connectMicUserId.isEmpty();
    live->inviteMic(targetId, kind);
}
