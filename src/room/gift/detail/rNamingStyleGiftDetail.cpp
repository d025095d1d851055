/*
 * Shows who holds the naming of a gift, on one of two stacked pages: a ranking text, or two seats
 * with portraits and names. openLuckyBag prepares the parts known locally and sends the request;
 * the window is shown by applyNaming or applyCard once a reply with a message arrives. Those two
 * also store the ids, link type and address that the button slots use later. The remaining time is
 * kept in milliseconds and drawn by remainingText, while loadStyle lays a skin over widgets found
 * by their object names.
 */
#include "room/gift/detail/rNamingStyleGiftDetail.h"
#include "service/MessageFields.h"
#include "widgets/WindowPolicy.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "room/gift/luckybag/RLuckyBagSkin.h"
#include "room/gift/panel/RCommonGiftDescWidget.h"
#include "room/settings/stEnterRoom.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/BagCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/OutsideText.h"
#include "widgets/PlacedLabel.h"
#include "widgets/RImageLabel.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// hasGift accepts this id even when the naming infos do not contain it, and openLuckyBag asks for
// its bind info.
const QString kCardGift = QStringLiteral("A234G23");
const QString kNamingStyleFile = QStringLiteral("namingStyle");
const QString kRankPrefix = QStringLiteral("剩余时间：");
// Ends in a space, which gives the narrow, word-wrapped m_time2 a place to break before the
// digits.
const QString kSeatPrefix = QStringLiteral("剩余时间 ");

// The object name does double duty: connectSlotsByName uses it to find the click slot, and
// loadStyle uses it as the selector for the skin image. The parent owns the button.
QPushButton* detailButton(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

using peltra::text;

// Reads an optional number, with 0 for an absent field. The message must not be null, which the
// callers check first. An absent expireTime therefore becomes 0, and the seat page shows no
// countdown for it.
qint64 int64(const RProtoMsgPtr& m, const char* name)
{
    qint64 value = 0;
    if (m->hasField(QLatin1String(name))) {
        m->getInt64(QLatin1String(name), value, 0);
    }
    return value;
}

} // namespace

// Milliseconds a toast stays visible, shared by every instance.
int rNamingStyleGiftDetail::s_toastMs = 3000;

rNamingStyleGiftDetail::rNamingStyleGiftDetail(QWidget* parent)
    : rLuckyBagBase(parent)
{
    // Has to come first: the lines below use the members it creates and look up other widgets by
    // the names it sets.
    setupForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    peltra::shapeToWhatItDraws(this);
    // Qt::Widget keeps the description embedded in this popup's layout; a window type would make
    // it a separate top-level window.
    m_giftDesc->setWindowFlags(Qt::Widget);
    m_countdownTimer = new peltra::SecondTick(this);
    connect(m_countdownTimer, &peltra::SecondTick::tick, this, &rNamingStyleGiftDetail::countdownTick);
    // Maps each skin file to the widget that draws it. The page, the two small labels over the
    // seats and the heart have no member of their own, so they are found by name, and a renamed
    // widget would put a null pointer into the map.
    m_imageWidgets.insert(QStringLiteral("namingCpBg.png"), findChild<QWidget*>(QStringLiteral("page")));
    m_imageWidgets.insert(QStringLiteral("namingSeat1.png"), m_cp1);
    m_imageWidgets.insert(QStringLiteral("namingSeat2.png"), m_cp2);
    m_imageWidgets.insert(QStringLiteral("namingT1.png"), findChild<QWidget*>(QStringLiteral("widget_cpT1")));
    m_imageWidgets.insert(QStringLiteral("namingT2.png"), findChild<QWidget*>(QStringLiteral("widget_cpT2")));
    m_imageWidgets.insert(QStringLiteral("namingBtnLook.png"), m_look);
    m_imageWidgets.insert(QStringLiteral("namingBtnTip.png"), m_cpTip);
    m_imageWidgets.insert(QStringLiteral("namingHeart.png"), findChild<QWidget*>(QStringLiteral("widget_heart")));
    findChild<QWidget*>(QStringLiteral("widget_heart"))->setStyleSheet(QString());
    // Drops the white text colour given in setupForm. A widget's own sheet wins over its parent's,
    // so with it in place the sheet that loadStyle sets on the popup could not recolour these two
    // texts.
    m_wait->setStyleSheet(QString());
    m_cpNickName->setStyleSheet(QString());
    // Without a style of their own the two texts still fit their small places.
    QFont small = font();
    small.setPixelSize(9);
    m_wait->setFont(small);
    small.setPixelSize(11);
    m_cpNickName->setFont(small);
    m_time2->hide();
    m_toast->hide();
    // Connects the on_..._clicked slots by object name, so it has to run after setupForm has
    // created and named the buttons.
    QMetaObject::connectSlotsByName(this);
}

