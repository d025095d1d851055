#include "room/gift/panel/rAdvancedGiftScroll.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "membership/rNobleManager.h"
#include "membership/rPayment.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RNobilityListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/panel/GiftScrollForm.h"
#include "room/gift/panel/GiftSendBar.h"
#include "room/gift/panel/rAdvancedGiftItem.h"
#include "room/gift/panel/rGiftPanel.h"
#include "room/gift/rGiftManager.h"
#include "service/ConfigValue.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"
#include "widgets/rSignalsMgr.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kAdvancedComboStyle = QStringLiteral(
    "QComboBox { color: transparent; font: 12px \"微软雅黑\"; border-top-left-radius: 12px; "
    "border-bottom-left-radius: 12px; background: rgba(0, 0, 0, 20%); border: 1px solid #01EEC3; padding-left: 20px; }"
    "QComboBox::drop-down { width: 15px; margin-right: 5px; border: none; }"
    "QComboBox::down-arrow { width: 16px; height: 16px; image: url(:/gift/gift/xl_sj.png); }"
    "QComboBox::down-arrow:on { image: url(:/gift/gift/xl_sj_up.png); }"
    "QComboBox QAbstractItemView { font: 12px \"微软雅黑\"; margin-top: 12px; border-radius: 6px; padding-top: 4px; "
    "padding-bottom: 4px; background: white; outline: none; }"
    "QComboBox QAbstractItemView::item { height: 24px; color: rgba(30, 30, 32, 1); }"
    "QComboBox QAbstractItemView::item:selected { background: rgba(1, 238, 195, 1); color: rgba(30, 30, 32, 1); }");

using peltra::config;

bool listedNow(const RGiftInfo& gift, qint64 now)
{
    // A bound of 0 or less leaves that side of the window open.
    if ((gift.startTime > 0 && now < gift.startTime) || (gift.endTime > 0 && now > gift.endTime)) {
        return false;
    }
    return gift.state == 0 || gift.state == 2;
}

} // namespace

rAdvancedGiftScroll::rAdvancedGiftScroll(QWidget* parent)
    : QWidget(parent)
    , m_giftPanel(qobject_cast<rGiftPanel*>(parent))
{
    registerGiftPanelTypes();
    setupUi();
    ui.pushButton_use->hide();
    ui.stackedWidget->setCurrentWidget(ui.page_pannel);

    m_tipLabel.setParent(this);
    m_tipLabel.setObjectName(QStringLiteral("label_tip"));
    m_tipLabel.setFixedHeight(20);
    m_tipLabel.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_tipLabel.setStyleSheet(QStringLiteral(
        "QLabel {color: #00DCBD;font: 10px Microsoft YaHei;padding-left:10px;padding-right:10px;padding-top:2px;"
        "border-radius: 10px;background-color: #123241;}"));
    m_tipLabel.hide();
    ui.gridLayoutGift->setAlignment(Qt::AlignTop);

    connect(&m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &rAdvancedGiftScroll::sltGiftSelected);
    connect(ui.pushButton_send, &QPushButton::clicked, this, &rAdvancedGiftScroll::sltSendGift);
    connect(ui.pushButton_use, &QPushButton::clicked, this, &rAdvancedGiftScroll::sltUseGift);
    connectGiftBalance(this, ui.label_diamond, ui.pushButton_charge);
    connect(rActivityWebResultManager::getInstance(), &rActivityWebResultManager::sigEverChargeChange, this,
        &rAdvancedGiftScroll::sltEverChargeChange);
    sltEverChargeChange();
    m_countLabel = setUpGiftSendBar(this, ui.pushButton_everCharge, ui.comboBoxNum, ui.scrollArea);
    connect(rSignalsMgr::getInstance(), &rSignalsMgr::sigFondDragonLockStatus, this,
        &rAdvancedGiftScroll::sltUpdateFondDragonLockStatus);
}

rAdvancedGiftScroll::~rAdvancedGiftScroll()
{
    m_cellOwner.clear();
}

