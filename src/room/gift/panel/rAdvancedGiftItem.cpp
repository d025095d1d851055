#include "room/gift/panel/rAdvancedGiftItem.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RGiftLabelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "room/gift/RCooldownGift.h"
#include "room/gift/panel/rGiftPrankItem.h"
#include "widgets/OutsideText.h"

#include <QDebug>
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kLabelTagStyle
    = QStringLiteral("QLabel {color: white;font: 8px Microsoft "
                     "YaHei;padding-left:5px;padding-right:5px;padding-bottom:3px;border-radius: "
                     "3px;border-bottom-right-radius:9px;background-color: qlineargradient(spread : pad, x1 : 0, y1 : "
                     "0, x2 : 1, y2 : 0, "
                     "stop : 0 %1, stop:1 %2); }");
const QString kYearGuardStyle = QStringLiteral(
    "QLabel {color: white;font: 9px Microsoft "
    "YaHei;padding-left:5px;padding-right:5px;padding-bottom:3px;border-radius: "
    "7px;background-color: qlineargradient(spread : pad, x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 %1, stop:1 %2); }");

QLabel* itemLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

rAdvancedGiftItem::rAdvancedGiftItem(QWidget* parent)
    : QRadioButton(parent)
{
    setObjectName(QStringLiteral("rAdvancedGiftItem"));
    setWindowTitle(QStringLiteral("rGiftItem"));
    resize(86, 91);
    setFixedSize(86, 91);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QRadioButton { border-radius: 6px; } QRadioButton::checked { border: 1px solid "
                                 "#01EEC3; } QRadioButton::indicator { border-color: none; width: 0px; }"));

    ui.frame_main = new QFrame(this);
    ui.frame_main->setObjectName(QStringLiteral("frame_main"));
    ui.frame_main->setGeometry(0, 0, 86, 91);
    ui.frame_main->setFrameShape(QFrame::StyledPanel);
    ui.frame_main->setFrameShadow(QFrame::Raised);
    ui.frame_main->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui.label_image = itemLabel(ui.frame_main, "label_image", QRect(20, 8, 46, 46), QString());
    ui.label_image->setScaledContents(true);
    ui.label_name = itemLabel(ui.frame_main, "label_name", QRect(0, 58, 86, 10),
        QStringLiteral("font-size: 11px; font-family: 微软雅黑; color: #FFFFFF;"));
    ui.label_price = itemLabel(ui.frame_main, "label_price", QRect(0, 73, 86, 10),
        QStringLiteral("font-size: 10px; font-family: 微软雅黑; color: rgba(255,255,255,0.6);"));

    ui.label_lock = new QLabel(this);
    ui.label_lock->setObjectName(QStringLiteral("label_lock"));
    ui.label_lock->setGeometry(4, 4, 14, 14);
    ui.label_lock->setPixmap(QPixmap(QStringLiteral(":/gift/gift/gift_lock_ico.png")));
    ui.label_lock->hide();

    ui.frame_tag = new QFrame(this);
    ui.frame_tag->setObjectName(QStringLiteral("frame_tag"));
    ui.frame_tag->setGeometry(0, 4, 86, 14);
    ui.frame_tag->setLineWidth(0);
    ui.frame_tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* horizontalLayout = new QHBoxLayout(ui.frame_tag);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 4, 0);
    horizontalLayout->addStretch(1);
    ui.label_tag = new QLabel(ui.frame_tag);
    ui.label_tag->setObjectName(QStringLiteral("label_tag"));
    ui.label_tag->setMinimumSize(0, 14);
    ui.label_tag->setMaximumSize(16777215, 14);
    ui.label_tag->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(ui.label_tag);
    ui.frame_tag->hide();

    m_lockEffect = new QGraphicsOpacityEffect(this);
    m_lockEffect->setOpacity(0.3);
    ui.frame_main->installEventFilter(this);
}

rAdvancedGiftItem::~rAdvancedGiftItem() = default;

bool rAdvancedGiftItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.frame_main && event->type() == QEvent::DynamicPropertyChange) {
        const auto* change = static_cast<QDynamicPropertyChangeEvent*>(event);
        if (change->propertyName() == "sendTimeInterval") {
            setProperty("sendTimeInterval", ui.frame_main->property("sendTimeInterval"));
        }
    }
    return QRadioButton::eventFilter(watched, event);
}

