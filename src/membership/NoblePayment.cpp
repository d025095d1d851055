/*
 * Computes and shows the offer for one noble level and passes the confirmed purchase on. showNoble
 * clears the old offer and stores the level; updatePayInfo then derives rebate, price, dates,
 * button text and beneficiary list from the user record and the noble tables, and runs again
 * whenever the bean balance changes. sltConfirm relies on the stored level and price, so the sheet
 * has to be filled before it is confirmed. m_pMonLayer is shown while the shared LargeRecharge
 * dialog is open and closes when that dialog finishes.
 */
#include "membership/NoblePayment.h"
#include "widgets/WindowPolicy.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "membership/LargeRecharge.h"
#include "membership/rNobleManager.h"
#include "membership/rPayment.h"
#include "rglobal/RNobilityListMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/RMonLayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

namespace {

// Selectors match the object names given in setupUi, so renaming a widget there silently drops its
// rule. The drop-down rules test the dynamic property single, and while that is unset neither
// variant applies.
const char* const kNoblePaymentStyle
    = "#NoblePayment{font-family:\"微软雅黑\";}\n"
      "#frame{background:rgba(27, 26, 44, 1);border-radius:6px;}\n"
      "#widgetTop{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 0.15), "
      "stop:1 rgba(230, 8, 234, 0.15));border-top-left-radius:8px;border-top-right-radius:8px;}\n"
      "#label{font-size:16px;font-weight:bold;color:white;}\n"
      "#pushButtonClose{border-image:url(:/panel_close.png);}\n"
      "#pushButtonClose:hover{background:#4C455D;border-radius:4px;}\n"
      "#widgetMain{background:rgba(27, 26, 44, 1);border-bottom-left-radius:8px;border-bottom-right-radius:8px;}\n"
      "#labelName, #label_5, #labelItemName{font-size:15px;font-weight:bold;color:white;}\n"
      "#labelInfo1, #labelInfo2{font-size:13px;color:white;}\n"
      "#checkBoxAuto{font-size:11px;color:rgba(255,255,255,50%);}\n"
      "#checkBoxAuto:checked{color:#FFE3B4;}\n"
      "#checkBoxAuto::indicator:checked{image:url(:/Noble/noble/ic_checked.png);}\n"
      "#checkBoxAuto::indicator:unchecked{image:url(:/Noble/noble/ic_unchecked.png);}\n"
      "#labelName_2{font-size:14px;color:white;}\n"
      "#labelName_3{font-size:14px;font-weight:bold;color:rgba(255,227,180,1);}\n"
      "#comboBoxTarget{font-size:14px;color:rgba(255,227,180,1);background:#413A53;border-radius:8px;"
      "padding-left:10px;}\n"
      "#comboBoxTarget[single=\"true\"]::drop-down{width:0px;border:none;}\n"
      "#comboBoxTarget[single=\"false\"]::drop-down{width:16px;height:16px;border:none;subcontrol-position:center "
      "right;right:8px;}\n"
      "#comboBoxTarget[single=\"false\"]::down-arrow{border-image:url(:/Noble/noble/gz_ic_xl.png);width:16px;"
      "height:16px;}\n"
      "#comboBoxTarget QListView{font-size:14px;color:white;background:rgba(31,26,47,90%);border-radius:8px;"
      "outline:none;}\n"
      "#comboBoxTarget QListView::item{height:28px;}\n"
      "#comboBoxTarget QListView::item:selected{color:rgb(255,227,180);background:transparent;}\n"
      "#pushButtonBeans{border:2px solid rgba(255,227,180,1);background:rgba(65,58,83,1);color:#FFE3B4;"
      "border-radius:24px;font-size:14px;}\n"
      "#pushButtonReCharge{background:#413953;color:#FFE3B4;border-radius:24px;font-size:14px;}\n"
      "#pushButtonReCharge:hover{background:#544D64;}\n"
      "#pushButtonBuy{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(255, 216, 164, 1), "
      "stop:1 rgba(228, 181, 132, 1));border-radius:20px;font-size:12px;color:rgba(44, 23, 16, 1);}\n"
      "#pushButtonBuy:hover{background:#FFEEC0;}\n"
      "#labelIngots{font-size:12px;color:rgba(255,255,255,30%);}";

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    return FramelessShell::label({ QLatin1String(name), place, {}, text }, parent);
}

// Gives nickname and id, as in abc（1001）; an unknown user yields just （1001）. Both values go into
// one arg call, which fills the places in a single pass, so a %2 inside a nickname stays as it is.
QString beneficiaryText(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    return QStringLiteral("%1（%2）").arg(user ? user->getNickName() : QString(), userId);
}

