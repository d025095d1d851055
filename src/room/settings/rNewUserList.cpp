/*
 * Builds a side panel with two pages and picks one by RLiveMgr's live mode: 1 shows a flat member
 * list, 2 a tree of rooms with members. The models belong to the shared rRoomInfoManager;
 * refreshForRoom attaches the current one and clearLists detaches it. Row delegates report clicks
 * on the tree to the slots here, which expand rows or ask RLiveMgr to enter a room. Signals from
 * the two managers refresh the title, open the configured room's row and move the selection.
 */
#include "room/settings/rNewUserList.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rOnlineListLiveDelegate.h"
#include "room/audience/rUnionOnlineListDelegate.h"
#include "room/settings/RRoomSearchComboBox.h"
#include "room/settings/stEnterRoom.h"
#include "service/ConfigValue.h"
#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "service/rooms/rUserTreeModel.h"
#include "widgets/MyMessageBox.h"
#include "widgets/OutsideText.h"
#include "widgets/SkinStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtPromise>

namespace {

using peltra::config;

QLabel* icon(const QString& name, const QString& picture, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(size, size);
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(picture));
    return label;
}

// Holds the room cache's re-sort while the pointer lies in a member view: the
// row the host points at does not move away beneath the pointer.
class SortHoldUnderPointer : public QObject
{
public:
    // As a child of the viewport the filter is deleted together with it, so the caller keeps no
    // pointer.
    explicit SortHoldUnderPointer(QWidget* viewport)
        : QObject(viewport)
    {
        viewport->installEventFilter(this);
    }

protected:
    // The filter passes itself as the holder, so the list and the tree hold the sort independently
    // of each other. It returns false in every case, so the view still handles the events it
    // watches.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Enter:
            rRoomInfoManager::getInstance()->holdSort(this, true);
            break;
        case QEvent::Leave:
        // Hide releases the hold too: a view can vanish beneath the pointer, for example on a page
        // change, and the sort must not stay held for a view nobody sees.
        case QEvent::Hide:
            rRoomInfoManager::getInstance()->holdSort(this, false);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

rNewUserList::rNewUserList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rNewUserList"));
    resize(290, 710);
    // The selectors match object names, so the names set below are part of the styling: renaming
    // widgetTop or treeView there without changing it here loses its colours.
    setStyleSheet(QStringLiteral(
        "#widgetTop{background:#26253D;border-top-left-radius:4px;border-top-right-radius:4px;}"
        "#widgetTitle{background:#1B1A2C;font-size:14px;color:rgb(14,242,209);}"
        "#labelIco1,#labelIco2{background:transparent;}"
        "#labelTitle{background:transparent;font:14px \"微软雅黑\";color:#FF38C7;}"
        "#labelOnlines{background:transparent;font:12px \"微软雅黑\";color:#FF38C7;}"
        "#listViewLive,#treeView{background:#1B1A2C;color:#FFFFFF;font:12px \"Microsoft YaHei\";border:none;}"
        "#listViewLive::item,#treeView::item{height:30px;}"
        "#listViewLive::item:selected,#listViewLive::item:hover,#treeView::item:selected,#treeView::item:hover,"
        "#treeView::branch:selected,#treeView::branch:hover{background:#282738;}"
        "#pageUnion{background:#1B1A2C;}"
        "QToolTip{color:#FFFFFF;font-size:12px;background:rgba(65,74,91,1);border:1px solid rgba(148,157,172,1);"
        "border-radius:4px;min-height:27px;}"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widgetTop"));
    top->setAttribute(Qt::WA_StyledBackground);
    top->setFixedHeight(44);
    m_search = new RRoomSearchComboBox(top);
    m_search->setObjectName(QStringLiteral("widget_roomsearch"));
    m_search->setGeometry(8, 8, 270, 28);
    layout->addWidget(top);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    auto* live = new QWidget();
    live->setObjectName(QStringLiteral("pageLive"));
    auto* liveLayout = new QVBoxLayout(live);
    liveLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    liveLayout->setSpacing(0);
    liveLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QWidget(live);
    title->setObjectName(QStringLiteral("widgetTitle"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedHeight(37);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout"));
    titleLayout->setSpacing(4);
    titleLayout->setContentsMargins(10, 0, 10, 0);
    QLabel* ico1 = icon(QStringLiteral("labelIco1"), QStringLiteral(":/Room/RoomInfo/live_pre.png"), 18, title);
    ico1->setCursor(Qt::PointingHandCursor);
    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    QLabel* ico2 = icon(QStringLiteral("labelIco2"), QStringLiteral(":/Room/RoomInfo/people_pre.png"), 16, title);
    m_onlines = new QLabel(title);
    m_onlines->setObjectName(QStringLiteral("labelOnlines"));
    m_onlines->setFixedWidth(44);
    m_onlines->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addWidget(ico1);
    titleLayout->addWidget(m_title, 1);
    titleLayout->addWidget(ico2);
    titleLayout->addWidget(m_onlines);
    m_liveView = new QListView(live);
    m_liveView->setObjectName(QStringLiteral("listViewLive"));
    m_liveView->viewport()->setCursor(Qt::PointingHandCursor);
    m_liveView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liveView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liveLayout->addWidget(title);
    liveLayout->addWidget(m_liveView);
    // The room's row shows once there is a room to name (not its icons alone
    // before a live, or after it).
    m_titleRow = title;
    title->hide();
    auto* unionPage = new QWidget();
    unionPage->setObjectName(QStringLiteral("pageUnion"));
    unionPage->setAttribute(Qt::WA_StyledBackground);
    auto* unionLayout = new QVBoxLayout(unionPage);
    unionLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    unionLayout->setSpacing(0);
    unionLayout->setContentsMargins(0, 14, 0, 0);
    m_tree = new QTreeView(unionPage);
    m_tree->setObjectName(QStringLiteral("treeView"));
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With auto scroll off, changing the current row does not move the tree by itself; the slots
    // that need a row in sight call scrollTo themselves.
    m_tree->setAutoScroll(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without indentation there is no branch area to click, so expanding goes through the
    // delegate's icon signal and sltIndexIcoClicked.
    m_tree->setIndentation(0);
    // A double click is reserved for entering the room through sltRoomClicked; it must not toggle
    // the row as well.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setHeaderHidden(true);
    unionLayout->addWidget(m_tree);
    m_pages->addWidget(live);
    m_pages->addWidget(unionPage);
    m_pages->setCurrentIndex(0);
    layout->addWidget(m_pages, 1);

    bool ok = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("whiteScrollbar.qss"), &ok);
    // If the sheet cannot be read, the scroll bars keep their default look and the panel works as
    // usual.
    if (ok) {
        m_liveView->verticalScrollBar()->setStyleSheet(sheet);
        m_tree->verticalScrollBar()->setStyleSheet(sheet);
    }
    // Members show through their rows' delegates: the own room's flat list,
    // and the channel tree with its room rows.
    m_liveView->setItemDelegate(new rOnlineListLiveDelegate(m_liveView));
    auto* unionRows = new rUnionOnlineListDelegate(m_tree);
    m_tree->setItemDelegate(unionRows);
    connect(unionRows, &rUnionOnlineListDelegate::sigIndexIcoClicked, this, &rNewUserList::sltIndexIcoClicked);
    connect(unionRows, &rUnionOnlineListDelegate::sigIndexDblClicked, this, &rNewUserList::sltRoomClicked);
    // Requests a repaint of the panel once a second, independent of model changes.
    m_repaintTimer.setInterval(1000);
    connect(&m_repaintTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
    m_repaintTimer.start();
    m_tree->setMouseTracking(true);
    // The filter sits on the tree and not on its viewport, so eventFilter receives positions in
    // tree coordinates.
    m_tree->installEventFilter(this);
    new SortHoldUnderPointer(m_liveView->viewport());
    new SortHoldUnderPointer(m_tree->viewport());

    RLiveMgr* mgr = RLiveMgr::getInstance();
    // Rows are painted on the viewport, so the update goes there and not to the view around it.
    connect(mgr, &RLiveMgr::sigLiveUserInfoUpdated, m_liveView->viewport(), QOverload<>::of(&QWidget::update));
    // The signal's room id is ignored because refreshRoomTitle looks up the configured room
    // itself.
    connect(rRoomInfoManager::getInstance(), &rRoomInfoManager::sigRoomDataUpdate, this,
        [this](const QString&) { refreshRoomTitle(); });
    connect(mgr, &RLiveMgr::sigGetOriginUnionFinished, this, &rNewUserList::sltExpandUnionRoom);
    connect(mgr, &RLiveMgr::sigSelectRoomLiveItem, this, &rNewUserList::sltSelectRoomLiveItem);
}

rNewUserList::~rNewUserList() = default;

// Events other than hover events leave the cursor untouched. A move at x 20 over a room row sets
// the hand and is consumed; a move at x 40, or at x 20 over a member row, falls through to the
// arrow and goes on to the tree. Enter and leave also reset the arrow.
bool rNewUserList::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched)
        return false;
    if (watched == m_tree) {
        const QEvent::Type type = event->type();
        if (type != QEvent::HoverEnter && type != QEvent::HoverLeave && type != QEvent::HoverMove)
            return false;
        if (type == QEvent::HoverMove) {
            const QPoint pos = static_cast<QHoverEvent*>(event)->pos();
            // indexAt expects viewport coordinates, hence the mapping from the tree.
            const QModelIndex index = m_tree->indexAt(m_tree->viewport()->mapFrom(m_tree, pos));
            // A valid parent marks a member row, since rooms are the top level of the tree.
            const bool memberRow = index.isValid() && index.parent().isValid();
            if (pos.x() >= 12 && pos.x() <= 30 && !memberRow) {
                setCursor(Qt::PointingHandCursor);
                return true;
            }
        }
    }
    setCursor(Qt::ArrowCursor);
    return false;
}

// A live mode other than 1 or 2 keeps the current page and models. In mode 1 an unknown room still
// switches the page but leaves the list's model as it was.
void rNewUserList::refreshForRoom(const QString& roomId)
{
    rRoomInfoManager* rooms = rRoomInfoManager::getInstance();
    QAbstractItemModel* model = rooms->getCurrentMemberModel();
    const int mode = RLiveMgr::getInstance()->m_liveMode;
    if (mode == 1) {
        if (rooms->getRoomInfo(roomId))
            m_liveView->setModel(model);
        m_pages->setCurrentIndex(0);
    } else if (mode == 2) {
        m_tree->setModel(model);
        m_pages->setCurrentIndex(1);
        m_tree->expandAll();
        // Hidden until the channel's data is in: in this class only sltExpandUnionRoom shows the
        // tree again.
        m_tree->hide();
    }
    refreshRoomTitle();
}

// Views do not own their models, so passing null only detaches them and the room cache keeps its
// data. The current page stays; the title row returns with the next refreshRoomTitle that finds a
// room.
void rNewUserList::clearLists()
{
    m_title->clear();
    m_onlines->clear();
    m_titleRow->hide();
    m_liveView->setModel(nullptr);
    m_tree->setModel(nullptr);
}

// Runs on each room data update, so it must tolerate a missing room: without a configured id or a
// cached room it returns and leaves the title as it stands.
void rNewUserList::refreshRoomTitle()
{
    if (RLiveMgr::getInstance()->m_liveMode != 1)
        return;
    const QString roomId = config("roomId");
    if (roomId.isEmpty())
        return;
    const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(roomId);
    if (!room)
        return;
    outsidetext::keepElided(m_title, room->getRoomName());
    m_onlines->setText(QString::number(room->getOnline()));
    m_titleRow->show();
}

void rNewUserList::sltExpandUnionRoom()
{
    // The cast gives null when the tree has no model or a model of another type, and then there is
    // no row to open.
    auto* model = qobject_cast<rUserTreeModel*>(m_tree->model());
    if (!model)
        return;
    // An empty user id asks for the room's own row instead of a member's.
    const QModelIndex index = model->indexOf(config("roomId"), QString());
    if (!m_tree->isExpanded(index)) {
        m_tree->expand(index);
        m_tree->scrollTo(index, QAbstractItemView::PositionAtTop);
        m_tree->show();
    }
}

// Toggles a room row. An expanded row collapses at once and the configured room expands at once;
// another room first has its members requested and expands when they arrive. If that request
// fails, the row stays collapsed.
void rNewUserList::sltIndexIcoClicked(QModelIndex index)
{
    if (m_tree->isExpanded(index)) {
        m_tree->collapse(index);
        return;
    }
    const QString roomId = index.data(Qt::DisplayRole).toString();
    if (roomId == config("roomId")) {
        m_tree->expand(index);
        return;
    }
    // Rows can move or disappear while the request runs. A persistent index follows its row and
    // turns invalid when the row is removed, where a plain QModelIndex would go stale; the guarded
    // pointer covers the tree itself.
    QPersistentModelIndex row(index);
    QPointer<QTreeView> tree(m_tree);
    rRoomInfoManager::getInstance()->requestOnlineMembers(roomId, true).then([tree, row](const QStringList&) {
        if (tree && row.isValid())
            tree->expand(row);
    });
    // Sent right away, without waiting for the member request above.
    rRoomInfoManager::getInstance()->requestFunUnionChannelList(RLiveMgr::getInstance()->m_roomId);
}

// Decides which signal starts the entry; the entry itself is left to the receivers. The order of
// the checks matters: a user among the live anchors gets the first message even when clicking the
// room they are already in.
void rNewUserList::sltRoomClicked(QString roomId)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    if (mgr->getLiveAnchorIds().contains(config("userId"))) {
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("你当前正在麦序上，无法进入频道"), false);
        return;
    }
    if (roomId == config("roomId")) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("你已在该频道里"), false);
        return;
    }
    if (mgr->m_isInRoom) {
        // Just the room id is set, so the other fields keep their defaults; bConfirmSwitch and
        // bCheckOwnLive, for instance, are false.
        stEnterRoom enter;
        enter.roomId = roomId;
        emit mgr->sigEnterRoomByPanel(enter);
    } else {
        stOpenUnionLive open;
        open.roomId = roomId;
        if (mgr->m_loginRole == 1)
            emit mgr->sigHosterJoinRoomExt(open);
        else
            emit mgr->sigOpenUnionLiveExt(open);
    }
}

