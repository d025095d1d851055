/*
 * Two avatar seats are built one above the other, and each is tied to a user id: m_hostId for the
 * upper m_host, m_micUserId for the lower m_mic. Filling a seat stores the id first, then loads
 * the picture and head frame and requests the head stamp. Stamp changes and volume reports arrive
 * later through slots and are matched against the stored ids, so those for other users leave the
 * seats alone. An empty id marks a seat without a user. Stamp pictures come through a promise, so
 * the id is read again when they arrive.
 */
#include "room/connectmic/RConnMicUserAvatars.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RImageFrameInfoListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/RImageLabelGif.h"
#include "widgets/SkinStyle.h"
#include "widgets/WidgetFlash.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// A user speaks while the reported volume is above this.
constexpr int kSpeakingVolume = 15;

// Used for the cloak picture and the head stamps; the 60 x 60 target equals the size of the avatar
// and stamp labels.
QPixmap roundPicture(const QPixmap& source)
{
    return generatePixmap(source, QRect(0, 0, 60, 60), 60, false, 0, Qt::white);
}

} // namespace

RConnMicUserAvatars::RConnMicUserAvatars(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RConnMicUserAvatars"));
    setWindowTitle(QStringLiteral("RConnMicUserAvatars"));
    resize(94, 192);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_4"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    outer->addWidget(container);
    auto* inner = new QVBoxLayout(container);
    inner->setObjectName(QStringLiteral("verticalLayout_3"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);

    m_host = buildSeat(container, QStringLiteral("widget_Host"), QStringLiteral("widget_hostFrame"),
        QStringLiteral("label_hostAvatar"), QStringLiteral("label_hostHeadStamp"), QStringLiteral("label_hostIcon"),
        QStringLiteral(":/live_ic_lm_zcr.png"), QStringLiteral("widget_headFrame"));
    m_mic = buildSeat(container, QStringLiteral("widget_micUser"), QStringLiteral("widget_micConnFrame"),
        QStringLiteral("label_micConnAvatar"), QStringLiteral("label_micHeadStamp"),
        QStringLiteral("label_micConnIcon"), QStringLiteral(":/live_ic_lm_lmgz.png"),
        QStringLiteral("widget_micHeadFrame"));
    // The order of these two calls puts m_host above m_mic.
    inner->addWidget(m_host.seat);
    inner->addWidget(m_mic.seat);

    // Just the upper avatar is filtered, so a press on the lower seat emits no click signal. The
    // stamp and head frame above it let the mouse through, which is why the press reaches the
    // avatar.
    m_host.avatar->installEventFilter(this);
    // Both slots hear each stamp change; updateStamp compares the reported id with the seat's own
    // id and drops the rest.
    connect(RHeadStampDataMgr::getInstance(), &RHeadStampDataMgr::sigChangeHeadStamp, this,
        &RConnMicUserAvatars::sltUpdateHostHeadStamp);
    connect(RHeadStampDataMgr::getInstance(), &RHeadStampDataMgr::sigChangeHeadStamp, this,
        &RConnMicUserAvatars::sltUpdateMicHeadStamp);
}

// Returns plain pointers by value; the widgets belong to their Qt parents, so copying a Seat
// copies no widget. Siblings created later lie on top, hence the creation order. The parts are
// centred in the 94 x 94 seat: 4 + 86 + 4 for the animations, 17 + 60 + 17 for the avatar.
RConnMicUserAvatars::Seat RConnMicUserAvatars::buildSeat(QWidget* parent, const QString& seatName,
    const QString& voiceName, const QString& avatarName, const QString& stampName, const QString& badgeName,
    const QString& badgePicture, const QString& frameName)
{
    Seat s;
    s.seat = new QWidget(parent);
    s.seat->setObjectName(seatName);
    s.seat->setFixedSize(94, 94);
    // Bottom to top: voice animation, avatar with stamp and badge, head frame.
    s.voice = new WidgetFlash(s.seat);
    s.voice->setObjectName(voiceName);
    s.voice->setGeometry(4, 4, 86, 86);
    s.voice->hide();
    s.avatar = new RImageLabelGif(s.seat);
    s.avatar->setObjectName(avatarName);
    s.avatar->setGeometry(17, 17, 60, 60);
    s.avatar->setScaledContents(true);
    s.avatar->setStyleSheet(QStringLiteral("background:#FFFFFF;border-radius:30px;"));
    s.avatar->hide();
    // Stamp and badge are children of the avatar, so hiding the avatar in clearSeat hides them
    // too.
    s.stamp = new QLabel(s.avatar);
    s.stamp->setObjectName(stampName);
    s.stamp->setGeometry(0, 0, 60, 60);
    s.stamp->setStyleSheet(QStringLiteral("background:transparent;border-radius:30px;"));
    s.stamp->setAttribute(Qt::WA_TransparentForMouseEvents);
    s.badge = new QLabel(s.avatar);
    s.badge->setObjectName(badgeName);
    // Relative to the avatar: 5 + 50 + 5 = 60 centres the badge, and 42 + 18 = 60 sets it on the
    // bottom edge.
    s.badge->setGeometry(5, 42, 50, 18);
    s.badge->setScaledContents(true);
    s.badge->setStyleSheet(QStringLiteral("background:transparent;"));
    s.badge->setPixmap(QPixmap(badgePicture));
    s.frame = new WidgetFlash(s.seat);
    s.frame->setObjectName(frameName);
    s.frame->setGeometry(4, 4, 86, 86);
    s.frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return s;
}

// The id argument must be the member that belongs to the seat, m_hostId with m_host and
// m_micUserId with m_mic, because updateStamp later picks the id by the seat's address.
void RConnMicUserAvatars::fillSeat(Seat& seat, QString& id, const QString& userId, bool lookAtCloak)
{
    const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(userId);
    // Leaves before anything changes, so the previous user and id stay in the seat.
    if (!info)
        return;
    // Must precede updateStamp below, which returns at once when the seat's id differs from the
    // user's.
    id = userId;
    show();
    seat.avatar->show();
    // The new user starts silent; the next volume report decides whether the animation shows
    // again.
    seat.voice->hide();
    if (lookAtCloak && info->m_cloak)
        seat.avatar->setPixmap(roundPicture(QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png"))));
    else
        seat.avatar->loadUserLogo(info->m_strThirdIconUrl, userId);
    bool numeric = false;
    // toInt fails on empty or non-numeric text, and then id 0 is looked up: "305" gives 305, "abc"
    // gives 0.
    const int frameId = info->m_strImageFrame.toInt(&numeric);
    const RImageFrameInfo frame = RImageFrameInfoListMgr::getInstance()->getInfoById(numeric ? frameId : 0);
    // The else branch matters when a seat is refilled: it stops the frame of the previous user if
    // the new one has none.
    if (!frame.flashName.isEmpty())
        seat.frame->playFlash(frame.flashName, 0.31f, 0);
    else
        seat.frame->stopFlash();
    updateStamp(seat, id, userId);
    relayoutLater();
}

// Works on m_mic and m_micUserId, and is the one caller that lets a user's cloak flag replace the
// picture.
void RConnMicUserAvatars::setHostUser(const QString& userId)
{
    fillSeat(m_mic, m_micUserId, userId, true);
}

// Works on m_host and m_hostId; the cloak flag is not looked at here.
void RConnMicUserAvatars::setMicUser(const QString& userId)
{
    fillSeat(m_host, m_hostId, userId, false);
}

// With the id empty, a stamp still loading for the former user is no longer set when it arrives.
// The strip itself stays shown; only the parts of this seat are emptied.
void RConnMicUserAvatars::clearSeat(Seat& seat, QString& id)
{
    id.clear();
    seat.avatar->hide();
    seat.avatar->clearImage();
    seat.voice->hide();
    seat.stamp->clear();
}

void RConnMicUserAvatars::clearMicUser()
{
    clearSeat(m_mic, m_micUserId);
    relayoutLater();
}

void RConnMicUserAvatars::clearHostUser()
{
    clearSeat(m_host, m_hostId);
    relayoutLater();
}

void RConnMicUserAvatars::clearAll()
{
    clearSeat(m_host, m_hostId);
    clearSeat(m_mic, m_micUserId);
}

// Acts on the upper seat and leaves m_hostId as it is. The white circle is the avatar's own style
// sheet: a white background with radius 30, half of its 60 pixels.
void RConnMicUserAvatars::showEmptyMicSeat()
{
    m_host.avatar->clearImage();
    m_host.avatar->show();
    m_host.stamp->clear();
    relayoutLater();
}

// Changes the cursor and nothing else; eventFilter emits the click signal whichever cursor is set.
void RConnMicUserAvatars::setHostClickable(bool clickable)
{
    m_host.avatar->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QRect RConnMicUserAvatars::avatarGlobalRect(const QString& userId) const
{
    const QLabel* stamp = nullptr;
    // The empty test keeps an empty userId from matching a seat without a user. The host is tried
    // first.
    if (!m_hostId.isEmpty() && userId == m_hostId)
        stamp = m_host.stamp;
    else if (!m_micUserId.isEmpty() && userId == m_micUserId)
        stamp = m_mic.stamp;
    if (!stamp)
        return QRect();
    // The stamp fills the avatar, so its size is the avatar's. Only the position is replaced: a
    // stamp whose corner is at (500, 300) on the screen gives (500, 300, 60, 60).
    QRect rect = stamp->geometry();
    rect.moveTopLeft(stamp->mapToGlobal(QPoint(0, 0)));
    return rect;
}

bool RConnMicUserAvatars::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host.avatar && event->type() == QEvent::MouseButtonPress)
        emit sigHosterAvaterClicked();
    // The press is reported but not consumed, so the avatar still gets it.
    return QWidget::eventFilter(watched, event);
}

void RConnMicUserAvatars::sltUpdateHostHeadStamp(QString userId)
{
    updateStamp(m_host, m_hostId, userId);
}

void RConnMicUserAvatars::sltUpdateMicHeadStamp(QString userId)
{
    updateStamp(m_mic, m_micUserId, userId);
}

void RConnMicUserAvatars::updateStamp(Seat& seat, const QString& seatId, const QString& userId)
{
    if (seatId.isEmpty() || seatId != userId)
        return;
    RHeadStampDataMgr* stamps = RHeadStampDataMgr::getInstance();
    // The picture may arrive after this widget is gone. target points into the widget, so it may
    // be used only after self was checked.
    QPointer<RConnMicUserAvatars> self(this);
    Seat* target = &seat;
    // Tells the continuation which id member to read, as the seat may have changed hands by then.
    const bool upper = target == &m_host;
    stamps->loadHeadStampImage(userId, QString(), true).then([self, target, upper, userId](const QString& path) {
        if (!self)
            return;
        const QString& current = upper ? self->m_hostId : self->m_micUserId;
        // If "7" was requested and the seat has since been given to "9", the picture of "7" is not
        // set.
        if (current.isEmpty() || current != userId) {
            target->frame->stopFlash();
            return;
        }
        // An empty path or an unusable picture both end as a null pixmap, which clears the stamp.
        const QPixmap picture = path.isEmpty() ? QPixmap() : rrUtility::checkImageSize(path, QSize(256, 256), true);
        if (!picture.isNull())
            target->stamp->setPixmap(roundPicture(picture));
        else
            target->stamp->clear();
    });
}

// The animation is started once per seat; afterwards it is only shown or hidden, also for later
// users of the seat.
void RConnMicUserAvatars::setSpeaking(Seat& seat, bool speaking)
{
    if (speaking && !seat.voiceStarted) {
        // The voice animation is unpacked from the skin folder on first use.
        seat.voiceStarted = true;
        seat.voice->playLocalFlash(QStringLiteral("shangmai1"),
            QStringLiteral("%1/flash/shangmai1").arg(QLatin1String(peltra::skinFolder())), 0.74f, 0);
    }
    seat.voice->setVisible(speaking);
}

void RConnMicUserAvatars::sltUserVoiceVolume(QString userId, int volume)
{
    // The limit itself counts as silence: 15 hides the animation, 16 shows it.
    const bool speaking = volume > kSpeakingVolume;
    if (!m_hostId.isEmpty() && m_hostId == userId && m_host.avatar->isVisible())
        setSpeaking(m_host, speaking);
    if (!m_micUserId.isEmpty() && m_micUserId == userId && m_mic.avatar->isVisible())
        setSpeaking(m_mic, speaking);
    // An empty id stands for the local user, who can be matched only through the configured
    // userId, and just for the lower seat while in a room.
    if (RLiveMgr::getInstance()->m_isInRoom && userId.isEmpty()
        && m_micUserId == RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))
        && m_mic.avatar->isVisible())
        setSpeaking(m_mic, speaking);
}

