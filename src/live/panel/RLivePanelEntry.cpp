// The live window's room changes: entering another anchor's room (checked
// here, then parked as the live manager's pending entry while the current
// live closes), the entry itself and what it loads, union lives and host
// joins, and closing a live, which replays the pending room change.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "activity/rCloakPopup.h"
#include "activity/rLoveBox.h"
#include "kestra/FlashFrameCache.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveRequest.h"
#include "live/media/rrARTCController.h"
#include "os/FreeMemory.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RWsComm.h"
#include "room/audience/rPotentialUserBtnWidget.h"
#include "room/chat/RAmbienceGiftEffectWidget.h"
#include "room/chat/RChatList.h"
#include "room/chat/RMoveAnimation.h"
#include "room/chat/RScrollAnimation.h"
#include "room/chat/RTalentBroadCast.h"
#include "room/connectmic/RMicListItem.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/effects/RDynamicCarWidget.h"
#include "room/effects/RDynamicEnterWidget.h"
#include "room/gift/rFlashManager.h"
#include "room/gift/rGiftManager.h"
#include "room/mic/RHostSetVC.h"
#include "room/pk/RAboutWarPK.h"
#include "room/pk/RPkLevel.h"
#include "room/pk/RRandomMatching.h"
#include "room/pk/RWaitpkResponse.h"
#include "room/prank/RNewPrankMenuWidget.h"
#include "room/settings/RBlacklistWidget.h"
#include "room/settings/RRoomOptionPanel.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rUserListModel.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/OutsideText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

using livepanel::config;

using QtPromise::QPromise;

namespace {

// The refusals in refuseOpenUnionRequest pass false for modal; the other callers keep the default.
// A null parent is used where no window is at hand, as in the free lambdas.
void showTip(QWidget* parent, const QString& text, bool modal = true)
{
    MyMessageBox::showMessage(parent, QStringLiteral("提示"), text, modal);
}

// The room-base reply as the room checks read it: a failed state rejects with
// the shared error text, a reply without message with the plain text.
QString unionIdOfRoomBase(const RRServerResponse& response)
{
    RLiveRequest::checkState(response);
    if (!response.message) {
        // Thrown as a QString, so it passes the callers' first fail handler, which takes an
        // RRPromiseError, and lands in the second one, which logs it as "fail2". A caller that
        // chains on this function needs both handlers.
        throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
    }
    QString unionId;
    response.message->getString(QStringLiteral("unionId"), unionId, QString());
    return unionId;
}

// A union live or host join carried out at once: completes an empty union id
// from the room base. Never fails: a failed room base goes on unchanged.
QPromise<stOpenUnionLive> resolveUnionId(const stOpenUnionLive& info, const QString& slotName)
{
    // An id that is already there is trusted as it stands and costs no request; the caller still
    // gets a promise, so both cases continue the same way.
    if (!info.unionId.isEmpty()) {
        return QPromise<stOpenUnionLive>::resolve(info);
    }
    return RLiveMgr::getRoomBase(info.roomId)
        .then([info, slotName](const RRServerResponse& response) {
            if (response.state != 1 || !response.message) {
                throw QStringLiteral("%1 getRoomBase fail %2 %3")
                    .arg(slotName)
                    .arg(response.state)
                    .arg(response.message ? 1 : 0);
            }
            // The captured record is const inside the lambda, so the id goes into a copy. The
            // other fields, such as needPwd and jobId, travel on unchanged.
            stOpenUnionLive completed = info;
            response.message->getString(QStringLiteral("unionId"), completed.unionId, QString());
            return completed;
        })
        .fail([info, slotName] {
            qInfo() << qPrintable(slotName + QStringLiteral(" getRoomBase fail")) << info.roomId;
            // Returning a value from a fail handler turns the rejection into a fulfilled promise.
            // sltOpenUnionLivePure and sltHosterJoinRoomPure rely on this and attach no fail
            // handler of their own.
            return info;
        });
}

// Turns the outcome of a rank request into one log line. The fail handler takes no argument, so it
// catches a rejection of any type and nothing propagates further.
void logRankList(const QPromise<void>& request, const char* success, const char* failure)
{
    // Both texts are converted before the request answers, so the lambdas own their strings and do
    // not hold the caller's pointers.
    const QString ok = QString::fromUtf8(success);
    const QString fail = QString::fromUtf8(failure);
    request.then([ok] { qInfo() << ok; }).fail([fail] { qInfo() << fail; });
}

// A voice room is recognised by its id alone: "A123" is one, "123" is not. The comparison is
// case-sensitive, so "a123" counts as an ordinary room.
bool isVoiceRoom(const QString& roomId)
{
    return roomId.startsWith(QLatin1Char('A'));
}

} // namespace

// ---- entering another room ----

void RLivePanel::sltEnterRoomByPanel(stEnterRoom enterRoom)
{
    // The local checks run first and cost no request; what passes them goes through the room base
    // and the channel detail to applyEntryAccess. Until that last step neither the pending entry
    // nor m_panelEntering is touched, so a refusal on the way needs no undoing.
    const QString tag = QStringLiteral("RLivePanel::sltEnterRoomByPanel");
    qInfo() << "sltEnterRoomByPanel" << enterRoom.anchorId << enterRoom.roomId << enterRoom.unionId
            << enterRoom.videoUrl << enterRoom.bExtraFlag << enterRoom.bConfirmSwitch;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (enterRoom.roomId.isEmpty()) {
        qInfo() << qPrintable(tag + QStringLiteral(" ignore by room empty"));
        return;
    }
    if (isVoiceRoom(enterRoom.roomId)) {
        qInfo() << qPrintable(tag + QStringLiteral(" ignore by room audio"));
        showTip(nullptr, QStringLiteral("语音房领域未开拓，敬请期待~"));
        return;
    }
    // An entry with a stream address is refused, so whatever reaches applyEntryAccess through this
    // slot has an empty videoUrl.
    if (!enterRoom.videoUrl.isEmpty()) {
        qInfo() << qPrintable(tag + QStringLiteral(" ignore by url not support"));
        showTip(this, QStringLiteral("主播未开播"));
        return;
    }
    // Emitted after the refusals for an empty id, a voice room and a stream address, but before
    // the same-room check: asking for the room one is already in still sends this signal.
    emit mgr->sigShowVlivePanel();
    if (!mgr->m_roomId.isEmpty() && mgr->m_roomId == enterRoom.roomId) {
        qInfo() << qPrintable(tag + QStringLiteral(" ignore by room same"));
        showTip(this, QStringLiteral("您已在房间中~"));
        return;
    }
    // These two checks apply when the caller asks for them through bCheckOwnLive; without the flag
    // a running live does not stop the request here.
    if (enterRoom.bCheckOwnLive) {
        if (mgr->m_loginRole == 1 && mgr->m_hosterOnMic) {
            qInfo() << qPrintable(tag + QStringLiteral(" Hoster in live"));
            showTip(this, QStringLiteral("正在麦上，无法进入其他房间"));
            return;
        }
        // For login role 2, status 1 blocks the switch when the user is not in someone else's
        // room, and status 3 or 4 blocks it in either case. Status 1 with m_isInRoom set passes,
        // and so does status 2, since such a room can be left for another.
        const int state = mgr->m_liveStatus;
        if (mgr->m_loginRole == 2 && ((state == 1 && !mgr->m_isInRoom) || state == 3 || state == 4)) {
            qInfo() << qPrintable(tag + QStringLiteral(" Anchor in live"));
            showTip(this, QStringLiteral("正在开播，无法进入其他房间"));
            return;
        }
    }
    // In a channel the wanted anchor may already be on air although the room id of the request
    // differs, so the anchor is looked up too, both in the list of live anchors and as the current
    // one. An empty anchor id skips the check, as it could match an empty m_liveAnchorId.
    if (!mgr->m_unionId.isEmpty() && mgr->m_liveMode == 2 && !enterRoom.anchorId.isEmpty()
        && (mgr->m_liveAnchorIds.contains(enterRoom.anchorId) || mgr->m_liveAnchorId == enterRoom.anchorId)) {
        qInfo() << qPrintable(tag + QStringLiteral(" ignore by anchor same"));
        showTip(this, QStringLiteral("您已在房间中~"));
        return;
    }
    // Asked after the refusals above, so the user is not asked to confirm a switch that would be
    // turned down anyway. Whatever answer is not Yes, closing the box included, keeps the current
    // room.
    if (enterRoom.bConfirmSwitch
        && MyMessageBox::execMessage(
               this, QStringLiteral("提示"), QStringLiteral("是否退出当前直播间，前往对方直播间？"))
            != QDialogButtonBox::Yes) {
        return;
    }
    // Read after the question, because the question waits for the user and another entry may have
    // been accepted meanwhile. applyEntryAccess sets the flag; sltEnterRoom clears it when its
    // chain ends, and sltCloseLiveRoom and resetAfterLeave clear it when no room change is
    // pending.
    if (mgr->m_panelEntering) {
        qInfo() << qPrintable(tag + QStringLiteral(" ignore by reenter"));
        return;
    }
    // The answers arrive later and the window may be gone by then. The lambdas therefore hold a
    // QPointer, which turns null with the window, and test it before touching members; the other
    // requests of the panel do the same.
    QPointer<RLivePanel> guard(this);
    RLiveMgr::getRoomBase(enterRoom.roomId)
        .then([enterRoom, tag](const RRServerResponse& response) {
            const QString unionId = unionIdOfRoomBase(response);
            // A differing union id is logged and does not stop the entry. The lookup below goes on
            // with the id the server gave, not with the one in the request.
            if (!enterRoom.unionId.isEmpty() && unionId != enterRoom.unionId) {
                qInfo() << qPrintable(tag + QStringLiteral(" unionId exception")) << enterRoom.roomId
                        << enterRoom.unionId << unionId;
            }
            // Returning the promise chains it: the next handler runs once the channel detail is
            // there, and a rejection of this second request ends in the same fail handlers as one
            // of the first.
            return RLiveMgr::getUnionInfo(unionId, enterRoom.roomId);
        })
        .then([guard, enterRoom](const stChannelDetail& channel) {
            if (guard) {
                guard->applyEntryAccess(enterRoom, channel);
            }
        })
        .fail([enterRoom, tag](const RRPromiseError& error) {
            qInfo() << qPrintable(tag + QStringLiteral(" getRoomBase fail1")) << error.getText() << error.getCode()
                    << enterRoom.roomId;
        })
        .fail([enterRoom, tag](const QString& text) {
            qInfo() << qPrintable(tag + QStringLiteral(" getRoomBase fail2")) << text << enterRoom.roomId;
        });
}

