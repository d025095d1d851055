/*
 * Runs one page of gift cells, from filling the grid to setting the bottom bar for the selected
 * cell. The add methods for gifts and bag goods create a cell, hand it to m_cellOwner, write what
 * the page must know about it as dynamic properties, and end in placeCell. sltGiftSelected later
 * reads those properties back, so they have to be set by then. It shows either the use button or
 * the send controls, and for a sendable gift refills the count combo. clearGifts empties the page
 * for the next fill.
 */
#include "room/gift/panel/rGiftScroll.h"

#include "activity/rActivityWebResultManager.h"
#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/rH5WebConfigMgr.h"
#include "room/gift/panel/GiftScrollForm.h"
#include "room/gift/panel/GiftSendBar.h"
#include "room/gift/panel/rGiftPanel.h"
#include "room/gift/panel/rGiftPrankItem.h"
#include "room/gift/rGiftItem.h"
#include "room/gift/rGiftManager.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/SkinStyle.h"
#include "widgets/rSignalsMgr.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The combo's own text is transparent, so the chosen entry is not readable in the closed box. The
// items of the open list set their own colour.
const QString kComboStyle = QStringLiteral(
    "QComboBox { color: transparent; font: 12px \"微软雅黑\"; border-top-left-radius: 12px; "
    "border-bottom-left-radius: 12px; background: rgba(0, 0, 0, 20%); border: 1px solid #F812B3; padding-left: 20px; }"
    "QComboBox::drop-down { width: 15px; margin-right: 5px; border: none; }"
    "QComboBox::down-arrow { width: 16px; height: 16px; image: url(:/Prank/Prank/xl_sj.png); }"
    "QComboBox::down-arrow:on { image: url(:/Prank/Prank/xl_sj_up.png); }"
    "QComboBox QAbstractItemView { font-size: 12px; margin-top: 12px; border-radius: 6px; padding-top: 4px; "
    "padding-bottom: 4px; background: white; outline: none; }"
    "QComboBox QAbstractItemView::item { height: 24px; color: rgba(30, 30, 32, 1); }"
    "QComboBox QAbstractItemView::item:selected { background: rgba(93,62,255,0.1); color: rgba(30, 30, 32, 1); }");

// A gift without a row in the gift table gets no cell: it would show nothing.
bool hasTableRow(const QString& giftId)
{
    if (RGiftListMgr::getInstance()->hasGift(giftId)) {
        return true;
    }
    qInfo() << "rGiftScroll: no gift table row for" << giftId;
    return false;
}

} // namespace

// The panel is taken from the parent given here and is not looked up again, so moving the page
// under another widget later does not lose it. With a parent of another class m_giftPanel is null,
// which the accessors below allow for.
rGiftScroll::rGiftScroll(QWidget* parent)
    : QWidget(parent)
    , m_giftPanel(qobject_cast<rGiftPanel*>(parent))
{
    registerGiftPanelTypes();
    setupUi();
    m_chargeBoxTips.hide();
    ui.pushButton_use->hide();
    ui.stackedWidget->setCurrentWidget(ui.page_pannel);
    // Keeps a few rows together at the top instead of letting them spread over the height of the
    // page.
    ui.gridLayoutGift->setAlignment(Qt::AlignTop);

    connect(&m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &rGiftScroll::sltGiftSelected);
    connect(ui.pushButton_send, &QPushButton::clicked, this, &rGiftScroll::sltSendGift);
    connect(ui.pushButton_use, &QPushButton::clicked, this, &rGiftScroll::sltUseGift);

    connectGiftBalance(this, ui.label_diamond, ui.pushButton_charge);
    connect(rActivityWebResultManager::getInstance(), &rActivityWebResultManager::sigEverChargeChange, this,
        &rGiftScroll::sltEverChargeChange);
    // The signal reports only later changes, so the first state is drawn by a direct call.
    sltEverChargeChange();
    m_countLabel = setUpGiftSendBar(this, ui.pushButton_everCharge, ui.comboBoxNum, ui.scrollArea);
}

