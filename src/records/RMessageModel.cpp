/*
 * Shows messages as flat rows in arrival order, handing over the whole record on any role. Rows
 * change only inside appendWith and resetWith, never directly.
 */
#include "records/RMessageModel.h"

int RMessageModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size(); // a flat list
}

QVariant RMessageModel::data(const QModelIndex& index, int) const
{
    if (index.row() < 0 || index.row() >= m_rows.size()) {
        return QVariant();
    }
    return QVariant::fromValue(m_rows.at(index.row()));
}

void RMessageModel::addMessage(const MessageInfo& info)
{
    appendWith([&] { m_rows.append(info); });
}

void RMessageModel::clearMessages()
{
    resetWith([this] { m_rows.clear(); });
    // Raised once the rows are gone; addMessage does not lower it.
    m_cleared = true;
}
