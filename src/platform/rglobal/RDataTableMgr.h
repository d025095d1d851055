#pragma once

#include "EDataTable.h"

#include <QHash>
#include <QObject>
#include <QtPromise>

#include <map>

class RDataTableBase;

// The table store: knows every table's file name and versions, brings table files
// under "res/dataTable/" up to date from the table server and loads them all.
//
// Two versions are kept per table: the one the server announced (setTableVersion,
// from the login reply or a sync broadcast) and the one of the file on disk. A file is
// current when it exists, reads as a table file, and its version equals the announced
// one (or no version was announced). Downloads come from the configured table server
// ("ResURLServer") at "<server>/dataTable/<file name>".
class RDataTableMgr : public QObject
{
    Q_OBJECT
public:
    static RDataTableMgr* getInstance();

    // Records the server's version of a table. A type that is not a table (such as -1)
    // changes nothing and gives false. bServer false records the local file's version.
    bool setTableVersion(int type, int version, bool bServer = true);
    // The announced version, else the version of the file on disk, else 0.
    int getTableVersion(int type) const;
    // File name without folder ("GiftList.json"); empty for a type that is not a table.
    QString getTableFileName(int type) const;
    static QString tableFolder() { return QStringLiteral("res/dataTable/"); }

    // Fulfilled once the table's file is current, rejected (RRPromiseError) when that fails.
    QtPromise::QPromise<void> updateDataTable(int type);
    // Settles when every table has been brought up to date; fulfilled when all are
    // current, rejected with the first failure after every download has ended.
    QtPromise::QPromise<void> updateAllDataTable();
    // Loads every table with its manager; true when every table was read.
    bool loadAllTables();
    // Reloads the gift table (and its pictures) from its file.
    bool loadGiftTable();

    // All table types in the enumeration's order, and key/value conversion.
    static QList<int> allTableTypes();
    static QString tableKey(int type);
    static int tableTypeFromKey(const QString& key);

    // The manager's table object of a type (null for a type without one).
    RDataTableBase* table(int type) const;

private:
    explicit RDataTableMgr(QObject* parent = nullptr);
    bool isTableType(int type) const;
    bool isFileCurrent(int type) const;
    QtPromise::QPromise<QByteArray> fetch(const QString& url);

    QHash<int, int> m_serverVersions;
    QHash<int, int> m_localVersions;
    std::map<int, QtPromise::QPromise<void>> m_running;
};
