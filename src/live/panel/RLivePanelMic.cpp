// The live window's mic side: the channel's mic order and its host controls,
// the connect-mic request rows and on-mic avatars, the own connect-mic stream,
// the schedule button and the administrator's mic ban, the periodic PK state
// check.
#include "live/panel/RLivePanel.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "records/RAnchorModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RConnectMicResult.h"
#include "room/connectmic/RLiveAddAnchor.h"
#include "room/connectmic/RLiveListItem.h"
#include "room/connectmic/RMicListItem.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/connectmic/rUnionGradeIntroduce.h"
#include "room/mic/RHostSetVC.h"
#include "room/settings/RRoomOptionPanel.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RWidgetListView.h"
#include "widgets/WindowPolicy.h"

#include <QDateTime>
#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtPromise>

// Keeps the mic side of the live window in step with RLiveMgr. The update slots rebuild their rows
// from the manager's lists, while the buttons send requests and mostly leave their own look to
// later signals. Replies arrive through promises after the panel may have gone, so continuations
// that touch it check a QPointer first. A user's own connect-mic is given up in dropOwnConnectMic
// before the schedule button or the host seat acts. The own stream starts in
// sltConnectMicPushStream and ends in sltConnectMicStopStream. A PK ends through endFight, either
// after heartbeat silence or when the server reports no fight.
int RLivePanel::s_pkFightDataTimeoutMs = 3000;

namespace {

using peltra::ownUserId;

// Falls back to the id both when the user is not cached and when the nickname is empty, so a row
// has something to show before the profile has loaded.
QString nickNameOr(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    const QString name = user ? user->getNickName() : QString();
    return name.isEmpty() ? userId : name;
}

// Works through the manager's signals alone: neither the fight record nor the heartbeat time is
// changed here.
void emitPkClose(RLiveMgr* mgr)
{
    emit mgr->sigClosepkAllWidget();
    emit mgr->sigReleasePkIcon();
    emit mgr->sigSetPanelStatusInClosePk();
}

// Ends the room's fight on the server (only outside a joined room, result
// not awaited), then closes the PK widgets.
void endFight(RLiveMgr* mgr)
{
    // m_isInRoom stands for a stay in someone else's room, where this user must not end the fight
    // for the room's owner. The empty fail handler is deliberate in effect: the widgets close
    // below whether or not the server accepts.
    if (!mgr->m_isInRoom) {
        mgr->exitFight(RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")), false)
            .fail([](const RRPromiseError&) {});
    }
    emitPkClose(mgr);
}

// The process has one hug-up question open at most.
bool g_hugUpQuestionOpen = false;

} // namespace

// ---------------------------------------------------------------- the channel's mic order

void RLivePanel::sltLiveListUpdated()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->getLiveRoomRankList(RLiveMgr::toLpRoomId(mgr->getLiveAnchorId()), 19, 1, 1)
        .then([] { qInfo() << "初始化获取豪客场榜信息成功"; })
        .fail([] { qInfo() << "初始化获取豪客场榜信息失败"; });