// The channel's access rule for the entry; when it lets the user in, the
// entry becomes the pending one and the current live is asked to close.
void RLivePanel::applyEntryAccess(const stEnterRoom& entry, const stChannelDetail& channel)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Of the access states, 2 refuses the user and 3 asks for a password; any other value lets the
    // entry go on without one.
    if (channel.enterState == 2) {
        showTip(nullptr, QStringLiteral("管理员设置游客不能访问这个频道,您无法进入"));
        return;
    }
    const bool locked = channel.enterState == 3;
    if (locked) {
        m_roomPassword2.setRoomId(entry.roomId, false);
        // Giving up the password dialog ends the entry while nothing has been changed yet: the
        // follow button, m_panelEntering and the pending entry are all set further down.
        if (m_roomPassword2.exec() < 1) {
            return;
        }
    } else {
        // A password left from an earlier room must not travel on. openUnionLiveCore, for one,
        // skips its prompt when m_roomPassword is not empty.
        mgr->m_roomPassword.clear();
    }
    m_followButton.setEnabled(false);
    m_followButton.hide();
    qInfo() << "RLivePanel::sltEnterRoomByPanel";
    // From here on sltEnterRoomByPanel drops further requests. The flag stays set across the whole
    // change, through closing the current live, the replay and the new entry.
    mgr->m_panelEntering = true;

    stPendingEntry pending;
    pending.pending = true;
    pending.anchorId = entry.anchorId;
    pending.roomId = entry.roomId;
    // Taken from the channel detail rather than from the request, whose union id may be empty or
    // differ from the server's, as the check in sltEnterRoomByPanel allows.
    pending.unionId = channel.unionId;
    pending.streamUrl = entry.videoUrl;
    pending.bCheckFightRoom = entry.bExtraFlag;
    if (locked) {
        // The password is copied into the record, so it does not depend on what happens to the
        // manager's field while the current live closes. replayPendingEntry writes it back just
        // before the entry.
        pending.password = mgr->m_roomPassword;
    }
    // Must be stored before sigCloseLiveRoom is emitted. sltCloseLiveRoom looks at the pending
    // flag, and with live status 0 it replays at once; finding nothing pending, it would clear
    // m_panelEntering and the entry would be lost.
    mgr->m_pendingEntry = pending;

    // A connect-mic in progress is ended before the room is left. When the connected user is this
    // one the link is cut; in any other case, an empty user id included, the own request of that
    // type is withdrawn through refuseMic.
    if (mgr->m_connectMicType > 0) {
        const QString userId = config("userId");
        if (!mgr->m_connectMicUserId.isEmpty() && mgr->m_connectMicUserId == userId) {
            mgr->disconnectMic(mgr->m_connectMicUserId, mgr->m_connectMicPosition, false, true);
        } else {
            emit mgr->sigCloseConnectMicBroadCast();
            mgr->refuseMic(userId, mgr->m_connectMicType, true);
        }
    }
    emit mgr->sigCloseConnectMicBroadCastFull();
    emit mgr->sigCloseLiveRoom(true);
}

// Entry by anchor id alone: the room id is derived from it, and the fields not set here keep the
// record's defaults. The result runs through the same checks as any other request.
void RLivePanel::sltEnterRoomByPanelExt(QString anchorId, bool bCheckFightRoom)
{
    stEnterRoom entry;
    entry.anchorId = anchorId;
    entry.roomId = RLiveMgr::toLpRoomId(anchorId);
    entry.bExtraFlag = bCheckFightRoom;
    sltEnterRoomByPanel(entry);
}

void RLivePanel::beginRoomEntry()
{
    // Counts entries so that late answers can be told apart. A request notes the value when it is
    // sent, say 4; if another room is entered before the answer comes, the counter stands at 5 and
    // the handler drops the answer. It has to rise before the new room's requests go out.
    ++m_roomEntries;
    // Nothing of the room left shows in the next one's header; what the next
    // room's answers carry fills it.
    clearAnchorHeader(false);
    // The potential-user button is the host's own; another room never shows it.
    ui.widget_potentialUser->stopFlash();
    ui.widget_potentialUser->hide();
}

// Carries out an entry: clear what the last room showed, ask who is live in the room, then enter
// it and hand over to enteredRoom or enterRoomFailed. Access was checked earlier by
// applyEntryAccess for entries that came through the panel, so no password or channel rule is
// looked at here.
void RLivePanel::sltEnterRoom(stEnterRoom enterRoom)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    m_enterRoomId = enterRoom.roomId;
    m_enterAnchorId = enterRoom.anchorId;
    beginRoomEntry();
    refreshPanelPage(!enterRoom.unionId.isEmpty());
    sendToGiftChatWeb(QJsonObject { { QStringLiteral("type"), 0 } }); // the last room's gift messages go
    sltSetLabelLocation(QString());

    QPointer<RLivePanel> guard(this);
    // The finally at the end of this chain clears m_panelEntering on success and on failure alike.
    // It goes through the manager and not through the guard, so the flag is also released when the
    // window has been destroyed in between.
    mgr->getLiveRoomLiveUserId(enterRoom.roomId, enterRoom.unionId)
        .then([guard, enterRoom](const QString& anchorId) {
            // The anchor id the server names wins over the requested one; a difference is just
            // logged.
            if (!enterRoom.anchorId.isEmpty() && anchorId != enterRoom.anchorId) {
                qInfo() << "RLivePanel::sltEnterRoom anchorId exception" << enterRoom.roomId << enterRoom.unionId
                        << enterRoom.anchorId << anchorId;
            }
            if (!guard) {
                // Both returns of this lambda must have the same type, hence a resolved void
                // promise in place of a bare return.
                return QPromise<void>::resolve();
            }
            // Kept for enteredRoom, which reads m_entryAnchorId after enterLive has answered.
            // resetAfterLeave empties the three fields when the room is left.
            guard->m_entryAnchorId = anchorId;
            guard->m_entryRoomId = enterRoom.roomId;
            guard->m_entryUnionId = enterRoom.unionId;
            // The room's anchor is known before the entry reads the room's
            // history: a line there is the anchor's own (a prank menu) only
            // when it comes from this anchor, not from the previous room's.
            RLiveMgr::getInstance()->m_roomAnchorId = anchorId;
            guard->closeCamera();
            return RLiveMgr::getInstance()
                ->enterLive(enterRoom.roomId, enterRoom.unionId)
                .then([guard, enterRoom](const stEnterRoom& entered) {
                    if (guard) {
                        guard->enteredRoom(enterRoom, entered);
                    }
                })
                .fail([guard](const RRPromiseError& error) {
                    if (guard) {
                        guard->enterRoomFailed(error.getText(), error.getCode());
                    }
                });
        })
        .finally([] { RLiveMgr::getInstance()->m_panelEntering = false; })
        .fail([] {}); // every failure was reported above
    // These two lists are requested right away and do not wait for the entry above to finish.
    getPrankSoundAnchorList();
    getDragonBoatAnchorList();
}

