// The live window's side of a running PK as the server announces it: the
// invitation steps, the heartbeat that keeps the battle bar's clock and the
// watchdog going, scores and kill moments, special actions of users, the
// result and the escape of an anchor, the random-match failure and the props;
// and the PK widgets these drive, made once with the window.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rglobal/RFlashConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/chat/RChatList.h"
#include "room/connectmic/RConnectMicResult.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rFlashManager.h"
#include "room/pk/RAboutWarPK.h"
#include "room/pk/RMysteryInvitedWidget.h"
#include "room/pk/RPKActionBar.h"
#include "room/pk/RPKKillInfo.h"
#include "room/pk/RPKKillRemind.h"
#include "room/pk/RPKKillResult.h"
#include "room/pk/RPkRepeatWin.h"
#include "room/pk/RPkTime.h"
#include "room/pk/RRandomMatching.h"
#include "room/pk/RWaitpkResponse.h"
#include "room/pk/RpkAcceptorThumbnailWidget.h"
#include "room/pk/RpkAcceptorWidget.h"
#include "room/pk/RpkResultIconWidget.h"
#include "room/pk/RpkScheduleWidget.h"
#include "room/pk/RpkTopThreeTyrant.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/Arrival.h"
#include "widgets/MyMessageBox.h"
#include "widgets/OutsideText.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtPromise>

using livepanel::config;
using livepanel::flag;
using livepanel::number;
using livepanel::text;

int RLivePanel::s_pkHeartbeatCount = 0;

namespace {

// The message's present fields as ",name:value" for the log.
QString fieldsText(const RProtoMsgPtr& msg)
{
    QString line;
    const QJsonObject fields = msg->toJsonObject();
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        QString value;
        if (it.value().isString())
            value = it.value().toString();
        else if (it.value().isObject())
            value = QString::fromUtf8(QJsonDocument(it.value().toObject()).toJson(QJsonDocument::Compact));
        else if (it.value().isArray())
            value = QString::fromUtf8(QJsonDocument(it.value().toArray()).toJson(QJsonDocument::Compact));
        else
            value = it.value().toVariant().toString();
        line += QStringLiteral(",%1:%2").arg(it.key(), value);
    }
    return line;
}

// The own anchor of a broadcast: the joined room's anchor while in a room,
// else the signed-in user.
QString ownAnchorId()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    return mgr->m_isInRoom ? mgr->m_roomAnchorId : config("userId");
}

// The contributors of a PK side from the message's "userInfos". With
// learnUrl the image cache learns each head-image URL (and the entry keeps
// it); otherwise each picture is asked for and the entry has no URL.
QList<stFightUserInfo> contributorsOf(const RProtoMsgPtr& msg, bool learnUrl)
{
    QList<stFightUserInfo> list;
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    for (const RProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("userInfos"))) {
        if (!entry)
            continue;
        stFightUserInfo info;
        info.userId = text(entry, "userId");
        info.userName = urlDecode(text(entry, "userName"));
        info.funLevel = number(entry, "funLevel");
        info.score = number(entry, "score");
        const QString url = text(entry, "userUrl");
        if (learnUrl) {
            info.userUrl = url;
            if (!url.isEmpty())
                images->setImageUrl(info.userId, url, LoadHeadImage);
        } else if (!info.userId.isEmpty()) {
            images->requestLoadImage(info.userId, LoadHeadImage, true).fail([] {});
        }
        info.headPath = images->getImagePath(info.userId, LoadHeadImage);
        list.append(info);
    }
    return list;
}

QString contributorsText(const QList<stFightUserInfo>& list)
{
    QStringList parts;
    for (const stFightUserInfo& info : list) {
        parts << QStringLiteral("%1|%2|%3|%4").arg(info.userId, info.userName).arg(info.funLevel).arg(info.score);
    }
    return parts.join(QLatin1Char(';'));
}

FlashQueueItem localAnimation(const QString& name)
{
    FlashQueueItem item;
    item.filePath = QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name);
    item.name = name;
    item.playCount = 1;
    item.scale = 1.0f;
    return item;
}

} // namespace

// ---------------------------------------------------------------- widgets

