// Opening the own live from the options page, the channel chooser, the
// layout of a running live, the follow button, the server's notice boxes and
// the daily welcome of the anchor's viewers.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "activity/rCloakPopup.h"
#include "im/chat/rrMessageParser.h"
#include "live/manager/RLiveMgr.h"
#include "live/media/rrARTCController.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerResponse.h"
#include "rnetwork/RWsComm.h"
#include "room/chat/RChatList.h"
#include "room/connectmic/RConnMicUserAvatars.h"
#include "room/connectmic/RUserMicListWidget.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/rGiftManager.h"
#include "room/pk/RAboutWarPK.h"
#include "room/pk/RPkLevel.h"
#include "room/settings/rNewUserList.h"
#include "room/vote/voteMenu.h"
#include "rutility/RRPromiseError.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rRoomUserInfo.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/BannerWindow.h"
#include "widgets/MyMessageBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

using livepanel::config;

namespace {

// The source type of a live title sent to the word check.
constexpr int kLiveTitleSourceType = 2022;
// The daily welcome is asked for once a viewer has been in the room this many seconds.
constexpr int kWelcomeAfterSeconds = 9;
// The chat-record kind of a private message in a room.
constexpr int kPrivateWelcomeRecord = 3;

const char* const kFollowStyle
    = "QPushButton{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #CC38FF, stop:1 "
      "#1693FF);border-radius: 10px;font-size:12px;font-family:微软雅黑;color: #FFFFFF;}";

// The warrior-cloak question before an action that shows the user: false when
// the user keeps the cloak on; otherwise the cloak is taken off.
bool askCloakOff(QWidget* parent, const QString& text, const QString& okText)
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (!users->isMyCloakOn()) {
        return true;
    }
    rCloakPopup popup(parent);
    if (popup.execWithText(text, okText, QString()) == QMessageBox::Cancel) {
        return false;
    }
    users->updateWarriorCloak(false);
    return true;
}

} // namespace

void RLivePanel::sltOpenLiveCheck()
{
    const QString title = m_liveTitleEdit ? m_liveTitleEdit->text() : QString();
    if (title.trimmed().isEmpty()) {
        MyMessageBox::showMessage(this, QStringLiteral("提示"), QStringLiteral("请设置标题"));
        return;
    }
    QPointer<RLivePanel> guard(this);
    RLiveMgr::getInstance()
        ->checkSensitiveWord(title, kLiveTitleSourceType)
        .then([guard](bool refused) {
            if (!guard) {
                return;
            }
            // The verdict is true when the title holds a word that is refused.
            if (refused) {
                MyMessageBox::showMessage(guard, QStringLiteral("提示"), QStringLiteral("没找到相关内容，请重新填写"));
                return;
            }
            emit guard->sigOpenLive();
        })
        .fail([] { qInfo().noquote() << QStringLiteral("检验开播标题敏感词失败!"); });
}