// Takes the window back after enterLive was rejected: the room is left again, the live list
// returns to the page refreshPanelPage(true) would show, and the header beginRoomEntry had emptied
// gets the own data back.
void RLivePanel::enterRoomFailed(const QString& text, int code)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The failed entry is followed by a leave, so the manager does not stay half inside the room.
    // A failure of the leave itself is logged and changes nothing here.
    RLiveRequest::logFailures(mgr->leaveRoom(), QStringLiteral("RLivePanel::sltEnterRoom leaveRoom"));
    emit mgr->sigResetRoomSearch();
    emit mgr->sigGotoMicListTab();
    emit mgr->sigClearSearchAnchorList();
    ui.stackedWidget_liveList->setCurrentIndex(0);
    ui.widget_micList->show();
    QMetaObject::invokeMethod(ui.widget_liveRoomChat, "sigSplitterLater");
    qInfo() << "连麦进入房间失败" << text << code;
    showOwnHeader();
    // These three codes end the entry without a message box; the log line above records them all
    // the same, so a silent failure can still be found there.
    if (code != 2000 && code != 3022 && code != 3073) {
        MyMessageBox::showMessage(this, QStringLiteral("错误"), text);
    }
}

// The room is entered: connections, header, members, ranks and the anchor.
void RLivePanel::enteredRoom(const stEnterRoom& request, stEnterRoom entered)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The reply's room id replaces the requested one when it has one; the requests below use the
    // result. Nothing else is read from the reply: the extra text and the extra flag come from the
    // request.
    QString roomId = request.roomId;
    if (!entered.roomId.isEmpty()) {
        roomId = entered.roomId;
    }
    refreshRoomInfo();
    mgr->m_roomAnchorId = m_entryAnchorId;

    bool isSelf = false;
    const QString anchorId = mgr->getLiveAnchorIdAndSelf(&isSelf);
    if (anchorId.isEmpty()) {
        checkConcernState();
    }
    QPointer<RLivePanel> guard(this);
    // The finally shows the anchor's data whether or not the list could be loaded. It passes a
    // rejection on, so the empty fail behind it is needed to end the chain.
    rUserInfoManager::getInstance()
        ->requestUserOptList(anchorId, true)
        .finally([anchorId, isSelf] { emit RLiveMgr::getInstance()->sigShowUserInfoEx(anchorId, isSelf); })
        .fail([] {});
    RLiveRequest::logFailures(mgr->getAnchorFightInfo(anchorId), QStringLiteral("getAnchorFightInfo fail"));
    // In someone else's room the own income notices do not reach the header.
    connectRoomBroadcasts(false);
    mgr->m_welcomeWords.clear();

    const QString configRoomId = config("roomId");
    // An empty union id means a personal room, anything else a channel. The two branches load
    // similar things but differ in where the anchor comes from: a personal room has the one found
    // in sltEnterRoom, a channel must load its live list first.
    if (mgr->m_unionId.isEmpty()) {
        m_liveGradeButton.refresh();
        mgr->getCurrentAnchorLevel()
            .then([guard, entries = m_roomEntries](const RRServerResponse& response) {
                // The order of the conditions matters: the window must exist and still be in the
                // same room before the button is given the reply. It is expanded when
                // showCurrentLevel returns true.
                if (guard && guard->m_roomEntries == entries && guard->m_liveGradeButton.showCurrentLevel(response)) {
                    guard->m_liveGradeButton.expand();
                }
            })
            .fail([] {});
        mgr->refreshRoomMembers(configRoomId)
            .then([] { qInfo() << "获取已存在直播间的观众信息完成"; })
            .fail([](const RRPromiseError& error) { showTip(nullptr, error.getText()); })
            .fail([] { showTip(nullptr, QStringLiteral("获取在线列表失败")); });
        m_tyrantButton.show();
        m_nobilityButton.show();
        logRankList(
            mgr->getLiveRoomRankList(roomId, 16, 1, 1), "初始化获取豪客日榜信息成功", "初始化获取豪客日榜信息失败");
        RLiveMgr::getLiveUserInfo(m_entryAnchorId, roomId)
            .then([guard, entries = m_roomEntries](const RRServerResponse& reply) {
                if (guard) {
                    guard->showTodayContribution(entries, reply.state, reply.message, ContributionAnchor,
                        QStringLiteral("RLivePanel::sltEnterRoom"));
                }
            })
            .fail([] { qInfo() << "获取主播信息失败"; });
        emit mgr->sigUpdateFansGroupData();
        // A fight the manager already knows of is laid out at once. The request below repeats the
        // layout when its data arrives, so a fight not known yet appears then.
        if (mgr->m_fightData.type > 0) {
            applyFightState();
            locateWidgets();
            notePkHeartbeat(); // a running PK is watched from the entry on
        }
        // A PK that runs in the room comes on screen with its fight data.
        RLiveRequest::logFailures(mgr->getLiveRoomFightData(roomId).then([guard] {
            if (guard) {
                guard->applyFightState();
                guard->locateWidgets();
            }
        }),
            QStringLiteral("getLiveRoomFightData fail"));
    } else {
        refreshRoomBase(roomId, mgr->m_unionId);
        mgr->refreshRoomMembers(configRoomId)
            .then([] {
                qInfo() << "获取已存在直播间的观众信息完成";
                // Sent after the members are loaded and not together with the request, so
                // receivers can count on a refreshed member list. A failed request sends nothing.
                emit RLiveMgr::getInstance()->sigGetOriginUnionFinished();
            })
            .fail([] {});
        m_liveGradeButton.refresh();
        mgr->getAnchorsLevel(false);
        logRankList(
            mgr->getLiveRoomRankList(roomId, 19, 1, 1), "初始化获取豪客场榜信息成功", "初始化获取豪客场榜信息失败");
        // requestLiveAnchorData reads m_liveAnchorId, so it has to wait until the live list has
        // been answered. The entry counter drops the answer if the user has moved on to another
        // room meanwhile.
        mgr->getLiveRoomLiveListPromise(roomId)
            .then([guard, roomId, entries = m_roomEntries] {
                if (guard && guard->m_roomEntries == entries) {
                    guard->requestLiveAnchorData(roomId, ContributionAnchor);
                }
            })
            .fail([] {});
        emit mgr->sigUpdateFansGroupData();
        // A first statement from what is known now; requestLiveAnchorData looks again once the
        // live list has arrived and repeats the signal if there is still no anchor.
        if (mgr->m_liveAnchorId.isEmpty()) {
            emit mgr->sigShowLabelNoAnchor(true);
        }
    }
    // True here, for a room entered as a viewer; hosterJoined passes false for a union live or a
    // host join.
    sltSetPanelStatusInOpenLive(true);
    if (!request.extraText.isEmpty()) {
        emit mgr->sigOpenBrowser(request.extraText, true);
    }
    emit sigAfterEnterRoom(request.bExtraFlag);
}

