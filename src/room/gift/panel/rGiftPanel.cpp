/*
 * Builds the window in which a user picks a recipient and a gift, and keeps its pages, popups and
 * recipient list in step with the managers. Construction creates the widgets, then the popups,
 * then the pages, and wires manager signals to methods that empty a page and fill it again.
 * showPanel() requests fresh data, selects a tab, refills the recipients and presents the window;
 * later answers arrive as signals. A chosen gift leads to a slot that places a lucky bag popup or
 * the gift box strip above the frame. Those popups are placed in screen coordinates, so moves,
 * lost activation and closing are passed on to them.
 */
#include "room/gift/panel/rGiftPanel.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/RDataTableMgr.h"
#include "rglobal/RGiftLabelMgr.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RPublicConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/RAnonymousGift.h"
#include "room/gift/RSurpriseOpenBoxWidget.h"
#include "room/gift/detail/RFondDragonLegendWidget.h"
#include "room/gift/detail/rHonorComboWidget.h"
#include "room/gift/detail/rNamingStyleGiftDetail.h"
#include "room/gift/luckybag/rCommonLuckyBagWidget.h"
#include "room/gift/luckybag/rLuckyBagMgr.h"
#include "room/gift/luckybag/rTanabataLuckBagWidget.h"
#include "room/gift/panel/GiftSendBar.h"
#include "room/gift/panel/RCommonGiftDescWidget.h"
#include "room/gift/panel/rAdvancedGiftScroll.h"
#include "room/gift/panel/rGiftBoxPanel.h"
#include "room/gift/panel/rGiftPanelTypes.h"
#include "room/gift/panel/rGiftScroll.h"
#include "room/gift/panel/rStampScroll.h"
#include "room/gift/rChatGiftPanel.h"
#include "room/gift/rGiftManager.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/sortOnlineUsers.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/Present.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Public-configuration entries read here.
constexpr int kNobleTabDefine = 372;

const QString kPanelTitleStyle = QStringLiteral("font:12px \"微软雅黑\";\ncolor:white;");
// The combo's items are bare user ids, so the closed combo paints its text transparent. The avatar
// and nickname labels made in initUserCombo() lie over it and show the chosen user instead.
const QString kUserComboStyle = QStringLiteral(
    "QComboBox { font-size: 11px; color: transparent; border-radius: 12px; background: transparent; }"
    "QComboBox::drop-down { width: 15px; margin-right: 5px; border: none; }"
    "QComboBox::down-arrow { width: 16px; height: 16px; image: url(:/gift/gift/ic_right_arrow.png); }"
    "QComboBox QAbstractItemView { font-size: 12px; margin-top: 12px; border-radius: 6px; padding-top: 4px; "
    "padding-bottom: 4px; background: white; outline: none; }"
    "QComboBox QAbstractItemView::item { height: 28px; color: rgba(30, 30, 32, 1); }"
    "QComboBox QAbstractItemView::item:selected { background: rgba(93,62,255,0.1); color: rgba(30, 30, 32, 1); }");
const QString kTabStyle = QStringLiteral(
    "QRadioButton { color: rgba(255,255,255,0.6); font: 12px \"微软雅黑\"; border: 1px solid transparent; }"
    "QRadioButton::indicator { width: 10px; border-color: none; }"
    "QRadioButton::checked { color: #F812B3; }");

using peltra::config;

// An empty or non-numeric configuration value becomes 0 through toInt(). A user without a stored
// mark also counts as 0, and 0 < 0 is false, so the red dot stays off in that case.
int stampMark()
{
    return RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_StampMark).configValue.toInt();
}

// The fill methods judge gift validity by this time rather than by the clock of the PC.
qint64 serverTime()
{
    return RLiveMgr::getInstance()->getServerTime();
}

// The tabs are made exclusive by nothing more than their common parent: QRadioButton is
// auto-exclusive among siblings. A tab created under another parent would stay checked beside the
// others.
QRadioButton* tabButton(QWidget* parent, const char* name, const QString& text, int width = 56)
{
    auto* tab = new QRadioButton(text, parent);
    tab->setObjectName(QString::fromLatin1(name));
    tab->setFixedSize(width, 26);
    tab->setCursor(Qt::PointingHandCursor);
    return tab;
}

} // namespace

// The order of the steps matters. setupUi() has to come first because the init methods work on the
// widgets in ui. m_hornRandom is a member built with a null parent, so it is a window of its own
// and ends with this object, not through Qt's parent chain.
rGiftPanel::rGiftPanel(QWidget* parent)
    : QWidget(parent)
    , m_hornRandom(nullptr)
{
    registerGiftPanelTypes();
    setupUi();
    auto* shell
        = new FramelessShell(this, Qt::WindowFlags(0x13) | Qt::NoDropShadowWindowHint, FramelessShell::Translucent);
    shell->dragBy(this);
    shell->setDragLeftButtonOnly(true);
    ui.widget_allMic->hide();

    // The manager has to exist before the tabs can be used: the stamp tab's handler calls
    // m_luckyBagMgr without testing it.
    initLuckyBags();
    // The first page added to an empty QStackedWidget becomes the current one. The package page is
    // therefore added first, to agree with radioButton_package, which setupUi() checks before its
    // page is connected.
    initPackageTab();
    initPrankTab();
    initClassicTab();
    initStampTab();
    initActivityTab();
    initNobleTab();
    initUserCombo();
    initLuxuryTab();
    initGiftBoxPanel();
    initGiftBoxTab();

    connect(ui.checkBox_all, &QCheckBox::toggled, this, &rGiftPanel::onSendAllToggled);
    // This has to follow initActivityTab(), whose first fill may already have shown the tab. The
    // next gift list or label update runs updateActivityGifts(), which decides the visibility
    // again.
    ui.radioButton_activity->hide();
    ui.radioButton_bindbox->hide();
    connect(rGiftManager::getInstance(), &rGiftManager::sigGiftBoxInfoUpdate, this, &rGiftPanel::sltGiftBoxInfoUpdate);
    connect(ui.stackedWidget, &QStackedWidget::currentChanged, this, &rGiftPanel::sltStackWidCurrentChanged);
    // The box information was requested in initGiftBoxTab(), before the signal was connected here.
    // The direct call sets the tab from what the manager knows now, so nothing is lost if the
    // signal has already gone out.
    sltGiftBoxInfoUpdate();
}

