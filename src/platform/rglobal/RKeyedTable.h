#pragma once

#include "RDataTableBase.h"

#include <QHash>
#include <QJsonObject>
#include <QList>

// A table of records with one key each, the form most tables have. The manager
// reads one row into its record (readRow) and says whether the table takes it;
// the key is one of the record's fields. A row the manager refuses is skipped.
// Of rows with the same key the last one counts, or the first one for a table
// built with FirstRowCounts; keys() lists every key once, in table order.
template <class Key, class Record, class Map = QHash<Key, Record>> class RKeyedTable : public RDataTableBase
{
public:
    enum Repeats { LastRowCounts, FirstRowCounts };

    const Map& records() const { return m_items; }
    const QList<Key>& keys() const { return m_order; }

protected:
    RKeyedTable(EDataTable::EDataTableType type, Key Record::*keyField, Repeats repeats = LastRowCounts)
        : RDataTableBase(type)
        , m_keyField(keyField)
        , m_repeats(repeats)
    { }

    // Fills record from a row; false when the table does not take the row (no key).
    virtual bool readRow(const QJsonObject& row, Record& record) const = 0;

    void clearRows() override
    {
        m_items.clear();
        m_order.clear();
    }
    int countRows() const override { return m_items.size(); }
    bool parseRows(const QJsonArray& rows) override
    {
        for (const QJsonValue& value : rows) {
            Record record;
            if (!readRow(value.toObject(), record)) {
                continue;
            }
            const Key key = record.*m_keyField;
            if (!m_items.contains(key)) {
                m_order.append(key);
            } else if (m_repeats == FirstRowCounts) {
                continue;
            }
            m_items.insert(key, record);
        }
        return true;
    }

    Map m_items;
    QList<Key> m_order;

private:
    Key Record::*m_keyField;
    Repeats m_repeats;
};
