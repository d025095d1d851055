/*
 * Runs the recharge window: it shows the packages of one recharge type, takes a pay channel and
 * carries the purchase through. Package buttons are rebuilt from the payment manager's lists when
 * the type changes or the window is shown, and the chosen button's id leads back to its record and
 * price. sltConfirm then takes one of three paths: a signed order with a QR code or pay page, a
 * shop link, or an exchange of 琥晶. An order shown as a QR code is polled until it is paid or the
 * window is reset. resetPayment is the common way back to idle.
 */
#include "membership/rPayment.h"

#include "live/manager/RLiveMgr.h"
#include "membership/MembershipResources.h"
#include "membership/RPayOrder.h"
#include "membership/rPayMentMgr.h"
#include "membership/rPaymentProtocol.h"
#include "os/TickCount.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/gift/rGiftManager.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/RechargeCmd.h"
#include "service/text/RNumberText.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/InstanceUntilQuit.h"
#include "widgets/MyMessageBox.h"
#include "widgets/Present.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Names of the dynamic properties that tie a button to its meaning: the channel buttons carry
// their pay type, the package buttons the id of their record. Slots read the property instead of
// keeping a table of buttons.
const char* const kPayTypeProperty = "PayType";
const char* const kPayIdProperty = "PayId";
// Marks the package whose price the user types. It is in no server list, so sltButtonClicked and
// getSelectedPayment test for this id before they search the stored list.
const QString kCustomId = QStringLiteral("-1");
// Highest amount that can be typed, in the unit of the price. The input takes six digits, so a
// larger number can be entered and is then set back: 60000 becomes 50000.
constexpr int kCustomMoneyMax = 50000;

using peltra::config;

// Define 110: the activity banner's settings, or an empty object.
QJsonObject bannerConfig(bool* isObject = nullptr)
{
    // Text that is no JSON and JSON that is an array both end in an empty object, so later lookups
    // yield undefined values. The flag lets a caller tell this from an object without keys.
    const QJsonDocument document
        = QJsonDocument::fromJson(RSystemConfigMgr::getInstance()->getInfoByDefine(110).configValue.toUtf8());
    if (isObject) {
        *isObject = document.isObject();
    }
    return document.object();
}

// A "yyyy-MM-dd hh:mm:ss" local time in milliseconds; false when the value is
// no text or does not parse (such a bound does not limit the banner).
bool bannerTime(const QJsonValue& value, qint64* ms)
{
    // The output is written on success alone; after a false return it still holds what the caller
    // had in it, so the result has to be tested first.
    if (!value.isString()) {
        return false;
    }
    const QDateTime time = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!time.isValid()) {
        return false;
    }
    *ms = time.toMSecsSinceEpoch();
    return true;
}

// The default QRect is invalid, which leaves the label to a layout. A label with a valid rectangle
// is placed by hand, in coordinates of its parent.
QLabel* paymentLabel(QWidget* parent, const char* name, const QString& text, const QRect& place = QRect())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (place.isValid()) {
        label->setGeometry(place);
    }
    return label;
}

QRadioButton* addRadio(QWidget* parent, const char* name, const QString& text, const QSize& size)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A row of widgets at a fixed place inside a frame.
QHBoxLayout* addRow(QWidget* parent, const char* name, const QRect& place)
{
    // The layout is returned, not the row widget; callers reach the widget through parentWidget()
    // to make it the parent of what they put in the row.
    auto* row = new QWidget(parent);
    if (name) {
        row->setObjectName(QLatin1String(name));
    }
    row->setGeometry(place);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A package button answers a click anywhere on it: its text is a child label,
// so the radio button's own click area (indicator and text) would be empty.
class PackageButton : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The channel code that goes into the order. Types other than these two give an empty text, which
// requestPayOrder takes as the sign to stop.
QString payChannelOf(int payType)
{
    static const QMap<int, QString> s_payChannelMap { { rPayment::E_WeChatPay, QStringLiteral("8") },
        { rPayment::E_AliPay, QStringLiteral("9") } };
    return s_payChannelMap.value(payType);
}

// Covers the same two channels as payChannelOf, since the logo and the name below are used for the
// QR code of an order. A new channel on that path needs an entry in all three maps.
QString payLogoOf(int payType)
{
    static const QMap<int, QString> s_payLogoMap { { rPayment::E_WeChatPay,
                                                       QStringLiteral(":/Audience/Payment/logo1.png") },
        { rPayment::E_AliPay, QStringLiteral(":/Audience/Payment/logo2.png") } };
    return s_payLogoMap.value(payType);
}

QString payNameOf(int payType)
{
    static const QMap<int, QString> s_payNameMap { { rPayment::E_WeChatPay, QStringLiteral("微信") },
        { rPayment::E_AliPay, QStringLiteral("支付宝") } };
    return s_payNameMap.value(payType);
}

// The address of a payment endpoint: the configured server with the path put in place of its own.
QUrl endpoint(const char* serverKey, const QString& path)
{
    // The path has to begin with a slash: a QUrl that has a host and a relative path is invalid. A
    // query in the configured address is not removed by setPath.
    QUrl url(config(serverKey));
    url.setPath(path);
    return url;
}

QString replyName(const QNetworkReply* reply)
{
    // The reply's address in hexadecimal serves as a tag in the log, so that a response line can
    // be matched with its request line while several are pending.
    return QStringLiteral("QNetworkReply(0x%1)").arg(quintptr(reply), 0, 16);
}

// The selectors are object names given in setupUi. Renaming a widget there without changing the
// sheet drops its look without an error.
const char* const kWindowStyle = "#rPayment{font-family:\"微软雅黑\";}\n"
                                 "#frame{background:#1B1A2C;border-radius:6px;}\n"
                                 "#widgetTop{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                 "stop:0 rgba(97, 18, 255, 15%), stop:1 rgba(230, 8, 234, 15%));"
                                 "border-top-left-radius:6px;border-top-right-radius:6px;}\n"
                                 "#label{font-family:\"微软雅黑\";font-weight:bold;font-size:16px;color:white;}\n"
                                 "#pushButtonClose{border-image:url(:/panel_close.png);}\n";

// An indicator of zero width hides the round mark, so the two radio buttons look like tabs while
// they still exclude each other.
const char* const kColumnStyle = "QRadioButton{font-size:16px;color:white;background:rgba(0,0,0,8%);"
                                 "padding-left:20px;}\n"
                                 "QRadioButton:checked{background:#0D0C1A;}\n"
                                 "QRadioButton::indicator{width:0px;height:0px;}\n"
                                 "#widget_2{background:#1B1A2C;border-bottom-left-radius:6px;}";