// Deleting a child widget by hand is allowed, as it takes itself out of its parent. The pages not
// named here go with the widget tree. Removing the current page can make the stack switch and call
// sltStackWidCurrentChanged(), so this happens while the members are still alive.
rGiftPanel::~rGiftPanel()
{
    delete m_pPackageScroll;
    delete m_pClassicScroll;
    delete m_pStampScroll;
    delete m_pActivityScroll;
    // The panel lets go of the manager here, before the base class deletes the popups that were
    // registered with it and have the panel as parent.
    m_luckyBagMgr.reset();
}

void rGiftPanel::setupUi()
{
    setObjectName(QStringLiteral("rGiftPanel"));
    setWindowTitle(QStringLiteral("礼物面板"));
    resize(372, 340);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(1, 1, 1, 1);

    ui.frame = new QFrame(this);
    ui.frame->setObjectName(QStringLiteral("frame"));
    // 370 px plus the 1 px margin of the outer layout on either side gives the 372 px the window
    // starts with.
    ui.frame->setMinimumWidth(370);
    ui.frame->setMaximumWidth(389);
    ui.frame->setLineWidth(0);
    ui.frame->setStyleSheet(QStringLiteral(
        "#frame\n{\n\tbackground: #1B1A2C;\n\tborder: 1px solid rgba(255,255,255, 0.09);\n\tborder-radius: 6px;\n}"));
    auto* verticalLayout_2 = new QVBoxLayout(ui.frame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(ui.frame);

    ui.frame_top = new QFrame(ui.frame);
    ui.frame_top->setObjectName(QStringLiteral("frame_top"));
    ui.frame_top->setFixedHeight(35);
    ui.frame_top->setFrameShape(QFrame::StyledPanel);
    ui.frame_top->setFrameShadow(QFrame::Raised);
    ui.label = new QLabel(QStringLiteral("送给"), ui.frame_top);
    ui.label->setObjectName(QStringLiteral("label"));
    ui.label->setGeometry(16, 0, 31, 35);
    ui.label->setStyleSheet(kPanelTitleStyle);
    ui.comboBox_user = new QComboBox(ui.frame_top);
    ui.comboBox_user->setObjectName(QStringLiteral("comboBox_user"));
    ui.comboBox_user->setGeometry(52, 6, 118, 24);
    ui.comboBox_user->setStyleSheet(kUserComboStyle);
    // It has the same geometry as comboBox_user and, created later, lies on top of it. The
    // constructor hides it so that the combo can be seen and clicked.
    ui.widget_allMic = new QWidget(ui.frame_top);
    ui.widget_allMic->setObjectName(QStringLiteral("widget_allMic"));
    ui.widget_allMic->setGeometry(52, 6, 118, 24);
    ui.label_logo = new QLabel(ui.widget_allMic);
    ui.label_logo->setObjectName(QStringLiteral("label_logo"));
    ui.label_logo->setGeometry(4, 2, 20, 20);
    ui.label_logo->setStyleSheet(QStringLiteral("border-image: url(:/gift/gift/icon_yyf_all.png);"));
    ui.label_name = new QLabel(QStringLiteral("麦上所有人"), ui.widget_allMic);
    ui.label_name->setObjectName(QStringLiteral("label_name"));
    ui.label_name->setGeometry(30, 0, 55, 24);
    ui.label_name->setStyleSheet(QStringLiteral("QLabel { font:11px Microsoft YaHei UI; color:white;}"));
    ui.frame_func = new QFrame(ui.frame_top);
    ui.frame_func->setObjectName(QStringLiteral("frame_func"));
    ui.frame_func->setGeometry(162, 0, 208, 35);
    ui.frame_func->setLineWidth(0);
    auto* horizontalLayout_2 = new QHBoxLayout(ui.frame_func);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(3);
    horizontalLayout_2->setContentsMargins(0, 0, 10, 0);
    horizontalLayout_2->addStretch(1);
    ui.widget_anonymous = new RAnonymousGift(ui.frame_func);
    ui.widget_anonymous->setObjectName(QStringLiteral("widget_anonymous"));
    ui.widget_anonymous->setFixedSize(105, 30);
    horizontalLayout_2->addWidget(ui.widget_anonymous);
    ui.frame_sendAll = new QFrame(ui.frame_func);
    ui.frame_sendAll->setObjectName(QStringLiteral("frame_sendAll"));
    ui.frame_sendAll->setFixedSize(70, 35);
    ui.frame_sendAll->setFrameShape(QFrame::StyledPanel);
    ui.frame_sendAll->setFrameShadow(QFrame::Raised);
    ui.label_2 = new QLabel(QStringLiteral("送全麦"), ui.frame_sendAll);
    ui.label_2->setObjectName(QStringLiteral("label_2"));
    ui.label_2->setGeometry(0, 0, 41, 35);
    ui.label_2->setStyleSheet(kPanelTitleStyle);
    ui.checkBox_all = new QCheckBox(ui.frame_sendAll);
    ui.checkBox_all->setObjectName(QStringLiteral("checkBox_all"));
    ui.checkBox_all->setGeometry(40, 9, 29, 17);
    ui.checkBox_all->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator:unchecked\n{\n\timage: url(:/gift/gift/icon_sqm_off.png);\n}\n\nQCheckBox::indicator:"
        "checked\n{\n\timage: url(:/gift/gift/icon_sqm_on.png);\n}"));
    ui.checkBox_all->setCheckable(true);
    ui.checkBox_all->setChecked(false);
    horizontalLayout_2->addWidget(ui.frame_sendAll);
    verticalLayout_2->addWidget(ui.frame_top);

    ui.scrollArea = new QScrollArea(ui.frame);
    ui.scrollArea->setObjectName(QStringLiteral("scrollArea"));
    ui.scrollArea->setMaximumHeight(36);
    ui.scrollArea->setStyleSheet(QStringLiteral("background-color: rgba(219, 255, 227,0);border:0;"));
    ui.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.scrollArea->setWidgetResizable(true);
    ui.scrollAreaWidgetContents = new QWidget();
    ui.scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // Eight tabs of 56 px and the gift box tab of 64 px add up to 512. This is a starting size:
    // with setWidgetResizable(true) the layout sets the real width, which shrinks when tabs are
    // hidden.
    ui.scrollAreaWidgetContents->setGeometry(0, 0, 512, 36);
    auto* horizontalLayout_3 = new QHBoxLayout(ui.scrollAreaWidgetContents);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    ui.fram_button = new QFrame(ui.scrollAreaWidgetContents);
    ui.fram_button->setObjectName(QStringLiteral("fram_button"));
    ui.fram_button->setFixedHeight(36);
    ui.fram_button->setLineWidth(0);
    ui.fram_button->setStyleSheet(kTabStyle);
    auto* horizontalLayout = new QHBoxLayout(ui.fram_button);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    ui.radioButton_package = tabButton(ui.fram_button, "radioButton_package", QStringLiteral("包裹"));
    // Checked before the toggled handlers are connected, so this first choice neither scrolls the
    // strip nor selects a gift.
    ui.radioButton_package->setChecked(true);
    ui.radioButton_prank = tabButton(ui.fram_button, "radioButton_prank", QStringLiteral("整蛊"));
    ui.radioButton_bindbox = tabButton(ui.fram_button, "radioButton_bindbox", QStringLiteral("盲盒"));
    ui.radioButton_luxury = tabButton(ui.fram_button, "radioButton_luxury", QStringLiteral("豪华"));
    ui.radioButton_gift = tabButton(ui.fram_button, "radioButton_gift", QStringLiteral("经典"));
    ui.radioButton_activity = tabButton(ui.fram_button, "radioButton_activity", QStringLiteral("互动"));
    ui.radioButton_noble = tabButton(ui.fram_button, "radioButton_noble", QStringLiteral("特权"));
    ui.radioButton_giftBox = tabButton(ui.fram_button, "radioButton_giftBox", QStringLiteral("礼盒"), 64);
    ui.radioButton_giftBox->unsetCursor();
    ui.radioButton_stamp = tabButton(ui.fram_button, "radioButton_stamp", QStringLiteral("印章"));
    for (QRadioButton* tab : { ui.radioButton_package, ui.radioButton_prank, ui.radioButton_bindbox,
             ui.radioButton_luxury, ui.radioButton_gift, ui.radioButton_activity, ui.radioButton_noble,
             ui.radioButton_giftBox, ui.radioButton_stamp }) {
        horizontalLayout->addWidget(tab);
        // The strip is wider than the panel: a tab that becomes the current
        // one is scrolled into view, once the strip is laid out.
        connect(tab, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                QTimer::singleShot(0, this, &rGiftPanel::showCheckedTab);
            }
        });
    }
    // Takes up the spare width, so the tabs stay together at the left when some of them are
    // hidden.
    horizontalLayout->addStretch(1);
    // As a child of the stamp tab the dot moves and hides with it. A radius of 3 on a 6 x 6 label
    // makes it round.
    ui.label_stamp_red = new QLabel(ui.radioButton_stamp);
    ui.label_stamp_red->setObjectName(QStringLiteral("label_stamp_red"));
    ui.label_stamp_red->setGeometry(42, 6, 6, 6);
    ui.label_stamp_red->setStyleSheet(QStringLiteral("background-color: #FF2040;\nborder-radius:3px;"));
    horizontalLayout_3->addWidget(ui.fram_button);
    ui.scrollArea->setWidget(ui.scrollAreaWidgetContents);
    // A tab shown or hidden later (the privilege tab waits for the server's
    // list) changes the strip's width under its scroll: the checked tab is
    // brought back into view then too.
    ui.scrollAreaWidgetContents->installEventFilter(this);
    verticalLayout_2->addWidget(ui.scrollArea);

    ui.stackedWidget = new QStackedWidget(ui.frame);
    ui.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui.stackedWidget->setStyleSheet(QStringLiteral("QWidget\n{\n\tbackground:transparent;\n}"));
    verticalLayout_2->addWidget(ui.stackedWidget);
}

