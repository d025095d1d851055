#pragma once

#include <QAbstractListModel>

#include <functional>

// Shared base of the live list models: every change of the visible rows
// (append, removal, clear, re-sort) goes through one of these helpers so that
// views hear of it.
class RLiveListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit RLiveListModel(QObject* parent = nullptr)
        : QAbstractListModel(parent)
    { }

    bool isCleared() const { return m_cleared; }
    void resetCleared() { m_cleared = false; }

protected:
    // Runs change (which appends one row) between the insertion notices.
    void appendWith(const std::function<void()>& change)
    {
        const int n = rowCount();
        beginInsertRows(QModelIndex(), n, n);
        change();
        endInsertRows();
    }
    void removeWith(int row, const std::function<void()>& change)
    {
        beginRemoveRows(QModelIndex(), row, row);
        change();
        endRemoveRows();
    }
    // Clears, re-sorts or replaces the rows as one reset.
    void resetWith(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }
    bool m_cleared = false;
};
