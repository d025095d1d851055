/*
 * Runs the room pendant, which slides cards for full-moon and wedding entries through a window one
 * card wide. Entering a room empties the lists and requests new ones; the reply and later list
 * broadcasts both go through updateFullMoonInfos, which fills the two cards and starts the
 * rotation. On each timer turn rotateCards slides the cards and swaps their front and back roles.
 * The button state arrives separately, is stored per entry type on both cards and is applied by
 * refreshing them. Countdowns are kept as absolute end times, so showing an entry again does not
 * restart its count.
 */
#include "room/effects/BabyWidgetPalyer.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoKeyMgr.h"
#include "rnetwork/RWsComm.h"
#include "rutility/RRPromiseError.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/ActivityCmd.h"
#include "widgets/RImageLabel.h"
#include "widgets/RImageLabelNormal.h"
#include "widgets/RWindowDrag.h"

#include <QDateTime>
#include <QDebug>
#include <QGraphicsColorizeEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

namespace {

// A turn comes every 3500 ms and the slide takes 500 of them, so a card rests for about three
// seconds.
constexpr int kRotateMs = 3500;
constexpr int kSlideMs = 500;
const char* const kEnterRoom = "RoomResult.EnterRoomBroadcast";
const char* const kFullMoonList = "ActivityResult.fullMoonEnterRoomList";
const char* const kPeachBlossom = "ActivityResult.peachBlossomBtnInfo";
const QString kLookButtonStyle
    = QStringLiteral("border:0;image: url(%1);color:#CF1700;font-size:7px;font-family:Microsoft YaHei;");

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Picks the button picture for an entry that brings none of its own. Types outside 1 to 5 give an
// empty string, which setFullMoonInfo takes as leaving the button's style as it is.
QString builtInButton(int type)
{
    if (type == 1) {
        return QStringLiteral(":/Activity/Activity/fullMoonBtnBest.png");
    }
    if (type >= 2 && type <= 4) {
        return QStringLiteral(":/Activity/Activity/fullMoonBtn.png");
    }
    if (type == 5) {
        return QStringLiteral(":/Activity/Activity/weddingParty.png");
    }
    return QString();
}

} // namespace