void RLivePanel::createPkWidgets()
{
    QWidget* container = ui.widget_cameraContainer;
    m_pkKillInfo.reset(new RPKKillInfo(container));
    m_pkKillInfo->close();
    m_pkAcceptorThumbnail.reset(new RpkAcceptorThumbnailWidget(container));
    m_pkAcceptorThumbnail->setWindowFlags(Qt::FramelessWindowHint);
    m_pkAcceptorThumbnail->hide();
    connect(m_pkAcceptorThumbnail.data(), &RpkAcceptorThumbnailWidget::sigShowAcceptorInfo, this,
        &RLivePanel::sltOpenPkAcceptorWidget);
    m_pkAcceptor.reset(new RpkAcceptorWidget(ui.widget_liveRoomChat));
    m_pkAcceptor->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pkAcceptor->hide();
    m_mysteryInvited.reset(new RMysteryInvitedWidget(container));
    // A random match's invitation comes by itself and goes with its count:
    // drawn inside the live window, above the room, where it waits with the
    // window.
    m_mysteryInvited->hide();
    peltra::arrive(m_mysteryInvited.data(), peltra::ArrivalKind::Passing, this);
    m_pkSchedule.reset(new RpkScheduleWidget(container));
    m_pkSchedule->hide();
    m_pkActionBar.reset(new RPKActionBar(container));
    m_pkActionBar->hide();
    connect(m_pkSchedule.data(), &RpkScheduleWidget::sigShowFight, m_pkActionBar.data(), &RPKActionBar::sltShowFight);
    connect(m_pkSchedule.data(), &RpkScheduleWidget::sigClearPunishment, m_pkActionBar.data(),
        &RPKActionBar::sltClearPunishment);
    connect(m_pkSchedule.data(), &RpkScheduleWidget::sigSetPunishment, m_pkActionBar.data(),
        &RPKActionBar::sltSetPunishment);
    connect(m_pkActionBar.data(), &RPKActionBar::sigActionBarTaopao, m_pkSchedule.data(),
        &RpkScheduleWidget::sltActionBarTaopao);
    m_pkTopThree.reset(new RpkTopThreeTyrant(container));
    m_pkTopThree->close();
    m_pkRepeatWin.reset(new RPkRepeatWin(container));
    m_pkRepeatWin->close();
    for (RpkResultIconWidget*& icon : m_pkResultIcon) {
        icon = new RpkResultIconWidget(container);
        icon->hide();
    }
    m_pkKillRemind.reset(new RPKKillRemind(container));
    m_pkKillRemind->move(6, 6);
    m_pkKillRemind->close();

    RLiveMgr* mgr = RLiveMgr::getInstance();
    m_randomMatching.reset(new RRandomMatching(container));
    m_randomMatching->hide();
    connect(mgr, &RLiveMgr::sigShowRandomMatchingWidget, this, [this](int waitFightDuration, bool bFailWait) {
        m_randomMatching->setSeconds(bFailWait);
        m_randomMatching->startAutoClose(waitFightDuration);
        m_randomMatching->show();
        emit sigLocateLater();
    });
    m_waitPkResponse.reset(new RWaitpkResponse(container));
    m_waitPkResponse->hide();
    connect(mgr, &RLiveMgr::sigShowWaitResponseWidget, this, [this](int flag) {
        if (flag == 1)
            m_waitPkResponse->startWaiting();
        else if (flag == 2)
            m_waitPkResponse->countDownToClose();
        m_waitPkResponse->show();
        emit sigLocateLater();
    });
    // Closing every PK widget comes before the animation layers stop.
    connect(mgr, &RLiveMgr::sigClosepkAllWidget, this, [this] {
        m_pkSchedule->pauseTimer();
        m_pkSchedule->close();
        m_pkActionBar->resetActions();
        m_pkActionBar->close();
        m_pkTopThree->clearSeats();
        m_pkTopThree->close();
        m_pkRepeatWin->clearScore();
        m_pkRepeatWin->close();
        for (RpkResultIconWidget* icon : m_pkResultIcon)
            icon->close();
        m_pkKillRemind->close();
        m_pkKillInfo->close();
    });
    // A kill result's dialog waits for the kill animation of the countdown layer.
    if (m_pkFlash[3]) {
        connect(m_pkFlash[3], &rFlashManager::sigFinished, this, [this] {
            if (!m_pkVideoShown || (m_pkResult != 3 && m_pkResult != 4) || !m_pkKillResult)
                return;
            m_pkKillResult->refreshResult();
            m_pkKillResult->startAutoClose();
            m_pkKillResult->showUnlessMinimized();
        });
    }
}

