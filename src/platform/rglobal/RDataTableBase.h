#pragma once

#include "EDataTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// One configuration table: what every table shares. A table file is a JSON object
//   { "table": "<key of EDataTableType>", "version": <int>, "rows": [ {...}, ... ] }
// load() reads and checks the file and hands the rows to the manager's parseRows();
// a file that is missing, truncated, not JSON or not of this table, or with a field
// that holds a number its type cannot hold (a malformed field), leaves the table
// empty, logs the reason and answers false. Managers run on the GUI thread.
class RDataTableBase
{
public:
    explicit RDataTableBase(EDataTable::EDataTableType type);
    virtual ~RDataTableBase();
    RDataTableBase(const RDataTableBase&) = delete;
    RDataTableBase& operator=(const RDataTableBase&) = delete;

    EDataTable::EDataTableType tableType() const { return m_type; }
    QString tableKey() const;
    // "res/dataTable/" + file name: where the store keeps the table.
    QString defaultFilePath() const;

    // Reads the table from a file; false (and an empty table) when it cannot be read.
    bool load(const QString& path);
    // Reads the table again from the path of the last load, or from defaultFilePath().
    bool reload();

    bool isLoaded() const { return m_loaded; }
    int loadedVersion() const { return m_version; }
    int rowCount() const { return countRows(); }
    QString lastError() const { return m_lastError; }
    QString loadedPath() const { return m_path; }

    // Reads only the version of a table file; -1 when the file is not a table file of this type.
    static int readFileVersion(EDataTable::EDataTableType type, const QString& path);
    // Checks a table text; on success fills the rows and the version.
    static bool parseTableText(
        EDataTable::EDataTableType type, const QByteArray& text, QJsonArray* rows, int* version, QString* error);

    // Field readers that accept numbers given as texts and texts given as numbers.
    // A number that toInt or toInt64 cannot hold gives the fallback and makes the
    // field malformed: a load that meets one refuses the file, naming its row.
    static QString str(const QJsonObject& row, const char* key, const QString& fallback = QString());
    static int toInt(const QJsonObject& row, const char* key, int fallback = 0);
    static qint64 toInt64(const QJsonObject& row, const char* key, qint64 fallback = 0);
    static double toDouble(const QJsonObject& row, const char* key, double fallback = 0.0);
    static bool toBool(const QJsonObject& row, const char* key, bool fallback = false);
    static QStringList toStringList(const QJsonObject& row, const char* key);

protected:
    virtual void clearRows() = 0;
    // Takes the rows of a checked file; false rejects the whole file.
    virtual bool parseRows(const QJsonArray& rows) = 0;
    virtual int countRows() const = 0;

private:
    EDataTable::EDataTableType m_type;
    bool m_loaded = false;
    int m_version = -1;
    QString m_path;
    QString m_lastError;
};
