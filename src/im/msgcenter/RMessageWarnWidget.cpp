/*
 * Shows the message list of one tab at a time and loads more as the user scrolls down. showTab
 * empties the list and refills it from the rows the tab's model already holds. Reaching the bottom
 * sends a request for the rows after the last one; when it succeeds, the same fill methods run
 * again, starting at the old row count. m_items records the widgets put into the layout so that
 * clearItems can remove them, and m_loading holds back further requests while one is running.
 */
#include "im/msgcenter/RMessageWarnWidget.h"

#include "im/msgcenter/MessageTabs.h"
#include "im/msgcenter/RMessageItem.h"
#include "im/msgcenter/RMessageWarnItem.h"
#include "live/manager/RLiveMgr.h"
#include "records/RMessageModel.h"
#include "widgets/FramelessShell.h"
#include "widgets/LabelToast.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// The list gets the height under the title strip, 482 - 52 = 430 pixels.
constexpr int kWidth = 464;
constexpr int kHeight = 482;
constexpr int kTitleHeight = 52;
constexpr int kHeadingWidth = 444;
constexpr int kHeadingHeight = 30;
constexpr int kToastWidth = 300;
constexpr int kToastHeight = 60;

// The title strip and the window title have separate texts because they differ for tab 17.
struct KindTitles
{
    int tabType;
    const char* label;
    const char* window;
};

const KindTitles kKinds[] = {
    { 2, "消息提醒", "消息提醒" },
    { 16, "系统消息", "系统消息" },
    { 17, "贵族特权", "贵族特权消息" },
    { 18, "订阅消息", "订阅消息" },
    { 19, "直播助手", "直播助手" },
};

// Gives null for a tab type not in the table, which showTab must test.
const KindTitles* titlesOf(int tabType)
{
    for (const KindTitles& kind : kKinds) {
        if (kind.tabType == tabType) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

RMessageWarnWidget::RMessageWarnWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RMessageWarnWidget"));
    setFixedSize(kWidth, kHeight);
    setWindowTitle(QStringLiteral("消息提醒"));
    setFocusPolicy(Qt::StrongFocus);
    auto* shell = new FramelessShell(
        this, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    QWidget* frame = shell->addFrame({ QStringLiteral("frame") }, QMargins(), QStringLiteral("gridLayout"));
    shell->addShadow(5, Qt::black);
    m_title = shell->addStrip(
        { QStringLiteral("label"), QRect(0, 0, kWidth, kTitleHeight), {}, QStringLiteral("消息提醒"), true });
    m_closeButton = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(424, 16, 24, 24), {}, {}, true });
    m_closeButton->setToolTip(QStringLiteral("关闭"));

    m_scrollArea = new QScrollArea(frame);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setGeometry(0, kTitleHeight, kWidth, kHeight - kTitleHeight);
    m_scrollArea->setFixedSize(kWidth, kHeight - kTitleHeight);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents widget grow with its layout as entries are added; without it the widget
    // would keep its fixed starting size and the bar would have nothing to scroll.
    m_scrollArea->setWidgetResizable(true);
    // Has no parent yet: setWidget hands it over to the scroll area, which then owns it.
    m_contents = new QWidget();
    m_contents->setObjectName(QStringLiteral("scrollAreaWidget"));
    m_contents->setGeometry(0, 0, kWidth, kHeight - kTitleHeight);
    m_scrollArea->setWidget(m_contents);

    setStyleSheet(QStringLiteral(
        "#frame { background-color: rgba(13, 12, 26, 1); border-radius: 4px; }"
        "#pushButton_close { border-image: url(:/panel_close.png); border: none; }"
        "#pushButton_close:hover { background-color: rgba(255, 255, 255, 0.1); }"
        "#scrollAreaWidget,#scrollArea { background: transparent; border-bottom-left-radius: 4px;"
        " border-bottom-right-radius: 4px; }"
        "#label { border-top-left-radius: 4px; border-top-right-radius: 4px; font-size: 16px;"
        " font-family: \"微软雅黑\"; color: #FFFFFF; padding-left: 20px; background: qlineargradient(x1:0, y1:0,"
        " x2:1, y2:0, stop:0 rgba(97, 18, 255, 15%), stop:1 rgba(230, 8, 234, 15%)); }"
        "QLabel { font-size: 12px; font-family: \"微软雅黑\"; color: #FFFFFF; padding-left: 10px; }"));

    // If the style sheet cannot be read, the scroll bar keeps its ordinary look.
    bool read = false;
    const QString scrollBarStyle = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    if (read) {
        m_scrollArea->verticalScrollBar()->setStyleSheet(scrollBarStyle);
    }
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &RMessageWarnWidget::sltGetMessageList);

    m_listLayout = new QVBoxLayout(m_contents);
    m_listLayout->setObjectName(QStringLiteral("listLayout"));
    m_listLayout->setContentsMargins(0, 0, 0, 10);
    m_listLayout->setSpacing(2);
    // Keeps a short list together at the top instead of spreading it over the height.
    m_listLayout->setAlignment(Qt::AlignTop);

    // A child of the window outside the layouts, so showToast has to place and raise it itself.
    m_toast = new LabelToast(this);
    m_toast->setObjectName(QStringLiteral("toast"));
    m_toast->setStyleSheet(QStringLiteral("color: white; background-color: rgba(0, 0, 0, 70%); border-radius: 8px;"
                                          " font-size: 14px; font-family: \"微软雅黑\"; padding: 0 16px;"));
    m_toast->resize(kToastWidth, kToastHeight);
    m_toast->hide();
}