// After the live list of a channel room: the list buttons, or the no-anchor
// view, and the live anchor's PK figures.
void RLivePanel::requestLiveAnchorData(const QString& roomId, int variant)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The anchor id is read when this runs, not handed in, so the caller must have refreshed the
    // live list before. With an anchor the rank buttons appear and the contribution is loaded;
    // variant is passed on to showTodayContribution unchanged.
    if (!mgr->m_liveAnchorId.isEmpty()) {
        m_tyrantButton.show();
        m_nobilityButton.show();
        QPointer<RLivePanel> guard(this);
        RLiveMgr::getLiveUserInfo(mgr->m_liveAnchorId, roomId)
            .then([guard, variant, entries = m_roomEntries](const RRServerResponse& reply) {
                if (guard) {
                    guard->showTodayContribution(entries, reply.state, reply.message, variant,
                        QStringLiteral("RLivePanel::requestLiveAnchorData"));
                }
            })
            .fail([] { qInfo() << "获取主播信息失败"; });
    } else {
        emit mgr->sigShowLabelNoAnchor(true);
    }
    RLiveRequest::logFailures(mgr->getAnchorFightInfo(mgr->m_liveAnchorId), QStringLiteral("getAnchorFightInfo fail"));
}

// Shows the fitting list page and records who is live in the room, without entering it: the entry
// counter does not rise and no enterLive is sent. The fields are written together once the anchor
// id is known.
void RLivePanel::sltEnterRoomResult(stEnterRoom enterRoom)
{
    refreshPanelPage(!enterRoom.unionId.isEmpty());
    QPointer<RLivePanel> guard(this);
    const QString roomId = enterRoom.roomId;
    const QString unionId = enterRoom.unionId;
    RLiveMgr::getInstance()->getLiveRoomLiveUserId(roomId, unionId).then([guard, roomId, unionId](const QString& id) {
        if (guard) {
            guard->m_entryAnchorId = id;
            guard->m_entryRoomId = roomId;
            guard->m_entryUnionId = unionId;
        }
    });
}

// The password arrives here and waits in the manager. applyEntryAccess and
// storePendingUnionRequest copy it into the pending entry, and openUnionLiveCore tests whether it
// is empty.
void RLivePanel::sltInputRoomPassword(QString roomPassword)
{
    RLiveMgr::getInstance()->m_roomPassword = roomPassword;
}

void RLivePanel::sltAfterEnterRoom(bool bCheckFightRoom)
{
    const QSharedPointer<rUserInfo> me = rUserInfoManager::getInstance()->getMyUserInfo();
    if (!me) {
        qInfo() << "登陆用户信息异常";
        return;
    }
    if (bCheckFightRoom) {
        // The bubble text is HTML, so the nickname is escaped; a name containing "<" would
        // otherwise be read as markup.
        insertSystemBubbleMsg(QStringLiteral("<font color = #FFFFFF >%1 通过查房来了直播间</font>")
                                  .arg(outsidetext::escaped(me->getNickName())),
            QString(), QString(), nullptr);
    }
}

// The page of the live list for a channel or a personal room.
void RLivePanel::refreshPanelPage(bool bUnion)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    emit mgr->sigResetRoomSearch();
    emit mgr->sigGotoMicListTab();
    emit mgr->sigClearSearchAnchorList();
    // A channel gets page 0 with the mic list, a personal room page 1 without it. enterRoomFailed
    // and resetAfterLeave set the channel form by hand, so a change of the page order has to be
    // made there as well.
    ui.stackedWidget_liveList->setCurrentIndex(bUnion ? 0 : 1);
    ui.widget_micList->setVisible(bUnion);
    // Invoked by name through the meta-object system. Renaming the signal in the chat widget still
    // compiles, but the call then fails at run time with nothing more than a warning.
    QMetaObject::invokeMethod(ui.widget_liveRoomChat, "sigSplitterLater");
}

// Runs twice for one leave: in leaveAndReset before the server is asked, and again in
// resetAfterLeave for connections made in between. Disconnecting what is not connected does
// nothing, so the repetition does no harm.
void RLivePanel::disconnectRoomSignals()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    disconnect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &RLivePanel::sltRecvBroadCast);
    disconnect(mgr, &RLiveMgr::sigSendGiftBroadCast, this, &RLivePanel::sltSendGiftBroadCast);
    disconnect(mgr, &RLiveMgr::sigGiftBroadCast, this, &RLivePanel::sltGiftBroadCast);
}

// ---- union lives and host joins ----

namespace {

// The channel chosen in a union chooser as the record of a union live or host
// join; false (logged) when the chooser's rows no longer name a channel.
bool chosenChannel(int unionRow, int roomRow, const char* tag, stOpenUnionLive& info)
{
    const QVector<stUnionInfo>& unions = RLiveMgr::getInstance()->m_unionList;
    // The rows come from the chooser while the list belongs to the manager, so they may no longer
    // fit. The union row must be checked before at(unionRow) is evaluated, which the short-circuit
    // order ensures. With two unions, rows -1 and 2 are both refused.
    if (unionRow < 0 || unionRow >= unions.size() || roomRow < 0 || roomRow >= unions.at(unionRow).rooms.size()) {
        qInfo() << tag << "no channel chosen" << unionRow << roomRow;
        return false;
    }
    const stUnionInfo& chosen = unions.at(unionRow);
    info.roomId = chosen.rooms.at(roomRow).roomId;
    info.unionId = chosen.unionId;
    // 1 or 0 states that the answer is known. startUnionLive treats -1 as not known and asks the
    // channel first.
    info.needPwd = chosen.rooms.at(roomRow).needPwd ? 1 : 0;
    // Marks the request as coming from the window's own chooser. openUnionLiveCore and
    // hosterJoinRoomCore then disable the matching button for the duration of the entry and enable
    // it again on failure.
    info.fromChooser = true;
    return true;
}

} // namespace

void RLivePanel::sltOpenUnionLive()
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    // With the cloak on, the user is asked first: Cancel ends the start, any other answer switches
    // the cloak off before the live is opened.
    if (users->isMyCloakOn()) {
        rCloakPopup popup(this);
        if (popup.execWithText(QString(), QString(), QString()) == QMessageBox::Cancel) {
            return;
        }
        users->updateWarriorCloak(false);
    }
    stOpenUnionLive info;
    if (!chosenChannel(m_unionLivePanel.m_unionRow, m_unionLivePanel.m_channelRow, "sltOpenUnionLive", info)) {
        return;
    }
    // chosenChannel has just checked this row against the same list, so at() stays in range. With
    // the job and the password state both known, the core can be called without going through
    // startUnionLive.
    info.jobId = RLiveMgr::getInstance()->m_unionList.at(m_unionLivePanel.m_unionRow).jobId;
    openUnionLiveCore(info);
}

// No job id is looked up as in sltOpenUnionLive, because hosterJoinRoomCore reads neither the job
// nor the password state.
void RLivePanel::sltHosterJoinRoom()
{
    stOpenUnionLive info;
    if (chosenChannel(m_hosterLivePanel.m_unionRow, m_hosterLivePanel.m_channelRow, "sltHosterJoinRoom", info)) {
        hosterJoinRoomCore(info);
    }
}

// The checks a request from elsewhere passes first; true when refused.
bool RLivePanel::refuseOpenUnionRequest(const stOpenUnionLive& info, const QString& slotName)
{
    if (info.roomId.isEmpty()) {
        qInfo() << qPrintable(slotName + QStringLiteral(" ignore by roomId empty"));
        return true;
    }
    if (isVoiceRoom(info.roomId)) {
        qInfo() << qPrintable(slotName + QStringLiteral(" ignore by room audio"));
        showTip(this, QStringLiteral("语音房领域未开拓，敬请期待~"), false);
        return true;
    }
    const QString current = RLiveMgr::getInstance()->m_roomId;
    if (!current.isEmpty() && current == info.roomId) {
        qInfo() << qPrintable(slotName + QStringLiteral(" ignore by room same"));
        showTip(this, QStringLiteral("您已在房间中~"), false);
        return true;
    }
    return false;
}