void rAdvancedGiftScroll::setupUi()
{
    QVBoxLayout* verticalLayout = makeGiftPageLayout(this, QStringLiteral("rAdvancedGiftScroll"), QSize(400, 300));
    const GiftPageStack pages
        = makeGiftPageStack(this, verticalLayout, 400, QStringLiteral("palette(base)"), QSize(190, 106));
    takeGiftPageStack(ui, pages);
    ui.frame_image->setStyleSheet(QStringLiteral("#frame_image { border-image: url(:/gift/gift/ic_qst_21.png); }"));
    addGiftEmptyText(
        ui, QRect(0, 92, 190, 12), QStringLiteral("font: 12px \"微软雅黑\"; color: rgba(255,255,255,0.25);"));

    GiftBottomBarStyle bottom;
    bottom.frame = QStringLiteral("#frame_bottom { background: rgba(255, 255, 255, 0.05); "
                                  "border-bottom-left-radius: 6px; border-bottom-right-radius: 6px; }");
    bottom.diamondIcon = QStringLiteral(":/ic_zuangshi.png");
    bottom.diamond = QStringLiteral("font: 12px \"微软雅黑\"; color: white;");
    bottom.charge = QStringLiteral(
        "QPushButton { font-size: 12px; color: #00A5FF; border: none; background-color: transparent; }");
    bottom.actionName = QStringLiteral("pushButton_use");
    bottom.actionText = QStringLiteral("使用");
    bottom.action = QStringLiteral(
        "QPushButton { font-size: 12px; color: black; background: #0EF2D1; border: none; border-radius: 12px; "
        "padding-left: 10px; padding-right: 10px; } QPushButton:hover { background: #4AFFD8; }");
    bottom.actionGrows = true;
    addGiftScrollBar(this, verticalLayout, ui, bottom, kAdvancedComboStyle,
        QStringLiteral(
            "QPushButton { font-size: 12px; color: black; background: #0EF2D1; border: none; border-top-right-radius: "
            "12px; border-bottom-right-radius: 12px; } QPushButton:hover { background: #4AFFD8; } "
            "QPushButton:disabled { background: #4D8F86; }"));
}

const QMap<int, QString>& rAdvancedGiftScroll::groupPresets()
{
    static const QMap<int, QString> presets { { 1, QStringLiteral("一心一意 1") },
        { 10, QStringLiteral("十全十美 10") }, { 66, QStringLiteral("好运连连 66") },
        { 188, QStringLiteral("要抱抱 188") }, { 520, QStringLiteral("我爱你 520") },
        { 1314, QStringLiteral("一生一世 1314") }, { 3344, QStringLiteral("生生世世 3344") },
        { 8888, QStringLiteral("发发发 8888") } };
    return presets;
}

const QStringList& rAdvancedGiftScroll::leadingGiftIds()
{
    static const QStringList ids { QStringLiteral("A285G03"), QStringLiteral("A285G02"), QStringLiteral("A285G01") };
    return ids;
}

QString rAdvancedGiftScroll::selectedUserId() const
{
    return m_giftPanel ? m_giftPanel->selectedUserId() : QString();
}

void rAdvancedGiftScroll::clearGifts()
{
    m_cellOwner.clear();
    m_giftCount = 0;
    m_selectedGiftId.clear();
}

int rAdvancedGiftScroll::refreshGiftList()
{
    clearGifts();
    const QList<stAuthorityGiftInfo> rules = rGiftManager::getInstance()->getAuthorityGiftList();
    QList<stAuthorityGiftInfo> leading;
    QList<stAuthorityGiftInfo> unlocked;
    QList<stAuthorityGiftInfo> locked;
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    for (const stAuthorityGiftInfo& rule : rules) {
        if (!gifts->hasGift(rule.giftId)) {
            qInfo() << "rAdvancedGiftScroll: no gift table row for" << rule.giftId;
            continue;
        }
        const RGiftInfo gift = gifts->getGiftInfoById(rule.giftId);
        if (!listedNow(gift, RLiveMgr::getInstance()->getServerTime())) {
            continue;
        }
        if (leadingGiftIds().contains(rule.giftId)) {
            leading.append(rule);
        } else if (!rule.isLock) {
            unlocked.append(rule);
        } else {
            locked.append(rule);
        }
    }
    std::stable_sort(leading.begin(), leading.end(),
        [](const stAuthorityGiftInfo& a, const stAuthorityGiftInfo& b) { return a.giftId < b.giftId; });
    for (const QList<stAuthorityGiftInfo>* group : { &leading, &unlocked, &locked }) {
        for (const stAuthorityGiftInfo& rule : *group) {
            addGift(rule, GiftSendDiamond);
        }
    }
    return m_giftCount;
}