void RLivePanel::locatePkWidgets()
{
    QWidget* container = ui.widget_cameraContainer;
    const int cw = container->width();
    const int ch = container->height();
    if (m_pkVideoShown && m_pkSchedule) {
        m_pkSchedule->move((cw - m_pkSchedule->width()) / 2, ch - m_pkSchedule->height() - 20);
        m_pkSchedule->resizeBar(cw, m_pkSchedule->height());
        m_pkActionBar->move(0, 12);
        m_pkActionBar->setFixedSize(cw, m_pkActionBar->height());
        m_pkTopThree->move(0, ch - 30 - m_pkSchedule->height() - m_pkTopThree->height());
        m_pkTopThree->resize(cw, m_pkTopThree->height());
        m_pkRepeatWin->move(0, m_pkTopThree->y() - m_pkRepeatWin->height());
        m_pkRepeatWin->setFixedWidth(cw);
        // The kill panel stands on the PK bar: over it, it would hide the
        // bar's scores and take its clicks.
        m_pkKillInfo->move((cw - m_pkKillInfo->width()) / 2, m_pkSchedule->y() - m_pkKillInfo->height());
        m_pkResultIcon[0]->move(10, 200);
        m_pkResultIcon[1]->move(cw - 10 - m_pkResultIcon[1]->width(), 200);
        if (m_pkFlash[0])
            m_pkFlash[0]->move((cw - m_pkFlash[0]->width()) / 2 - cw / 4, (ch - m_pkFlash[0]->height()) / 2);
        if (m_pkFlash[1])
            m_pkFlash[1]->move((cw - m_pkFlash[1]->width()) / 2 + cw / 4, (ch - m_pkFlash[1]->height()) / 2);
        if (m_pkFlash[2])
            m_pkFlash[2]->move((cw - m_pkFlash[2]->width()) / 2, (ch - m_pkFlash[2]->height()) / 2);
    }
    if (m_aboutWarPk)
        m_aboutWarPk->move(10, 237);
    if (m_randomMatching)
        m_randomMatching->move(10, ch - 6 - m_randomMatching->height());
    if (m_waitPkResponse)
        m_waitPkResponse->move(10, ch - 10 - m_waitPkResponse->height());
    if (m_pkAcceptorThumbnail) {
        const bool resultShown = m_connectMicResult && m_connectMicResult->isVisible();
        m_pkAcceptorThumbnail->move(10, ch - (resultShown ? 34 : 10) - m_pkAcceptorThumbnail->height());
    }
    if (m_pkAcceptor) {
        QWidget* chat = ui.widget_liveRoomChat;
        m_pkAcceptor->move(chat->mapToGlobal(
            QPoint((chat->width() - m_pkAcceptor->width()) / 2, chat->height() - m_pkAcceptor->height())));
    }
    if (m_mysteryInvited)
        m_mysteryInvited->move(container->mapTo(this, QPoint(10, ch - 10 - m_mysteryInvited->height())));
}

void RLivePanel::sltOpenPkAcceptorWidget(pkAcceptInfo info)
{
    m_pkAcceptor->startCountdown(info.seconds);
    m_pkAcceptor->setInviteInfo(info.inviterId, info.inviterName, info.theme, info.punishment);
    qInfo() << "PK好友响应显示" << m_modalDialogOpen << isMinimized();
    if (isMinimized())
        return;
    m_pkAcceptor->show();
    if (!m_modalDialogOpen)
        m_pkAcceptor->raise();
}

void RLivePanel::reshowPendingPkInvitations()
{
    // (The random invitation lies inside the window: it comes back with it,
    // or shows now when it came while the window was minimised.)
    auto reshow = [this](QWidget* dialog) {
        dialog->show();
        if (!m_modalDialogOpen && dialog->isWindow())
            dialog->raise();
    };
    if (m_pkAcceptor && m_pkAcceptor->isCountingDown())
        reshow(m_pkAcceptor.data());
    if (m_mysteryInvited && m_mysteryInvited->isCountingDown())
        reshow(m_mysteryInvited.data());
}

void RLivePanel::sltPKResultStopForPunishment()
{
    if (!m_pkVideoShown)
        return;
    static const int icons[5][2] = { { 1, 1 }, { 0, 2 }, { 2, 0 }, { 3, 4 }, { 4, 3 } };
    if (m_pkResult < 0 || m_pkResult > 4)
        return;
    for (int side = 0; side < 2; ++side) {
        m_pkResultIcon[side]->setResultType(icons[m_pkResult][side]);
        m_pkResultIcon[side]->show();
    }
}

void RLivePanel::closePkStartCountdown()
{
    if (m_pkTime)
        m_pkTime->stopAndClose();
}

void RLivePanel::emitPkCloseSignals()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    emit mgr->sigClosepkAllWidget();
    emit mgr->sigReleasePkIcon();
    emit mgr->sigSetPanelStatusInClosePk();
}

QDateTime RLivePanel::pkNow() const
{
    return m_pkNowMs ? QDateTime::fromMSecsSinceEpoch(m_pkNowMs()) : QDateTime::currentDateTime();
}

void RLivePanel::insertSystemText(QString text)
{
    insertSystemBubbleMsg(text, QString(), QString(), 0);
}

QString RLivePanel::pkLengthText(int duration)
{
    if (duration <= 0)
        return QStringLiteral("0秒");
    QString length;
    if (duration >= 60)
        length = QStringLiteral("%1分钟").arg(duration / 60);
    if (duration % 60 > 0)
        length += QStringLiteral("%1秒").arg(duration % 60);
    return length;
}

// ---------------------------------------------------------------- fight broadcasts