// Drops the fraction: 99.9 counts as 99, so a price of 100 is still 1 short. The button text and
// the check in sltConfirm both use this and therefore agree.
qint64 beanBalance()
{
    return static_cast<qint64>(std::trunc(rUserInfoManager::getInstance()->getBlackBeanCount()));
}

} // namespace

// setupUi comes first because the later steps use its widgets.
NoblePayment::NoblePayment(QWidget* parent)
    : QDialog(parent)
{
    setupUi();
    labelItemBG->hide();
    resetView();
    initConnect();
    initView();
}

NoblePayment::~NoblePayment() = default;

void NoblePayment::setupUi()
{
    setObjectName(QStringLiteral("NoblePayment"));
    setWindowTitle(QStringLiteral("贵族购买提示"));
    setFixedSize(464, 536);
    setStyleSheet(QLatin1String(kNoblePaymentStyle));
    auto* shell = new FramelessShell(this, Qt::FramelessWindowHint, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame(
        { QStringLiteral("frame") }, QMargins(), QStringLiteral("verticalLayout"), FramelessShell::Panel::Bare);
    const FramelessShell::Column column
        = shell->addColumn({ QStringLiteral("widgetTop") }, 54, { QStringLiteral("widgetMain") }, frame);
    shell->addTitle({ QStringLiteral("label"), QRect(24, 16, 101, 22), {}, QStringLiteral("购买提示") }, column.strip);
    shell->addCloseButton({ QStringLiteral("pushButtonClose"), QRect(428, 16, 24, 24) }, column.strip);
    shell->setEscape(FramelessShell::Escape::Closes);

    QWidget* main = column.body;
    labelItemBG = addLabel(main, "labelItemBG", QStringLiteral("贵族背景图片"), QRect(277, -17, 187, 230));
    labelItemImage = addLabel(main, "labelItemImage", QStringLiteral("贵族icon"), QRect(322, 24, 114, 64));
    labelItemImage->setScaledContents(true);
    labelLogo = addLabel(main, "labelLogo", QStringLiteral("头像"), QRect(24, 24, 64, 64));
    labelLogo->setScaledContents(true);
    labelName = addLabel(main, "labelName", QStringLiteral("用户名称"), QRect(100, 30, 251, 22));
    // Plain text keeps markup in a nickname from being rendered; the two info labels need rich
    // text for their font tags.
    labelName->setTextFormat(Qt::PlainText);
    addLabel(main, "label_5", QStringLiteral("购买项目："), QRect(100, 60, 80, 22));
    labelItemName = addLabel(main, "labelItemName", QStringLiteral("贵族名称"), QRect(181, 60, 91, 22));
    labelInfo1 = addLabel(main, "labelInfo1", QString(), QRect(24, 116, 431, 22));
    labelInfo1->setTextFormat(Qt::RichText);
    labelInfo2 = addLabel(main, "labelInfo2", QString(), QRect(24, 140, 431, 22));
    labelInfo2->setTextFormat(Qt::RichText);
    checkBoxAuto = new QCheckBox(QStringLiteral("自动续费"), main);
    checkBoxAuto->setObjectName(QStringLiteral("checkBoxAuto"));
    checkBoxAuto->setGeometry(24, 188, 91, 16);
    checkBoxAuto->setCursor(Qt::PointingHandCursor);
    checkBoxAuto->setChecked(true);
    addLabel(main, "labelName_2", QStringLiteral("受益人："), QRect(24, 226, 61, 22));
    comboBoxTarget = new QComboBox(main);
    comboBoxTarget->setObjectName(QStringLiteral("comboBoxTarget"));
    comboBoxTarget->setGeometry(83, 222, 290, 30);
    comboBoxTarget->setMaxVisibleItems(4);
    comboBoxTarget->setCursor(Qt::PointingHandCursor);
    addLabel(main, "labelName_3", QStringLiteral("请选择支付方式"), QRect(24, 279, 141, 22));
    pushButtonBeans = FramelessShell::button(
        { QStringLiteral("pushButtonBeans"), QRect(24, 311, 132, 48), {}, QStringLiteral("琥晶") }, main);
    pushButtonBeans->setIcon(QIcon(QStringLiteral(":/Noble/noble/ic_mj.png")));
    pushButtonBeans->setIconSize(QSize(24, 24));
    pushButtonBeans->setCursor(Qt::ArrowCursor);
    pushButtonReCharge = FramelessShell::button(
        { QStringLiteral("pushButtonReCharge"), QRect(168, 311, 132, 48), {}, QStringLiteral("大额充值") }, main);
    pushButtonBuy = FramelessShell::button({ QStringLiteral("pushButtonBuy"), QRect(261, 395, 179, 40) }, main);
    labelIngots = addLabel(main, "labelIngots", QString(), QRect(261, 445, 179, 22));
    labelIngots->setAlignment(Qt::AlignCenter);
}

// A balance change rebuilds the whole offer, so a sheet left open during a recharge updates by
// itself. Passing this as context lets Qt drop the lambdas with the sheet, although their senders
// are shared objects.
void NoblePayment::initConnect()
{
    connect(pushButtonBuy, &QPushButton::clicked, this, &NoblePayment::sltConfirm);
    connect(pushButtonReCharge, &QPushButton::clicked, this, &NoblePayment::sltOpenRecharge);
    rUserInfoManager* users = rUserInfoManager::getInstance();
    connect(users, &rUserInfoManager::sigBeansCountUpdate, this, [this] { updatePayInfo(m_nNobleId); });
    connect(users, &rUserInfoManager::sigUserInfoDataChanged, this, &NoblePayment::onUserInfoChanged);
    connect(&LargeRecharge::getInstance(), &QDialog::finished, this, [this] { m_pMonLayer->close(); });
}

void NoblePayment::initView()
{
    // The layer must exist before LargeRecharge is closed: closing it while visible emits
    // finished, whose handler uses m_pMonLayer.
    m_pMonLayer = new RMonLayer(this);
    m_pMonLayer->resize(size());
    m_pMonLayer->close();
    LargeRecharge::getInstance().close();
    auto* view = new QListView(comboBoxTarget);
    comboBoxTarget->setView(view);
    // setView has moved the list into the combo's popup container, so its window is now the popup;
    // before that call it would be the window holding the combo.
    if (QWidget* popup = view->parentWidget() ? view->parentWidget()->window() : nullptr) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        peltra::shapeToWhatItDraws(popup);
    }
    QFile scrollbar(QStringLiteral("ui//qss/whiteScrollbar.qss"));
    if (scrollbar.open(QIODevice::ReadOnly)) {
        view->verticalScrollBar()->setStyleSheet(QString::fromUtf8(scrollbar.readAll()));
    }
    pushButtonBeans->setText(QStringLiteral("琥晶"));
}