// Registers the popups that explain a chosen gift. They are children of the panel, while the
// manager has no parent and is held by the shared pointer; sltGiftClicked() later asks it which
// popup belongs to a gift id.
void rGiftPanel::initLuckyBags()
{
    m_luckyBagMgr = QSharedPointer<rLuckyBagMgr>(new rLuckyBagMgr(nullptr));
    connect(m_luckyBagMgr.data(), &rLuckyBagMgr::sigWindowDeactive, this, &rGiftPanel::sltLucktBagDeactive);
    const auto add = [this](rLuckyBagBase* bag) {
        bag->hide();
        m_luckyBagMgr->addLuckyBag(bag);
    };
    add(new rNamingStyleGiftDetail(this));
    add(new rCommonLuckyBagWidget(this));
    add(new rTanabataLuckBagWidget(this));
    add(new RSurpriseOpenBoxWidget(this));
    add(new r50StyleGiftDetail(this));
    add(new RCommonGiftDescWidget(this));
    // Covers the six popups registered so far. The three added below are reached by the
    // refreshAll() in showPanel().
    m_luckyBagMgr->refreshAll();
    add(new RBackgroundBarWidget(this));
    add(new rHonorComboWidget(this));
    add(new RFondDragonLegendWidget(this));
}

// Ties a tab to its page. toggled also fires for the tab that loses the check, hence the test, and
// it does not fire when setChecked(true) meets a tab that is already checked; the page and its
// selection then stay as they are.
void rGiftPanel::connectTab(QRadioButton* tab, QWidget* page, const std::function<void()>& select)
{
    connect(tab, &QRadioButton::toggled, this, [this, page, select](bool checked) {
        if (!checked || !page) {
            return;
        }
        ui.frame_sendAll->hide();
        ui.stackedWidget->setCurrentWidget(page);
        // The selection comes after the page switch. The switch may hide the gift box strip
        // through sltStackWidCurrentChanged(), which would undo a strip opened by the selection if
        // the order were reversed.
        select();
    });
}

void rGiftPanel::initPackageTab()
{
    m_pPackageScroll = new rGiftScroll(this);
    m_pPackageScroll->showDefaultPage();
    ui.stackedWidget->addWidget(m_pPackageScroll);
    connectTab(ui.radioButton_package, m_pPackageScroll, [this] { m_pPackageScroll->selectGift(-1); });
    connect(rGiftManager::getInstance(), &rGiftManager::sigBagGoodsInfoUpdate, this, &rGiftPanel::updatePackage);
    // Queued, so the horn window opens from the event loop after the page has finished handling
    // the click, not in the middle of it.
    connect(m_pPackageScroll, &rGiftScroll::useHorn, this, &rGiftPanel::showHornRandom, Qt::QueuedConnection);
    connect(m_pPackageScroll, &rGiftScroll::sigCanSendAll, this, &rGiftPanel::onCanSendAll);
    connect(m_pPackageScroll, &rGiftScroll::sigGiftClicked, this, &rGiftPanel::sltGiftClicked);
}

