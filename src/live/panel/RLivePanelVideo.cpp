// The live window's video: the local camera in the main view, remote users
// bound to the main and the second view, and the frames of both.
#include "live/panel/RLivePanel.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/settings/rBanManager.h"
#include "widgets/MyMessageBox.h"

#include <QComboBox>
#include <QMutexLocker>

namespace {

// Read from the configuration at every call, so a change of the signed-in user takes effect at the
// next use.
QString signedInUserId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

} // namespace

void RLivePanel::openCamera()
{
    const QString userId = signedInUserId();
    // A view that is still bound is logged and then bound anew; opening goes on either way.
    if (!m_mainVideo->isStopped()) {
        qInfo() << "RLivePanel::openCamera mainCameraRender not free" << m_mainVideo->getUserId() << userId;
    }
    // The view is bound before the camera opens: it drops frames of users it is not bound to, so
    // the first ones would otherwise be lost.
    m_mainVideo->startRender(userId);
    rrARTCController* rtc = rrARTCController::getInstance();
    rtc->openLocalCamera();
    // On air the own picture alone goes to the room's push address too.
    const QString pushUrl = RLiveMgr::getInstance()->getMixPushUrl();
    // Both a room and an address are needed. The mix is stopped before the camera's own stream is
    // added for that address.
    if (!RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")).isEmpty() && !pushUrl.isEmpty()) {
        rtc->stopMixInfo();
        rtc->addPublishStreamUrl(pushUrl, true);
    }
    rBanManager::getInstance()->requestBanStatus();
}

void RLivePanel::closeCamera()
{
    rrARTCController::getInstance()->closeLocalCamera();
    // The main view may be showing a remote anchor at this moment. It is stopped when it holds the
    // signed-in user, and a remote picture stays.
    if (m_mainVideo->getUserId() == signedInUserId())
        m_mainVideo->stopRender();
    m_banTips.hide();
}

void RLivePanel::sltCameraOpenFailed()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString userId = signedInUserId();
    // This is the case where the signed-in user is the one on the mic. The test for an empty id
    // keeps two empty ids from passing as a match.
    if (mgr->m_isInRoom && !mgr->m_connectMicUserId.isEmpty() && mgr->m_connectMicUserId == userId) {
        MyMessageBox::showMessage(this, QStringLiteral("提示"),
            QStringLiteral("连麦失败，因为摄像头打开失败，请尝试重启开播工具！"), 0, QString());
        // Without a camera the video link cannot go on, so the connection is ended after the host
        // has been told.
        mgr->disconnectMic(mgr->m_connectMicUserId, mgr->m_connectMicPosition, 0, true);
        return;
    }
    MyMessageBox::showMessage(
        this, QStringLiteral("提示"), QStringLiteral("摄像头打开失败，请尝试重启开播工具！"), 0, QString());
}

void RLivePanel::sltSDKLocalCameraReady(bool ready)
{
    // A ready camera needs nothing more here. On failure the camera is closed just when the main
    // view shows it, so a remote picture there is left alone.
    if (!ready && m_mainVideo->getUserId() == signedInUserId())
        closeCamera();
}

// A remote stream started or stopped. The whole binding runs under the
// remote-video lock so that the frame slot never sees a half-made binding.
void RLivePanel::sltSDKRemoteAvailable(QString userId, bool available, bool bStopped)
{
    QMutexLocker locker(&m_remoteVideoMutex);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    rrARTCController* rtc = rrARTCController::getInstance();
    // Both ids are copied first, because the branches below stop or rebind a view before they
    // close the camera of the user it showed.
    const QString mainUser = m_mainVideo->getUserId();
    const QString secUser = m_secondVideo.getUserId();

    if (!available) {
        // Outside a room in live mode 2, a stopped stream frees the main view if that view shows
        // it. In a room a pause leaves the binding as it is; sltSDKRemoteUserLeave releases it
        // when the user goes.
        if (bStopped && !mgr->m_isInRoom && mgr->m_liveMode == 2 && mainUser == userId && !userId.isEmpty()) {
            m_mainVideo->stopRender();
            if (userId != signedInUserId())
                rtc->closeRemoteCamera(userId);
        }
        return;
    }
    // A stream that already has a view is not bound twice. Past this line userId is not empty, so
    // an empty m_entryAnchorId cannot match it.
    if (userId.isEmpty() || userId == mainUser || userId == secUser)
        return;

    const QString liveAnchor = mgr->getLiveAnchorId();
    bool anchorStream = userId == m_entryAnchorId || (!liveAnchor.isEmpty() && userId == liveAnchor);
    if (!anchorStream && mgr->m_isInRoom && mgr->m_liveMode == 2)
        anchorStream = mgr->m_liveAnchorIds.contains(userId) || userId == mgr->m_liveAnchorId;

    auto bindSecond = [&] {
        m_secondCameraLoading.hide();
        // The avatars move to the right edge beneath the camera badge, unless a PK rules the
        // layout: a container 400 wide with avatars 120 wide gives x 280. sltSDKRemoteUserLeave
        // moves them back to the top.
        if (!m_pkVideoShown) {
            m_remoteMicVideo = true;
            m_connMicAvatars.move(
                ui.widget_cameraContainer->width() - m_connMicAvatars.width(), m_cameraBadge.height());
        }
        m_secondVideo.show();
        m_secondVideo.startRender(userId);
        rtc->openRemoteCamera(userId);
        emit sigLocateLater();
    };
    auto replaceSecond = [&] {
        qInfo() << QStringLiteral("第三个流开启了，释放附属render，将第三个流绑定到附属render");
        // The view is already shown and placed, so it just changes its user; secUser still names
        // the one whose stream has to be closed.
        m_secondVideo.stopRender();
        rtc->closeRemoteCamera(secUser);
        m_secondVideo.startRender(userId);
        rtc->openRemoteCamera(userId);
    };
    auto overlayAfterMain = [&] {
        m_mainCameraLoading.hide();
        // The main picture has arrived, but a PK or a video mic still expects a second one, so its
        // loading sign is shown until that stream is bound.
        if (m_secondVideo.isStopped() && (m_pkVideoShown || mgr->m_isConnectMicVideo))
            m_secondCameraLoading.show();
    };

    // In a room the main view is kept for an anchor. Say guest B arrives first: B goes to the
    // second view although the main one is free. Anchor A follows and takes the main view. Guest C
    // then finds both taken and replaces B. Outside a room the first stream gets the main view,
    // whoever sends it.
    const bool mainFree = m_mainVideo->isStopped();
    const bool secFree = m_secondVideo.isStopped();
    if (mgr->m_isInRoom && mainFree && secFree && !anchorStream && !m_entryAnchorId.isEmpty()) {
        bindSecond();
    } else if (mgr->m_isInRoom && mainFree && !anchorStream) {
        if (secFree)
            bindSecond();
        else
            replaceSecond();
    } else if (mgr->m_isInRoom && !mainFree && anchorStream) {
        // An anchor's stream takes the main view even when it is occupied; the user shown there
        // before is released first.
        m_mainVideo->stopRender();
        rtc->closeRemoteCamera(mainUser);
        m_mainVideo->startRender(userId);
        rtc->openRemoteCamera(userId);
        overlayAfterMain();
    } else if (mainFree) {
        m_mainVideo->startRender(userId);
        rtc->openRemoteCamera(userId);
        overlayAfterMain();
    } else if (secFree) {
        bindSecond();
    } else {
        replaceSecond();
    }
}