// The radius of 18 is half the buttons' fixed height of 36, which gives round ends. Change the two
// together.
const char* const kStackStyle = "QRadioButton{font-size:14px;color:#FFFFFF;background:#1B1A2C;"
                                "border:1px solid #1B1A2C;border-radius:18px;}\n"
                                "QRadioButton:checked{background:#5D3EFF;border:1px solid #5D3EFF;}\n"
                                "QRadioButton:hover{border:1px solid #5D3EFF;}\n"
                                "QRadioButton::indicator{width:0px;height:0px;image:none;}\n"
                                "#pageDiamond{background:#0D0C1A;border-bottom-right-radius:6px;}\n"
                                "#frame_top QLabel{font-size:16px;color:white;}\n"
                                "#frame_top #labelName{color:#FF38C7;}\n"
                                "#frame_top #labelValue{font-size:16px;color:#FF38C7;}\n"
                                "#frame_top #labelMoney{font-size:24px;font-weight:bold;color:#FF38C7;}\n"
                                "#pushButton_copy{font-size:10px;color:rgba(255,255,255,60%);"
                                "border:1px solid rgba(255,255,255,50%);border-radius:9px;background:transparent;}\n"
                                "#pushButtonConfirm{background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                                "stop:0 #8712FF, stop:1 #33B4FF);border-radius:17px;font-size:14px;color:white;}\n"
                                "#label_text{font-size:14px;color:#808080;}\n"
                                "#labelAgree{font-size:14px;}\n"
                                "#checkBoxAgree::indicator{width:16px;height:16px;}\n"
                                "#checkBoxAgree::indicator:unchecked{image:url(:/Audience/Payment/xz_nor.png);}\n"
                                "#checkBoxAgree::indicator:checked{image:url(:/Audience/Payment/xz_sle.png);}";

} // namespace

// A QPointer is stored, not the window itself, so it turns null when the widget is deleted and no
// dangling address is left behind.
rPayment& rPayment::getInstance()
{
    static QPointer<rPayment> instance;
    return *instanceUntilQuit(instance, [] { return new rPayment(nullptr); });
}

// The order of the steps matters. setupUi creates the labels that resetCustomPayment writes to,
// and the custom record must exist before initPaymentList adds a button for it. initConnect must
// come before initPaymentList as well: the first package is chosen by a click, and the click sets
// the amount through a connected slot.
rPayment::rPayment(QWidget* parent)
    : QWidget(parent)
{
    auto* shell = new FramelessShell(this, windowFlags(), FramelessShell::Translucent);
    shell->dragBy(this); // from anywhere that lets a press through
    // Comes before setupUi, whose icons and style sheets refer to resource paths.
    peltra::initMembershipResources();
    setupUi();
    m_pCustomPayment = QSharedPointer<RechargeItemInfo>::create();
    resetCustomPayment();
    initConnect();
    initPayType();
    initPaymentList();
}

rPayment::~rPayment()
{
    // Emitted in the destructor body, while the members still exist: aborting a reply can run its
    // finished handler at once, and that handler uses the timers and buttons.
    emit sigAbortRequest();
}

void rPayment::setOrderTimings(int timeoutMs, int queryMs)
{
    // Replaces the intervals set in initConnect. A timer that is already running starts over with
    // the new interval.
    m_timeoutTimer.setInterval(timeoutMs);
    m_queryTimer.setInterval(queryMs);
}

