/*
 * Builds a fixed-size, checkable gift cell with its child labels placed by hand, then fills it by
 * gift id from the gift list and the public configuration. Each filler stores m_giftId first,
 * because the cooldown overlay, the naming strip, the bag updates and the two pop-up cards look
 * the gift up through it later. Checking the cell drives the rest: toggled shows the naming strip
 * when the gift has a naming entry, and swaps the week-star tag for the more button. Parts that
 * depend on the gift, such as tag, overlay and countdown, are created only when needed, so their
 * pointers can be null.
 */
#include "room/gift/rGiftItem.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftLabelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "room/effects/CountDownLabel.h"
#include "room/gift/RCooldownGift.h"
#include "room/gift/rGiftManager.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/text/RNumberText.h"
#include "widgets/OutsideText.h"
#include "widgets/PlacedLabel.h"
#include "widgets/RRollLabel.h"

#include <QDebug>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

rGiftItem::rGiftItem(QWidget* parent)
    : QRadioButton(parent)
{
    setObjectName(QStringLiteral("rGiftItem"));
    setFixedSize(86, 91);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QRadioButton\n{\n\tborder-radius: 6px;\n}\n\nQRadioButton::checked\n{\n\tborder: 1px "
                                 "solid rgba(248, 18, 179, 1)/* #CAB2FA*/;\n}\n\nQRadioButton::indicator\n{\n\tborder-"
                                 "color:none;\n}"));

    m_name = peltra::placedLabel(this, "label_name", QRect(0, 58, 86, 10));
    m_name->setStyleSheet(QStringLiteral("font-size: 11px;\nfont-family: 微软雅黑;\ncolor: #FFFFFF;"));
    m_name->setAlignment(Qt::AlignCenter);
    m_price = peltra::placedLabel(this, "label_price", QRect(0, 73, 86, 10));
    m_price->setStyleSheet(QStringLiteral("font-size: 10px;\nfont-family: 微软雅黑;\ncolor: rgba(255,255,255,0.6);"));
    m_price->setAlignment(Qt::AlignCenter);
    m_image = peltra::placedLabel(this, "label_image", QRect(20, 8, 46, 46));
    m_image->setScaledContents(true);
    m_num = peltra::placedLabel(this, "label_num", QRect(4, 4, 54, 12));
    m_num->setFixedHeight(12);
    m_num->setStyleSheet(
        QStringLiteral("QLabel {\n\tcolor: #F812B3;\n\tborder-radius: 6px;\n\tpadding-left:2px;\n\tpadding-"
                       "right:2px;\n\tpadding-top:-1px;\n\tborder: 1px solid #F812B3;\n\tfont: 8px "
                       "Microsoft YaHei;\n}"));

    // The strip is created after the name and price labels and therefore lies above them. Its text
    // row starts at y 61 + 14 = 75, so on a checked cell it covers the price row at 73 to 83. The
    // frame is wider than the cell, and the cell clips what sticks out.
    m_namingFrame = new QFrame(this);
    m_namingFrame->setObjectName(QStringLiteral("frame_namingDetail"));
    m_namingFrame->setGeometry(0, 61, 120, 30);
    m_namingFrame->setFrameShape(QFrame::StyledPanel);
    m_namingFrame->setFrameShadow(QFrame::Raised);
    // Bottom to top: background, text, crown, empty seat, holder's head.
    QLabel* namingBg = peltra::placedLabel(m_namingFrame, "label_namingBg", QRect(8, 14, 74, 14));
    namingBg->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/sailing/namingBg.png")));
    m_namingDetail = new RRollLabel(m_namingFrame);
    m_namingDetail->setObjectName(QStringLiteral("label_namingDetail"));
    m_namingDetail->setGeometry(25, 14, 54, 14);
    m_namingDetail->setStyleSheet(QStringLiteral("font-size: 10px;\nfont-weight: 400;"));
    m_namingDetail->setAlignment(Qt::AlignCenter);
    m_namingDetail->setTextFormat(Qt::PlainText); // holders' names are other users' texts
    m_namingDetail->setText(QStringLiteral("虚位以待"));
    QLabel* crown = peltra::placedLabel(m_namingFrame, "label_crown", QRect(11, 5, 14, 12));
    crown->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/sailing/crown.png")));
    QLabel* empty = peltra::placedLabel(m_namingFrame, "label_empty", QRect(5, 11, 16, 16));
    empty->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/sailing/namingEmpty.png")));
    // Same rectangle as the empty seat below it: when this label has no pixmap, the empty seat
    // shows through.
    m_userUrl = peltra::placedLabel(m_namingFrame, "label_userUrl", QRect(5, 11, 16, 16));
    m_userUrl->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/sailing/namingEmpty.png")));
    m_userUrl->setScaledContents(true);

    m_num->hide();
    m_namingFrame->hide();
    // Connected before a filler runs, so the naming strip reacts to the first check whichever
    // filler is used.
    connect(this, &QRadioButton::toggled, this, &rGiftItem::onToggled);
}