void rGiftPanel::initPrankTab()
{
    m_pPrankScroll = new rGiftScroll(this);
    ui.stackedWidget->addWidget(m_pPrankScroll);
    connectTab(ui.radioButton_prank, m_pPrankScroll, [this] { m_pPrankScroll->selectGift(-1); });
    connect(RGiftListMgr::getInstance(), &RGiftListMgr::sigDownloadImages, this, &rGiftPanel::updatePrankGifts);
    connect(m_pPrankScroll, &rGiftScroll::sigCanSendAll, this, &rGiftPanel::onCanSendAll);
    connect(m_pPrankScroll, &rGiftScroll::sigGiftClicked, this, &rGiftPanel::sltGiftClicked);
    updatePrankGifts();
}

void rGiftPanel::initClassicTab()
{
    m_pClassicScroll = new rGiftScroll(this);
    ui.stackedWidget->addWidget(m_pClassicScroll);
    connectTab(ui.radioButton_gift, m_pClassicScroll, [this] { m_pClassicScroll->selectGift(1); });
    connect(RGiftListMgr::getInstance(), &RGiftListMgr::sigDownloadImages, this, &rGiftPanel::updateClassicGifts);
    connect(RGiftLabelMgr::getInstance(), &RGiftLabelMgr::sigUpdate, this, &rGiftPanel::updateClassicGifts);
    connect(rGiftManager::getInstance(), &rGiftManager::sigUpdateWeekStarTag, this, &rGiftPanel::updateClassicGifts);
    // clicked fires for the user's own clicks, also on the tab that is already checked, but not
    // for the setChecked() in showPanel(). On a change of tab it follows toggled, so the page has
    // been switched by then.
    connect(ui.radioButton_gift, &QRadioButton::clicked, m_pClassicScroll, &rGiftScroll::removeExpiredGifts);
    connect(m_pClassicScroll, &rGiftScroll::sigCanSendAll, this, &rGiftPanel::onCanSendAll);
    connect(m_pClassicScroll, &rGiftScroll::sigGiftClicked, this, &rGiftPanel::sltGiftClicked);
    updateClassicGifts();
}

void rGiftPanel::initStampTab()
{
    m_pStampScroll = new rStampScroll(this);
    ui.stackedWidget->addWidget(m_pStampScroll);
    // Wired by hand instead of through connectTab(), because this page selects a stamp rather than
    // a gift, and showing it also settles the red dot and closes the lucky bag popups.
    connect(ui.radioButton_stamp, &QRadioButton::toggled, this, [this](bool checked) {
        if (!checked) {
            return;
        }
        ui.frame_sendAll->hide();
        ui.stackedWidget->setCurrentWidget(m_pStampScroll);
        m_pStampScroll->selectStamp(0);
        clearStampRedPoint();
        m_luckyBagMgr->closeAll();
    });
    connect(rGiftManager::getInstance(), &rGiftManager::sigStampGiftUpdate, this, &rGiftPanel::sltUpdateStampGiftPanel);
}

void rGiftPanel::initActivityTab()
{
    m_pActivityScroll = new rGiftScroll(this);
    ui.stackedWidget->addWidget(m_pActivityScroll);
    connect(RGiftListMgr::getInstance(), &RGiftListMgr::sigDownloadImages, this, &rGiftPanel::updateActivityGifts);
    connect(RGiftLabelMgr::getInstance(), &RGiftLabelMgr::sigUpdate, this, &rGiftPanel::updateActivityGifts);
    connectTab(ui.radioButton_activity, m_pActivityScroll, [this] { m_pActivityScroll->selectGift(0); });
    connect(m_pActivityScroll, &rGiftScroll::sigCanSendAll, this, &rGiftPanel::onCanSendAll);
    updateActivityGifts();
}

void rGiftPanel::initBlindBoxTab()
{
    m_pBlindBoxScroll = new rGiftScroll(this);
    ui.stackedWidget->addWidget(m_pBlindBoxScroll);
    connect(RGiftListMgr::getInstance(), &RGiftListMgr::sigDownloadImages, this, &rGiftPanel::updateBlindBoxGifts);
    connect(RGiftLabelMgr::getInstance(), &RGiftLabelMgr::sigUpdate, this, &rGiftPanel::updateBlindBoxGifts);
    connectTab(ui.radioButton_bindbox, m_pBlindBoxScroll, [this] { m_pBlindBoxScroll->selectGift(0); });
    connect(m_pBlindBoxScroll, &rGiftScroll::sigCanSendAll, this, &rGiftPanel::onCanSendAll);
    updateBlindBoxGifts();
}

// Nothing is filled here. showPanel() calls updateNobleTab(), which requests the list and shows
// the tab according to the answer.
void rGiftPanel::initNobleTab()
{
    m_pAdvancedScroll = new rAdvancedGiftScroll(this);
    ui.stackedWidget->addWidget(m_pAdvancedScroll);
    connectTab(ui.radioButton_noble, m_pAdvancedScroll, [this] { m_pAdvancedScroll->selectGift(0); });
    connect(m_pAdvancedScroll, &rAdvancedGiftScroll::sigCanSendAll, this, &rGiftPanel::onCanSendAll);
    connect(m_pAdvancedScroll, &rAdvancedGiftScroll::sigGiftClicked, this, &rGiftPanel::sltGiftClicked);
}

void rGiftPanel::initLuxuryTab()
{
    m_pLuxuryScroll = new rGiftScroll(this);
    ui.stackedWidget->addWidget(m_pLuxuryScroll);
    connect(RGiftListMgr::getInstance(), &RGiftListMgr::sigDownloadImages, this, &rGiftPanel::updateLuxuryGifts);
    connect(RGiftLabelMgr::getInstance(), &RGiftLabelMgr::sigUpdate, this, &rGiftPanel::updateLuxuryGifts);
    connectTab(ui.radioButton_luxury, m_pLuxuryScroll, [this] { m_pLuxuryScroll->selectGift(0); });
    connect(m_pLuxuryScroll, &rGiftScroll::sigCanSendAll, this, &rGiftPanel::onCanSendAll);
    connect(m_pLuxuryScroll, &rGiftScroll::sigGiftClicked, this, &rGiftPanel::sltGiftClicked);
    updateLuxuryGifts();
}

void rGiftPanel::initGiftBoxPanel()
{
    m_pGiftBoxPanel = new rGiftBoxPanel(this);
    connect(m_pGiftBoxPanel, &rGiftBoxPanel::sigWindowDeactive, this, &rGiftPanel::sltGiftBoxPanelDeactive);
}

