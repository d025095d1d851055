/*
 * Lets a viewer choose one prank from an anchor's menu and send the gift for it. loadPrankItems
 * rebuilds the window from the live manager's model: one tile per item and, above the tiles, the
 * popular and recommended lists when they have entries. The window holds a single choice, a tile
 * by index or a list entry by prank id, and the slot that records it signals the tiles and the
 * lists so that they can update their marks. sltSendPrankMenu checks the choice, sends the gift,
 * and posts the chat line once the gift has gone through.
 */
#include "room/prank/RNewPrankMenuWidget.h"

#include "activity/rCloakPopup.h"
#include "live/manager/RLiveMgr.h"
#include "membership/RGuardPrompt.h"
#include "rglobal/RGiftListMgr.h"
#include "rglobal/RSystemConfigMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/gift/rGiftManager.h"
#include "room/prank/PrankItemLook.h"
#include "room/prank/rNewPrankModel.h"
#include "room/prank/rPrankList.h"
#include "service/users/rPhoneBinding.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/FlowLayout.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/Present.h"
#include "widgets/SkinStyle.h"
#include "widgets/WindowPolicy.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// The same room is used for each tile, although a tile may be 264 to 422 pixels wide, so whether
// its labels wrap depends on the texts alone.
const int kTileRoom = 396;

void setSendOpacity(QPushButton* send, qreal opacity)
{
    // A widget holds one graphics effect and deletes the old one when a new one is set, so
    // repeated calls do not pile effects up.
    auto* effect = new QGraphicsOpacityEffect(send);
    effect->setOpacity(opacity);
    send->setGraphicsEffect(effect);
}

// Hands back two widgets: the holder as the result and the radio button through the pointer.
// Hiding the holder hides the whole tab. It has no parent until a layout takes it.
QWidget* tabHolder(const QString& name, QRadioButton** button, const QString& buttonName, const QString& text)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    holder->setFixedSize(108, 32);
    *button = new QRadioButton(text, holder);
    (*button)->setObjectName(buttonName);
    (*button)->setGeometry(0, 0, 108, 32);
    (*button)->setCursor(Qt::PointingHandCursor);
    return holder;
}

QVBoxLayout* sidePage(QStackedWidget* stack, const QString& name, const QString& layoutName)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->setObjectName(layoutName);
    column->setSpacing(0);
    column->setContentsMargins(12, 0, 12, 10);
    // The stack becomes the page's owner here, and the order of these calls fixes the page
    // indices. The column returned is where buildSideLists puts its list.
    stack->addWidget(page);
    return column;
}

} // namespace

// ---------------------------------------------------------------- tile

