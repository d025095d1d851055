/*
 * Builds the send dialog in code, fills it from a server reply and sends the chosen red packet.
 * The constructor lays out the rows with two empty option grids; requestConfig() stores the reply
 * in id lists and maps, initBonusButtons() turns them into radio buttons, and the dialog is then
 * shown. Picking an amount runs sltButtonBonus(), which refreshes the texts and the preset grab
 * time. updateConfirmState() decides from the checked amount, the balance and m_sending whether
 * the confirm button works, so code that changes one of these calls it afterwards. Replies can
 * arrive after the dialog is gone, hence the QPointer in the callbacks.
 */
#include "activity/rSendBonusWidget.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "membership/rPayment.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/RedPacketCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/PlacedLabel.h"

#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using peltra::placedLabel;

const QString kWhite13 = QStringLiteral("font-size: 13px; color: #FFFFFF;");
// Radio buttons drawn as pills: the indicator shrinks to nothing, and the radius of 14 is half the
// 28 px button height set in initBonusButtons(). The unchecked state keeps a transparent 2 px
// border, so checking changes the colour and not the inner space. The QLabel rule reaches the
// captions, which are child labels of the buttons.
const QString kOptionStyle
    = QStringLiteral("QRadioButton { background: #27263E; border-radius: 14px; border: 2px solid transparent; }"
                     "QRadioButton:checked { border: 2px solid #FFCF8A; }"
                     "QRadioButton::indicator { width: 0px; height: 0px; }"
                     "QLabel { font-size: 10px; color: #FFFFFF; }");

} // namespace