rGiftItem::~rGiftItem() = default;

QLabel* rGiftItem::label(const char* objectName) const
{
    // The search goes down through the whole child tree, so labels inside the naming strip are
    // found too. A part that was not built for this gift gives null.
    return findChild<QLabel*>(QLatin1String(objectName));
}

QString rGiftItem::namingText() const
{
    return m_namingDetail->text();
}

QString rGiftItem::priceText(qlonglong price)
{
    if (price <= 0) {
        return QStringLiteral("免费");
    }
    return RNumberText::groupDigits(price) + QStringLiteral(" 钻石");
}

void rGiftItem::setPrice(qlonglong price)
{
    m_price->setText(priceText(price));
}

// Returns the path even when the file is missing and only logs the case with the download address.
// A QPixmap made from such a path is null, so the picture area stays blank and the cell remains
// usable.
QString rGiftItem::readPicture(const QString& giftId)
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const QString path = gifts->getGiftImagePathById(giftId);
    if (!QFileInfo::exists(path)) {
        qInfo() << "礼物图片不存在" << giftId << path << gifts->getGiftImageUrlById(giftId);
    }
    return path;
}

// Needs m_giftId to be set already, as it is passed on to the overlay. Each call creates a new
// overlay and m_cooldown keeps only the newest, so a cell should be filled once.
void rGiftItem::addCooldown(int kind, const QString& picture, int interval)
{
    m_cooldown = new RCooldownGift(static_cast<CooldownGiftType>(kind), this);
    m_cooldown->move(0, 0);
    m_cooldown->setImage(picture, 52, 52, 17, 5);
    m_cooldown->setGiftInfo(m_giftId, interval);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_cooldown->show();
}

// An empty id leaves the cell as it is. For a gift with a send interval of 1 or more the picture
// goes to the cooldown overlay and m_image stays blank; otherwise m_image carries it and no
// overlay exists.
void rGiftItem::setGiftInfo(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return;
    }
    m_giftId = giftId;
    const RGiftInfo gift = RGiftListMgr::getInstance()->getGiftInfoById(giftId);
    const QString picture = readPicture(giftId);
    outsidetext::setPlain(m_name, gift.giftName);
    if (gift.sendInterval < 1) {
        m_image->setPixmap(QPixmap(picture));
    } else {
        addCooldown(SendIntervalCooldown, picture, gift.sendInterval);
        m_cooldown->updateCooldown();
    }
    setPrice(gift.price);
    buildCornerTag(giftId);
}

// Does nothing while the configuration names no free gift. Unlike setGiftInfo it creates the
// overlay whatever the interval is, and it builds no corner tag.
void rGiftItem::initFreeGift()
{
    RPublicConfigMgr* config = RPublicConfigMgr::getInstance();
    const QString giftId = config->getInfoByDefine(EPublicConfit_FreeGiftId).configValue;
    if (giftId.isEmpty()) {
        return;
    }
    m_giftId = giftId;
    const RGiftInfo gift = RGiftListMgr::getInstance()->getGiftInfoById(giftId);
    const QString picture = readPicture(giftId);
    outsidetext::setPlain(m_name, gift.giftName);
    setPrice(gift.price);
    // toInt gives 0 for a missing or non-numeric value, so the overlay is then created with
    // interval 0.
    const int interval = config->getInfoByDefine(EPublicConfit_FreeGiftCooldown).configValue.toInt();
    addCooldown(FreeGiftCooldown, picture, interval);
}

