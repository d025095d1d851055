/*
 * Keeps friend anchors as rows in the order they were added, and fills in missing head pictures
 * from a store kept by user id.
 */
#include "records/RFriAnchorListModel.h"

int RFriAnchorListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RFriAnchorListModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RFriAnchorListModel::addFriAnchor(FriAnchorListInfo info)
{
    // A picture the record brings itself wins. The record is taken by value, so the caller's copy
    // stays unchanged.
    if (info.headImage.isEmpty() && m_headImages.contains(info.userId)) {
        info.headImage = m_headImages.value(info.userId);
    }
    appendWith([&] { m_rows.append(info); });
}

void RFriAnchorListModel::clearFriAnchors()
{
    resetWith([this] {
        m_rows.clear();
        // The stored pictures go with the rows, so anchors added later get none from before.
        m_headImages.clear();
    });
    m_cleared = true;
}