rNamingStyleGiftDetail::~rNamingStyleGiftDetail() = default;

// Creates the whole widget tree without any gift data. The object names are part of the behaviour:
// the constructor's lookups, the automatic slot connections and the style sheet selectors all
// depend on them.
void rNamingStyleGiftDetail::setupForm()
{
    setObjectName(QStringLiteral("rNamingStyleGiftDetail"));
    setWindowTitle(QStringLiteral("Form"));
    resize(359, 186);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    // The stretch on top takes the spare height, so the parts below stay at the bottom edge and a
    // toast appears above the pages without moving them.
    column->addStretch();

    m_toast = new QWidget(this);
    m_toast->setObjectName(QStringLiteral("widget_toast"));
    m_toast->setMinimumHeight(52);
    m_toast->setAttribute(Qt::WA_StyledBackground);
    m_toast->setStyleSheet(QStringLiteral("#widget_toast{background-color:rgba(0,0,0,0.88);border-radius:8px;}"));
    auto* toastRow = new QHBoxLayout(m_toast);
    toastRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_toastLabel = new QLabel(QStringLiteral("tip"), m_toast);
    m_toastLabel->setObjectName(QStringLiteral("label_toast"));
    m_toastLabel->setMinimumWidth(180);
    m_toastLabel->setMaximumWidth(200);
    m_toastLabel->setWordWrap(true);
    m_toastLabel->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:9px;font-family:\"微软雅黑\";"));
    toastRow->addWidget(m_toastLabel);
    column->addWidget(m_toast, 0, Qt::AlignRight);

    m_stacked = new QStackedWidget(this);
    m_stacked->setObjectName(QStringLiteral("stackedWidget_bg"));
    m_stacked->setFixedHeight(60);
    column->addWidget(m_stacked);

    // Page 0: the ranking page.
    auto* rank = new QWidget();
    rank->setObjectName(QStringLiteral("widget_bg"));
    rank->setAttribute(Qt::WA_StyledBackground);
    rank->setStyleSheet(QStringLiteral("#widget_bg{background-color:rgba(21, 32, 52, 0.95);border-radius:14px;}"));
    auto* detail = new QPushButton(QStringLiteral("查看详情"), rank);
    detail->setObjectName(QStringLiteral("pushButton_detail"));
    detail->setGeometry(299, 25, 42, 12);
    detail->setCursor(Qt::PointingHandCursor);
    detail->setStyleSheet(QStringLiteral("border:0;font-size:10px;color:rgba(255,255,255,0.8);"));
    m_gift = peltra::placedLabel(rank, "label_gift", QRect(17, 12, 36, 36), QString(), QString());
    m_desc = peltra::placedLabel(
        rank, "label_desc", QRect(65, 16, 196, 14), QString(), QStringLiteral("color:#FFFFFF;font-size:12px;"));
    m_time = peltra::placedLabel(rank, "label_time", QRect(65, 34, 98, 11), QString(),
        QStringLiteral("font-size:9px;color:rgba(255,255,255,0.4);"));

    // Page 1: the seat page.
    auto* seats = new QWidget();
    seats->setObjectName(QStringLiteral("page"));
    seats->setAttribute(Qt::WA_StyledBackground);
    seats->setStyleSheet(QStringLiteral("#page{background:#333333;}"));
    m_cpGiftIcon = peltra::placedLabel(seats, "label_cpGiftIcon", QRect(15, 5, 46, 46), QString(), QString());
    m_time2 = peltra::placedLabel(
        seats, "label_time2", QRect(69, 16, 46, 26), QString(), QStringLiteral("color:#FFFFFF;font-size:10px;"));
    m_time2->setWordWrap(true);
    auto* t1 = new QWidget(seats);
    t1->setObjectName(QStringLiteral("widget_cpT1"));
    t1->setGeometry(137, 7, 20, 12);
    // A radius of 13 is half the side of the 26 by 26 seats, which makes them circles.
    const QString seatStyle = QStringLiteral("background:#888888;border-radius:13px;");
    m_cp1 = new RImageLabel(seats);
    m_cp1->setObjectName(QStringLiteral("widget_cp1"));
    m_cp1->setGeometry(139, 15, 26, 26);
    m_cp1->setStyleSheet(seatStyle);
    // The transparent button covers the whole portrait and takes its clicks, since it is a child
    // placed at 0,0 with the same size.
    auto* cp1 = detailButton(m_cp1, "pushButton_cp1", QRect(0, 0, 26, 26));
    cp1->setStyleSheet(QStringLiteral("border:0;background:transparent;"));
    auto* heart = new QWidget(seats);
    heart->setObjectName(QStringLiteral("widget_heart"));
    heart->setGeometry(166, 20, 14, 14);
    auto* t2 = new QWidget(seats);
    t2->setObjectName(QStringLiteral("widget_cpT2"));
    t2->setGeometry(179, 7, 20, 12);
    m_cp2 = new RImageLabel(seats);
    m_cp2->setObjectName(QStringLiteral("widget_cp2"));
    m_cp2->setGeometry(181, 15, 26, 26);
    m_cp2->setStyleSheet(seatStyle);
    auto* cp2 = detailButton(m_cp2, "pushButton_cp2", QRect(0, 0, 26, 26));
    cp2->setStyleSheet(QStringLiteral("border:0;background:transparent;"));
    m_look = detailButton(seats, "pushButton_look", QRect(223, 9, 65, 21));
    // Overlaps m_look, so the two are never meant to be visible together: openLuckyBag shows the
    // button and hides this text, and applyCard does the reverse.
    m_packGiftDesc = peltra::placedLabel(seats, "label_packGiftDesc", QRect(223, 17, 92, 11),
        QStringLiteral("送出获得专属纪念卡"), QStringLiteral("color:#FFFFFF;font-size:10px;"));
    m_cpNickName = peltra::placedLabel(
        seats, "label_cpNickName", QRect(223, 35, 136, 16), QString(), QStringLiteral("color:#FFFFFF;"));
    // Shares its place with m_cpNickName. Both apply methods show one of the two and hide the
    // other.
    m_wait = peltra::placedLabel(
        seats, "label_wait", QRect(223, 38, 41, 10), QStringLiteral("虚位以待"), QStringLiteral("color:#FFFFFF;"));
    m_cpTip = detailButton(seats, "pushButton_cpTip", QRect(339, 6, 14, 14));

    // The order of these calls fixes the page numbers, 0 for the ranking and 1 for the seats, that
    // setCurrentIndex uses. The stack also takes ownership of the pages, which were created
    // without a parent.
    m_stacked->addWidget(rank);
    m_stacked->addWidget(seats);
    m_stacked->setCurrentIndex(1);

    m_giftDesc = new RCommonGiftDescWidget(this);
    m_giftDesc->setObjectName(QStringLiteral("widget_giftDesc"));
    m_giftDesc->setFixedHeight(56);
    column->addWidget(m_giftDesc);
}