    RWidgetListView* list = ui.widget_liveOrderList;
    // The order is rebuilt from nothing on each update, so rows need no matching against the
    // previous list and the position numbers cannot go stale.
    list->clearWidgets();
    const auto addRow = [list](RLiveListItem* row) {
        list->setContentsMargins(0, 9, 9, 9);
        list->addWidget(row);
    };
    const QString anchorId = mgr->getLiveAnchorId();
    // The anchor on air takes position 1 and is the one row marked as live. With no anchor the row
    // is left out and the count further down starts from 0.
    if (!anchorId.isEmpty()) {
        auto* row = new RLiveListItem(nickNameOr(anchorId), mgr->m_liveTime, 1, anchorId, nullptr);
        addRow(row);
        row->setOnLive();
    }
    // Cleans the manager's own list in place, not a copy, so that the anchor is neither listed nor
    // counted twice. With anchor A and the ids A, B, B, C, the list becomes B, C; they get the
    // numbers 2 and 3, and the label shows (3).
    mgr->m_liveAnchorIds.removeDuplicates();
    mgr->m_liveAnchorIds.removeAll(anchorId);
    int number = 2;
    for (const QString& id : qAsConst(mgr->m_liveAnchorIds)) {
        addRow(new RLiveListItem(nickNameOr(id), mgr->m_liveTime, number++, id, nullptr));
    }
    const QString self = ownUserId();
    // An application has no place in the order yet, so its row carries -1 instead of a position.
    if (mgr->m_applyLiveAnchorIds.contains(self)) {
        const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
        const QString name = me && !me->getNickName().isEmpty() ? me->getNickName() : self;
        addRow(new RLiveListItem(name, mgr->m_liveTime, -1, self, nullptr));
    }
    // Login role 1 gets the applicants' rows as well. They too carry -1 and stay out of the count
    // in the label.
    if (mgr->m_loginRole == 1) {
        for (const QString& id : qAsConst(mgr->m_applyLiveAnchorIds)) {
            addRow(new RLiveListItem(nickNameOr(id), mgr->m_liveTime, -1, id, nullptr));
        }
    }
    ui.label_liveListCount->setText(
        QStringLiteral("(%1)").arg((anchorId.isEmpty() ? 0 : 1) + mgr->m_liveAnchorIds.size()));
    // The label names what the next click does, and onScheduleButton switches on the same status:
    // 2 joins the order, 3 leaves it, 4 goes off air. Change both switches together. Any other
    // status keeps the label it had.
    switch (mgr->m_liveStatus) {
    case 2:
        ui.pushButton_unionLiveButton->setText(QStringLiteral("排麦"));
        break;
    case 3:
        ui.pushButton_unionLiveButton->setText(QStringLiteral("退出排麦"));
        break;
    case 4:
        ui.pushButton_unionLiveButton->setText(QStringLiteral("下播"));
        break;
    default:
        break;
    }
    if (mgr->m_liveMode == 2) {
        refreshPrankAnchorLists();
    }
}

void RLivePanel::sltAddAnchor()
{
    qDebug() << "添加主播";
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The model is emptied before the request, so the window that opens on the reply does not show
    // anchors from an earlier load.
    mgr->getAnchorModel()->clearAnchors();
    QPointer<RLivePanel> guard(this);
    mgr->getUnionLiveRoomAnchors(mgr->m_unionId, RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")))
        .then([guard] {
            if (!guard) {
                return;
            }
            // The window has no parent, so this shared pointer owns it. Assigning a new one
            // releases the previous window, which keeps a repeated click from piling windows up.
            guard->m_liveAddAnchor = QSharedPointer<RLiveAddAnchor>(new RLiveAddAnchor(nullptr));
            peltra::centreOnMainScreen(guard->m_liveAddAnchor.data());
            guard->m_liveAddAnchor->show();
        })
        .fail([] {});
}

void RLivePanel::sltChannelSet()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    QPointer<RLivePanel> guard(this);
    RLiveMgr::getUnionVideoRoomDetail(mgr->m_unionId, RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")))
        .then([guard] {
            // The reply may come after the panel is destroyed. Without this check the lambda would
            // write m_hostSetVC into freed memory.
            if (!guard) {
                return;
            }
            guard->m_hostSetVC = QSharedPointer<RHostSetVC>(new RHostSetVC(nullptr));
            peltra::centreOnMainScreen(guard->m_hostSetVC.data());
            guard->m_hostSetVC->show();
        })
        .fail([](const RRPromiseError& error) {
            qDebug() << error.getText();
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), error.getText(), false, QString());
        });
}

void RLivePanel::sltMasterSetMic()
{
    // Asks for the opposite of the state now shown but does not flip the button here. The property
    // and the label change in sltControlMic, so a refused request leaves the button showing the
    // old state.
    const bool on = ui.pushButton_setMic->property("status").toBool();
    RLiveMgr::getInstance()->roomAction31(!on);
}

void RLivePanel::sltControlMic(bool bControl)
{
    // The property holds the state and the label names the next action: with control on (true) the
    // button offers to release the mic, with control off to take control.
    ui.pushButton_setMic->setProperty("status", bControl);
    ui.pushButton_setMic->setText(bControl ? QStringLiteral("放麦") : QStringLiteral("控麦"));
}

