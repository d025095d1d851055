#include "localserver/RLocalWorld.h"

#include "rnetwork/RJsonFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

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

} // namespace

bool RLocalWorld::load(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        qWarning() << "RLocalWorld: no world folder" << folder;
        return false;
    }
    m_folder = folder;
    m_accounts = readArray(folder + QStringLiteral("/accounts.json"));
    m_users.clear();
    m_rooms.clear();
    for (const QJsonObject& user : readArray(folder + QStringLiteral("/users.json"))) {
        m_users.insert(user.value(QStringLiteral("userId")).toString(), user);
    }
    for (const QJsonObject& room : readArray(folder + QStringLiteral("/rooms.json"))) {
        m_rooms.insert(room.value(QStringLiteral("roomId")).toString(), room);
    }
    qInfo() << "RLocalWorld: loaded" << m_accounts.size() << "accounts," << m_users.size() << "users," << m_rooms.size()
            << "rooms from" << folder;
    return true;
}

QJsonObject RLocalWorld::account(const QString& login) const
{
    if (login.isEmpty()) {
        return QJsonObject();
    }
    for (const QJsonObject& account : m_accounts) {
        if (account.value(QStringLiteral("userId")).toString() == login
            || account.value(QStringLiteral("phoneNumber")).toString() == login) {
            return account;
        }
    }
    return QJsonObject();
}

QJsonObject RLocalWorld::user(const QString& userId) const
{
    return m_users.value(userId);
}

QJsonObject RLocalWorld::room(const QString& roomId) const
{
    return m_rooms.value(roomId);
}

QStringList RLocalWorld::userIds() const
{
    QStringList ids = m_users.keys();
    ids.sort();
    return ids;
}

QStringList RLocalWorld::roomIds() const
{
    QStringList ids = m_rooms.keys();
    ids.sort();
    return ids;
}

void RLocalWorld::setUser(const QString& userId, const QJsonObject& user)
{
    m_users.insert(userId, user);
}

void RLocalWorld::setRoom(const QString& roomId, const QJsonObject& room)
{
    m_rooms.insert(roomId, room);
}

QString RLocalWorld::filePath(const QString& relativePath) const
{
    if (m_folder.isEmpty() || relativePath.contains(QChar(0)) || relativePath.contains(QLatin1Char('\\'))) {
        return QString();
    }
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral("."))) {
        return QString();
    }
    const QString path = m_folder + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        return QString();
    }
    return path;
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
