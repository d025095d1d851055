#pragma once

#include "service/users/RLiveListModel.h"

#include <QHash>
#include <QVariant>
#include <QVector>

// What a row of a keyed list hands its delegate: the record's key (on the
// display role only; the delegate fetches the record by key) or the record
// itself (on any role).
enum class RowsShow { Keys, Records };

// A flat list of records in insertion order, each under a key. Appends,
// removals and resets are announced. A key may stand on more than one row;
// a look-up by key answers for the last visible row with that key.
template <typename Row, RowsShow Shows = RowsShow::Keys> class RKeyedRowsModel : public RLiveListModel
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
        if (index.row() < 0 || index.row() >= m_keys.size()) {
            return QVariant();
        }
        if constexpr (Shows == RowsShow::Records) {
            Q_UNUSED(role)
            return QVariant::fromValue(m_rows.at(index.row()));
        } else {
            if (role != Qt::DisplayRole) {
                return QVariant();
            }
            return m_keys.at(index.row());
        }
    }

protected:
    // A key added twice shows twice; a look-up finds the record stored last.
    void appendKeyed(const QString& key, const Row& row)
    {
        appendWith([&] {
            m_keys.append(key);
            m_rows.append(row);
            m_last.insert(key, row);
        });
    }
    // Removes the first row with the key; false when no row has it.
    bool removeFirstKeyed(const QString& key)
    {
        const int at = m_keys.indexOf(key);
        if (at < 0) {
            return false;
        }
        removeWith(at, [&] {
            m_keys.remove(at);
            m_rows.remove(at);
            // Only the first row went: a key on more rows keeps its last one.
            if (!m_keys.contains(key)) {
                m_last.remove(key);
            }
        });
        return true;
    }
    void clearKeyed()
    {
        resetWith([this] {
            m_keys.clear();
            m_rows.clear();
            m_last.clear();
        });
    }
    // Puts rows in place of all rows as one reset; keyOf(row) gives a row's key.
    template <typename KeyOf> void resetKeyed(const QVector<Row>& rows, KeyOf keyOf)
    {
        resetWith([&] {
            m_keys.clear();
            m_rows = rows;
            m_last.clear();
            for (const Row& row : rows) {
                m_keys.append(keyOf(row));
                m_last.insert(m_keys.last(), row);
            }
        });
    }
    // The record of the last row with the key, or a default one.
    Row rowFor(const QString& key) const { return m_last.value(key); }
    bool hasKey(const QString& key) const { return m_last.contains(key); }
    const QVector<QString>& keys() const { return m_keys; }
    const QVector<Row>& rows() const { return m_rows; }

private:
    QVector<QString> m_keys; // the key of each row
    QVector<Row> m_rows; // the record of each row
    QHash<QString, Row> m_last; // each key's last row's record
};
