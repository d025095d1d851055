// The room data the panel shows once it is in a room: the header of the live
// anchor (title, pretty number, charm badge, frame, head stamp, follow
// button), the room title and id, today's big-spender total, the
// big-spender ranks, the channel blackboard and the system chat lines.
#include "live/panel/RLivePanel.h"
#include "live/panel/RLivePanelFields.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerResponse.h"
#include "room/audience/rNobleUserListModel.h"
#include "room/chat/RChatList.h"
#include "room/gift/rGiftBar.h"
#include "room/settings/rBanManager.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/images/RCachePath.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/getResponseErrorText.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/text/RNumberText.h"
#include "service/users/RFansModel.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "web/rWebLobby.h"
#include "widgets/OutsideText.h"
#include "widgets/RCharmLevel.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>
#include <QSpacerItem>

using livepanel::config;

namespace {

// The room title keeps to the title row: an anchor's name in it, or a
// channel's own name, is cut to these widths.
constexpr int kRoomTitleNameWidth = 200;
constexpr int kRoomTitleWidth = 260;

// The gap item that follows a widget in its row, resized to width x 20.
void resizeGapAfter(QWidget* widget, int width)
{
    // A widget without a parent yields an empty list, so the call does nothing. The search is
    // recursive and also finds rows nested in other layouts.
    const QList<QHBoxLayout*> rows
        = widget->parentWidget() ? widget->parentWidget()->findChildren<QHBoxLayout*>() : QList<QHBoxLayout*>();
    for (QHBoxLayout* layout : rows) {
        const int at = layout->indexOf(widget);
        // Either the widget is not directly in this row or it is the last item and nothing follows
        // it; the search goes on with the next row.
        if (at < 0 || at + 1 >= layout->count()) {
            continue;
        }
        // spacerItem() is null when the next item is a widget or a layout, so only a real gap is
        // resized. Qt applies changeSize to a spacer already in a layout only after the layout is
        // invalidated.
        if (QSpacerItem* gap = layout->itemAt(at + 1)->spacerItem()) {
            gap->changeSize(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
            layout->invalidate();
        }
        return;
    }
}

// The id line of the header: a pretty number is drawn in gold.
void setIdLine(QLabel* label, const QString& id, bool pretty)
{
    // The label is reused for both kinds of id, so each branch sets the format again. Escaping
    // belongs to the rich text branch alone: there markup in the id would be interpreted, while in
    // plain text the escapes themselves would show.
    if (pretty) {
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<font color=#FFE400>ID:%1</font>").arg(id.toHtmlEscaped()));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(QStringLiteral("ID:%1").arg(id));
    }
}

// A cached picture the panel may read: inside the client's "res/" folder.
QPixmap cachedPicture(const QString& path)
{
    // Each refusal gives a null pixmap, the same as an unreadable file, so callers need only test
    // isNull().
    if (path.isEmpty() || !RCachePath::isUnder(QStringLiteral("res"), path) || !QFile::exists(path)) {
        return QPixmap();
    }
    return QPixmap(path);
}

void logRankOutcome(int rankType, bool succeeded)
{
    // Any type other than kDayRank is logged as the per-session rank.
    const bool day = rankType == RLivePanel::kDayRank;
    if (succeeded) {
        qInfo().noquote() << (day ? QStringLiteral("初始化获取豪客日榜信息成功")
                                  : QStringLiteral("初始化获取豪客场榜信息成功"));
    } else {
        qInfo().noquote() << (day ? QStringLiteral("初始化获取豪客日榜信息失败")
                                  : QStringLiteral("初始化获取豪客场榜信息失败"));
    }
}

} // namespace

// What gets drawn is the live anchor, not the user who changed. With anchor A on air, a change of
// B is ignored for a viewer, but when A is the signed-in user it redraws A's header.
void RLivePanel::sltShowUserInfo(QString userId)
{
    bool isSelf = false;
    const QString anchorId = RLiveMgr::getInstance()->getLiveAnchorIdAndSelf(&isSelf);
    // While the signed-in user is the live anchor, any change refreshes the header.
    if (!isSelf && anchorId != userId) {
        return;
    }
    sltShowUserInfoEx(anchorId, isSelf);
}

void RLivePanel::showAnchorRoomTitle(const QString& userId, const rUserInfo& info)
{
    ui.label_liveRoomName->setTextFormat(Qt::PlainText);
    // The font is measured just below, so the style sheet must be applied first; otherwise the
    // name could be cut to the width of a different font. Only the name is shortened, which keeps
    // the suffix whole.
    ui.label_liveRoomName->ensurePolished();
    ui.label_liveRoomName->setText(
        QStringLiteral("%1的直播间")
            .arg(outsidetext::elided(info.getNickName(), ui.label_liveRoomName->font(), kRoomTitleNameWidth)));
    if (!info.m_cuteId.isEmpty()) {
        QPointer<RLivePanel> guard(this);
        rUserImageInfoManager::getInstance()
            ->requestLoadImage(userId, LoadCuteIcon, true)
            .then([guard, userId] {
                if (guard) {
                    guard->showPrettyIcon(rUserImageInfoManager::getInstance()->getImagePath(userId, LoadCuteIcon));
                }
            })
            .fail([] {});
        // The label is shown and the gap opened without waiting for the picture, which
        // showPrettyIcon fills in when the load ends.
        ui.label_cuteIcon->show();
        resizeGapAfter(ui.label_cuteIcon, 4);
        setIdLine(ui.label_liveRoomId, info.m_cuteId, true);
    } else {
        ui.label_cuteIcon->hide();
        // The gap is closed along with the icon; otherwise the id would stay indented by the 4
        // pixels meant to separate the two.
        resizeGapAfter(ui.label_cuteIcon, 0);
        setIdLine(ui.label_liveRoomId, userId, false);
    }
}

// Draws the header from the cached user record, and does nothing if there is none. Mode 2 takes
// title and id from the room through refreshRoomBase, other modes from the anchor through
// showAnchorRoomTitle. Badge, follow button, frame, logo and head stamp then follow for both; the
// pictures may arrive later.
void RLivePanel::sltShowUserInfoEx(QString userId, bool bSelf)
{
    Q_UNUSED(bSelf);
    if (userId.isEmpty()) {
        return;
    }
    const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!info) {
        return;
    }
    RLiveMgr* mgr = RLiveMgr::getInstance();
    QPointer<RLivePanel> guard(this);
    if (mgr->m_liveMode == 2) {
        // A channel room: the room's own title and id.
        if (!mgr->m_roomId.isEmpty() && !mgr->m_unionId.isEmpty()) {
            refreshRoomBase(mgr->m_roomId, mgr->m_unionId);
        }
        // The header is the on-air anchor's: with nobody on air it shows no
        // anchor (the signed-in one's record stands in only as the caller's
        // fallback), and a user no longer on air there is not shown.
        if (userId != mgr->m_liveAnchorId) {
            // If somebody else is on air, the header already belongs to that anchor and is left as
            // it is.
            if (mgr->m_liveAnchorId.isEmpty()) {
                clearAnchorHeader(true);
            }
            return;
        }
    } else {
        showAnchorRoomTitle(userId, *info);
    }