RNewPrankShowItem::RNewPrankShowItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RNewPrankShowItem"));
    setWindowFlags(Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    resize(264, 46);
    setMinimumSize(264, 46);
    setMaximumWidth(422);
    setStyleSheet(QStringLiteral("#label_text, #label_number { font: 16px \"微软雅黑\"; color: white; }\n"
                                 "#label_price { font: 14px \"微软雅黑\"; color: rgba(255, 255, 255, 123); }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_bg = new QWidget(this);
    m_bg->setObjectName(QStringLiteral("widget_bg"));
    m_bg->setAttribute(Qt::WA_StyledBackground);
    m_bg->setCursor(Qt::PointingHandCursor);
    outer->addWidget(m_bg);
    auto* lines = new QVBoxLayout(m_bg);
    lines->setSpacing(0);
    lines->setContentsMargins(14, 1, 16, 1);
    // The callback reads m_index when the click happens, so it reports the index last given to
    // setPrankInfo.
    m_form = new prankitem::ItemForm(this, m_bg, prankitem::addRows(m_bg, lines, QStringLiteral("widget_second"), 0),
        [this] { emit sigOnePrankItemSelected(m_index); });
}

RNewPrankShowItem::~RNewPrankShowItem() = default;

void RNewPrankShowItem::setPrankInfo(const NewPrankInfo& info, int index)
{
    // This index is the tile's identity in both directions: it goes out with a click and is
    // compared when the window announces the choice.
    m_index = index;
    m_form->show(info, kTileRoom);
}

void RNewPrankShowItem::sltHasPrankItemSelected(int index)
{
    // Each tile gets the same announcement. Index 3 lights the tile numbered 3 and puts out the
    // others; -2 matches no tile and puts out all but the withdrawn ones, which keep their look.
    m_form->setLit(index == m_index);
}

// ---------------------------------------------------------------- menu

RNewPrankMenuWidget::RNewPrankMenuWidget(QWidget* parent)
    : QWidget(parent)
    , m_explain(nullptr)
{
    setObjectName(QStringLiteral("RNewPrankMenu"));
    setWindowTitle(QStringLiteral("整蛊菜单"));
    setFixedSize(496, 700);
    auto* shell = new FramelessShell(
        this, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    // Dragged by the title band.
    shell->dragBy(QRect(0, 21, width(), 114));
    // (Its own button minimises it.)
    peltra::minimisedByItself(this);
    setStyleSheet(QStringLiteral(
        "#frame { background: rgba(104, 30, 255, 1); border-radius: 30px; }\n"
        "#widget_mainCener { border-radius: 24px; border: 2px solid #FCD500; background: #2259DF; }\n"
        "#scrollArea, #scrollAreaWidget { border: none; background: transparent; }\n"
        "QLabel { font: 16px \"微软雅黑\"; color: white; }\n"
        "#radioButton_popular, #radioButton_recommend { font: 15px \"微软雅黑\"; padding-left: 23px; "
        "border-radius: 15px; border: 3px solid #0D0C1A; color: white; background: #7149FF; }\n"
        "#radioButton_popular:checked, #radioButton_recommend:checked { color: black; background: #FCCF00; }\n"
        "#radioButton_popular::indicator, #radioButton_recommend::indicator { width: 0px; height: 0px; "
        "image: none; border: none; background: transparent; }"));

    auto* frameMain = new QFrame(this);
    frameMain->setObjectName(QStringLiteral("frame_main"));
    frameMain->setGeometry(0, 35, 496, 566);
    auto* frame = new QFrame(frameMain);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 496, 566);
    frame->setFixedSize(496, 566);

    auto* buttons = new QWidget(frame);
    buttons->setObjectName(QStringLiteral("widget_button"));
    buttons->setGeometry(0, 16, 486, 26);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setSpacing(12);
    buttonRow->setContentsMargins(0, 0, 12, 0);
    buttonRow->addStretch();
    auto* minButton = new QPushButton(buttons);
    minButton->setObjectName(QStringLiteral("pushButton_min"));
    minButton->setToolTip(QStringLiteral("最小化"));
    minButton->setFixedSize(26, 26);
    minButton->setCursor(Qt::PointingHandCursor);
    minButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-image: url(:/Prank/Prank/ic_zxh.png); }\n"
                       "QPushButton:hover { border-image: url(:/Activity/newPrankMenu/ic_zgzxh1.png); }"));
    auto* closeButton = new QPushButton(buttons);
    closeButton->setObjectName(QStringLiteral("pushButton_close"));
    closeButton->setToolTip(QStringLiteral("关闭"));
    closeButton->setFixedSize(26, 26);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-image: url(:/Prank/Prank/ic_gb.png); }\n"
                       "QPushButton:hover { border-image: url(:/Activity/newPrankMenu/ic_zggb1.png); }"));
    buttonRow->addWidget(minButton);
    buttonRow->addWidget(closeButton);

    m_sendButton = new QPushButton(QStringLiteral("发 送"), frame);
    m_sendButton->setObjectName(QStringLiteral("pushButton_send"));
    m_sendButton->setGeometry(94, 487, 308, 65);
    m_sendButton->setCursor(Qt::PointingHandCursor);
    m_sendButton->setStyleSheet(QStringLiteral("QPushButton { font: 20px \"微软雅黑\"; color: black; border: none; "
                                               "border-image: url(:/Activity/newPrankMenu/zgfasong_icon.png); }"));

    auto* center = new QWidget(frame);
    center->setObjectName(QStringLiteral("widget_mainCener"));
    center->setAttribute(Qt::WA_StyledBackground);
    center->setGeometry(17, 63, 464, 412);
    auto* explain = new QPushButton(QStringLiteral("玩法介绍"), center);
    explain->setObjectName(QStringLiteral("pushButton_explain"));
    // 388 + 74 ends at 462, right against the centre box's 2 pixel border, which is why this
    // button has no right border and rounds only its left corners.
    explain->setGeometry(388, 20, 74, 31);
    explain->setCursor(Qt::PointingHandCursor);
    explain->setStyleSheet(
        QStringLiteral("QPushButton { background: #FCCF00; border: 1px solid black; border-right: none; "
                       "border-top-left-radius: 15px; border-bottom-left-radius: 15px; "
                       "font: 14px \"微软雅黑\"; color: black; padding-left: 4px; }"));
    auto* centerBox = new QWidget(center);
    centerBox->setObjectName(QStringLiteral("widget_center"));
    centerBox->setGeometry(0, 55, 462, 340);
    centerBox->setFixedSize(462, 340);
    auto* centerLayout = new QVBoxLayout(centerBox);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    // Page 0 holds the menu and page 1 the notice for an empty one. loadPrankItems switches by
    // these numbers, so the order of the two addWidget calls matters.
    m_stack = new QStackedWidget(centerBox);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    centerLayout->addWidget(m_stack);

    auto* prankPage = new QWidget;
    prankPage->setObjectName(QStringLiteral("page_prank"));
    auto* prankPageLayout = new QVBoxLayout(prankPage);
    prankPageLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(prankPage);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the width of the viewport, so the flow layout wraps the tiles to it, and
    // only the vertical direction scrolls.
    scroll->setWidgetResizable(true);
    prankPageLayout->addWidget(scroll);
    auto* scrollWidget = new QWidget;
    scrollWidget->setObjectName(QStringLiteral("scrollAreaWidget"));
    auto* scrollColumn = new QVBoxLayout(scrollWidget);
    scrollColumn->setSpacing(0);
    scrollColumn->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(scrollWidget);

    m_otherList = new QWidget(scrollWidget);
    m_otherList->setObjectName(QStringLiteral("widget_otherList"));
    m_otherList->setFixedHeight(226);
    // Placed by geometry and not by a layout, so its height does not follow its content. Wherever
    // a list of another height comes to the front, this box and m_otherList have to be resized
    // together.
    m_sideBox = new QWidget(m_otherList);
    m_sideBox->setObjectName(QStringLiteral("widget_widget"));
    m_sideBox->setAttribute(Qt::WA_StyledBackground);
    m_sideBox->setGeometry(14, 23, 434, 185);
    m_sideBox->setStyleSheet(
        QStringLiteral("#widget_widget { background: #4D15C8; border-radius: 24px; border: 3px solid #0D0C1A; }"));
    auto* sideBoxLayout = new QVBoxLayout(m_sideBox);
    sideBoxLayout->setContentsMargins(4, 15, 4, 4);
    m_sideStack = new QStackedWidget(m_sideBox);
    m_sideStack->setObjectName(QStringLiteral("stackedWidget_otherList"));
    sideBoxLayout->addWidget(m_sideStack);
    // Popular is added first and so is page 0, recommended page 1; showSideList relies on this.
    m_popularLayout = sidePage(m_sideStack, QStringLiteral("page_popular"), QStringLiteral("verticalLayout_popular"));
    m_recommendLayout
        = sidePage(m_sideStack, QStringLiteral("page_recommend"), QStringLiteral("verticalLayout_recommend"));
    // Created after m_sideBox, and therefore drawn above it: the tabs cover y 8 to 40, while the
    // box begins at 23, so they sit across its upper edge.
    auto* radios = new QWidget(m_otherList);
    radios->setObjectName(QStringLiteral("widget_radiobutton"));
    radios->setGeometry(0, 8, 464, 32);
    auto* radioRow = new QHBoxLayout(radios);
    radioRow->setSpacing(20);
    radioRow->setContentsMargins(0, 0, 0, 0);
    radioRow->addStretch();
    m_popularTab = tabHolder(QStringLiteral("widget_popular"), &m_popularButton, QStringLiteral("radioButton_popular"),
        QStringLiteral("人气榜"));
    m_recommendTab = tabHolder(QStringLiteral("widget_recommend"), &m_recommendButton,
        QStringLiteral("radioButton_recommend"), QStringLiteral("推荐榜"));
    radioRow->addWidget(m_popularTab);
    radioRow->addWidget(m_recommendTab);
    radioRow->addStretch();
    // Runs before the toggled handlers are connected below, so it does not call showSideList while
    // there are no lists yet.
    m_popularButton->setChecked(true);
    scrollColumn->addWidget(m_otherList);

    auto* list = new QWidget(scrollWidget);
    list->setObjectName(QStringLiteral("widget_list"));
    m_flowLayout = new FlowLayout(0, 8, 12);
    m_flowLayout->setContentsMargins(20, 6, 20, 24);
    list->setLayout(m_flowLayout);
    scrollColumn->addWidget(list);
    // Takes the spare height, so that a few tiles stay at the top and are not spread over the
    // page.
    scrollColumn->addStretch();
    m_stack->addWidget(prankPage);

    auto* emptyPage = new QWidget;
    emptyPage->setObjectName(QStringLiteral("page_default"));
    auto* noStyle = new QWidget(emptyPage);
    noStyle->setObjectName(QStringLiteral("widget_noStyle"));
    noStyle->setFixedSize(428, 312);
    auto* emptyImage = new QLabel(noStyle);
    emptyImage->setObjectName(QStringLiteral("label_noStyle"));
    emptyImage->setGeometry(138, 63, 158, 115);
    emptyImage->setStyleSheet(QStringLiteral("border-image: url(:/Activity/newPrankMenu/ic_zgqst.png);"));
    auto* emptyText = new QLabel(QStringLiteral("主播暂未添加菜单，提醒一下笨笨的主播吧"), noStyle);
    emptyText->setObjectName(QStringLiteral("label_noTxt"));
    emptyText->setGeometry(89, 202, 266, 20);
    emptyText->setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\"; color: rgba(255, 255, 255, 50%);"));
    m_stack->addWidget(emptyPage);

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("label_title"));
    title->setGeometry(67, 0, 344, 138);
    title->setStyleSheet(QStringLiteral("border-image: url(:/Prank/Prank/ic_user_title.png);"));
    // Mouse events over the title picture go to what lies beneath it, as if it were not there.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(minButton, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(explain, &QPushButton::clicked, this, &RNewPrankMenuWidget::sltOpenPrankMenuExplain);
    connect(m_sendButton, &QPushButton::clicked, this, &RNewPrankMenuWidget::sltSendPrankMenu);

    m_rechargePrompt = new RGuardPromptFail(this);
    m_rechargePrompt->move(0, 0);
    // Covers the window whenever it is shown. The size is taken once, which is enough because the
    // window's size is fixed.
    m_rechargePrompt->resize(size());
    m_rechargePrompt->hide();
    connect(m_rechargePrompt, SIGNAL(sigPromptChongzhi()), this, SLOT(sltPromptChongzhi()), Qt::UniqueConnection);

    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    // Without the sheet the scroll bar simply keeps its default look.
    if (read) {
        QScrollBar* bar = scroll->verticalScrollBar();
        bar->setStyleSheet(sheet);
        bar->setProperty("single", 1);
        // The property is set after the sheet, and a style sheet does not look at a changed
        // property again by itself; polishing anew makes rules that select on it take effect.
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }

    // Radio buttons exclude each other by themselves only under the same parent. These two sit in
    // separate holders, so the group has to do it.
    m_tabGroup = new QButtonGroup(this);
    m_tabGroup->addButton(m_popularButton);
    m_tabGroup->addButton(m_recommendButton);
    m_tabGroup->setExclusive(true);
    connect(m_popularButton, &QRadioButton::toggled, this, [this](bool checked) {
        // A switch of tabs toggles both buttons, one off and one on. Acting on the checked one
        // alone lays the box out once.
        if (checked) {
            showSideList(1);
        }
    });
    connect(m_recommendButton, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            showSideList(2);
        }
    });
}