void RLivePanel::fightHeartBeatBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    const int type = number(msg, "type");
    const int duration = number(msg, "duration");
    const bool aboutTenth = duration % 10 <= 1;
    if (aboutTenth)
        qInfo() << "LiveResult.FightHeartBeatBroadcast" << type << duration;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const bool inRoom = mgr->m_isInRoom;
    const QString roomAnchor = mgr->m_roomAnchorId;

    // The bar's clock is corrected about every ten seconds.
    if (mgr->m_liveMode == 1 && type == 5 && m_pkVideoShown && m_pkSchedule && !m_pkSchedule->isPunishment()
        && aboutTenth && duration >= 10) {
        m_pkSchedule->startFight(duration, true);
    }
    if (inRoom)
        adjustVideoRender(roomAnchor);
    notePkHeartbeat();
    if (mgr->m_liveMode != 1)
        return;

    if (type == 5 && m_pkSchedule->isPunishment()) {
        closePkStartCountdown();
        m_pkSchedule->startFight(duration, false);
    } else if (type == 6 && !m_pkSchedule->isPunishment()) {
        closePkStartCountdown();
        m_pkSchedule->startPunishment(duration, 5);
    }
    QPointer<RLivePanel> guard(this);
    mgr->getLiveRoomFightData(config("roomId"))
        .then([guard] {
            if (!guard)
                return;
            guard->applyFightState();
            guard->locateWidgets();
        })
        .fail([] {});

    // The media relay to the opponent's room is asked for again every third
    // heartbeat of a running battle.
    if (m_pkVideoShown && !m_pkInviterId.isEmpty() && !m_pkInviteeId.isEmpty() && type == 5) {
        ++s_pkHeartbeatCount;
        if (!inRoom && s_pkHeartbeatCount % 3 == 1 && duration > 2) {
            const QString me = config("userId");
            if (m_pkInviterId == me)
                mgr->connectPkRoom(m_pkInviteeId);
            else if (m_pkInviteeId == me)
                mgr->connectPkRoom(m_pkInviterId);
        }
    }
}

void RLivePanel::applyFightState()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const stLiveRoomFightData fight = mgr->m_fightData;
    if (fight.state <= 0 || (fight.type != 5 && fight.type != 6))
        return;
    if (m_pkInviterId != fight.inviterId)
        m_pkInviterId = fight.inviterId;
    if (m_pkInviteeId != fight.inviteeId)
        m_pkInviteeId = fight.inviteeId;

    stFightSideData own;
    stFightSideData other;
    if (fight.sides.size() == 2) {
        if (fight.sides.at(0).roomId == mgr->m_roomId) {
            own = fight.sides.at(0);
            other = fight.sides.at(1);
        } else if (fight.sides.at(1).roomId == mgr->m_roomId) {
            own = fight.sides.at(1);
            other = fight.sides.at(0);
        }
    }
    const bool ownIsInviter = fight.inviterId == ownAnchorId();
    const QString ownId = ownIsInviter ? fight.inviterId : fight.inviteeId;
    const QString ownName = ownIsInviter ? fight.inviterName : fight.inviteeName;
    const QString otherId = ownIsInviter ? fight.inviteeId : fight.inviterId;
    const QString otherName = ownIsInviter ? fight.inviteeName : fight.inviterName;
    const int ownStreak = ownIsInviter ? fight.inviterStreakCount : fight.inviteeStreakCount;
    const int otherStreak = ownIsInviter ? fight.inviteeStreakCount : fight.inviterStreakCount;

    if (m_pkSchedule->isHidden()) {
        sltSetPanelStatusInStartPk();
        m_pkSchedule->setFightUsers(
            fight.duration, ownId, ownName, otherId, otherName, fight.isRandom, fight.type == 6);
        m_pkSchedule->show();
        m_pkActionBar->setFightIds(RLiveMgr::toLpRoomId(ownId), RLiveMgr::toLpRoomId(otherId), otherId, otherName);
        m_pkActionBar->show();
        m_pkTopThree->show();
        if (isPkLevelOpen())
            m_pkRepeatWin->show();
        m_pkRepeatWin->setScore(ownStreak, otherStreak);
        if (fight.type == 5) {
            m_pkSchedule->startFight(fight.duration, false);
            m_pkSchedule->setPropBuff(true, pkNow().addSecs(own.propCountDown), own.bufferText);
            m_pkSchedule->setPropBuff(false, pkNow().addSecs(other.propCountDown), other.bufferText);
        } else {
            const bool kill = fight.pkKillMomentEnd != 0;
            int kind = 1;
            int ownIcon = 1;
            int otherIcon = 1;
            if (own.total < other.total) {
                kind = 0;
                ownIcon = kill ? 4 : 2;
                otherIcon = kill ? 3 : 0;
            } else if (own.total > other.total) {
                kind = 2;
                ownIcon = kill ? 3 : 0;
                otherIcon = kill ? 4 : 2;
            }
            m_pkSchedule->startPunishment(fight.duration, kind);
            if (m_pkResultIcon[0]->isHidden() || m_pkResultIcon[1]->isHidden()) {
                m_pkResultIcon[0]->setResultType(ownIcon);
                m_pkResultIcon[1]->setResultType(otherIcon);
                m_pkResultIcon[0]->show();
                m_pkResultIcon[1]->show();
            }
        }
    } else if (!m_pkRepeatWin->hasScore()) {
        m_pkRepeatWin->setScore(ownStreak, otherStreak);
    }

    m_pkSchedule->setAvatarFromFile(ownId, otherId);
    if (m_pkSchedule->isScoreIncreased(own.total, other.total)) {
        for (const stFightSideData* side : { &own, &other }) {
            if (side->isChange)
                m_pkTopThree->setTopThree(side->roomId, side->userInfos);
            m_pkTopThree->updateSideTopThree(side->roomId, side->userInfos);
            m_pkSchedule->setScore(side->roomId, side->total);
        }
    }

    if (!m_pkKillRemind->isHidden() || !m_pkKillInfo->isHidden() || fight.type == 6)
        return;
    switch (own.killMomentStatus) {
    case 0:
        if (own.remainSecondToEnterKillMoment > 0) {
            m_pkKillRemind->startCountdown(own.remainSecondToEnterKillMoment);
            m_pkKillInfo->close();
            m_pkSchedule->setKillMoment(false, 0);
        }
        break;
    case 1:
        m_pkKillRemind->showKillMomentStarted();
        m_pkKillInfo->setKillCountdown(
            own.pkLeadValue, own.total, own.targetPkValue, own.remainSecondToSuccessKill, true);
        m_pkSchedule->setKillMoment(true, own.remainSecondToSuccessKill);
        break;
    case 2:
        m_pkKillRemind->showKillMomentStarted();
        m_pkKillInfo->setLeadValue(own.pkLeadValue, own.total, own.targetPkValue, true);
        m_pkSchedule->setKillMoment(false, 0);
        m_pkSchedule->playKillMomentFlash();
        break;
    default:
        break;
    }
}

