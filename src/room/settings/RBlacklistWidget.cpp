/*
 * Lays out the blacklist page around a list view that shows the live manager's model through
 * RBlackListDelegate. The one-second timer merely repaints the viewport; the delegate recomputes
 * the remaining times while painting. Scrolling to the bottom asks the live manager for more
 * members, starting from the model's last operation time. The constructor neither starts the timer
 * nor chooses between list and empty hint, so that is left to calls of startRefresh and
 * updateEmptyState.
 */
#include "room/settings/RBlacklistWidget.h"

#include "live/manager/RLiveMgr.h"
#include "records/RBlackListModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/SkinStyle.h"

#include <QDebug>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtPromise>

RBlacklistWidget::RBlacklistWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RBlacklistWidget"));
    setWindowTitle(QStringLiteral("黑名单"));
    setFixedSize(260, 298);
    setCursor(Qt::ArrowCursor);
    // A QWidget subclass without its own paintEvent needs this for the style sheet's background to
    // be drawn.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RBlacklistWidget{background:#0D0C1A;}"
                                 "#listView{background:#0D0C1A;border:1px solid transparent;}"
                                 "#label{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97,18,255,15%),"
                                 "stop:1 rgba(230,8,234,15%));}"
                                 "#label_Name{font:16px \"微软雅黑\";color:#FFFFFF;}"
                                 "#label_marked{font:10px \"微软雅黑\";color:rgba(156,158,208,0.6);}"
                                 "#label_noBlackList{border-image:url(:/bg_.png);}"
                                 "#label_txt1{font:12px \"微软雅黑\";color:rgba(156,158,208,0.6);}"
                                 "#pushButton_close{border-image:url(:/panel_close.png);}"
                                 "#pushButton_close:hover{background:rgba(0,38,96,0.13);}"));

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setGeometry(0, 79, 260, 220);
    m_list->setFixedSize(260, 220);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* header = new QLabel(this);
    header->setObjectName(QStringLiteral("label"));
    header->setGeometry(0, 0, 260, 48);
    auto* name = new QLabel(QStringLiteral("黑名单"), this);
    name->setObjectName(QStringLiteral("label_Name"));
    name->setGeometry(20, 16, 63, 16);
    auto* marked = new QLabel(QStringLiteral("提示：被管理员踢出房间的成员为黑名单用户"), this);
    marked->setObjectName(QStringLiteral("label_marked"));
    marked->setGeometry(13, 60, 200, 10);
    m_emptyPicture = new QLabel(this);
    m_emptyPicture->setObjectName(QStringLiteral("label_noBlackList"));
    m_emptyPicture->setGeometry(47, 98, 166, 123);
    m_emptyText = new QLabel(QStringLiteral("你很奶思，没有人被你扣下"), this);
    m_emptyText->setObjectName(QStringLiteral("label_txt1"));
    m_emptyText->setGeometry(44, 230, 183, 14);
    m_emptyText->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(230, 10, 24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("关闭"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // If the skin file cannot be read, the scroll bar keeps its default look.
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok)
        m_list->verticalScrollBar()->setStyleSheet(sheet);
    // The view takes ownership of neither the model nor the delegate set below: the model comes
    // from the live manager, the delegate is a member of this page.
    m_list->setModel(RLiveMgr::getInstance()->getBlackListModel());
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUpdatesEnabled(true);
    m_list->setItemDelegate(&m_delegate);
    // Without tracking, moves arrive only while a button is held, and the delegate's hover look
    // and hand cursor would not follow the mouse.
    m_list->setMouseTracking(true);
    connect(&m_delegate, &RBlackListDelegate::sigUnBlackList, this, &RBlacklistWidget::updateEmptyState);

    // The shared pointer lets go through deleteLater, while this page is also the timer's parent.
    // If the parent deletes it first, Qt drops the pending deletion, so it is not deleted twice.
    m_refreshTimer = QSharedPointer<peltra::SecondTick>(new peltra::SecondTick(this), &QObject::deleteLater);
    connect(m_refreshTimer.data(), &peltra::SecondTick::tick, this, &RBlacklistWidget::sltRunTimer);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &RBlacklistWidget::sltGetBlackListInfo);
}

void RBlacklistWidget::updateEmptyState()
{
    // Also reached through sigUnBlackList, so lifting the last member's kick swaps the list for
    // the hint.
    const bool hasRows = RLiveMgr::getInstance()->getBlackListModel()->rowCount() > 0;
    m_emptyText->setVisible(!hasRows);
    m_emptyPicture->setVisible(!hasRows);
    m_list->setVisible(hasRows);
}

void RBlacklistWidget::startRefresh()
{
    // Brings the times up to date at once instead of at the first tick.
    m_list->viewport()->update();
    m_refreshTimer->start();
}

bool RBlacklistWidget::isRefreshing() const
{
    return m_refreshTimer->isActive();
}

void RBlacklistWidget::sltRunTimer()
{
    m_list->viewport()->update();
}

void RBlacklistWidget::sltGetBlackListInfo(int value)
{
    // The bar reports every change of position; just the bottom one asks for more, and m_loading
    // holds back further requests until the running one has ended.
    if (value != m_list->verticalScrollBar()->maximum() || m_loading)
        return;
    const qint64 cursor = RLiveMgr::getInstance()->getBlackListModel()->lastOperationTime();
    // With no time to page from, nothing is requested and m_loading stays false.
    if (cursor == 0) {
        qInfo() << "time值为0,不需要重复数据";
        return;
    }
    // Set before the request and reset in finally, which runs after success and failure alike;
    // otherwise one failed request would stop paging for good. The QPointer covers a page
    // destroyed in the meantime.
    m_loading = true;
    QPointer<RBlacklistWidget> self(this);
    RLiveMgr::getInstance()
        ->listKickMember(RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")), cursor)
        .then([cursor]() { qInfo() << "正在分页拉取黑名单列表..." << cursor; })
        .finally([self]() {
            if (self)
                self->m_loading = false;
        });
}

void RBlacklistWidget::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    QWidget::showEvent(event);
}

void RBlacklistWidget::closeEvent(QCloseEvent* event)
{
    // From here isRefreshing() is false and the times stand still until startRefresh is called
    // again, since showing the page does not restart the timer.
    if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
    QWidget::closeEvent(event);
}
