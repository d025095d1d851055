/*
 * Joins a clickable header, a list view and a placeholder into one column. setGroupType picks
 * which of the live manager's user models the view shows and with which row delegate. After that,
 * changes in the models lead to sltAdjustSize, which refits the list, and header clicks lead to
 * sltMouseClickedIMToolBox, which opens or closes the section. Both ask listHeight first, because
 * a section without rows shows the placeholder in the list's stead. m_expanded keeps the open
 * state across such changes, and a timer repaints the rows in between.
 */
#include "im/friends/IMToolBox.h"

#include "im/chat/rFriendChatManager.h"
#include "live/manager/RLiveMgr.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/rooms/rUserListModel.h"
#include "widgets/RListView.h"
#include "widgets/SkinStyle.h"

#include <QVBoxLayout>

namespace {

// How often an open list repaints its rows (new messages, unread counts,
// online states, downloaded pictures).
const int kRefreshMs = 200;

// Gives null for a kind outside the three, such as the 0 a new section starts with, so callers
// test the result before using it.
rUserListModel* modelOf(int type)
{
    RLiveMgr* live = RLiveMgr::getInstance();
    switch (type) {
    case E_ChatGroup_Stranger:
        return live->getStrangerListModel();
    case E_ChatGroup_Friend:
        return live->getFriendListModel();
    case E_ChatGroup_CloseFriend:
        return live->getCloseFriendListModel();
    default:
        return nullptr;
    }
}

} // namespace

// The height has to stay the constant that listHeight multiplies by: the scroll bars are off, so
// taller rows would run out of the view's fixed height.
QSize IMToolBox::RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), kRowHeight);
}

IMToolBox::IMToolBox(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout)
{
    setObjectName(QStringLiteral("IMToolBox"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_header.setFixedSize(325, 40);
    // The header is a member and, through the layout, also a child of this widget. Members are
    // destroyed before the QWidget base deletes its children, and a destroyed child leaves its
    // parent's list, so it is not deleted twice. The same holds for the placeholder.
    m_layout->addWidget(&m_header);

    m_listView = new RListView;
    m_listView->setObjectName(QStringLiteral("listView"));
    m_layout->addWidget(m_listView);
    m_listView->hide();
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setCursor(Qt::PointingHandCursor);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setMouseTracking(true);
    bool read = false;
    const QString sheet = peltra::readSkinStyleSheet(QStringLiteral("listView.qss"), &read);
    if (read) {
        m_listView->setStyleSheet(sheet);
    }

    m_layout->addWidget(&m_placeholder);
    m_placeholder.hide();
    setLayout(m_layout);

    m_refreshTimer.setInterval(kRefreshMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        update();
        // isVisible is also false while a parent is hidden, so a closed window costs no row
        // painting.
        if (m_listView->isVisible()) {
            m_listView->viewport()->update();
        }
    });
    m_refreshTimer.start();

    RLiveMgr* live = RLiveMgr::getInstance();
    // All three models are followed whatever the section's kind, so setGroupType has nothing to
    // reconnect. A change in another kind's list just computes the same height again.
    for (rUserListModel* list :
        { live->getFriendListModel(), live->getCloseFriendListModel(), live->getStrangerListModel() }) {
        connect(list, &rUserListModel::sigUserListChanged, this, &IMToolBox::sltAdjustSize);
    }
    connect(live, &RLiveMgr::sigFinishGetFirList, this, &IMToolBox::sltAdjustSize);
    // RListView announces the press before it handles it.
    connect(m_listView, &RListView::sigMousePress, this,
        [this] { emit sigSelected(static_cast<E_ChatGroupType>(m_groupType)); });
    connect(&m_header, &rIMToolBoxChild::sigMouseClicked, this, &IMToolBox::sltMouseClickedIMToolBox);
}

IMToolBox::~IMToolBox()
{
    // The list and its delegates go first, the delegates being members.
    delete m_listView;
}

QString IMToolBox::title() const
{
    return m_header.text();
}

// An unknown kind still changes m_groupType but leaves the view's earlier model and delegate in
// place.
void IMToolBox::setGroupType(int type)
{
    m_header.setText(rIMToolBoxChild::titleOf(type));
    m_groupType = type;
    rUserListModel* model = modelOf(type);
    if (model) {
        RowDelegate* delegate = type == E_ChatGroup_Stranger ? &m_strangerDelegate
            : type == E_ChatGroup_Friend                     ? &m_friendDelegate
                                                             : &m_closeFriendDelegate;
        m_listView->setModel(model);
        m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
        m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_listView->setUpdatesEnabled(true);
        // The delegate counts its sections from 0.
        delegate->setGroupType(type - 1);
        m_listView->setItemDelegate(delegate);
    }
    updatePlaceholder();
}

void IMToolBox::updatePlaceholder()
{
    if (m_groupType == E_ChatGroup_CloseFriend) {
        m_placeholder.setImage(QStringLiteral("/mainpanel/ic_qst_07.png)"));
        m_placeholder.setText(QStringLiteral("暂无亲密好友\n多跟主播互动互动吧"));
    } else {
        m_placeholder.setImage(QStringLiteral("/mainpanel/ic_qst_06.png)"));
        m_placeholder.setText(QStringLiteral("你都不主动，怎么会有故事"));
    }
}

// Counts the rows afresh on each call: 5 users give 5 × 56 = 280. Without a model the last stored
// height comes back, which is 0 in a new section.
int IMToolBox::listHeight()
{
    if (rUserListModel* model = modelOf(m_groupType)) {
        m_listHeight = model->rowCount(QModelIndex()) * kRowHeight;
    }
    return m_listHeight;
}

// Leaves the open state alone. When the last user of an open section goes, the placeholder takes
// the list's place, and the list returns with the next user; a closed section stays closed
// throughout.
void IMToolBox::sltAdjustSize()
{
    const int h = listHeight();
    m_listView->setFixedHeight(h);
    if (h == 0) {
        m_listView->hide();
        m_placeholder.setVisible(m_expanded);
    } else if (m_expanded) {
        m_listView->show();
        m_placeholder.hide();
    }
    update();
}

void IMToolBox::sltMouseClickedIMToolBox()
{
    // An empty section hides its list whether open or closed, so the list cannot tell the state
    // and the flag itself is flipped.
    if (listHeight() == 0) {
        m_listView->hide();
        m_expanded = !m_expanded;
        m_header.setExpanded(m_expanded);
        m_placeholder.setVisible(m_expanded);
        return;
    }
    // isHidden reads the list's own state and not that of its parents, so here a hidden list means
    // a closed section, which this click opens.
    m_expanded = m_listView->isHidden();
    m_listView->setVisible(m_expanded);
    m_header.setExpanded(m_expanded);
    m_listView->clearSelection();
}

void IMToolBox::updateExpandState()
{
    if (listHeight() == 0 && m_expanded) {
        m_listView->hide();
        m_placeholder.show();
    } else {
        m_placeholder.hide();
    }
}

void IMToolBox::updateUnreadBadge()
{
    m_header.setRedPointVisible(rFriendChatManager::getInstance()->getUnreadCount(m_groupType) > 0);
}