rSendBonusWidget::rSendBonusWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rSendBonusWidget"));
    setWindowTitle(QStringLiteral("发红包"));
    // The style sheets below set font sizes and weights but no family, so the child widgets
    // inherit the family from here.
    QFont f = font();
    f.setFamily(QStringLiteral("Microsoft YaHei"));
    setFont(f);
    // Dragged from anywhere that lets presses through, while the left button alone is held.
    auto* shell = new FramelessShell(this, Qt::Widget, FramelessShell::Translucent);
    shell->setDragLeftButtonOnly(true);
    shell->dragBy(this);

    // The window is its panel, as tall as the panel's rows: a height of its
    // own would be handed to the amount and time rows as blank bands under
    // their buttons, or, below the panel, leave a see-through band that
    // still takes the pointer.
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    // The window takes its size from the layout's size hint, and takes it anew when buttons join
    // the grids. With two rows of amounts and one row of times the height is 47 + 73 + 142 + 45 +
    // 94 = 401.
    top->setSizeConstraint(QLayout::SetFixedSize);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedWidth(367);
    frame->setStyleSheet(QStringLiteral("#frame { background: #1B1A2C; border-radius: 6px; }"));
    top->addWidget(frame);
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // Title.
    auto* title = new QFrame(frame);
    title->setObjectName(QStringLiteral("frame_title"));
    title->setFixedHeight(47);
    placedLabel(title, "label", QRect(0, 0, 367, 47), QStringLiteral("发红包"),
        QStringLiteral("font-size: 14px; font-weight: bold; color: #FFFFFF;"))
        ->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(title);
    close->setObjectName(QStringLiteral("pushButton_close"));
    // Ends at x = 333 + 14 = 347, 20 px short of the panel's right edge. The count and greeting
    // labels, the check box and the confirm button end at the same x.
    close->setGeometry(333, 10, 14, 14);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/bonus_close.png);"));
    rows->addWidget(title);

    // Amounts.
    auto* money = new QFrame(frame);
    money->setObjectName(QStringLiteral("frame_money"));
    // Each option row sets the height (one row of amounts leaves no blank band).
    money->setMinimumHeight(19);
    auto* moneyRow = new QHBoxLayout(money);
    moneyRow->setContentsMargins(0, 0, 0, 0);
    moneyRow->setSpacing(0);
    auto* moneyLeft = new QFrame(money);
    moneyLeft->setObjectName(QStringLiteral("frame_9"));
    moneyLeft->setFixedWidth(97);
    placedLabel(moneyLeft, "label_2", QRect(16, 3, 60, 16), QStringLiteral("红包金额"), kWhite13);
    moneyRow->addWidget(moneyLeft);
    m_moneyButtons = new QWidget(money);
    m_moneyButtons->setObjectName(QStringLiteral("frame_money_button"));
    m_moneyButtons->setStyleSheet(kOptionStyle);
    m_moneyGrid = new QGridLayout(m_moneyButtons);
    m_moneyGrid->setObjectName(QStringLiteral("gridLayout_money"));
    // Three buttons of 80 px with two gaps of 8 need 256 px, and the panel leaves 367 - 97 = 270
    // beside the caption column. Wider buttons or a fourth column would have to fit into that.
    m_moneyGrid->setHorizontalSpacing(8);
    m_moneyGrid->setVerticalSpacing(12);
    m_moneyGrid->setContentsMargins(0, 5, 0, 0);
    m_moneyGrid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    moneyRow->addWidget(m_moneyButtons, 1);
    rows->addWidget(money);

    // Count, greeting and condition.
    auto* text = new QFrame(frame);
    text->setObjectName(QStringLiteral("frame_text"));
    text->setFixedHeight(142);
    // The rows in this block are placed by hand, not by a layout. Hiding this one for an amount
    // without a broadcast therefore leaves the others where they are and the block at 142 px.
    m_globalRow = new QFrame(text);
    m_globalRow->setObjectName(QStringLiteral("frame_globle"));
    m_globalRow->setGeometry(16, 6, 341, 16);
    placedLabel(m_globalRow, "label_3", QRect(0, 3, 12, 12), QString(),
        QStringLiteral("border-image: url(:/Activity/Activity/icon_ts.png);"));
    placedLabel(m_globalRow, "label_4", QRect(18, 0, 311, 16), QStringLiteral("发送全服广播"),
        QStringLiteral("font-size: 10px; color: rgba(255, 255, 255, 77);"));
    placedLabel(text, "label_5", QRect(16, 36, 60, 14), QStringLiteral("红包数量"), kWhite13);
    // The count, greeting and condition texts given here are placeholders. sltButtonBonus()
    // replaces them when the first amount is preselected, which happens before the dialog is
    // shown.
    m_numLabel = placedLabel(text, "label_num", QRect(100, 36, 247, 14), QStringLiteral("100个"),
        QStringLiteral("font-size: 12px; color: rgba(255, 255, 255, 153);"));
    m_numLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placedLabel(text, "label_7", QRect(16, 76, 60, 14), QStringLiteral("红包寓意"), kWhite13);
    m_textLabel = placedLabel(text, "label_text", QRect(100, 76, 247, 14), QStringLiteral("一生一世我爱你"),
        QStringLiteral("font-size: 12px; color: #FFFFFF;"));
    m_textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placedLabel(text, "label_8", QRect(16, 116, 70, 14), QStringLiteral("抢红包条件"), kWhite13);
    m_conditionLabel = placedLabel(text, "label_condition", QRect(113, 116, 207, 14), QStringLiteral("关注主播"),
        QStringLiteral("font-size: 12px; color: rgba(255, 255, 255, 153);"));
    m_conditionCheck = new QCheckBox(text);
    m_conditionCheck->setObjectName(QStringLiteral("checkBox_condition"));
    m_conditionCheck->setGeometry(331, 114, 16, 16);
    m_conditionCheck->setCursor(Qt::PointingHandCursor);
    // Following the anchor is required unless the user unticks the box; sendBonus() reads it at
    // the moment of sending.
    m_conditionCheck->setChecked(true);
    m_conditionCheck->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: 16px; height: 16px; }"
                       "QCheckBox::indicator:unchecked { image: url(:/Activity/Activity/bonus_unselect_ico.png); }"
                       "QCheckBox::indicator:checked { image: url(:/Activity/Activity/bonus_select_ico.png); }"));
    rows->addWidget(text);

    // Grab times.
    auto* times = new QFrame(frame);
    times->setObjectName(QStringLiteral("frame_time"));
    // Keeps the caption whole (11 + 14 = 25) when there are no time options, since the grid's
    // margins alone ask for just 12 + 5 = 17.
    times->setMinimumHeight(25);
    auto* timeRow = new QHBoxLayout(times);
    timeRow->setContentsMargins(0, 0, 0, 0);
    timeRow->setSpacing(0);
    auto* timeLeft = new QFrame(times);
    timeLeft->setObjectName(QStringLiteral("frame_11"));
    timeLeft->setFixedWidth(97);
    placedLabel(timeLeft, "label_6", QRect(16, 11, 70, 14), QStringLiteral("抢红包时间"), kWhite13);
    timeRow->addWidget(timeLeft);
    m_timeButtons = new QWidget(times);
    m_timeButtons->setObjectName(QStringLiteral("frame_time_button"));
    m_timeButtons->setStyleSheet(kOptionStyle);
    m_timeGrid = new QGridLayout(m_timeButtons);
    m_timeGrid->setObjectName(QStringLiteral("gridLayout_time"));
    m_timeGrid->setHorizontalSpacing(8);
    m_timeGrid->setVerticalSpacing(12);
    // One row of times comes to 12 + 28 + 5 = 45 px; a further row adds 28 + 12 = 40.
    m_timeGrid->setContentsMargins(0, 12, 0, 5);
    m_timeGrid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    timeRow->addWidget(m_timeButtons, 1);
    rows->addWidget(times);

    // Balance and send.
    auto* bottom = new QFrame(frame);
    bottom->setObjectName(QStringLiteral("frame_2"));
    bottom->setFixedHeight(94);
    auto* balance = new QFrame(bottom);
    balance->setObjectName(QStringLiteral("frame_bottom"));
    balance->setGeometry(0, 28, 275, 45);
    auto* balanceRow = new QHBoxLayout(balance);
    balanceRow->setContentsMargins(15, 0, 8, 0);
    auto* diamondIcon = new QLabel(balance);
    diamondIcon->setObjectName(QStringLiteral("label_11"));
    diamondIcon->setFixedSize(14, 13);
    diamondIcon->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/pz_diamond.png);"));
    balanceRow->addWidget(diamondIcon);
    m_diamondLabel = new QLabel(QStringLiteral("0"), balance);
    m_diamondLabel->setObjectName(QStringLiteral("label_diamond"));
    m_diamondLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: #FFFFFF;"));
    balanceRow->addWidget(m_diamondLabel);
    auto* line = new QFrame(balance);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedSize(1, 10);
    line->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 51);"));
    balanceRow->addWidget(line);
    auto* charge = new QPushButton(QStringLiteral("充值"), balance);
    charge->setObjectName(QStringLiteral("pushButton_charge"));
    charge->setFixedSize(40, 22);
    charge->setIcon(QIcon(QStringLiteral(":/Gift/Gift/ic_cz.png")));
    charge->setIconSize(QSize(12, 12));
    charge->setCursor(Qt::PointingHandCursor);
    charge->setStyleSheet(QStringLiteral("QPushButton { color: #00A5FF; font-size: 12px; border: none; }"));
    balanceRow->addWidget(charge);
    // Takes up the spare width, so the icon, the count and the recharge button stay together on
    // the left as the number grows.
    balanceRow->addStretch(1);
    m_confirmButton = new QPushButton(QStringLiteral("确定"), bottom);
    m_confirmButton->setObjectName(QStringLiteral("pushButton_confirm"));
    m_confirmButton->setGeometry(275, 41, 72, 30);
    m_confirmButton->setCursor(Qt::PointingHandCursor);
    m_confirmButton->setStyleSheet(QStringLiteral(
        "QPushButton { font-size: 14px; color: #FFFFFF; border-radius: 15px; background: qlineargradient(x1: 0, "
        "y1: 0, x2: 1, y2: 0, stop: 0 #FEAA41, stop: 1 #FF2353); }"
        "QPushButton:disabled { background: #6D1111; }"));
    placedLabel(bottom, "label_10", QRect(60, 4, 12, 12), QString(),
        QStringLiteral("border-image: url(:/Activity/Activity/icon_ts.png);"));
    placedLabel(bottom, "label_9", QRect(78, 2, 211, 16), QStringLiteral("抢红包时间内未被抢完的红包将被退回到账户"),
        QStringLiteral("font-size: 10px; color: rgba(255, 255, 255, 77);"));
    rows->addWidget(bottom);

    // An exclusive group has at most one checked button, so updateConfirmState() and sendBonus()
    // read the choice from the group and no separate copy has to be kept in step.
    m_amountGroup.setExclusive(true);
    m_timeGroup.setExclusive(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // buttonClicked reports clicks and not setChecked(), which is why initBonusButtons() calls the
    // slot itself for the amount it preselects.
    connect(&m_amountGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &rSendBonusWidget::sltButtonBonus);
    connect(m_confirmButton, &QPushButton::clicked, this, &rSendBonusWidget::sendBonus);
    connect(charge, &QPushButton::clicked, this, [] { rPayment::getInstance().showPayment(2); });
    connect(rUserInfoManager::getInstance(), &rUserInfoManager::sigDiamondCountUpdate, this,
        &rSendBonusWidget::updateDiamond);
    m_diamondLabel->setText(QString::number(rUserInfoManager::getInstance()->getDiamondCount()));
    // There are no amount buttons yet, so this leaves the confirm button disabled until the
    // options are in.
    updateConfirmState();

    // The toast is a member that also has this widget as its parent. Members are destroyed before
    // the QWidget base deletes its children, and a destroyed child leaves its parent's list, so it
    // is not deleted twice. The same holds for m_skinLabel.
    m_toast.setParent(this);
    m_toast.resize(360, 300);
    // A child that was hidden explicitly stays hidden when its parent is shown; without this the
    // toast would appear together with the dialog.
    m_toast.hide();
}

