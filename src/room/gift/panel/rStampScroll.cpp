#include "room/gift/panel/rStampScroll.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rglobal/RGiftLabelMgr.h"
#include "rglobal/RUserStampMgr.h"
#include "rglobal/rFunStampMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/panel/GiftSendBar.h"
#include "room/gift/panel/rGiftPanel.h"
#include "room/gift/rGiftManager.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kPriceStyle = QStringLiteral("font: 10px Microsoft YaHei; color:rgba(255,255,255,0.6);");

QLabel* priceLabel(QWidget* cell, qint64 price)
{
    auto* label = new QLabel(QStringLiteral("%1钻石").arg(price), cell);
    label->setObjectName(QStringLiteral("label_price"));
    label->move(0, 55);
    label->setFixedSize(85, 10);
    label->setStyleSheet(kPriceStyle);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

using peltra::config;

// A radio button whose whole face takes the click (the indicator is hidden).
class StampButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

rStampScroll::rStampScroll(rGiftPanel* panel)
    : QWidget(panel)
    , m_giftPanel(panel)
{
    registerGiftPanelTypes();
    setupUi();
    connect(&m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &rStampScroll::sltStampSelected);
    connectGiftBalance(this, ui.label_diamond, ui.pushButton_charge);
    connect(ui.pushButton_confirm, &QPushButton::clicked, this, &rStampScroll::sltSetStamp);
    ui.pushButton_everCharge->hide();
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    if (read) {
        ui.scrollArea->verticalScrollBar()->setStyleSheet(sheet);
    }
}

rStampScroll::~rStampScroll()
{
    m_cellOwner.clear();
}

void rStampScroll::setupUi()
{
    QVBoxLayout* verticalLayout = makeGiftPageLayout(this, QStringLiteral("rStampScroll"), QSize(400, 300));
    const GiftCellGrid grid = makeGiftCellGrid(this, 400, QStringLiteral("palette(base)"));
    ui.scrollArea = grid.area;
    ui.scrollAreaWidgetContents = grid.contents;
    ui.gridLayoutGift = grid.grid;
    ui.scrollAreaWidgetContents->setStyleSheet(
        QStringLiteral("QRadioButton\n{\n\tborder-radius: 14px;\n\tborder: 1px solid "
                       "#979797;\n}\n\nQRadioButton::checked\n{\n\tborder: "
                       "1px solid #CAB2FA;\n}\n\nQRadioButton::indicator\n{\n\tborder-color:none;\n}"));
    ui.gridLayoutGift->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    verticalLayout->addWidget(ui.scrollArea);

    GiftBottomBarStyle bottom;
    bottom.diamondIcon = QStringLiteral(":/gift/gift/ic_diamond.png");
    bottom.diamond = QStringLiteral("QLabel\n{\n\tfont-family: 微软雅黑;\n\tfont-size:12px;\n\tcolor:white;\n}");
    bottom.charge
        = QStringLiteral("QPushButton\n{\n\tfont-family: 微软雅黑;\n\tfont-size:12px;\n\tcolor:#FF9D5F;\n\tborder: "
                         "none;\n\tbackground-color: transparent;\n}");
    bottom.actionName = QStringLiteral("pushButton_confirm");
    bottom.actionText = QStringLiteral("盖章");
    bottom.action = QStringLiteral("QPushButton { color: white; font: 12px \"微软雅黑\"; border: none; border-radius: "
                                   "11px; background: #F812B3; }");
    const GiftBottomBar bar = makeGiftBottomBar(this, bottom);
    ui.frame_bottom = bar.frame;
    ui.label = bar.icon;
    ui.label_diamond = bar.diamond;
    ui.pushButton_charge = bar.charge;
    ui.pushButton_everCharge = bar.everCharge;
    ui.pushButton_confirm = bar.action;
    verticalLayout->addWidget(ui.frame_bottom);
}

void rStampScroll::updateDiamond()
{
    ui.label_diamond->setText(QString::number(rUserInfoManager::getInstance()->getDiamondCount()));
}

void rStampScroll::clearStamps()
{
    m_cellOwner.clear();
    m_stampItems.clear();
    m_nStampCount = 0;
}

void rStampScroll::addStampWidget(QWidget* cell)
{
    if (!cell) {
        return;
    }
    ui.gridLayoutGift->addWidget(cell, m_nStampCount / 4, m_nStampCount % 4);
    m_cellOwner.add(cell);
    m_stampItems.append(cell);
    ++m_nStampCount;
}

void rStampScroll::addStamp(const StampInfo& info)
{
    if (info.stampId.isEmpty()) {
        return;
    }
    auto* cell = new QWidget(ui.scrollAreaWidgetContents);
    cell->setObjectName(QStringLiteral("stampCell"));
    cell->setFixedSize(85, 78);
    QRadioButton* button = new StampButton(cell);
    button->setObjectName(QStringLiteral("radioButton_stamp"));
    button->setFixedSize(74, 28);
    button->move(6, 15);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("stampId", info.stampId);
    button->setProperty("stampName", info.stampName);
    button->setStyleSheet(QStringLiteral(
        "QRadioButton { border-radius: 14px; background:rgb(42,41,57);border:0;} QRadioButton::checked {border-radius: "
        "14px; border: 1px solid #F812B3; background:rgb(42,41,57);} QRadioButton::indicator { border-color:none; } "));
    m_buttonGroup.addButton(button, -1);
    auto* row = new QHBoxLayout(button);
    row->setSpacing(2);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto* icon = new QLabel(button);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setFixedSize(18, 18);
    icon->setScaledContents(true);
    row->addWidget(icon);
    auto* name = new QLabel(info.stampName, button);
    name->setObjectName(QStringLiteral("label_name"));
    name->setStyleSheet(QStringLiteral("font: 10px Microsoft YaHei; color:white;"));
    name->setEnabled(false);
    name->setAlignment(Qt::AlignCenter);
    name->setFixedHeight(button->height());
    name->setIndent(20);
    row->addWidget(name);
    row->addStretch(1);
    priceLabel(cell, info.price);

    const QPointer<QLabel> iconGuard(icon);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(info.emoteUrl)
        .then([iconGuard](const QString& path) {
            if (iconGuard && !path.isEmpty()) {
                iconGuard->setPixmap(rrUtility::checkImageSize(path, QSize(24, 24), true));
            }
        })
        .fail([] {
            // The icon stays empty.
        });

    if (info.giftLabel == 0) {
        qInfo() << "stampInfo.giftLabel" << info.giftLabel;
    }
    const QMap<int, RGiftLabelInfo> labels = RGiftLabelMgr::getInstance()->getGiftLabelMap();
    if (labels.contains(info.giftLabel)) {
        const RGiftLabelInfo label = labels.value(info.giftLabel);
        auto* tag = new QLabel(label.labelText, cell);
        tag->setObjectName(QStringLiteral("label_tag"));
        tag->setFixedHeight(14);
        tag->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        tag->setStyleSheet(
            QStringLiteral("QLabel {color: white;font: 8px Microsoft YaHei;padding-left:5px;padding-right:5px;padding-"
                           "bottom:3px;border-radius: 3px;border-bottom-right-radius:9px;background-color: "
                           "qlineargradient(spread : pad, x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 %1, stop:1 %2); }")
                .arg(label.startColor.isEmpty() ? QStringLiteral("#5998FF") : label.startColor,
                    label.endColor.isEmpty() ? QStringLiteral("#7366FF") : label.endColor));
        tag->adjustSize();
        tag->setFixedHeight(14);
        tag->move(cell->width() - tag->width() - 4, 7);
    }
    addStampWidget(cell);
}

void rStampScroll::addUserStamp(const QString& stampId)
{
    if (stampId.isEmpty()) {
        return;
    }
    const RUserStampInfo record = RUserStampMgr::getInstance()->getStampInfoById(stampId);
    auto* cell = new QWidget(ui.scrollAreaWidgetContents);
    cell->setObjectName(QStringLiteral("stampCell"));
    cell->setFixedSize(85, 78);
    QRadioButton* button = new StampButton(cell);
    button->setObjectName(QStringLiteral("radioButton_stamp"));
    button->setFixedSize(74, 28);
    button->move(6, 15);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("stampId", stampId);
    button->setProperty("stampName", record.stampName);
    m_buttonGroup.addButton(button, -1);
    auto* name = new QLabel(record.stampName, button);
    name->setObjectName(QStringLiteral("label_name"));
    name->setGeometry(0, 0, button->width(), button->height());
    name->setStyleSheet(QStringLiteral("font: 11px Microsoft YaHei; color:white;"));
    name->setEnabled(false);
    name->setAlignment(Qt::AlignCenter);
    priceLabel(cell, record.price);
    addStampWidget(cell);
}

QWidget* rStampScroll::makeFunStampCell(const StampInfo& info)
{
    auto* cell = new StampButton(ui.scrollAreaWidgetContents);
    cell->setObjectName(QStringLiteral("radioButton_funStamp"));
    cell->setFixedSize(85, 78);
    cell->setCursor(Qt::PointingHandCursor);
    cell->setStyleSheet(QStringLiteral("QRadioButton { border-radius: 6px; border: none; } QRadioButton::checked { "
                                       "border: 1px solid rgb(248, 18, 179); } QRadioButton::indicator { "
                                       "border-color:none; } "));
    cell->setProperty("stampId", info.stampId);
    cell->setProperty("stampName", info.stampName);
    cell->setProperty("stampType", QVariant::fromValue(StampFun));
    m_buttonGroup.addButton(cell, -1);
    auto* frame = new QFrame(cell);
    frame->setObjectName(QStringLiteral("frame_fun"));
    frame->setGeometry(6, 15, 74, 28);
    frame->setStyleSheet(QStringLiteral("#frame_fun{ background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                                        "y2:0, stop:0 #CAB2FA, stop:0.42 #FAFFFC, stop:1 #AEFFD0); border-radius: "
                                        "14px;}"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setFixedSize(24, 24);
    icon->setScaledContents(true);
    row->addWidget(icon);
    auto* name = new QLabel(info.stampName, frame);
    name->setObjectName(QStringLiteral("label_name"));
    name->setStyleSheet(QStringLiteral("font: 11px Microsoft YaHei; color:black;"));
    row->addWidget(name);
    priceLabel(cell, info.price);

    rFunStampMgr* funStamps = rFunStampMgr::getInstance();
    const QPointer<QLabel> iconGuard(icon);
    rUserImageInfoManager::getInstance()
        ->requestImageFile(funStamps->getFunStampPath(info.stampId), funStamps->getFunStampUrl(info.stampId), true)
        .then([iconGuard](const QString& path) {
            if (iconGuard) {
                iconGuard->setPixmap(QPixmap(path));
            }
        })
        .fail([] {
            // The icon stays empty.
        });
    return cell;
}

void rStampScroll::selectStamp(int index)
{
    selectGiftCell(m_buttonGroup, index, ui.scrollArea, [this](QAbstractButton* cell) { sltStampSelected(cell); });
}

void rStampScroll::sltStampSelected(QAbstractButton* button)
{
    if (!button) {
        return;
    }
    qInfo() << "select stamp<<<" << button->property("stampId").toString() << button->property("stampName").toString()
            << int(propertyKind<E_StampType>(button, "stampType"));
}

void rStampScroll::sltSetStamp()
{
    QAbstractButton* button = m_buttonGroup.checkedButton();
    if (!button) {
        return;
    }
    const QString stampId = button->property("stampId").toString();
    const QString stampName = button->property("stampName").toString();
    const E_StampType kind = propertyKind<E_StampType>(button, "stampType");
    qInfo() << "send stamp<<<" << stampId << stampName << int(kind);
    if (kind == StampOrdinary) {
        sendStamp(stampId);
    } else if (kind == StampFun) {
        sendFunStamp(stampId);
    }
}

void rStampScroll::sendStamp(const QString& stampId)
{
    const QString receiver = m_giftPanel ? m_giftPanel->selectedUserId() : QString();
    if (receiver.isEmpty()) {
        emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("当前无主播开播"));
        return;
    }
    rGiftManager::getInstance()->sendStamp(receiver, stampId, 1, config("roomId"));
}

void rStampScroll::sendFunStamp(const QString& stampId)
{
    const QString receiver = m_giftPanel ? m_giftPanel->selectedUserId() : QString();
    if (receiver.isEmpty()) {
        emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("当前无主播开播"));
        return;
    }
    rGiftManager::getInstance()->sendFunStamp(stampId, receiver);
}

void rStampScroll::sltEverChargeChange()
{
    showEverChargeLevel(ui.pushButton_everCharge);
}