void rGiftPanel::initGiftBoxTab()
{
    // clicked instead of toggled: the page is created at the user's first click, and each later
    // click runs the slot again even if the tab is already checked.
    connect(ui.radioButton_giftBox, &QRadioButton::clicked, this, &rGiftPanel::sltGiftBoxTabToggled);
    rGiftManager::getInstance()->updateGiftBoxs();
}

void rGiftPanel::initUserCombo()
{
    QComboBox* combo = ui.comboBox_user;
    combo->setItemDelegate(new rSendGiftDelegate(combo));
    setUpComboPopup(combo->view(), 147);
    m_avatarLabel = new QLabel(combo);
    m_avatarLabel->setObjectName(QStringLiteral("label_userAvatar"));
    m_avatarLabel->setGeometry(4, 2, 20, 20);
    m_avatarLabel->setStyleSheet(QStringLiteral("QLabel { border-radius:10px; }"));
    m_avatarLabel->setScaledContents(true);
    m_avatarLabel->show();
    m_nameLabel = new QLabel(combo);
    m_nameLabel->setObjectName(QStringLiteral("label_userName"));
    m_nameLabel->setGeometry(30, 0, 55, combo->height());
    m_nameLabel->setStyleSheet(QStringLiteral("QLabel { font:11px Microsoft YaHei UI; color:white;}"));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A nickname is the user's own text: shown as it stands, never as markup.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->show();

    // Queued, so the labels are updated after the code that changes the combo has returned. While
    // updateUserCombo() refills the list, the slot runs later and reads its item text from the
    // finished list.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &rGiftPanel::onUserIndexChanged,
        Qt::QueuedConnection);
    // Direct, unlike the connection above: m_strSelectUserId follows the combo at once, while the
    // labels and sigSelectedSendUser lag until the event loop runs. The text is the user id
    // itself.
    connect(combo, &QComboBox::currentTextChanged, this, &rGiftPanel::setSelectUser);
    // While a gift goes to everybody, no single recipient may appear chosen, so the avatar and
    // name are taken off the combo and come back when the status turns false.
    connect(rGiftManager::getInstance(), &rGiftManager::sigSelectedSendAll, this, [this](bool status, QString) {
        m_avatarLabel->setVisible(!status);
        m_nameLabel->setVisible(!status);
    });
}

// Shows the recipient on the two labels and announces the id to the rest of the gift code. Index
// -1, left by clearing the combo, blanks both labels and announces an empty id, meaning no
// recipient.
void rGiftPanel::onUserIndexChanged(int index)
{
    if (index < 0) {
        m_avatarLabel->clear();
        m_nameLabel->clear();
        emit rGiftManager::getInstance()->sigSelectedSendUser(QString());
        return;
    }
    const QString userId = ui.comboBox_user->itemText(index);
    const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getUserInfo(userId);
    // With no information on the user, the bare id stands in for the name. The method ends here,
    // so the avatar is left alone and no sigSelectedSendUser goes out.
    if (!info) {
        m_nameLabel->setText(userId);
        return;
    }
    QPixmap avatar;
    QString name;
    // A cloaked user appears with a stock picture and a stock text, so the nickname and portrait
    // are not revealed. The real id still goes out below, since the gift has to reach that user.
    if (info->m_cloak) {
        avatar = QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png"));
        name = QStringLiteral("身披勇士斗篷的用户");
    } else {
        const QString path = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
        avatar = rrUtility::checkImageSize(path, QSize(20, 20), true);
        name = info->getNickName();
    }
    m_avatarLabel->setPixmap(rrUtility::generatePixmap(avatar, QSize(20, 20), 20));
    // The label is 55 px wide; a longer name is cut and ends in an ellipsis instead of being
    // clipped in the middle of a character.
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, m_nameLabel->width()));
    emit rGiftManager::getInstance()->sigSelectedSendUser(userId);
}

void rGiftPanel::setSelectUser(const QString& userId)
{
    m_strSelectUserId = userId;
    qInfo() << "设置送礼对象" << userId;
}

void rGiftPanel::onSendAllToggled(bool checked)
{
    // The send-to-all box has no effect yet: m_bSendAll stays false.
    Q_UNUSED(checked);
}

void rGiftPanel::onCanSendAll(bool status)
{
    Q_UNUSED(status);
    ui.frame_sendAll->hide();
}

// Picks a recipient from the entries already in the combo. An empty id changes nothing. An id that
// is not listed, such as a user who has left the room, clears the send-to-all box but keeps the
// current entry.
void rGiftPanel::selectUser(const QString& userId)
{
    if (userId.isEmpty()) {
        return;
    }
    ui.checkBox_all->setChecked(false);
    // The whole id has to match: looking for "12" must not pick the user "123".
    const int index = ui.comboBox_user->findText(userId, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        ui.comboBox_user->setCurrentIndex(index);
    }
}

// Lists the room's members without the local user, who is not offered as a recipient. After
// clear(), the first added item becomes current by itself, so a non-empty list has a recipient
// even if selectUser() then finds nothing.
void rGiftPanel::updateUserCombo()
{
    ui.comboBox_user->clear();
    QVector<QString> members = rRoomInfoManager::getInstance()->getMemberIds(config("roomId"));
    members.removeAll(config("userId"));
    const QStringList anchors = RLiveMgr::getInstance()->getLiveAnchorIds();
    sortUsersByList(members, anchors.toVector());
    for (const QString& userId : qAsConst(members)) {
        ui.comboBox_user->addItem(userId);
    }
}

// Opens the panel on a tab for a recipient. Tabs 1 to 4 mean package, classic, stamp and
// privilege; another number keeps the tab that was last checked. The requests are sent first and
// their answers refill the pages through signals, possibly after the window is on the screen.
void rGiftPanel::showPanel(int tab, const QString& userId)
{
    ui.widget_anonymous->requestAnonymousStatus();
    rUserInfoManager::getInstance()->requestWallet();
    rGiftManager* gifts = rGiftManager::getInstance();
    gifts->updateWeekStarTag();
    gifts->updateBagGoodsInfo();

    m_pClassicScroll->selectGift(1);
    ui.checkBox_all->setChecked(false);
    switch (tab) {
    case 1:
        ui.radioButton_package->setChecked(true);
        break;
    case 2:
        ui.radioButton_gift->setChecked(true);
        break;
    case 3:
        ui.radioButton_stamp->setChecked(true);
        break;
    case 4:
        ui.radioButton_noble->setChecked(true);
        break;
    default:
        break;
    }
    updateStamps();
    updateStampRedPoint();
    // The list has to be rebuilt before selectUser(), which searches the entries of the combo and
    // adds none.
    updateUserCombo();
    selectUser(userId);
    updateNobleTab();
    // The window takes its size from the pages before it is first created.
    layout()->activate();
    peltra::present(this);

    m_luckyBagMgr->resetAll();
    // The popups are placed in screen coordinates derived from the panel, so this waits until the
    // window has been presented.
    moveLuckyBags();
    m_luckyBagMgr->refreshAll();
    RDataTableMgr::getInstance()->loadGiftTable();
    gifts->updateGiftBoxs();
}