    // The charm badge.
    const bool self = userId == config("userId");
    // A charm of 0 means no badge, and its gap shrinks to 0 so that the row closes up; otherwise
    // the gap is 8.
    if (info->m_nCharmNum == 0) {
        resizeGapAfter(ui.widget_level, 0);
        ui.widget_level->hide();
        ui.widget_liveMasterInfo->update();
    } else {
        resizeGapAfter(ui.widget_level, 8);
        ui.widget_level->setLevel(info->m_nCharmNum);
        ui.widget_level->setToolTip(RCharmLevel::toolTipText(info->m_nCharmNum, self));
        ui.widget_level->show();
    }
    // Called after both branches, once the badge and its gap have their final state.
    placeGradeButton();

    // The follow button, never for the anchor looking at the own room.
    if (self) {
        m_followButton.hide();
    } else {
        applyFollowLook(info->m_livefocus);
        m_followButton.setEnabled(true);
        m_followButton.show();
    }

    // Pictures of a previous anchor go; the same anchor's are updated in place.
    const bool anchorChanged = m_shownUserId != userId;
    // m_shownUserId remembers whose pictures are on screen. Clearing only on a change spares the
    // same anchor a blank header at each refresh, and keeps a new anchor from wearing the former
    // one's frame while loading.
    if (anchorChanged) {
        m_shownUserId = userId;
        m_titleLabel1->setPixmap(QPixmap());
        m_effectFlash->stopFlash();
    }

