/*
 * Builds the add-friend window in the constructor and runs its searches through RLiveMgr. A click
 * on the search button goes through sltCheckSensitiveWord to startSearch, which empties the
 * current tab's model and asks for the first rows; scrolling a list to its end goes through
 * requestPage for more. Both result models come from RLiveMgr, whose sigUpdateSearchResult makes
 * the window choose between list and hint. m_searchType, 1 for users and 2 for anchors, decides
 * which model, list and delegate a search uses, and m_isLoading holds back further pages while a
 * request runs.
 */
#include "im/friends/rAddFri.h"

#include "live/manager/RLiveMgr.h"
#include "records/RSearchUserInfoModel.h"
#include "widgets/FramelessShell.h"
#include "widgets/MyMessageBox.h"
#include "widgets/RMonLayer.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// The # selectors match the object names given in the constructor, so renaming a widget there
// without changing its rule here drops its look with no error. The radio indicators are shrunk to
// zero size, which leaves the tabs as plain text.
const char* const kAddFriendStyle
    = "#frame{background-color: rgba(13, 12, 26, 1);border-radius: 4px;}"
      "#widget_top{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%),"
      " stop:1 rgba(230, 8, 234, 15%));border-top-left-radius: 4px;border-top-right-radius: 4px;}"
      "#widget_radioButton{background: transparent;}"
      "QRadioButton::indicator{width: 0px;height: 0px;border: none;image: none;background: transparent;}"
      "#radioButton_addFir{font-family: \"微软雅黑\";font-size: 16px;font-weight: bold;color: rgba(255, 255, 255, 1);"
      "padding-left: 28px;padding-bottom: 6px;}"
      "#radioButton_addAnchor{font-family: \"微软雅黑\";font-size: 16px;font-weight: bold;"
      "color: rgba(255, 255, 255, 0.55);padding-left: 18px;padding-bottom: 6px;}"
      "#pushButton_close{border-image: url(:/panel_close.png);border: none;}"
      "#pushButton_close:hover{background-color: rgba(255, 255, 255, 0.1);}"
      "#page_addFri, #page_addAnchor{background-color: rgba(59, 66, 79, 1);}"
      "#label_image_fri, #label_image_anchor{border-image: url(:/mainpanel/mainpanel/ic_qst_08.png);}"
      "#label_text_fri, #label_text_fri_anchor{font-family: \"微软雅黑\";font-size: 12px;"
      "color: rgba(255, 255, 255, 0.5);}"
      "#widget_searchLine{background-color: rgba(27, 26, 44, 1);border-radius: 16px;}"
      "#label_search{border-image: url(:/yyjy_ssxl_icon.png);}"
      "#lineEdit_search{font-family: \"微软雅黑\";font-size: 14px;color: rgba(255, 255, 255, 0.45);"
      "background: transparent;border: none;}"
      "#pushButton_search{font-family: \"微软雅黑\";font-size: 14px;color: #FFFFFF;border-radius: 16px;"
      "background-color: rgba(93, 62, 255, 1);}"
      "#pushButton_search:hover{background-color: rgba(22, 147, 255, 1);}"
      "#stackedWidget{background-color: rgba(13, 12, 26, 1);}"
      "#listView_fri, #listView_anchor{background-color: rgba(13, 12, 26, 1);border: none;outline: none;}"
      "#listView_fri::item:selected, #listView_fri::item:hover, #listView_anchor::item:selected,"
      " #listView_anchor::item:hover{background-color: rgba(0, 0, 0, 0.06);margin: 3 0 3 0;}";
// Set on the tab button itself. Qt prefers a widget's own sheet to one inherited from a parent, so
// this overrides the size and colour of the #radioButton rules above, while properties it leaves
// out, such as the left padding, still come from the window's sheet. A selected tab grows from 16
// to 18 pixels and turns fully white.
const char* const kSelectedTabText = "QRadioButton {font-size:18px;color: rgba(255, 255, 255, 1);}";
const char* const kUnselectedTab = "QRadioButton {border-image: url();font: 75 16px weiruanyahei;color: rgba(255, 255, "
                                   "255, 0.55);;}";

QWidget* sizedWidget(const QString& name, const QSize& size, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setFixedSize(size);
    return widget;
}

// Radio buttons that share a parent exclude each other, so both tabs must be made with the same
// parent. Checking one then unchecks the other, and both emit toggled.
QRadioButton* addTabButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* tab = new QRadioButton(text, parent);
    tab->setObjectName(name);
    tab->setFixedSize(100, 38);
    tab->setCursor(Qt::PointingHandCursor);
    return tab;
}