// Refills a page with the gifts assigned to one tab that are valid now. The result is false for a
// null page or when no gift qualified, which callers use to hide a tab that would be empty.
bool rGiftPanel::fillTabGifts(rGiftScroll* page, int panelTab)
{
    if (!page) {
        return false;
    }
    page->clearGifts();
    bool added = false;
    RGiftListMgr* table = RGiftListMgr::getInstance();
    // Read once, so the whole list is judged at the same moment and a gift expiring during the
    // loop cannot split the result.
    const qint64 now = serverTime();
    for (const RGiftInfo& gift : table->getGiftList()) {
        if (gift.panelTab == panelTab && table->checkGiftValid(gift.giftId, now)) {
            page->addGift(gift.giftId, GiftSendDiamond);
            added = true;
        }
    }
    return added;
}

// In the gift table panelTab 1 belongs to this page, 3 to the luxury page, 5 to the gift box page
// and 0 to the classic one. Without a valid gift the tab disappears; a later update can bring it
// back.
void rGiftPanel::updateActivityGifts()
{
    ui.radioButton_activity->setVisible(fillTabGifts(m_pActivityScroll, 1));
}

void rGiftPanel::updateBlindBoxGifts()
{
    if (m_pBlindBoxScroll) {
        ui.radioButton_bindbox->setVisible(fillTabGifts(m_pBlindBoxScroll, 2));
    }
}

void rGiftPanel::updateLuxuryGifts()
{
    ui.radioButton_luxury->setVisible(fillTabGifts(m_pLuxuryScroll, 3));
}

// Runs on gift list and label updates and once when the page is created. The box data is requested
// again after the refill, because the new entries get their prices through updateGiftBoxPrices()
// when sigGiftBoxInfoUpdate arrives.
void rGiftPanel::updateGiftBoxGifts()
{
    if (!m_pGiftBoxScroll) {
        return;
    }
    fillTabGifts(m_pGiftBoxScroll, 5);
    m_pGiftBoxScroll->selectGift(1);
    rGiftManager::getInstance()->updateGiftBoxs();
}

// Rebuilds the classic page from the table. A gift needs kind 0, 1 or 3 as well as panelTab 0:
// kind 1 with panelTab 3 goes to the luxury page and not here, and kind 2 with panelTab 0 is left
// out.
void rGiftPanel::updateClassicGifts()
{
    qInfo() << "更新普通礼物";
    m_pClassicScroll->clearGifts();
    m_pClassicScroll->addFreeGift();
    const QString freeGift = rGiftManager::freeGiftId();
    RGiftListMgr* table = RGiftListMgr::getInstance();
    const qint64 now = serverTime();
    for (const RGiftInfo& gift : table->getGiftList()) {
        // The free gift was added separately above and would appear twice. Prank gifts have a page
        // of their own.
        if (gift.giftId == freeGift || prankGiftIds().contains(gift.giftId)) {
            continue;
        }
        if ((gift.giftKind == 0 || gift.giftKind == 1 || gift.giftKind == 3) && gift.panelTab == 0
            && table->checkGiftValid(gift.giftId, now)) {
            m_pClassicScroll->addGift(gift.giftId, GiftSendDiamond);
        }
    }
    m_pClassicScroll->selectGift(1);
}

// Takes its gifts from the fixed id list of prankGiftIds() and not from panelTab, so the order on
// the page is the order of that list. If none of them is valid the tab is hidden.
void rGiftPanel::updatePrankGifts()
{
    qInfo() << "更新整蛊礼物";
    m_pPrankScroll->clearGifts();
    m_pPrankScroll->showDefaultPage();
    bool added = false;
    RGiftListMgr* table = RGiftListMgr::getInstance();
    const qint64 now = serverTime();
    for (const QString& giftId : prankGiftIds()) {
        if (table->checkGiftValid(giftId, now)) {
            m_pPrankScroll->addPrankGift(giftId, GiftSendDiamond);
            added = true;
        }
    }
    ui.radioButton_prank->setVisible(added);
}

// Runs when the manager reports new bag contents, which showPanel() requests on each opening. The
// default page is put up after clearing, so an empty bag is not left without a page.
void rGiftPanel::updatePackage()
{
    qInfo() << "更新包裹";
    m_pPackageScroll->clearGifts();
    m_pPackageScroll->showDefaultPage();
    const QString freeGift = rGiftManager::freeGiftId();
    const QVector<RBagGoodsInfo> goods = rGiftManager::getInstance()->getBagGoodsInfos();
    for (const RBagGoodsInfo& item : goods) {
        // Entries without an id are skipped, and so is the free gift, which has its place on the
        // classic page.
        if (!item.goodsId.isEmpty() && item.goodsId != freeGift) {
            m_pPackageScroll->addBagGoods(item);
        }
    }
}

void rGiftPanel::updateStamps()
{
    qInfo() << "更新印章";
    // This merely asks for the configuration. The page is filled in sltUpdateStampGiftPanel() once
    // the manager emits sigStampGiftUpdate.
    rGiftManager::getInstance()->updateStampConfig();
}

void rGiftPanel::sltUpdateStampGiftPanel()
{
    if (!m_pStampScroll) {
        return;
    }
    // The signal can come several times while the panel lives; without clearing, the stamps would
    // pile up.
    m_pStampScroll->clearStamps();
    const QList<StampInfo> stamps = rGiftManager::getInstance()->getStampInfos();
    for (const StampInfo& stamp : stamps) {
        m_pStampScroll->addStamp(stamp);
    }
}