void RLivePanel::sltOpenLive()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (m_independModeRadio && m_independModeRadio->isChecked()) {
        if (!askCloakOff(this,
                QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，开始直播将自动关闭勇士斗篷，是否开始直播？"),
                QStringLiteral("开始直播"))) {
            return;
        }
        // The start button is the guard against a second start.
        if (!m_openLiveButton || !m_openLiveButton->isEnabled()) {
            return;
        }
        m_openLiveButton->setEnabled(false);
        emit mgr->sigResetRoomSearch();
        emit mgr->sigGotoMicListTab();
        emit mgr->sigClearSearchAnchorList();
        ui.stackedWidget_liveList->setCurrentIndex(1);
        ui.widget_micList->hide();
        emit ui.widget_liveRoomChat->sigSplitterLater();
        closeCamera();

        const QString title = m_liveTitleEdit ? m_liveTitleEdit->text() : QString();
        const bool keepAspect = m_orientationCheck && m_orientationCheck->isChecked();
        QPointer<RLivePanel> guard(this);
        mgr->openLiveRoom(title, QString(), mgr->m_coverPath, keepAspect)
            .then([guard] {
                if (guard) {
                    guard->startOwnLiveSteps();
                }
            })
            .fail([guard](const RRPromiseError& error) {
                if (!guard) {
                    return;
                }
                RLiveMgr* manager = RLiveMgr::getInstance();
                manager->leaveRoom();
                emit manager->sigResetRoomSearch();
                emit manager->sigGotoMicListTab();
                emit manager->sigClearSearchAnchorList();
                guard->ui.stackedWidget_liveList->setCurrentIndex(0);
                guard->ui.widget_micList->show();
                emit guard->ui.widget_liveRoomChat->sigSplitterLater();
                qInfo().noquote() << QStringLiteral("开播失败") << error.getText() << error.getCode();
                MyMessageBox::showMessage(guard, QStringLiteral("错误"), error.getText());
                if (guard->m_openLiveButton) {
                    guard->m_openLiveButton->setEnabled(true);
                }
                guard->openCamera(); // the preview comes back
            });
        return;
    }
    if (m_unionModeRadio && m_unionModeRadio->isChecked()) {
        QPointer<RLivePanel> guard(this);
        mgr->getUnionChannelInfos()
            .then([guard] {
                // The chooser shows the channels the manager keeps, even none.
                if (guard) {
                    guard->m_unionLivePanel.show();
                    guard->m_openLiveOptions.hide();
                }
            })
            .fail([guard](const RRPromiseError& error) {
                qInfo().noquote() << QStringLiteral("开播失败") << error.getText() << error.getCode();
                if (guard) {
                    MyMessageBox::showMessage(guard, QStringLiteral("错误"), error.getText());
                }
            });
        sltSetLabelLocation(QString());
    }
}

void RLivePanel::startOwnLiveSteps()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connectRoomBroadcasts(true);

    const QString userId = config("userId");
    const QString roomId = config("roomId");
    if (!ui.widget_pkLevel->isEnabled()) {
        mgr->getAnchorFightInfo(userId).fail([] {});
    }
    m_liveGradeButton.refresh();
    QPointer<RLivePanel> guard(this);
    mgr->getCurrentAnchorLevel()
        .then([guard](const RRServerResponse& reply) {
            if (guard && guard->m_liveGradeButton.showCurrentLevel(reply)) {
                guard->m_liveGradeButton.expand();
            }
        })
        .fail([] {});
    mgr->refreshRoomMembers(roomId)
        .then([] { qInfo().noquote() << QStringLiteral("获取已存在直播间的观众信息完成"); })
        .fail([](const RRPromiseError& error) {
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), error.getText());
        })
        .fail([] { MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("获取在线列表失败")); });
    refreshRoomInfo();
    mgr->getPCRoomWelcomeWord(userId).fail([] {});
    loadBigSpenderRank(RLiveMgr::toLpRoomId(mgr->getLiveAnchorId()), kDayRank);
    RLiveMgr::getLiveUserInfo(userId, roomId)
        .then([guard, entries = m_roomEntries](const RRServerResponse& reply) {
            if (guard) {
                guard->showTodayContribution(
                    entries, reply.state, reply.message, ContributionAnchor, QStringLiteral("RLivePanel::sltOpenLive"));
            }
        })
        .fail([] {});
    m_tyrantButton.show();
    sltSetPanelStatusInOpenLive(false);
    if (!m_mainVideo->isStopped()) {
        m_mainVideo->stopRender();
    }
    openCamera();
}

void RLivePanel::connectRoomBroadcasts(bool withGiftBroadcast)
{
    // Each at most once; the clean-up of a closed live disconnects them
    // (disconnectRoomSignals).
    const auto unique = static_cast<Qt::ConnectionType>(Qt::UniqueConnection);
    connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &RLivePanel::sltRecvBroadCast,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | unique));
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigSendGiftBroadCast, this, &RLivePanel::sltSendGiftBroadCast, unique);
    if (withGiftBroadcast) {
        connect(mgr, &RLiveMgr::sigGiftBroadCast, this, &RLivePanel::sltGiftBroadCast, unique);
    }
}