rGiftScroll::~rGiftScroll()
{
    // The cells go before the page's own children.
    m_cellOwner.clear();
}

void rGiftScroll::setupUi()
{
    QVBoxLayout* verticalLayout = makeGiftPageLayout(this, QStringLiteral("rGiftScroll"), QSize(373, 300));

    const GiftPageStack pages
        = makeGiftPageStack(this, verticalLayout, 373, QStringLiteral("transparent"), QSize(160, 156));
    // The next lines use ui.frame_image as a parent, so the pages must be taken into ui first.
    takeGiftPageStack(ui, pages);
    ui.label_image = new QLabel(ui.frame_image);
    ui.label_image->setObjectName(QStringLiteral("label_image"));
    ui.label_image->setGeometry(1, 6, 160, 117);
    ui.label_image->setStyleSheet(QStringLiteral("border-image: url(:/gift/gift/ic_qst.png);"));
    addGiftEmptyText(ui, QRect(1, 136, 158, 12),
        QStringLiteral("font-size: 12px;\nfont-family: 微软雅黑;\ncolor: rgba(156,158,208,0.6);"));

    GiftBottomBarStyle bottom;
    bottom.frame = QStringLiteral(
        "#frame_bottom { background: #1B1A2C; border-bottom-left-radius: 6px; border-bottom-right-radius: 6px; }");
    bottom.diamondIcon = QStringLiteral(":/gift/gift/ic_diamond.png");
    bottom.diamond = QStringLiteral("font-size: 12px; color: white; font-family: 微软雅黑;");
    bottom.charge = QStringLiteral(
        "QPushButton { font-size: 12px; color: #FF9D5F; border: none; background-color: transparent; }");
    bottom.actionName = QStringLiteral("pushButton_use");
    bottom.actionText = QStringLiteral("使用");
    bottom.action = QStringLiteral("QPushButton { font-size: 12px; color: white; border: none; border-radius: 12px; "
                                   "background: #F812B3; } QPushButton:hover { background: #4AFFD8; }");
    addGiftScrollBar(this, verticalLayout, ui, bottom, kComboStyle,
        QStringLiteral(
            "QPushButton { font-size: 12px; color: white; border: none; border-top-right-radius: 12px; "
            "border-bottom-right-radius: 12px; background: #F812B3; } QPushButton:disabled { background: #8A3A72; }"));
}

// QMap iterates in ascending key order, and updateGroupCombo relies on that to stop at the first
// preset over the limit.
const QMap<int, QString>& rGiftScroll::groupPresets()
{
    static const QMap<int, QString> presets { { 1, QStringLiteral("一心一意 1") }, { 5, QStringLiteral("爱屋及乌 5 ") },
        { 10, QStringLiteral("十全十美 10") }, { 66, QStringLiteral("好运连连 66") },
        { 188, QStringLiteral("要抱抱 188") }, { 520, QStringLiteral("我爱你 520") },
        { 1314, QStringLiteral("一生一世 1314") }, { 3344, QStringLiteral("生生世世 3344") },
        { 8888, QStringLiteral("发发发 8888") } };
    return presets;
}

// Asked of the panel on each call, so the page holds no copy that could go stale. Without a panel
// the id is empty, and isSendAll answers false.
QString rGiftScroll::selectedUserId() const
{
    return m_giftPanel ? m_giftPanel->selectedUserId() : QString();
}

bool rGiftScroll::isSendAll() const
{
    return m_giftPanel ? m_giftPanel->isSendAll() : false;
}

// The common end of the add methods. m_giftItems is the list that removeExpiredGifts and
// updateGiftBoxPrices walk, so a cell placed by another route would be missed by both.
void rGiftScroll::placeCell(QAbstractButton* cell)
{
    if (!cell) {
        return;
    }
    m_giftItems.append(cell);
    placeGiftCell(ui.gridLayoutGift, m_buttonGroup, cell, m_giftCount);
}