rBabyStyleWidget::rBabyStyleWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rBabyStyleWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(112, 48);
    m_bg = new RImageLabelNormal(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    m_bg->setGeometry(0, 0, 112, 48);
    // The selector names the background itself; without it the picture would also be applied to
    // the child widgets.
    m_bg->setStyleSheet(QStringLiteral("#widget_bg{\n\n\timage: url(:/Activity/Activity/wedding.png);\n}"));
    auto* ringUser = new QWidget(m_bg);
    ringUser->setObjectName(QStringLiteral("widget_2"));
    ringUser->setGeometry(30, 11, 22, 22);
    ringUser->setStyleSheet(QStringLiteral("border:1px solid white;\nborder-radius:11px;"));
    auto* ringAnchor = new QWidget(m_bg);
    ringAnchor->setObjectName(QStringLiteral("widget"));
    ringAnchor->setGeometry(13, 11, 22, 22);
    ringAnchor->setStyleSheet(QStringLiteral("border:1px solid white;\nborder-radius:11px;"));
    // Siblings stack in the order they are made: the 20 pixel avatars lie inside the 22 pixel
    // rings made before them, the user's avatar overlaps the anchor's, and the heart made last
    // covers the place where they meet.
    m_anchorIcon = new RImageLabel(m_bg);
    m_anchorIcon->setObjectName(QStringLiteral("widget_ico1"));
    m_anchorIcon->setGeometry(14, 12, 20, 20);
    m_anchorIcon->setStyleSheet(QStringLiteral("\nborder-radius:10px;"));
    m_userIcon = new RImageLabel(m_bg);
    m_userIcon->setObjectName(QStringLiteral("widget_ico2"));
    m_userIcon->setGeometry(31, 12, 20, 20);
    m_userIcon->setStyleSheet(QStringLiteral("\nborder-radius:10px;"));
    m_heart = new QWidget(m_bg);
    m_heart->setObjectName(QStringLiteral("widget_4"));
    m_heart->setGeometry(28, 17, 10, 10);
    m_heart->setStyleSheet(QStringLiteral("image: url(:/Activity/Activity/wedding2.png);"));
    m_name = new QLabel(QStringLiteral("5字主播… &5字用户昵…"), m_bg);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setGeometry(16, 34, 79, 9);
    m_name->setStyleSheet(QStringLiteral("color:#9A2D21;\nfont-size:7px;\nfont-family:Microsoft YaHei;"));
    // The names come from outside, so plain text keeps any markup in them from being rendered.
    m_name->setTextFormat(Qt::PlainText);
    m_look = new QPushButton(m_bg);
    m_look->setObjectName(QStringLiteral("pushButton_look"));
    m_look->setGeometry(57, 16, 39, 17);
    m_look->setCursor(Qt::PointingHandCursor);
    m_look->setStyleSheet(QStringLiteral("border:0;\nimage: url(:/Activity/Activity/wedding1.png);\ncolor:#CF1700;\n"
                                         "font-size:7px;\nfont-family:Microsoft YaHei;"));
    m_time = new QLabel(QStringLiteral("倒数300S"), m_bg);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setGeometry(60, 6, 32, 9);
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setStyleSheet(QStringLiteral("font-size:7px;\nfont-family:Microsoft YaHei;\ncolor:#B02B00;"));
    m_countdownTimer = new peltra::SecondTick(this);
    connect(m_countdownTimer, &peltra::SecondTick::tick, this, &rBabyStyleWidget::updateCountdown);
    connect(m_look, &QPushButton::clicked, this, &rBabyStyleWidget::on_pushButton_look_clicked);
}

rBabyStyleWidget::~rBabyStyleWidget() = default;

// Type 7 reads as a clock: the seconds left are taken as a time since the epoch and printed in
// UTC, so 3725 gives 01:02:05 and the local zone's offset stays out. Other types print the bare
// number of seconds.
QString rBabyStyleWidget::timeText(qint64 now) const
{
    const qint64 left = m_endTime - now;
    if (m_info.type == 7) {
        return QDateTime::fromSecsSinceEpoch(left, Qt::LocalTime).toUTC().toString(QStringLiteral("hh:mm:ss"));
    }
    return QStringLiteral("倒数%1s").arg(left);
}