void RLivePanel::sltSetPanelStatusInOpenLive(bool bAudience)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    voteMenu::getInstance()->resetVoteState();
    ui.widget_onLines->refreshForRoom(config("roomId"));
    // The room's gift list asks for its room when its page loads: loaded
    // again here, it lists this room's gifts, not those of the room it was
    // loaded in before (the own live left for another anchor's room, or that
    // room left for the own live).
    if (m_roomShowGiftList) {
        m_roomShowGiftList->loadPage();
    }
    if (!bAudience) {
        emit mgr->sigGotoMicListTab();
    } else {
        m_overLiveTotalInfo.hide();
        m_closeLiveButton.setText(QStringLiteral("返回房间"));
    }

    RChatList* chat = ui.widget_liveRoomChat;
    chat->getPublicSendButton()->setEnabled(true);
    chat->getPrivateSendButton()->setEnabled(false);
    ui.pushButton_microPhone->setEnabled(true);
    ui.pushButton_soundCatch->setEnabled(true);
    rrARTCController* rtc = rrARTCController::getInstance();
    rtc->setANS(false);
    rtc->setAGC(false);

    m_openLiveOptions.hide();
    m_unionLivePanel.hide();
    m_hosterLivePanel.hide();
    m_liveNotifyBar.hide();
    m_closeLiveButton.show();
    m_closeLiveButton.setEnabled(true);

    if (!mgr->m_isInRoom && mgr->m_liveMode == 2 && mgr->m_loginRole != 1) {
        ui.pushButton_unionLiveButton->show();
    }
    if (mgr->m_loginRole == 1 && !bAudience) {
        m_connMicAvatars.showEmptyMicSeat();
        m_connMicAvatars.show();
    }
    m_connMicAvatars.setHostClickable(!bAudience);

    ui.widget_banner->show();
    loadRoomWeb();
    ui.widgetSmallBanner->updateBanners(2, false);
    rGiftManager::getInstance()->updateWeekStarTag();

    // An audience whose room is neither the own room nor a channel with an
    // anchor on air sees no information strip.
    const bool ownRoom = mgr->m_liveMode == 1;
    const bool channelOnAir = mgr->m_liveMode == 2 && !mgr->m_liveAnchorId.isEmpty();
    const bool showStrip = !bAudience || ownRoom || channelOnAir;
    for (QWidget* widget : std::initializer_list<QWidget*> { ui.label_nobility, &m_nobilityButton, ui.label_guard,
             &m_guardsButton, ui.label_fire, ui.label_todayPop }) {
        widget->setVisible(showStrip);
    }
    if (!showStrip) {
        m_tyrantButton.hide();
    }

    if (m_aboutWarPk && ownRoom && !mgr->m_isInRoom)
        m_aboutWarPk->show();

    RHeadStampDataMgr::getInstance()->clearHeadStamps();
    locateWidgets();
    checkVoteRedPoint();
    updateActivityRainInfo();
    if (!bAudience) {
        mgr->getPrankListForPanel();
    }
}

void RLivePanel::sltSetLabelLocation(QString location)
{
    // The city comes from the server: shown as plain text.
    ui.label_location->setTextFormat(Qt::PlainText);
    if (location.isEmpty()) {
        ui.label_location->clear();
        ui.label_location_ico->hide();
        return;
    }
    ui.label_location_ico->show();
    ui.label_location->setText(QStringLiteral(" %1").arg(location));
}