void rAdvancedGiftScroll::addGift(const stAuthorityGiftInfo& info, E_GiftSendtype sendType)
{
    auto* cell = new rAdvancedGiftItem(nullptr);
    m_cellOwner.add(cell);
    cell->setGiftInfo(info);
    const RGiftInfo gift = RGiftListMgr::getInstance()->getGiftInfoById(info.giftId);
    cell->setProperty("giftId", info.giftId);
    cell->setProperty("giftName", gift.giftName);
    cell->setProperty("sendType", int(sendType));
    if (gift.maxGroupNum >= 0) {
        cell->setProperty("maxGroup", gift.maxGroupNum);
    }
    if (gift.sendInterval > 0) {
        // The cooldown overlay may already have written its state.
        if (!cell->property("sendTimeInterval").isValid()) {
            cell->setProperty("sendTimeInterval", false);
        }
    }
    addGiftButton(cell);
}

void rAdvancedGiftScroll::addGiftButton(QAbstractButton* button)
{
    if (!button) {
        return;
    }
    placeGiftCell(ui.gridLayoutGift, m_buttonGroup, button, m_giftCount);
}

void rAdvancedGiftScroll::selectGift(int index)
{
    selectGiftCell(m_buttonGroup, index, ui.scrollArea, [this](QAbstractButton* cell) { sltGiftSelected(cell); });
}

void rAdvancedGiftScroll::sltGiftSelected(QAbstractButton* button)
{
    auto* cell = qobject_cast<rAdvancedGiftItem*>(button);
    if (!cell) {
        return;
    }
    // A send still in flight keeps its button off: a click now would send again.
    ui.pushButton_send->setEnabled(m_sendsInFlight == 0);
    ui.pushButton_use->setEnabled(true);
    m_tipLabel.hide();
    const QString giftId = cell->property("giftId").toString();
    const QString giftName = cell->property("giftName").toString();
    qInfo() << "select advanced gift<<<" << giftId << giftName;
    if (giftId.isEmpty()) {
        return;
    }
    m_selectedGiftId = giftId;
    emit sigGiftClicked(giftId);
    const stAuthorityGiftInfo rule = cell->getGiftInfo();
    ui.pushButton_use->setVisible(rule.isLock);
    ui.frame_send->setVisible(!rule.isLock);
    updateGroupCombo(giftId, cell->property("maxGroup").toInt());
    switch (rule.levelType) {
    case 1:
        if (rule.isLock) {
            ui.pushButton_use->setText(QStringLiteral("财富等级LV%1解锁").arg(rule.levelLimit));
            QString noble = RNobilityListMgr::getInstance()->getNobleConsumeInfoById(rule.releaseLockNobleId).nobleName;
            if (noble.isEmpty()) {
                noble = QStringLiteral("贵族");
            }
            showTip(QStringLiteral("开通%1获得等级加持").arg(noble));
        } else {
            showTip(QStringLiteral("赠送%1可获得%2倍财富值").arg(giftName, QString::number(rule.giftRadio, 'g', 6)));
        }
        emit sigCanSendAll(true);
        break;
    case 2:
        if (rule.isLock) {
            ui.pushButton_use->setText(QStringLiteral("开通贵族"));
        }
        emit sigCanSendAll(true);
        break;
    case 3:
        if (rule.isLock) {
            ui.pushButton_use->setText(QStringLiteral("加入TA的守护团"));
        }
        emit sigCanSendAll(false);
        break;
    default:
        break;
    }
}

