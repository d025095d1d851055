/*
 * Keeps the process-wide configuration as a map of texts, fed by a startup file, by the server's
 * SDK-init reply and by single setters, where a later value replaces an earlier one under the same
 * key. A read-write lock guards the map and the damage text. Besides this it keeps window
 * geometry, builds page addresses from configured values, and unpacks zip archives after checking
 * every entry name.
 */
#include "rnetwork/RGlobalConfig.h"

#include "rnetwork/RJsonFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QScreen>
#include <QUrl>

#include <minizip/unzip.h>

#include <cmath>

namespace {

// Gives each JSON value one text form: 5.0 becomes "5", 0.5 becomes "0.5", true becomes "true",
// and objects and arrays become compact JSON. Null becomes an empty text, which getConfig cannot
// tell from a missing key.
QString jsonToText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        // Whole numbers inside the 64-bit range are written as integers; any
        // other number (a JSON number may be far larger) in its shortest exact form.
        const double d = value.toDouble();
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // The upper bound is exclusive because 2^63 does not fit in qint64 and casting it would be
        // undefined; -2^63 does fit. The range is tested before the cast for the same reason.
        if (d >= -kTwoTo63 && d < kTwoTo63 && d == std::trunc(d)) {
            return QString::number(static_cast<qint64>(d));
        }
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

const char* typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return "a boolean";
    case QJsonValue::Double:
        return "a number";
    case QJsonValue::String:
        return "a text";
    case QJsonValue::Array:
        return "an array";
    case QJsonValue::Object:
        return "an object";
    default:
        return "undefined";
    }
}

// The path an archive entry would be written to, or empty when the entry's
// name would leave the target folder (absolute, drive-letter or ".." paths).
QString entryTarget(const QString& targetDir, QString name)
{
    // Done first so that the tests below see a single separator; otherwise "..\a" would not split
    // into a ".." part.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':'))
        || name.contains(QChar(0))) {
        return QString();
    }
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Whole parts are compared, so "a..b/c" is accepted while "a/../b" is refused, even though it
    // would stay inside the folder.
    if (parts.contains(QStringLiteral(".."))) {
        return QString();
    }
    const QString root = QDir::cleanPath(targetDir);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + name);
    // The slash in the prefix keeps "/x/packs" from counting as inside "/x/pack". It also refuses
    // a name such as ".", which resolves to the root itself.
    if (!path.startsWith(root + QLatin1Char('/'))) {
        return QString();
    }
    return path;
}

QString currentEntryName(unzFile zip)
{
    unz_file_info64 info;
    char name[4096];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) {
        return QString();
    }
    // minizip ends the name with a zero only if there is room for it, so a name that fills the
    // buffer is treated as unreadable. The empty result makes entryTarget refuse the entry, and
    // with it the whole archive.
    if (info.size_filename >= sizeof(name)) {
        return QString();
    }
    // The explicit length keeps zero bytes in the name, so that entryTarget can see and refuse
    // them.
    return QString::fromUtf8(name, static_cast<int>(info.size_filename));
}

} // namespace

RGlobalConfig* RGlobalConfig::getInstance()
{
    static RGlobalConfig* instance = new RGlobalConfig();
    return instance;
}

RGlobalConfig::RGlobalConfig(QObject* parent)
    : QObject(parent)
{ }