// Decides whether the privilege tab is offered. The value "0" switches it off without asking the
// server; with another value, an empty one included, the tab follows the list that the server
// returns.
void rGiftPanel::updateNobleTab()
{
    if (RPublicConfigMgr::getInstance()->getInfoByDefine(kNobleTabDefine).configValue == QLatin1String("0")) {
        ui.radioButton_noble->hide();
        return;
    }
    // The answer may come after the panel has been destroyed. The guarded pointer is then null and
    // the callback does nothing, where a captured this would dangle.
    const QPointer<rGiftPanel> self(this);
    rGiftManager::getInstance()
        ->updateAuthorityGiftList()
        .then([self] {
            if (self) {
                self->ui.radioButton_noble->setVisible(self->m_pAdvancedScroll->refreshGiftList() > 0);
            }
        })
        .fail([] {
            // The tab stays as it was.
        });
}

// Compares the mark this user has seen with the current one. With 3 stored and 4 configured, 3 < 4
// shows the dot; opening the stamp tab stores 4, and 4 < 4 keeps it hidden until the configured
// number rises again. The mark is filed under the user id, so accounts on one PC do not share it.
void rGiftPanel::updateStampRedPoint()
{
    const QVariant seen
        = RLiveMgr::getInstance()->m_tempSettings.value(config("userId"), QStringLiteral("StampRed"), 0);
    ui.label_stamp_red->setVisible(seen.toInt() < stampMark());
}

bool rGiftPanel::clearStampRedPoint()
{
    // isVisible() is also false while a parent is hidden. The mark is thus stored when the dot was
    // really on the screen, and the result tells whether that happened.
    if (!ui.label_stamp_red->isVisible()) {
        return false;
    }
    RLiveMgr::getInstance()->m_tempSettings.setValue(config("userId"), QStringLiteral("StampRed"), stampMark());
    ui.label_stamp_red->hide();
    return true;
}

// Centres a popup over the frame with a gap of 6 px. For a 300 x 120 popup and a 370 px frame at y
// = 1, x is (370 - 300) / 2 = 35 and the top lies at 1 - 126 = -125 from the panel, so the popup
// ends at -5. A popup wider than the frame gets a negative x and overhangs both sides.
void rGiftPanel::moveAbovePanel(QWidget* widget)
{
    if (!widget) {
        return;
    }
    const QPoint local((ui.frame->width() - widget->width()) / 2, ui.frame->y());
    QPoint global = mapToGlobal(local);
    global.ry() -= widget->height() + 6;
    // The position is a screen coordinate, which move() understands for a window; a widget
    // embedded in the panel would end up in the wrong place.
    widget->move(global);
}

void rGiftPanel::moveLuckyBags()
{
    if (!m_luckyBagMgr) {
        return;
    }
    for (rLuckyBagBase* bag : m_luckyBagMgr->luckyBags()) {
        moveAbovePanel(bag);
    }
}

void rGiftPanel::moveGiftBoxPanel()
{
    if (m_pGiftBoxPanel) {
        moveAbovePanel(m_pGiftBoxPanel);
    }
}

void rGiftPanel::closeLuckyBags()
{
    if (m_luckyBagMgr) {
        m_luckyBagMgr->closeAll();
    }
}

// Serves the pages other than the gift box page. Two kinds of popup are settled one after the
// other: the lucky bag popup registered for the gift, and the strip for gifts of the lucky bag
// family. What does not belong to the new gift is closed or hidden, so no explanation of an
// earlier gift remains.
void rGiftPanel::sltGiftClicked(QString id)
{
    if (m_luckyBagMgr) {
        if (m_luckyBagMgr->hasGift(id)) {
            if (rLuckyBagBase* bag = m_luckyBagMgr->luckyBagForGift(id)) {
                moveAbovePanel(bag);
            }
        } else {
            m_luckyBagMgr->closeAll();
        }
    }
    if (m_pGiftBoxPanel) {
        if (isGiftBoxGift(id)) {
            m_pGiftBoxPanel->setPanelMode(rGiftBoxPanel::LuckyBagMode);
            // No name or count is known here; in this mode the id has to be enough, just as
            // showLuckyBagInfo() takes nothing else.
            m_pGiftBoxPanel->showBoxInfo(id, QString(), 0);
            moveGiftBoxPanel();
            m_pGiftBoxPanel->show();
        } else {
            m_pGiftBoxPanel->hide();
        }
    }
}

// Family 7 marks the gifts for which sltGiftClicked() opens the strip in LuckyBagMode. The boxes
// of the gift box page are not recognised this way but looked up with getGiftBoxInfo().
bool rGiftPanel::isGiftBoxGift(const QString& giftId)
{
    return RGiftListMgr::getInstance()->checkGiftFamilyEq(giftId, 7);
}

bool rGiftPanel::compareIdDescending(const QString& a, const QString& b)
{
    return b.toInt() < a.toInt();
}

// Creates the page at the first click and merely shows it afterwards. The connections are made
// once, inside the block; outside it, each click would add another set and the slots would run
// several times.
void rGiftPanel::sltGiftBoxTabToggled()
{
    if (!m_pGiftBoxScroll) {
        m_pGiftBoxScroll = new rGiftScroll(this);
        ui.stackedWidget->addWidget(m_pGiftBoxScroll);
        connect(RGiftListMgr::getInstance(), &RGiftListMgr::sigDownloadImages, this, &rGiftPanel::updateGiftBoxGifts);
        connect(RGiftLabelMgr::getInstance(), &RGiftLabelMgr::sigUpdate, this, &rGiftPanel::updateGiftBoxGifts);
        // A connection made while clicked is being emitted does not take part in that emission, so
        // this starts with the second click. The first needs no clean-up, as the page is filled
        // with valid gifts just below.
        connect(ui.radioButton_giftBox, &QRadioButton::clicked, m_pGiftBoxScroll, &rGiftScroll::removeExpiredGifts);
        connect(m_pGiftBoxScroll, &rGiftScroll::sigGiftClicked, this, &rGiftPanel::sltGiftBoxClicked);
        connect(rGiftManager::getInstance(), &rGiftManager::sigGiftBoxInfoUpdate, m_pGiftBoxScroll,
            &rGiftScroll::updateGiftBoxPrices);
        // Filled after the connections are in place, so the price update that follows its request
        // reaches the new page.
        updateGiftBoxGifts();
    }
    ui.frame_sendAll->hide();
    ui.stackedWidget->setCurrentWidget(m_pGiftBoxScroll);
    m_pGiftBoxScroll->selectGift(1);
}