// Parks a union live or a host join and asks for the current live to be closed. Just the room id
// is kept, not the union id; the replayed request has it completed by resolveUnionId. A new record
// replaces one still waiting, so the last request is the one carried out.
void RLivePanel::storePendingUnionRequest(const stOpenUnionLive& info, bool hostJoin, bool withPassword)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    qInfo() << (hostJoin ? "RLivePanel::sltHosterJoinRoomExt" : "RLivePanel::sltOpenUnionLiveExt") << info.roomId;
    stPendingEntry pending;
    pending.pending = true;
    if (hostJoin) {
        pending.hostJoinRoomId = info.roomId;
    } else {
        pending.unionLiveRoomId = info.roomId;
        if (withPassword) {
            pending.password = mgr->m_roomPassword;
        }
    }
    mgr->m_pendingEntry = pending;
    // After the record is stored, since the closing code decides by its pending flag whether
    // something is to be replayed.
    emit mgr->sigCloseLiveRoom(true);
}

// A union live requested from elsewhere: checked against the channel's access rule like an entry
// in applyEntryAccess, then parked until the current live is closed.
void RLivePanel::sltOpenUnionLiveExt(stOpenUnionLive info)
{
    const QString tag = QStringLiteral("sltOpenUnionLiveExt");
    if (refuseOpenUnionRequest(info, tag)) {
        return;
    }
    QPointer<RLivePanel> guard(this);
    RLiveMgr::getRoomBase(info.roomId)
        .then([info, tag](const RRServerResponse& response) {
            const QString unionId = unionIdOfRoomBase(response);
            if (!info.unionId.isEmpty() && unionId != info.unionId) {
                qInfo() << qPrintable(tag + QStringLiteral(" unionId exception")) << info.roomId << info.unionId
                        << unionId;
            }
            return RLiveMgr::getUnionInfo(unionId, info.roomId);
        })
        .then([guard, info, tag](const stChannelDetail& channel) {
            if (!guard) {
                return;
            }
            RLiveMgr* mgr = RLiveMgr::getInstance();
            // Checked again, although refuseOpenUnionRequest did so: two server answers lie in
            // between, and the user may have reached this very room by then.
            if (!mgr->m_roomId.isEmpty() && mgr->m_roomId == info.roomId) {
                qInfo() << qPrintable(tag + QStringLiteral(" ignore by room same"));
                return;
            }
            if (channel.enterState == 2) {
                showTip(guard, QStringLiteral("管理员设置游客不能访问这个频道,您无法进入"));
                return;
            }
            const bool locked = channel.enterState == 3;
            if (locked) {
                guard->m_roomPassword2.setRoomId(info.roomId, false);
                if (guard->m_roomPassword2.exec() <= 0) {
                    return;
                }
            } else {
                mgr->m_roomPassword.clear();
            }
            // Passing locked makes the record take over the password just typed. For an open room
            // the field was emptied above and no password is stored.
            guard->storePendingUnionRequest(info, false, locked);
        })
        .fail([info, tag](const RRPromiseError& error) {
            qInfo() << qPrintable(tag + QStringLiteral(" getRoomBase fail1")) << error.getText() << error.getCode()
                    << info.roomId;
        })
        .fail([info, tag](const QString& text) {
            qInfo() << qPrintable(tag + QStringLiteral(" getRoomBase fail2")) << text << info.roomId;
        });
}

// Parked without asking the channel: neither an access state nor a password is looked at for a
// host join, here or in hosterJoinRoomCore.
void RLivePanel::sltHosterJoinRoomExt(stOpenUnionLive info)
{
    if (refuseOpenUnionRequest(info, QStringLiteral("sltHosterJoinRoomExt"))) {
        return;
    }
    storePendingUnionRequest(info, true, false);
}

// Starts a union live at once, without closing or parking anything. Requests that
// replayPendingEntry sends had their same-room and voice-room checks before they were parked, so
// just an empty room id is refused here.
void RLivePanel::sltOpenUnionLivePure(stOpenUnionLive info)
{
    const QString tag = QStringLiteral("sltOpenUnionLivePure");
    if (info.roomId.isEmpty()) {
        qInfo() << qPrintable(tag + QStringLiteral(" ignore by roomId empty"));
        return;
    }
    QPointer<RLivePanel> guard(this);
    resolveUnionId(info, tag).then([guard](const stOpenUnionLive& completed) {
        if (guard) {
            guard->startUnionLive(completed);
        }
    });
}

// The counterpart of sltOpenUnionLivePure for a host join. It goes straight to the core, as no
// password state or job has to be known.
void RLivePanel::sltHosterJoinRoomPure(stOpenUnionLive info)
{
    const QString tag = QStringLiteral("sltHosterJoinRoomPure");
    if (info.roomId.isEmpty()) {
        qInfo() << qPrintable(tag + QStringLiteral(" ignore by roomId empty"));
        return;
    }
    QPointer<RLivePanel> guard(this);
    resolveUnionId(info, tag).then([guard](const stOpenUnionLive& completed) {
        if (guard) {
            guard->hosterJoinRoomCore(completed);
        }
    });
}

// A union live whose password state or job is not known asks the channel first.
void RLivePanel::startUnionLive(const stOpenUnionLive& info)
{
    // -1 stands for not known. With needPwd 0 and jobId 5 the live starts at once; with needPwd 1
    // and jobId -1 the channel is asked first, and both values are then taken from its answer.
    if (info.needPwd != -1 && info.jobId != -1) {
        openUnionLiveCore(info);
        return;
    }
    QPointer<RLivePanel> guard(this);
    RLiveMgr::getUnionInfo(info.unionId, info.roomId)
        .then([guard, info](const stChannelDetail& channel) {
            if (!guard) {
                return;
            }
            // Built anew, with the three fields that must survive copied one by one. A field added
            // to stOpenUnionLive has to be copied here too, or it falls back to its default on
            // this path.
            stOpenUnionLive completed;
            completed.roomId = info.roomId;
            completed.unionId = info.unionId;
            completed.fromChooser = info.fromChooser;
            completed.needPwd = channel.enterState == 3 ? 1 : 0;
            completed.jobId = channel.jobId;
            guard->openUnionLiveCore(completed);
        })
        .fail([] {}); // a failed channel lookup ends the request without a word
}

// The step all union lives pass through, from the chooser or replayed. Camera and header are
// touched after the password question, so giving up there has just the button to restore; from
// enterRoom on, unionLiveFailed does the undoing.
void RLivePanel::openUnionLiveCore(stOpenUnionLive info)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (info.fromChooser) {
        // A disabled button means a start from the chooser is already under way, so a second click
        // is dropped. Requests that do not come from the chooser leave the button alone.
        if (!m_openUnionLiveButton || !m_openUnionLiveButton->isEnabled()) {
            return;
        }
        m_openUnionLiveButton->setEnabled(false);
    }
    refreshPanelPage(true);
    // Jobs 0 to 8 enter a locked channel without a password: job 8 is let in, job 9 is asked, and
    // so is a job of -1.
    const bool jobFreesPassword = info.jobId >= 0 && info.jobId <= 8;
    // A password that is already stored, such as one put back by replayPendingEntry, is used as it
    // is and the user is not asked a second time.
    if (info.needPwd == 1 && !mgr->m_isWhiteHorse && !jobFreesPassword && mgr->m_roomPassword.isEmpty()) {
        m_roomPassword1.setRoomId(info.roomId, false);
        if (m_roomPassword1.exec() <= 0) {
            if (info.fromChooser && m_openUnionLiveButton) {
                m_openUnionLiveButton->setEnabled(true);
            }
            return;
        }
    }
    if (m_mainVideo) {
        m_mainVideo->stopRender();
    }
    if (info.fromChooser) {
        qDebug() << "unionRow:" << m_unionLivePanel.m_unionRow << "channelRow" << m_unionLivePanel.m_channelRow;
    }
    // The camera is closed before the room is entered; unionLiveFailed opens it again if the entry
    // does not succeed.
    closeCamera();
    beginRoomEntry();
    QPointer<RLivePanel> guard(this);
    mgr->enterRoom(info.roomId, info.unionId, m_liveTitleEdit ? m_liveTitleEdit->text() : QString(), QString())
        .then([guard, info] {
            if (guard) {
                guard->unionLiveEntered(info);
            }
        })
        .fail([guard, info](const RRPromiseError& error) {
            if (guard) {
                guard->unionLiveFailed(info, error.getText(), error.getCode());
            }
        });
}