    // The avatar frame: an animation, or a still picture of its kind.
    bool animated = false;
    const QString frameId = info->m_strImageFrame;
    if (frameId.isEmpty()) {
        m_titleLabel1->setPixmap(QPixmap());
    } else {
        RImageFrameInfoListMgr* frames = RImageFrameInfoListMgr::getInstance();
        const RImageFrameInfo frame = frames->getInfoById(frameId.toInt());
        // An animation wins over a still picture. The still label is emptied so that the two
        // frames are not drawn over each other.
        if (!frame.flashName.isEmpty()) {
            m_effectFlash->playFlash(frame.flashName, 0.31f, 0);
            m_titleLabel1->setPixmap(QPixmap());
            animated = true;
        } else {
            // With widget_left 200 wide, half is 100: a kind 1 frame starts at x 63 and is 66
            // wide, a kind 2 frame starts at x 60 and is 75 wide, before inRoom is applied. Any
            // other kind keeps the geometry and the remembered kind of the last frame.
            const int half = ui.widget_left->width() / 2;
            if (frame.frameKind == 1) {
                m_avatarFrameKind = 1;
                m_titleLabel1->setGeometry(QRect(inRoom(half - 37, 53), QSize(66, 66)));
            } else if (frame.frameKind == 2) {
                m_avatarFrameKind = 2;
                m_titleLabel1->setGeometry(QRect(inRoom(half - 40, 47), QSize(75, 75)));
            }
            const QString path = frames->getFramePathById(frameId.toInt());
            const QPixmap still = cachedPicture(path);
            // A picture already in the cache is used at once. Otherwise it is requested and the
            // same path is read again after the load; an empty path requests nothing.
            if (!still.isNull()) {
                m_titleLabel1->setScaledContents(true);
                m_titleLabel1->setPixmap(still);
            } else if (!path.isEmpty()) {
                rUserImageInfoManager::getInstance()
                    ->requestLoadImage(userId, LoadHeadFrame, true)
                    .then([guard, path] {
                        const QPixmap loaded = cachedPicture(path);
                        if (guard && !loaded.isNull()) {
                            guard->m_titleLabel1->setScaledContents(true);
                            guard->m_titleLabel1->setPixmap(loaded);
                        }
                    })
                    .fail([] {});
            }
        }
    }
    // Also covers the same anchor switching from an animated frame to a still one or to none,
    // where the stop under anchorChanged did not run.
    if (!animated) {
        m_effectFlash->stopFlash();
    }

    // For the same anchor the old logo stays visible until loadUserLogo replaces it.
    if (anchorChanged) {
        ui.label_liveMasterLogo->clearImage();
        m_titleLabel2->clear();
    }
    if (const QSharedPointer<rUserInfo> again = rUserInfoManager::getInstance()->getUserInfo(userId)) {
        ui.label_liveMasterLogo->loadUserLogo(again->m_strThirdIconUrl, userId);
    }

