#include "localserver/RLocalWorld.h"

#include "rnetwork/RJsonFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

QList<QJsonObject> readArray(const QString& path)
{
    QList<QJsonObject> list;
    const QJsonDocument doc = rReadJsonFile(path, "RLocalWorld:");
    if (!doc.isArray()) {
        return list;
    }
    const QJsonArray array = doc.array();
    for (const QJsonValue& value : array) {
        if (value.isObject()) {
            list.append(value.toObject());
        }
    }
    return list;
}

const QString kHashScheme = QStringLiteral("pbkdf2-sha256");
const QString kPasswordHash = QStringLiteral("passwordHash");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray pbkdf2(const QByteArray& digest, const QByteArray& salt, int iterations)
{
    QByteArray out(kHashBytes, Qt::Uninitialized);
    const int done
        = PKCS5_PBKDF2_HMAC(digest.constData(), digest.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
            salt.size(), iterations, EVP_sha256(), out.size(), reinterpret_cast<unsigned char*>(out.data()));
    return done == 1 ? out : QByteArray();
}

// The digest as the hash takes it: the upper-case form the client sends.
QByteArray normalDigest(const QString& passwordDigest)
{
    return passwordDigest.trimmed().toUpper().toLatin1();
}

} // namespace

bool RLocalWorld::load(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        qWarning() << "RLocalWorld: no world folder" << folder;
        return false;
    }
    QList<QJsonObject> accounts = readArray(folder + QStringLiteral("/accounts.json"));
    for (const QJsonObject& account : qAsConst(accounts)) {
        if (!account.value(kPasswordHash).toString().startsWith(kHashScheme + QLatin1Char('$'))) {
            qWarning().noquote() << "RLocalWorld: account" << account.value(QStringLiteral("userId")).toString()
                                 << "has no password hash and cannot sign in";
        }
    }
    QHash<QString, QJsonObject> users;
    QHash<QString, QJsonObject> rooms;
    for (const QJsonObject& user : readArray(folder + QStringLiteral("/users.json"))) {
        users.insert(user.value(QStringLiteral("userId")).toString(), user);
    }
    for (const QJsonObject& room : readArray(folder + QStringLiteral("/rooms.json"))) {
        rooms.insert(room.value(QStringLiteral("roomId")).toString(), room);
    }
    qInfo() << "RLocalWorld: loaded" << accounts.size() << "accounts," << users.size() << "users," << rooms.size()
            << "rooms from" << folder;
    QWriteLocker locker(&m_lock);
    m_folder = folder;
    m_accounts = accounts;
    m_users = users;
    m_rooms = rooms;
    return true;
}

QString RLocalWorld::folder() const
{
    QReadLocker locker(&m_lock);
    return m_folder;
}

QJsonObject RLocalWorld::account(const QString& login) const
{
    QJsonObject found;
    if (login.isEmpty()) {
        return found;
    }
    QReadLocker locker(&m_lock);
    for (const QJsonObject& account : m_accounts) {
        if (account.value(QStringLiteral("userId")).toString() == login
            || account.value(QStringLiteral("phoneNumber")).toString() == login) {
            found = account;
            break;
        }
    }
    found.remove(kPasswordHash);
    return found;
}

QJsonObject RLocalWorld::signIn(const QString& login, const QString& passwordDigest) const
{
    QString stored;
    QJsonObject found;
    if (!login.isEmpty()) {
        QReadLocker locker(&m_lock);
        for (const QJsonObject& account : m_accounts) {
            if (account.value(QStringLiteral("userId")).toString() == login
                || account.value(QStringLiteral("phoneNumber")).toString() == login) {
                found = account;
                break;
            }
        }
    }
    stored = found.take(kPasswordHash).toString();
    // An unknown account costs the same time as a wrong password.
    const bool matches = checkPassword(
        passwordDigest, stored.isEmpty() ? hashPassword(QString(), QByteArray(kSaltBytes, '\0')) : stored);
    return matches && !stored.isEmpty() ? found : QJsonObject();
}