RNewPrankMenuWidget::~RNewPrankMenuWidget() = default;

void RNewPrankMenuWidget::showSideList(int type)
{
    // Type 1 is the popular list, and other values mean the recommended one. The heights were
    // stored by buildSideLists, as the lists are not measured again here. A list 160 high gives a
    // box of 185 and an outer widget of 210.
    const int height = type == 1 ? m_popularHeight : m_recommendHeight;
    m_sideStack->setCurrentIndex(type == 1 ? 0 : 1);
    m_sideBox->setFixedHeight(height + 25);
    m_otherList->setFixedHeight(height + 50);
}

// Can be called again on the same window: the old tiles and items go first, then the model is read
// afresh. The anchor id kept here is the receiver of the gift in sltSendPrankMenu.
void RNewPrankMenuWidget::loadPrankItems(const QString& anchorId)
{
    m_anchorId = anchorId;
    m_menuItems.clear();
    m_selectedIndex = -1;
    m_rechargePrompt->hide();
    for (RNewPrankShowItem* item : qAsConst(m_showItems)) {
        m_flowLayout->removeWidget(item);
        // deleteLater frees the tile only when control is back in the event loop, so it is taken
        // out of the layout and hidden at once, and the new tiles are not laid out around it.
        item->hide();
        item->deleteLater();
    }
    m_showItems.clear();

    rNewPrankModel* model = RLiveMgr::getInstance()->getNewPrankModel();
    // A missing model counts as an empty menu.
    const int count = model ? model->itemCount() : 0;
    if (count == 0) {
        m_stack->setCurrentIndex(1);
        m_sendButton->setEnabled(false);
        setSendOpacity(m_sendButton, 0.6);
        // Opens over the live window all the same, not in a screen corner.
        FramelessShell::centre(this);
        return;
    }
    m_stack->setCurrentIndex(0);
    m_sendButton->setEnabled(true);
    setSendOpacity(m_sendButton, 1.0);
    for (int i = 0; i < count; ++i) {
        const NewPrankInfo info = model->getPrankItemAt(i);
        auto* tile = new RNewPrankShowItem(nullptr);
        // The loop position serves three times: as the model's index, the tile's index and the
        // place in m_menuItems. A skipped item would have to be left out of all three alike, or a
        // click would pick another prank.
        tile->setPrankInfo(info, i);
        // The two connections close a circle: a clicked tile tells the window, and the window
        // tells all tiles, which is how the earlier one goes dark.
        connect(
            tile, SIGNAL(sigOnePrankItemSelected(int)), this, SLOT(sltOnePrankItemSelected(int)), Qt::UniqueConnection);
        connect(
            this, SIGNAL(sigHasPrankItemSelected(int)), tile, SLOT(sltHasPrankItemSelected(int)), Qt::UniqueConnection);
        m_flowLayout->addWidget(tile);
        m_showItems.append(tile);
        m_menuItems.append(info);
    }
    buildSideLists();
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    // The screen's own offset is added, so a screen that does not begin at 0 works too. On one
    // 1920 x 1080 at offset 0, x is (1920 - 496) / 2 = 712 and y is (1080 - 700) / 2 = 190.
    move((screen.width - width()) / 2 + screen.x, (screen.height - height()) / 2 + screen.y);
}

