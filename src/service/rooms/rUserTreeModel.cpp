/*
 * Serves a two-level tree to Qt views, with group rows below a hidden root and user rows below
 * each group. Every index carries a pointer to its rUserTreeItem, from which parent, children and
 * data are worked out. Edits go through addUser, removeUser, sortGroup and clearAll, which wrap
 * each change of the items in the model signals that views depend on.
 */
#include "service/rooms/rUserTreeModel.h"

#include "service/rooms/rRoomInfo.h"
#include "service/rooms/rRoomInfoManager.h"
#include "service/rooms/rUserTreeItem.h"

#include <QDebug>

namespace {
const QString kRootId = QStringLiteral("root item");
}

rUserTreeModel::rUserTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_root(new rUserTreeItem(kRootId, nullptr))
{ }

rUserTreeModel::~rUserTreeModel()
{
    delete m_root;
}

// An invalid index stands for the hidden root, which is how calls for the top level reach the
// groups.
rUserTreeItem* rUserTreeModel::itemOf(const QModelIndex& index) const
{
    if (index.isValid()) {
        return static_cast<rUserTreeItem*>(index.internalPointer());
    }
    return m_root;
}

QModelIndex rUserTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // By Qt's tree convention only column 0 has children.
    if (parent.isValid() && parent.column() != 0) {
        return QModelIndex();
    }
    rUserTreeItem* parentItem = itemOf(parent);
    rUserTreeItem* child = parentItem ? parentItem->childAt(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex rUserTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return QModelIndex();
    }
    rUserTreeItem* parentItem = itemOf(index)->parentItem();
    // The root has no index of its own, so a group reports an invalid parent and thereby counts as
    // top level.
    if (!parentItem || parentItem == m_root) {
        return QModelIndex();
    }
    // The parent is a group at this point, so its row is its position below the root.
    return createIndex(m_root->indexOfChild(parentItem->id()), 0, parentItem);
}

int rUserTreeModel::rowCount(const QModelIndex& parent) const
{
    rUserTreeItem* item = itemOf(parent);
    return item ? item->childCount() : 0;
}

int rUserTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant rUserTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return QVariant();
    }
    rUserTreeItem* item = itemOf(index);
    if (role == Qt::DisplayRole) {
        return item->id();
    }
    if (role == Qt::ToolTipRole) {
        // Only group rows name a room; a user row has no room record of its own.
        if (item->parentItem() != m_root) {
            return QString();
        }
        const QSharedPointer<rRoomInfo> room = rRoomInfoManager::getInstance()->getRoomInfo(item->id());
        // Without a room record the id stands in for the name; a known room with an empty name
        // gives an empty tooltip.
        if (!room) {
            return item->id();
        }
        const QString name = room->getRoomName();
        return name.isEmpty() ? QString() : QStringLiteral("  ") + name + QStringLiteral("  ");
    }
    return QVariant();
}

// Builds the index directly from the group's position and node; an unknown group gives an invalid
// index, which elsewhere in the model would mean the root.
QModelIndex rUserTreeModel::groupIndex(const QString& groupId) const
{
    const int row = m_root->indexOfChild(groupId);
    return row < 0 ? QModelIndex() : createIndex(row, 0, m_root->findChild(groupId));
}

void rUserTreeModel::addUser(const QString& groupId, const QString& userId)
{
    if (groupId.isEmpty()) {
        return;
    }
    // A new group is inserted and finished as a change of its own, because the insertion of the
    // user below needs a parent index that the views already know. With an empty user id the work
    // ends after this step, leaving a group without users.
    if (!m_root->hasChild(groupId)) {
        beginInsertRows(QModelIndex(), m_root->childCount(), m_root->childCount());
        m_root->addChild(groupId);
        endInsertRows();
    }
    rUserTreeItem* group = m_root->findChild(groupId);
    if (userId.isEmpty() || group->hasChild(userId)) {
        return;
    }
    // The new row goes to the end: in a group of 2 users it is row 2, and addChild appends at that
    // same place.
    beginInsertRows(groupIndex(groupId), group->childCount(), group->childCount());
    group->addChild(userId);
    endInsertRows();
}

void rUserTreeModel::removeUser(const QString& groupId, const QString& userId)
{
    rUserTreeItem* group = groupId.isEmpty() ? nullptr : m_root->findChild(groupId);
    if (!group) {
        return;
    }
    const QModelIndex parent = groupIndex(groupId);
    if (!userId.isEmpty()) {
        const int row = group->indexOfChild(userId);
        if (row < 0) {
            return;
        }
        beginRemoveRows(parent, row, row);
        group->removeChild(userId);
        endRemoveRows();
        return;
    }
    // beginRemoveRows needs a last row that is not below the first, so an empty group is skipped.
    // With 4 users the range is 0 to 3.
    if (group->childCount() > 0) {
        beginRemoveRows(parent, 0, group->childCount() - 1);
        group->clearChildren();
        endRemoveRows();
    }
}

void rUserTreeModel::sortGroup(const QString& groupId)
{
    rUserTreeItem* group = groupId.isEmpty() ? nullptr : m_root->findChild(groupId);
    if (!group) {
        return;
    }
    qInfo() << "user tree sort begin";
    if (group->childCount() > 0) {
        // The rows move inside the group: a layout change keeps the views'
        // selection and expansion, and every persistent index follows its user.
        const QPersistentModelIndex parent(groupIndex(groupId));
        emit layoutAboutToBeChanged({ parent });
        group->sortChildren();
        // Read after the sort, these indexes still carry their old rows, but their internal
        // pointers name the same items as before. Looking up the item's id therefore gives the new
        // row.
        const QModelIndexList persistent = persistentIndexList();
        for (const QModelIndex& old : persistent) {
            auto* item = static_cast<rUserTreeItem*>(old.internalPointer());
            // Indexes of group rows and of users in other groups have a different parent item and
            // keep their rows.
            if (item && item->parentItem() == group) {
                changePersistentIndex(old, createIndex(group->indexOfChild(item->id()), old.column(), item));
            }
        }
        emit layoutChanged({ parent });
    }
    qInfo() << "user tree sort end";
}

void rUserTreeModel::clearAll()
{
    if (m_root->childCount() == 0) {
        return;
    }
    qInfo() << "user tree clear begin";
    beginResetModel();
    // The whole tree is rebuilt between the reset signals. A pointer taken from rootItem() earlier
    // ends here, so callers must fetch it again after a clear.
    delete m_root;
    m_root = new rUserTreeItem(kRootId, nullptr);
    endResetModel();
    qInfo() << "user tree clear end";
}

bool rUserTreeModel::contains(const QString& groupId, const QString& userId) const
{
    if (groupId.isEmpty() || userId.isEmpty()) {
        return false;
    }
    rUserTreeItem* group = m_root->findChild(groupId);
    return group && group->hasChild(userId);
}

QModelIndex rUserTreeModel::indexOf(const QString& groupId, const QString& userId) const
{
    // Unknown groups must leave here: groupIndex would return an invalid index for them, and
    // findChild below would return null.
    if (groupId.isEmpty() || !m_root->hasChild(groupId)) {
        return QModelIndex();
    }
    const QModelIndex group = groupIndex(groupId);
    if (userId.isEmpty()) {
        return group;
    }
    const int row = m_root->findChild(groupId)->indexOfChild(userId);
    return row < 0 ? QModelIndex() : index(row, 0, group);
}