RMessageWarnWidget::~RMessageWarnWidget() = default;

RMessageModel* RMessageWarnWidget::modelOfKind(int tabType)
{
    return messageModelOfTab(tabType);
}

// A tab type without titles ends with an empty list under the former title. The fill uses only
// rows already in the model; no request is sent from here.
void RMessageWarnWidget::showTab(int tabType)
{
    clearItems();
    m_loading = false;
    m_scrollArea->verticalScrollBar()->setSliderPosition(0);
    m_kind = tabType;
    const KindTitles* titles = titlesOf(tabType);
    if (!titles) {
        return;
    }
    m_title->setText(QString::fromUtf8(titles->label));
    setWindowTitle(QString::fromUtf8(titles->window));
    if (tabType == kTabFriendRequest) {
        // The old heading labels went with clearItems, so their texts must be forgotten too, or
        // the new list would lack those headings.
        m_headings.clear();
        setFriendWidgetValue(0);
    } else {
        setSysWidgetValue(0);
    }
}

// Takes the model's full list but builds entries only from row from onward: with 20 rows shown and
// 10 more loaded, a call with 20 adds rows 20 to 29. This relies on new rows standing at the end
// of the list. A missing model counts as an empty list.
void RMessageWarnWidget::setSysWidgetValue(int from)
{
    RMessageModel* model = modelOfKind(m_kind);
    m_rows = model ? model->messageList() : QVector<MessageInfo>();
    for (int i = qMax(from, 0); i < m_rows.size(); ++i) {
        auto* item = new RMessageItem(nullptr);
        item->setData(m_rows.at(i), m_kind);
        m_listLayout->addWidget(item);
        m_items.append(item);
    }
}

// Puts a heading above the first row of each age text. Rows aged 10 seconds, 30 seconds and 2
// hours give two headings, "刚刚" and "2小时前", over three entries. m_headings lasts from page to
// page, so a later page does not repeat a heading already shown.
void RMessageWarnWidget::setFriendWidgetValue(int from)
{
    m_rows = RLiveMgr::getInstance()->getMessageModel1()->messageList();
    // Read once for the whole loop, so that rows of equal time cannot fall under different
    // headings.
    const QDateTime now = RMessageItem::now();
    for (int i = qMax(from, 0); i < m_rows.size(); ++i) {
        const MessageInfo& row = m_rows.at(i);
        const QString date = RMessageItem::ageText(row.createTime, now);
        if (!m_headings.contains(date)) {
            auto* heading = new QLabel(nullptr);
            heading->setObjectName(QStringLiteral("label_date"));
            heading->setFixedSize(kHeadingWidth, kHeadingHeight);
            heading->setText(QStringLiteral("  ") + date);
            m_listLayout->addWidget(heading);
            m_items.append(heading);
            m_headings.append(date);
        }
        auto* item = new RMessageWarnItem(nullptr);
        item->setData(row);
        m_listLayout->addWidget(item);
        m_items.append(item);
    }
}

// The widgets are hidden at once but deleted only from the event loop, since an entry may still be
// in the middle of handling its own event.
void RMessageWarnWidget::clearItems()
{
    for (QWidget* item : qAsConst(m_items)) {
        m_listLayout->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
}

// Runs on each move of the scroll bar and goes on only at its very end, with no request pending.
void RMessageWarnWidget::sltGetMessageList(int value)
{
    if (value != m_scrollArea->verticalScrollBar()->maximum() || m_loading) {
        return;
    }
    m_loading = true;
    RMessageModel* model = modelOfKind(m_kind);
    // Taken before the request, this count is the index of the first new row once the page has
    // arrived.
    const int count = model ? model->rowCount() : 0;
    const QString lastId = count > 0 ? model->messageList().value(count - 1).id : QString();
    if (lastId.isEmpty()) {
        // Nothing to page after: asked again after the next showTab.
        return;
    }
    const int kind = m_kind;
    // The window may be deleted while the request runs, so the callbacks test this guarded pointer
    // first.
    QPointer<RMessageWarnWidget> self(this);
    RLiveMgr::getInstance()
        ->getMsgList(lastId, kPageSize, kind, kind == kTabFriendRequest ? 1 : 0)
        .then([self, kind, count] {
            if (!self) {
                return;
            }
            qInfo().noquote() << QStringLiteral("正在拉消息通知列表...") << kind;
            if (kind == kTabFriendRequest) {
                self->setFriendWidgetValue(count);
            } else {
                self->setSysWidgetValue(count);
            }
        })
        .finally([self] {
            // Runs after success and failure alike, so that after a failed request the next scroll
            // to the end can ask again.
            if (self) {
                self->m_loading = false;
            }
        })
        .fail([] {});
}

void RMessageWarnWidget::showToast(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    // Centres the toast by its present size: at 300 by 60 in the 464 by 482 window it lands at 82,
    // 211.
    m_toast->move((width() - m_toast->width()) / 2, (height() - m_toast->height()) / 2);
    m_toast->showText(text);
    // Brings it above the scroll area, which would otherwise be able to cover it.
    m_toast->raise();
}