// Picks at most one tag. Week star wins over a configured label; a label needs a known labelId,
// one of the accepted gift kinds and, if a start time is set, a server time inside its period. The
// choice is made once, when the cell is filled, and is not repeated as time passes.
void rGiftItem::buildCornerTag(const QString& giftId)
{
    if (giftId.isEmpty()) {
        return;
    }
    const RGiftInfo gift = RGiftListMgr::getInstance()->getGiftInfoById(giftId);
    QString startColor = QStringLiteral("#5998FF");
    QString endColor = QStringLiteral("#7366FF");
    QString text;
    const bool weekStar = rGiftManager::getInstance()->isWeekStarGift(giftId);
    if (weekStar) {
        text = QStringLiteral("周星");
    } else {
        const QMap<int, RGiftLabelInfo> labels = RGiftLabelMgr::getInstance()->getGiftLabelMap();
        const auto entry = labels.constFind(gift.labelId);
        if (entry == labels.constEnd()) {
            return;
        }
        if (gift.giftKind != 0 && gift.giftKind != 1 && gift.giftKind != 3) {
            return;
        }
        // Both ends belong to the period: with start 100 and end 200, the label shows at 100 and
        // at 200 but not at 201. Without a positive start time the end time is not looked at
        // either.
        if (gift.labelStartTime > 0) {
            const qint64 now = RLiveMgr::getInstance()->getServerTime();
            if (now < gift.labelStartTime || now > gift.labelEndTime) {
                return;
            }
        }
        text = entry->labelText;
        // Each colour falls back by itself, so a label with only a start colour is blended into
        // the default end colour.
        if (!entry->startColor.isEmpty()) {
            startColor = entry->startColor;
        }
        if (!entry->endColor.isEmpty()) {
            endColor = entry->endColor;
        }
    }
    m_tag = new QLabel(this);
    m_tag->setObjectName(QStringLiteral("label_tag"));
    m_tag->setFixedHeight(14);
    m_tag->setAlignment(Qt::AlignHCenter);
    m_tag->setTextFormat(Qt::PlainText);
    m_tag->setText(text);
    // The two-argument form of arg fills both places in one pass, so a percent sign inside a
    // configured colour is not expanded again.
    m_tag->setStyleSheet(
        QStringLiteral("QLabel {color: white;font: 8px Microsoft YaHei;padding-left:5px;padding-right:5px;padding-"
                       "bottom:3px;border-radius: 3px;border-bottom-right-radius:9px;background-color: qlineargradient("
                       "spread : pad, x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 %1, stop:1 %2); }")
            .arg(startColor, endColor));
    // The size has to be settled before the move, which uses the width to keep 4 px free on the
    // right: a 30 px tag lands at x = 86 - 30 - 4 = 52.
    m_tag->adjustSize();
    m_tag->move(width() - m_tag->width() - 4, 4);
    m_tag->show();
    if (!weekStar) {
        return;
    }
    addMoreButton();
    // A checked cell hides the tag and shows the more button in the same corner; unchecking
    // reverses both.
    connect(this, &QRadioButton::toggled, m_tag, &QLabel::setHidden);
    connect(m_more, &QPushButton::clicked, this, &rGiftItem::sltShowWeekStarWidget);
}

// The 16 x 16 button at (65, 4) a checked cell shows.
void rGiftItem::addMoreButton()
{
    m_more = new QPushButton(this);
    m_more->setObjectName(QStringLiteral("pushButton_more"));
    m_more->setFixedSize(16, 16);
    m_more->move(65, 4);
    m_more->setCursor(Qt::PointingHandCursor);
    m_more->setStyleSheet(
        QStringLiteral("QPushButton { border-image: url(:/gift/gift/more_icon.png); }QPushButton:hover "
                       "{ border-image: url(:/gift/gift/more_icon_bright.png); }"));
    m_more->hide();
    connect(this, &QRadioButton::toggled, m_more, &QPushButton::setVisible);
}

// Fills the cell from the bag entry and subscribes it to count changes. A price of 0 or less
// leaves the price label empty instead of writing "免费", and a count of 0 or less leaves the count
// badge hidden.
void rGiftItem::setBagGoods(const RBagGoodsInfo& goods)
{
    m_giftId = goods.goodsId;
    // The unique connection keeps a second call on the same cell from doubling the subscription.
    // It works because the slot is a member function; Qt does not support it for lambdas.
    connect(rGiftManager::getInstance(), &rGiftManager::sigPackageItemUpdate, this, &rGiftItem::sltPackageUpdate,
        Qt::UniqueConnection);
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo gift = gifts->getGiftInfoById(m_giftId);
    const QString picture = gifts->getGiftImagePathById(m_giftId);
    if (!QFileInfo::exists(picture)) {
        qInfo() << "包裹礼物图片不存在" << gift.giftName << picture << m_giftId << gifts->getGiftImageUrlById(m_giftId);
    }
    outsidetext::setPlain(m_name, gift.giftName);
    m_image->setPixmap(QPixmap(picture));
    if (gift.price > 0) {
        setPrice(gift.price);
    }
    if (goods.num > 0) {
        m_num->setText(QStringLiteral("x%1").arg(goods.num));
        m_num->adjustSize();
        m_num->show();
    }
    if (goods.goodsType == 13 && goods.status == 1) {
        auto* active = new QLabel(QStringLiteral("生效中"), this);
        active->setObjectName(QStringLiteral("label_active"));
        active->setStyleSheet(QStringLiteral("color: #F812B3; font: 8px Microsoft YaHei;"));
        active->adjustSize();
        active->move(4, 4);
        active->show();
    }
    buildCornerTag(m_giftId);
    if (goods.goodsType == 15) {
        auto* guard = new QLabel(this);
        guard->setObjectName(QStringLiteral("label_guardTag"));
        guard->setPixmap(QPixmap(QStringLiteral(":/gift/gift/gift_tips.png")));
        guard->setFixedSize(26, 14);
        // The tag spans x 56 to 82 and stays visible when the cell is checked. The more button, at
        // 65 to 81 and created later, then lies on top of it.
        guard->move(width() - 26 - 4, 4);
        guard->show();
        addMoreButton();
        connect(m_more, &QPushButton::clicked, this, &rGiftItem::sltShowGiftTips);
    }
    if (goods.remainTime > 0) {
        m_countDown = new CountDownLabel(goods.remainTime, goods.status, this);
        m_countDown->setFixedHeight(12);
        m_countDown->adjustSize();
        // Centred by its adjusted width: a 40 px countdown starts at (86 - 40) / 2 = 23.
        m_countDown->move((width() - m_countDown->width()) / 2, 42);
        m_countDown->show();
    }
}

