/*
 * Holds the children of a node in two containers: m_childIds gives the row order and m_children
 * finds the node for an id. Adding, removing and clearing change both together, because childAt
 * goes from row to id to node.
 */
#include "service/rooms/rUserTreeItem.h"

#include "service/rooms/sortOnlineUsers.h"

rUserTreeItem::rUserTreeItem(const QString& id, rUserTreeItem* parentItem)
    : m_id(id)
    , m_parentItem(parentItem)
{ }

rUserTreeItem::~rUserTreeItem()
{
    clearChildren();
}

rUserTreeItem* rUserTreeItem::childAt(int row) const
{
    if (row < 0 || row >= m_childIds.size()) {
        return nullptr;
    }
    return m_children.value(m_childIds.at(row));
}

rUserTreeItem* rUserTreeItem::findChild(const QString& id) const
{
    return m_childIds.contains(id) ? m_children.value(id) : nullptr;
}

bool rUserTreeItem::addChild(const QString& id)
{
    if (id.isEmpty() || m_childIds.contains(id)) {
        return false;
    }
    m_childIds.append(id);
    m_children.insert(id, new rUserTreeItem(id, this));
    return true;
}

bool rUserTreeItem::removeChild(const QString& id)
{
    if (!m_childIds.contains(id)) {
        return false;
    }
    m_childIds.removeAll(id);
    // take drops the map entry and returns the node; deleting it destroys its own children too.
    delete m_children.take(id);
    return true;
}

void rUserTreeItem::clearChildren()
{
    m_childIds.clear();
    qDeleteAll(m_children);
    m_children.clear();
}

void rUserTreeItem::sortChildren()
{
    if (!m_childIds.isEmpty()) {
        // Only the ids move. The child nodes stay where they are, so pointers to them remain
        // valid.
        sortOnlineUsers(m_childIds, m_id, QString());
    }
}