// One result page: the list over the hint shown while it has no rows.
QListView* resultPage(QWidget* page, const QString& listName, const QString& emptyName, const QString& imageName,
    const QString& textName, QWidget** empty, QLabel** text)
{
    // List and hint each take the full 360 pixels of the page, so only one of them should be
    // visible at a time. resetSearch and sltUpdateSearchResult do that switching. The page owns
    // everything made here; the hint and its label go back through the two pointer arguments
    // because their text and visibility change later.
    auto* column = new QVBoxLayout(page);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListView(page);
    list->setObjectName(listName);
    list->setFixedSize(534, 360);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(list);
    *empty = sizedWidget(emptyName, QSize(534, 360), page);
    column->addWidget(*empty);
    FramelessShell::label({ imageName, QRect(187, 20, 160, 117), {}, {}, true }, *empty);
    *text = FramelessShell::label(
        { textName, QRect(0, 164, 534, 17), {}, QStringLiteral("请输入ID或者昵称进行搜索"), true }, *empty);
    (*text)->setAlignment(Qt::AlignCenter);
    return list;
}

} // namespace

rAddFri::rAddFri(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addFriWidget"));
    setWindowTitle(QStringLiteral("添加好友"));
    // Fixed before the drag area is set below, because that reads width(). The 2 pixel margins
    // around the frame leave 534 by 500 of the 538 by 504.
    setFixedSize(538, 504);
    auto* shell = new FramelessShell(this,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint,
        FramelessShell::Translucent);
    m_frame = shell->addFrame({ QStringLiteral("frame") }, QMargins(2, 2, 2, 2), QStringLiteral("gridLayout"));
    m_frame->setFixedSize(534, 500);
    // Dragged by the title strip only, with the left button.
    shell->dragBy(QRect(0, 1, width(), 51));
    shell->setDragLeftButtonOnly(true);

    // The heights add up exactly: 52 for the title strip, 420 for the main part and 28 of bottom
    // margin make the frame's 500. Changing one means changing another.
    auto* column = new QVBoxLayout(m_frame);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 28);

    QWidget* top = sizedWidget(QStringLiteral("widget_top"), QSize(534, 52), m_frame);
    top->setAttribute(Qt::WA_StyledBackground, true);
    column->addWidget(top);
    auto* topRow = new QHBoxLayout(top);
    topRow->setSpacing(0);
    topRow->setContentsMargins(12, 0, 12, 0);
    auto* tabs = new QWidget(top);
    tabs->setObjectName(QStringLiteral("widget_radioButton"));
    tabs->setFixedHeight(52);
    topRow->addWidget(tabs);
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 14, 0, 0);
    m_userTab = addTabButton(QStringLiteral("radioButton_addFir"), QStringLiteral("找人"), tabs);
    // Checked before the toggled signals are connected, so sltToggledSearchUser does not run here.
    // The matching state comes from elsewhere: m_searchType starts at 1, the stack is put on page
    // 0 and m_tabLine is placed by hand at the end.
    m_userTab->setChecked(true);
    tabRow->addWidget(m_userTab);
    m_anchorTab = addTabButton(QStringLiteral("radioButton_addAnchor"), QStringLiteral("找主播"), tabs);
    m_anchorTab->setAutoExclusive(true);
    tabRow->addWidget(m_anchorTab);
    topRow->addSpacerItem(new QSpacerItem(283, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_close = shell->addCloseButton({ QStringLiteral("pushButton_close") }, top);
    m_close->setMinimumSize(24, 24);
    m_close->setMaximumSize(24, 22);
    m_close->setToolTip(QStringLiteral("关闭"));
    topRow->addWidget(m_close);

    QWidget* main = sizedWidget(QStringLiteral("widget_main"), QSize(534, 420), m_frame);
    column->addWidget(main);
    // Again an exact fit: 14 above, 32 for the search row, 14 of spacing and 360 for the result
    // stack make 420.
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->setSpacing(14);
    mainColumn->setContentsMargins(0, 14, 0, 0);
    QWidget* search = sizedWidget(QStringLiteral("widget_search"), QSize(534, 32), main);
    mainColumn->addWidget(search);
    auto* searchRow = new QHBoxLayout(search);
    searchRow->setSpacing(0);
    searchRow->setContentsMargins(6, 0, 6, 0);
    QWidget* line = sizedWidget(QStringLiteral("widget_searchLine"), QSize(474, 32), search);
    line->setAttribute(Qt::WA_StyledBackground, true);
    searchRow->addWidget(line);
    auto* lineRow = new QHBoxLayout(line);
    lineRow->setSpacing(4);
    lineRow->setContentsMargins(10, 0, 0, 0);
    lineRow->addWidget(
        FramelessShell::label({ QStringLiteral("label_search"), QRect(0, 0, 24, 24), {}, {}, true }, line));
    m_edit = new QLineEdit(line);
    m_edit->setObjectName(QStringLiteral("lineEdit_search"));
    m_edit->setFixedHeight(30);
    m_edit->setPlaceholderText(QStringLiteral("请输入ID或昵称"));
    lineRow->addWidget(m_edit);
    m_search = FramelessShell::button(
        { QStringLiteral("pushButton_search"), QRect(0, 0, 54, 32), {}, QStringLiteral("搜索"), true }, line);
    lineRow->addWidget(m_search);

    m_stack = new QStackedWidget(main);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setFixedSize(534, 360);
    mainColumn->addWidget(m_stack);
    // Made without a parent; addWidget below hands the page to the stack, which then owns it. The
    // destructor relies on this to delete the lists along with the stack.
    m_userPage = new QWidget;
    m_userPage->setObjectName(QStringLiteral("page_addFri"));
    m_userList = resultPage(m_userPage, QStringLiteral("listView_fri"), QStringLiteral("widget_noStyle_fri"),
        QStringLiteral("label_image_fri"), QStringLiteral("label_text_fri"), &m_userEmpty, &m_userEmptyText);
    m_stack->addWidget(m_userPage);
    m_anchorPage = new QWidget;
    m_anchorPage->setObjectName(QStringLiteral("page_addAnchor"));
    m_anchorList = resultPage(m_anchorPage, QStringLiteral("listView_anchor"), QStringLiteral("widget_noStyle_anchor"),
        QStringLiteral("label_image_anchor"), QStringLiteral("label_text_fri_anchor"), &m_anchorEmpty,
        &m_anchorEmptyText);
    m_stack->addWidget(m_anchorPage);
    m_stack->setCurrentIndex(0);
    setStyleSheet(QLatin1String(kAddFriendStyle));
    // Lets eventFilter see mouse presses on the input box before the box does.
    m_edit->installEventFilter(this);
    m_overLookUserId.clear();

    connect(m_search, &QPushButton::clicked, this, &rAddFri::sltCheckSensitiveWord);
    connect(m_edit, &QLineEdit::textChanged, this, &rAddFri::sltSetAddFirButtonEnabled);
    // The manager is shared and can outlive this window. With this window as the receiver, Qt
    // drops the connection when the window is destroyed.
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigUpdateSearchResult, this, &rAddFri::sltUpdateSearchResult);
    connect(m_userTab, &QRadioButton::toggled, this, &rAddFri::sltToggledSearchUser);
    connect(m_anchorTab, &QRadioButton::toggled, this, &rAddFri::sltToggledSearchAnchor);

    RLiveMgr* live = RLiveMgr::getInstance();
    // Prepares both lists alike. The kind passed in, 1 or 2, uses the same numbering as
    // m_searchType. A view does not take ownership of its delegate, so the delegates can be plain
    // members of the window.
    const auto setUp = [](QListView* list, QAbstractItemModel* model, RAddFriDelegate* delegate, int kind) {
        list->setModel(model);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setUpdatesEnabled(true);
        delegate->setType(kind);
        list->setItemDelegate(delegate);
        list->setMouseTracking(true);
    };
    setUp(m_userList, live->getSearchUserModel(), &m_userDelegate, 1);
    setUp(m_anchorList, live->getSearchAnchorModel(), &m_anchorDelegate, 2);
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    // If the sheet cannot be read, the scroll bars simply keep the look they would have without
    // it.
    if (read) {
        m_userList->verticalScrollBar()->setStyleSheet(sheet);
        m_anchorList->verticalScrollBar()->setStyleSheet(sheet);
    }
    connect(
        m_userList->verticalScrollBar(), &QScrollBar::valueChanged, this, &rAddFri::sltGetSearchUserListByScrollBar);
    connect(m_anchorList->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &rAddFri::sltGetSearchAnchorListByScrollBar);

    // Created after the frame's other children, so it lies on top of them. It covers the frame
    // while the refusal message of sltCheckSensitiveWord is open.
    m_monLayer = new RMonLayer(m_frame);
    m_monLayer->resize(m_frame->size());
    m_monLayer->hide();
    // The underline of the selected tab. It belongs to no layout, so the toggled slots move it by
    // fixed coordinates: x is 50 for users and 150 for anchors.
    m_tabLine = new QLabel(this);
    m_tabLine->setObjectName(QStringLiteral("label_tabLine"));
    m_tabLine->resize(20, 3);
    m_tabLine->setStyleSheet(QStringLiteral("background-color: #BB41FF; border-radius: 1px; "));
    m_tabLine->move(50, 55);
}

