// The live window's side of a PK: the split video beside the opponent, the
// three panel states of a fight, the media relay's results, the heartbeat
// watchdog's timer, the rank badge and the animation layers over the video.
#include "live/panel/RLivePanel.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/connectmic/RConnMicUserAvatars.h"
#include "room/gift/rFlashManager.h"
#include "room/pk/RAboutWarPK.h"
#include "room/pk/RPKKillResult.h"
#include "room/pk/RPkLevel.h"
#include "service/ConfigValue.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QTimer>
#include <QtPromise>

using peltra::ownUserId;

void RLivePanel::initPkWidgets()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    ui.widget_pkLevel->installEventFilter(this);
    connect(mgr, &RLiveMgr::sigChangePkLevelInfo, this, &RLivePanel::sltChangePkLevelInfo);
    bool self = false;
    const QString anchorId = mgr->getLiveAnchorIdAndSelf(&self);
    if (!anchorId.isEmpty())
        mgr->getAnchorFightInfo(anchorId).fail([] {});

    // The PK button lives as long as the window, over the video; it starts
    // from the switch the user stored last, without writing it back.
    m_aboutWarPk.reset(new RAboutWarPK(nullptr));
    m_aboutWarPk->setParent(ui.widget_cameraContainer);
    m_aboutWarPk->setFixedSize(45, 45);
    m_aboutWarPk->hide();

    const QString group = ownUserId();
    const QString open = mgr->m_settings.getValue(group, QStringLiteral("pkfight_open"), QString());
    emit mgr->sigUpdatePkIcon(open.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0, false);

    // The animation layers over the own half, the opponent's half and the
    // centre, placed by the layout pass.
    for (int i = 0; i < 3; ++i) {
        m_pkFlash[i] = new rFlashManager(ui.widget_cameraContainer);
        m_pkFlash[i]->setFixedSize(710, 400);
        m_pkFlash[i]->show();
    }

    connect(mgr, &RLiveMgr::sigSetPanelStatusInStartPk, this, &RLivePanel::sltSetPanelStatusInStartPk);
    connect(mgr, &RLiveMgr::sigStartPKVideo, this, &RLivePanel::sltStartPKVideo);
    connect(mgr, &RLiveMgr::sigEndPKVideo, this, &RLivePanel::sltEndPKVideo);
    rrARTCController* rtc = rrARTCController::getInstance();
    connect(rtc, &rrARTCController::sigConnectOtherRoom, this, &RLivePanel::sltConnectOtherRoomARTC);
    connect(rtc, &rrARTCController::sigDisconnectOtherRoom, this, &RLivePanel::sltDisconnectOtherRoomARTC);
    connect(mgr, &RLiveMgr::sigSetPanelStatusInClosePk, this, [this] { sltSetPanelStatusInClosePk(false); });
    connect(mgr, &RLiveMgr::sigClosepkAllWidget, this, [this] {
        for (rFlashManager* layer : { m_pkFlash[0], m_pkFlash[1], m_pkFlash[2], m_pkFlash[3] }) {
            if (layer)
                layer->stopAll();
        }
    });

    m_pkCheckTimer.reset(new QTimer(this), &QObject::deleteLater);
    connect(m_pkCheckTimer.data(), &QTimer::timeout, this, &RLivePanel::sltPkCheck);

    // A leave asked for elsewhere (a room change, the server, the mic window)
    // closes the live here, which then carries out the pending room change.
    connect(mgr, &RLiveMgr::sigCloseLiveRoom, this, &RLivePanel::sltCloseLiveRoom);

    // The last ten seconds' countdown and the kill animation share one layer.
    m_pkFlash[3] = new rFlashManager(ui.widget_cameraContainer);
    m_pkFlash[3]->setFixedSize(710, 400);
    m_pkFlash[3]->show();
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigFinallyTenS, this, &RLivePanel::sltFinallyTenS);

    createPkWidgets();
}

// A PK and connect-mic never run together: the mic partner is disconnected,
// every waiting application refused and the request rows emptied.
void RLivePanel::endConnectMicForPk()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString onMic = mgr->m_connectMicUserId;
    if (!onMic.isEmpty())
        mgr->disconnectMic(onMic, mgr->m_connectMicPosition, true, false);
    m_connMicAvatars.clearMicUser();
    const QVector<stMicApplyInfo> applications = mgr->m_micApplyList;
    for (const stMicApplyInfo& row : applications) {
        if (!row.userId.isEmpty() && row.userId != onMic)
            mgr->refuseMic(row.userId, row.micType, false);
    }
    clearMicRequestRows();
}

void RLivePanel::sltSetPanelStatusPreStartPk()
{
    endConnectMicForPk();
}