void RLivePanel::sltApplyUpLive()
{
    // The question waits for its answer in a modal call, during which another invitation can reach
    // this slot. That one is dropped without agreeing or refusing, so two questions cannot stack
    // up. The flag belongs to the process, not to one panel.
    if (g_hugUpQuestionOpen) {
        return;
    }
    g_hugUpQuestionOpen = true;
    const int answer = MyMessageBox::execMessage(
        this, QStringLiteral("提示"), QStringLiteral("主持人要抱你上播，是否同意？"), QString(), QString());
    // Anything but Yes counts as a refusal, closing the box included, so the host gets an answer
    // either way.
    if (answer == QMessageBox::Yes) {
        qInfo() << "同意抱上播";
        RLiveMgr::getInstance()->agreeHugUp();
    } else {
        qInfo() << "拒绝抱上播";
        RLiveMgr::getInstance()->refuseHugUp();
    }
    g_hugUpQuestionOpen = false;
}

void RLivePanel::sltOpenUnionGrade()
{
    RLiveMgr::getInstance()->getAnchorsLevel(true);
    m_unionLiveGrade.raise();
    m_unionLiveGrade.show();
}

void RLivePanel::sltOpenGradeIntroduce()
{
    m_unionGradeIntroduce = QSharedPointer<rUnionGradeIntroduce>(new rUnionGradeIntroduce(nullptr));
    m_unionGradeIntroduce->setWindowFlags(Qt::FramelessWindowHint);
    // Opens at the grade window's position, on top of it, since it is raised after the move.
    m_unionGradeIntroduce->move(m_unionLiveGrade.pos());
    m_unionGradeIntroduce->raise();
    m_unionGradeIntroduce->show();
}

// ---------------------------------------------------------------- schedule button, host avatar, going on air

bool RLivePanel::dropOwnConnectMic()
{
    // Returns true when the caller may go on: there was no own connect-mic, or the user agreed to
    // give it up. False means the user kept it, and the caller must then do nothing.
    RLiveMgr* mgr = RLiveMgr::getInstance();
    emit mgr->sigCloseConnectMicBroadCastFull();
    if (mgr->m_connectMicType <= 0) {
        return true;
    }
    // A result below 1 is the user backing out, so the connect-mic or the application stays
    // untouched.
    if (m_disMicDialog.exec() < 1) {
        return false;
    }
    // The dialog ran its own event loop: read the state again.
    const QString self = ownUserId();
    // Someone already on the mic has to be disconnected, while an application still waiting is
    // withdrawn through refuseMic. Which of the two holds may have changed while the dialog was
    // open.
    if (!mgr->m_connectMicUserId.isEmpty() && mgr->m_connectMicUserId == self) {
        mgr->disconnectMic(mgr->m_connectMicUserId, mgr->m_connectMicPosition, false, true);
    } else {
        emit mgr->sigCloseConnectMicBroadCast();
        mgr->refuseMic(self, mgr->m_connectMicType, true);
    }
    return true;
}

