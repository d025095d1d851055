#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

// The embedded server's small world, read from a folder (the built-in
// ":/world" or one on disk): "accounts.json", "users.json" and "rooms.json",
// each a JSON array of objects, and the other files its commands read and
// its HTTP responder serves.
//
// The server thread reads and changes it while tests read it from theirs:
// every member is safe to call from any thread.
class RLocalWorld
{
public:
    bool load(const QString& folder);
    QString folder() const;

    // An account found by its user id or phone number; empty when unknown.
    // Accounts hold "userId", "phoneNumber" and "passwordHash", never the
    // password or its digest (see hashPassword); the hash is left out here.
    QJsonObject account(const QString& login) const;
    // The account whose password digest (upper-case hexadecimal MD5 of the
    // password, as the client's sign-in sends it) matches; empty otherwise.
    QJsonObject signIn(const QString& login, const QString& passwordDigest) const;

    // "pbkdf2-sha256$<iterations>$<salt, base 64>$<hash, base 64>" of a
    // password digest; a fresh random salt when none is given.
    static QString hashPassword(
        const QString& passwordDigest, const QByteArray& salt = QByteArray(), int iterations = kPasswordIterations);
    static bool checkPassword(const QString& passwordDigest, const QString& storedHash);
    static constexpr int kPasswordIterations = 100000;
    static constexpr int kMaxPasswordIterations = 10000000;
    QJsonObject user(const QString& userId) const;
    QJsonObject room(const QString& roomId) const;
    // The user's "nickName"; empty for an unknown user.
    QString nickName(const QString& userId) const;
    // The anchor whose room this is: the room's "anchorId", else for an
    // anchor's own room ("LD", "LR" or "LP" and her user id) that id; empty
    // when neither.
    QString anchorOfRoom(const QString& roomId) const;
    QStringList userIds() const;
    QStringList roomIds() const;
    void setUser(const QString& userId, const QJsonObject& user);
    void setRoom(const QString& roomId, const QJsonObject& room);

    // The path of a file below the world folder for a relative path; empty
    // when the path would leave the folder or names no readable file.
    QString filePath(const QString& relativePath) const;
    QByteArray readFile(const QString& relativePath, bool* ok = nullptr) const;
    // The JSON object a file of the world holds; empty when there is no such
    // file or it holds no object.
    QJsonObject readObject(const QString& relativePath) const;

    // A time of the world (ms since the epoch) in row under key: the number
    // there, or, where the row gives it as days from now (key + "InDays"),
    // the time that many days after nowMs, so the world's dates stay ahead of
    // the day it runs on. 0 when the row gives neither.
    static qint64 timeOf(const QJsonObject& row, const QString& key, qint64 nowMs);
    // The date ("yyyy-MM-dd") a text of the world stands for: {"inDays": n}
    // is the date n days after nowMs; a plain text is itself.
    static QString dateOf(const QJsonValue& value, qint64 nowMs);
    // The texts of a JSON array of the world (an item that is no text reads
    // empty); none for anything else.
    static QStringList texts(const QJsonValue& array);

private:
    mutable QReadWriteLock m_lock;
    QString m_folder;
    QList<QJsonObject> m_accounts;
    QHash<QString, QJsonObject> m_users;
    QHash<QString, QJsonObject> m_rooms;
};
