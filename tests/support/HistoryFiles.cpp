/*
 * Builds chat histories through a real RImStore and copies them mid-use, so the copy has a
 * database whose newest messages may be only in the log. The writing store stays open until the
 * copy is done, because SQLite, on closing the last connection, normally folds the log into the
 * database and deletes it. The results can then be measured through the store, through plain
 * SQLite or from the log's bytes.
 */
#include "support/HistoryFiles.h"

#include "imvex/RImMsg.h"
#include "imvex/RImStore.h"
#include "imvex/VUZConvType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QtEndian>

#include <climits>

namespace peltra::test {

// Stops at the first failed save, leaving the earlier messages stored. Consecutive calls must
// continue the numbering: first 10, count 2 gives ids 11 and 12.
bool writeMessages(RImStore& store, int first, int count)
{
    RImStore::Conversation row;
    row.convId = QStringLiteral("10002");
    row.convType = kVUZConv_C2C;
    for (int i = first; i < first + count; ++i) {
        RImMsg msg;
        msg.convId = row.convId;
        msg.convType = row.convType;
        msg.senderId = row.convId;
        msg.msgTime = 1700000000 + i;
        msg.uniqueId = quint64(i + 1);
        msg.sendStatus = RImMsg::kSendSuccess;
        msg.addTextItem(QStringLiteral("消息 %1，").arg(i).repeated(20));
        row.lastTime = msg.msgTime;
        row.unread = quint64(i + 1);
        if (!store.saveMessage(msg) || !store.saveConversation(row)) {
            return false;
        }
    }
    return true;
}

int messageCount(const RImStore& store)
{
    return store.loadMessages(QStringLiteral("10002"), 0, INT_MAX, QStringLiteral("10001")).size();
}

// QFile::copy never overwrites, so a file already at the target makes this return false.
bool copyOpenHistory(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to) && QFile::copy(from + QStringLiteral("-wal"), to + QStringLiteral("-wal"))
        && QFile::copy(from + QStringLiteral("-shm"), to + QStringLiteral("-shm"));
}

QString freshFolder(const QString& name)
{
    const QString folder = QDir::currentPath() + QStringLiteral("/im/") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

int messagesSqliteReads(const QString& path)
{
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("im.db"));
    if (!QFile::copy(path, copy)) {
        return -1;
    }
    // SQLite can rebuild the shared memory from the log, so that file isn't copied.
    if (QFileInfo::exists(path + QStringLiteral("-wal"))) {
        QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal"));
    }
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sqlite-reads"));
        db.setDatabaseName(copy);
        if (db.open()) {
            QSqlQuery query(db);
            count = query.exec(QStringLiteral("SELECT COUNT(*) FROM messages")) && query.next() ? query.value(0).toInt()
                                                                                                : 0;
        }
    }
    // The connection may be removed only once the query and database objects above are gone, hence
    // their own block.
    QSqlDatabase::removeDatabase(QStringLiteral("sqlite-reads"));
    return count;
}

WalFrames walFrames(const QByteArray& wal)
{
    WalFrames frames;
    // A frame is a 24-byte header plus one page, whose size is stored big-endian at byte 8 of the
    // 32-byte log header. With 4096-byte pages a frame is 4120 bytes, and a log of 12392 bytes
    // holds 3. Frames left from an earlier round count too.
    frames.size = 24 + int(qFromBigEndian<quint32>(wal.constData() + 8));
    frames.count = (wal.size() - 32) / frames.size;
    return frames;
}

bool writeOpenHistory(const QString& path, int count, bool restarted)
{
    const QString source
        = freshFolder(QFileInfo(path).dir().dirName() + QStringLiteral("-source")) + QStringLiteral("/im.db");
    RImStore writer(QStringLiteral("writer"));
    if (!writer.open(source) || !writeMessages(writer, 0, count)) {
        return false;
    }
    if (restarted) {
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("restart"));
            other.setDatabaseName(source);
            QSqlQuery checkpoint(other);
            if (!other.open() || !checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(RESTART)"))
                || !checkpoint.next() || checkpoint.value(0).toInt() != 0) {
                return false;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("restart"));
        if (!writeMessages(writer, count, 2)) {
            return false;
        }
    }
    return copyOpenHistory(source, path);
}

} // namespace peltra::test