rSendBonusWidget::~rSendBonusWidget() = default;

// Runs again when the rows change the window's height. At 367 x 401 the 360 x 300 toast goes to
// (3, 50), both halves rounded down.
void rSendBonusWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // In the middle of the panel, whatever height its rows give it.
    m_toast.move((width() - m_toast.width()) / 2, (height() - m_toast.height()) / 2);
}

void rSendBonusWidget::initSkin()
{
    // The skin picture lies over the top 90 px, which hold the close button and the first row of
    // amounts. Without this attribute it would take the clicks meant for them.
    m_skinLabel.setAttribute(Qt::WA_TransparentForMouseEvents);
    m_skinLabel.setParent(this);
    const int skin = RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_RedPacketSkin).configValue.toInt();
    if (skin == 1) {
        m_skinLabel.hide();
    } else if (skin == 2) {
        m_skinLabel.setGeometry(0, 0, 367, 90);
        m_skinLabel.setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/bonus_lh_tigger.png);"));
        m_skinLabel.show();
        // The panel frame fills the same window, so the picture has to be lifted above it to be
        // seen.
        m_skinLabel.raise();
    }
}

// Call it once per dialog: the lists are appended to without being cleared, so a second reply
// would add another set of buttons. The dialog is still hidden while the request runs, so failures
// are reported through the live manager's toast and the dialog stays hidden.
void rSendBonusWidget::requestConfig()
{
    QPointer<rSendBonusWidget> self(this);
    RedPacketCmd_getRedPacketConfig()
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                // Throwing inside then() rejects the promise, which sends the server's text to the
                // first fail() handler below. Errors of another type fall through to the second
                // one with its fixed text.
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                return;
            }
            // The id list keeps the server's order, which decides the button positions, because a
            // QMap sorts by key. Ids have to be unique: a repeated one would give two buttons that
            // both show the later entry.
            for (const RProtoMsgPtr& entry : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                BonusAmountInfo info;
                entry->getString(QStringLiteral("id"), info.id);
                entry->getBool(QStringLiteral("sendAll"), info.sendAll, true);
                entry->getInt32(QStringLiteral("num"), info.num);
                entry->getString(QStringLiteral("moral"), info.moral);
                entry->getInt32(QStringLiteral("value"), info.value);
                entry->getString(QStringLiteral("checked"), info.checked);
                self->m_amountIds.append(info.id);
                self->m_amountMap.insert(info.id, info);
            }
            for (const RProtoMsgPtr& entry : response.message->getMutableRepeatedPtrField(QStringLiteral("timeList"))) {
                BonusTimeInfo info;
                entry->getString(QStringLiteral("id"), info.id);
                entry->getString(QStringLiteral("name"), info.name);
                entry->getInt32(QStringLiteral("time"), info.time);
                self->m_timeIds.append(info.id);
                self->m_timeMap.insert(info.id, info);
            }
            // The anchor has to be stored before initBonusButtons(), which preselects an amount
            // and so writes the anchor into the condition text.
            response.message->getString(QStringLiteral("anchor"), self->m_anchor);
            response.message->getString(QStringLiteral("anchorId"), self->m_anchorId);
            self->initBonusButtons();
            // Opened over the live window, at the size its rows give it.
            self->layout()->activate();
            FramelessShell::centre(self);
            self->show();
        })
        .fail([](const RRPromiseError& error) { emit RLiveMgr::getInstance()->sigShowToast(error.getText()); })
        .fail([] { emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("获取红包配置失败")); });
}