    // The head stamp, dropped when the live anchor changed meanwhile.
    RHeadStampDataMgr* stamps = RHeadStampDataMgr::getInstance();
    stamps->loadHeadStampImageById(stamps->getUserHeadStampId(userId))
        .then([guard, userId](const QString& path) {
            bool isSelf = false;
            // The anchor is asked for again when the stamp arrives, not taken from the time of the
            // request, so a slow load cannot put one anchor's stamp on another's header.
            if (!guard || userId != RLiveMgr::getInstance()->getLiveAnchorIdAndSelf(&isSelf)) {
                return;
            }
            rrUtility::checkImageSize(path, QSize(256, 256));
            const QPixmap stamp = path.isEmpty() ? QPixmap() : QPixmap(path);
            // An anchor without a stamp, or with an unreadable one, clears the label instead of
            // keeping the previous stamp.
            if (stamp.isNull()) {
                guard->m_titleLabel2->clear();
            } else {
                guard->m_titleLabel2->setPixmap(rrUtility::generatePixmap(stamp, QSize(60, 60), 60));
            }
        })
        .fail([] {});
}

// Fits the label to the picture, whose proportions are kept: a 120x40 picture in a label 20 high
// becomes 60x20 and the label 60 wide. Without a usable picture the label is an empty square of
// its own height.
void RLivePanel::showPrettyIcon(const QString& imagePath)
{
    QLabel* icon = ui.label_cuteIcon;
    const QPixmap picture = cachedPicture(imagePath);
    if (picture.isNull()) {
        icon->setFixedWidth(icon->height());
        icon->clear();
        return;
    }
    const QPixmap scaled = picture.scaledToHeight(icon->height(), Qt::SmoothTransformation);
    icon->setFixedWidth(scaled.width());
    icon->setPixmap(scaled);
}

// Common end of the requests for an anchor's live data. The caller captures m_roomEntries when it
// asks and hands it back as entries; where only names the caller in the log.
void RLivePanel::showTodayContribution(
    quint64 entries, int state, RProtoMsgPtr message, int variant, const QString& where)
{
    // A value that differs from the current one means the panel has moved on since the request,
    // for example 5 captured and 6 now, so the old room's total must not be shown.
    if (entries != m_roomEntries) {
        qInfo().noquote() << where << QStringLiteral("RLivePanel::showTodayContribution ignored in another room");
        return;
    }
    if (state != RRServerResponse::kStateSuccess) {
        qInfo().noquote() << QStringLiteral("获取主播信息失败");
        return;
    }
    if (!message) {
        qDebug().noquote()
            << QStringLiteral("%1 %2 : ProtoMessage is null, state = %3!").arg(where).arg(__LINE__).arg(state);
        return;
    }
    // ContributionAnchor passes this test and the one for the city. ContributionChannel passes
    // only this one, ContributionOwnLive only the other, and ContributionPlain neither, so it
    // updates just the total.
    if (variant == ContributionChannel || variant == ContributionAnchor) {
        rUserInfoManager::getInstance()->updateUserInfo(message.data(), false);
        // The request is served once, after the user record is updated. The flag falls before the
        // signal, so a slot that comes back here during the emit does not open the gift window
        // again.
        if (m_openSendGiftRequested) {
            m_openSendGiftRequested = false;
            emit rSignalsMgr::getInstance()->sigOpenSendGiftWidget(QString());
        }
    }
    if (variant == ContributionOwnLive || variant == ContributionAnchor) {
        QString city;
        message->getString(QStringLiteral("openLiveCity"), city, QString());
        sltSetLabelLocation(city);
    }
    // A reply without the field shows a total of 0.
    qint32 contribute = 0;
    message->getInt32(QStringLiteral("contribute"), contribute, 0);
    emit sigChangeTodayPop(RNumberText::groupDigits(contribute));
}

// The reply's content is not handled here; the outcome is only logged.
void RLivePanel::loadBigSpenderRank(const QString& roomId, int rankType)
{
    // The first place only; the flow that asked goes on without waiting.
    RLiveMgr::getInstance()
        ->getLiveRoomRankList(roomId, rankType, 1, 1)
        .then([rankType] { logRankOutcome(rankType, true); })
        .fail([rankType] { logRankOutcome(rankType, false); });
}

