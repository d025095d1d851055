#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

class QIODevice;
class QSqlError;
class QSqlQuery;
class RImMsg;

// The local history of one account: an SQLite file with the one-to-one
// conversations (unread count, time of the newest message) and their
// messages, items kept in their wire form with local paths and states.
class RImStore
{
public:
    struct Conversation
    {
        QString convId;
        int convType = 0;
        quint64 unread = 0;
        qint64 lastTime = 0;
    };

    // connectionName: unique per store alive at the same time.
    explicit RImStore(const QString& connectionName);
    ~RImStore();
    RImStore(const RImStore&) = delete;
    RImStore& operator=(const RImStore&) = delete;

    // A file that is not a database or is damaged (SQLite's quick check of
    // its pages finds a fault, or its write-ahead log holds frames SQLite
    // would drop) is moved aside with its log and shared-memory files (each
    // name with ".damaged-<yyyyMMdd-hhmmss>" added, kept, never deleted) and a
    // fresh store is made in its place, holding every row that can still be
    // read of the kept one; setAsidePath() then names the kept file. A file
    // that is only busy or cannot be written is left as it is; so is a
    // damaged one whose files cannot all be moved aside (open() fails and
    // failureNotice() says so).
    bool open(const QString& filePath);
    void close();
    bool isOpen() const { return m_open; }
    QString filePath() const { return m_path; }
    // Where the last open() put a damaged file; empty when it found none.
    QString setAsidePath() const { return m_setAside; }
    // How many messages of that damaged file the fresh store holds.
    int keptMessages() const { return m_keptMessages; }
    // Why the last open() failed, in the host's words (a full disk, a damaged
    // history that could not be moved aside); empty for other reasons.
    QString failureNotice() const { return m_failure; }

    // What in a write-ahead log SQLite would pass over in silence, read from
    // the log's start; empty when nothing is wrong (a log shorter than its
    // header holds nothing).
    static QString walDamage(QIODevice& wal);

    QList<Conversation> conversations() const; // newest first
    bool saveConversation(const Conversation& conversation);
    // The conversation and all its messages.
    bool removeConversation(const QString& convId);

    // Inserts the message, or replaces the one with the same id.
    bool saveMessage(const RImMsg& msg);
    // Up to limit messages older than beforeKey (0: the newest), oldest first.
    QList<QSharedPointer<RImMsg>> loadMessages(
        const QString& convId, quint64 beforeKey, int limit, const QString& selfId) const;

private:
    QString m_connection;
    QString m_path;
    bool m_open = false;
    QString m_setAside;
    int m_keptMessages = 0;
    QString m_failure;

    // Checks, opens and prepares the file; damaged is set when it is found damaged.
    bool openFile(const QString& filePath, bool* damaged);
    // Copies what can be read of the damaged history kept at keptPath into
    // this fresh one; answers how many messages it copied.
    int copyReadableRows(const QString& keptPath);
    // Names a full disk as the reason an open failed.
    void noteFull(const QSqlError& error, const QString& filePath);
    // Runs a write; a failed one is reported as history not saved.
    bool wrote(QSqlQuery& query, const char* what);
};