// Undoes what openUnionLiveCore did before the entry: the header comes back, the chooser's button
// can be used again and the camera is reopened. Code 2000 shows no message box, but the restoring
// is done for it too.
void RLivePanel::unionLiveFailed(const stOpenUnionLive& info, const QString& text, int code)
{
    RLiveRequest::logFailures(
        RLiveMgr::getInstance()->leaveRoom(), QStringLiteral("RLivePanel::openUnionLiveCore leaveRoom"));
    showOwnHeader();
    if (code != 2000) {
        MyMessageBox::showMessage(this, QStringLiteral("错误"), text, false);
    }
    if (info.fromChooser && m_openUnionLiveButton) {
        m_openUnionLiveButton->setEnabled(true);
    }
    openCamera();
}

void RLivePanel::unionLiveEntered(const stOpenUnionLive& info)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Read now and captured as a value, because the upload below answers later, when the check box
    // may have changed or be gone with the window. A missing check box counts as not checked.
    const bool keepAspect = m_orientationCheck && m_orientationCheck->isChecked();
    mgr->uploadCover(RLiveMgr::toLpRoomId(config("userId")), mgr->m_coverPath)
        .then([keepAspect](bool uploaded) {
            // An upload that answers false skips the cover change but the aspect ratio is still
            // set. A rejected upload goes to the fail handler, and then neither is done.
            if (uploaded) {
                RLiveRequest::logFailures(RLiveMgr::changeLiveCover(true), QStringLiteral("changeLiveCover fail"));
            }
            const auto video = rrARTCController::getInstance()->videoEncoderConfiguration();
            // Keeping the aspect gives type 0; otherwise the type follows from the width and
            // height the video encoder is configured with at this moment.
            const int type = keepAspect ? 0 : rrARTCController::aspectRatioType(video.width, video.height);
            RLiveRequest::logFailures(LiveRoomCmd_setAspectRatioType(type), QStringLiteral("setAspectRatioType fail"));
        })
        .fail([] { qInfo() << "uploadCover fail"; });
    // Does not wait for the cover: the room is already entered, and a slow upload must not hold
    // back its header and members.
    hosterJoined(info.roomId, info.unionId);
    RLiveRequest::logFailures(mgr->getPCRoomWelcomeWord(config("userId")), QStringLiteral("getPCRoomWelcomeWord fail"));
}

// Enters a channel as host. Compared with openUnionLiveCore there is no password question, no
// camera handling and no title; the button serves as the same lock against a second click.
void RLivePanel::hosterJoinRoomCore(stOpenUnionLive info)
{
    if (info.fromChooser) {
        if (!m_hosterJoinRoomButton || !m_hosterJoinRoomButton->isEnabled()) {
            return;
        }
        m_hosterJoinRoomButton->setEnabled(false);
        qDebug() << "unionRow:" << m_hosterLivePanel.m_unionRow << "channelRow" << m_hosterLivePanel.m_channelRow;
    }
    beginRoomEntry();
    QPointer<RLivePanel> guard(this);
    RLiveMgr::getInstance()
        ->enterRoom(info.roomId, info.unionId, QString(), QString())
        .then([guard, info] {
            if (guard) {
                guard->hosterJoined(info.roomId, info.unionId);
            }
        })
        .fail([guard, info](const RRPromiseError& error) {
            if (!guard) {
                return;
            }
            // beginRoomEntry has emptied the header, so it is filled with the own data again. This
            // happens for every error code, while the message box is left out for 2000.
            guard->showOwnHeader();
            if (error.getCode() != 2000) {
                MyMessageBox::showMessage(guard, QStringLiteral("错误"), error.getText(), false);
            }
            if (info.fromChooser && guard->m_hosterJoinRoomButton) {
                guard->m_hosterJoinRoomButton->setEnabled(true);
            }
        });
}

// The union room is entered: connections, header, members, ranks and the
// live anchor, for a host join and a union live alike.
void RLivePanel::hosterJoined(const QString& roomId, const QString& unionId)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connectRoomBroadcasts(true);
    refreshRoomBase(roomId, unionId);
    QPointer<RLivePanel> guard(this);
    mgr->refreshRoomMembers(config("roomId"))
        .then([guard] {
            qInfo() << "获取已存在直播间的观众信息完成";
            RLiveMgr* manager = RLiveMgr::getInstance();
            emit manager->sigGetOriginUnionFinished();
            // The header shows the room's on-air anchor as soon as it is known,
            // not what the window showed before the room was joined.
            manager->getLiveRoomLiveList(true);
            manager->getLiveRoomMicList();
            manager->getLiveRoomData();
            // A host may already be on the mic when the room is joined. The id is read after
            // getLiveRoomMicList has been called, and the window is then updated through the slot
            // used for a host going on the mic.
            if (guard && !manager->m_hosterOnMicId.isEmpty()) {
                guard->sltHosterUpMicSuccess(manager->m_hosterOnMicId);
            }
        })
        .fail([] {});
    refreshRoomInfo();
    logRankList(mgr->getLiveRoomRankList(roomId, 19, 1, 1), "初始化获取豪客场榜信息成功", "初始化获取豪客场榜信息失败");
    m_liveGradeButton.refresh();
    mgr->getAnchorsLevel(false);
    sltSetPanelStatusInOpenLive(false);
    mgr->getLiveRoomLiveListPromise(roomId)
        .then([guard, roomId, entries = m_roomEntries] {
            // The counter must match as in enteredRoom, so an answer for a room left meanwhile
            // does not load figures into the next one. The variant differs: ContributionPlain
            // here, ContributionAnchor there.
            if (guard && guard->m_roomEntries == entries) {
                guard->requestLiveAnchorData(roomId, ContributionPlain);
            }
        })
        .fail([] {});
}

// ---- closing the live ----

void RLivePanel::withdrawPkInvite(const QString& inviteeId)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Nothing is withdrawn while the user is a viewer in someone else's room, or when no invitee
    // was recorded; callers need not check the id. The request runs on its own and its outcome is
    // just logged, so closing the live does not wait for it.
    if (mgr->m_isInRoom || inviteeId.isEmpty()) {
        return;
    }
    mgr->cancelInvite(inviteeId)
        .then([inviteeId](const RRServerResponse& response) {
            if (response.state == 1) {
                qInfo() << "cancelRandomInviteFight success" << inviteeId;
                return;
            }
            qInfo() << "cancelRandomInviteFight fail1" << getResponseErrorText(response) << response.state << inviteeId;
        })
        .fail([inviteeId](const RRPromiseError& error) {
            qInfo() << "cancelRandomInviteFight fail2" << error.getText() << error.getCode() << inviteeId;
        });
}

// Ends whatever is running, by live status. First the volumes are saved under the user's id and
// open invitations are withdrawn; then the room is left through leaveAndReset. A pending room
// change is replayed at the end of that, or right here when there is no room to leave.
void RLivePanel::sltCloseLiveRoom(bool bForce)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->m_enteredUserIds.clear();
    m_savedSoundVolume = m_soundSlider.value();
    m_savedMicVolume = m_micSlider.value();
    m_savedBgmVolume = m_bgmSlider.value();
    const QString userId = config("userId");
    mgr->m_settings.setValue(userId, QStringLiteral("VoiceValue"), QString::number(m_savedSoundVolume));
    mgr->m_settings.setValue(userId, QStringLiteral("MicValue"), QString::number(m_savedMicVolume));
    mgr->m_settings.setValue(userId, QStringLiteral("BgValue"), QString::number(m_savedBgmVolume));
    // A PK invitation still waiting for its answer, or a random match, ends
    // with the live; the invitation is withdrawn at the server.
    if (m_waitPkResponse && m_waitPkResponse->isVisible()) {
        // Read before the timer is stopped and the window closed, so neither can influence it. An
        // invitation that has already been answered must not be withdrawn.
        const bool waiting = m_waitPkResponse->isWaiting();
        m_waitPkResponse->stopTimer();
        m_waitPkResponse->close();
        if (waiting) {
            withdrawPkInvite(m_pkLastInviteeId);
        }
    }
    if (m_randomMatching && m_randomMatching->isVisible()) {
        m_randomMatching->stopMatching();
        m_randomMatching->close();
        withdrawPkInvite(m_pkLastInviteeId);
    }
    m_rocketBox.resetBox();
    m_redEnvelopeBox.closeBox();
    for (rLoveBox* box : { m_loveBox1, m_loveBox2 }) {
        if (box) {
            box->stopPlay();
        }
    }

    switch (mgr->m_liveStatus) {
    case 0:
        // Without a live there is nothing to leave and resetAfterLeave will not run, so the
        // pending change is carried out here. With nothing pending the entry flag is released, or
        // sltEnterRoomByPanel would go on refusing.
        if (mgr->m_pendingEntry.pending) {
            replayPendingEntry();
        } else {
            mgr->m_panelEntering = false;
        }
        break;
    case 1:
        // The button doubles as a lock: it is disabled when closing starts, and a second close
        // request arriving meanwhile is ignored. Status 2 below works the same way.
        if (m_closeLiveButton.isEnabled()) {
            m_closeLiveButton.setEnabled(false);
            sltSetLabelLocation(QString());
            qInfo() << "退出独立直播间";
            sltCloseLive();
        }
        break;
    case 2:
        if (m_closeLiveButton.isEnabled()) {
            m_closeLiveButton.setEnabled(false);
            qInfo() << "退出公会直播间";
            sltCloseUnionLive();
        }
        break;
    default:
        // In the remaining states a viewer leaves directly. Someone not in another's room is told
        // to leave the mic first, unless bForce is set: status 3 without force shows the tip and
        // leaves nothing, with force the room is left.
        if (mgr->m_isInRoom) {
            qInfo() << "退出公会直播间——观众端状态的排麦或上播阶段";
            sltCloseUnionLive();
        } else if (!bForce) {
            showTip(this, QStringLiteral("请先退出排麦或下播"));
        } else {
            qInfo() << "退出公会直播间——重连后强制退出上麦的公会直播间";
            sltCloseUnionLive();
        }
        break;
    }
}