void rGiftPanel::sltGiftBoxClicked(QString id)
{
    if (!m_pGiftBoxPanel) {
        return;
    }
    const GiftBoxInfo box = rGiftManager::getInstance()->getGiftBoxInfo(id);
    // An empty giftId in the result means the manager holds no box for this id. The strip is
    // hidden so that it does not go on showing the previous box.
    if (box.giftId.isEmpty()) {
        m_pGiftBoxPanel->hide();
        return;
    }
    m_pGiftBoxPanel->setPanelMode(rGiftBoxPanel::GiftBoxMode);
    m_pGiftBoxPanel->showBoxInfo(id, box.giftName, box.giftBoxGiftInfos.size());
    // Content first, then position, then show: the position is computed from the strip's size, and
    // a strip moved after being shown would be seen jumping.
    moveGiftBoxPanel();
    m_pGiftBoxPanel->show();
}

void rGiftPanel::sltGiftBoxInfoUpdate()
{
    ui.radioButton_giftBox->setVisible(rGiftManager::getInstance()->isGiftBoxTabVisible());
}

// The strip belongs to the gift box page and goes when another page comes up. Before the first
// click on that tab there is no such page, and the strip is left to sltGiftClicked().
void rGiftPanel::sltStackWidCurrentChanged(int idx)
{
    if (m_pGiftBoxScroll && m_pGiftBoxPanel && ui.stackedWidget->widget(idx) != m_pGiftBoxScroll) {
        m_pGiftBoxPanel->hide();
    }
}

void rGiftPanel::showHornRandom(const QString& giftId)
{
    m_hornRandom.requestDefaultContent(giftId);
    m_hornRandom.show();
    m_hornRandom.raise();
}

// Tells whether activation went to one of the panel's own popups. The answer is also false when
// the panel itself is active, so event() tests for that separately.
bool rGiftPanel::ownsActiveWindow() const
{
    QWidget* active = QApplication::activeWindow();
    if (!active || active == this) {
        return false;
    }
    if (m_luckyBagMgr && m_luckyBagMgr->activeLuckyBag()) {
        return true;
    }
    return active == m_pGiftBoxPanel || active == &m_hornRandom || isAncestorOf(active);
}

// A lucky bag popup lost activation. If it went to the panel or came back to the popup, both stay
// open; otherwise the user has turned elsewhere and the two close together.
void rGiftPanel::sltLucktBagDeactive(rLuckyBagBase* pWid)
{
    // A popup that was hidden (another gift chosen) lost the activation with
    // its window: the user did not leave the panel.
    if (pWid && !pWid->isVisible()) {
        return;
    }
    QWidget* active = QApplication::activeWindow();
    if (active != this && active != pWid) {
        if (pWid) {
            pWid->close();
        }
        close();
    }
}

// The same decision for the strip: activation passing between strip and panel keeps both, and
// activation going elsewhere closes both.
void rGiftPanel::sltGiftBoxPanelDeactive()
{
    // Hidden by a tab change: not the user leaving the panel.
    if (!m_pGiftBoxPanel || !m_pGiftBoxPanel->isVisible()) {
        return;
    }
    QWidget* active = QApplication::activeWindow();
    if (active != this && active != m_pGiftBoxPanel) {
        if (m_pGiftBoxPanel) {
            m_pGiftBoxPanel->close();
        }
        close();
    }
}

void rGiftPanel::showCheckedTab()
{
    for (QRadioButton* tab : ui.fram_button->findChildren<QRadioButton*>()) {
        // A checked tab may be hidden, for instance when its gifts ran out. It is skipped, since
        // scrolling to a hidden widget would move the strip to a meaningless place.
        if (tab->isChecked() && tab->isVisible()) {
            ui.scrollArea->ensureWidgetVisible(tab, 0, 0);
            return;
        }
    }
}

bool rGiftPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The call is deferred because the layout may not yet have placed the tabs when the resize
    // event is seen. The event itself is passed on untouched.
    if (watched == ui.scrollAreaWidgetContents && event->type() == QEvent::Resize) {
        QTimer::singleShot(0, this, &rGiftPanel::showCheckedTab);
    }
    return QWidget::eventFilter(watched, event);
}

// Makes the panel behave like a popup that closes when the user turns to another window, while its
// own popups may take the activation without closing it.
bool rGiftPanel::event(QEvent* event)
{
    if (event->type() == QEvent::Show) {
        QTimer::singleShot(0, this, &rGiftPanel::showCheckedTab);
    }
    if (event->type() == QEvent::WindowDeactivate) {
        if (ownsActiveWindow()) {
            return QWidget::event(event);
        }
        // With the panel as context object, the call is dropped if the panel is destroyed before
        // the timer fires.
        QTimer::singleShot(0, this, [this] {
            // Activation may pass through no window at all on its way to
            // one of ours: look again once it has settled.
            if (QApplication::activeWindow() == this || ownsActiveWindow()) {
                return;
            }
            close();
            closeLuckyBags();
            // closeEvent() takes care of the lucky bags but not of the strip, so the strip is
            // closed here.
            if (m_pGiftBoxPanel && m_pGiftBoxPanel->isVisible()) {
                m_pGiftBoxPanel->close();
            }
        });
        return true;
    }
    return QWidget::event(event);
}

void rGiftPanel::wheelEvent(QWheelEvent* event)
{
    // The geometry of the scroll area is relative to ui.frame, its parent, so the pointer position
    // is brought into the same coordinates before the test.
    const QPoint inFrame = ui.frame->mapFromGlobal(event->globalPosition().toPoint());
    if (!ui.scrollArea->geometry().contains(inFrame)) {
        return;
    }
    QScrollBar* bar = ui.scrollArea->horizontalScrollBar();
    // Turns a vertical wheel into horizontal scrolling: a negative delta, the wheel turned towards
    // the user, moves the strip on to later tabs. One event makes one single step, however large
    // the delta is.
    bar->triggerAction(
        event->angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

// The popups do not follow the panel by themselves, being placed in screen coordinates. Lucky bags
// are moved even while hidden, so they are in place when shown; the strip is positioned before
// each show and needs this only while visible.
void rGiftPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    moveLuckyBags();
    if (m_pGiftBoxPanel && m_pGiftBoxPanel->isVisible()) {
        moveGiftBoxPanel();
    }
}

void rGiftPanel::closeEvent(QCloseEvent* event)
{
    // Clearing a filled combo resets m_strSelectUserId to an empty id at once and queues
    // onUserIndexChanged(-1), which announces that nobody is selected. The recipient therefore
    // does not outlive the window, and showPanel() builds the list anew.
    ui.comboBox_user->clear();
    closeLuckyBags();
    QWidget::closeEvent(event);
}
