/*
 * Builds a two-column picker and leads the user through it in a fixed order: showing the panel
 * fills the unions, clicking a union fills its channels, and clicking a channel enables the start
 * button. The choice is kept as two row numbers that index the live manager's union list and the
 * rooms of the chosen union. That list is read afresh at each fill and never copied, so rows must
 * stay in the same order as its entries. Derived classes pass in object names and texts; the back
 * and start buttons are not connected to anything here.
 */
#include "room/connectmic/RUnionChooserBase.h"

#include "live/manager/RLiveMgr.h"
#include "records/stUnionInfo.h"
#include "widgets/RTitleFollower.h"
#include "widgets/SkinStyle.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Back and start buttons each appear under two object names, one per chooser. The names a derived
// class passes in must be among these, or its buttons come out unstyled.
const char* const kChooserStyle
    = "#widget_container{background:rgba(13,12,26,1);border-radius:6px;}"
      "#widget_title{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 rgba(97,18,255,0.15),"
      "stop:1 rgba(230,8,234,0.15));}"
      "#pushButton_backToLiveOption,#pushButton_hosterGoBack{border-image:url(:/ic_live_union_kb_back.png);}"
      "#label_selectLiveChannel{font:75 16px \"微软雅黑\";color:#FFFFFF;}"
      "#widget_left,#widget_right{background:rgba(27,26,44,1);border-radius:8px;"
      "border:1px solid rgba(151,151,151,0.09);}"
      "#label_union,#label_channel{background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 rgba(90,50,210,0.1),"
      "stop:1 rgba(133,43,231,0.1));font:75 16px \"微软雅黑\";color:#FFFFFF;}"
      "QListWidget{background:transparent;border:none;}"
      "QListWidget::item{font:75 12px \"微软雅黑\";color:#FFFFFF;height:32px;}"
      "QListWidget::item:selected{background:rgba(93,62,255,0.3);}"
      "#pushButton_openUnionLive,#pushButton_hosterJoinRoom{color:#FFFFFF;font:75 16px \"微软雅黑\";"
      "border-radius:20px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 rgba(135,18,255,1),"
      "stop:1 rgba(51,180,255,1));}"
      "#pushButton_openUnionLive:hover{background:rgb(28,196,252);}"
      "#pushButton_hosterJoinRoom:hover{background:#388BFF;}"
      "#pushButton_openUnionLive:disabled,#pushButton_hosterJoinRoom:disabled{background:rgba(156,158,208,0.4);"
      "color:rgba(255,255,255,0.5);}";

// Builds a titled column and hands the new list back through the list pointer. The returned widget
// is the parent of both label and list, so they are deleted together with it.
QWidget* column(QWidget* parent, const QString& name, const QString& labelName, const QString& title,
    QListWidget** list, const QString& listName)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setMinimumWidth(174);
    auto* layout = new QVBoxLayout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, widget);
    label->setObjectName(labelName);
    label->setMinimumSize(160, 34);
    label->setAlignment(Qt::AlignCenter);
    *list = new QListWidget(widget);
    (*list)->setObjectName(listName);
    (*list)->viewport()->setCursor(Qt::PointingHandCursor);
    (*list)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(10);
    (*list)->setFont(font);
    layout->addWidget(label);
    layout->addWidget(*list);
    return widget;
}

} // namespace