void RConnMicUserAvatars::sltRemoteUserVoiceVolume(QStringList entries)
{
    if (m_micUserId.isEmpty() && m_hostId.isEmpty())
        return;
    for (const QString& entry : entries) {
        // "<id>|<volume>": the id is compared whole, so seat "12" is not lit
        // by a report of "312".
        const int bar = entry.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        // "77|20" splits into id "77" and volume 20. Text after the bar that is no number becomes
        // 0, which counts as silent.
        const QString id = entry.left(bar);
        const bool isMic = !m_micUserId.isEmpty() && id == m_micUserId;
        const bool isHost = !isMic && !m_hostId.isEmpty() && id == m_hostId;
        if (!isMic && !isHost)
            continue;
        const bool speaking = entry.mid(bar + 1).toInt() > kSpeakingVolume;
        if (isMic) {
            if (m_mic.avatar->isVisible())
                setSpeaking(m_mic, speaking);
        } else if (m_host.avatar->isVisible()) {
            setSpeaking(m_host, speaking);
        }
        return;
    }
}

// Waits 10 ms so that the pending show and hide calls reach the layout before the strip is fitted.
// The timer is bound to this widget and does nothing once it is destroyed.
void RConnMicUserAvatars::relayoutLater()
{
    QTimer::singleShot(10, this, &QWidget::adjustSize);
}