void rPayment::setupUi()
{
    setObjectName(QStringLiteral("rPayment"));
    resize(602, 643);
    setWindowTitle(QStringLiteral("充值中心"));
    setStyleSheet(QLatin1String(kWindowStyle));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);

    auto* widgetTop = new QWidget(frame);
    widgetTop->setObjectName(QStringLiteral("widgetTop"));
    widgetTop->setFixedHeight(53);
    widgetTop->setAttribute(Qt::WA_StyledBackground);
    paymentLabel(widgetTop, "label", QStringLiteral("充值中心"), QRect(20, 15, 81, 21));
    pushButtonClose = addButton(widgetTop, "pushButtonClose", QString(), QRect(560, 15, 24, 24));
    frameLayout->addWidget(widgetTop);

    auto* frame2 = new QFrame(frame);
    frame2->setObjectName(QStringLiteral("frame_2"));
    auto* frame2Layout = new QHBoxLayout(frame2);
    frame2Layout->setContentsMargins(0, 0, 0, 0);
    frame2Layout->setSpacing(0);
    frameLayout->addWidget(frame2, 1);

    // The left column with the two page buttons.
    auto* column = new QWidget(frame2);
    column->setObjectName(QStringLiteral("widget"));
    column->setFixedWidth(117);
    column->setMinimumHeight(200);
    column->setStyleSheet(QLatin1String(kColumnStyle));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    radioButtonDiamond = addRadio(column, "radioButtonDiamond", QStringLiteral("钻石充值"), QSize(117, 52));
    // Checked before initPayType connects the toggled signals, so no handler runs here. The two
    // buttons exclude each other because they are radio buttons with the same parent.
    radioButtonDiamond->setChecked(true);
    radioButtonBean = addRadio(column, "radioButtonBean", QString(), QSize(117, 52));
    auto* columnRest = new QWidget(column);
    columnRest->setObjectName(QStringLiteral("widget_2"));
    columnRest->setAttribute(Qt::WA_StyledBackground);
    columnLayout->addWidget(radioButtonDiamond);
    columnLayout->addWidget(radioButtonBean);
    columnLayout->addWidget(columnRest, 1);
    frame2Layout->addWidget(column);

    // The stack has a single page, shared by both recharge types; switching the type changes its
    // texts and packages, not the page.
    auto* stack = new QStackedWidget(frame2);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    stack->setStyleSheet(QLatin1String(kStackStyle));
    auto* page = new QWidget(stack);
    page->setObjectName(QStringLiteral("pageDiamond"));
    page->setAttribute(Qt::WA_StyledBackground);
    stack->addWidget(page);
    frame2Layout->addWidget(stack, 1);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    // Balance, packages, channels and amount.
    auto* top = new QFrame(page);
    top->setObjectName(QStringLiteral("frame_top"));
    top->setMinimumHeight(330);
    paymentLabel(top, "label_9", QStringLiteral("你当前的用户ID是："), QRect(30, 20, 150, 20));
    QHBoxLayout* idRow = addRow(top, nullptr, QRect(179, 18, 301, 24));
    labelName = paymentLabel(idRow->parentWidget(), "labelName", QString());
    labelName->setFixedHeight(22);
    pushButton_copy = new QPushButton(QStringLiteral("点击复制"), idRow->parentWidget());
    pushButton_copy->setObjectName(QStringLiteral("pushButton_copy"));
    pushButton_copy->setFixedSize(56, 18);
    pushButton_copy->setCursor(Qt::PointingHandCursor);
    idRow->addWidget(labelName);
    idRow->addWidget(pushButton_copy);
    idRow->addStretch();

    labelTextType = paymentLabel(top, "labelTextType", QStringLiteral("钻石余额"), QRect(30, 60, 81, 20));
    QHBoxLayout* balanceRow = addRow(top, "widget_Diamond", QRect(120, 56, 360, 30));
    labelValue = paymentLabel(balanceRow->parentWidget(), "labelValue", QString());
    labelValue->setAlignment(Qt::AlignCenter);
    labelType = paymentLabel(balanceRow->parentWidget(), "labelType", QStringLiteral("钻石"));
    balanceRow->addWidget(labelValue);
    balanceRow->addWidget(labelType);
    balanceRow->addStretch();

    labelTextMoney = paymentLabel(top, "labelTextMoney", QStringLiteral("充值钻石"), QRect(30, 104, 81, 20));
    framePrice = new QFrame(top);
    framePrice->setObjectName(QStringLiteral("framePrice"));
    // The width fits three package buttons: 3 times 104 plus two gaps of 10 is 332. Two rows take
    // 36 + 10 + 36 = 82 of the 100 in height, which makes six buttons with the custom one
    // included.
    framePrice->setGeometry(120, 94, 332, 100);
    gridLayout = new QGridLayout(framePrice);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(10);

    paymentLabel(top, "label_8", QStringLiteral("充值方式"), QRect(30, 215, 81, 20));
    // The channel buttons are direct children of this frame. That makes them exclusive among
    // themselves, apart from the packages in framePrice, and initPayType relies on it when it
    // collects them.
    framePay = new QFrame(top);
    framePay->setObjectName(QStringLiteral("framePay"));
    framePay->setGeometry(120, 205, 641, 40);
    auto* payRow = new QHBoxLayout(framePay);
    payRow->setContentsMargins(0, 0, 0, 0);
    payRow->setSpacing(10);
    struct Channel
    {
        // Address of the class member that receives the button, so the loop can create the button
        // and store it in one go. The order of the table is the order on screen.
        QRadioButton** member;
        const char* name;
        QString text;
        const char* icon;
    };
    const Channel channels[] = {
        { &radioButtonAliPay, "radioButtonAliPay", QStringLiteral("支付宝"), ":/Audience/Payment/zfb_ic.png" },
        { &radioButtonWeChatPay, "radioButtonWeChatPay", QStringLiteral("微信"), ":/Audience/Payment/wx_ic.png" },
        { &radioButtonJingDong, "radioButtonJingDong", QStringLiteral("京东店铺"), ":/Audience/Payment/jd_ic.png" },
        { &radioButtonTaoBao, "radioButtonTaoBao", QStringLiteral("淘宝店铺"), ":/Audience/Payment/tb_ic.png" },
        { &radioButtonCoin, "radioButtonCoin", QString(), ":/ic_wd.png" },
    };
    for (const Channel& channel : channels) {
        QRadioButton* button = addRadio(framePay, channel.name, channel.text, QSize(104, 36));
        button->setIcon(QIcon(QLatin1String(channel.icon)));
        payRow->addWidget(button);
        *channel.member = button;
    }
    // No handler is connected yet, so this does not set m_nPayType; the toggle at the end of
    // updatePayChannel makes the choice that counts.
    radioButtonWeChatPay->setChecked(true);
    payRow->addStretch();

    label_5 = paymentLabel(top, "label_5", QStringLiteral("所需金额"), QRect(30, 279, 81, 20));
    QHBoxLayout* moneyRow = addRow(top, "widget_money", QRect(120, 274, 360, 31));
    labelMoney = paymentLabel(moneyRow->parentWidget(), "labelMoney", QStringLiteral("0"));
    labelMoney->setAlignment(Qt::AlignCenter);
    labelUnit = paymentLabel(moneyRow->parentWidget(), "labelUnit", QStringLiteral("元"));
    moneyRow->addWidget(labelMoney);
    moneyRow->addWidget(labelUnit);
    moneyRow->addStretch();
    pageLayout->addWidget(top);

    // The activity banner.
    auto* middle = new QFrame(page);
    middle->setObjectName(QStringLiteral("frame_middle"));
    middle->setMinimumHeight(150);
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    label_banner = paymentLabel(middle, "label_banner", QString());
    label_banner->setFixedSize(420, 123);
    label_banner->setScaledContents(true);
    label_banner->setCursor(Qt::PointingHandCursor);
    middleLayout->addWidget(label_banner, 0, Qt::AlignHCenter);
    pageLayout->addWidget(middle);

    // Confirm, agreement and tip line.
    auto* bottom = new QFrame(page);
    bottom->setObjectName(QStringLiteral("frame_bottom"));
    bottom->setMinimumHeight(108);
    pushButtonConfirm = addButton(bottom, "pushButtonConfirm", QStringLiteral("确定充值"), QRect(339, 0, 111, 36));
    checkBoxAgree = new QCheckBox(bottom);
    checkBoxAgree->setObjectName(QStringLiteral("checkBoxAgree"));
    checkBoxAgree->setGeometry(250, 53, 16, 16);
    checkBoxAgree->setCursor(Qt::PointingHandCursor);
    QLabel* agree = paymentLabel(bottom, "labelAgree",
        QStringLiteral("<span style=\"color:#808080;\">同意</span><a href=\"1\" style=\"color:#ff38c7;"
                       "text-decoration:underline;\">《蓁屿充值服务协议》</a>"),
        QRect(276, 50, 181, 20));
    agree->setTextFormat(Qt::RichText);
    QHBoxLayout* tipRow = addRow(bottom, nullptr, QRect(0, 73, 481, 22));
    tipRow->setContentsMargins(0, 0, 38, 0);
    tipRow->addStretch();
    label_text = paymentLabel(tipRow->parentWidget(), "label_text", QString());
    tipRow->addWidget(label_text);
    pageLayout->addWidget(bottom);
}