QString RLocalWorld::hashPassword(const QString& passwordDigest, const QByteArray& salt, int iterations)
{
    QByteArray bytes = salt;
    if (bytes.isEmpty()) {
        bytes.resize(kSaltBytes);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), kSaltBytes / 4);
    }
    const QByteArray hash = pbkdf2(normalDigest(passwordDigest), bytes, iterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kHashScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(bytes.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool RLocalWorld::checkPassword(const QString& passwordDigest, const QString& storedHash)
{
    const QStringList parts = storedHash.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kHashScheme) {
        return false;
    }
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (!ok || iterations < 1 || iterations > kMaxPasswordIterations || salt.isEmpty()
        || expected.size() != kHashBytes) {
        return false;
    }
    const QByteArray hash = pbkdf2(normalDigest(passwordDigest), salt, iterations);
    return hash.size() == expected.size() && CRYPTO_memcmp(hash.constData(), expected.constData(), hash.size()) == 0;
}

QJsonObject RLocalWorld::user(const QString& userId) const
{
    QReadLocker locker(&m_lock);
    return m_users.value(userId);
}

QJsonObject RLocalWorld::room(const QString& roomId) const
{
    QReadLocker locker(&m_lock);
    return m_rooms.value(roomId);
}

QString RLocalWorld::nickName(const QString& userId) const
{
    return user(userId).value(QStringLiteral("nickName")).toString();
}

QString RLocalWorld::anchorOfRoom(const QString& roomId) const
{
    const QString anchor = room(roomId).value(QStringLiteral("anchorId")).toString();
    if (!anchor.isEmpty()) {
        return anchor;
    }
    const bool ownRoom = roomId.startsWith(QLatin1String("LD")) || roomId.startsWith(QLatin1String("LR"))
        || roomId.startsWith(QLatin1String("LP"));
    return ownRoom && roomId.size() > 2 ? roomId.mid(2) : QString();
}

QStringList RLocalWorld::userIds() const
{
    QReadLocker locker(&m_lock);
    QStringList ids = m_users.keys();
    ids.sort();
    return ids;
}

QStringList RLocalWorld::roomIds() const
{
    QReadLocker locker(&m_lock);
    QStringList ids = m_rooms.keys();
    ids.sort();
    return ids;
}

void RLocalWorld::setUser(const QString& userId, const QJsonObject& user)
{
    QWriteLocker locker(&m_lock);
    m_users.insert(userId, user);
}

void RLocalWorld::setRoom(const QString& roomId, const QJsonObject& room)
{
    QWriteLocker locker(&m_lock);
    m_rooms.insert(roomId, room);
}

QString RLocalWorld::filePath(const QString& relativePath) const
{
    const QString folder = this->folder();
    if (folder.isEmpty() || relativePath.contains(QChar(0)) || relativePath.contains(QLatin1Char('\\'))) {
        return QString();
    }
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral("."))) {
        return QString();
    }
    const QString path = folder + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        return QString();
    }
    return path;
}

qint64 RLocalWorld::timeOf(const QJsonObject& row, const QString& key, qint64 nowMs)
{
    const QJsonValue days = row.value(key + QStringLiteral("InDays"));
    if (days.isDouble()) {
        return nowMs + qint64(days.toDouble() * 24 * 60 * 60 * 1000);
    }
    return qint64(row.value(key).toDouble());
}

QString RLocalWorld::dateOf(const QJsonValue& value, qint64 nowMs)
{
    const QJsonValue days = value.toObject().value(QStringLiteral("inDays"));
    if (days.isDouble()) {
        return QDateTime::fromMSecsSinceEpoch(nowMs + qint64(days.toDouble() * 24 * 60 * 60 * 1000))
            .toString(QStringLiteral("yyyy-MM-dd"));
    }
    return value.toString();
}

QStringList RLocalWorld::texts(const QJsonValue& array)
{
    QStringList list;
    for (const QJsonValue& item : array.toArray()) {
        list << item.toString();
    }
    return list;
}

QByteArray RLocalWorld::readFile(const QString& relativePath, bool* ok) const
{
    const QString path = filePath(relativePath);
    QFile file(path);
    const bool opened = !path.isEmpty() && file.open(QIODevice::ReadOnly);
    if (ok) {
        *ok = opened;
    }
    return opened ? file.readAll() : QByteArray();
}

QJsonObject RLocalWorld::readObject(const QString& relativePath) const
{
    bool found = false;
    const QByteArray bytes = readFile(relativePath, &found);
    return found ? QJsonDocument::fromJson(bytes).object() : QJsonObject();
}