// Puts an entry on the card and shows it. It runs again for the same entry on rotation and
// refresh, so it works from stored state and the absolute end time. From refresh the argument is
// m_info itself, so m_info must not be altered here before info has been read.
void rBabyStyleWidget::setFullMoonInfo(const FullMoonInfo& info)
{
    m_info = info;
    m_hasInfo = true;
    if (!info.userIcon.isEmpty()) {
        m_userIcon->loadImage(info.userIcon, info.userId);
    }
    if (!info.anchorIcon.isEmpty()) {
        m_anchorIcon->loadImage(info.anchorIcon, info.anchorId);
    }
    m_endTime = info.endTime;
    m_roomId = info.roomId;
    // The anchor's name comes first. Both names go in with one arg call, so a "%1" inside a name
    // is not replaced in turn.
    m_name->setText(QStringLiteral("%2&%1").arg(info.userName, info.anchorName));
    if (info.type == 7) {
        m_time->move(72, 7);
        m_heart->hide();
    } else {
        m_time->move(60, 6);
    }
    const qint64 now = nowSeconds();
    // Types below 5 count down, 5 and 6 show the activity date, and 7 starts like a dated entry
    // but then gets a running clock.
    if (info.type < 5) {
        if (m_endTime > now) {
            m_time->setText(timeText(now));
            m_countdownTimer->start();
        } else {
            // A tick still running from an earlier entry stops itself in updateCountdown, since
            // the end time has passed.
            m_time->clear();
        }
    } else {
        m_countdownTimer->stop();
        m_time->setText(info.activityDate);
        if (info.type == 7) {
            m_countdownTimer->start();
            m_time->setText(timeText(now));
        }
    }
    m_jumpUrl = info.jumpUrl;
    if (!info.bgResource.isEmpty()) {
        // The style sheet picture is taken off first, so that it does not draw along with the
        // loaded one.
        m_bg->setStyleSheet(QString());
        m_bg->loadImage(info.bgResource, QString(), Qt::IgnoreAspectRatio);
    } else {
        // The type is part of the file name: type 5 uses fullMoonBg5.png.
        m_bg->setStyleSheet(
            QStringLiteral("#widget_bg{image: url(:/Activity/Activity/fullMoonBg%1.png);}").arg(info.type));
    }
    if (!info.buttonResource.isEmpty()) {
        // The picture arrives later, and the card may be gone by then; the guarded pointer turns
        // that reply into nothing.
        QPointer<QPushButton> button(m_look);
        rUserImageInfoManager::getInstance()->requestTempImage(info.buttonResource).then([button](const QString& path) {
            if (button) {
                button->setStyleSheet(kLookButtonStyle.arg(path));
            }
        });
    } else if (!builtInButton(info.type).isEmpty()) {
        m_look->setStyleSheet(kLookButtonStyle.arg(builtInButton(info.type)));
    }
    // A type with no reported state counts as enabled, so buttons work before the button reply has
    // arrived.
    const bool enabled = m_btnEnabled.value(info.type, true);
    m_look->setEnabled(enabled);
    if (enabled) {
        m_look->setGraphicsEffect(nullptr);
    } else {
        // The button owns its effect and deletes the earlier one when another, or null, is set, so
        // a new object on each call does not pile up.
        auto* grey = new QGraphicsColorizeEffect();
        grey->setColor(Qt::gray);
        m_look->setGraphicsEffect(grey);
    }
    show();
}

void rBabyStyleWidget::refresh()
{
    // setFullMoonInfo ends in show(), so without the hidden check a button update would bring back
    // a card that was taken down.
    if (m_hasInfo && !isHidden()) {
        setFullMoonInfo(m_info);
    }
}

void rBabyStyleWidget::updateCountdown()
{
    const qint64 now = nowSeconds();
    // At the end time itself the text is cleared and the tick stops; a countdown never shows 0.
    if (m_endTime > now) {
        m_time->setText(timeText(now));
    } else {
        m_countdownTimer->stop();
        m_time->clear();
    }
}

void rBabyStyleWidget::on_pushButton_look_clicked()
{
    // Action 1 asks to enter the entry's room and never falls through to the page, even when the
    // room id is empty.
    if (m_info.actionType == 1) {
        if (m_roomId.isEmpty()) {
            return;
        }
        stEnterRoom room;
        room.roomId = m_info.roomId;
        room.bConfirmSwitch = true;
        emit RLiveMgr::getInstance()->sigEnterRoomByPanel(room);
        return;
    }
    if (m_jumpUrl.isEmpty()) {
        return;
    }
    // The jump address is a path behind the configured page server. The flag passed along is true
    // for any action here but 4.
    const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + m_info.jumpUrl;
    if (!url.isEmpty()) {
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, m_info.actionType != 4, false);
    }
}

