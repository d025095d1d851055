/*
 * Lists friend anchors as rows, filling in a missing head image from those remembered by user id.
 */
#include "live/manager/RFriAnchorListModel.h"

int RFriAnchorListModel::rowCount(const QModelIndex&) const
{
    return m_rows.size();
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
    // An image that came with the row wins; the remembered one only fills a gap.
    if (info.headImage.isEmpty() && m_headImages.contains(info.userId)) {
        info.headImage = m_headImages.value(info.userId);
    }
    appendWith([&] { m_rows.append(info); });
}

void RFriAnchorListModel::clearFriAnchors()
{
    resetWith([this] {
        m_rows.clear();
        // Remembered images go too, so rows added later cannot pick up one from before the
        // clearing.
        m_headImages.clear();
    });
    m_cleared = true;
}
