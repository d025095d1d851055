/*
 * Builds the fans window and fetches further fans as its list is scrolled. The rows live in
 * RLiveMgr's fans model, which the list shows through m_delegate; this class keeps no rows of its
 * own. Reaching the end of the scroll bar calls sltGetFriendFansInfo, which asks RLiveMgr for the
 * fans after the last row's id, with m_loading allowing one request at a time. Which of the two
 * stacked pages is visible changes only through updateEmptyState.
 */
#include "im/friends/rFansInfoWidget.h"

#include "live/manager/RLiveMgr.h"
#include "records/RFriendFansListModel.h"
#include "service/images/rUserImageInfoManager.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QColor>
#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

// Matched by object name, so the names set in the constructor must stay in step with these rules.
// The lower corners are rounded on the stack, its pages and the list alike, since each paints its
// own background over the frame's rounded corners.
const char* const kFansInfoStyle
    = "#frame{background-color: rgba(13, 12, 26, 1);border-radius: 8px;}"
      "#pushButton_close{border-image: url(:/mainpanel/mainpanel/close.png);border: none;}"
      "#pushButton_close:hover{background-color: rgb(255, 84, 57);}"
      "#label{font-size: 16px;font-family: \"微软雅黑\";color: rgba(255,255,255,1);"
      "padding-left: 20px;background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
      " stop:0 rgba(97, 18, 255, 15%), stop:1 rgba(230, 8, 234, 15%));"
      "border-top-left-radius: 8px;border-top-right-radius: 8px;}"
      "#stackedWidget, #widget_default, #page, #page_default{background-color: rgba(13, 12, 26, 1);"
      "border-bottom-left-radius: 8px;border-bottom-right-radius: 8px;}"
      "#listView_fansUserInfo{background-color: rgba(13, 12, 26, 1);border: none;outline: none;"
      "border-bottom-left-radius: 8px;border-bottom-right-radius: 8px;}"
      "#listView_fansUserInfo::item{height: 56px;}"
      "#listView_fansUserInfo::item:selected, #listView_fansUserInfo::item:hover{"
      "background-color: rgba(255,255,255,0.1);border-radius: 8px;margin: 0 4 0 4;}"
      "#label_text{font-family: \"微软雅黑\";font-size: 12px;color: rgba(156, 158, 208, 0.6);}";

} // namespace