void rPayment::initConnect()
{
    RSystemConfigMgr* systemConfig = RSystemConfigMgr::getInstance();
    connect(systemConfig, &RSystemConfigMgr::sigChangeSystemConfigData, this, &rPayment::initTipText);
    connect(systemConfig, &RSystemConfigMgr::sigChangeSystemConfigData, this, &rPayment::updateActivityBanner);
    // A QLabel has no clicked signal, so presses on the banner are caught in eventFilter.
    label_banner->installEventFilter(this);
    // A new public configuration can switch between shop channels and direct payment while the
    // window is open.
    connect(RPublicConfigMgr::getInstance(), &RPublicConfigMgr::sigUpdateFinished, this, &rPayment::updatePayChannel);
    connect(pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButtonConfirm, &QPushButton::clicked, this, &rPayment::sltConfirm);
    // buttonClicked answers the user's clicks and calls of click(), but not setChecked(). Code
    // that selects a package therefore has to use click(), or the amount stays as it was.
    connect(&m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &rPayment::sltButtonClicked);
    m_timeoutTimer.setSingleShot(true);
    m_timeoutTimer.setInterval(kOrderTimeoutMs);
    // Guards the order request alone: its reply stops the timer, and if none comes in time,
    // resetPayment aborts the request and enables the confirm button.
    connect(&m_timeoutTimer, &QTimer::timeout, this, &rPayment::resetPayment);
    // Leaving the QR code or the success popup closes the whole window, and closeEvent then resets
    // the payment.
    connect(&m_qrCode, &rQRCode::sigExitEvent, this, &QWidget::close);
    connect(&m_paySuccess, &rPaymentSuccess::sigCloseEvent, this, &QWidget::close);
    m_queryTimer.setInterval(kOrderQueryMs);
    // Repeats until resetPayment stops it; requestQueryOrder does nothing while there is no order
    // id.
    connect(&m_queryTimer, &QTimer::timeout, this, &rPayment::requestQueryOrder);
    rUserInfoManager* users = rUserInfoManager::getInstance();
    connect(users, &rUserInfoManager::sigDiamondCountUpdate, this, [this] {
        // The balance line shows one currency at a time, so a change of the other is skipped. It
        // is read afresh when the type is switched.
        if (m_nRechargeType == 2) {
            updateBalance();
        }
    });
    connect(users, &rUserInfoManager::sigBeansCountUpdate, this, [this] {
        if (m_nRechargeType == 1) {
            updateBalance();
        }
    });
    connect(pushButton_copy, &QPushButton::clicked, this, &rPayment::copyUserId);
    // This label is not kept as a member, so it is looked up by the object name given in setupUi;
    // the two names have to stay equal.
    connect(findChild<QLabel*>(QStringLiteral("labelAgree")), &QLabel::linkActivated, this, &rPayment::openAgreement);
}

void rPayment::initPayType()
{
    initTipText();
    // The toast, the popups and the mask are members that also become children of the window.
    // Members are destroyed before the QWidget base deletes its children, and each leaves its
    // parent on the way, so nothing is deleted twice.
    m_toast.setParent(this);
    m_toast.setStyleSheet(QStringLiteral(
        "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 20px Microsoft YaHei;"));
    m_toast.hide();
    m_toast.resize(170, 40);
    m_toast.move(270, 100);

    radioButtonAliPay->setProperty(kPayTypeProperty, int(E_AliPay));
    radioButtonWeChatPay->setProperty(kPayTypeProperty, int(E_WeChatPay));
    radioButtonCoin->setProperty(kPayTypeProperty, int(E_Coin));
    radioButtonJingDong->setProperty(kPayTypeProperty, int(E_JingDong));
    radioButtonTaoBao->setProperty(kPayTypeProperty, int(E_TaoBao));
    // The properties above have to be set before this loop, which reads them to bind a pay type to
    // its handler.
    const QList<QRadioButton*> channels = framePay->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QRadioButton* button : channels) {
        // The type is read once and captured by value, so changing the property later does not
        // alter what the button selects.
        const auto payType = static_cast<E_Payment>(button->property(kPayTypeProperty).toInt());
        connect(button, &QRadioButton::toggled, this,
            [this, payType](bool checked) { onPayTypeToggled(checked, payType); });
    }
    const QString bean = unitOf(1);
    radioButtonBean->setText(QStringLiteral("%1充值").arg(bean));
    radioButtonCoin->setText(QStringLiteral("%1支付").arg(bean));
    connect(
        radioButtonDiamond, &QRadioButton::toggled, this, [this](bool checked) { onRechargeTypeToggled(checked, 2); });
    connect(radioButtonBean, &QRadioButton::toggled, this, [this](bool checked) { onRechargeTypeToggled(checked, 1); });

    m_qrCode.setParent(this);
    m_paySuccess.setParent(this);
    for (QWidget* popup : { static_cast<QWidget*>(&m_qrCode), static_cast<QWidget*>(&m_paySuccess) }) {
        // Centres the popup once, in window coordinates. The window of 602 by 643 has its centre
        // at (300, 321); a popup of 200 by 100 has its own at (99, 49) and would go to (201, 272).
        popup->move(rect().center() - popup->rect().center());
        popup->hide();
    }
    m_monLayer.setParent(this);
    // The mask takes the window's present size and does not follow a later resize.
    m_monLayer.resize(size());
    m_monLayer.hide();

    updateBalance();
    updatePayChannel();
}

// A switch fires toggled on both buttons, and the one that goes off is ignored. The type is stored
// first because the three calls after it read it, and resetPayment comes last so that it clicks a
// package of the new list.
void rPayment::onRechargeTypeToggled(bool checked, int rechargeType)
{
    if (!checked) {
        return;
    }
    m_nRechargeType = rechargeType;
    updateBalance();
    initPaymentList();
    resetPayment();
}

// Keeps the unit beside the amount in step with the channel: paying with 琥晶 shows the price as an
// amount of 琥晶, the other channels show it in 元. The number itself does not change.
void rPayment::onPayTypeToggled(bool checked, E_Payment payType)
{
    if (!checked) {
        return;
    }
    m_nPayType = payType;
    if (payType == E_Coin) {
        labelUnit->setText(unitOf(1));
        label_5->setText(QStringLiteral("所需%1").arg(unitOf(1)));
    } else {
        labelUnit->setText(QStringLiteral("元"));
        label_5->setText(QStringLiteral("所需金额"));
    }
}

void rPayment::initTipText()
{
    label_text->setText(RSystemConfigMgr::getInstance()->getInfoByDefine(59).configValue);
}

// Shows either the two shop channels or the two direct ones. A setting that is missing or no
// number reads as 0 and means direct payment. The 琥晶 channel is left to updateBalance. The closing
// toggle() selects the first visible channel; on a button that is already checked it does nothing,
// as an exclusive radio button cannot be switched off that way.
void rPayment::updatePayChannel()
{
    const bool shopMode = RPublicConfigMgr::getInstance()->getInfoByDefine(310).configValue.toInt() == 1;
    radioButtonJingDong->setVisible(shopMode);
    radioButtonTaoBao->setVisible(shopMode);
    radioButtonAliPay->setVisible(!shopMode);
    radioButtonWeChatPay->setVisible(!shopMode);
    (shopMode ? radioButtonJingDong : radioButtonAliPay)->toggle();
}

QString rPayment::unitOf(int rechargeType)
{
    static const QMap<int, QString> s_payUnitMap { { 1, QStringLiteral("琥晶") }, { 2, QStringLiteral("钻石") } };
    return s_payUnitMap.value(rechargeType);
}

void rPayment::updateBalance()
{
    qlonglong value = 0;
    if (m_nRechargeType == 1) {
        // 琥晶 cannot be bought with 琥晶, so this channel is hidden for type 1. Hiding does not
        // uncheck it: on a type switch, resetPayment moves the choice to another channel.
        radioButtonCoin->hide();
        // The balance is a fraction and is cut, not rounded: 12.9 shows as 12, so the line does
        // not promise more than there is.
        value = static_cast<qlonglong>(std::trunc(rUserInfoManager::getInstance()->getBlackBeanCount()));
    } else if (m_nRechargeType == 2) {
        radioButtonCoin->show();
        value = rUserInfoManager::getInstance()->getDiamondCount();
    } else {
        return;
    }
    labelValue->setText(RNumberText::groupDigits(value));
    const QString unit = unitOf(m_nRechargeType);
    labelType->setText(unit);
    labelTextType->setText(unit + QStringLiteral("余额"));
    labelTextMoney->setText(QStringLiteral("充值") + unit);
    labelName->setText(config("userId"));
}