void RLivePanel::sltSDKRemoteUserEnter(QString userId)
{
    // Entering binds no view, since the user may send no video; sltSDKRemoteAvailable does it once
    // a stream starts.
    Q_UNUSED(userId);
}

void RLivePanel::sltSDKRemoteUserLeave(QString userId)
{
    QMutexLocker locker(&m_remoteVideoMutex);
    RLiveMgr* mgr = RLiveMgr::getInstance();
    rrARTCController* rtc = rrARTCController::getInstance();
    const QString mainUser = m_mainVideo->getUserId();
    const QString secUser = m_secondVideo.getUserId();
    const int cw = ui.widget_cameraContainer->width();
    if (userId.isEmpty())
        return;
    if (userId == mainUser) {
        m_mainVideo->stopRender();
        rtc->closeRemoteCamera(mainUser);
        // On a video mic the second picture stays and the main view waits with its loading sign.
        // Otherwise the second view is released along with the main one.
        if (mgr->m_isConnectMicVideo)
            m_mainCameraLoading.show();
        if (!secUser.isNull() && !mgr->m_isConnectMicVideo) {
            m_secondVideo.stopRender();
            rtc->closeRemoteCamera(secUser);
            m_secondVideo.hide();
            if (m_pkVideoShown)
                m_secondCameraLoading.show();
        }
        emit sigLocateLater();
    } else if (userId == secUser) {
        m_secondVideo.stopRender();
        rtc->closeRemoteCamera(secUser);
        m_secondVideo.hide();
        // During a PK the place stays reserved and shows the loading sign. Without one, the
        // changes made by bindSecond to the flag and the avatars are undone.
        if (m_pkVideoShown) {
            m_secondCameraLoading.show();
        } else {
            if (mgr->m_isConnectMicVideo)
                m_secondCameraLoading.show();
            m_remoteMicVideo = false;
            m_connMicAvatars.move(cw - m_connMicAvatars.width(), 0);
        }
        emit sigLocateLater();
    }
}

// Runs on the media engine's thread. Each view compares the frame's user with
// its own binding under its own lock and drops frames of anyone else, so a
// frame that arrives while the GUI thread rebinds a view is dropped, never
// painted into the wrong view.
void RLivePanel::sltVideoSinkRender(QString userId, TRTCVideoFrame frame)
{
    // A frame without an id is taken as the local camera's. It gets the id that openCamera bound
    // to the main view, so the comparison there succeeds.
    if (userId.isEmpty())
        userId = signedInUserId();
    m_mainVideo->renderFrame(userId, frame);
    m_secondVideo.renderFrame(userId, frame);
}

void RLivePanel::sltShowConnectMicVideo()
{
    locateWidgets();
}

void RLivePanel::sltHideConnectMicVideo()
{
    // In a PK the second view belongs to the PK, so the end of a video mic must not clear it.
    if (m_pkVideoShown)
        return;
    // Read before the view is stopped, because the id decides which camera to close: the local one
    // for the signed-in user, a remote one for anybody else, none when the view was unbound.
    const QString user = m_secondVideo.getUserId();
    m_secondVideo.stopRender();
    if (user == signedInUserId())
        rrARTCController::getInstance()->closeLocalCamera();
    else if (!user.isEmpty())
        rrARTCController::getInstance()->closeRemoteCamera(user);
    m_secondVideo.hide();
    m_secondCameraLoading.hide();
    m_mainCameraLoading.hide();
    locateWidgets();
}