void RLivePanel::sltCloseLive()
{
    leaveAndReset(false);
}

void RLivePanel::sltCloseUnionLive()
{
    leaveAndReset(true);
}

// Leaves the room and, once left, resets the window for an own or a channel live.
void RLivePanel::leaveAndReset(bool unionLive)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Both values are taken before leaveRoom is called and handed to resetAfterLeave, which must
    // know what kind of live has ended, not the state the manager is in afterwards.
    const bool wasInRoom = mgr->m_isInRoom;
    const int liveState = mgr->m_liveStatus;
    if (wasInRoom) {
        resetConnectMicAsHost();
    } else {
        resetConnectMic();
    }
    emit mgr->sigResetRoomSearch();
    // The room is left from now on: nothing it still sends shows, and its
    // banners and animations stop (one in flight would go on over the
    // summary).
    m_leavingRoom = true;
    ++m_roomStay;
    // Done before the request goes out: broadcasts that arrive while the server is answering would
    // otherwise still reach the window.
    disconnectRoomSignals();
    stopRoomEffects();
    closeCamera();
    QPointer<RLivePanel> guard(this);
    mgr->leaveRoom().then([guard, wasInRoom, unionLive, liveState] {
        if (guard) {
            guard->resetAfterLeave(wasInRoom, unionLive, liveState);
        }
    });
}

// The entry banners of cars and nobles end with the room they announced.
void RLivePanel::stopEntryBanners()
{
    // The two banner widgets hang on the manager, not on this window, and may not have been
    // created yet.
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->m_carEnterWidget) {
        mgr->m_carEnterWidget->stopShow();
    }
    if (mgr->m_nobleEnterWidget) {
        mgr->m_nobleEnterWidget->stopShow();
    }
}

// Called when leaving starts and once more after the room is left, for effects that began in
// between. The effect objects may be missing, so each is tested before it is stopped.
void RLivePanel::stopRoomEffects()
{
    stopEntryBanners();
    if (m_scrollAnimation) {
        m_scrollAnimation->clearAll();
    }
    if (m_moveAnimation) {
        m_moveAnimation->clearAll();
    }
    if (m_topFlashManager) {
        m_topFlashManager->stopAll();
    }
    // The ambience gift's animation and strip, with the events still to come.
    if (m_ambienceEffect) {
        m_ambienceEffect->stop();
    }
}