// The member delegates are destroyed right after this body, but child widgets would last until the
// QWidget base destructor. Without the explicit delete, the lists would outlive the delegates they
// use.
rAddFri::~rAddFri()
{
    // The lists go before their delegates.
    delete m_stack;
}

// Returns the window to its state before any search, on both tabs whichever one is selected. The
// hint text differs from the one showEmptyState sets, so a window not yet searched does not claim
// that nothing was found.
void rAddFri::resetSearch()
{
    m_searchType = 1;
    m_keyword.clear();
    RLiveMgr::getInstance()->getSearchUserModel()->clearSearch();
    RLiveMgr::getInstance()->getSearchAnchorModel()->clearSearch();
    m_userList->hide();
    m_anchorList->hide();
    m_userEmptyText->setText(QStringLiteral("还没有搜索结果哦～"));
    m_anchorEmptyText->setText(QStringLiteral("还没有搜索结果哦～"));
    m_userEmpty->show();
    m_anchorEmpty->show();
    m_edit->clear();
    // Needed besides the clear above: textChanged is emitted only when the text really changes, so
    // an already empty box would not switch the button off.
    m_search->setEnabled(false);
    // If the anchor tab was selected, this runs sltToggledSearchUser, which turns the page and
    // moves the underline. If the user tab was already checked no signal comes, so setTabStyle is
    // called directly to focus and arm the input box either way.
    m_userTab->setChecked(true);
    setTabStyle(m_userTab, m_anchorTab);
}