rFansInfoWidget::rFansInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rFansUserInfo"));
    setWindowTitle(QStringLiteral("粉丝"));
    // Set before width() is read for the drag area. Less the 2 pixel margins, the frame is 365 by
    // 455: the title band takes 44 and the stack gets the remaining 411.
    setFixedSize(369, 459);
    auto* shell = new FramelessShell(this,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint,
        FramelessShell::Translucent);
    QWidget* frame = shell->addFrame({ QStringLiteral("frame") }, QMargins(2, 2, 2, 2), QStringLiteral("gridLayout"));
    shell->addShadow(5, Qt::black);
    setFocusPolicy(Qt::StrongFocus);

    auto* column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    // The title band spans the whole top; the close button lies over its
    // right end.
    m_top = new QWidget(frame);
    m_top->setObjectName(QStringLiteral("widget_top"));
    m_top->setFixedSize(365, 44);
    column->addWidget(m_top);
    m_title = FramelessShell::label(
        { QStringLiteral("label"), QRect(0, 0, 365, 44), {}, QStringLiteral("粉丝"), true }, m_top);
    // Created after the title label, so it lies above it and receives the clicks. Its right edge
    // at 355 leaves 10 pixels to the end of the band.
    m_close
        = shell->addCloseButton({ QStringLiteral("pushButton_close"), QRect(331, 10, 24, 24), {}, {}, true }, m_top);
    m_close->setToolTip(QStringLiteral("关闭"));
    // Dragged by the title strip only, with the left button.
    shell->dragBy(QRect(0, 1, width(), 43));
    shell->setDragLeftButtonOnly(true);

    m_stack = new QStackedWidget(frame);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(m_stack);
    // Has no parent until addWidget gives it to the stack. Deleting the stack therefore deletes
    // the page and the list on it.
    m_listPage = new QWidget;
    m_listPage->setObjectName(QStringLiteral("page"));
    m_list = new QListView(m_listPage);
    m_list->setObjectName(QStringLiteral("listView_fansUserInfo"));
    m_list->setGeometry(0, 0, 369, 410);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    m_stack->addWidget(m_listPage);
    m_defaultPage = new QWidget;
    m_defaultPage->setObjectName(QStringLiteral("page_default"));
    auto* empty = new QWidget(m_defaultPage);
    empty->setObjectName(QStringLiteral("widget_default"));
    empty->setGeometry(0, 0, 368, 410);
    auto* picture = FramelessShell::label({ QStringLiteral("label_default"), QRect(100, 100, 165, 122) }, empty);
    picture->setStyleSheet(QStringLiteral("border-image: url(:/ic_qst_06.png);"));
    auto* text = FramelessShell::label(
        { QStringLiteral("label_text"), QRect(80, 240, 200, 18), {}, QStringLiteral("未找到粉丝数据") }, empty);
    text->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_defaultPage);
    m_stack->setCurrentWidget(m_listPage);
    setStyleSheet(QLatin1String(kFansInfoStyle));

    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &read);
    // Without the sheet the scroll bar keeps the look it would otherwise have.
    if (read) {
        m_list->verticalScrollBar()->setStyleSheet(sheet);
    }
    m_list->setModel(RLiveMgr::getInstance()->getFriendFansListModel());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUpdatesEnabled(true);
    // The view does not own the delegate, which is a member of this window; the destructor takes
    // care of the order in which the two go.
    m_list->setItemDelegate(&m_delegate);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &rFansInfoWidget::sltGetFriendFansInfo);
    // Head pictures arrive after their rows.
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, m_list->viewport(),
        QOverload<>::of(&QWidget::update));
    // Both signals repaint the viewport, so visible rows are drawn again. The viewport is itself
    // the receiver, so the connections end with the list. QOverload picks the update() that takes
    // no arguments, and whatever the signals carry is dropped.
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigImageFileReady, m_list->viewport(),
        QOverload<>::of(&QWidget::update));
}

// Members are destroyed before the base class deletes child widgets, so without this delete the
// list would outlive m_delegate.
rFansInfoWidget::~rFansInfoWidget()
{
    // The list goes before its delegate.
    delete m_stack;
}

// Nothing in this class calls it when the model changes. Whoever fills or empties the fans model
// has to call it afterwards, or the old page stays up.
void rFansInfoWidget::updateEmptyState()
{
    const bool any = RLiveMgr::getInstance()->getFriendFansListModel()->rowCount(QModelIndex()) > 0;
    m_stack->setCurrentWidget(any ? m_listPage : m_defaultPage);
}

// Runs on every scroll step but goes on only at the very end: with a maximum of 4, values 0 to 3
// return at once and 4 asks for a page.
void rFansInfoWidget::sltGetFriendFansInfo(int value)
{
    if (value != m_list->verticalScrollBar()->maximum() || m_loading) {
        return;
    }
    // Paging continues from the id of the last row, not from a row count. An empty id leaves
    // nothing to continue from, so the slot logs that and stops.
    const QString lastId = RLiveMgr::getInstance()->getFriendFansListModel()->lastRowId();
    if (lastId.isEmpty()) {
        qInfo().noquote() << QStringLiteral("getLiveFriendList error: lastId is null");
        return;
    }
    // Set only after the early returns above, since just the finally step below clears it; set any
    // sooner, an empty id would block paging for good.
    m_loading = true;
    QPointer<rFansInfoWidget> self(this);
    // The log line is written only on success, while finally clears the flag on failure too, so a
    // later scroll can try again. The guarded pointer covers a window destroyed before the answer
    // comes.
    RLiveMgr::getInstance()
        ->getLiveFriendList(lastId, kPageSize)
        .then([lastId] { qInfo().noquote() << QStringLiteral("正在拉取粉丝列表...") << lastId; })
        .finally([self] {
            if (self) {
                self->m_loading = false;
            }
        })
        .fail([] {});
}