// Two requests in a row: the room's live list, then the chosen user's live data, which ends in
// showTodayContribution. Flag 1 picks the signed-in user, any other value the room's anchor.
void RLivePanel::sltClearTyrantData(int flag)
{
    const QString roomId = config("roomId");
    QPointer<RLivePanel> guard(this);
    // Taken before the first request, so a change of room during either of the two drops the
    // result.
    const quint64 entries = m_roomEntries;
    RLiveMgr::getInstance()
        ->getLiveRoomLiveListPromise(roomId)
        .then([guard, flag, roomId, entries] {
            if (!guard) {
                return;
            }
            RLiveMgr* mgr = RLiveMgr::getInstance();
            // m_roomAnchorId is read after the list request has succeeded, not when the slot is
            // called, so the anchor known at that point is used.
            QString userId = flag == 1 ? config("userId") : mgr->m_roomAnchorId;
            // In the own live no other room was entered: its anchor is the
            // signed-in one. A request without a user only draws an error.
            if (userId.isEmpty() && roomId == RLiveMgr::toLpRoomId(config("userId"))) {
                userId = config("userId");
            }
            // With no user to ask about, the total on screen stays unchanged.
            if (userId.isEmpty()) {
                return;
            }
            RLiveMgr::getLiveUserInfo(userId, roomId)
                .then([guard, entries](const RRServerResponse& reply) {
                    if (guard) {
                        guard->showTodayContribution(entries, reply.state, reply.message, ContributionPlain,
                            QStringLiteral("RLivePanel::sltClearTyrantData"));
                    }
                })
                .fail([] {});
        })
        .fail([] {});
}

// Shows the total of the signed-in user's own live. The room id is derived from the user id, so it
// does not depend on the configured room, and no live list is needed first.
void RLivePanel::sltRestoreTyrantData()
{
    const QString userId = config("userId");
    QPointer<RLivePanel> guard(this);
    const quint64 entries = m_roomEntries;
    RLiveMgr::getLiveUserInfo(userId, RLiveMgr::toLpRoomId(userId))
        .then([guard, entries](const RRServerResponse& reply) {
            if (guard) {
                guard->showTodayContribution(entries, reply.state, reply.message, ContributionPlain,
                    QStringLiteral("RLivePanel::sltRestoreTyrantData"));
            }
        })
        .fail([] {});
}

// The title waits for the reply, while the id line is handled by updateRoomIdLabel straight away.
void RLivePanel::refreshRoomBase(QString roomId, QString unionId)
{
    QPointer<RLivePanel> guard(this);
    RLiveMgr::getRoomBase(roomId)
        .then([guard](const RRServerResponse& reply) {
            // Throwing skips the title and leads to the handler of the matching type below: an
            // RRPromiseError ends in "fail1", a QString in "fail2".
            if (reply.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(getResponseErrorText(reply), reply.state);
            }
            if (!reply.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.state);
            }
            // A missing name is an error and leaves the title alone, whereas a name that is
            // present but empty is shown as it is.
            if (!reply.message->hasField(QStringLiteral("roomName"))) {
                throw QStringLiteral("getRoomBase no roomName");
            }
            QString name;
            reply.message->getString(QStringLiteral("roomName"), name, QString());
            // The mode is checked again on arrival, since a late reply would otherwise overwrite
            // the title that showAnchorRoomTitle wrote for another mode.
            if (guard && RLiveMgr::getInstance()->m_liveMode == 2) {
                QLabel* title = guard->ui.label_liveRoomName;
                title->setTextFormat(Qt::PlainText);
                title->ensurePolished();
                title->setText(outsidetext::elided(RLiveMgr::decodeReplyName(name), title->font(), kRoomTitleWidth));
            }
        })
        .fail([roomId](const RRPromiseError& error) {
            qInfo().noquote() << "getRoomBase fail1" << error.getText() << error.getCode() << roomId;
        })
        .fail([roomId](const QString& text) { qInfo().noquote() << "getRoomBase fail2" << text << roomId; });
    updateRoomIdLabel(unionId);
}

