/*
 * Reads a JSON table file, checks its outer object and passes the rows to the subclass's
 * parseRows(), ending with either a filled table or an empty one and a reason in m_lastError. The
 * field readers called from parseRows() have no error result: they report a number that does not
 * fit through a thread-local list, which load() opens around that call and inspects afterwards. A
 * successful load also records its version with RDataTableMgr. The text check and the version
 * reader are static, so the store can use them on downloads and disk files without touching a
 * loaded table.
 */
#include "RDataTableBase.h"

#include "RDataTableMgr.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMetaEnum>
#include <QtDebug>

#include <limits>

namespace {

// A field that holds a number its type cannot hold, noted by the field
// readers while a table is read on this thread.
struct MalformedField
{
    QJsonObject row;
    QString text;
};

// Points at the list of the innermost living MalformedFields on this thread. While it is null,
// noteMalformed() logs the field instead of collecting it.
thread_local QList<MalformedField>* t_malformed = nullptr;

// Collects what the field readers find malformed while it lives.
class MalformedFields
{
public:
    MalformedFields()
        : m_outer(t_malformed)
    {
        // The previous list is kept in m_outer and put back by the destructor, so scopes can nest
        // but must end in reverse order, as locals do.
        t_malformed = &m_found;
    }
    ~MalformedFields() { t_malformed = m_outer; }
    // t_malformed holds the address of m_found, so the collector must stay where it was built; a
    // copy would also restore the outer list a second time.
    MalformedFields(const MalformedFields&) = delete;
    MalformedFields& operator=(const MalformedFields&) = delete;

    const QList<MalformedField>& found() const { return m_found; }

private:
    QList<MalformedField> m_found;
    QList<MalformedField>* m_outer;
};

void noteMalformed(const QJsonObject& row, const char* key, const QJsonValue& value, const char* type)
{
    // 17 significant digits are enough to tell any two doubles apart, so the message shows the
    // number as it was parsed.
    const QString shown = value.isDouble() ? QString::number(value.toDouble(), 'g', 17) : value.toString().trimmed();
    const QString text = QStringLiteral("field \"%1\" is malformed: %2 does not fit in %3")
                             .arg(QLatin1String(key), shown.left(40), QLatin1String(type));
    if (t_malformed) {
        t_malformed->append({ row, text });
    } else {
        qWarning().noquote() << "[DataTable]" << text;
    }
}

// Whether a 64-bit integer holds the integral part of d.
bool fitsInt64(double d)
{
    // 2^63 is exact as a double; every double below it converts.
    return d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

// A whole number field between min and max; numbers given as texts count.
// A number outside them is malformed and gives the fallback, as any other
// value that is no number does.
qint64 readInteger(const QJsonObject& row, const char* key, qint64 fallback, qint64 min, qint64 max, const char* type)
{
    const QJsonValue v = row.value(QLatin1String(key));
    qint64 n = fallback;
    if (v.isDouble()) {
        const double d = v.toDouble();
        // This test has to come before the cast: converting a double outside the range of qint64
        // is undefined behaviour.
        if (!fitsInt64(d)) {
            noteMalformed(row, key, v, type);
            return fallback;
        }
        // The cast cuts the fraction towards zero without noting anything: 3.9 gives 3 and -3.9
        // gives -3.
        n = static_cast<qint64>(d);
    } else if (v.isString()) {
        const QString text = v.toString().trimmed();
        bool ok = false;
        n = text.toLongLong(&ok);
        if (!ok) {
            // A number too big for any integer is malformed; a text that is
            // no number leaves the fallback.
            const double d = text.toDouble(&ok);
            // "9223372036854775808" fails toLongLong() but reads as 2^63 here, so it is noted.
            // "12.5" also fails toLongLong(), but fits, so it gives the fallback silently.
            if (ok && !qIsNaN(d) && !fitsInt64(d)) {
                noteMalformed(row, key, v, type);
            }
            return fallback;
        }
    } else if (v.isBool()) {
        n = v.toBool() ? 1 : 0;
    } else {
        // A missing key, null, an array or an object ends here, without a note.
        return fallback;
    }
    // Only values taken from the row reach this test; a fallback has returned earlier and is not
    // checked. For toInt(), 3000000000 passes the 64-bit test above but exceeds 2147483647 and is
    // noted here.
    if (n < min || n > max) {
        noteMalformed(row, key, v, type);
        return fallback;
    }
    return n;
}

} // namespace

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
    // The folder is relative, so the file is looked up from the working directory of the process.
    return RDataTableMgr::tableFolder() + RDataTableMgr::getInstance()->getTableFileName(m_type);
}