// resetView has to run before the level is stored, because it sets m_nNobleId back to 0. open() is
// window-modal and returns at once, so the caller gets no outcome from this call.
void NoblePayment::showNoble(int nobleId)
{
    qInfo().noquote() << QStringLiteral("选择购买贵族") << nobleId;
    resetView();
    m_nNobleId = nobleId < 1 ? 1 : nobleId;
    updatePayInfo(m_nNobleId);
    updateNobleImage(m_nNobleId);
    open();
}

// Clears what belongs to one offer, so nothing of the previous level shows if updatePayInfo stops
// early. Auto-renew returns to checked, so switching it off does not carry over to the next
// opening.
void NoblePayment::resetView()
{
    m_nPrice = 0;
    m_nNobleId = 0;
    labelItemName->clear();
    labelItemImage->clear();
    labelInfo1->clear();
    labelInfo2->clear();
    labelItemBG->clear();
    labelIngots->clear();
    checkBoxAuto->setChecked(true);
    pushButtonBuy->setText(QString());
}

void NoblePayment::updateNobleImage(int nobleId)
{
    labelItemName->setText(RNobilityListMgr::getInstance()->getNobleConsumeInfoById(nobleId).nobleName);
    labelItemImage->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/noble_max_icon%1.png").arg(nobleId)));
}

// Style rules that test a property are not evaluated again when it changes; unpolish and polish
// force that.
void NoblePayment::setSingle(bool single)
{
    comboBoxTarget->setProperty("single", single);
    comboBoxTarget->style()->unpolish(comboBoxTarget);
    comboBoxTarget->style()->polish(comboBoxTarget);
    comboBoxTarget->update();
}

