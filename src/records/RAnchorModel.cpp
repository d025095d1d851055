/*
 * Keeps the anchors as rows in the order they were added, beside a lookup by user id. Both must
 * change together; row changes go through the base class helpers as lambdas.
 */
#include "records/RAnchorModel.h"

int RAnchorModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RAnchorModel::data(const QModelIndex& index, int) const
{
    // Also catches an invalid index, whose row is -1. The role is ignored: each role gets the
    // whole record.
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RAnchorModel::addAnchor(const AnchorListInfo& info)
{
    appendWith([&] {
        m_rows.append(info);
        m_index.insert(info.userId, info);
    });
}

void RAnchorModel::clearAnchors()
{
    resetWith([this] {
        m_index.clear();
        m_rows.clear();
    });
}

void RAnchorModel::removeAnchor(const QString& userId)
{
    m_index.remove(userId);
    // Stops at the first match, as later row numbers shift after a removal. An unknown id changes
    // nothing.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).userId == userId) {
            removeWith(i, [&] { m_rows.removeAt(i); });
            return;
        }
    }
}