// Uses the same icon, gap and id line as showAnchorRoomTitle, but with the channel's id and pretty
// number instead of the anchor's.
void RLivePanel::updateRoomIdLabel(QString unionId)
{
    // The explicit test for empty matters because an empty m_unionId would equal an empty argument
    // and pass the comparison.
    if (unionId.isEmpty() || unionId != RLiveMgr::getInstance()->m_unionId) {
        return;
    }
    const QString cuteNumber = rRoomInfoManager::getInstance()->getUnionCuteNumber(unionId);
    if (cuteNumber.isEmpty()) {
        ui.label_cuteIcon->hide();
        resizeGapAfter(ui.label_cuteIcon, 0);
        setIdLine(ui.label_liveRoomId, unionId, false);
        return;
    }
    QPointer<RLivePanel> guard(this);
    rUserImageInfoManager::getInstance()
        ->requestLoadImage(unionId, LoadCuteIcon, true)
        .then([guard, unionId] {
            if (guard) {
                guard->showPrettyIcon(rUserImageInfoManager::getInstance()->getImagePath(unionId, LoadCuteIcon));
            }
        })
        .fail([] {});
    ui.label_cuteIcon->show();
    resizeGapAfter(ui.label_cuteIcon, 4);
    setIdLine(ui.label_liveRoomId, cuteNumber, true);
}

// Stores the title in the room's record and draws nothing. The callback uses only the captured
// room id, so it needs no guard for the panel.
void RLivePanel::refreshOwnRoomInfo()
{
    const QString roomId = config("roomId");
    RLiveMgr::getRoomBase(roomId)
        .then([roomId](const RRServerResponse& reply) {
            if (reply.state != RRServerResponse::kStateSuccess || !reply.message) {
                qInfo().noquote() << QStringLiteral("请求房间标题失败") << roomId << reply.state
                                  << getResponseErrorText(reply);
                return;
            }
            QString name;
            // The record changes only if the reply holds a name and the room is already known; no
            // record is created here.
            if (reply.message->getString(QStringLiteral("roomName"), &name)) {
                if (const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(roomId)) {
                    room->setRoomName(RLiveMgr::decodeReplyName(name));
                }
            }
        })
        .fail([] {});
}

void RLivePanel::refreshRoomInfo()
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Mode 1 refreshes the own room's title, mode 2 the channel list and pretty number; any other
    // mode goes straight on to the requests common to all.
    if (mgr->m_liveMode == 1) {
        refreshOwnRoomInfo();
    } else if (mgr->m_liveMode == 2) {
        rRoomInfoManager::getInstance()->requestFunUnionChannelList(mgr->m_unionId);
        rRoomInfoManager::getInstance()->requestUnionCuteInfo(mgr->m_unionId);
    }
    rUserInfoManager::getInstance()->requestMyBubbleInfo();
    rUserInfoManager::getInstance()->requestMyFansGroupData().fail([] {});
    mgr->getRoomACRocketBoxInfo();
    mgr->getHideFlag(config("userId")).fail([] {});
    rActivityWebResultManager::getInstance()->requestUserOptList();
    rBanManager::getInstance()->requestBanStatus();
    activateWindow();
    // Same value as redPacketSkin(). Text that is not a decimal number gives 0.
    const int bonusState
        = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_RedPacketSkin).configValue.toInt(nullptr, 10);
    // m_appliedBonusState holds the value this method last applied, so repeated refreshes do not
    // set the same skin again.
    if (bonusState != m_appliedBonusState) {
        m_appliedBonusState = bonusState;
        ui.widget_bar->setBonusIconState(bonusState);
        m_bonusBox.setBoxSkin(bonusState);
    }
    mgr->getActGiftNamingInfo();
}

