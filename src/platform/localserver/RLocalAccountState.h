// What the embedded server keeps of its accounts' own doings across restarts:
// wallets and memberships bought, welcome words, room settings, contacts, the
// wealth levels reached, the votes run and the private messages of the world
// already delivered. Each area of the server keeps its
// own section (a JSON value under the area's name) and says when it changed;
// the sections are written together, soon after a change and when the server
// stops, into one file (replaced whole, so a crash leaves the old file or the
// new one). At the next start each area takes its section back. Without a
// file (the default, and every test server that sets none) nothing outlives
// the server.
//
// One per server (a child of it); safe to use from any thread. The sections are
// taken on the thread the store lives on (the server's while it runs).
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>

class RLocalServer;

class RLocalAccountState : public QObject
{
    Q_OBJECT

public:
    // The layout of the file; a file of another one is ignored.
    static constexpr int kVersion = 1;
    // A file larger than this is not read.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    // How long after a change the sections are written (ms).
    static constexpr int kWriteDelayMs = 200;

    // The server's store, made on first use.
    static RLocalAccountState* of(RLocalServer& server);

    // The file the state is kept in, set before the server starts (a relative
    // path is taken in the working folder); empty keeps it only while the
    // server runs.
    void setFile(const QString& path);
    QString file() const;
    // Forgets what the file kept and removes it: the server starts from its
    // first world. False when the file is there and cannot be removed.
    bool resetFile();

    // Reads the file, once (the server's start, before its areas install).
    // No file is the first world; a damaged or unreadable one is put aside
    // (".damaged" added to its name), logged, and told to the host
    // (RKeptFile::reportDamaged).
    void load();
    // The section the file held for name; undefined when none.
    QJsonValue restored(const QString& name) const;

    // The area's section as it is now, taken whenever the state is written.
    using Section = std::function<QJsonValue()>;
    void keep(const QString& name, Section section);
    // Something of the state changed: it is written soon.
    void changed();
    // Writes now what changed; false when the file could not be written.
    bool flush();

    // A number of a kept section that can stand for an amount, a count or a time:
    // finite and within the integers a double holds exactly; false otherwise
    // (the file was edited or damaged).
    static bool plainNumber(const QJsonValue& value, double* number);

private:
    explicit RLocalAccountState(QObject* parent);
    void scheduleWrite();

    mutable QMutex m_lock;
    QString m_file;
    bool m_loaded = false;
    bool m_dirty = false;
    bool m_writeScheduled = false;
    QJsonObject m_restored;
    QHash<QString, Section> m_sections;
};