// Merges the file's members into the map; keys the file does not mention keep their values. The
// result is false only when no JSON object could be read. Members of a wrong kind are still stored
// and the result stays true, but damage() names them. For {"a":1,"b":null} this stores "1" and an
// empty text, returns true and records that member "b" is null.
bool RGlobalConfig::loadConfigFromFile(const QString& path)
{
    QString reason;
    QJsonObject object;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("cannot be opened (%1)").arg(file.errorString());
    } else {
        const QByteArray content = file.readAll();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(content, &error);
        // Tested before isNull, since empty content also gives a null document and would be
        // reported as invalid JSON.
        if (content.trimmed().isEmpty()) {
            reason = QStringLiteral("is empty");
        } else if (doc.isNull()) {
            reason = QStringLiteral("is not valid JSON (%1 at byte %2 of %3)")
                         .arg(error.errorString())
                         .arg(qMin(error.offset, content.size()))
                         .arg(content.size());
        } else if (!doc.isObject()) {
            reason = QStringLiteral("holds an array, not an object");
        } else {
            object = doc.object();
        }
    }
    // Taken before the member check, which reuses reason for damage that does not make the load
    // fail.
    const bool loaded = reason.isEmpty();
    // A member is a text; numbers and booleans have one plain text form, but
    // null, arrays and objects are not what the file is made of.
    QStringList wrongMembers;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonValue::Type type = it.value().type();
        if (type == QJsonValue::Null || type == QJsonValue::Array || type == QJsonValue::Object) {
            wrongMembers << QStringLiteral("member \"%1\" is %2").arg(it.key(), QLatin1String(typeName(it.value())));
        }
    }
    if (!wrongMembers.isEmpty()) {
        reason = wrongMembers.join(QStringLiteral(", ")) + QStringLiteral(", where a text belongs");
    }
    // Called on every load, with an empty reason when nothing was wrong, and before the lock is
    // taken.
    rNoteStartupFile(path, reason);
    QWriteLocker lock(&m_lock);
    // Replaced on each load, so a later good file clears the damage of an earlier one.
    m_damage = reason.isEmpty() ? QString() : path + QStringLiteral(": ") + reason;
    if (!m_damage.isEmpty()) {
        qCritical().noquote() << "RGlobalConfig: damaged configuration" << m_damage;
    }
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        m_values.insert(it.key(), jsonToText(it.value()));
    }
    return loaded;
}

QString RGlobalConfig::damage() const
{
    QReadLocker lock(&m_lock);
    return m_damage;
}

QString RGlobalConfig::getConfig(const QString& key) const
{
    QReadLocker lock(&m_lock);
    return m_values.value(key);
}

void RGlobalConfig::setConfig(const QString& key, const QString& value)
{
    QWriteLocker lock(&m_lock);
    m_values.insert(key, value);
}

QStringList RGlobalConfig::keys() const
{
    QReadLocker lock(&m_lock);
    return m_values.keys();
}

QString RGlobalConfig::getAPPKey() const
{
    return getConfig(QStringLiteral("APPKey"));
}

QString RGlobalConfig::getAgoraAPPKey() const
{
    return getConfig(QStringLiteral("AgoraAPPKey"));
}

// Accepts a reply only if state is the number 1 and data is an object; a text "1" reads as 0 and
// is refused. Everything is parsed into locals first, so a refused reply leaves the earlier state
// untouched.
bool RGlobalConfig::parseSDKInit(const QByteArray& reply)
{
    const QJsonDocument doc = QJsonDocument::fromJson(reply);
    const QJsonObject root = doc.object();
    if (!doc.isObject() || root.value(QStringLiteral("state")).toInt() != 1
        || !root.value(QStringLiteral("data")).isObject()) {
        qWarning() << "RGlobalConfig: unreadable SDK-init reply of" << reply.size() << "bytes";
        return false;
    }
    const QJsonObject data = root.value(QStringLiteral("data")).toObject();
    RInitInfo info;
    info.updateState = data.value(QStringLiteral("updateState")).toInt();
    info.notice = data.value(QStringLiteral("notice")).toString();
    info.updateType = data.value(QStringLiteral("updateType")).toInt();
    info.packageUrl = data.value(QStringLiteral("packageUrl")).toString();
    info.version = data.value(QStringLiteral("version")).toString();
    info.updateText = data.value(QStringLiteral("updateText")).toString();
    // Without a config object this is empty and the loop below adds nothing.
    const QJsonObject config = data.value(QStringLiteral("config")).toObject();
    // One write lock covers the whole merge, so getConfig never sees half of a reply's values.
    QWriteLocker lock(&m_lock);
    m_initInfo = info;
    for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
        m_values.insert(it.key(), jsonToText(it.value()));
    }
    return true;
}

const RInitInfo& RGlobalConfig::getSDKInit() const
{
    return m_initInfo;
}

PCInfo& RGlobalConfig::getPCInfo()
{
    // Until the live window records its geometry, the primary screen stands in;
    // what a caller writes is kept.
    QScreen* screen = QGuiApplication::primaryScreen();
    // Width and height both 0 mean that nothing has been recorded. With no screen they stay 0 and
    // the next call tries again.
    if (screen && m_pcInfo.width == 0 && m_pcInfo.height == 0) {
        const QRect rect = screen->availableGeometry();
        m_pcInfo.width = rect.width();
        m_pcInfo.height = rect.height();
        m_pcInfo.x = rect.x();
        m_pcInfo.y = rect.y();
    }
    return m_pcInfo;
}