BabyWidgetPalyer::BabyWidgetPalyer(QWidget* parent)
    : QWidget(parent)
{
    m_backCard = new rBabyStyleWidget(this);
    m_frontCard = new rBabyStyleWidget(this);
    // The room's broadcasts of the three kinds reach the pendant by name.
    connect(RWsComm::getInstance(), &RWsComm::sigRecvBroadCast, this, &BabyWidgetPalyer::sltRecvBroadCast);
    hide();
    move(335, 148);
    // The pendant is exactly one card wide and a parent clips its children, so a card placed at x
    // 112 or -112 is out of sight.
    resize(m_backCard->size());
    m_rotateTimer = new QTimer(this);
    // An animation is bound to its card for good, so the two must change roles together.
    m_backAnimation = new QPropertyAnimation(m_backCard, "geometry", this);
    m_backAnimation->setDuration(kSlideMs);
    m_frontAnimation = new QPropertyAnimation(m_frontCard, "geometry", this);
    m_frontAnimation->setDuration(kSlideMs);
    connect(m_rotateTimer, &QTimer::timeout, this, &BabyWidgetPalyer::rotateCards, Qt::DirectConnection);
}

BabyWidgetPalyer::~BabyWidgetPalyer() = default;

void BabyWidgetPalyer::sltRecvBroadCast(int id, RProtoMsgPtr message)
{
    // Broadcasts arrive by number and are told apart by the registered name; other names are
    // ignored.
    const QString name = RProtoKeyMgr::getInstance()->name(id);
    if (name == QLatin1String(kEnterRoom)) {
        enterRoomBroadcast(message);
    } else if (name == QLatin1String(kFullMoonList)) {
        widgetInfoUpdateBroadcast(message);
    } else if (name == QLatin1String(kPeachBlossom)) {
        peachBlossomBtnInfo(message);
    }
}

void BabyWidgetPalyer::enterRoomBroadcast(RProtoMsgPtr message)
{
    QString roomId;
    if (message) {
        message->getString(QStringLiteral("roomId"), roomId, QString());
    }
    // The old room's entries go at once, before the reply. With the lists empty, a rotation still
    // due finds fewer than two entries and stops its timer.
    hide();
    m_showInfos.resize(0);
    m_currentInfos.resize(0);
    m_allInfos.resize(0);
    // The request can outlive the pendant, so the handlers hold a guarded pointer and do nothing
    // once it is gone.
    QPointer<BabyWidgetPalyer> self(this);
    ActivityCmd_getFullMoonEnterRoomList(roomId)
        .then([self](const RRServerResponse& response) {
            // Only a good reply carries the list; a failed one changes nothing.
            if (response.state != RRServerResponse::kStateSuccess) {
                qInfo() << "BabyWidgetPalyer::enterRoomBroadcast state" << response.state << response.text;
                return;
            }
            if (self && response.message) {
                self->updateFullMoonInfos(response.message);
            }
        })
        .fail([self](const RRPromiseError& error) {
            if (self) {
                emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
                qInfo() << "BabyWidgetPalyer::enterRoomBroadcast" << error.getText();
            }
        })
        .fail([self] {
            // Failures of any type other than RRPromiseError end up here with a fixed text.
            if (self) {
                emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("养育满月挂件错误"));
                qInfo() << "BabyWidgetPalyer::enterRoomBroadcast"
                        << "养育满月挂件错误";
            }
        });
}

void BabyWidgetPalyer::widgetInfoUpdateBroadcast(RProtoMsgPtr message)
{
    updateFullMoonInfos(message);
}

// Reads one entry. Fields missing from the message keep the defaults of FullMoonInfo, and a null
// message gives a wholly default entry.
FullMoonInfo BabyWidgetPalyer::parseFullMoonInfo(RProtoMsgPtr message)
{
    FullMoonInfo info;
    if (!message) {
        return info;
    }
    auto text = [&message](const char* name, QString& out) {
        const QString key = QLatin1String(name);
        if (message->hasField(key)) {
            message->getString(key, out, QString());
        }
    };
    auto number = [&message](const char* name, int& out) {
        const QString key = QLatin1String(name);
        if (message->hasField(key)) {
            message->getInt32(key, out, 0);
        }
    };
    text("userId", info.userId);
    text("userName", info.userName);
    text("userIcon", info.userIcon);
    text("anchorId", info.anchorId);
    text("anchorName", info.anchorName);
    text("anchorIcon", info.anchorIcon);
    text("jumpUrl", info.jumpUrl);
    number("type", info.type);
    text("bgResource", info.bgResource);
    text("buttonResource", info.buttonResource);
    text("roomId", info.roomId);
    text("activityDate", info.activityDate);
    number("actionType", info.actionType);
    qint64 countdown = 0;
    if (message->hasField(QStringLiteral("countdownTime"))) {
        message->getInt64(QStringLiteral("countdownTime"), countdown, 0);
    }
    // The message carries seconds left, stored as an end time: 300 received at second 1000 becomes
    // 1300. Without a countdown the entry counts as ended at once.
    info.endTime = nowSeconds() + countdown;
    return info;
}

