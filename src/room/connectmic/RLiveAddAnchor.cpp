/*
 * Shows the live manager's anchor model in a fixed 370 by 550 popup, with a 50-pixel header above
 * a 500-pixel list. The model belongs to the manager and the delegate is a member of this window;
 * the view merely refers to both. When the delegate reports sendData(), receiveData() schedules a
 * repaint and leaves the model alone.
 */
#include "room/connectmic/RLiveAddAnchor.h"

#include "live/manager/RLiveMgr.h"
#include "records/RAnchorModel.h"
#include "widgets/FramelessShell.h"
#include "widgets/SkinStyle.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

RLiveAddAnchor::RLiveAddAnchor(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RLiveAddAnchor"));
    setWindowTitle(QStringLiteral("在线主播"));
    setFixedSize(370, 550);
    // The window itself stays transparent and the child below paints the dark panel, so the area
    // outside its 10-pixel rounded corners shows through.
    setStyleSheet(QStringLiteral("#RLiveAddAnchor{background:transparent;}"));
    auto* shell = new FramelessShell(
        this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, FramelessShell::Translucent);
    shell->dragBy(this);

    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget"));
    background->setGeometry(0, 0, 370, 550);
    background->setStyleSheet(
        QStringLiteral("#widget{background:rgba(13, 12, 26, 1);border:none;border-radius:10px;}"));
    auto* header = new QLabel(this);
    header->setObjectName(QStringLiteral("label_name"));
    header->setGeometry(0, 0, 370, 50);
    header->setFixedSize(370, 50);
    header->setStyleSheet(QStringLiteral(
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgba(97, 18, 255, 0.15),stop:1 rgba(230, 8, 234, 0.15));"
        "font:16px \"微软雅黑\";color:white;padding-left:15px;"));
    auto* title = new QLabel(QStringLiteral("在线主播"), this);
    title->setObjectName(QStringLiteral("label_addname"));
    title->setGeometry(20, 16, 70, 16);
    title->setStyleSheet(QStringLiteral("font:16px \"微软雅黑\";color:white;"));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_return"));
    close->setGeometry(340, 10, 24, 24);
    close->setMinimumSize(24, 24);
    close->setMaximumSize(24, 22);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("关闭"));
    close->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/panel_close.png);}QPushButton:hover{background:rgb(255, 84, 57);}"));
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView_anchor"));
    m_list->setGeometry(0, 50, 370, 500);
    m_list->setFixedSize(370, 500);
    m_list->setStyleSheet(QStringLiteral("#listView_anchor{background:transparent;border:none;}"));
    m_list->viewport()->setCursor(Qt::ArrowCursor);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each raise() puts a widget above its siblings, so the title and close button have to follow
    // the header they lie on.
    header->raise();
    title->raise();
    close->raise();
    m_list->raise();

    m_list->setModel(RLiveMgr::getInstance()->getAnchorModel());
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Rows can be neither selected nor edited in place.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setItemDelegate(&m_delegate);
    // This connection is matched by text at run time. Renaming the signal or the slot still
    // compiles, but the connection then fails with just a warning.
    connect(&m_delegate, SIGNAL(sendData()), this, SLOT(receiveData()));
    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    // If the skin sheet cannot be read, the scroll bar keeps its default look.
    if (ok) {
        m_list->verticalScrollBar()->setStyleSheet(sheet);
    }
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Without tracking, the list would get mouse moves only while a button is held down.
    m_list->setMouseTracking(true);
}

void RLiveAddAnchor::receiveData()
{
    // update() queues the repaint for the event loop, so several signals in a row can share one.
    update();
}