void RLivePanel::onScheduleButton()
{
    if (!dropOwnConnectMic()) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString roomId = mgr->m_roomId;
    QPointer<RLivePanel> guard(this);
    // The status is read after dropOwnConnectMic, whose dialog lets other events run, so the
    // action fits the state at this moment and not the one at the click.
    switch (mgr->m_liveStatus) {
    case 2:
        // Room mode 6 needs a host on the mic before anyone can queue, so the request is stopped
        // here with a message.
        if (mgr->m_micAdminId.isEmpty() && mgr->m_roomMode == 6) {
            MyMessageBox::showMessage(
                this, QStringLiteral("提示"), QStringLiteral("没有主持人，不能申请排麦"), false, QString());
            return;
        }
        mgr->joinCarouselList(roomId)
            .then([] { qInfo() << "添加到排播列表"; })
            .fail([guard](const RRPromiseError& error) {
                // Handles errors that carry a text of their own; the handler after it catches
                // whatever has another type. A failure is handled by one of them, so the user sees
                // one message. If the panel is gone, the guard gives a null parent.
                MyMessageBox::showMessage(guard, QStringLiteral("提示"), error.getText(), false, QString());
            })
            .fail([guard] {
                MyMessageBox::showMessage(guard, QStringLiteral("提示"), QStringLiteral("添加失败"), false, QString());
            });
        break;
    case 3:
        mgr->removeFromCarouselList(roomId).then([] { qInfo() << "从排播列表删除"; }).fail([] {});
        break;
    case 4:
        mgr->requestHugDown(roomId)
            .then([guard] {
                if (guard) {
                    // Going off air ends the mark that onMicBannedByAdmin set. It is cleared on
                    // success only, since after a failure the user is still on air.
                    guard->m_micClosedByRoom = false;
                }
                qInfo() << "公会直播间下播";
            })
            .fail([] {});
        break;
    default:
        break;
    }
}

void RLivePanel::onHosterAvatarClicked()
{
    if (!dropOwnConnectMic()) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Comes after the connect-mic has been dropped, so in someone else's room a click can still
    // end the own connect-mic but does not take or leave the host seat.
    if (mgr->m_isInRoom) {
        return;
    }
    // The same click leaves the seat or takes it, depending on whether this user is the mic
    // administrator now.
    if (ownUserId() == mgr->m_micAdminId) {
        mgr->roomAction30Pos0();
    } else {
        mgr->roomAction30Pos1();
    }
}

void RLivePanel::onMyselfUpLive()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString self = ownUserId();
    const QString shown = m_mainVideo->getUserId();
    // The main view already shows the own picture, so a repeated signal does not restart the
    // camera.
    if (shown == self) {
        return;
    }
    // The user shown until now makes room first: the view stops rendering and the remote camera is
    // closed before the own camera takes over.
    if (!shown.isNull()) {
        m_mainVideo->stopRender();
        rrARTCController::getInstance()->closeRemoteCamera(shown);
    }
    QPointer<RLivePanel> guard(this);
    // Role 1 is the sending role; sltConnectMicStopStream goes back to 2. The camera opens once
    // the switch has succeeded, while the signal at the end goes out without waiting for it.
    mgr->switchSdkRole(1)
        .then([guard] {
            if (guard) {
                guard->openCamera();
            }
        })
        .fail([] {});
    emit mgr->sigAudienceOpenMicSuccess(self);
}

void RLivePanel::onMicBannedByAdmin(const QString& userId)
{
    if (userId != ownUserId()) {
        return;
    }
    // Save first, then zero: in the other order the saved volumes would both be 0. With the mic
    // slider at 60, 60 is stored and the slider drops to 0; sltRequestConnectMic later puts the
    // saved value back.
    m_savedMicVolume = m_micSlider.value();
    m_savedBgmVolume = m_bgmSlider.value();
    m_micSlider.setValue(0);
    m_bgmSlider.setValue(0);
    m_micClosedByRoom = true;
    emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("管理员已禁麦"));
}

// ---------------------------------------------------------------- connect-mic rows and avatars

void RLivePanel::mixMicUserVideo(const QString& userId)
{
    // Mixing applies only while the mic sync state is 1. The own user is left out because the own
    // picture is not a remote stream.
    if (rRoomInfoManager::getInstance()->getMicSyncState() != 1 || userId == ownUserId()) {
        return;
    }
    // Only a user id that is a whole number names an RTC user; anything else
    // would read as uid 0 and mix a stream nobody sends.
    bool numeric = false;
    // The conversion also fails for a number beyond 32 bits: "12a" and "4294967296" both leave
    // numeric false, while "0" converts and is caught by the check for uid 0.
    const uint uid = userId.toUInt(&numeric);
    if (!numeric || uid == 0) {
        qInfo() << "RLivePanel::mixMicUserVideo not an RTC user id" << userId;
        return;
    }
    rrARTCController::getInstance()->setVideoMixInfo(uid);
}

