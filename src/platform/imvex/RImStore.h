#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <functional>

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
    // read of the kept one; setAsidePath() then names the kept file. Setting
    // aside is whole or not at all: when a file cannot be moved or the fresh
    // store cannot be made, every file moved goes back where it was found
    // (open() fails and failureNotice() says why, and which files did not go
    // back). What an earlier setting aside left half done (the history moved
    // and its log not, or moved back without its log) is put together again
    // first, and a log or shared-memory file without its history is kept
    // aside (its name with ".damaged-<stamp>" added) and read as far as it
    // can be. A file that is only busy or cannot be written is left as it is;
    // so is one that cannot be read (failureNotice() names the file and why).
    bool open(const QString& filePath);
    void close();
    bool isOpen() const { return m_open; }
    QString filePath() const { return m_path; }
    // Where the last open() put a damaged file; empty when it found none.
    QString setAsidePath() const { return m_setAside; }
    // How many messages of that damaged file the fresh store holds.
    int keptMessages() const { return m_keptMessages; }
    // Why the last open() failed, in the host's words (a full disk, a file
    // that cannot be read, a damaged history that could not be moved aside,
    // and whether its files are where they were found); empty for other
    // reasons.
    QString failureNotice() const { return m_failure; }

    // How the store renames its files: answers 0 or the errno of the
    // failure. The file system's rename by default (never over an existing
    // file); a test replaces it to make a rename fail. One for the process;
    // an empty function puts the default back.
    using Rename = std::function<int(const QString& from, const QString& to)>;
    static void setRename(Rename rename);
    // One file of the history going to another name.
    struct Move;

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

    enum class Mend { None, Opened, Failed };
    // Checks, opens and prepares the file; damaged is set when it is found damaged.
    bool openFile(const QString& filePath, bool* damaged);
    // Names the first of the history's files that cannot be read, and why.
    bool readable(const QString& filePath);
    // Puts together what an earlier setting aside left half done: Opened
    // when that made a fresh store, Failed when the files could not be moved
    // (failureNotice() says why), None when the history is to be opened as
    // it is now.
    Mend mendHalfMoved(const QString& filePath);
    // Moves the damaged history's files as given and makes a fresh store
    // holding what can be read of the kept history (keptPath, its log
    // keptWal; either may be empty), or moves them all back.
    bool setAside(const QString& filePath, const QList<Move>& moves, const QString& keptPath, const QString& keptWal);
    // Copies what can be read of the damaged history kept at keptPath (with
    // its log at keptWal) into this fresh one; answers how many messages it
    // copied. Without the history, the log is read alone.
    int copyReadableRows(const QString& keptPath, const QString& keptWal);
    // Names a full disk as the reason an open failed.
    void noteFull(const QSqlError& error, const QString& filePath);
    // Runs a write; a failed one is reported as history not saved.
    bool wrote(QSqlQuery& query, const char* what);
};