void rGiftScroll::setGiftProperties(QAbstractButton* cell, const QString& giftId, int sendType)
{
    const RGiftInfo gift = RGiftListMgr::getInstance()->getGiftInfoById(giftId);
    cell->setProperty("giftId", giftId);
    cell->setProperty("giftName", gift.giftName);
    cell->setProperty("sendType", sendType);
    // A negative maximum leaves the property unset. sltGiftSelected then reads it as 0, and
    // updateGroupCombo turns that into a limit of 1.
    if (gift.maxGroupNum >= 0) {
        cell->setProperty("maxGroup", gift.maxGroupNum);
    }
}

// The plain pointers in m_giftItems are dropped before the owner lets the cells go, so the list
// never points at freed cells.
void rGiftScroll::clearGifts()
{
    m_giftCount = 0;
    m_giftItems.clear();
    m_cellOwner.clear();
}

// The id of the free gift comes from configuration entry 191. If the entry is empty or names a
// gift without a table row, the page simply has no free cell. The cell is marked as sent from the
// bag, not as bought with diamonds.
void rGiftScroll::addFreeGift()
{
    const QString giftId = RPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("191")).configValue;
    if (giftId.isEmpty() || !hasTableRow(giftId)) {
        return;
    }
    auto* cell = new rGiftItem(nullptr);
    m_cellOwner.add(cell);
    cell->initFreeGift();
    setGiftProperties(cell, giftId, GiftSendBag);
    cell->setProperty("FreeGiftNum", QString());
    placeCell(cell);
}

void rGiftScroll::addGift(const QString& giftId, int sendType)
{
    if (!hasTableRow(giftId)) {
        return;
    }
    auto* cell = new rGiftItem(nullptr);
    m_cellOwner.add(cell);
    cell->setGiftInfo(giftId);
    setGiftProperties(cell, giftId, sendType);
    const QMap<QString, GiftNamingInfo>& namings = RLiveMgr::getInstance()->getGiftNamingInfos();
    const auto naming = namings.constFind(giftId);
    // Only a gift with an entry in the naming map has its naming label updated.
    if (naming != namings.constEnd()) {
        cell->updateNamingLabel(*naming);
    }
    if (RGiftListMgr::getInstance()->getGiftInfoById(giftId).sendInterval > 0) {
        // The cooldown overlay may already have written its state.
        if (!cell->property("sendTimeInterval").isValid()) {
            cell->setProperty("sendTimeInterval", false);
        }
    }
    placeCell(cell);
}

// Unlike addGift, this does not ask for a gift table row. Goods are dropped when they are outside
// their time window by server time, or when none are left.
void rGiftScroll::addBagGoods(const RBagGoodsInfo& goods)
{
    if (!RGiftListMgr::getInstance()->checkGiftTimeValid(goods.goodsId, RLiveMgr::getInstance()->getServerTime())) {
        qInfo() << "包裹礼物过期" << goods.goodsId;
        return;
    }
    // Status 1 keeps goods on the page even at zero: num 0 with status 0 is dropped, num 0 with
    // status 1 gets a cell.
    if (goods.num <= 0 && goods.status != 1) {
        qInfo() << "包裹数量为空" << goods.goodsId;
        return;
    }
    // Reached only by accepted goods, so if all of them are dropped the page shown before stays,
    // such as the one from showDefaultPage.
    ui.stackedWidget->setCurrentWidget(ui.page_pannel);
    auto* cell = new rGiftItem(nullptr);
    m_cellOwner.add(cell);
    cell->setBagGoods(goods);
    setGiftProperties(cell, goods.goodsId, GiftSendBag);
    // sltGiftSelected chooses between the use button and the send controls by this property. Cells
    // from the other gift methods do not carry it and count as sendable.
    cell->setProperty("BagGiftType", goods.goodsType);
    cell->setProperty("BagGiftStatus", goods.status);
    placeCell(cell);
}