// Stops early without a user record, a level or noble data, leaving the later fields as they were.
// Apart from the reset, m_nPrice is set only here. The combo starts disabled, and only mode 2 in
// fillBeneficiaryList enables it again.
void NoblePayment::updatePayInfo(int nobleId)
{
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const QSharedPointer<rUserInfo> user = rUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        return;
    }
    comboBoxTarget->clear();
    comboBoxTarget->setEnabled(false);
    labelName->setText(user->getNickName());
    const QString head = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
    if (rrUtility::checkImageSize(head, QSize(256, 256))) {
        labelLogo->setPixmap(generatePixmap(QPixmap(head), QRect(0, 0, 64, 64), 64, false, 0, Qt::white));
    }
    // Happens when the balance changes before the first showNoble and m_nNobleId is still 0: name
    // and portrait are refreshed, but there is no offer to compute.
    if (nobleId < 1) {
        return;
    }
    const qint64 balance = beanBalance();
    labelIngots->setText(QStringLiteral("您有%1%2可使用").arg(balance).arg(QStringLiteral("琥晶")));
    const QSharedPointer<stNobleInfo> noble = user->m_pNobleInfo;
    if (!noble) {
        qInfo().noquote() << QStringLiteral("贵族信息缺失");
        return;
    }
    // experienceNobleId wins over RenewNobleId, and the expiry comes from the same pair, cut from
    // milliseconds to seconds. If neither id is at least 1, current stays 0: no level held.
    int current = 0;
    qint64 expirySeconds = 0;
    if (noble->experienceNobleId >= 1) {
        current = noble->experienceNobleId;
        expirySeconds = noble->experienceOverTime / 1000;
    } else if (noble->RenewNobleId >= 1) {
        current = noble->RenewNobleId;
        expirySeconds = noble->overTime / 1000;
    }
    RNobilityListMgr* tables = RNobilityListMgr::getInstance();
    const RNobleConsumeInfo target = tables->getNobleConsumeInfoById(nobleId);
    const RNobleConsumeInfo held = tables->getNobleConsumeInfoById(current);
    // nobleId is at least 1 here, so an id of 0 in the record cannot match.
    const bool renewal = nobleId == noble->RenewNobleId || nobleId == noble->experienceNobleId;
    QString rebate;
    QString action;
    if (renewal) {
        rebate = QStringLiteral("续费开通 <font color=#FFE3B4>返还%1蓝钻</font>").arg(target.renewReturn);
        m_nPrice = target.renewPrice.toInt();
        action = QStringLiteral("%1元 立即续费");
    } else if (current == 0) {
        rebate = QStringLiteral("首次开通 <font color=#FFE3B4>返还%1蓝钻</font>").arg(target.openReturn);
        m_nPrice = target.openPrice.toInt();
        action = QStringLiteral("%1元 确定支付");
    } else {
        // The place in the level list also indexes the held level's upgradeReturns. An unlisted
        // level (-1), the first entry (0) or a place past the end leaves the rebate empty.
        const int position = tables->getListNobleId().indexOf(nobleId);
        if (position > 0 && position < held.upgradeReturns.size()) {
            rebate = QStringLiteral("首次开通 <font color=#FFE3B4>返还%1蓝钻</font>")
                         .arg(held.upgradeReturns.at(position));
        }
        // An upgrade costs the difference of the opening prices: from a level at 300 to one at
        // 1000 it is 700.
        m_nPrice = target.openPrice.toInt() - held.openPrice.toInt();
        action = QStringLiteral("%1元 确定支付");
    }
    // With price 700 and balance 500 the button reads 琥晶仍需200元,去充值; from 700 upwards it shows the
    // price and the action.
    const QString buttonText = balance >= qint64(m_nPrice)
        ? action.arg(m_nPrice)
        : QStringLiteral("%1仍需%2元,去充值").arg(QStringLiteral("琥晶")).arg(qint64(m_nPrice) - balance);
    // The item 无 carries no data, so on a renewal sltConfirm passes an empty beneficiary id.
    if (renewal) {
        comboBoxTarget->addItem(QStringLiteral("无"));
        setSingle(true);
    } else {
        fillBeneficiaryList();
    }
    // The new period follows the current one if an expiry is known, otherwise it starts at server
    // time. A validMinutes of 43200 adds 2592000 seconds, or 30 days; widening before the
    // multiplication keeps long periods from overflowing an int.
    const qint64 start = expirySeconds != 0 ? expirySeconds : RLiveMgr::getInstance()->getServerTime();
    const qint64 end = start + qint64(target.validMinutes) * 60;
    const QString from = QDateTime::fromSecsSinceEpoch(start).toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = QDateTime::fromSecsSinceEpoch(end).toString(QStringLiteral("yyyy-MM-dd"));
    labelInfo1->setText(rebate + QStringLiteral("，预计到账时间<font color=#FFE3B4>%1</font>").arg(from));
    labelInfo2->setText(QStringLiteral("使用有效期：1个月<font color=#FFE3B4>（%1 至 %2）</font>").arg(from, to));
    pushButtonBuy->setText(buttonText);
}

