// Private-chat histories (RImStore's SQLite file, its write-ahead log and the
// log's shared memory) as tests write, damage and read them.
#pragma once

#include <QByteArray>
#include <QString>

class RImStore;

namespace peltra::test {

// Messages 10002 sent to the store's owner (ids first + 1 .. first + count),
// each saved on its own as the client saves them as they come (each adds
// frames to the write-ahead log).
bool writeMessages(RImStore& store, int first, int count);
// How many messages of 10002 the store holds.
int messageCount(const RImStore& store);

// The history, its write-ahead log and the log's shared memory as a client
// leaves them when it ends without closing the history: copied while the
// writing store is still open.
bool copyOpenHistory(const QString& from, const QString& to);
// A store's history (im.db) written by a store still open, with its log:
// count messages, then, with restarted, a checkpoint that lets the next
// write start the log anew over its earlier round, and 2 messages more.
bool writeOpenHistory(const QString& path, int count, bool restarted);

// An empty folder im/<name> in the working folder.
QString freshFolder(const QString& name);

// How many messages SQLite itself reads of a history and its log, through
// a copy of both: what a client that opens the history sees (-1: none read).
int messagesSqliteReads(const QString& path);

// The write-ahead log's frames: their size and how many whole ones it holds.
struct WalFrames
{
    int size = 0;
    int count = 0;
    int offset(int frame) const { return 32 + (frame - 1) * size; } // frame counts from 1
};
WalFrames walFrames(const QByteArray& wal);

} // namespace peltra::test