void RLivePanel::sltConcernButton()
{
    if (!askCloakOff(this,
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，关注主播将自动关闭勇士斗篷，是否继续关注？"),
            QStringLiteral("关注"))) {
        return;
    }
    bool isSelf = false;
    const QString anchorId = RLiveMgr::getInstance()->getLiveAnchorIdAndSelf(&isSelf);
    // The reply moves the button through the manager's follow signal.
    const bool follow = m_followButton.text() == QStringLiteral("关注");
    RLiveMgr::getInstance()->addFollow(anchorId, follow).fail([] {});
}

void RLivePanel::applyFollowLook(bool following)
{
    m_followButton.setStyleSheet(QString::fromUtf8(kFollowStyle));
    if (following) {
        m_followButton.setFixedSize(59, 20);
        m_followButton.setIcon(QIcon());
        m_followButton.setText(QStringLiteral("取消关注"));
    } else {
        m_followButton.setFixedSize(51, 20);
        m_followButton.setIcon(QIcon(QStringLiteral(":/gz_ic.png")));
        m_followButton.setText(QStringLiteral("关注"));
    }
}

void RLivePanel::updateFollowButton(const QString& userId, bool status)
{
    if (userId.isEmpty() || userId != RLiveMgr::getInstance()->getLiveAnchorId()) {
        return;
    }
    if (userId == config("userId")) {
        m_followButton.hide();
        return;
    }
    applyFollowLook(status);
    m_followButton.setEnabled(true);
    m_followButton.show();
}

void RLivePanel::showSystemNotice(const QString& text, QWidget* parent)
{
    // A notice that is blank after trimming shows nothing.
    if (text.trimmed().isEmpty()) {
        return;
    }
    MyMessageBox::showMessage(parent, QStringLiteral("提示"), text, false, QString());
}

void RLivePanel::sltStartWelcomeTimer()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    const QString roomId = config("roomId");
    const QString userId = config("userId");
    const QStringList members = mgr->m_enteredUserIds;
    for (const QString& memberId : members) {
        if (rUserInfoManager::isSpecialRangeId(memberId)) {
            continue;
        }
        const QSharedPointer<rRoomUserInfo> member = rRoomInfoManager::getInstance()->getRoomUserInfo(roomId, memberId);
        if (!member) {
            continue;
        }
        ++member->counter;
        const QString word = mgr->m_welcomeWords.isEmpty() ? QString() : mgr->m_welcomeWords.first();
        if (word.isEmpty()) {
            continue;
        }
        const QString anchorId = mgr->getLiveAnchorId();
        if (anchorId.isEmpty() || userId != anchorId || memberId == anchorId) {
            continue;
        }
        if (member->counter != kWelcomeAfterSeconds) {
            continue;
        }
        QPointer<RLivePanel> guard(this);
        mgr->getDailyEnterRoomInfo(memberId, roomId)
            .then([guard, memberId, roomId, word](bool enteredBefore) {
                qInfo().noquote() << QStringLiteral("每天首次进房") << enteredBefore << memberId << roomId;
                if (enteredBefore) {
                    return;
                }
                RLiveMgr* manager = RLiveMgr::getInstance();
                const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(memberId);
                QString name = info ? info->getNickName() : QString();
                if (info && info->m_cloak) {
                    name = QStringLiteral("身披勇士斗篷的用户");
                }
                // The own room greets in its public chat, a channel room by a
                // private message the anchor sees in the private chat too.
                if (manager->m_liveMode == 1) {
                    manager->sendRoomChatMsg(RLiveMgr::formatAtText(word, { name }), { memberId }, { name }).fail([] {
                    });
                } else if (manager->m_liveMode == 2) {
                    rrMessageParser message;
                    message.addTextElem(word);
                    const QString json = message.toJsonString();
                    manager->uploadChatRecord(message.toJsonObject().value(QStringLiteral("message_desc")).toString(),
                        kPrivateWelcomeRecord, config("roomId"), false, memberId, false, 0);
                    manager->sendPrivateMsg(memberId, json).fail([] {});
                    if (guard) {
                        guard->sltShowPrivateMsg(memberId, json, false);
                    }
                }
            })
            .fail([] {});
    }
}