// Creates the time buttons before the amount buttons. Preselecting the first amount also checks
// its preset time, and that looks the button up in m_timeGroup.
void rSendBonusWidget::initBonusButtons()
{
    for (int i = 0; i < m_timeIds.size(); ++i) {
        const BonusTimeInfo info = m_timeMap.value(m_timeIds.at(i));
        auto* button = new QRadioButton(m_timeButtons);
        // The group id is the time in seconds, so sendBonus() gets the time straight from
        // checkedId(). An option of 30 seconds has the id 30; two options with equal times would
        // share one id.
        m_timeGroup.addButton(button, info.time);
        button->setFixedSize(80, 28);
        button->setCursor(Qt::PointingHandCursor);
        // A plain label ignores mouse presses, so they pass on to the radio button under it. The
        // amount captions rely on this too.
        auto* text = new QLabel(QStringLiteral("%1秒").arg(info.time), button);
        text->setGeometry(0, 0, 80, 28);
        text->setAlignment(Qt::AlignCenter);
        // Fills three columns row by row: index 4 goes to row 4 / 3 = 1, column 4 % 3 = 1.
        m_timeGrid->addWidget(button, i / 3, i % 3);
    }
    for (int i = 0; i < m_amountIds.size(); ++i) {
        const BonusAmountInfo info = m_amountMap.value(m_amountIds.at(i));
        auto* button = new QRadioButton(m_moneyButtons);
        m_amountGroup.addButton(button);
        button->setFixedSize(80, 28);
        // Amount ids are strings and cannot serve as group ids, so the button carries its id as a
        // property, the key into m_amountMap.
        button->setProperty("id", info.id);
        button->setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addStretch(1);
        row->addWidget(new QLabel(QString::number(info.value), button));
        auto* diamond = new QLabel(button);
        diamond->setFixedSize(10, 10);
        diamond->setPixmap(
            QPixmap(QStringLiteral(":/ic_zuangshi.png")).scaled(10, 10, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(diamond);
        row->addStretch(1);
        m_moneyGrid->addWidget(button, i / 3, i % 3);
        // True for the first amount alone, because later rounds find that one checked. An empty
        // list leaves nothing chosen and the confirm button disabled.
        if (!m_amountGroup.checkedButton()) {
            button->setChecked(true);
            sltButtonBonus(button);
        }
    }
}

// Shows the details of the amount behind the button. A button without a known id changes nothing.
void rSendBonusWidget::sltButtonBonus(QAbstractButton* button)
{
    if (!button) {
        return;
    }
    const QString id = button->property("id").toString();
    if (id.isEmpty() || !m_amountMap.contains(id)) {
        return;
    }
    const BonusAmountInfo info = m_amountMap.value(id);
    m_globalRow->setVisible(info.sendAll);
    m_numLabel->setText(QStringLiteral("%1个").arg(info.num));
    m_textLabel->setText(info.moral);
    // The anchor's id decides, not the name: with no id the text says there is no room owner.
    m_conditionLabel->setText(
        m_anchorId.isEmpty() ? QStringLiteral("暂无房主") : QStringLiteral("关注主播 %1").arg(m_anchor));
    // Goes from the amount's preset time id to its seconds and from there to the button: a preset
    // id whose option has 60 seconds checks button 60. An unknown id gives a default entry with
    // time 0, and if no button has that id, the current time stays chosen.
    if (QAbstractButton* time = m_timeGroup.button(m_timeMap.value(info.checked).time)) {
        time->setChecked(true);
    }
    updateConfirmState();
}

// With no amount checked the lookup yields a default entry of value 0, so the caption depends on
// the balance alone while the button stays disabled. For an amount of 100, a balance of 100 is
// enough; 99 disables the button and shows the low-balance caption.
void rSendBonusWidget::updateConfirmState()
{
    QAbstractButton* checked = m_amountGroup.checkedButton();
    const QString id = checked ? checked->property("id").toString() : QString();
    const int value = m_amountMap.value(id).value;
    const bool enough = rUserInfoManager::getInstance()->getDiamondCount() >= value;
    // Nothing to send without a chosen amount, and one send at a time.
    m_confirmButton->setEnabled(enough && checked && !m_sending);
    m_confirmButton->setText(enough ? QStringLiteral("确定") : QStringLiteral("余额不足"));
}

// A recharge or a spend can change whether the chosen amount is affordable, so the button is
// judged again along with the new number.
void rSendBonusWidget::updateDiamond()
{
    m_diamondLabel->setText(QString::number(rUserInfoManager::getInstance()->getDiamondCount()));
    updateConfirmState();
}

void rSendBonusWidget::sendBonus()
{
    // The disabled button already stops a second click; this also covers direct calls, since the
    // method is public.
    if (m_sending) {
        return;
    }
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (users->isMyCloakOn()) {
        rCloakPopup prompt(this);
        const int answer = prompt.execWithText(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，发红包将自动关闭勇士斗篷，是否继续发红包？"),
            QStringLiteral("发红包"), QString());
        // Cancel is the one answer that stops the send. It returns before m_sending is set, so the
        // dialog remains usable as it was.
        if (answer == QMessageBox::Cancel) {
            return;
        }
        // Done before the request goes out; nothing in this method turns the cloak back on if the
        // send fails.
        users->updateWarriorCloak(false);
    }
    QAbstractButton* checked = m_amountGroup.checkedButton();
    const QString id = checked ? checked->property("id").toString() : QString();
    const bool needFocus = m_conditionCheck->isChecked();
    // The seconds stored as the button's id, or -1 when no time is checked.
    const int after = m_timeGroup.checkedId();
    QPointer<rSendBonusWidget> self(this);
    // Set before the request starts, so the button is disabled for the whole wait; finally()
    // clears it.
    m_sending = true;
    updateConfirmState();
    RedPacketCmd_sendRedPacket(id, needFocus, after, m_anchorId)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            // Shown through the live manager because the dialog, and its own toast with it, closes
            // right after.
            emit RLiveMgr::getInstance()->sigShowToast(QStringLiteral("发送红包成功"));
            self->close();
        })
        .fail([self](const RRPromiseError& error) {
            if (!self) {
                return;
            }
            emit RLiveMgr::getInstance()->sigShowToast(error.getText());
            // The dialog stays open after a failure, so the error also appears inside it and the
            // user can try again.
            self->m_toast.showToast(error.getText());
        })
        .fail([](const QString& text) { qInfo().noquote() << "RedPacketCmd_sendRedPacket失败: " << text; })
        .fail([] {})
        .finally([self] {
            // Runs after success and failure alike, so an error cannot leave the button locked.
            // The state is worked out afresh because the balance may have changed meanwhile.
            if (self) {
                self->m_sending = false;
                self->updateConfirmState();
            }
        });
}