void rGiftScroll::addPrankGift(const QString& giftId, int sendType)
{
    // These settings belong to the whole grid and are made before the table check, so they apply
    // even when this gift gets no cell.
    ui.gridLayoutGift->setContentsMargins(5, 0, 5, 0);
    ui.gridLayoutGift->setHorizontalSpacing(2);
    if (!hasTableRow(giftId)) {
        return;
    }
    auto* cell = new rGiftPrankItem(nullptr);
    m_cellOwner.add(cell);
    cell->setGiftInfo(giftId, sendType);
    setGiftProperties(cell, giftId, sendType);
    if (RGiftListMgr::getInstance()->getGiftInfoById(giftId).sendInterval > 0) {
        cell->setProperty("sendTimeInterval", false);
    }
    placeCell(cell);
    ui.stackedWidget->setCurrentWidget(ui.page_pannel);
}

// Takes a cell built by the caller. It is not added to m_cellOwner, and its properties are not
// written here: without a giftId property, the expiry and price passes skip it and a click on it
// emits no sigGiftClicked.
void rGiftScroll::addGiftButton(QAbstractButton* cell)
{
    placeCell(cell);
}

void rGiftScroll::showDefaultPage()
{
    ui.stackedWidget->setCurrentWidget(ui.page_default);
}

// QButtonGroup emits buttonClicked for clicks but not for setChecked, so the callback runs the
// slot directly and a selection made by code updates the bottom bar as a click does.
void rGiftScroll::selectGift(int index)
{
    selectGiftCell(m_buttonGroup, index, ui.scrollArea, [this](QAbstractButton* cell) { sltGiftSelected(cell); });
}

void rGiftScroll::removeExpiredGifts()
{
    RGiftListMgr* gifts = RGiftListMgr::getInstance();
    const qint64 now = RLiveMgr::getInstance()->getServerTime();
    // The loop removes cells from m_giftItems, so it walks a copy.
    const QList<QAbstractButton*> cells = m_giftItems;
    for (QAbstractButton* cell : cells) {
        const QString giftId = cell->property("giftId").toString();
        if (giftId.isEmpty()) {
            continue;
        }
        // Both bounds are inclusive. With startTime 100 and endTime 200, a cell stays at 200 and
        // goes at 201. m_giftCount is not lowered and the remaining cells are not moved up.
        const RGiftInfo gift = gifts->getGiftInfoById(giftId);
        // A bound of 0 or less leaves that side of the window open.
        if ((gift.startTime > 0 && now < gift.startTime) || (gift.endTime > 0 && now > gift.endTime)) {
            ui.gridLayoutGift->removeWidget(cell);
            m_giftItems.removeOne(cell);
            m_buttonGroup.removeButton(cell);
            // deleteLater frees the cell only once control is back in the event loop, so it is
            // hidden now to disappear at once.
            cell->hide();
            cell->deleteLater();
        }
    }
}

void rGiftScroll::updateGiftBoxPrices()
{
    for (QAbstractButton* cell : qAsConst(m_giftItems)) {
        const QString giftId = cell->property("giftId").toString();
        if (giftId.isEmpty()) {
            continue;
        }
        const GiftBoxInfo box = rGiftManager::getInstance()->getGiftBoxInfo(giftId);
        auto* item = qobject_cast<rGiftItem*>(cell);
        // An empty box.giftId means there is no box record for this gift, and its price stays as
        // it was. Cells that are not rGiftItem, such as prank cells, are passed over too.
        if (!box.giftId.isEmpty() && item) {
            item->setPrice(qint64(box.price));
        }
    }
}

// The use button and the send controls replace each other; sltGiftSelected swaps them back for a
// sendable gift. Goods that are used have no send-to-all, hence the false signal.
void rGiftScroll::showUseButton(const QString& text)
{
    ui.pushButton_use->setText(text);
    ui.pushButton_use->show();
    ui.frame_send->hide();
    emit sigCanSendAll(false);
}