void rPayment::initPaymentList()
{
    // The buttons of the previous list were handed to this handler in addPaymentItem and have to
    // go before new ones are added to the group and the grid.
    m_cleanupHandler.clear();
    const QSharedPointer<RechargeListInfo> list = rPayMentMgr::getInstance()->getPaymentData(m_nRechargeType);
    // Null means that no list is stored for this type, for example because a reply is still
    // pending. The grid stays empty and nothing is requested from here.
    if (!list) {
        return;
    }
    // An empty stored list asks for a refresh. That clears the manager's map at once, so until a
    // reply is stored the next call finds null and returns above.
    if (list->list.isEmpty()) {
        rPayMentMgr::getInstance()->requestPaymentData();
        return;
    }
    // Counts the buttons made, not the list positions, so a null entry leaves no hole in the grid.
    // The custom package takes the next number: after five packages, 0 to 4, it gets 5.
    int index = 0;
    for (const QSharedPointer<RechargeItemInfo>& payment : list->list) {
        if (payment) {
            addPaymentItem(index++, payment);
        }
    }
    addPaymentItem(index, m_pCustomPayment);
}

void rPayment::addPaymentItem(int index, const QSharedPointer<RechargeItemInfo>& payment)
{
    auto* button = new PackageButton(framePrice);
    button->setObjectName(QStringLiteral("radioButton"));
    button->setFixedSize(104, 36);
    // The button carries the id and not the record, so a click looks the package up in the list
    // stored at that moment.
    button->setProperty(kPayIdProperty, payment->id);
    button->setCursor(Qt::PointingHandCursor);
    m_cleanupHandler.add(button);

    auto* label = new QLabel(button);
    label->setFixedSize(100, 32);
    label->move(2, 2);
    label->setStyleSheet(QStringLiteral("QLabel::enabled { border:none; font-size:14px; color:#FFFFFF;  }"));
    label->setAlignment(Qt::AlignCenter);
    label->show();
    // The text starts disabled and then follows the checked state. The connection is made before
    // the click further down, so the package selected automatically gets an enabled label too.
    label->setEnabled(false);
    connect(button, &QRadioButton::toggled, label, &QLabel::setEnabled);

    if (payment->id != kCustomId) {
        // For type 1 the amount is written with up to six significant digits and no trailing
        // zeros: 100.0 gives 100 and 12.50 gives 12.5. For type 2 the server's own text is used.
        const QString amount = m_nRechargeType == 1 ? QString::number(payment->blackBean, 'g', 6) : payment->showTips;
        label->setText(QStringLiteral("%1%2").arg(amount, unitOf(m_nRechargeType)));
    } else {
        label->setText(QStringLiteral("自定义"));
        // The input lies over the label at the same place and size, and the toggled handler below
        // shows one of the two at a time.
        auto* edit = new QLineEdit(button);
        edit->setFixedSize(100, 32);
        edit->move(2, 2);
        edit->setStyleSheet(QStringLiteral("border:none; border-radius:16px;"));
        edit->hide();
        // Keeps letters and signs out. The limit of 50000 is not set here but in the handler
        // below, which corrects the text.
        edit->setValidator(new QIntValidator(0, 999999, edit));
        edit->setMaxLength(6);
        edit->setAlignment(Qt::AlignCenter);
        // Connected before the correcting handler, so it runs first. With 60000 it ignores the
        // text; the next handler sets 50000, which emits textChanged again, and this time the
        // amount is taken.
        connect(edit, &QLineEdit::textChanged, this, &rPayment::onCustomMoneyChanged);
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            const int value = text.toInt();
            if (value > kCustomMoneyMax) {
                edit->setText(QString::number(kCustomMoneyMax));
            } else if (value < 0) {
                edit->setText(QStringLiteral("0"));
            }
        });
        connect(button, &QRadioButton::toggled, edit, [edit, label](bool checked) {
            edit->setVisible(checked);
            label->setVisible(!checked);
            if (checked) {
                edit->setFocus();
            } else {
                // Clearing typed text sets the amount to 0 through onCustomMoneyChanged. The new
                // button's click signal comes after the toggles, so sltButtonClicked writes the
                // price of the chosen package last.
                edit->clear();
            }
        });
    }

    m_buttonGroup.addButton(button, index);
    // The first button added to an empty group is clicked, so that a package is selected and its
    // price shown. Later buttons find one checked and leave it alone.
    if (!m_buttonGroup.checkedButton()) {
        button->click();
    }
    // Three to a row: index 4 goes to row 1, column 1.
    gridLayout->addWidget(button, index / 3, index % 3);
}

// Takes over the typed amount. Empty text counts as 0, and a value outside 0 to 50000 changes
// nothing. The amount is stored in three places: the field, the label, and the custom record,
// where getSelectedPayment reads the price.
void rPayment::onCustomMoneyChanged(const QString& text)
{
    const int value = text.toInt();
    if (value < 0 || value > kCustomMoneyMax) {
        return;
    }
    m_nMoney = value;
    labelMoney->setText(QString::number(value));
    m_pCustomPayment->price = value;
}

void rPayment::sltButtonClicked(QAbstractButton* button)
{
    if (!button) {
        qInfo().noquote() << QStringLiteral("Payment: 钻石按钮为空");
        return;
    }
    const QVariant property = button->property(kPayIdProperty);
    // A button without the property yields a null variant and stops here, which leaves the amount
    // as it was.
    if (property.isNull()) {
        qInfo().noquote() << QStringLiteral("Payment: 钻石属性为空");
        return;
    }
    if (!property.isValid()) {
        qInfo().noquote() << QStringLiteral("Payment: 钻石属性无效");
        return;
    }
    const QString id = property.toString();
    if (id.isEmpty()) {
        qInfo().noquote() << QStringLiteral("Payment: 钻石id无效") << id;
        return;
    }
    if (id == kCustomId) {
        // The custom package has no price until something is typed, so choosing it starts from 0.
        resetCustomPayment();
        return;
    }
    const QSharedPointer<RechargeListInfo> list = rPayMentMgr::getInstance()->getPaymentData(m_nRechargeType);
    // A refresh may have emptied the manager's map since the buttons were built; the amount then
    // stays as it was.
    if (!list) {
        return;
    }
    const QSharedPointer<RechargeItemInfo> payment = list->itemMap.value(id);
    if (!payment) {
        qInfo().noquote() << QStringLiteral("Payment: 钻石信息无效") << id;
        return;
    }
    setPayMoney(payment->price);
}