bool RDataTableBase::parseTableText(
    EDataTable::EDataTableType type, const QByteArray& text, QJsonArray* rows, int* version, QString* error)
{
    // Callers may pass null for outputs they do not need, so the reason is written only when there
    // is somewhere to put it.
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
    // The "table" entry is optional: a file without it is accepted, but one that names another
    // table, or holds something other than a text there, is refused.
    if (root.contains(QLatin1String("table")) && root.value(QLatin1String("table")).toString() != key) {
        return fail(QStringLiteral("file of table \"%1\", expected \"%2\"")
                        .arg(root.value(QLatin1String("table")).toString(), key));
    }
    const QJsonValue rowsValue = root.value(QLatin1String("rows"));
    if (!rowsValue.isArray()) {
        return fail(QStringLiteral("no \"rows\" array"));
    }
    // The rows are handed out before the version is checked, so a caller may use them only when
    // the answer is true.
    if (rows) {
        *rows = rowsValue.toArray();
    }
    if (version) {
        // A collector of its own catches a version that does not fit even outside load(), and
        // keeps it off any outer list. A missing version reads as 0. With a null version pointer
        // the entry is not checked at all.
        MalformedFields malformed;
        *version = toInt(root, "version", 0);
        if (!malformed.found().isEmpty()) {
            return fail(malformed.found().first().text);
        }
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
    // The whole file is read and parsed, so an answer of 0 or more also means that the file passed
    // the checks of a table file.
    if (!parseTableText(type, file.readAll(), nullptr, &version, nullptr)) {
        return -1;
    }
    return version;
}

bool RDataTableBase::load(const QString& path)
{
    // Kept even if the load fails, so that reload() tries the same path again.
    m_path = path;
    m_lastError.clear();
    // The old rows go before the file is opened: a failed load leaves no earlier rows behind, and
    // parseRows() can append without producing duplicates.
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
        } else {
            // Covers just the parseRows() call, so a subclass has to read its number fields there,
            // on this thread, for a malformed one to refuse the file.
            MalformedFields malformed;
            const bool taken = parseRows(rows);
            if (!malformed.found().isEmpty()) {
                // Named with the first row that holds it.
                const MalformedField& first = malformed.found().first();
                int index = 0;
                // The note holds a copy of the row, not its position, so the row is searched by
                // value. Of identical rows the first is named. If parseRows() read the field from
                // a nested object, nothing matches and the message goes without a row number.
                while (index < rows.size() && rows.at(index).toObject() != first.row) {
                    ++index;
                }
                // parseRows() may already have stored rows, even when it returned true, so they
                // are dropped again.
                clearRows();
                m_lastError
                    = index < rows.size() ? QStringLiteral("row %1: %2").arg(index + 1).arg(first.text) : first.text;
            } else if (!taken) {
                clearRows();
                m_lastError = QStringLiteral("rows rejected");
            } else {
                m_loaded = true;
                m_version = version;
            }
        }
    }
    if (!m_loaded) {
        qWarning().noquote() << "[DataTable]" << tableKey() << "not loaded from" << path << "-" << m_lastError;
        return false;
    }
    // Passing false records the version of the local file and leaves the announced one alone. A
    // failed load has returned above and does not change the recorded version.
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
        // Whole numbers go through qint64 because QString::number(double) keeps six significant
        // digits: 1234567 would become "1.23457e+06". The range test comes first to keep the cast
        // defined.
        if (fitsInt64(d) && d == static_cast<double>(static_cast<qint64>(d))) {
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
    return readInteger(
        row, key, fallback, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "a 64-bit integer");
}

int RDataTableBase::toInt(const QJsonObject& row, const char* key, int fallback)
{
    // The cast loses nothing: the result is either within the int limits passed here or the
    // fallback, which is an int already.
    return static_cast<int>(readInteger(
        row, key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "a 32-bit integer"));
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
        // An empty text counts as false, not as the fallback. Other texts, such as "yes" or "2",
        // fall through to the fallback, although the number 2 is true.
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
            // Each item is wrapped in a one-field object so that str() can convert numbers and
            // booleans too. An item it cannot convert becomes an empty text, which keeps the
            // positions of the others.
            QJsonObject holder;
            holder.insert(QStringLiteral("v"), item);
            out << str(holder, "v");
        }
    } else if (v.isString()) {
        // Parts are neither trimmed nor dropped: "a, b" gives "a" and " b", and an empty text
        // gives one empty entry.
        out = v.toString().split(QLatin1Char(','));
    }
    return out;
}