void rGiftScroll::sltGiftSelected(QAbstractButton* button)
{
    if (!button) {
        return;
    }
    // A send still in flight keeps its button off: a click now would send again.
    ui.pushButton_send->setEnabled(m_sendsInFlight == 0);
    ui.pushButton_use->setEnabled(true);
    const QString giftId = button->property("giftId").toString();
    const QString giftName = button->property("giftName").toString();
    qInfo() << "select gift<<<" << giftId << giftName;
    // A cell without an id stops here, so the bottom bar keeps the controls of the previous
    // selection.
    if (giftId.isEmpty()) {
        return;
    }
    // Sent before the kinds are told apart, so listeners hear of goods that are used as well as
    // gifts that are sent.
    emit sigGiftClicked(giftId);
    const E_BagGoodType kind = propertyKind<E_BagGoodType>(button, "BagGiftType");
    switch (kind) {
    case BagGoodGenderCard:
    case BagGoodWebPage24:
    case BagGoodWebPage16:
    case BagGoodHorn:
    case BagGoodExpCard:
    case BagGoodNobleTrialCard:
    case BagGoodPkProp:
    case BagGoodWebPage43:
    case BagGoodRenameCard:
    case BagGoodSupernovaCard:
    case BagGoodServiceCard:
        showUseButton(QStringLiteral("使用"));
        return;
    case BagGoodChargeBox: {
        const QPoint corner = button->mapToGlobal(QPoint(0, 0));
        // Puts the tip's bottom edge on the cell's top edge, 12 pixels to the left. For a cell at
        // (500, 400) and a tip 80 high, that is (488, 320). It is moved before it opens so that it
        // appears in place.
        m_chargeBoxTips.move(corner.x() - 12, corner.y() - m_chargeBoxTips.height());
        m_chargeBoxTips.openTips(giftId);
        showUseButton(QStringLiteral("打开"));
        return;
    }
    case BagGoodMagicBox:
        showUseButton(QStringLiteral("打开"));
        return;
    // Taken by ordinary gifts, whose missing property reads as BagGoodNone, by the sendable kinds
    // 12 and 19 to 21, and by kinds the enum does not name.
    default:
        break;
    }
    ui.pushButton_use->hide();
    ui.frame_send->show();
    // The free gift is the one sendable gift that cannot go to everyone.
    emit sigCanSendAll(giftId != RPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("191")).configValue);
    updateGroupCombo(giftId, button->property("maxGroup").toInt());
}

void rGiftScroll::updateGroupCombo(const QString& giftId, int maxGroup)
{
    if (giftId.isEmpty()) {
        return;
    }
    // A maximum below 2 leaves just the single send. With maxGroup 100 the loop below adds 1, 5,
    // 10 and 66, and stops at 188.
    const int limit = maxGroup >= 2 ? maxGroup : 1;
    // The first item added to an emptied combo becomes current, so each newly selected gift starts
    // again at a count of 1.
    ui.comboBoxNum->clear();
    // Undoes the lock that the free gift branch below leaves on the combo.
    ui.comboBoxNum->setEnabled(true);
    const QString snowGifts = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_SnowRainGifts).configValue;
    if (snowGifts.contains(giftId)) {
        emit rSignalsMgr::getInstance()->sigShowSnowProgress();
    } else {
        // Sent for each sendable gift not in the list, so moving from a listed gift to another one
        // hides the progress again.
        emit rSignalsMgr::getInstance()->sigHideSnowProgress();
    }
    // The free gift goes out one at a time: its combo gets the single entry 1 and is locked.
    if (giftId == rGiftManager::freeGiftId()) {
        ui.comboBoxNum->addItem(groupPresets().value(1), 1);
        ui.comboBoxNum->setItemData(0, int(Qt::AlignCenter), Qt::TextAlignmentRole);
        ui.comboBoxNum->setEnabled(false);
        return;
    }
    const QMap<int, QString>& presets = groupPresets();
    for (auto it = presets.constBegin(); it != presets.constEnd(); ++it) {
        if (it.key() > limit) {
            break;
        }
        // The count is stored as the item's data, so it can be read without parsing the label.
        ui.comboBoxNum->addItem(it.value(), it.key());
        ui.comboBoxNum->setItemData(ui.comboBoxNum->count() - 1, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
}

// Keeps no state of its own and only redraws the button, so it needs nothing but the button made
// in setupUi.
void rGiftScroll::sltEverChargeChange()
{
    showEverChargeLevel(ui.pushButton_everCharge);
}