void RNewPrankMenuWidget::buildSideLists()
{
    m_sideLists.clear();
    // Used without a null check: loadPrankItems, the one caller, gets here only after the model
    // has reported at least one item.
    rNewPrankModel* model = RLiveMgr::getInstance()->getNewPrankModel();
    const int popular = model->getPopularList().size();
    const int recommended = model->getRecommendList().size();
    if (popular <= 0 && recommended <= 0) {
        m_otherList->hide();
        return;
    }
    // Creates a list of the given type, fills it, wires it both ways and puts it on its page. The
    // height is read at the end, once the items are loaded, and the caller stores it for later tab
    // switches.
    const auto makeList = [this](int type, QVBoxLayout* page) {
        auto* list = new rPrankList(nullptr);
        list->setListType(type);
        list->loadItems();
        connect(list, &rPrankList::sigItemSelectedHandler, this, &RNewPrankMenuWidget::sltItemSelectedInfo,
            Qt::UniqueConnection);
        connect(this, &RNewPrankMenuWidget::sigItemSelectedClear, list, &rPrankList::sigPrankItemSelectHandler,
            Qt::UniqueConnection);
        m_sideLists.add(list);
        page->addWidget(list);
        return list->height();
    };
    if (popular > 0) {
        m_popularHeight = makeList(1, m_popularLayout);
        m_popularTab->show();
        m_popularButton->setChecked(true);
        // Set directly, because checking a button that is already checked emits no toggled signal,
        // and then showSideList would not run.
        m_sideStack->setCurrentIndex(0);
    } else {
        m_popularTab->hide();
    }
    if (recommended > 0) {
        m_recommendHeight = makeList(2, m_recommendLayout);
        m_recommendTab->show();
        // The recommended tab comes to the front only when there is no popular list; with both
        // present the popular one wins.
        if (popular <= 0) {
            m_recommendButton->setChecked(true);
            m_sideStack->setCurrentIndex(1);
        }
    } else {
        m_recommendTab->hide();
    }
    // Must be the height of the list in front. With a popular list of 120 and a recommended one of
    // 200, the box becomes 145 and the outer widget 170, until the other tab is chosen.
    const int base = popular > 0 ? m_popularHeight : m_recommendHeight;
    m_sideBox->setFixedHeight(base + 25);
    m_otherList->setFixedHeight(base + 50);
    m_otherList->show();
}