// Switches between two looks of the empty camera area: a centred label, or the channel's
// blackboard on a background. Each branch hides the other's widgets, so they never show together.
void RLivePanel::showNoAnchor(bool bUnion)
{
    QWidget* area = ui.widget_cameraContainer;
    if (!bUnion) {
        m_noAnchorLabel.show();
        // Centred in the area: with an area 800 wide and a label 200 wide, x is 300.
        m_noAnchorLabel.move(
            (area->width() - m_noAnchorLabel.width()) / 2, (area->height() - m_noAnchorLabel.height()) / 2);
        m_noAnchorBackground.hide();
        labelUnionBlackboard.hide();
        return;
    }
    m_noAnchorLabel.hide();
    QPointer<RLivePanel> guard(this);
    // The board is shown below without waiting for this reply; until it comes, or if it fails, the
    // board keeps its former text.
    RLiveMgr::getBlackboard(RLiveMgr::getInstance()->m_unionId)
        .then([guard](const QString& text) {
            qInfo().noquote() << "labelUnionBlackboard setText" << text;
            if (guard) {
                guard->labelUnionBlackboard.setText(text);
            }
        })
        .fail([] {});
    // The background takes the area's size at this moment and covers it from the corner.
    m_noAnchorBackground.setFixedSize(area->size());
    m_noAnchorBackground.move(0, 0);
    m_noAnchorBackground.show();
    labelUnionBlackboard.move(
        (area->width() - labelUnionBlackboard.width()) / 2, (area->height() - labelUnionBlackboard.height()) / 2);
    labelUnionBlackboard.show();
    // Must follow the background's show(), so that the board lies on top of it.
    labelUnionBlackboard.raise();
}

// The count is not read here: a successful load only signals listeners to refresh. The callbacks
// touch no panel state and therefore need no guard.
void RLivePanel::refreshGuardsCount()
{
    bool isSelf = false;
    const QString anchorId = RLiveMgr::getInstance()->getLiveAnchorIdAndSelf(&isSelf);
    RLiveMgr::getInstance()
        ->getFansGroupData(anchorId)
        .then([] { emit RLiveMgr::getInstance()->sigUpdateGuardsNum(1); })
        .fail([] { qInfo().noquote() << QStringLiteral("获取守护团信息失败"); });
}

void RLivePanel::loadGuardsPopup()
{
    // Hidden before the check of the flag, so even a call during a running load closes the other
    // two lists.
    m_nobilityList.hide();
    m_tyrantList.hide();
    // The third state flag: a guard load is under way.
    if (m_stateFlags[2]) {
        return;
    }
    m_stateFlags[2] = true;
    // A hide still pending from an earlier popup would otherwise close the one about to open.
    m_popupHideTimer.stop();
    locateWidgets();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    bool isSelf = false;
    const QString anchorId = mgr->getLiveAnchorIdAndSelf(&isSelf);
    // Emptied before the request, so that the previous anchor's members are not listed while the
    // new ones load.
    mgr->getFansModel()->clearFans();
    m_guardsWidget.showContent();
    refreshGuardsCount();
    QPointer<RLivePanel> guard(this);
    // The popup is shown and raised only once the members have arrived; a failure is just logged.
    mgr->getFansGroupList(anchorId, 1, 100)
        .then([guard] {
            qInfo().noquote() << QStringLiteral("获取守护团成员信息成功");
            if (guard) {
                guard->m_guardsWidget.show();
                guard->m_guardsWidget.raise();
                guard->m_fansShow.hide();
            }
        })
        .fail([] { qInfo().noquote() << QStringLiteral("获取守护团成员信息失败"); })
        .finally([guard] {
            // Runs after success and failure alike. If the flag stayed set after a failed load,
            // each later call would return early and the list could not be loaded again.
            if (guard) {
                guard->m_stateFlags[2] = false;
            }
        });
}

// What opens here is m_nobilityList, filled from the noble list of the configured room;
// m_guardsWidget is hidden.
void RLivePanel::showGuardsWidget()
{
    m_guardsWidget.hide();
    m_tyrantList.hide();
    m_popupHideTimer.stop();
    locateWidgets();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // The model and its count are reset together before the request, so neither keeps numbers from
    // an earlier list.
    mgr->getNobleUserListModel()->clearUsers();
    mgr->m_nobleCount = 0;
    QPointer<RLivePanel> guard(this);
    mgr->getNobleList(config("roomId"), 0)
        .then([guard] {
            // The refresh comes before show(), so the popup opens with the new entries. After a
            // failure it is not brought up.
            if (guard) {
                guard->m_nobilityList.refresh();
                guard->m_nobilityList.show();
                guard->m_nobilityList.raise();
            }
        })
        .fail([] {});
}
