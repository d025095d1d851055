#pragma once

#include "service/users/RLiveListModel.h"

#include <QHash>
#include <QVector>

// A list whose visible rows are the records' keys, in insertion order; the
// delegates fetch the record by key. Appends and clears are announced.
template <typename Row> class RKeyedRowsModel : public RLiveListModel
{
public:
    explicit RKeyedRowsModel(QObject* parent = nullptr)
        : RLiveListModel(parent)
    { }

    // A flat list: rows have no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_keys.size();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= m_keys.size()) {
            return QVariant();
        }
        return m_keys.at(index.row());
    }

protected:
    // A key added twice shows twice, with the record stored last.
    void appendKeyed(const QString& key, const Row& row)
    {
        appendWith([&] {
            m_rows.insert(key, row);
            m_keys.append(key);
        });
    }
    void clearKeyed()
    {
        resetWith([this] {
            m_rows.clear();
            m_keys.clear();
        });
    }
    Row rowFor(const QString& key) const { return m_rows.value(key); }
    bool hasKey(const QString& key) const { return m_keys.contains(key); }

private:
    QVector<QString> m_keys;
    QHash<QString, Row> m_rows;
};