RUnionChooserBase::RUnionChooserBase(const Names& names, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(names.form);
    setWindowTitle(names.title);
    setStyleSheet(QString::fromUtf8(kChooserStyle));

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_4"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* container = new RTitleFollower(this);
    container->setObjectName(QStringLiteral("widget_container"));
    // Asks for style sheet background painting, which a plain QWidget subclass does not get by
    // default; the dark rounded panel depends on it.
    container->setAttribute(Qt::WA_StyledBackground);
    container->setFollowWidget(this);
    outer->addWidget(container);
    auto* body = new QVBoxLayout(container);
    body->setObjectName(QStringLiteral("verticalLayout_3"));
    body->setSpacing(6);
    body->setContentsMargins(0, 0, 0, 16);

    auto* title = new QWidget(container);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setMinimumHeight(42);
    title->setMaximumHeight(48);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout"));
    titleLayout->setSpacing(6);
    titleLayout->setContentsMargins(11, 11, 11, 11);
    auto* back = new QPushButton(title);
    back->setObjectName(names.back);
    back->setFixedSize(24, 24);
    back->setCursor(Qt::PointingHandCursor);
    auto* titleText = new QLabel(QStringLiteral("选择开播频道"), title);
    titleText->setObjectName(QStringLiteral("label_selectLiveChannel"));
    titleLayout->addWidget(back);
    titleLayout->addWidget(titleText, 1);
    body->addWidget(title);

    auto* columns = new QHBoxLayout();
    columns->setObjectName(QStringLiteral("horizontalLayout_2"));
    columns->setSpacing(11);
    columns->setContentsMargins(16, 13, 16, 11);
    // These two calls also set m_unions and m_channels, so they must run before the scroll bar
    // styling and the connections further down.
    columns->addWidget(column(container, QStringLiteral("widget_left"), QStringLiteral("label_union"),
        QStringLiteral(" 公会"), &m_unions, QStringLiteral("listWidget_union")));
    columns->addWidget(column(container, QStringLiteral("widget_right"), QStringLiteral("label_channel"),
        QStringLiteral("频道"), &m_channels, QStringLiteral("listWidget_channel")));
    // The stretch of 1 gives all spare height to the two lists, while the title bar and the start
    // button keep their own.
    body->addLayout(columns, 1);

    m_start = new QPushButton(names.startText, container);
    m_start->setObjectName(names.start);
    m_start->setFixedSize(200, 40);
    m_start->setEnabled(false);
    m_start->setCursor(Qt::PointingHandCursor);
    body->addWidget(m_start, 0, Qt::AlignHCenter);

    bool ok = false;
    // If the sheet can't be read, both lists simply keep their ordinary scroll bars.
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("blackScrollbar.qss"), &ok);
    if (ok) {
        m_unions->verticalScrollBar()->setStyleSheet(sheet);
        m_channels->verticalScrollBar()->setStyleSheet(sheet);
    }
    // itemClicked also fires for the row that is already selected, so clicking the same union
    // again reloads its channels and requires a new channel click.
    connect(m_unions, &QListWidget::itemClicked, this, &RUnionChooserBase::selectUnion);
    connect(m_channels, &QListWidget::itemClicked, this, &RUnionChooserBase::selectChannel);
}

// Starts the choice over on every show, so a union list that changed while the panel was hidden is
// picked up. The two row numbers keep their old values; the disabled start button is what marks
// them as not chosen yet.
void RUnionChooserBase::showEvent(QShowEvent* event)
{
    m_unions->clear();
    m_channels->clear();
    m_start->setEnabled(false);
    for (const stUnionInfo& info : RLiveMgr::getInstance()->m_unionList) {
        // Passing the list to the item's constructor appends the item and gives the list
        // ownership. Adding in loop order makes row n the manager's entry n, which selectUnion
        // relies on.
        auto* item = new QListWidgetItem(info.unionName, m_unions);
        item->setTextAlignment(Qt::AlignCenter);
    }
    QWidget::showEvent(event);
}

void RUnionChooserBase::selectUnion(QListWidgetItem* item)
{
    // Clearing and disabling come before the range check, so the early return leaves an empty
    // channel column and not the channels of the previous union.
    m_channels->clear();
    m_start->setEnabled(false);
    // The row is only as good as the list it was filled from. If three unions were shown and the
    // manager now has two, clicking the third gives row 2, which fails the size check below.
    m_unionRow = m_unions->row(item);
    const QVector<stUnionInfo>& unions = RLiveMgr::getInstance()->m_unionList;
    // The list may have been replaced since it was shown.
    if (m_unionRow < 0 || m_unionRow >= unions.size())
        return;
    // All rooms are added, in order and without filtering, so a channel's row is also its index in
    // rooms. Rooms that need a password differ just by their icon.
    for (const stUnionRoom& room : unions.at(m_unionRow).rooms) {
        auto* entry = new QListWidgetItem(room.roomName, m_channels);
        entry->setTextAlignment(Qt::AlignCenter);
        if (room.needPwd)
            entry->setIcon(QIcon(QStringLiteral(":/ic_fjs.png")));
    }
}

// The row counts within the channels of m_unionRow, so the two numbers are meaningful only as a
// pair. selectUnion does not reset this one; it disables the start button until this method runs
// again.
void RUnionChooserBase::selectChannel(QListWidgetItem* item)
{
    m_channelRow = m_channels->row(item);
    m_start->setEnabled(true);
}