// Does more than styling: it also puts the focus in the input box and arms it, so the next press
// there reaches the box instead of being swallowed by eventFilter.
void rAddFri::setTabStyle(QRadioButton* selected, QRadioButton* other)
{
    selected->setStyleSheet(QLatin1String(kSelectedTabText));
    other->setStyleSheet(QLatin1String(kUnselectedTab));
    m_edit->setFocus(Qt::OtherFocusReason);
    m_editArmed = true;
}

void rAddFri::showEmptyState(QListView* list, QWidget* empty, QLabel* text)
{
    list->hide();
    text->setText(QStringLiteral("没有找到符合条件的用户～"));
    empty->show();
}

void rAddFri::showUserEmptyState()
{
    showEmptyState(m_userList, m_userEmpty, m_userEmptyText);
}

void rAddFri::showAnchorEmptyState()
{
    showEmptyState(m_anchorList, m_anchorEmpty, m_anchorEmptyText);
}

void rAddFri::sltSetAddFirButtonEnabled(QString text)
{
    m_search->setEnabled(!text.isEmpty());
}

// Decides whether the text goes straight to startSearch or through the check first. For example, "
// 1024 " is trimmed to "1024" and searched at once, while "abc1" has to wait for the check's
// answer.
void rAddFri::sltCheckSensitiveWord()
{
    const QString text = m_edit->text().trimmed();
    // Plain ASCII digits: a number is searched as it is.
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    if (number.match(text).hasMatch()) {
        startSearch(text);
        return;
    }
    // The answer arrives later, when the window may already be gone. The guarded pointer turns
    // null in that case, and the callback returns without touching anything.
    QPointer<rAddFri> self(this);
    RLiveMgr::getInstance()
        ->checkSensitiveWord(text, kSensitiveSourceType)
        .then([self, text](bool refused) {
            if (!self) {
                return;
            }
            if (!refused) {
                self->startSearch(text);
                return;
            }
            // The layer stays up for as long as the message box call lasts. The window is tested
            // again afterwards, because it may have been destroyed in the meantime.
            self->m_monLayer->show();
            MyMessageBox::showMessage(
                self, QStringLiteral("提示"), QStringLiteral("没找到相关内容，请重新填写"), true, QString());
            if (self) {
                self->m_monLayer->hide();
            }
        })
        .fail([] {});
}