void rGiftItem::sltPackageUpdate(const RBagGoodsInfo& info)
{
    // The signal reaches every subscribed cell, so each one picks out its own gift. The test for
    // an empty id keeps a cell without an id from matching an update without one.
    if (info.goodsId.isEmpty() || info.goodsId != m_giftId) {
        return;
    }
    m_num->setText(QStringLiteral("x%1").arg(info.num));
    m_num->adjustSize();
}

void rGiftItem::sltShowWeekStarWidget()
{
    // The card is a member without a parent, hence a window of its own that needs screen
    // coordinates. Its top right corner lands at (73, 12) in the cell, the middle of the 16 px
    // more button at (65, 4).
    m_weekStar.move(mapToGlobal(QPoint(73 - m_weekStar.width(), 12)));
    m_weekStar.showWeekStarInfo(m_giftId);
}

void rGiftItem::sltShowGiftTips()
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // Puts the card 12 px to the left of the cell with the tops level: for a cell at screen x 500
    // and a 200 px card, x is 288 and the card ends at 488.
    m_guardTips.move(origin.x() - m_guardTips.width() - 12, origin.y());
    m_guardTips.showGiftTips(m_giftId);
}

// Runs on checking and unchecking alike. A gift without a naming entry returns early, so its strip
// keeps its present visibility, hidden from the start.
void rGiftItem::onToggled(bool checked)
{
    const QMap<QString, GiftNamingInfo>& naming = RLiveMgr::getInstance()->getGiftNamingInfos();
    const auto it = naming.constFind(m_giftId);
    if (it == naming.constEnd()) {
        return;
    }
    m_namingFrame->setVisible(checked);
    updateNamingLabel(it.value());
}

void rGiftItem::updateNamingLabel(const GiftNamingInfo& info)
{
    // Subscribes on the first call only, so cells whose strip was never filled do not listen. The
    // flag replaces a unique connection, which lambdas cannot have, and is set first because the
    // lambda calls back into this method.
    if (!m_namingSubscribed) {
        m_namingSubscribed = true;
        connect(RLiveMgr::getInstance(), &RLiveMgr::sigUpdateGiftNamingInfos, this, [this] {
            const QMap<QString, GiftNamingInfo>& naming = RLiveMgr::getInstance()->getGiftNamingInfos();
            // An empty map means that no gift has a holder, so the strip returns to its vacant
            // text. A filled map without this gift leaves the strip unchanged.
            if (naming.isEmpty()) {
                updateNamingLabel(GiftNamingInfo());
                return;
            }
            const auto it = naming.constFind(m_giftId);
            if (it != naming.constEnd()) {
                updateNamingLabel(it.value());
            }
        });
    }
    if (!info.userId.isEmpty()) {
        // Both values are inserted in one pass, so a holder's name that contains "%2" appears as
        // written.
        m_namingDetail->setText(QStringLiteral("%1冠名的%2").arg(info.userName, info.title));
        if (!info.userHeadUrl.isEmpty()) {
            // The picture may arrive after the cell has been deleted; the guarded pointer is then
            // null and the reply is dropped. A failed request or an empty path keeps the picture
            // shown so far.
            QPointer<rGiftItem> self(this);
            rUserImageInfoManager::getInstance()
                ->requestTempImage(info.userHeadUrl)
                .then([self](const QString& path) {
                    if (!self || path.isEmpty()) {
                        return;
                    }
                    self->m_userUrl->setPixmap(rrUtility::generatePixmap(QPixmap(path), QSize(16, 16), 8));
                })
                .fail([] {});
        } else {
            // A holder without a head picture clears the label, which uncovers the empty seat
            // beneath.
            m_userUrl->setPixmap(QPixmap());
        }
        return;
    }
    const QString name = RGiftListMgr::getInstance()->getGiftNameById(m_giftId);
    m_namingDetail->setText(QStringLiteral("%1(虚位以待)").arg(name));
}