NewPrankInfo RNewPrankMenuWidget::selectedPrankInfo() const
{
    // A choice from a side list is known by its id and looked up among the menu's items, so the
    // count and the gift come from the menu. An id that is not there yields an empty prank.
    if (m_selectedListType != 0) {
        for (const NewPrankInfo& info : m_menuItems) {
            if (info.id == m_selectedPrankId) {
                return info;
            }
        }
        return NewPrankInfo();
    }
    // The bounds also turn away the markers -1, set on loading, and -2, set while a side list
    // holds the choice.
    if (m_selectedIndex >= 0 && m_selectedIndex < m_menuItems.size()) {
        return m_menuItems.at(m_selectedIndex);
    }
    return NewPrankInfo();
}

void RNewPrankMenuWidget::sltOnePrankItemSelected(int index)
{
    // Type 0 means that the choice is a tile. All three fields are set before the signals go out,
    // so a receiver that asks the window finds the new choice.
    m_selectedListType = 0;
    m_selectedIndex = index;
    m_selectedPrankId.clear();
    emit sigHasPrankItemSelected(index);
    // The lists are created with types 1 and 2, so -2 with an empty id names no entry in either of
    // them.
    emit sigItemSelectedClear(-2, QString());
}

void RNewPrankMenuWidget::sltItemSelectedInfo(int index, QString prankId)
{
    // The index received here is kept as the list's type, not as a position. It must not be 0, or
    // the choice would be read as a tile.
    m_selectedListType = index;
    m_selectedPrankId = prankId;
    m_selectedIndex = -2;
    // Goes to both lists with the type and the id, so that each can tell whether the choice is its
    // own; the tiles are then cleared with -2.
    emit sigItemSelectedClear(index, prankId);
    emit sigHasPrankItemSelected(-2);
}