void RLivePanel::sltMicListUpdated()
{
    // Both lists are emptied whatever the live mode is, so a change of mode leaves no rows behind
    // in the list that is no longer filled.
    for (QVector<RMicListItem*>* rows : { &m_micListRows, &m_micList2ndRows }) {
        for (RMicListItem* row : qAsConst(*rows)) {
            if (QLayout* layout = row->parentWidget() ? row->parentWidget()->layout() : nullptr) {
                layout->removeWidget(row);
            }
            // deleteLater runs when control is back in the event loop, which keeps a row alive if
            // one of its own signals led here. Until then it must be hidden and out of the layout,
            // or it would show beside the new rows.
            row->hide();
            row->deleteLater();
        }
        rows->clear();
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // A copy of the entries, so the loop stays valid if a call inside it makes the manager change
    // its list.
    const QVector<stMicInfo> entries = *mgr->getMicApplyList();
    for (const stMicInfo& entry : entries) {
        auto* row = new RMicListItem(entry.userId, nickNameOr(entry.userId), entry.micType, entry.anchorForbidMic);
        if (mgr->m_liveMode == 1) {
            m_micList2ndLayout->addWidget(row);
            m_micList2ndRows.append(row);
        } else {
            m_micListLayout->addWidget(row);
            m_micListRows.append(row);
        }
        // Status 2 is a connected user, whose row runs from the entry's micTime, and 4 is one
        // still waiting. Other statuses leave the row as it was built.
        if (entry.status == 2) {
            row->setConnecting(entry.micTime);
            if (mgr->m_isInRoom) {
                // In someone else's room the position is taken from the list. It is stored before
                // the refresh, and sltAudienceUpMicSuccess and the disconnect calls read it later.
                // Type 1 is voice and gets a seat in the strip; type 2 is video and is mixed in.
                mgr->m_connectMicPosition = entry.micType;
                refreshPrankAnchorLists();
                if (entry.micType == 1) {
                    m_connMicAvatars.setHostUser(entry.userId); // the strip's lower, viewer seat
                } else if (entry.micType == 2) {
                    mixMicUserVideo(entry.userId);
                }
            }
        } else if (entry.status == 4) {
            row->setWaiting();
        }
    }
    // Counts every entry, connected ones included. Both tabs get the same text even though the
    // rows went into just one of the lists.
    const QString tab = QStringLiteral("连麦申请(%1)").arg(entries.size());
    ui.widget_micList->getMicListButton()->setText(tab);
    ui.widget_micList_2nd->getMicListButton()->setText(tab);
}

void RLivePanel::sltAudienceUpMicSuccess(QString userId)
{
    refreshPrankAnchorLists();
    // The signal brings no mic type, so it comes from the manager, which must hold the position
    // before this slot runs.
    const int micType = RLiveMgr::getInstance()->m_connectMicPosition;
    if (micType == 1) {
        m_connMicAvatars.setHostUser(userId); // the strip's lower, viewer seat
    } else if (micType == 2) {
        mixMicUserVideo(userId);
    }
}

void RLivePanel::sltAudienceDownMicSuccess(QString userId)
{
    Q_UNUSED(userId);
    refreshPrankAnchorLists();
    m_connMicAvatars.clearMicUser();
}

void RLivePanel::sltHosterUpMicSuccess(QString userId)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The seat and the host controls wait for known user data. For an unknown user only the anchor
    // lists are refreshed.
    if (rUserInfoManager::getInstance()->getUserInfo(userId)) {
        m_connMicAvatars.setMicUser(userId); // the strip's upper, host seat
        m_connMicAvatars.show();
        // The controls belong to the mic administrator in the own room. They start with control
        // off, the same property and label that sltControlMic(false) gives.
        if (ownUserId() == mgr->m_micAdminId && !mgr->m_isInRoom) {
            ui.pushButton_setMic->setProperty("status", false);
            ui.pushButton_setMic->setText(QStringLiteral("控麦"));
            ui.pushButton_setMic->show();
            ui.pushButton_addAnchor->show();
            mgr->m_hostOnMic = true;
            m_roomOptionPanel->updateOptionButtons();
        }
    }
    refreshPrankAnchorLists();
}