void rAdvancedGiftItem::setGiftInfo(const stAuthorityGiftInfo& info)
{
    m_giftInfo = info;
    if (info.giftId.isEmpty()) {
        return;
    }
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const RGiftInfo gift = gifts->getGiftInfoById(info.giftId);
    const QString path = gifts->getGiftImagePathById(info.giftId);
    if (!QFileInfo::exists(path)) {
        qInfo() << "礼物图片不存在" << info.giftId << path << gifts->getGiftImageUrlById(info.giftId);
    }
    outsidetext::setPlain(ui.label_name, gift.giftName);
    if (gift.sendInterval > 0) {
        m_cooldown = new RCooldownGift(SendIntervalCooldown, ui.frame_main);
        m_cooldown->setImage(path, 52, 52, 17, 5);
        m_cooldown->setGiftInfo(gift.giftId, gift.sendInterval);
        m_cooldown->updateCooldown();
        m_cooldown->show();
    } else {
        ui.label_image->setPixmap(QPixmap(path));
    }
    updatePrice(qint64(gift.price));
    updateTag();
    updateLockState();
}

void rAdvancedGiftItem::updatePrice(qint64 price)
{
    ui.label_price->setText(rGiftPrankItem::priceText(price));
}

void rAdvancedGiftItem::updateNobleTag()
{
    if (m_giftInfo.levelLimit != 2 && m_giftInfo.levelLimit != 3) {
        return;
    }
    ui.label_tag->setPixmap(QPixmap(m_giftInfo.levelLimit == 2 ? QStringLiteral(":/gift/gift/gift_tag_2.png")
                                                               : QStringLiteral(":/gift/gift/gift_tag_3.png")));
    ui.frame_tag->show();
}

void rAdvancedGiftItem::updateYearGuardTag()
{
    if (m_giftInfo.levelLimit != 3) {
        return;
    }
    ui.label_tag->setStyleSheet(kYearGuardStyle.arg(QStringLiteral("#EA2A5C"), QStringLiteral("#F65E87")));
    ui.label_tag->setText(QStringLiteral("年守"));
    ui.frame_tag->show();
}

void rAdvancedGiftItem::updateTag()
{
    if (m_giftInfo.giftId.isEmpty()) {
        return;
    }
    if (m_giftInfo.levelType == 2) {
        updateNobleTag();
        return;
    }
    if (m_giftInfo.levelType == 3) {
        updateYearGuardTag();
        return;
    }
    const QMap<int, RGiftLabelInfo> labels = RGiftLabelMgr::getInstance()->getGiftLabelMap();
    const RGiftInfo gift = RGiftListMgr::getInstance()->getGiftInfoById(m_giftInfo.giftId);
    if (!labels.contains(gift.labelId) || !(gift.giftKind == 0 || gift.giftKind == 1 || gift.giftKind == 3)) {
        return;
    }
    if (gift.labelStartTime > 0) {
        const qint64 now = RLiveMgr::getInstance()->getServerTime();
        if (now < gift.labelStartTime || now > gift.labelEndTime) {
            return;
        }
    }
    const RGiftLabelInfo label = labels.value(gift.labelId);
    const QString start = label.startColor.isEmpty() ? QStringLiteral("#5998FF") : label.startColor;
    const QString end = label.endColor.isEmpty() ? QStringLiteral("#7366FF") : label.endColor;
    ui.label_tag->setStyleSheet(kLabelTagStyle.arg(start, end));
    ui.label_tag->setText(label.labelText);
    ui.frame_tag->show();
}

void rAdvancedGiftItem::updateLockState()
{
    ui.label_lock->setVisible(m_giftInfo.isLock);
    if (m_giftInfo.isLock) {
        if (m_lockEffect) {
            ui.frame_main->setGraphicsEffect(m_lockEffect);
        }
    } else if (ui.frame_main->graphicsEffect()) {
        // The toolkit deletes an effect it takes off.
        ui.frame_main->setGraphicsEffect(nullptr);
        m_lockEffect = nullptr;
    }
}

bool rAdvancedGiftItem::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