void RNewPrankMenuWidget::sltOpenPrankMenuExplain()
{
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    m_explain.move((screen.width - width()) / 2 + screen.x, (screen.height - height()) / 2 + screen.y);
    peltra::present(&m_explain);
}

void RNewPrankMenuWidget::sltPromptChongzhi()
{
    qInfo() << "RNewPrankMenuWidget::sltPromptChongzhi";
    RLiveMgr::trackDiamondEntry();
}

// The checks run in a fixed order: cloak, phone, a choice made, not the user's own room. Each of
// them returns while the button is still enabled. Once it has been disabled, each way out has to
// enable it again, as the branch for a withdrawn gift and the finally handler do.
void RNewPrankMenuWidget::sltSendPrankMenu()
{
    rUserInfoManager* users = rUserInfoManager::getInstance();
    if (users->isMyCloakOn()) {
        rCloakPopup prompt(this);
        const int answer = prompt.execWithText(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，送礼将自动关闭勇士斗篷，是否确认送礼？"),
            QStringLiteral("送礼"), QString());
        // Waits for the answer; Cancel alone stops the sending, and other answers turn the cloak
        // off and go on.
        if (answer == QDialogButtonBox::Cancel) {
            return;
        }
        users->updateWarriorCloak(false);
    }
    if (rPhoneBinding::isRequired(E_SysConfig_PrankNoPhone)) {
        rPhoneBinding::show();
        // Ends this attempt, so the user has to press send again afterwards.
        return;
    }
    const bool sideSelection = m_selectedListType != 0;
    // The two kinds of choice are tested differently: a list entry needs an id, a tile an index
    // within the menu. Right after loading, with type 0 and index -1, the tip is shown.
    if ((sideSelection && m_selectedPrankId.isEmpty())
        || (!sideSelection && (m_selectedIndex < 0 || m_selectedIndex >= m_menuItems.size()))) {
        MyMessageBox::showTip(QStringLiteral("你还没选想整蛊的项目哦!"));
        return;
    }
    if (RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) == m_anchorId) {
        MyMessageBox::showTip(QStringLiteral("不可以整蛊自己哦!"));
        return;
    }
    // Disabled before the request starts, so a second click cannot send the gift twice while the
    // first is under way.
    m_sendButton->setEnabled(false);
    const NewPrankInfo info = selectedPrankInfo();
    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Judged by the server's time, so a wrong clock on this computer does not matter.
    const bool valid = RGiftListMgr::getInstance()->checkGiftValid(info.giftId, mgr->getServerTime());
    qInfo() << "整蛊发送" << m_selectedIndex << info.id << info.prankContent << info.giftId << info.giftNum << valid;
    if (!valid) {
        MyMessageBox::showTip(QStringLiteral("该礼物已下架"));
        m_sendButton->setEnabled(true);
        return;
    }
    // The live window may replace this window while the gift is on its way.
    QPointer<RNewPrankMenuWidget> self(this);
    // The call returns before the gift has gone through, so the handlers hold their own copy of
    // the prank. The chat line follows a successful gift only, and it is sent even if this window
    // is gone by then, as only the close needs the window.
    rGiftManager::getInstance()
        ->sendGift(m_anchorId, info.giftId, 1, mgr->m_roomId, info.giftNum, info.id, QString())
        .then([self, info] {
            RLiveMgr::getInstance()->sendPrankMsg(info.prankContent);
            if (self) {
                self->close();
            }
        })
        .finally([self] {
            if (self) {
                self->m_sendButton->setEnabled(true);
            }
        })
        .fail([] {}); // the gift service has told the user
}

void RNewPrankMenuWidget::closeEvent(QCloseEvent* event)
{
    // The explanation is a window of its own without a parent, so it would stay on the screen if
    // it were not closed here.
    m_explain.close();
    QWidget::closeEvent(event);
}
