// The live window's running pranks: the voice-prank and sticker lists of the
// room, the countdown badges over the anchor's, the on-mic viewer's and the
// channel host's head images, the buyers of the anchor's voice prank, and the
// own voice changer while a prank runs on the signed-in user.
#include "live/panel/RLivePanel.h"

#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/prank/PrankClock.h"
#include "room/prank/rPrankHeadIcon.h"
#include "room/prank/rPrankVoiceUserList.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/requests/ActivityCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/RImageLabelGif.h"

#include <QDebug>
#include <QPointer>
#include <QtPromise>

namespace {

using peltra::ownUserId;

// The switch counts as on only when its configured value is exactly the text "1", so an empty
// value or "true" means off. It is tested both before a request and when a list is applied, so a
// list arriving after the switch went off is dropped.
bool prankDefineOn(bool voice)
{
    return RSystemConfigMgr::getInstance()
               ->getInfoByDefine(voice ? E_SysConfig_VoicePrank : E_SysConfig_DragonBoatStickers)
               .configValue
        == QLatin1String("1");
}

// The voice-changer preset of a prank kind; -1 leaves the voice as it is.
int voicePresetOf(bool voice, int prankType)
{
    // The same number means different presets in the two tables: type 1 gives 0x2020200 as a voice
    // prank but 0x2020600 as a sticker. The flag therefore has to travel with the type.
    if (voice) {
        switch (prankType) {
        case 1:
            return 0x2020200;
        case 2:
            return 0x2020700;
        case 3:
            return 0x2020600;
        default:
            return -1;
        }
    }
    return RLivePanel::prankTypeToVoicePreset(prankType);
}

void switchVoiceOff()
{
    // Preset 0 is the unmodified voice. Callers must first check that the prank ran on the
    // signed-in user, since this acts on the local audio.
    rrARTCController::getInstance()->setAudioEffectPreset(0);
}

} // namespace

int RLivePanel::prankTypeToVoicePreset(int prankType)
{
    switch (prankType) {
    case 1:
        return 0x2020600;
    case 2:
        return 0x2020500;
    case 3:
        return 0x2020300;
    case 4:
        return 0x2020400;
    case 5:
        return 0x2020100;
    // An unknown sticker type yields 0, not -1, so it passes the "preset >= 0" test in
    // applyPrankAnchorList and resets the voice instead of leaving it alone.
    default:
        return 0;
    }
}

// Each request checks its own switch, so one kind being off does not hold back the other.
void RLivePanel::refreshPrankAnchorLists()
{
    getPrankSoundAnchorList();
    getDragonBoatAnchorList();
}

void RLivePanel::requestPrankAnchorList(bool voice)
{
    if (!prankDefineOn(voice)) {
        return;
    }
    QString roomId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (voice) {
        // The configured room id may still be empty, in which case the voice list falls back to
        // the room the panel was entered with.
        if (roomId.isEmpty()) {
            roomId = m_entryRoomId;
        }
        m_prankSoundRoomId = roomId;
        qInfo() << "curRoomId__" << roomId;
    }
    const QString method = voice ? QStringLiteral("RLivePanel::getPrankSoundAnchorList")
                                 : QStringLiteral("RLivePanel::getDragonBoatAnchorList");
    const QString failText
        = voice ? QStringLiteral("获取房间整蛊变声返回数据错误") : QStringLiteral("获取端午贴纸主播列表错误");
    // The reply can arrive after the panel is destroyed; the guarded pointer then reads null and
    // the reply is ignored.
    QPointer<RLivePanel> guard(this);
    // Both kinds use the same request with the same argument. Only the captured flag decides which
    // broadcast handler receives the reply, so replies and pushed lists run through the same code.
    ActivityCmd_getPrankSoundAnchorList(roomId)
        .then([guard, voice](const RRServerResponse& response) {
            if (!guard) {
                return;
            }
            // Throwing here skips the list handling and lands in the first fail handler, which
            // shows the text derived from the response.
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (voice) {
                guard->prankVoiceChangeBroadcast(response.message);
            } else {
                guard->dragonBoatAnchorListBroadcast(response.message);
            }
        })
        .fail([](const RRPromiseError& error) { emit RLiveMgr::getInstance()->sigPopupNotify(error.getText()); })
        .fail([method, failText] {
            // Reached for failures that are not an RRPromiseError, which carry no text to show, so
            // the fixed text for this kind is used.
            qInfo().noquote() << method << failText;
            emit RLiveMgr::getInstance()->sigPopupNotify(failText);
        });
}