void rAdvancedGiftScroll::updateGroupCombo(const QString& giftId, int maxGroup)
{
    if (giftId.isEmpty()) {
        return;
    }
    const int limit = qMax(maxGroup, 1);
    ui.comboBoxNum->clear();
    ui.comboBoxNum->setEnabled(true);
    const QMap<int, QString>& presets = groupPresets();
    for (auto it = presets.constBegin(); it != presets.constEnd() && it.key() <= limit; ++it) {
        ui.comboBoxNum->addItem(it.value(), it.key());
        ui.comboBoxNum->setItemData(ui.comboBoxNum->count() - 1, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
}

void rAdvancedGiftScroll::showTip(const QString& text)
{
    m_tipLabel.setText(text);
    m_tipLabel.adjustSize();
    // 40 pixels above the bottom bar (215 on the form's 300-pixel page), so
    // a shorter page does not lay the tip over the send bar.
    m_tipLabel.move(width() - m_tipLabel.width() - 9, ui.frame_bottom->y() - 40);
    m_tipLabel.show();
    m_tipLabel.raise();
}

void rAdvancedGiftScroll::sltSendGift()
{
    QAbstractButton* cell = m_buttonGroup.checkedButton();
    if (!cell) {
        emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("请选择礼物"));
        return;
    }
    const QString giftId = cell->property("giftId").toString();
    const QString giftName = cell->property("giftName").toString();
    const QString receiver = selectedUserId();
    qInfo() << "send gift<<<" << giftId << giftName << receiver;
    if (giftId.isEmpty()) {
        emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("请选择礼物"));
        return;
    }
    if (receiver.isEmpty()) {
        emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("未选择送礼对象"));
        return;
    }
    const int count = ui.comboBoxNum->currentData().toInt();
    if (count <= 0) {
        return;
    }
    bool hasInterval = false;
    if (!giftCooldownAllows(cell, hasInterval)) {
        return;
    }
    if (!rGiftManager::getInstance()->setAnonymousSend(m_giftPanel)) {
        return;
    }
    const bool toAll = m_giftPanel ? m_giftPanel->isSendAll() : false;
    if (propertyKind<E_GiftSendtype>(cell, "sendType") != GiftSendDiamond) {
        return;
    }
    toAll ? sendGiftToAnchors(giftId, count, hasInterval) : sendGiftToUser(giftId, count, hasInterval);
}

void rAdvancedGiftScroll::runSend(const QString& giftId, bool hasInterval, QtPromise::QPromise<void> send)
{
    runGiftSend(this, m_sendsInFlight, ui.pushButton_send, giftId, hasInterval, send);
}

void rAdvancedGiftScroll::sendGiftToUser(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty()) {
        return;
    }
    runSend(giftId, hasInterval,
        rGiftManager::getInstance()->sendGift(
            selectedUserId(), giftId, 1, config("roomId"), count, QString(), QString()));
}

void rAdvancedGiftScroll::sendGiftToAnchors(const QString& giftId, int count, bool hasInterval)
{
    if (giftId.isEmpty()) {
        return;
    }
    QStringList anchors = RLiveMgr::getInstance()->getLiveAnchorIds();
    anchors.removeAll(config("userId"));
    runSend(giftId, hasInterval, rGiftManager::getInstance()->sendGifts(anchors, giftId, 1, config("roomId"), count));
}

void rAdvancedGiftScroll::sltUseGift()
{
    auto* cell = qobject_cast<rAdvancedGiftItem*>(m_buttonGroup.checkedButton());
    if (!cell) {
        return;
    }
    const QString giftId = cell->property("giftId").toString();
    qInfo() << "use advanced gift<<<" << giftId << cell->property("giftName").toString();
    if (giftId.isEmpty()) {
        return;
    }
    const stAuthorityGiftInfo rule = cell->getGiftInfo();
    switch (rule.levelType) {
    case 1:
        rNobleManager::openNobleMainWidget(rule.releaseLockNobleId, false);
        break;
    case 2:
        rNobleManager::openNobleMainWidget(rule.levelLimit, false);
        break;
    case 8:
        rPayment::getInstance().showPayment(2);
        break;
    default:
        break;
    }
    rGiftManager::getInstance()->hideGiftPanel();
}

void rAdvancedGiftScroll::sltEverChargeChange()
{
    showEverChargeLevel(ui.pushButton_everCharge);
}

void rAdvancedGiftScroll::sltUpdateFondDragonLockStatus(QString giftId, bool bLock)
{
    if (giftId == m_selectedGiftId) {
        ui.pushButton_use->setText(bLock ? QStringLiteral("充值解锁") : QStringLiteral("使用"));
    }
}