// The room is left (whatever the server answered): the window goes back to
// its layout without a live, then a pending room change is carried out.
void RLivePanel::resetAfterLeave(bool wasInRoom, bool unionLive, int liveState)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    disconnectRoomSignals();
    m_leavingRoom = false;
    m_entryAnchorId.clear();
    m_entryRoomId.clear();
    m_entryUnionId.clear();
    // Taken once, since replayPendingEntry clears the manager's flag at the end. When another room
    // follows, the steps that bring back the own header and list page are left out, as they would
    // show for a moment and be replaced.
    const bool pending = mgr->m_pendingEntry.pending;
    if (!unionLive) {
        m_closeLiveButton.hide();
        m_closeLiveButton.setText(QStringLiteral("退出房间"));
        // A viewer leaving a personal room goes back to the normal layout; someone whose own live
        // has ended gets the summary instead, with the fight layout removed first if one was
        // shown.
        if (wasInRoom) {
            emit mgr->sigClosepkAllWidget();
            sltSetPanelStatusInClosePk(true);
            sltSetPanelStatusInCloseLive(false);
        } else {
            // An own live ended during a fight: the window leaves the fight's layout too.
            if (m_pkVideoShown) {
                sltSetPanelStatusInClosePk(true);
            }
            m_overLiveTotalInfo.show();
            m_overLiveTotalInfo.raise();
            sltSetPanelStatusInCloseLive(true);
        }
    } else {
        if (m_hostSetVC) {
            m_hostSetVC->hide();
        }
        mgr->m_hosterOnMic = false;
        // A viewer who leaves a channel during a fight takes its parts down one by one: the check
        // timer, the heartbeat time, the video and the tips. Without the zeroed heartbeat the next
        // fight would start from an old time.
        if (wasInRoom && m_pkVideoShown) {
            emit mgr->sigClosepkAllWidget();
            if (m_pkCheckTimer) {
                m_pkCheckTimer->stop();
            }
            m_pkHeartbeatMs = 0;
            emit mgr->sigEndPKVideo();
            m_pkGuardTips.hide();
            if (m_aboutWarPk)
                m_aboutWarPk->hide();
            locateWidgets();
        }
        if (!pending) {
            if (mgr->m_loginRole == 1) {
                ui.widget_pkLevel->clearLevel();
            }
            bool isSelf = false;
            RLiveRequest::logFailures(mgr->getAnchorFightInfo(mgr->getLiveAnchorIdAndSelf(&isSelf)),
                QStringLiteral("getAnchorFightInfo fail"));
        }
    }
    // Every free-gift cooldown of the room stops.
    emit rGiftManager::getInstance()->sigStopUpdateCooldownGiftData(FreeGiftCooldown, QString());
    closeLivePopups();
    m_newPrank.close();
    if (m_prankMenu) {
        m_prankMenu->close();
    }
    stopPrankBadges();
    m_guardsSuggest.close();
    m_guardsHelp.close();
    if (!unionLive) {
        m_connMicAvatars.clearAll();
        m_connMicAvatars.hide();
    }
    // The room's connect-mic requests go; a channel keeps its tab texts.
    for (QVector<RMicListItem*>* rows : { &m_micListRows, &m_micList2ndRows }) {
        for (RMicListItem* row : qAsConst(*rows)) {
            // The row is taken out of its layout and hidden at once because deleteLater acts when
            // control is back in the event loop; until then it would still take up space. Clearing
            // the list below keeps pointers to deleted rows from staying behind.
            if (QLayout* layout = row->parentWidget() ? row->parentWidget()->layout() : nullptr) {
                layout->removeWidget(row);
            }
            row->hide();
            row->deleteLater();
        }
        rows->clear();
    }
    if (!unionLive) {
        for (RUserMicListWidget* requests : { ui.widget_micList, ui.widget_micList_2nd }) {
            requests->getMicListButton()->setText(QStringLiteral("连麦申请(0)"));
        }
    }
    ui.widget_liveRoomChat->sltRemoveRedPoint();
    // Unsent text was meant for the room left, not for the next one.
    ui.widget_liveRoomChat->getSendTextEdit()->clear();
    mgr->getRoomUserListModel()->clearUsers();
    if (QComboBox* talkTo = ui.widget_liveRoomChat->getTalkToCombo()) {
        talkTo->clear();
        talkTo->setCurrentIndex(-1);
    }
    // In someone else's room the views showed remote users: detach their video.
    for (VideoRender* view : { m_mainVideo, &m_secondVideo }) {
        if (!view || view->isStopped()) {
            continue;
        }
        // The id is read before stopRender, so that it does not depend on what the view keeps
        // after stopping. It is needed right after to close that user's remote video.
        const QString shownUser = view->getUserId();
        view->stopRender();
        if (wasInRoom && !shownUser.isEmpty()) {
            rrARTCController::getInstance()->closeRemoteCamera(shownUser);
        }
    }
    // The own view takes the whole width again.
    m_secondVideo.hide();
    m_secondCameraLoading.hide();
    m_mainCameraLoading.hide();
    m_remoteMicVideo = false;
    m_connectMicCamera = false;
    if (m_mainVideo) {
        QWidget* container = ui.widget_cameraContainer;
        // With a container 801 wide the main view becomes 801 wide and the hidden second view 400,
        // by integer division. Lifting the maximum width is part of it: a limit left from the
        // split view would keep the main view narrow.
        m_mainVideo->resize(container->width(), m_mainVideo->height());
        m_mainVideo->setMaximumWidth(QWIDGETSIZE_MAX);
        m_secondVideo.setFixedSize(container->width() / 2, m_mainVideo->height());
    }
    m_secondCameraLoading.setFixedSize(0, 0);
    emit mgr->sigReleasePkIcon();
    emit mgr->sigClosePKSomeWidget();
    if (m_aboutWarPk)
        m_aboutWarPk->hide();
    if (!unionLive) {
        ui.widget_banner->hide();
    }
    // No banner or animation of the room keeps playing.
    stopRoomEffects();
    if (unionLive) {
        if (m_talentBroadcast) {
            m_talentBroadcast->stopBroadcast();
        }
    } else {
        if (m_pkFlash[3]) {
            m_pkFlash[3]->stopAll();
        }
        m_tyrantButton.hide();
        m_nobilityButton.hide();
        checkVoteRedPoint();
        if (m_roomOptionPanel) {
            m_roomOptionPanel->hide();
        }
        if (m_blacklist) {
            m_blacklist->hide();
        }
    }
    locateWidgets();
    if (m_mainVideo) {
        VideoRender* mainVideo = m_mainVideo;
        // The view is the timer's context object, so the repaint is dropped if the view is
        // destroyed within the 10 ms. The local pointer keeps the lambda off the window's member.
        QTimer::singleShot(10, mainVideo, [mainVideo] { mainVideo->repaint(); });
    }
    if (unionLive) {
        sltSetPanelStatusInCloseLive(false);
    }
    // Left out in one case: a viewer leaves a channel and another room follows. In the other
    // combinations the grade button is refreshed and shown.
    if (!unionLive || !wasInRoom || !pending) {
        m_liveGradeButton.refresh();
        m_liveGradeButton.show();
    }
    if (!pending) {
        // Back home the header's grade is the host's own again, not the left
        // room's (unless another room is entered before the answer comes).
        const quint64 entries = m_roomEntries;
        QPointer<RLivePanel> guard(this);
        mgr->getCurrentAnchorLevel()
            .then([guard, entries](const RRServerResponse& reply) {
                if (guard && guard->m_roomEntries == entries) {
                    guard->m_liveGradeButton.showCurrentLevel(reply);
                }
            })
            .fail([] {});
    }
    // The list goes back to its channel page. With a room change pending this is skipped;
    // sltEnterRoom and openUnionLiveCore choose the page for the room they enter.
    if (!pending) {
        emit mgr->sigGotoMicListTab();
        emit mgr->sigClearSearchAnchorList();
        ui.stackedWidget_liveList->setCurrentIndex(0);
        ui.widget_micList->show();
        QMetaObject::invokeMethod(ui.widget_liveRoomChat, "sigSplitterLater");
    }
    if (wasInRoom && !unionLive) {
        if (!pending) {
            // The guard button is drawn on the guard mark and goes with it:
            // the mark shows, or the button is hidden too.
            ui.label_nobility->show();
            ui.label_guard->show();
            m_guardsButton.show();
            ui.label_fire->show();
            ui.label_todayPop->show();
        } else {
            m_liveNotifyBar.hide();
        }
    }
    // Restores the own user data in the header after a room that showed someone else's. The own
    // live that has just ended is excepted, since wasInRoom and unionLive are then both false.
    if (!pending && (wasInRoom || unionLive)) {
        bool isSelf = false;
        const QString anchorId = mgr->getLiveAnchorIdAndSelf(&isSelf);
        QPointer<RLivePanel> guard(this);
        rUserInfoManager::getInstance()
            ->requestUserOptList(anchorId, true)
            .then([guard, anchorId, isSelf] {
                if (guard) {
                    guard->sltShowUserInfoEx(anchorId, isSelf);
                }
            })
            .fail([] {});
        emit mgr->sigRestoreTyrantData();
        if (!unionLive) {
            RLiveRequest::logFailures(mgr->getAnchorFightInfo(anchorId), QStringLiteral("getAnchorFightInfo fail"));
        }
        emit mgr->sigUpdateFansGroupData();
    }
    // The room's chat and gift messages go with it.
    clearChatWeb();
    clearGiftChatWeb();
    // The frames the room's animations decoded go with the room (the views
    // have stopped; a later animation decodes what it plays), and what the
    // room's windows, banners and animations freed goes back to the system
    // once their deferred deletions are done: the next live starts where the
    // first one started, not where it ended.
    kestra::FlashFrameCache::instance().clear();
    // So do the pictures the room's windows loaded from files (gifts, badges,
    // skins of banners and cards) and drew into the shared pixmap cache: the
    // windows still shown hold their own, and the next live loads what it shows.
    QPixmapCache::clear();
    QTimer::singleShot(0, this, [] { peltra::os::releaseFreeMemory(); });
    if (unionLive) {
        sltSetLabelLocation(QString());
    }
    // Has to come last: the replay starts the next entry, and resets running after it would wipe
    // what that entry has set up. The return skips the lines below, so m_panelEntering stays set
    // and the panel stays open for the next room.
    if (pending) {
        replayPendingEntry();
        return;
    }
    mgr->m_panelEntering = false;
    // Uses the status from before the leave. An own live that ended keeps the panel open, where
    // the summary is shown; a viewer's panel closes, and for a channel it also closes when the
    // status was 2, 3 or 4.
    const bool closePanel = unionLive ? (wasInRoom || liveState == 2 || liveState == 3 || liveState == 4) : wasInRoom;
    if (closePanel) {
        emit mgr->sigCloseVlivePanel();
    }
}

// Carries out the pending room change once; its password, when it has one,
// goes with the next room entry.
void RLivePanel::replayPendingEntry()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Copied, and the flag cleared, before a signal goes out. The receivers may close a live or
    // park a new change themselves; the old one must not run again then, nor the new one be
    // overwritten by clearing the flag late.
    const stPendingEntry pending = mgr->m_pendingEntry;
    mgr->m_pendingEntry.pending = false;
    // An empty password leaves the manager's field as it is. For open rooms that field was already
    // emptied when the request was checked.
    if (!pending.password.isEmpty()) {
        mgr->m_roomPassword = pending.password;
    }
    // storePendingUnionRequest fills one of these two ids, while applyEntryAccess fills neither,
    // so with both empty the record is an ordinary entry. A new kind of pending change needs its
    // own branch before the last one.
    if (!pending.unionLiveRoomId.isEmpty()) {
        stOpenUnionLive info;
        // Just the room id goes out. sltOpenUnionLivePure completes the union id, and
        // startUnionLive asks the channel for the password state and the job where they are not
        // known.
        info.roomId = pending.unionLiveRoomId;
        emit mgr->sigOpenUnionLivePure(info);
    } else if (!pending.hostJoinRoomId.isEmpty()) {
        stOpenUnionLive info;
        info.roomId = pending.hostJoinRoomId;
        emit mgr->sigHosterJoinRoomPure(info);
    } else {
        stEnterRoom entry;
        entry.anchorId = pending.anchorId;
        entry.roomId = pending.roomId;
        entry.unionId = pending.unionId;
        entry.videoUrl = pending.streamUrl;
        entry.bExtraFlag = pending.bCheckFightRoom;
        emit mgr->sigEnterRoom(entry);
    }
}