void RLivePanel::getPrankSoundAnchorList()
{
    requestPrankAnchorList(true);
}

void RLivePanel::getDragonBoatAnchorList()
{
    requestPrankAnchorList(false);
}

// Creates whatever is still missing and keeps existing widgets, so it can run before every list
// without duplicating widgets or connections. The panel is the Qt parent and deletes them.
void RLivePanel::makePrankWidgets(bool voice)
{
    const auto refresh = [this, voice] {
        if (voice) {
            getPrankSoundAnchorList();
        } else {
            getDragonBoatAnchorList();
        }
    };
    if (!m_prankVoiceUserList) {
        m_prankVoiceUserList = new rPrankVoiceUserList(this);
        m_prankVoiceUserList->move(inRoom(891, 548));
        m_prankVoiceUserList->hide();
        connect(m_prankVoiceUserList, &rPrankVoiceUserList::sigCountDownTimeout, this, refresh);
    }
    const QString myId = ownUserId();
    // The loop takes the addresses of the members so that a new badge can be stored back into its
    // field.
    for (rPrankHeadIcon** icon : { &m_prankHeadIconAnchor, &m_prankHeadIconGuest, &m_prankHeadIconHost }) {
        if (*icon) {
            continue;
        }
        rPrankHeadIcon* made = new rPrankHeadIcon(this);
        *icon = made;
        if (voice) {
            // The end of a voice prank on the own head gives the own voice back.
            connect(made, &rPrankHeadIcon::sigCountDownTimeout, this, [this, made, myId] {
                // The badge is reused for different people, so its current owner is compared when
                // the countdown ends, not when the connection is made.
                if (!myId.isEmpty() && made->m_anchorId == myId) {
                    switchVoiceOff();
                }
                getPrankSoundAnchorList();
            });
        } else {
            made->setMaskType();
            connect(made, &rPrankHeadIcon::sigCountDownTimeout, this, [this] { getDragonBoatAnchorList(); });
        }
    }
}

void RLivePanel::stopPrankBadges()
{
    const QString myId = ownUserId();
    for (rPrankHeadIcon* icon : { m_prankHeadIconAnchor, m_prankHeadIconGuest, m_prankHeadIconHost }) {
        if (!icon) {
            continue;
        }
        // The owner is compared before stopCountdown, so the test does not depend on what that
        // call leaves in the badge.
        if (!myId.isEmpty() && icon->m_anchorId == myId) {
            switchVoiceOff();
        }
        icon->stopCountdown();
    }
    if (m_prankVoiceUserList) {
        m_prankVoiceUserList->stopCountdown();
    }
}