void rPayment::setPayMoney(int money)
{
    m_nMoney = money;
    labelMoney->setText(QString::number(money));
}

// Puts the starting values back into the same record instead of making a new one, so pointers to
// it held elsewhere stay good. It also writes to the amount label, so it must not run before
// setupUi.
void rPayment::resetCustomPayment()
{
    m_pCustomPayment->id = kCustomId;
    m_pCustomPayment->productId = QStringLiteral("0");
    m_pCustomPayment->blackBean = 0;
    m_pCustomPayment->addBlackBean = 0;
    m_pCustomPayment->price = 0;
    m_pCustomPayment->showTips = QStringLiteral("自定义");
    m_nMoney = 0;
    labelMoney->setText(QStringLiteral("0"));
}

// Returns the record behind the checked button, or null when there is nothing to pay for; the
// three request methods then send nothing. The record is looked up anew, so a list dropped by a
// refresh gives null even though the button is still on screen.
QSharedPointer<RechargeItemInfo> rPayment::getSelectedPayment() const
{
    QAbstractButton* button = m_buttonGroup.checkedButton();
    if (!button) {
        qInfo().noquote() << QStringLiteral("Payment: 选中项无效");
        return {};
    }
    const QString id = button->property(kPayIdProperty).toString();
    if (id.isEmpty()) {
        qInfo().noquote() << QStringLiteral("Payment: 钻石id无效") << id;
        return {};
    }
    QSharedPointer<RechargeItemInfo> payment;
    if (id == kCustomId) {
        payment = m_pCustomPayment;
    } else {
        const QSharedPointer<RechargeListInfo> list = rPayMentMgr::getInstance()->getPaymentData(m_nRechargeType);
        if (!list) {
            return {};
        }
        payment = list->itemMap.value(id);
        if (!payment) {
            qInfo().noquote() << QStringLiteral("Payment: 钻石信息错误") << id;
            return {};
        }
    }
    // Also stops a custom package without a typed amount, whose price is still 0.
    if (payment->price <= 0) {
        qInfo().noquote() << QStringLiteral("Payment: 充值价格错误") << payment->price;
        return {};
    }
    return payment;
}

// Brings the window back to idle: no timer, no pending reply, first package chosen, popups hidden.
// The timers stop before the abort so that no further query goes out. Aborting an order reply can
// run its handler, which finds no body and calls this method again, so the steps have to bear
// being entered twice.
void rPayment::resetPayment()
{
    m_timeoutTimer.stop();
    m_queryTimer.stop();
    emit sigAbortRequest();
    pushButtonConfirm->setEnabled(true);
    const QList<QAbstractButton*> buttons = m_buttonGroup.buttons();
    if (!buttons.isEmpty()) {
        // click() reports to the group even if this button is checked already, so the amount shown
        // is set back to the first package in that case too.
        buttons.first()->click();
    }
    // Also drops the user's choice of channel and returns to the first visible one.
    updatePayChannel();
    m_qrCode.hideQRCode();
    m_paySuccess.hide();
    m_toast.close();
}

// Entry point for opening the window at a recharge type: 1 selects 琥晶, any other value diamonds.
// It can be called while the window is open; a running payment is then reset.
void rPayment::showPayment(int rechargeType)
{
    // The web gift panel would stay above the recharge centre.
    rGiftManager::getInstance()->hideGiftPanel();
    updateActivityBanner();
    (rechargeType == 1 ? radioButtonBean : radioButtonDiamond)->toggle();
    checkBoxAgree->setChecked(true);
    // These three calls are needed even after the toggle above. If the type was already selected,
    // no toggled signal came, and balance, packages and payment state would be left from the last
    // time.
    updateBalance();
    initPaymentList();
    resetPayment();
    // Opened over the window it is asked from; once open it stays where the user put it.
    if (!isVisible()) {
        FramelessShell::centre(this);
    }
    peltra::present(this);
}

void rPayment::updateActivityBanner()
{
    // The banner is shown only if the setting is an object, is switched on and the present time
    // lies within its bounds. The picture comes later and does not decide this.
    bool isObject = false;
    const QJsonObject banner = bannerConfig(&isObject);
    if (!isObject) {
        label_banner->hide();
        return;
    }
    const QJsonValue isShow = banner.value(QStringLiteral("isShow"));
    // Accepts the text "1" and the number 1; a JSON true is neither and leaves the banner off.
    const bool on
        = (isShow.isString() && isShow.toString() == QLatin1String("1")) || (isShow.isDouble() && isShow.toInt() == 1);
    if (!on) {
        label_banner->hide();
        return;
    }
    label_banner->show();
    // The bounds are compared with the server's clock, so the clock of the computer does not
    // decide when the banner appears.
    const qint64 now = RLiveMgr::getInstance()->getServerTimeMs();
    qint64 bound = 0;
    // A bound that is missing or unreadable gives false and so sets no limit. A bound equal to the
    // present time still shows the banner, at both ends.
    if (bannerTime(banner.value(QStringLiteral("startTime")), &bound) && bound > now) {
        label_banner->hide();
        return;
    }
    if (bannerTime(banner.value(QStringLiteral("endTime")), &bound) && bound < now) {
        label_banner->hide();
        return;
    }
    const QJsonValue picture = banner.value(QStringLiteral("pictureUrl"));
    // Without a picture address the label stays visible with whatever picture it had.
    if (!picture.isString()) {
        return;
    }
    QPointer<rPayment> self(this);
    rUserImageInfoManager::getInstance()
        ->requestTempImage(config("ImageResServer") + picture.toString())
        .then([self](const QString& path) {
            // The window may be gone when the picture arrives, and the file may be missing; the
            // label then keeps its earlier picture.
            if (!self || path.isEmpty() || !QFile::exists(path)) {
                return;
            }
            const QPixmap source(path);
            self->label_banner->setPixmap(generatePixmap(source, source.rect(), 10, false, 0, Qt::white));
        });
}

// Reads the setting at the moment of the press, so it follows a configuration that changed after
// the banner was drawn. A missing address is not a string, and nothing opens.
void rPayment::openActivityPage()
{
    const QJsonValue url = bannerConfig().value(QStringLiteral("h5Url"));
    if (url.isString()) {
        emit RLiveMgr::getInstance()->sigOpenBrowser(config("H5WebServer") + url.toString(), false, false);
    }
}

void rPayment::copyUserId()
{
    QApplication::clipboard()->setText(config("userId"));
    m_toast.showText(QStringLiteral("复制成功"));
}

void rPayment::closeEvent(QCloseEvent* event)
{
    // The close button, both popups and a successful exchange end here, so no timer or reply goes
    // on working for a closed window.
    resetPayment();
    event->accept();
}