void RLivePanel::fightRankInfo(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    stFightSideData side;
    side.roomId = text(msg, "roomId");
    side.total = number(msg, "total");
    side.isChange = flag(msg, "isChange");
    side.killMomentStatus = number(msg, "killMomentStatus");
    side.remainSecondToEnterKillMoment = number(msg, "remainSecondToEnterKillMoment");
    side.pkLeadValue = number(msg, "pkLeadValue");
    side.remainSecondToSuccessKill = number(msg, "remainSecondToSuccessKill");
    side.targetPkValue = number(msg, "targetPkValue");
    side.propName = text(msg, "propName");
    side.propCountDown = number(msg, "propCountDown");
    side.bufferText = text(msg, "bufferText");
    const QDateTime propEnd = side.propCountDown > 0 ? pkNow().addSecs(side.propCountDown) : QDateTime();
    qInfo().noquote() << "LiveResult.FightRankInfo base" << fieldsText(msg);

    QList<stFightUserInfo> contributors;
    if (side.isChange) {
        const QList<stFightUserInfo> all = contributorsOf(msg, true);
        for (const stFightUserInfo& info : all) {
            contributors.append(info);
            m_pkTopThree->setTopThree(side.roomId, contributors);
        }
        qInfo().noquote() << "LiveResult.FightRankInfo userInfos" << contributorsText(contributors) << side.roomId
                          << side.total << side.isChange;
    }
    side.userInfos = contributors;
    m_pkTopThree->updateSideTopThree(side.roomId, contributors);
    m_pkSchedule->setScore(side.roomId, side.total);

    if (m_pkSchedule->isHidden() || m_pkSchedule->isPunishment())
        return;
    const bool isOwnRoom = side.roomId == config("roomId");
    const int ownValue = isOwnRoom ? side.total : side.targetPkValue;
    const int otherValue = isOwnRoom ? side.targetPkValue : side.total;
    switch (side.killMomentStatus) {
    case 0:
        if (side.remainSecondToEnterKillMoment > 0) {
            m_pkKillRemind->startCountdown(side.remainSecondToEnterKillMoment);
            m_pkKillInfo->close();
            m_pkSchedule->setKillMoment(false, 0);
        }
        break;
    case 1:
        if (m_pkFlash[3])
            m_pkFlash[3]->stopAll();
        m_pkKillRemind->showKillMomentStarted();
        m_pkKillInfo->setKillCountdown(side.pkLeadValue, ownValue, otherValue, side.remainSecondToSuccessKill, false);
        m_pkSchedule->setKillMoment(true, side.remainSecondToSuccessKill);
        break;
    case 2:
        m_pkKillRemind->showKillMomentStarted();
        m_pkKillInfo->setLeadValue(side.pkLeadValue, ownValue, otherValue, false);
        m_pkSchedule->setKillMoment(false, 0);
        m_pkSchedule->playKillMomentFlash();
        break;
    case 3:
    case -1:
        m_pkKillRemind->close();
        m_pkKillInfo->close();
        m_pkSchedule->setKillMoment(false, 0);
        break;
    default:
        break;
    }
    m_pkSchedule->setPropBuff(isOwnRoom, propEnd, side.bufferText);
}