// Starts a new search on the current tab, replacing its old rows. It takes the keyword as given;
// trimming and checking are done by sltCheckSensitiveWord before it gets here.
void rAddFri::startSearch(const QString& keyword)
{
    // Set before the list is touched. Emptying a list can change its scroll bar, and at value 0
    // with maximum 0 the scroll slots would take that for the end of the list and ask for another
    // page.
    m_isLoading = true;
    m_search->setEnabled(false);
    m_keyword = keyword;
    QListView* list = m_searchType == 2 ? m_anchorList : m_userList;
    RAddFriDelegate& delegate = m_searchType == 2 ? m_anchorDelegate : m_userDelegate;
    RLiveMgr* live = RLiveMgr::getInstance();
    list->verticalScrollBar()->setValue(0);
    (m_searchType == 2 ? live->getSearchAnchorModel() : live->getSearchUserModel())->clearSearch();
    delegate.setKeyword(m_keyword);
    QPointer<rAddFri> self(this);
    // Asks for rows 1 to 10. The finally step runs on success and on failure alike, so a failed
    // request cannot leave the loading flag set or the button disabled; the closing fail only
    // swallows the error.
    live->getRecommendUserInfoList(m_overLookUserId, m_keyword, 1, kFirstPageEnd, m_searchType)
        .finally([self] {
            qInfo().noquote() << QStringLiteral("正在拉取搜索非主播用户列表...");
            if (self) {
                self->m_isLoading = false;
                self->m_search->setEnabled(true);
            }
        })
        .fail([] {});
    // Disarms the input box as soon as the request is sent, without waiting for the result.
    m_editArmed = false;
}

// Asks for the rows after those already in the list. kind only picks the log text; the request
// itself goes by m_searchType and the keyword of the last search.
void rAddFri::requestPage(int kind, QListView* list)
{
    m_isLoading = true;
    // The rows present give the next range, counted from 1. With 10 rows the request runs from 11
    // to 19, with 19 rows from 20 to 28.
    const int n = list->model()->rowCount(QModelIndex());
    const QString line
        = kind == 2 ? QStringLiteral("正在拉取搜索主播用户列表...") : QStringLiteral("正在拉取搜索非主播用户列表...");
    QPointer<rAddFri> self(this);
    RLiveMgr::getInstance()
        ->getRecommendUserInfoList(m_overLookUserId, m_keyword, n + 1, n + kFirstPageEnd - 1, m_searchType)
        .finally([self, line, n] {
            qInfo().noquote() << line << n;
            if (self) {
                self->m_isLoading = false;
            }
        })
        .fail([] {});
}

// Acts only on reaching the very end of the list. m_isLoading is shared by first pages, further
// pages and both tabs, so repeated scroll events during a request do not ask for the same rows
// twice.
void rAddFri::sltGetSearchUserListByScrollBar(int value)
{
    if (value == m_userList->verticalScrollBar()->maximum() && !m_isLoading) {
        requestPage(1, m_userList);
    }
}

void rAddFri::sltGetSearchAnchorListByScrollBar(int value)
{
    if (value == m_anchorList->verticalScrollBar()->maximum() && !m_isLoading) {
        requestPage(2, m_anchorList);
    }
}

// The signal's argument is ignored; the row count of the current tab's model decides. No rows
// gives the not-found hint, one or more shows the list again after resetSearch or showEmptyState
// hid it.
void rAddFri::sltUpdateSearchResult(int)
{
    RLiveMgr* live = RLiveMgr::getInstance();
    if (m_searchType == 2) {
        if (live->getSearchAnchorModel()->rowCount(QModelIndex()) < 1) {
            showAnchorEmptyState();
        } else {
            m_anchorList->show();
            m_anchorEmpty->hide();
        }
        return;
    }
    if (live->getSearchUserModel()->rowCount(QModelIndex()) < 1) {
        showUserEmptyState();
    } else {
        m_userList->show();
        m_userEmpty->hide();
    }
}

// Disarms the box as a search does, so the next press on it is swallowed. Clearing a text that was
// not empty also switches the search button off through textChanged.
void rAddFri::sltClearLineEdit()
{
    m_edit->clear();
    m_editArmed = false;
}

// Each tab change calls both toggled slots, one with true and one with false. Only the newly
// checked tab may act, or the one being left would undo the switch.
void rAddFri::sltToggledSearchUser(bool check)
{
    if (!check) {
        return;
    }
    m_stack->setCurrentWidget(m_userPage);
    m_searchType = 1;
    setTabStyle(m_userTab, m_anchorTab);
    m_tabLine->move(50, 55);
}

void rAddFri::sltToggledSearchAnchor(bool check)
{
    if (!check) {
        return;
    }
    // Page, m_searchType, tab style and underline have to change together: the slots that follow
    // pick model and list by m_searchType, not by the visible page.
    m_stack->setCurrentWidget(m_anchorPage);
    m_searchType = 2;
    setTabStyle(m_anchorTab, m_userTab);
    m_tabLine->move(150, 55);
}

bool rAddFri::eventFilter(QObject* watched, QEvent* event)
{
    // After a search the first press on the input box only arms it.
    if (watched == m_edit && event->type() == QEvent::MouseButtonPress && !m_editArmed) {
        m_editArmed = true;
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