void RLivePanel::sltSetPanelStatusInStartPk()
{
    endConnectMicForPk();
    if (m_pkKillResult && m_pkKillResult->isVisible())
        m_pkKillResult->closeResult();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (!mgr->m_isInRoom)
        m_closeLiveButton.hide();
    m_openLiveOptions.hide();
    if (m_aboutWarPk)
        m_aboutWarPk->hide();
    emit mgr->sigStartPKVideo();
}

void RLivePanel::sltSetPanelStatusInClosePk(bool bMustIsAudience)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (m_pkCheckTimer)
        m_pkCheckTimer->stop();
    m_pkHeartbeatMs = 0;
    emit mgr->sigEndPKVideo();
    m_pkGuardTips.hide();
    if (!mgr->m_isInRoom && !bMustIsAudience) {
        m_closeLiveButton.show();
        if (m_aboutWarPk && mgr->m_liveMode == 1)
            m_aboutWarPk->show();
    } else if (m_aboutWarPk) {
        m_aboutWarPk->hide();
    }
    locateWidgets();
}

void RLivePanel::sltStartPKVideo()
{
    m_pkVideoOn = true;
    if (m_pkVideoShown)
        return;
    m_pkVideoShown = true;
    if (m_secondVideo.isStopped())
        m_secondCameraLoading.show();
    locateWidgets();
    ui.widget_cameraContainer->update();
}

void RLivePanel::sltEndPKVideo()
{
    m_pkVideoOn = false;
    if (!m_pkVideoShown)
        return;
    m_pkVideoShown = false;
    restoreVideoSize();
    m_secondVideo.hide();
    m_secondCameraLoading.hide();
    rrARTCController::getInstance()->disconnectOtherRoom();
    m_pkInviterId.clear();
    m_pkInviteeId.clear();
    locateWidgets();
}

void RLivePanel::restoreVideoSize()
{
    QWidget* container = ui.widget_cameraContainer;
    m_mainVideo->resize(container->width(), m_mainVideo->height());
    m_mainVideo->setMaximumWidth(16777215);
    m_secondVideo.setFixedSize(container->width() / 2, m_mainVideo->height());
    m_secondCameraLoading.setFixedSize(0, 0);
    emit RLiveMgr::getInstance()->sigReleasePkIcon();
}

void RLivePanel::sltConnectOtherRoomARTC(QString roomId, int state, int errCode)
{
    qInfo() << "sltConnectOtherRoomARTC" << roomId << state << errCode << m_pkInviterId << m_pkInviteeId;
    relayResult(errCode);
}

void RLivePanel::sltConnectOtherRoom(QString userId, int errCode, QString errMsg)
{
    qInfo() << "sltConnectOtherRoom" << userId << errCode << errMsg << m_pkInviterId << m_pkInviteeId;
    relayResult(errCode);
}

// Only the first relay result of a PK counts, and only the inviter reports
// it: success confirms the invitation, failure ends the PK.
void RLivePanel::relayResult(int errCode)
{
    if (m_pkInviterId.isEmpty() || m_pkInviteeId.isEmpty() || !m_pkRelayPending)
        return;
    m_pkRelayPending = false;
    if (m_pkInviteeId == ownUserId())
        return;
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (errCode == 0) {
        mgr->reparedInvite(m_pkInviterId, m_pkInviteeId).fail([] {});
        return;
    }
    emit mgr->sigClosepkAllWidget();
    sltSetPanelStatusInClosePk(false);
    emit mgr->sigReleasePkIcon();
    MyMessageBox::showMessage(this, QStringLiteral("提示"), QStringLiteral("网络异常，请稍后重试"), 0, QString());
}

void RLivePanel::sltDisconnectOtherRoomARTC(int state, int errCode)
{
    qInfo() << "sltDisconnectOtherRoomARTC" << state << errCode;
}

void RLivePanel::sltDisconnectOtherRoom(int errCode, QString errMsg)
{
    qInfo() << "sltDisconnectOtherRoom" << errCode << errMsg;
}

bool RLivePanel::isPkLevelOpen()
{
    return RSystemConfigMgr::getInstance()->getInfoById(QStringLiteral("62")).configValue.toInt() == 1;
}

void RLivePanel::sltChangePkLevelInfo(PKLevelInfo info)
{
    ui.widget_pkLevel->setLevel(info.fightMonthLevel);
}

void RLivePanel::sltFinallyTenS()
{
    m_pkResult = 0;
    if (!m_pkFlash[3])
        return;
    FlashQueueItem item;
    item.url = QStringLiteral("%1app/logo/flash/djsdjs1?%2")
                   .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")))
                   .arg(0);
    item.name = QStringLiteral("djsdjs1");
    item.playCount = 1;
    item.scale = 1.0f;
    m_pkFlash[3]->addFlash(item);
}