void RLivePanel::fightSpecialBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    const QString userName = urlDecode(text(msg, "userName"));
    const QString secondId = text(msg, "secondId");
    const QString secondName = urlDecode(text(msg, "secondName"));
    const QString thirdName = urlDecode(text(msg, "thirdName"));
    const int type = number(msg, "type");
    qInfo().noquote() << "LiveResult.FightSpecialBroadcast" << text(msg, "userId") << userName << secondId << secondName
                      << text(msg, "thirdId") << thirdName << type << text(msg, "inquireGift") << flag(msg, "userIsVip")
                      << flag(msg, "secondIsVip");
    const bool ourSide = secondId == ownAnchorId();
    // Names are the users' own texts: escaped before they enter the line's markup.
    const QString user = outsidetext::escaped(userName);
    const QString second = outsidetext::escaped(secondName);
    if (type == 1) {
        insertSystemText(ourSide
                ? QStringLiteral("<font color = #FFFFFF >%1 盘了 %2 一下，助力对方10000战斗力</font>").arg(user, second)
                : QStringLiteral("<font color = #FFFFFF >%1 盘了 %2 一下，助力我方10000战斗力</font>")
                      .arg(user, second));
        m_pkResult = 0;
        FlashQueueItem item;
        item.url = QStringLiteral("%1app/logo/giftanimation/ptjz11.zip?%2").arg(config("ImageResServer")).arg(0);
        item.name = QStringLiteral("ptjz11");
        item.playCount = 1;
        item.scale = 1.0f;
        if (rFlashManager* layer = m_pkFlash[ourSide ? 0 : 1])
            layer->addFlash(item);
    } else if (type == 2) {
        insertSystemText(ourSide ? QStringLiteral("<font color = #FFFFFF >%1 通过查房来了直播间</font>").arg(user)
                                 : QStringLiteral("<font color = #FFFFFF >%1 通过查房去了对方直播间</font>").arg(user));
    }
}

void RLivePanel::showPkResult(int result, const QList<stFightUserInfo>& contributors, int total)
{
    m_pkResult = result;
    if (result == 3 || result == 4) {
        // The dialog shows when the kill animation has played.
        m_pkKillResult->setResultData(result, contributors, total);
        if (m_pkFlash[3])
            m_pkFlash[3]->addFlash(localAnimation(QStringLiteral("pczsskzscg01")));
        return;
    }
    static const int dialogType[3] = { 1, 0, 2 }; // draw, win, lose
    m_pkKillResult->toSetType(dialogType[result], contributors, total);
    m_pkKillResult->startAutoClose();
    m_pkKillResult->showUnlessMinimized();
}

void RLivePanel::fightWinInfoBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    const int total = number(msg, "total");
    const int fightTotal = number(msg, "fightTotal");
    const int type = number(msg, "type");
    const int countDown = number(msg, "countDown");
    const int killEnd = number(msg, "pkKillMomentEnd");
    const QList<stFightUserInfo> contributors = contributorsOf(msg, false);
    qInfo().noquote() << "LiveResult.FightWinInfoBroadcast" << text(msg, "userId") << total << text(msg, "fightId")
                      << fightTotal << type << countDown << contributorsText(contributors) << killEnd;
    if (m_pkFlash[3])
        m_pkFlash[3]->stopAll();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const int win = killEnd != 0 ? 3 : 1;
    const int lose = killEnd != 0 ? 4 : 2;

    if (type == 6) {
        if (total < fightTotal) {
            m_pkSchedule->startPunishment(countDown, 0);
            insertSystemText(QStringLiteral("使用守护符时间已开启，使用道具可守护主播连胜不中断哦"));
        } else if (total == fightTotal) {
            m_pkSchedule->startPunishment(countDown, 1);
        } else {
            m_pkSchedule->startPunishment(countDown, 2);
        }
        m_pkSchedule->notifyPunishmentStarted();
        if (m_pkVideoShown) {
            m_pkSchedule->show();
            m_pkActionBar->show();
        } else {
            qInfo() << "胜负广播进入惩罚阶段但对战界面未显示";
        }
        m_pkKillRemind->close();
        m_pkKillInfo->close();
        m_pkKillResult.reset(new RPKKillResult(this));
        connect(m_pkKillResult.data(), &RPKKillResult::sigPKResultStopForPunishment, this,
            &RLivePanel::sltPKResultStopForPunishment);
        m_pkKillResult->setStopForPunishment();
        showPkResult(total > fightTotal ? win : (total == fightTotal ? 0 : lose), contributors, total);
        return;
    }
    if (type == 7) {
        qInfo() << "total = " << total << "fightTotal = " << fightTotal;
        m_pkSchedule->stopTimer();
        if (m_pkCheckTimer)
            m_pkCheckTimer->stop();
        m_pkHeartbeatMs = 0;
        emitPkCloseSignals();
        mgr->m_fightEndTime = QDateTime::currentDateTime();
        return;
    }
    if (type == 8) {
        m_pkSchedule->pauseTimer();
        if (m_pkCheckTimer)
            m_pkCheckTimer->stop();
        m_pkHeartbeatMs = 0;
        if (m_pkSchedule->isPunishment()) {
            emitPkCloseSignals();
        } else {
            m_pkKillResult.reset(new RPKKillResult(this));
            showPkResult(win, contributors, total);
        }
        mgr->m_fightEndTime = QDateTime::currentDateTime();
    }
}