void BabyWidgetPalyer::updateFullMoonInfos(RProtoMsgPtr message)
{
    if (!message) {
        return;
    }
    bool currentEmpty = false;
    bool allEmpty = false;
    if (message->hasField(QStringLiteral("currentFullMoonInfosEmpty"))) {
        message->getBool(QStringLiteral("currentFullMoonInfosEmpty"), currentEmpty, false);
    }
    if (message->hasField(QStringLiteral("allFullMoonInfosEmpty"))) {
        message->getBool(QStringLiteral("allFullMoonInfosEmpty"), allEmpty, false);
    }
    // A set flag keeps the list received earlier. A missing flag reads as false, so the list is
    // replaced, even by one with no entries.
    if (!currentEmpty) {
        m_currentInfos.resize(0);
        for (const RProtoMsgPtr& entry : message->getMutableRepeatedPtrField(QStringLiteral("currentFullMoonInfos"))) {
            m_currentInfos.append(parseFullMoonInfo(entry));
        }
    }
    if (!allEmpty) {
        m_allInfos.resize(0);
        for (const RProtoMsgPtr& entry : message->getMutableRepeatedPtrField(QStringLiteral("allFullMoonInfos"))) {
            m_allInfos.append(parseFullMoonInfo(entry));
        }
    }
    // Current entries come before the rest; one that stands in both lists is shown twice.
    m_showInfos = m_currentInfos + m_allInfos;
    // The front card starts on entry 0, so the first turn brings in entry 1.
    m_rotateIndex = 1;
    if (!m_showInfos.isEmpty()) {
        m_frontCard->setFullMoonInfo(m_showInfos.at(0));
        m_frontCard->move(0, 0);
        show();
    } else {
        m_frontCard->hide();
    }
    if (m_showInfos.size() >= 2) {
        m_backCard->setFullMoonInfo(m_showInfos.at(1));
        show();
        // The second card waits just right of the visible area, where the slide picks it up.
        m_backCard->move(m_backCard->width(), 0);
        m_rotateTimer->start(kRotateMs);
    } else {
        m_backCard->hide();
        m_rotateTimer->stop();
    }
    // Button states are asked for after the cards are filled; the answer refreshes the cards but
    // does not come back here, so there is no loop.
    if (!m_showInfos.isEmpty()) {
        loadPeachBlossomBtnInfo();
    }
}