void RLivePanel::sltHosterDownMicSuccess(QString userId)
{
    Q_UNUSED(userId);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    m_connMicAvatars.clearHostUser();
    if (mgr->m_loginRole == 1 && !mgr->m_isInRoom) {
        m_connMicAvatars.showEmptyMicSeat();
        m_connMicAvatars.show();
        ui.pushButton_setMic->hide();
        ui.pushButton_addAnchor->hide();
        // Cleared before updateOptionButtons, as it is set before it when the host goes up, so the
        // refreshed buttons can go by the new state.
        mgr->m_hostOnMic = false;
        m_roomOptionPanel->updateOptionButtons();
    }
    refreshPrankAnchorLists();
}

// ---------------------------------------------------------------- the own connect-mic

void RLivePanel::sltRequestConnectMic(int connType)
{
    // Brings back the volumes saved when a ban set the sliders to 0; otherwise the user would go
    // on the mic muted.
    m_soundSlider.updateValue(m_savedSoundVolume);
    m_micSlider.updateValue(m_savedMicVolume);
    m_bgmSlider.updateValue(m_savedBgmVolume);
    RLiveMgr::getInstance()->applyMic(ownUserId(), connType);
}

void RLivePanel::sltConfirmRequestConnectMic(int connType, QString userId, bool bAgree)
{
    m_connectMicBroadcast.showRequest(userId, connType, nickNameOr(userId), bAgree);
    // (At the foot of the room's left column; the keys stay where the host types.)
    m_connectMicBroadcast.show();
}

void RLivePanel::sltAskMsgToConnetMic(QString nickName)
{
    m_connectMicResult->showResult(nickName);
    m_connectMicResult->show();
}

void RLivePanel::closeConnectMicCamera()
{
    // A stopped second view means there is no connect-mic picture to close. This makes a repeated
    // call harmless, as on the first opening of a camera or at the end of a voice call.
    if (m_secondVideo.isStopped()) {
        return;
    }
    rrARTCController::getInstance()->closeLocalCamera();
    // A running PK uses the same second view, so then just the local camera closes and the view
    // keeps rendering.
    if (!m_pkVideoOn) {
        m_secondVideo.stopRender();
        m_secondVideo.hide();
    }
    m_connectMicCamera = false;
    QWidget* container = ui.widget_cameraContainer;
    // Back to the top right corner: a container 640 wide and a strip 120 wide give x = 520, y = 0.
    m_connMicAvatars.move(container->width() - m_connMicAvatars.width(), 0);
    emit sigLocateLater();
}

void RLivePanel::sltConnectMicSwitchCamera(QString userId, int connType, QString cameraId)
{
    // Voice has no picture, so a camera change means nothing here. For video an empty camera id is
    // the request to close.
    if (connType == 1) {
        qInfo() << "RLivePanel::sltConnectMicSwitchCamera voice ignore" << userId << connType << cameraId;
        return;
    }
    if (cameraId.isEmpty()) {
        qInfo() << "RLivePanel::sltConnectMicSwitchCamera video close" << userId << connType << cameraId;
        closeConnectMicCamera();
        return;
    }
    qInfo() << "RLivePanel::sltConnectMicSwitchCamera video open" << userId << connType << cameraId;
    // Closes the running camera before opening the next, so a switch from one camera to another
    // does not leave the first one capturing.
    closeConnectMicCamera();
    rrARTCController* rtc = rrARTCController::getInstance();
    // The device is chosen and the view bound to the user before capture starts, so the first
    // frames already have a place to go.
    rtc->setLocalCamera(cameraId, true);
    m_secondVideo.show();
    m_secondVideo.startRender(userId);
    rtc->openLocalCamera();
    m_connectMicCamera = true;
    QWidget* container = ui.widget_cameraContainer;
    // The strip moves down by the badge's height so that it does not cover the badge.
    m_connMicAvatars.move(container->width() - m_connMicAvatars.width(), m_cameraBadge.height());
    emit sigLocateLater();
}