// Asks RLiveMgr on each call and keeps no list here, so there is nothing to refresh when the
// naming infos change.
bool rNamingStyleGiftDetail::hasGift(const QString& giftId)
{
    return giftId == kCardGift || RLiveMgr::getInstance()->getGiftNamingInfos().contains(giftId);
}

// Cuts the time down to whole seconds and writes hours, minutes and seconds after the prefix.
// 3725000 ms is 3725 s and gives 01:02:05. Zero gives 00:00:00, and a negative time gives an empty
// string without the prefix. Hours are not wrapped into days, so 100 hours read 100:00:00.
QString rNamingStyleGiftDetail::remainingText(const QString& prefix, qint64 ms)
{
    if (ms < 0) {
        return QString();
    }
    const qint64 seconds = ms / 1000;
    const QLatin1Char zero('0');
    return prefix
        + QStringLiteral("%1:%2:%3")
              .arg(seconds / 3600, 2, 10, zero)
              .arg((seconds / 60) % 60, 2, 10, zero)
              .arg(seconds % 60, 2, 10, zero);
}

void rNamingStyleGiftDetail::openLuckyBag(const QString& giftId)
{
    const bool described = m_giftDesc->hasGift(giftId);
    m_giftDesc->setVisible(described);
    m_giftDesc->openLuckyBag(giftId);
    // Set again because the nested openLuckyBag call comes in between; whatever it does to the
    // visibility, a gift without a description ends up with the block hidden.
    m_giftDesc->setVisible(described);

    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const QPixmap picture(gifts->getGiftImagePathById(giftId));
    if (!picture.isNull()) {
        m_gift->setPixmap(picture.scaled(m_gift->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    const RGiftInfo info = gifts->getGiftInfoById(giftId);
    m_tipText = info.giftDesc;
    // An empty description hides the tip button, so the toast cannot be opened without a text.
    m_cpTip->setVisible(!m_tipText.isEmpty());
    // Undoes what applyCard may have left behind from the gift shown before.
    m_packGiftDesc->hide();
    m_look->show();

    // The reply can arrive after the popup is gone, so the success handlers check this pointer.
    // The two error handlers capture nothing and work without the popup.
    const QPointer<rNamingStyleGiftDetail> self(this);
    const auto onError = [](const RRPromiseError& error) {
        emit RLiveMgr::getInstance()->sigPopupNotify(error.getText());
        qInfo().noquote() << error.getText() << "rNamingStyleGiftDetail::openLuckyBag";
    };
    const auto onOther = [] {
        const QString text = QStringLiteral("getGiftNamingRankInfo错误");
        emit RLiveMgr::getInstance()->sigPopupNotify(text);
        qInfo().noquote() << text << "rNamingStyleGiftDetail::openLuckyBag";
    };
    if (giftId == kCardGift) {
        BagCmd_getCherryGardenBindInfo(giftId, RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")))
            .then([self, giftId, picture](const RRServerResponse& response) {
                if (self) {
                    self->applyCard(response, giftId, picture);
                }
            })
            .fail(onError)
            .fail(onOther);
    }
    // The name, id and picture are captured by value, so the reply is drawn with the data of the
    // gift it was requested for.
    const QString giftName = info.giftName;
    BagCmd_getGiftNamingRankInfo(giftId)
        .then([self, giftId, giftName, picture](const RRServerResponse& response) {
            if (self) {
                self->applyNaming(response, giftId, giftName, picture);
            }
        })
        .fail(onError)
        .fail(onOther);
}

void rNamingStyleGiftDetail::setGiftIcon(const QPixmap& picture)
{
    // Clearing on a null picture keeps the icon of an earlier gift from staying next to the new
    // names.
    if (picture.isNull()) {
        m_cpGiftIcon->clear();
    } else {
        m_cpGiftIcon->setPixmap(picture.scaled(m_cpGiftIcon->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

// Fills the page that giftNamingType selects: 1 is the ranking page, any other value the seat
// page, including the 0 used for an absent field. A reply without a message returns before show,
// so it changes nothing.
void rNamingStyleGiftDetail::applyNaming(
    const RRServerResponse& response, const QString& giftId, const QString& giftName, const QPixmap& picture)
{
    requireSuccess(response);
    const RProtoMsgPtr m = response.message;
    if (!m) {
        return;
    }
    show();
    const qint64 scoreGap = int64(m, "scoreGap");
    const qint64 rank = int64(m, "rank");
    qint32 namingType = 0;
    qint32 linkType = 0;
    bool hasNaming = false;
    if (m->hasField(QStringLiteral("giftNamingType"))) {
        m->getInt32(QStringLiteral("giftNamingType"), namingType, 0);
    }
    if (m->hasField(QStringLiteral("linkType"))) {
        m->getInt32(QStringLiteral("linkType"), linkType, 0);
    }
    if (m->hasField(QStringLiteral("hasGiftNaming"))) {
        m->getBool(QStringLiteral("hasGiftNaming"), hasNaming, false);
    }
    // These members outlive the reply because the click slots read them later, long after the
    // message is gone.
    m_anchorId = text(m, "anchorId");
    m_roomId = text(m, "roomId");
    m_linkType = linkType;
    m_activityUrl = text(m, "activityUrl");
    m_remainingMs = int64(m, "expireTime");
    m_userId = text(m, "userId");
    m_giftNamingType = namingType;

    if (namingType == 1) {
        m_stacked->setCurrentIndex(0);
        m_desc->setText(text(m, "namingText"));
        m_time->setText(remainingText(kRankPrefix, m_remainingMs));
        // Any rank but 1, including the 0 of an absent field, replaces the naming text with the
        // number of gifts still to send.
        if (rank != 1) {
            // The markers are filled by number, not by position: the gift name goes to %1 and the
            // gap to %2, although %2 stands first in the sentence. A gap of 20 thus appears before
            // the name.
            m_desc->setText(
                QStringLiteral("<html><head/><body><p><span style=\" font - size:12pt; \">送出 </span><span "
                               "style=\" font - size:12pt; color:#FFF58A; \">%2</span><span style=\" font "
                               "- size:12pt; \"> 个“%1”夺下冠名</span></p></body></html>")
                    .arg(giftName)
                    .arg(scoreGap));
        }
        m_countdownTimer->start();
        return;
    }
    m_stacked->setCurrentIndex(1);
    // A held naming shows both portraits and the names. Otherwise the waiting text takes their
    // place, and the seats are cleared so that portraits from an earlier gift do not remain.
    if (hasNaming) {
        m_cpNickName->show();
        m_wait->hide();
        m_cp1->loadImage(text(m, "anchorHeadUrl"), m_anchorId);
        m_cp2->loadImage(text(m, "userHeadUrl"), m_userId);
    } else {
        m_cpNickName->hide();
        m_wait->show();
        m_cp1->clear();
        m_cp2->clear();
    }
    outsidetext::setPlain(m_cpNickName, text(m, "anchorName") + QLatin1Char('&') + text(m, "userName"));
    setGiftIcon(picture);
    loadStyle(giftId);
    // Only type 3 has a countdown on the seat page, and only while time is left. In the other
    // cases the label is hidden, so an old time cannot be seen.
    if (namingType == 3 && m_remainingMs > 0) {
        m_time2->setText(remainingText(kSeatPrefix, m_remainingMs));
        m_countdownTimer->start();
        m_time2->show();
    } else {
        m_time2->hide();
    }
}

// Draws the bind info on the seat page, with a fixed caption where the countdown would be. The
// names come from anchorNickName and userNickName here, while applyNaming reads anchorName and
// userName.
void rNamingStyleGiftDetail::applyCard(const RRServerResponse& response, const QString& giftId, const QPixmap& picture)
{
    requireSuccess(response);
    const RProtoMsgPtr m = response.message;
    if (!m) {
        return;
    }
    show();
    m_anchorId = text(m, "anchorId");
    m_userId = text(m, "userId");
    m_stacked->setCurrentIndex(1);
    m_packGiftDesc->show();
    m_cpNickName->show();
    m_look->hide();
    m_wait->hide();
    m_cp1->loadImage(text(m, "anchorHeadUrl"), m_anchorId);
    m_cp2->loadImage(text(m, "userHeadUrl"), m_userId);
    outsidetext::setPlain(m_cpNickName, text(m, "anchorNickName") + QLatin1Char('&') + text(m, "userNickName"));
    setGiftIcon(picture);
    loadStyle(giftId);
    // A countdown left over from an earlier gift would write its time over the caption set next,
    // because countdownTick uses the same label.
    m_countdownTimer->stop();
    m_time2->setText(QStringLiteral("樱桃庄园 纪念卡"));
    m_time2->show();
}

void rNamingStyleGiftDetail::countdownTick()
{
    if (m_remainingMs <= 0 || !isVisible()) {
        m_countdownTimer->stop();
    }
    // Each tick counts as one second of the millisecond value: 61000 becomes 60000, drawn as
    // 00:01:00.
    m_remainingMs -= 1000;
    m_time2->setText(remainingText(kSeatPrefix, m_remainingMs));
}

// Starts one fetch per image and one for the style file. Each is applied on its own when its file
// is present, so a missing image leaves that widget as it was. An empty group ends the method
// before any of this, and the current look stays.
void rNamingStyleGiftDetail::loadStyle(const QString& giftId)
{
    const QString prefix = RLuckyBagSkin::groupOf(giftId);
    if (prefix.isEmpty()) {
        qInfo() << "rNamingStyleGiftDetail::loadStyle no skin for the gift id" << giftId;
        return;
    }
    m_stylePrefix = prefix;
    m_styleDir = RLuckyBagSkin::localFolder(prefix);
    const QPointer<rNamingStyleGiftDetail> self(this);
    for (auto it = m_imageWidgets.constBegin(); it != m_imageWidgets.constEnd(); ++it) {
        QWidget* widget = it.value();
        // The border is set to 0 because some of these widgets are push buttons, which would
        // otherwise keep their frame around the image. Setting this sheet replaces the widget's
        // earlier one as a whole, including the grey circle of a seat.
        const QString style = QStringLiteral("#%1{image: url(%2);border:0;}")
                                  .arg(widget->objectName(), RLuckyBagSkin::localFile(prefix, it.key()));
        RLuckyBagSkin::fetch(prefix, it.key()).then([self, widget, style](bool present) {
            if (self && present) {
                widget->setStyleSheet(style);
            }
        });
    }
    // Worked out before the fetch and captured, so opening another gift meanwhile does not change
    // which file is read.
    const QString path = RLuckyBagSkin::localFile(prefix, kNamingStyleFile);
    RLuckyBagSkin::fetch(prefix, kNamingStyleFile).then([self, path](bool present) {
        if (!self || !present) {
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return;
        }
        // Reads at most 65536 bytes. A file that does not parse, or has no thisStyle, gives an
        // empty string, and the popup keeps its current sheet.
        const QString style
            = QJsonDocument::fromJson(file.read(64 * 1024)).object().value(QStringLiteral("thisStyle")).toString();
        if (!style.isEmpty()) {
            self->setStyleSheet(style);
        }
    });
}

void rNamingStyleGiftDetail::showToast(const QString& text)
{
    m_toastLabel->setText(text);
    m_toast->show();
    // The timer has the popup as its context, so nothing is called once the popup is destroyed.
    QTimer::singleShot(s_toastMs, this, [this] { m_toast->hide(); });
}

void rNamingStyleGiftDetail::openActivity()
{
    // The stored address is only the part after the configured server. The check below looks at
    // the joined string.
    const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + m_activityUrl;
    if (!url.isEmpty()) {
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, false, false);
    }
}

// Only emits the request; entering the room is left to whoever handles the signal. Apart from the
// two values set here, the entry stays as stEnterRoom creates it.
void rNamingStyleGiftDetail::enterRoom(const QString& roomId)
{
    stEnterRoom entry;
    entry.roomId = roomId;
    entry.bConfirmSwitch = true;
    emit RLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}

void rNamingStyleGiftDetail::openUserCard(const QString& userId)
{
    rUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, false, 0);
}

void rNamingStyleGiftDetail::on_pushButton_detail_clicked()
{
    openActivity();
}

void rNamingStyleGiftDetail::on_pushButton_cpTip_clicked()
{
    showToast(m_tipText);
}

void rNamingStyleGiftDetail::on_pushButton_look_clicked()
{
    // Type 3 opens the activity page whatever the link type is. For other types m_linkType
    // decides: 1 the page, 2 the room, 3 the anchor's card. Any other value, such as the 0 of an
    // absent field, does nothing.
    if (m_giftNamingType == 3) {
        openActivity();
        return;
    }
    switch (m_linkType) {
    case 1:
        openActivity();
        break;
    case 2:
        enterRoom(m_roomId);
        break;
    case 3:
        openUserCard(m_anchorId);
        break;
    default:
        break;
    }
}

void rNamingStyleGiftDetail::on_pushButton_cp1_clicked()
{
    // The room comes first and the anchor's card is the fallback when no room id is known. With
    // both ids empty the click does nothing.
    if (!m_roomId.isEmpty()) {
        enterRoom(m_roomId);
    } else if (!m_anchorId.isEmpty()) {
        openUserCard(m_anchorId);
    }
}

// The second seat has no room to enter, so it only opens the user's card, and an empty id makes
// the click do nothing.
void rNamingStyleGiftDetail::on_pushButton_cp2_clicked()
{
    if (!m_userId.isEmpty()) {
        openUserCard(m_userId);
    }
}