void RLivePanel::fleeFightBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    const QString userId = text(msg, "userId");
    qInfo() << "LiveResult.FleeFightBroadcast" << userId << text(msg, "fightId");
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (userId != ownAnchorId()) {
        insertSystemText(QStringLiteral("我方胜利了，然而对方主播居然逃跑了"));
        return;
    }
    insertSystemText(QStringLiteral("尴尬了，我方主播认怂逃跑了"));
    if (mgr->m_isInRoom) {
        emit mgr->sigClosepkAllWidget();
        emit mgr->sigSetPanelStatusInClosePk();
    }
    mgr->m_fightEndTime = QDateTime::currentDateTime();
}

void RLivePanel::fightRandomFailBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    const int inviteOverTime = number(msg, "inviteOverTime");
    qInfo() << "LiveResult.FightRandomFailBroadcast" << QStringLiteral("inviteOverTime:%1").arg(inviteOverTime);
    emit RLiveMgr::getInstance()->sigShowRandomMatchingWidget(inviteOverTime, true);
}

void RLivePanel::pkPropUseBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    const QString roomId = text(msg, "roomId");
    const QString propId = text(msg, "propId");
    if (roomId != config("roomId"))
        qInfo() << "非本房间pk守护符特效" << roomId << propId << text(msg, "propName");
    static const QHash<QString, QString> animations {
        { QStringLiteral("pkProp_blood_60_10"), QStringLiteral("jcdjlwdx10") },
        { QStringLiteral("pkProp_blood_60_20"), QStringLiteral("jcdjlwdx20") },
        { QStringLiteral("pkProp_guard_0_0"), QStringLiteral("pkdjshfdx") },
    };
    const QString name = animations.value(propId);
    if (name.isEmpty() || !m_topFlashManager)
        return;
    RFlashConfigMgr* flashes = RFlashConfigMgr::getInstance();
    FlashQueueItem item;
    item.url = flashes->getFlashUrl(name);
    item.filePath = flashes->getFlashPath(name);
    item.name = name;
    item.scale = 1.0f;
    m_topFlashManager->addFlash(item);
}

// ---------------------------------------------------------------- invitations

