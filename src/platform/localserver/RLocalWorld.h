#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The embedded server's small world, read from a folder (the built-in
// ":/world" or one on disk): "accounts.json", "users.json" and "rooms.json",
// each a JSON array of objects, and any other file it serves over HTTP.
class RLocalWorld
{
public:
    bool load(const QString& folder);
    QString folder() const { return m_folder; }

    // An account found by its user id or phone number; empty when unknown.
    // Accounts hold "userId", "phoneNumber" and "passwordMd5" (upper-case hex).
    QJsonObject account(const QString& login) const;
    QJsonObject user(const QString& userId) const;
    QJsonObject room(const QString& roomId) const;
    QStringList userIds() const;
    QStringList roomIds() const;
    void setUser(const QString& userId, const QJsonObject& user);
    void setRoom(const QString& roomId, const QJsonObject& room);

    // The path of a file below the world folder for a relative path; empty
    // when the path would leave the folder or names no readable file.
    QString filePath(const QString& relativePath) const;
    QByteArray readFile(const QString& relativePath, bool* ok = nullptr) const;

private:
    QString m_folder;
    QList<QJsonObject> m_accounts;
    QHash<QString, QJsonObject> m_users;
    QHash<QString, QJsonObject> m_rooms;
};