// Modes 0 and 1 offer at most the one live anchor, mode 2 a choice of several. The signed-in user
// is not offered, and 无 stands in when nobody is left. Entries are appended, so the caller must
// clear the combo first.
void NoblePayment::fillBeneficiaryList()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    const QString self = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (live->m_liveMode == 0 || live->m_liveMode == 1) {
        setSingle(true);
        const QString anchorId = live->getLiveAnchorId();
        if (anchorId.isEmpty() || anchorId == self) {
            comboBoxTarget->addItem(QStringLiteral("无"));
        } else {
            comboBoxTarget->addItem(beneficiaryText(anchorId), anchorId);
        }
    } else if (live->m_liveMode == 2) {
        setSingle(false);
        comboBoxTarget->setEnabled(true);
        // Works on a copy, so the manager's list stays unchanged. Room anchor A, live anchors B
        // and C and signed-in user B give A and C, with A selected. If the room anchor is the
        // user, findData finds nothing and the first entry stays current.
        QStringList ids = live->m_liveAnchorIds;
        if (!live->m_roomAnchorId.isEmpty()) {
            ids.prepend(live->m_roomAnchorId);
        }
        ids.removeAll(self);
        if (ids.isEmpty()) {
            comboBoxTarget->addItem(QStringLiteral("无"));
        } else {
            for (const QString& id : ids) {
                comboBoxTarget->addItem(beneficiaryText(id), id);
            }
            const int room = comboBoxTarget->findData(live->m_roomAnchorId);
            if (!live->m_roomAnchorId.isEmpty() && room >= 0) {
                comboBoxTarget->setCurrentIndex(room);
            }
        }
    }
    // Matters for a mode that neither branch handles: a property never set reads as false and is
    // now stored, so one of the style variants applies.
    setSingle(comboBoxTarget->property("single").toBool());
}

// Changes only the text of matching entries, so selection and ids survive. This is how a
// beneficiary listed before the nickname was known gets it later.
void NoblePayment::onUserInfoChanged(const QString& userId, E_DataUpdateType type)
{
    if (type == DataUpdateOnline) {
        return;
    }
    if (!rUserInfoManager::getInstance()->getUserInfo(userId)) {
        return;
    }
    for (int i = 0; i < comboBoxTarget->count(); ++i) {
        if (comboBoxTarget->itemData(i).toString() == userId) {
            comboBoxTarget->setItemText(i, beneficiaryText(userId));
        }
    }
}

// Outside mode 0 a user with the cloak on must agree first, and cancelling changes nothing. A
// short balance opens the payment window and leaves the sheet up, ready to refresh when beans
// arrive. Otherwise the sheet closes without looking at a purchase result.
void NoblePayment::sltConfirm()
{
    RLiveMgr* live = RLiveMgr::getInstance();
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (live->m_liveMode != 0 && users->isMyCloakOn()) {
        rCloakPopup prompt(this);
        const int answer = prompt.execWithText(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，开通贵族将自动关闭勇士斗篷，是否继续开通贵族？"),
            QStringLiteral("开通贵族"), QString());
        if (answer == QMessageBox::Cancel) {
            return;
        }
        users->updateWarriorCloak(false);
    }
    const bool autoRenew = checkBoxAuto->isChecked();
    const QString beneficiary = comboBoxTarget->currentData().toString();
    if (beanBalance() < qint64(m_nPrice)) {
        rPayment::getInstance().showPayment(1);
        return;
    }
    rNobleManager::getInstance()->purchaseNoble(m_nNobleId, beneficiary, autoRenew);
    close();
}

// Centres the dialog on the sheet. A sheet at (500, 200) has its centre at (731, 467); a 300 by
// 200 dialog has its own at (149, 99) and goes to (582, 368). open() returns at once, so the
// finished handler closes the layer.
void NoblePayment::sltOpenRecharge()
{
    m_pMonLayer->show();
    LargeRecharge& dialog = LargeRecharge::getInstance();
    dialog.move(mapToGlobal(rect().center()) - dialog.rect().center());
    dialog.open();
}

// LargeRecharge is a shared instance, so it is closed explicitly; otherwise it could stay open
// after the sheet has gone.
void NoblePayment::closeEvent(QCloseEvent* event)
{
    m_pMonLayer->close();
    LargeRecharge::getInstance().close();
    QDialog::closeEvent(event);
}