// Selects the row for an item chosen elsewhere. Type 3 looks up a user and type 9 a room. In mode
// 2, type 3 with id u1 and parentId r7 looks for user u1 below room r7, while type 9 with id r7
// looks for the room row itself. In mode 1 parentId plays no part. Other combinations leave view
// null and change nothing.
void rNewUserList::sltSelectRoomLiveItem(qint32 type, QString id, QString, QString parentId)
{
    QAbstractItemModel* model = rRoomInfoManager::getInstance()->getCurrentMemberModel();
    const int mode = RLiveMgr::getInstance()->m_liveMode;
    if (id.isEmpty() || !model || (mode != 1 && mode != 2))
        return;
    QModelIndex index;
    QAbstractItemView* view = nullptr;
    if (mode == 1 && type == 3) {
        // If the model is not of the type the mode expects, the index stays invalid and the check
        // at the end skips the selection.
        if (auto* list = qobject_cast<rUserListModel*>(model))
            index = list->indexOfUser(id);
        view = m_liveView;
    } else if (mode == 2 && type == 3 && !parentId.isEmpty()) {
        if (auto* tree = qobject_cast<rUserTreeModel*>(model))
            index = tree->indexOf(parentId, id);
        view = m_tree;
    } else if (mode == 2 && type == 9) {
        if (auto* tree = qobject_cast<rUserTreeModel*>(model))
            index = tree->indexOf(id, QString());
        view = m_tree;
    }
    if (view && index.isValid()) {
        view->setCurrentIndex(index);
        // Needed besides setCurrentIndex because the tree's auto scroll is off; EnsureVisible
        // moves the view no further than it must.
        view->scrollTo(index, QAbstractItemView::EnsureVisible);
    }
}