void RLivePanel::sltConnectMicPushStream(QString url)
{
    qInfo() << "RLivePanel::sltConnectMicPushStream" << url;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const int connType = mgr->m_connectMicType;
    // A video call without a chosen camera goes on without a picture. With one, the camera is
    // requested before the role switch below starts the sending.
    if (connType != 1 && !mgr->m_connectMicCameraId.isEmpty()) {
        emit mgr->sigConnectMicSwitchCamera(ownUserId(), connType, mgr->m_connectMicCameraId);
    }
    if (connType == 1) {
        rrARTCController::getInstance()->disableLocalVideo();
    }
    mgr->switchSdkRole(1).fail([] {});
    m_remoteMicVideo = true;
    QWidget* container = ui.widget_cameraContainer;
    m_connMicAvatars.move(container->width() - m_connMicAvatars.width(), m_cameraBadge.height());
}

void RLivePanel::sltConnectMicStopStream()
{
    qInfo() << "RLivePanel::sltConnectMicStopStream";
    RLiveMgr::getInstance()->switchSdkRole(2).fail([] {});
    closeConnectMicCamera();
    m_remoteMicVideo = false;
    QWidget* container = ui.widget_cameraContainer;
    // Repeated here because closeConnectMicCamera returns early for a voice call and would leave
    // the strip at its lowered position.
    m_connMicAvatars.move(container->width() - m_connMicAvatars.width(), 0);
}

// ---------------------------------------------------------------- PK state check

void RLivePanel::setPkClock(std::function<qint64()> nowMs)
{
    // Replaces the time source of the PK check, in milliseconds. An empty function goes back to
    // the system clock. Set it before the first heartbeat, since times from two clocks cannot be
    // compared.
    m_pkNowMs = std::move(nowMs);
}

void RLivePanel::notePkHeartbeat()
{
    m_pkHeartbeatMs = m_pkNowMs ? m_pkNowMs() : QDateTime::currentMSecsSinceEpoch();
    // Restarts the full interval, so the check fires only once heartbeats have stayed away that
    // long; while they keep coming faster, the server is not asked.
    if (m_pkCheckTimer) {
        m_pkCheckTimer->start(kPkCheckIntervalMs);
    }
}

void RLivePanel::endPkBySilence()
{
    endFight(RLiveMgr::getInstance());
}

void RLivePanel::sltPkCheck()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Captures this, so the reply handler may call it only after its guard check.
    const auto now = [this] { return m_pkNowMs ? m_pkNowMs() : QDateTime::currentMSecsSinceEpoch(); };
    // A heartbeat time of 0 means none has been noted, and then silence proves nothing. The limit
    // is inclusive: silence of exactly kPkHeartbeatSilenceMs ends the PK. The server is still
    // asked afterwards.
    if (m_pkHeartbeatMs > 0 && now() - m_pkHeartbeatMs >= kPkHeartbeatSilenceMs) {
        endPkBySilence();
    }
    const qint64 started = now();
    const QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    QPointer<RLivePanel> guard(this);
    mgr->getLiveRoomFightData(roomId)
        .timeout(s_pkFightDataTimeoutMs)
        .then([guard, now, started] {
            if (!guard) {
                return;
            }
            RLiveMgr* manager = RLiveMgr::getInstance();
            qInfo() << "sltPkCheck getLiveRoomFightData elapsed:" << now() - started << manager->m_fightData.state;
            // State 0 is a fight that is over. With any other state the PK goes on and the next
            // check decides again.
            if (manager->m_fightData.state == 0) {
                endFight(manager);
            }
        })
        .fail([guard] {
            if (!guard) {
                return;
            }
            // The manager answers "no fight" with a rejection after marking
            // the record: that is the server reporting the fight is over. Any
            // other failure (the time limit among them) leaves the PK as it is.
            RLiveMgr* manager = RLiveMgr::getInstance();
            if (manager->m_fightData.state == 0) {
                qInfo() << "sltPkCheck getLiveRoomFightData: no fight";
                endFight(manager);
            } else {
                qInfo() << "sltPkCheck getLiveRoomFightData failed, fight state" << manager->m_fightData.state;
            }
        });
}
