#include "RDataTableBase.h"

#include "RDataTableMgr.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMetaEnum>
#include <QtDebug>

#include <limits>

RDataTableBase::RDataTableBase(EDataTable::EDataTableType type)
    : m_type(type)
{ }

RDataTableBase::~RDataTableBase() = default;

QString RDataTableBase::tableKey() const
{
    return RDataTableMgr::tableKey(m_type);
}

QString RDataTableBase::defaultFilePath() const
{
    return RDataTableMgr::tableFolder() + RDataTableMgr::getInstance()->getTableFileName(m_type);
}

bool RDataTableBase::parseTableText(
    EDataTable::EDataTableType type, const QByteArray& text, QJsonArray* rows, int* version, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (text.trimmed().isEmpty()) {
        return fail(QStringLiteral("empty file"));
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return fail(QStringLiteral("not JSON (%1 at offset %2)").arg(parseError.errorString()).arg(parseError.offset));
    }
    if (!doc.isObject()) {
        return fail(QStringLiteral("not a JSON object"));
    }
    const QJsonObject root = doc.object();
    const QString key = RDataTableMgr::tableKey(type);
    if (root.contains(QLatin1String("table")) && root.value(QLatin1String("table")).toString() != key) {
        return fail(QStringLiteral("file of table \"%1\", expected \"%2\"")
                        .arg(root.value(QLatin1String("table")).toString(), key));
    }
    const QJsonValue rowsValue = root.value(QLatin1String("rows"));
    if (!rowsValue.isArray()) {
        return fail(QStringLiteral("no \"rows\" array"));
    }
    if (rows) {
        *rows = rowsValue.toArray();
    }
    if (version) {
        *version = toInt(root, "version", 0);
    }
    return true;
}

int RDataTableBase::readFileVersion(EDataTable::EDataTableType type, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    int version = -1;
    if (!parseTableText(type, file.readAll(), nullptr, &version, nullptr)) {
        return -1;
    }
    return version;
}

bool RDataTableBase::load(const QString& path)
{
    m_path = path;
    m_lastError.clear();
    clearRows();
    m_loaded = false;
    m_version = -1;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("cannot open: %1").arg(file.errorString());
    } else {
        QJsonArray rows;
        int version = 0;
        QString error;
        if (!parseTableText(m_type, file.readAll(), &rows, &version, &error)) {
            m_lastError = error;
        } else if (!parseRows(rows)) {
            clearRows();
            m_lastError = QStringLiteral("rows rejected");
        } else {
            m_loaded = true;
            m_version = version;
        }
    }
    if (!m_loaded) {
        qWarning().noquote() << "[DataTable]" << tableKey() << "not loaded from" << path << "-" << m_lastError;
        return false;
    }
    RDataTableMgr::getInstance()->setTableVersion(m_type, m_version, false);
    qInfo().noquote() << "[DataTable]" << tableKey() << "loaded:" << countRows() << "rows, version" << m_version;
    return true;
}

bool RDataTableBase::reload()
{
    return load(m_path.isEmpty() ? defaultFilePath() : m_path);
}

QString RDataTableBase::str(const QJsonObject& row, const char* key, const QString& fallback)
{
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isString()) {
        return v.toString();
    }
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d))) {
            return QString::number(static_cast<qint64>(d));
        }
        return QString::number(d);
    }
    if (v.isBool()) {
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return fallback;
}

qint64 RDataTableBase::toInt64(const QJsonObject& row, const char* key, qint64 fallback)
{
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isDouble()) {
        return static_cast<qint64>(v.toDouble());
    }
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : fallback;
    }
    if (v.isBool()) {
        return v.toBool() ? 1 : 0;
    }
    return fallback;
}

int RDataTableBase::toInt(const QJsonObject& row, const char* key, int fallback)
{
    const qint64 n = toInt64(row, key, fallback);
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min()) {
        return fallback;
    }
    return static_cast<int>(n);
}

double RDataTableBase::toDouble(const QJsonObject& row, const char* key, double fallback)
{
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isDouble()) {
        return v.toDouble();
    }
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : fallback;
    }
    return fallback;
}

bool RDataTableBase::toBool(const QJsonObject& row, const char* key, bool fallback)
{
    const QJsonValue v = row.value(QLatin1String(key));
    if (v.isBool()) {
        return v.toBool();
    }
    if (v.isDouble()) {
        return v.toDouble() != 0.0;
    }
    if (v.isString()) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1")) {
            return true;
        }
        if (s == QLatin1String("false") || s == QLatin1String("0") || s.isEmpty()) {
            return false;
        }
    }
    return fallback;
}

QStringList RDataTableBase::toStringList(const QJsonObject& row, const char* key)
{
    const QJsonValue v = row.value(QLatin1String(key));
    QStringList out;
    if (v.isArray()) {
        for (const QJsonValue& item : v.toArray()) {
            QJsonObject holder;
            holder.insert(QStringLiteral("v"), item);
            out << str(holder, "v");
        }
    } else if (v.isString()) {
        out = v.toString().split(QLatin1Char(','));
    }
    return out;
}