PCInfo& RGlobalConfig::getPCInfo_Hall()
{
    // Until the home window records its geometry, the primary screen stands in.
    if (m_pcInfoHall.width == 0 && m_pcInfoHall.height == 0) {
        // Copies whatever getPCInfo holds now, which may already be the live window's recorded
        // geometry. Once the copy has a size, the two records change independently.
        m_pcInfoHall = getPCInfo();
    }
    return m_pcInfoHall;
}

// Builds a page address from the value under "CefPage_" plus the page name. With "/h.html?x=1"
// stored for the page and the query "?y=2", the result is the server address followed by
// "/h.html?x=1&y=2". An unknown page gives an empty text.
QString RGlobalConfig::getCefUrl(const QString& page, const QString& query) const
{
    QString url = getConfig(QStringLiteral("CefPage_") + page);
    if (url.isEmpty()) {
        return QString();
    }
    if (QUrl(url).isRelative()) {
        // The two texts are joined as they are, so the slash between them must come from one of
        // the configured values.
        url.prepend(getConfig(QStringLiteral("H5WebServer")));
    }
    QString q = query;
    while (q.startsWith(QLatin1Char('?')) || q.startsWith(QLatin1Char('&'))) {
        q.remove(0, 1);
    }
    if (!q.isEmpty()) {
        url += (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + q;
    }
    return url;
}

// Chooses the target next to the archive: "/d/pack.v2.zip" goes to "/d/pack.v2" with ownFolder and
// to "/d" without. Callers of the other overload must pass a real QString, since a string literal
// converts to bool first and would land here.
bool RGlobalConfig::unZipFile(const QString& zipPath, bool ownFolder)
{
    const QFileInfo info(zipPath);
    const QString target
        = ownFolder ? info.absolutePath() + QLatin1Char('/') + info.completeBaseName() : info.absolutePath();
    return unZipFile(zipPath, target);
}

bool RGlobalConfig::unZipFile(const QString& zipPath, const QString& targetDir)
{
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!zip) {
        qWarning() << "unZipFile: cannot open" << zipPath;
        return false;
    }
    // Absolute and normalised, because entryTarget compares paths by their text.
    const QString root = QDir::cleanPath(QDir(targetDir).absolutePath());

    // First every name is checked, so that a bad entry leaves nothing behind.
    bool ok = true;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        const QString name = currentEntryName(zip);
        if (entryTarget(root, name).isEmpty()) {
            qWarning() << "unZipFile: entry outside the target folder refused:" << name << "in" << zipPath;
            ok = false;
            break;
        }
    }
    // The second pass starts over from the first entry and writes. If the check failed, the loop
    // is never entered. A failure here ends the loop, but files already written stay on disk.
    for (int rc = ok ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; ok && rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        const QString name = currentEntryName(zip);
        const QString path = entryTarget(root, name);
        // Zip archives mark a folder entry by a trailing slash; it has no content to extract.
        if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))) {
            ok = QDir().mkpath(path);
            continue;
        }
        // The parent folder is made for each file, since an archive may list a file without or
        // before its folder.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || unzOpenCurrentFile(zip) != UNZ_OK) {
            ok = false;
            break;
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            unzCloseCurrentFile(zip);
            ok = false;
            break;
        }
        char buffer[64 * 1024];
        int n = 0;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof(buffer))) > 0) {
            if (out.write(buffer, n) != n) {
                // A short write, as on a full disk, is turned into the same negative value as a
                // read error.
                n = -1;
                break;
            }
        }
        // minizip reports a checksum mismatch when a fully read entry is closed, so the close
        // result decides as well. After an error n is not 0 and the close is skipped here, which
        // is why it follows below.
        ok = n == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
        if (n != 0) {
            unzCloseCurrentFile(zip);
        }
    }
    unzClose(zip);
    if (!ok) {
        qWarning() << "unZipFile: failed to unpack" << zipPath << "into" << root;
    }
    return ok;
}