void RLivePanel::inviteActionBroadcast(RProtoMsgPtr msg)
{
    if (!msg)
        return;
    const QString inviterId = text(msg, "inviterId");
    const QString inviterName = urlDecode(text(msg, "inviterName"));
    const QString inviteeId = text(msg, "inviteeId");
    const QString inviteeName = urlDecode(text(msg, "inviteeName"));
    const int type = number(msg, "type");
    const int duration = number(msg, "duration");
    const bool isRandom = flag(msg, "isRandom");
    const QString title = text(msg, "title");
    const QString content = text(msg, "content");
    const int wait = number(msg, "waitFightDuration");
    qInfo().noquote() << "LiveResult.InviteActionBroadcast" << fieldsText(msg);
    m_pkLastInviteeId = inviteeId;

    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString me = config("userId");
    const QString ownAnchor = ownAnchorId();
    if (inviterId.isEmpty() || inviteeId.isEmpty() || inviterId == inviteeId
        || (inviterId != ownAnchor && inviteeId != ownAnchor)) {
        return;
    }
    const bool inRoom = mgr->m_isInRoom;

    switch (type) {
    case 0:
        if (inviterId == me || inviteeId == me) {
            m_randomMatching->stopMatching();
            m_randomMatching->hide();
            emit mgr->sigCloseRandomNoRespondingWidget();
            if (inviteeId == me)
                emit mgr->sigReleasePkIcon();
        }
        if (inviterId == me) {
            if (isRandom) {
                m_randomMatching->setMatchId(inviteeId);
                emit mgr->sigShowRandomMatchingWidget(wait, false);
            } else {
                emit mgr->sigInitializeWaitResponseWidget(
                    inviteeId, inviteeName, title, content, pkLengthText(duration), wait);
                emit mgr->sigShowWaitResponseWidget(1);
            }
            sltSetPanelStatusPreStartPk();
        } else if (inviteeId == me) {
            if (isRandom) {
                m_mysteryInvited->startCountdown(wait);
                m_mysteryInvited->setInviterId(inviterId);
                qInfo() << "PK随机响应显示" << m_modalDialogOpen << isMinimized();
                // Inside the window: a minimised window hides it with itself.
                m_mysteryInvited->show();
            } else {
                m_pkAcceptorThumbnail->startCountdown(wait);
                m_pkAcceptorThumbnail->setInviteInfo(inviterId, inviterName, title, content);
                m_pkAcceptorThumbnail->show();
            }
        }
        mgr->getLiveRoomMicList();
        emit sigLocateLater();
        break;
    case 1:
        if (isRandom) {
            m_mysteryInvited->stopCountdown();
            m_mysteryInvited->hide();
        } else {
            if (!m_pkAcceptorThumbnail->isHidden()) {
                m_pkAcceptorThumbnail->stopCountdown();
                m_pkAcceptorThumbnail->hide();
            }
            m_pkAcceptor->stopCountdown();
            m_pkAcceptor->hide();
        }
        closePkStartCountdown();
        emit mgr->sigClosepkAllWidget();
        sltSetPanelStatusInClosePk(false);
        emit mgr->sigReleasePkIcon();
        qInfo() << "InviteActionBroadcast cancel" << inviterId << inviteeId << isRandom;
        if (!inRoom && inviteeId == me)
            emit mgr->sigAskMsgToConnetMic(QStringLiteral("PK约战被取消"));
        break;
    case 2: {
        if (!inRoom) {
            // The pushed stream mixes in the opponent, whose user id is a number;
            // an id that is not one mixes nothing rather than user 0.
            const QString opponent = inviteeId == me ? inviterId : inviteeId;
            bool numeric = false;
            const uint uid = opponent.toUInt(&numeric);
            if (numeric && uid != 0)
                rrARTCController::getInstance()->setVideoMixInfo(uid);
            else
                qInfo() << "InviteActionBroadcast opponent id is not a number, no mix" << opponent;
        }
        m_pkInviterId = inviterId;
        m_pkInviteeId = inviteeId;
        m_pkRelayPending = true;
        sltSetPanelStatusInStartPk();
        const bool ownIsInviter = inviterId == ownAnchor;
        const QString ownId = ownIsInviter ? inviterId : inviteeId;
        const QString ownName = ownIsInviter ? inviterName : inviteeName;
        const QString otherId = ownIsInviter ? inviteeId : inviterId;
        const QString otherName = ownIsInviter ? inviteeName : inviterName;
        m_pkSchedule->setFightUsers(duration, ownId, ownName, otherId, otherName, isRandom, false);
        m_pkSchedule->show();
        m_pkActionBar->setFightIds(RLiveMgr::toLpRoomId(ownId), RLiveMgr::toLpRoomId(otherId), otherId, otherName);
        m_pkActionBar->show();
        insertGiftChatNotice(QStringLiteral("<font color=#FF9C00>%1</font>")
                                 .arg(QStringLiteral("使用道具时间已开启，使用小血瓶、大血瓶可加成10、20%PK值")),
            QString());
        if (isRandom) {
            if (!m_randomMatching->isHidden()) {
                m_randomMatching->stopMatching();
                m_randomMatching->hide();
            }
        } else if (!inRoom && inviterId == me) {
            emit mgr->sigChangeWaitResponseWidget(3);
            emit mgr->sigShowWaitResponseWidget(2);
        }
        if (!inRoom) {
            if (inviterId == me) {
                mgr->connectPkRoom(inviteeId);
            } else {
                if (inviteeId == me)
                    mgr->connectPkRoom(inviterId);
                emit mgr->sigUpdatePkIcon(true, true);
            }
            // Over the live window, 200 pixels above its middle.
            m_pkTime.reset(new RPkTime(this));
            peltra::centreInWindow(m_pkTime.data(), roomRect().translated(0, -200));
            m_pkTime->startCountdown();
            m_pkTime->show();
        }
        emit sigLocateLater();
        break;
    }
    case 3:
        if (!inRoom) {
            if (isRandom && inviterId == me) {
                m_randomMatching->stopMatching();
                m_randomMatching->hide();
                emit mgr->sigShowRandomNoRespondingWidget();
            } else if (!isRandom && inviterId == me) {
                emit mgr->sigChangeWaitResponseWidget(2);
                emit mgr->sigShowWaitResponseWidget(2);
            }
        }
        closePkStartCountdown();
        emit mgr->sigClosepkAllWidget();
        sltSetPanelStatusInClosePk(false);
        emit mgr->sigReleasePkIcon();
        qInfo() << "InviteActionBroadcast refuse" << inviterId << inviteeId << isRandom;
        break;
    case 5: {
        m_pkSchedule->resumeTimer();
        m_pkSchedule->show();
        m_pkActionBar->show();
        m_pkTopThree->show();
        if (isPkLevelOpen())
            m_pkRepeatWin->show();
        QPointer<RLivePanel> guard(this);
        mgr->getLiveRoomFightData(mgr->m_roomId)
            .then([guard, ownAnchor] {
                if (!guard)
                    return;
                const stLiveRoomFightData& fight = RLiveMgr::getInstance()->m_fightData;
                if (fight.state <= 0 || (fight.type != 5 && fight.type != 6) || guard->m_pkRepeatWin->hasScore())
                    return;
                const bool ownIsInviter = fight.inviterId == ownAnchor;
                guard->m_pkRepeatWin->setScore(ownIsInviter ? fight.inviterStreakCount : fight.inviteeStreakCount,
                    ownIsInviter ? fight.inviteeStreakCount : fight.inviterStreakCount);
            })
            .fail([] {});
        notePkHeartbeat();
        emit sigLocateLater();
        break;
    }
    case 9:
        closePkStartCountdown();
        emit mgr->sigClosepkAllWidget();
        sltSetPanelStatusInClosePk(false);
        emit mgr->sigReleasePkIcon();
        qInfo() << "type = 9:网络问题导致PK断开";
        if (!inRoom)
            MyMessageBox::showMessage(this, QStringLiteral("提示"), QStringLiteral("对方网络出差，请稍后再试"), false);
        break;
    default:
        break;
    }
}