void RLivePanel::applyPrankAnchorList(bool voice, const RProtoMsgPtr& msg)
{
    // A null message leaves the badges as they are, whereas a message with no entries goes on and
    // clears all three roles.
    if (!prankDefineOn(voice) || !msg) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString hostId = mgr->m_micAdminId;
    const QString onMicId = mgr->m_connectMicUserId;
    qInfo().noquote() << (voice ? "RLivePanel::prankVoiceChangeBroadcast" : "RLivePanel::dragonBoatAnchorListBroadcast")
                      << msg->ToJsonString() << hostId << onMicId;
    // Must come before the loop and the cleanup below, which use the badges and the buyer list
    // without null checks.
    makePrankWidgets(voice);

    const QString myId = ownUserId();
    QString currentAnchor = mgr->getLiveAnchorId();
    if (voice && currentAnchor.isEmpty()) {
        currentAnchor = m_entryAnchorId;
        qInfo() << "currAnchroIdd" << currentAnchor;
    }
    // Each flag stays true until an entry matches that role; the roles still unmatched after the
    // loop lose their badge.
    bool anchorNotSeen = true;
    bool guestNotSeen = true;
    bool hostNotSeen = true;
    const qint64 now = prankclock::nowMs();
    for (const RProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("info"))) {
        QString anchorId;
        entry->getString(QStringLiteral("anchorId"), anchorId, QString());
        int prankType = 0;
        entry->getInt32(QStringLiteral("prankType"), prankType, 0);
        qint64 endTime = 0;
        entry->getInt64(QStringLiteral("endTime"), endTime, 0);
        // In mode 2, entries for anyone but the room's anchor, the host or the on-mic user are
        // skipped entirely, including the voice preset step at the end of the loop.
        if (mgr->m_liveMode == 2 && anchorId != mgr->m_roomAnchorId && anchorId != hostId && anchorId != onMicId) {
            continue;
        }
        // The order sets priority: someone who is both host and current anchor gets only the host
        // badge, and the anchor badge is then cleared as unseen. The empty check keeps an entry
        // without an id from matching an unset role.
        if (!anchorId.isEmpty() && anchorId == hostId) {
            hostNotSeen = false;
            m_prankHeadIconHost->startCountdown(
                prankType, anchorId, endTime, m_connMicAvatars.avatarGlobalRect(anchorId));
            m_prankHeadIconHost->show();
            m_prankHeadIconHost->raise();
        } else if (!anchorId.isEmpty() && anchorId == onMicId) {
            guestNotSeen = false;
            m_prankHeadIconGuest->startCountdown(
                prankType, anchorId, endTime, m_connMicAvatars.avatarGlobalRect(anchorId));
            m_prankHeadIconGuest->show();
            m_prankHeadIconGuest->raise();
        } else if (!anchorId.isEmpty() && anchorId == currentAnchor) {
            anchorNotSeen = false;
            m_prankVoiceUserList->startCountdown(endTime);
            // Each entry carries its buyers in full, so the old ones are removed first; otherwise
            // every refresh would add them again.
            m_prankVoiceUserList->clearUsers();
            for (const RProtoMsgPtr& buyer : entry->getMutableRepeatedPtrField(QStringLiteral("info"))) {
                QString headUrl;
                QString userId;
                buyer->getString(QStringLiteral("sendUserHeadUrl"), headUrl, QString());
                buyer->getString(QStringLiteral("sendUserId"), userId, QString());
                m_prankVoiceUserList->addUser(headUrl, userId);
            }
            m_prankVoiceUserList->hide();
            QWidget* logo = ui.label_liveMasterLogo;
            // The logo's geometry is relative to its parent, while the badges are placed by global
            // rectangles. A logo at (10, 20) in a parent whose origin is at (300, 100) on screen
            // becomes (310, 120), with its size unchanged.
            QRect rect = logo->geometry();
            if (logo->parentWidget()) {
                rect.moveTopLeft(logo->parentWidget()->mapToGlobal(rect.topLeft()));
            }
            m_prankHeadIconAnchor->startCountdown(prankType, anchorId, endTime, rect);
            m_prankHeadIconAnchor->show();
            m_prankHeadIconAnchor->raise();
        }
        // This is independent of the badge branches above. An entry whose endTime equals or
        // precedes now still starts its badge but does not change the voice, so a late list cannot
        // switch an expired effect back on.
        if (!myId.isEmpty() && anchorId == myId && endTime > now) {
            const int preset = voicePresetOf(voice, prankType);
            if (preset >= 0) {
                rrARTCController::getInstance()->setAudioEffectPreset(preset);
            }
        }
    }

    // For voice lists, unseen roles are only hidden: their countdowns are not stopped here and the
    // voice preset is not touched.
    if (voice) {
        if (anchorNotSeen) {
            m_prankHeadIconAnchor->hide();
            m_prankVoiceUserList->hide();
        }
        if (guestNotSeen) {
            m_prankHeadIconGuest->hide();
        }
        if (hostNotSeen) {
            m_prankHeadIconHost->hide();
        }
        return;
    }
    // For stickers the countdown itself is stopped, and the own voice is restored first if the
    // badge belonged to the signed-in user.
    const auto stopIcon = [&myId](rPrankHeadIcon* icon) {
        if (!myId.isEmpty() && icon->m_anchorId == myId) {
            switchVoiceOff();
        }
        icon->stopCountdown();
    };
    if (anchorNotSeen) {
        stopIcon(m_prankHeadIconAnchor);
        m_prankVoiceUserList->stopCountdown();
    }
    if (guestNotSeen) {
        stopIcon(m_prankHeadIconGuest);
    }
    if (hostNotSeen) {
        stopIcon(m_prankHeadIconHost);
    }
}

void RLivePanel::prankVoiceChangeBroadcast(RProtoMsgPtr msg)
{
    applyPrankAnchorList(true, msg);
}

void RLivePanel::dragonBoatAnchorListBroadcast(RProtoMsgPtr msg)
{
    applyPrankAnchorList(false, msg);
}