bool rPayment::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_banner && event->type() == QEvent::MouseButtonPress) {
        openActivityPage();
        // The press is used up here and does not reach the window, so it cannot start a drag as
        // well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void rPayment::openAgreement()
{
    auto* protocol = new rPaymentProtocol(this);
    protocol->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the answer is taken from this signal. Accepting ticks the box; a
    // result of 0 leaves it as it was and does not untick it.
    connect(protocol, &QDialog::finished, this, [this](int result) {
        if (result != 0) {
            checkBoxAgree->setChecked(true);
        }
    });
    protocol->open();
}

void rPayment::sltConfirm()
{
    // A second click within a second is the same confirmation.
    const qint64 now = qint64(peltra::os::tickCount());
    // The property is missing before the first confirmation and then reads as 0. After one at tick
    // 5000, a click at 5600 is dropped; one at 6100 passes, because a dropped click does not store
    // its own tick.
    const qint64 last = pushButtonConfirm->property("tick").toLongLong();
    if (now - last < 1000) {
        return;
    }
    pushButtonConfirm->setProperty("tick", now);

    if (!checkBoxAgree->isChecked()) {
        m_monLayer.show();
        MyMessageBox::showMessage(this, QStringLiteral("提示"),
            QStringLiteral("请勾选同意下方的<font color=blue>《芮澜充值服务协议》</font>，即可马上充值哦~"), true,
            QString());
        m_monLayer.hide();
        return;
    }
    switch (m_nPayType) {
    case E_JingDong:
    case E_TaoBao:
        requestThirdLink();
        break;
    case E_WeChatPay:
    case E_AliPay:
        // The button stays off while the order is requested; either the reply handler or the
        // timeout gives it back. The timer starts before the request so that the request is
        // covered from its beginning.
        pushButtonConfirm->setEnabled(false);
        m_timeoutTimer.start();
        requestPayOrder();
        break;
    case E_Coin:
        exchangeWithBeans();
        break;
    default:
        break;
    }
}

void rPayment::exchangeWithBeans()
{
    const QString bean = unitOf(1);
    // The mask covers the window while the question is open and is removed before the answer is
    // looked at, so both outcomes leave it hidden.
    m_monLayer.show();
    const int answer = MyMessageBox::execMessage(
        this, QStringLiteral("提示"), QStringLiteral("是否确认使用%1购买蓝钻？").arg(bean), QString(), QString());
    m_monLayer.hide();
    if (answer != QDialogButtonBox::Yes) {
        return;
    }
    // The balance is cut to whole 琥晶 before the comparison: 99.9 counts as 99 and is not enough
    // for a price of 100.
    const auto beans = static_cast<qint64>(std::trunc(rUserInfoManager::getInstance()->getBlackBeanCount()));
    if (beans >= m_nMoney) {
        requestExchangeDiamond();
    } else {
        emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("%1不足，请先充值").arg(bean));
    }
}

void rPayment::requestExchangeDiamond()
{
    const QSharedPointer<RechargeItemInfo> payment = getSelectedPayment();
    if (!payment) {
        return;
    }
    // Used when no list is stored or its rate is not positive.
    double rate = 100.0;
    // A page without a rate (0) keeps the default: a rate of 0 would give no diamonds for the 琥晶 spent.
    const QSharedPointer<RechargeListInfo> list = rPayMentMgr::getInstance()->getPaymentData(m_nRechargeType);
    if (list && list->exchangeDiamond > 0) {
        rate = list->exchangeDiamond;
    }
    // The request takes an amount of diamonds, not a price. With the default rate a price of 6
    // asks for 600; with a rate of 10.5 a price of 5 gives 52.5 and asks for 52.
    const int diamond = static_cast<int>(std::trunc(payment->price * rate));
    QPointer<rPayment> self(this);
    RechargeCmd_exchangeDiamond(diamond).then([self](const RRServerResponse& response) {
        if (response.state == RRServerResponse::kStateSuccess) {
            // The window may have been deleted in the meantime. The notice goes through RLiveMgr
            // and appears either way.
            if (self) {
                self->close();
            }
            emit RLiveMgr::getInstance()->sigPopupNotify(QStringLiteral("充值成功"));
            return;
        }
        qInfo().noquote() << QStringLiteral("兑换蓝钻失败") << response.state << response.text;
        emit RLiveMgr::getInstance()->sigPopupNotify(response.text);
    });
}

// Sends the order for the selected package and channel and leaves the rest to the finished
// handler. A missing package or channel ends the method before anything is sent.
void rPayment::requestPayOrder()
{
    const QSharedPointer<RechargeItemInfo> payment = getSelectedPayment();
    if (!payment) {
        return;
    }
    const QString payChannel = payChannelOf(m_nPayType);
    if (payChannel.isEmpty()) {
        qInfo().noquote() << QStringLiteral("Payment: 支付渠道为空");
        return;
    }
    RHttpComm* http = RHttpComm::getInstance();
    http->addTrack(
        QStringLiteral("7"), QStringLiteral("12"), { { QStringLiteral("diamondentry"), QStringLiteral("5") } });

    // The form is signed here with the application key. Fields added to the request after this
    // step would not be covered by the signature.
    const QString form = payorder::signedForm(
        payorder::orderFields(*payment, m_nRechargeType, payChannel), RGlobalConfig::getInstance()->getAPPKey());
    const QUrl url = endpoint("QRCodeServer", QStringLiteral("/pay/order"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    http->setHttpHeaderUserAgent(request);
    QNetworkReply* reply = http->getNetworkManager()->post(request, form.toUtf8());
    // One signal reaches the replies still pending, so resetPayment needs no list of them. Qt
    // drops the connection when the reply is deleted.
    connect(this, &rPayment::sigAbortRequest, reply, &QNetworkReply::abort);
    qInfo().noquote() << replyName(reply) << "Payment==>Request QRCode:" << url.toString() << form;
    // The window is the context object, so the handler is not called once the window has been
    // destroyed.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray(); // closed once aborted
        // A reply must not be deleted directly inside its own signal, so this waits for the event
        // loop.
        reply->deleteLater();
        // The timeout covers the request, not the time the user takes to pay; from here on the
        // query timer does the waiting.
        m_timeoutTimer.stop();
        pushButtonConfirm->setEnabled(true);
        // An aborted reply and a network error without content both come here and reset the window
        // without a message.
        if (body.isEmpty()) {
            resetPayment();
            return;
        }
        qInfo().noquote() << replyName(reply) << "Payment==>Response QRCode:" << QString::fromUtf8(body);
        onPayOrderReply(body);
    });
}