void BabyWidgetPalyer::rotateCards()
{
    const int count = m_showInfos.size();
    // With nothing to alternate, the card still visible is put back in place and the timer ends.
    if (count < 2) {
        if (m_backCard->isVisible()) {
            m_backCard->move(0, 0);
        } else if (m_frontCard->isVisible()) {
            m_frontCard->move(0, 0);
        }
        m_rotateTimer->stop();
        return;
    }
    const QSize front = m_frontCard->size();
    const QSize back = m_backCard->size();
    // Start and end are set on each turn because the animations swap roles: the front card goes
    // from 0 to -112 while the back card comes from 112 to 0.
    m_frontAnimation->setStartValue(QRect(QPoint(0, 0), front));
    m_frontAnimation->setEndValue(QRect(QPoint(-front.width(), 0), front));
    m_backAnimation->setStartValue(QRect(QPoint(back.width(), 0), back));
    m_backAnimation->setEndValue(QRect(QPoint(0, 0), back));
    m_frontAnimation->start();
    m_backAnimation->start();
    // From here on the front card is the one sliding in. Cards and animations must be swapped as
    // pairs, or the next turn would move the wrong card.
    std::swap(m_frontCard, m_backCard);
    std::swap(m_frontAnimation, m_backAnimation);
    // With three entries the front shows 1, 2, 0 on successive turns: the index reaches 3 after
    // entry 2 and wraps here.
    if (m_rotateIndex == count) {
        m_rotateIndex = 0;
    }
    if (m_rotateIndex < count) {
        // The incoming card is filled again although it usually holds this entry already; after
        // the last entry nothing was preloaded, so this is what puts entry 0 on it.
        m_frontCard->setFullMoonInfo(m_showInfos.at(m_rotateIndex));
    }
    if (m_rotateIndex + 1 < count) {
        m_backCard->setFullMoonInfo(m_showInfos.at(m_rotateIndex + 1));
    }
    ++m_rotateIndex;
}

void BabyWidgetPalyer::loadPeachBlossomBtnInfo()
{
    QPointer<BabyWidgetPalyer> self(this);
    ActivityCmd_getPeachBlossomBtnInfo()
        .then([self](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                qInfo() << "BabyWidgetPalyer::loadPeachBlossomBtnInfo state" << response.state << response.text;
                return;
            }
            if (self) {
                self->peachBlossomBtnInfo(response.message);
            }
        })
        .fail([self](const RRPromiseError& error) {
            if (self) {
                emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
                qInfo() << "BabyWidgetPalyer::loadPeachBlossomBtnInfo" << error.getText();
            }
        })
        .fail([self] {
            if (self) {
                emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("桃花神诞错误"));
                qInfo() << "BabyWidgetPalyer::loadPeachBlossomBtnInfo"
                        << "桃花神诞错误";
            }
        });
}

void BabyWidgetPalyer::clear()
{
    // The timer and both slides stop before the lists are emptied, so nothing keeps moving the
    // hidden cards.
    m_rotateTimer->stop();
    m_frontAnimation->stop();
    m_backAnimation->stop();
    m_currentInfos.clear();
    m_allInfos.clear();
    m_showInfos.clear();
    m_rotateIndex = 0;
    m_frontCard->hide();
    m_backCard->hide();
    hide();
}

void BabyWidgetPalyer::peachBlossomBtnInfo(RProtoMsgPtr message)
{
    if (!message) {
        return;
    }
    int status = 0;
    int type = 0;
    message->getInt32(QStringLiteral("btnStatus"), status, 0);
    message->getInt32(QStringLiteral("fullMoonInfoType"), type, 0);
    // Stored on both cards, as either may come to show this type. Type 5 with status 0 greys the
    // button of type 5 entries and leaves other types alone.
    m_frontCard->setButtonEnabled(type, status == 1);
    m_backCard->setButtonEnabled(type, status == 1);
    // Storing the state changes nothing on screen; the refresh applies it to cards that are
    // showing.
    m_frontCard->refresh();
    m_backCard->refresh();
}

void BabyWidgetPalyer::sltSubWidgetTimeout()
{
    if (m_frontCard->isHidden() && m_backCard->isHidden()) {
        hide();
    }
}

void BabyWidgetPalyer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Within the parent: the press point stays under the cursor.
        m_dragOffset = event->pos();
    }
}

void BabyWidgetPalyer::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_dragging) {
        // The cursor's distance from the press point is the distance to move: pressed at (10, 5)
        // and now at (25, 9), a pendant at (335, 148) is sent to (350, 152). A false result ends
        // the drag until the next press.
        m_dragging = RWindowDrag::follow(this, mapToParent(event->pos() - m_dragOffset));
    }
}

void BabyWidgetPalyer::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_dragging = false;
}