// Decides how the order is to be paid. Pay data that is a link becomes a QR code and the order is
// polled; other data for the Alipay channel is taken as a web page and handed to the browser. A
// body that cannot be parsed ends here without a message.
void rPayment::onPayOrderReply(const QByteArray& body)
{
    QJsonObject reply;
    if (!payorder::parseReply(body, &reply)) {
        return;
    }
    const int code = reply.value(QStringLiteral("code")).toInt(0);
    const QString msg = reply.value(QStringLiteral("msg")).toString();
    const QJsonValue dataValue = reply.value(QStringLiteral("data"));
    const QJsonObject data = dataValue.toObject();
    const QString orderId = data.value(QStringLiteral("orderId")).toString();
    const QString payData = data.value(QStringLiteral("payData")).toString();
    // Pay data that begins with http or alipays is a link for the QR code; text that begins with
    // an HTML tag makes this true. Empty data does so as well but is caught by the next check.
    const bool htmlPage = m_nPayType == E_AliPay && !payData.startsWith(QLatin1String("http"))
        && !payData.startsWith(QLatin1String("alipays"));
    // Without pay data there is nothing to pay, and without an order id
    // nothing to poll: both are a failed order, not an empty QR code.
    if (!dataValue.isObject() || payData.isEmpty() || (!htmlPage && orderId.isEmpty())) {
        // The server's text is escaped because the message box also takes markup; it then appears
        // as plain characters.
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"),
            QStringLiteral("支付请求失败:%1").arg(code) + msg.toHtmlEscaped(), false, QString());
        return;
    }
    if (htmlPage) {
        // This path ends without an order id or polling, so the window does not learn the outcome
        // by itself.
        openPayPage(payData);
        return;
    }
    QRCodeInfo info;
    info.text = payData;
    info.logoPath = payLogoOf(m_nPayType);
    const QPixmap qrPixmap = QPixmap::fromImage(m_qrCodeTool.createSquareQrCode(info));
    m_qrCode.showQRCode(m_nMoney, payNameOf(m_nPayType), qrPixmap);
    // Stored before the timer starts, as the query sends nothing without an id.
    m_strOrderId = orderId;
    qInfo().noquote() << "Payment: order id" << m_strOrderId;
    // The first query goes out after one full interval, not at once.
    m_queryTimer.start();
}

void rPayment::openPayPage(const QString& html)
{
    // A private file of its own (owner-only), not a fixed name in the working folder.
    auto page = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("peltra-pay-XXXXXX.html")));
    if (!page->open()) {
        qInfo().noquote() << "Payment: cannot write the pay page" << page->errorString();
        return;
    }
    page->write(html.toUtf8());
    page->flush();
    // Closed so that the content is on disk before another program reads it. QTemporaryFile keeps
    // the file and its name after close().
    page->close();
    const QUrl url = QUrl::fromLocalFile(page->fileName());
    // QTemporaryFile deletes its file when it is destroyed. As a local variable it would take the
    // page away before the browser had read it; as a member it lasts until the next page replaces
    // it or the window goes.
    m_payPage = std::move(page);
    qInfo().noquote() << "Payment: pay page" << url.toString();
    QDesktopServices::openUrl(url);
}

// Asks for the state of the current order. It runs at each tick without waiting for the previous
// answer, so several queries can be pending; resetPayment aborts them together.
void rPayment::requestQueryOrder()
{
    if (m_strOrderId.isEmpty()) {
        return;
    }
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("orderId"), m_strOrderId);
    RHttpComm* http = RHttpComm::getInstance();
    QNetworkRequest request(endpoint("QRCodeServer", QStringLiteral("/pay/queryOrder")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    http->setHttpHeaderUserAgent(request);
    QNetworkReply* reply = http->getNetworkManager()->post(request, form.toString(QUrl::PrettyDecoded).toUtf8());
    connect(this, &rPayment::sigAbortRequest, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray(); // closed once aborted
        reply->deleteLater();
        // A failed or aborted query is ignored. While the timer runs, the next tick asks again.
        if (!body.isEmpty()) {
            onQueryOrderReply(body);
        }
    });
}

void rPayment::onQueryOrderReply(const QByteArray& body)
{
    qInfo().noquote() << QStringLiteral("Payment: 支付结果") << QString::fromUtf8(payorder::extractJson(body));
    QJsonObject reply;
    // Not paid yet is the usual answer and changes nothing; polling goes on.
    if (!payorder::parseReply(body, &reply) || !payorder::isPaid(reply)) {
        return;
    }
    // Has to come before the success popup is shown, because it hides that popup. It also stops
    // the polling and aborts other queries, so the same payment is not reported twice.
    resetPayment();
    m_qrCode.hideQRCode();
    m_paySuccess.show();
    m_paySuccess.raise();
    // resetPayment does not clear the order id, so it can still be logged here.
    qInfo().noquote() << "Payment: order success" << m_strOrderId;
    RHttpComm::getInstance()->addTrack(
        QStringLiteral("7"), QStringLiteral("12"), { { QStringLiteral("diamondentry"), QStringLiteral("9") } });
}

// Asks for the shop link that fits the channel, the recharge type and the price. Unlike an order,
// this request starts no timer and leaves the confirm button enabled.
void rPayment::requestThirdLink()
{
    const QSharedPointer<RechargeItemInfo> payment = getSelectedPayment();
    if (!payment) {
        return;
    }
    QUrl url = endpoint("cmsServer", QStringLiteral("/rechargeLink/rechargeGear"));
    url.setQuery(payorder::thirdLinkQuery(m_nPayType, m_nRechargeType, payment->price));
    RHttpComm* http = RHttpComm::getInstance();
    QNetworkRequest request(url);
    http->setHttpHeaderUserAgent(request);
    QNetworkReply* reply = http->getNetworkManager()->get(request);
    connect(this, &rPayment::sigAbortRequest, reply, &QNetworkReply::abort);
    qInfo().noquote() << replyName(reply) << "Payment==>Request third:" << url.toString();
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray(); // closed once aborted
        reply->deleteLater();
        if (body.isEmpty()) {
            return;
        }
        onThirdLinkReply(body);
        qInfo().noquote() << replyName(reply) << "Payment==>Response third:" << QString::fromUtf8(body);
    });
}

void rPayment::onThirdLinkReply(const QByteArray& body)
{
    QJsonObject reply;
    if (!payorder::parseReply(body, &reply)) {
        return;
    }
    // A missing code reads as 0 and counts as a refusal; the user is shown the server's message.
    if (reply.value(QStringLiteral("code")).toInt(0) != 1) {
        emit RLiveMgr::getInstance()->sigPopupNotify(reply.value(QStringLiteral("msg")).toString());
        return;
    }
    // If the data or the link is missing, the chain of lookups ends in an empty text, and nothing
    // is opened.
    const QString link = reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("linkInfo")).toString();
    if (link.isEmpty()) {
        return;
    }
    // Only a web address goes to the system browser.
    if (!payorder::isWebLink(link)) {
        qInfo().noquote() << "Payment: shop link refused" << link;
        return;
    }
    // openUrl hands an address to whatever program is registered for its scheme, local files
    // included, so the check above has to stay in front of it.
    QDesktopServices::openUrl(QUrl(link));
}
