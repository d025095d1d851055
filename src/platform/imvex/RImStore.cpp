#include "imvex/RImStore.h"

#include "imvex/RImMsg.h"
#include "imvex/RImWire.h"
#include "imvex/VUZConvType.h"
#include "rutility/RKeptFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <sys/stat.h>

namespace {

constexpr int kSchemaVersion = 1;

// Qt binds a null text as NULL; the columns hold texts.
QString nonNullText(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

bool exec(QSqlQuery& query, const char* what)
{
    if (query.exec()) {
        return true;
    }
    qWarning().noquote() << "[IM] history:" << what << "failed:" << query.lastError().text();
    return false;
}

// SQLite's "database or disk is full".
bool isFull(const QSqlError& error)
{
    return error.nativeErrorCode() == QLatin1String("13");
}

// SQLite's "database disk image is malformed" and "file is not a database".
bool isDamage(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26");
}

// The checksum of the write-ahead log runs over 32-bit words taken in pairs,
// in the byte order the log's magic number names, each frame going on from
// the sum of the one before.
using WalSum = std::array<quint32, 2>;

void addToWalSum(WalSum& sum, bool bigEndian, const char* data, qint64 size)
{
    for (qint64 i = 0; i + 8 <= size; i += 8) {
        const quint32 a = bigEndian ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
        const quint32 b = bigEndian ? qFromBigEndian<quint32>(data + i + 4) : qFromLittleEndian<quint32>(data + i + 4);
        sum[0] += a + sum[1];
        sum[1] += b + sum[0];
    }
}

// The write-ahead log beside the history, looked at as RImStore::walDamage does.
QString walDamageOf(const QString& walPath)
{
    QFile wal(walPath);
    if (!wal.exists()) {
        return QString();
    }
    if (!wal.open(QIODevice::ReadOnly)) {
        // Unreadable here, SQLite cannot read it either: its own open says so.
        return QString();
    }
    return RImStore::walDamage(wal);
}

} // namespace

// What in the write-ahead log beside the history SQLite would pass over in
// silence: a log whose header is not sound is read as empty, and the frames
// from the first one that fails its checksum or is not of the log's current
// round (other salts) on are dropped; the next write then starts the log
// anew over them. The log is damaged when a transaction of the current round
// that sums well comes after such a frame. Frames of an earlier round (left
// behind when the log started again) after the current one's end, a frame
// torn at the end of the current round and a frame cut short at the end of
// the file are what a crash leaves: no damage. Empty when nothing is wrong.
QString RImStore::walDamage(QIODevice& wal)
{
    constexpr qint64 kHeaderSize = 32;
    constexpr qint64 kFrameHeaderSize = 24;
    if (wal.size() < kHeaderSize) {
        // Smaller than its header, the log never held a committed frame.
        return QString();
    }
    const QByteArray header = wal.read(kHeaderSize);
    if (header.size() != kHeaderSize) {
        // Shorter than it said (cut while it was looked at, or unreadable):
        // as a log smaller than its header, nothing of it is read.
        return QString();
    }
    const auto word
        = [](const QByteArray& bytes, int offset) { return qFromBigEndian<quint32>(bytes.constData() + offset); };
    const quint32 magic = word(header, 0);
    const quint32 pageSize = word(header, 8);
    if ((magic & ~1u) != 0x377f0682u) {
        return QStringLiteral("its write-ahead log has no valid header");
    }
    if (word(header, 4) != 3007000u || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return QStringLiteral("its write-ahead log has an unknown format or page size");
    }
    const bool bigEndian = (magic & 1u) != 0;
    WalSum sum { 0, 0 };
    addToWalSum(sum, bigEndian, header.constData(), 24);
    if (sum[0] != word(header, 24) || sum[1] != word(header, 28)) {
        return QStringLiteral("the header of its write-ahead log fails its checksum");
    }
    const qint64 frameSize = kFrameHeaderSize + pageSize;
    QString firstBad; // where SQLite stops reading the log
    // The checksum stored in the frame before; up to the first bad frame it
    // is the sum of the whole log so far.
    WalSum before = sum;
    for (qint64 frame = 1; wal.pos() + frameSize <= wal.size(); ++frame) {
        const QByteArray bytes = wal.read(frameSize);
        if (bytes.size() != frameSize) {
            return QString();
        }
        const bool currentRound = word(bytes, 8) == word(header, 16) && word(bytes, 12) == word(header, 20);
        const WalSum stored { word(bytes, 16), word(bytes, 20) };
        // The frame's sum going on from the checksum its predecessor holds.
        WalSum own = before;
        addToWalSum(own, bigEndian, bytes.constData(), 8);
        addToWalSum(own, bigEndian, bytes.constData() + kFrameHeaderSize, pageSize);
        before = stored;
        if (firstBad.isEmpty()) {
            if (!currentRound) {
                firstBad
                    = QStringLiteral("frame %1 of its write-ahead log is not of the log's current round").arg(frame);
            } else if (word(bytes, 0) == 0 || own != stored) {
                firstBad = QStringLiteral("frame %1 of its write-ahead log fails its checksum").arg(frame);
            }
            continue;
        }
        // A committed transaction (its last frame names the file's size)
        // of the current round past the frame SQLite stops at.
        if (currentRound && word(bytes, 0) != 0 && word(bytes, 4) != 0 && own == stored) {
            return firstBad
                + QStringLiteral(", and frame %1 after it ends a transaction that would be lost").arg(frame);
        }
    }
    return QString();
}

namespace {

// SQLite's own check of the file's pages, its write-ahead log included,
// through a connection that writes nothing (a closing connection that may
// write would move the log into the file and delete it). Empty when the file
// is sound, and when it cannot be looked at for another reason than damage.
QString pageDamage(const QString& filePath, const QString& connection)
{
    if (!QFileInfo::exists(filePath)) {
        return QString();
    }
    QString damage;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            if (isDamage(db.lastError())) {
                damage = db.lastError().text();
            }
        } else {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
                if (isDamage(query.lastError())) {
                    damage = query.lastError().text();
                }
            } else {
                QStringList found;
                while (query.next()) {
                    found << query.value(0).toString();
                }
                if (found != QStringList { QStringLiteral("ok") }) {
                    damage = found.mid(0, 5).join(QStringLiteral("; ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
                }
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return damage;
}

// Whether a seek to the first row of the table at or past rowid reads.
bool seekReads(QSqlDatabase& db, const QString& table, qint64 rowid)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1").arg(table));
    query.addBindValue(rowid);
    if (!query.exec()) {
        return false;
    }
    query.next();
    return !query.lastError().isValid();
}

// Hands every row of the table that its readable pages still hold to take,
// in rowid order: where a row cannot be read, the scan goes on at the first
// rowid past it whose seek reads again, passing over the rows of a damaged
// page. The history never sets a rowid: SQLite's are positive. Answers how
// many rows take took.
int readReadableRows(
    QSqlDatabase& db, const QString& table, const QString& columns, const std::function<bool(const QSqlQuery&)>& take)
{
    constexpr int kBatch = 256;
    constexpr qint64 kLast = std::numeric_limits<qint64>::max();
    qint64 next = 0;
    int taken = 0;
    for (;;) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? ORDER BY rowid LIMIT %3")
                          .arg(columns, table)
                          .arg(kBatch));
        query.addBindValue(next);
        int read = 0;
        bool failed = !query.exec();
        while (!failed && query.next()) {
            ++read;
            const qint64 rowid = query.value(0).toLongLong();
            taken += take(query) ? 1 : 0;
            if (rowid == kLast) {
                return taken;
            }
            next = rowid + 1;
        }
        failed = failed || query.lastError().isValid();
        if (!failed && read < kBatch) {
            return taken;
        }
        if (!failed || read > 0) {
            continue;
        }
        // Nothing at next reads: the first rowid past it whose seek reads,
        // found by steps that double and then halve.
        qint64 step = 1;
        for (;;) {
            if (step > kLast - next) {
                return taken;
            }
            if (seekReads(db, table, next + step)) {
                break;
            }
            if (step > kLast / 2) {
                return taken;
            }
            step *= 2;
        }
        qint64 bad = next + step / 2;
        qint64 good = next + step;
        while (good - bad > 1) {
            const qint64 middle = bad + (good - bad) / 2;
            (seekReads(db, table, middle) ? good : bad) = middle;
        }
        next = good;
    }
}

// Copies every row of a table that can still be read from `from` into the
// same table of `to`; returns how many rows were copied.
int copyTableRows(QSqlDatabase& from, QSqlDatabase& to, const QString& table, const QStringList& columns)
{
    QSqlQuery insert(to);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) {
        marks << QStringLiteral("?");
    }
    const QString names = columns.join(QStringLiteral(", "));
    insert.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                       .arg(table, names, marks.join(QStringLiteral(", "))));
    return readReadableRows(from, table, names, [&insert, &columns](const QSqlQuery& row) {
        for (int column = 1; column <= columns.size(); ++column) {
            insert.addBindValue(row.value(column));
        }
        return insert.exec();
    });
}

} // namespace

RImStore::RImStore(const QString& connectionName)
    : m_connection(connectionName)
{ }

RImStore::~RImStore()
{
    close();
}

namespace {

// The files SQLite keeps beside a history, by the suffix of their names.
const std::array<const char*, 3> kCompanions { "-wal", "-shm", "-journal" };
const QString kStampFormat = QStringLiteral("yyyyMMdd-hhmmss");

RImStore::Rename& renameHook()
{
    static RImStore::Rename hook;
    return hook;
}

// The file system's rename, refused where the new name is taken (rename(2)
// would replace that file).
int systemRename(const QString& from, const QString& to)
{
    const QByteArray target = QFile::encodeName(to);
    struct stat info;
    if (::lstat(target.constData(), &info) == 0) {
        return EEXIST;
    }
    return ::rename(QFile::encodeName(from).constData(), target.constData()) == 0 ? 0 : errno;
}

int renameFile(const QString& from, const QString& to)
{
    const RImStore::Rename& hook = renameHook();
    return hook ? hook(from, to) : systemRename(from, to);
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// When the history at stem was set aside, from the stamp in its name
// ("<history>.damaged-<stamp>" or "<history>.damaged-<stamp>-<n>"); invalid
// for a name that is not one the store gives.
QDateTime keptAt(const QString& stem, const QString& prefix)
{
    return QDateTime::fromString(stem.mid(prefix.size(), kStampFormat.size()), kStampFormat);
}

// The kept histories beside filePath by the name of their history file
// (whether it is there or not), newest first.
QStringList keptStems(const QString& filePath)
{
    const QString prefix = fileName(filePath) + QStringLiteral(".damaged-");
    QStringList stems;
    const QStringList names = QFileInfo(filePath).dir().entryList(
        { prefix + QLatin1Char('*') }, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (QString name : names) {
        for (const char* suffix : kCompanions) {
            if (name.endsWith(QLatin1String(suffix))) {
                name.chop(int(qstrlen(suffix)));
                break;
            }
        }
        if (!stems.contains(name) && keptAt(name, prefix).isValid()) {
            stems << name;
        }
    }
    // "-<n>" names one kept in the same second as the one without it.
    std::sort(stems.begin(), stems.end(), [&prefix](const QString& a, const QString& b) {
        const QDateTime at = keptAt(a, prefix);
        const QDateTime bt = keptAt(b, prefix);
        if (at != bt) {
            return at > bt;
        }
        return a.mid(prefix.size() + kStampFormat.size()).section(QLatin1Char('-'), 1).toInt()
            > b.mid(prefix.size() + kStampFormat.size()).section(QLatin1Char('-'), 1).toInt();
    });
    return stems;
}

// A name beside base.damaged-<now> that neither it nor any of its companions
// holds.
QString unusedKeptName(const QString& base)
{
    const QString aside = base + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(kStampFormat);
    const auto taken = [](const QString& name) {
        bool any = QFileInfo::exists(name);
        for (const char* suffix : kCompanions) {
            any = any || QFileInfo::exists(name + QLatin1String(suffix));
        }
        return any;
    };
    QString target = aside;
    for (int n = 1; taken(target); ++n) {
        target = aside + QStringLiteral("-%1").arg(n);
    }
    return target;
}

bool lastWrittenBy(const QString& path, const QDateTime& at)
{
    return QFileInfo(path).lastModified().toSecsSinceEpoch() <= at.toSecsSinceEpoch();
}

} // namespace

struct RImStore::Move
{
    QString from;
    QString to;
};

namespace {

// How moving a history's files together went.
struct Moved
{
    bool ok = true;
    QString failed; // the file that did not move, and why
    int error = 0;
    QStringList stuck; // moved files that did not go back, each with why
    QStringList stuckLog;
};

// Moves back, last first, the files that were moved.
void moveBack(const QList<RImStore::Move>& done, Moved& moved)
{
    for (int i = done.size() - 1; i >= 0; --i) {
        const RImStore::Move& move = done.at(i);
        const int error = renameFile(move.to, move.from);
        if (error != 0) {
            moved.stuck << QStringLiteral("%1（%2）").arg(fileName(move.to), RKeptFile::causeText(error));
            moved.stuckLog << QStringLiteral("%1 cannot be moved back to %2 (%3)")
                                  .arg(move.to, fileName(move.from), systemText(error));
        }
    }
}

// Moves the files in order; at the first that does not move, the ones moved
// go back.
Moved moveTogether(const QList<RImStore::Move>& moves)
{
    Moved moved;
    QList<RImStore::Move> done;
    for (const RImStore::Move& move : moves) {
        const int error = renameFile(move.from, move.to);
        if (error == 0) {
            done << move;
            continue;
        }
        moved.ok = false;
        moved.failed = QStringLiteral("%1：%2").arg(fileName(move.from), RKeptFile::causeText(error));
        moved.error = error;
        qWarning().noquote() << "[IM] history:" << move.from << "cannot be moved to" << fileName(move.to)
                             << "(" + systemText(error) + ")";
        moveBack(done, moved);
        break;
    }
    return moved;
}

// What the log and the host are told when files did not move: the reason,
// then whether every file is where it was found or which did not go back.
QString notMovedNotice(const QString& reason, const Moved& moved)
{
    if (moved.stuck.isEmpty()) {
        qWarning().noquote() << "[IM] history: every file moved went back: the history is left as it was found and "
                                "not opened";
        return reason + QStringLiteral("，聊天记录文件保持原样，未打开。请检查磁盘后重新登录。");
    }
    qWarning().noquote() << "[IM] history:"
                         << moved.stuckLog.join(QStringLiteral("; "))
            + QStringLiteral(": the history is left half moved and not opened; the next open puts it together");
    return reason
        + QStringLiteral("，且 %1未能移回原处，聊天记录未打开。请检查磁盘后重新登录，届时会重新整理这些文件。")
              .arg(moved.stuck.join(QStringLiteral("、")));
}

} // namespace

void RImStore::setRename(Rename rename)
{
    renameHook() = std::move(rename);
}

bool RImStore::open(const QString& filePath)
{
    close();
    m_setAside.clear();
    m_keptMessages = 0;
    m_failure.clear();
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) {
        qWarning().noquote() << "[IM] history: cannot make the folder of" << filePath;
        if (RKeptFile::isDiskFull(filePath)) {
            m_failure = QStringLiteral("磁盘空间已满，无法打开本地聊天记录。请清理磁盘空间后重新登录。");
        }
        return false;
    }
    if (!readable(filePath)) {
        return false;
    }
    switch (mendHalfMoved(filePath)) {
    case Mend::Opened:
        return true;
    case Mend::Failed:
        return false;
    case Mend::None:
        break;
    }
    if (!readable(filePath)) {
        return false;
    }
    bool damaged = false;
    if (openFile(filePath, &damaged)) {
        return true;
    }
    if (!damaged) {
        return false;
    }
    // The damaged history is kept beside, with its journal files, and a fresh one takes its place.
    const QString target = unusedKeptName(filePath);
    QList<Move> moves { { filePath, target } };
    for (const char* suffix : kCompanions) {
        if (QFileInfo::exists(filePath + QLatin1String(suffix))) {
            moves << Move { filePath + QLatin1String(suffix), target + QLatin1String(suffix) };
        }
    }
    return setAside(filePath, moves, target, target + QStringLiteral("-wal"));
}

bool RImStore::readable(const QString& filePath)
{
    QStringList files { filePath };
    for (const char* suffix : kCompanions) {
        files << filePath + QLatin1String(suffix);
    }
    for (const QString& path : qAsConst(files)) {
        const RKeptFile::ReadProblem problem = RKeptFile::whyUnreadable(path);
        if (problem.isEmpty()) {
            continue;
        }
        qWarning().noquote() << "[IM] history:" << path
                             << "cannot be read (" + problem.log + "); left as it is and not opened";
        m_failure = QStringLiteral("无法读取本地聊天记录（%1：%2），聊天记录未打开。请检查该文件后重新登录。")
                        .arg(fileName(path), problem.cause);
        return false;
    }
    return true;
}

RImStore::Mend RImStore::mendHalfMoved(const QString& filePath)
{
    QStringList beside; // the companions there are beside the history
    for (const char* suffix : kCompanions) {
        if (QFileInfo::exists(filePath + QLatin1String(suffix))) {
            beside << QLatin1String(suffix);
        }
    }
    const QString folder = QFileInfo(filePath).path() + QLatin1Char('/');
    const QString prefix = fileName(filePath) + QStringLiteral(".damaged-");
    const QStringList stems = keptStems(filePath);
    if (!QFileInfo::exists(filePath)) {
        if (beside.isEmpty()) {
            return Mend::None;
        }
        // Its history moved aside and they stayed (a move that stopped half
        // way): they go to the newest kept history that lacks them and was
        // kept after they were last written.
        for (const QString& stem : stems) {
            const QString kept = folder + stem;
            bool theirs = QFileInfo::exists(kept);
            for (const QString& suffix : qAsConst(beside)) {
                theirs = theirs && !QFileInfo::exists(kept + suffix)
                    && lastWrittenBy(filePath + suffix, keptAt(stem, prefix));
            }
            if (!theirs) {
                continue;
            }
            qWarning().noquote() << "[IM] history:" << filePath << "is missing and" << beside.join(QStringLiteral(", "))
                                 << "stayed beside it: they go with the history kept as" << stem;
            QList<Move> moves;
            for (const QString& suffix : qAsConst(beside)) {
                moves << Move { filePath + suffix, kept + suffix };
            }
            return setAside(filePath, moves, kept, kept + QStringLiteral("-wal")) ? Mend::Opened : Mend::Failed;
        }
        // A log without its history: kept, and read as far as it can be.
        qWarning().noquote() << "[IM] history:" << filePath << "is missing and" << beside.join(QStringLiteral(", "))
                             << "of no kept history stayed: kept aside";
        QList<Move> moves;
        QString keptWal;
        for (const QString& suffix : qAsConst(beside)) {
            const QString target = unusedKeptName(filePath + suffix);
            moves << Move { filePath + suffix, target };
            if (suffix == QLatin1String("-wal")) {
                keptWal = target;
            }
        }
        return setAside(filePath, moves, QString(), keptWal) ? Mend::Opened : Mend::Failed;
    }
    // The history came back from being set aside and some of its companions
    // did not (a move back that stopped half way): they come back too, and
    // the history is looked at as it was found.
    for (const QString& stem : stems) {
        const QString kept = folder + stem;
        if (QFileInfo::exists(kept) || !lastWrittenBy(filePath, keptAt(stem, prefix))) {
            continue;
        }
        QList<Move> moves;
        bool clash = false;
        for (const char* suffix : kCompanions) {
            if (QFileInfo::exists(kept + QLatin1String(suffix))) {
                clash = clash || beside.contains(QLatin1String(suffix));
                moves << Move { kept + QLatin1String(suffix), filePath + QLatin1String(suffix) };
            }
        }
        if (moves.isEmpty() || clash) {
            continue;
        }
        qWarning().noquote() << "[IM] history:" << filePath << "came back from" << stem
                             << "without all its other files: they come back too";
        const Moved moved = moveTogether(moves);
        if (moved.ok) {
            return Mend::None;
        }
        m_failure = notMovedNotice(
            QStringLiteral("本地聊天记录上次未能完整另存，且无法将其文件移回原处（%1）").arg(moved.failed), moved);
        return Mend::Failed;
    }
    return Mend::None;
}

bool RImStore::setAside(
    const QString& filePath, const QList<Move>& moves, const QString& keptPath, const QString& keptWal)
{
    const QString kept = !keptPath.isEmpty() ? keptPath : !keptWal.isEmpty() ? keptWal : moves.value(0).to;
    Moved moved = moveTogether(moves);
    if (!moved.ok) {
        m_failure = notMovedNotice(
            QStringLiteral("本地聊天记录已损坏，无法另存为 %1（%2）").arg(fileName(kept), moved.failed), moved);
        return false;
    }
    bool damaged = false;
    if (!openFile(filePath, &damaged)) {
        // Nothing was left at these names: what is there the fresh store made.
        for (const QString& made : { filePath, filePath + QStringLiteral("-wal"), filePath + QStringLiteral("-shm"),
                 filePath + QStringLiteral("-journal") }) {
            if (QFileInfo::exists(made) && !QFile::remove(made)) {
                qWarning().noquote() << "[IM] history: cannot remove" << made << "of the fresh history not made";
            }
        }
        // openFile() names a full disk only.
        const bool full = !m_failure.isEmpty();
        qWarning().noquote() << "[IM] history: no fresh history can be made in place of" << fileName(kept)
                             << (full ? "(the disk is full)" : "") << "; the damaged one goes back";
        moveBack(moves, moved);
        m_failure = notMovedNotice(QStringLiteral("本地聊天记录已损坏，另存后无法新建聊天记录")
                + (full ? QStringLiteral("（磁盘空间已满）") : QString()),
            moved);
        return false;
    }
    qWarning().noquote() << "[IM] history: damaged; kept as" << kept << "and a fresh one made";
    if (keptPath.isEmpty() && keptWal.isEmpty()) {
        // Only files that hold no messages (shared memory, a rollback
        // journal) were there without their history: nothing to tell.
        return true;
    }
    m_setAside = kept;
    m_keptMessages = copyReadableRows(keptPath, keptWal);
    return true;
}

bool RImStore::openFile(const QString& filePath, bool* damaged)
{
    *damaged = false;
    // Both are looked at before anything is written: the first write would
    // start the log anew over frames SQLite passed over.
    QString damage = walDamageOf(filePath + QStringLiteral("-wal"));
    if (damage.isEmpty()) {
        damage = pageDamage(filePath, m_connection + QStringLiteral("-check"));
    }
    if (!damage.isEmpty()) {
        qWarning().noquote() << "[IM] history:" << filePath << "is damaged:" << damage;
        *damaged = true;
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(filePath);
        if (!db.open()) {
            qWarning().noquote() << "[IM] history: cannot open" << filePath << db.lastError().text();
            *damaged = isDamage(db.lastError());
            noteFull(db.lastError(), filePath);
        } else {
            QSqlQuery query(db);
            const QStringList schema {
                QStringLiteral("PRAGMA journal_mode=WAL"),
                QStringLiteral("CREATE TABLE IF NOT EXISTS conversations (conv_id TEXT PRIMARY KEY, "
                               "conv_type INTEGER NOT NULL, unread INTEGER NOT NULL DEFAULT 0, "
                               "last_time INTEGER NOT NULL DEFAULT 0)"),
                QStringLiteral("CREATE TABLE IF NOT EXISTS messages (conv_id TEXT NOT NULL, "
                               "unique_id INTEGER NOT NULL, sender_id TEXT NOT NULL, msg_time INTEGER NOT NULL, "
                               "is_self INTEGER NOT NULL, send_status INTEGER NOT NULL, err_code INTEGER NOT NULL, "
                               "err_text TEXT NOT NULL, items BLOB NOT NULL, PRIMARY KEY (conv_id, unique_id))"),
                QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion),
            };
            m_open = true;
            for (const QString& statement : schema) {
                if (!query.exec(statement)) {
                    qWarning().noquote() << "[IM] history: cannot prepare" << filePath << query.lastError().text();
                    *damaged = isDamage(query.lastError());
                    noteFull(query.lastError(), filePath);
                    m_open = false;
                    break;
                }
            }
        }
    }
    if (!m_open) {
        QSqlDatabase::removeDatabase(m_connection);
        return false;
    }
    m_path = filePath;
    return true;
}

int RImStore::copyReadableRows(const QString& keptPath, const QString& keptWal)
{
    // Read through a copy: SQLite writes beside a file it opens, and the kept
    // files stay as they were found.
    const QString kept = keptPath.isEmpty() ? keptWal : keptPath;
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("im.db"));
    bool copied = folder.isValid();
    if (copied && !keptPath.isEmpty()) {
        copied = QFile::copy(keptPath, copy);
    } else if (copied) {
        // A log without its history: read over a history of one empty page
        // (SQLite drops a log beside an empty file), the pages the log holds
        // taken from it, the others unreadable.
        QFile wal(keptWal);
        QByteArray header;
        if (wal.open(QIODevice::ReadOnly)) {
            header = wal.read(12);
        }
        const quint32 pageSize = header.size() == 12 ? qFromBigEndian<quint32>(header.constData() + 8) : 0;
        QFile standIn(copy);
        copied = standIn.open(QIODevice::WriteOnly)
            && standIn.write(QByteArray(int(pageSize >= 512 && pageSize <= 65536 ? pageSize : 4096), '\0')) > 0;
    }
    if (copied && QFileInfo::exists(keptWal)) {
        copied = QFile::copy(keptWal, copy + QStringLiteral("-wal"));
    }
    if (!copied) {
        qWarning().noquote() << "[IM] history: cannot copy" << kept << "to read what is left of it";
        return 0;
    }
    const QString connection = m_connection + QStringLiteral("-kept");
    int conversations = 0;
    int messages = 0;
    {
        QSqlDatabase from = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        from.setDatabaseName(copy);
        QSqlDatabase to = QSqlDatabase::database(m_connection);
        if (from.open() && to.transaction()) {
            conversations = copyTableRows(from, to, QStringLiteral("conversations"),
                { QStringLiteral("conv_id"), QStringLiteral("conv_type"), QStringLiteral("unread"),
                    QStringLiteral("last_time") });
            messages = copyTableRows(from, to, QStringLiteral("messages"),
                { QStringLiteral("conv_id"), QStringLiteral("unique_id"), QStringLiteral("sender_id"),
                    QStringLiteral("msg_time"), QStringLiteral("is_self"), QStringLiteral("send_status"),
                    QStringLiteral("err_code"), QStringLiteral("err_text"), QStringLiteral("items") });
            // Messages whose conversation was on a damaged page are shown in one of their own.
            QSqlQuery orphans(to);
            orphans.prepare(QStringLiteral("INSERT OR IGNORE INTO conversations (conv_id, conv_type, unread, "
                                           "last_time) SELECT conv_id, ?, 0, MAX(msg_time) FROM messages "
                                           "GROUP BY conv_id"));
            orphans.addBindValue(int(kVUZConv_C2C));
            exec(orphans, "adding the conversations of kept messages");
            if (!to.commit()) {
                qWarning().noquote() << "[IM] history: what is left of" << kept << "cannot be saved";
                to.rollback();
                conversations = 0;
                messages = 0;
            }
        }
        from.close();
    }
    QSqlDatabase::removeDatabase(connection);
    qInfo().noquote() << "[IM] history:" << messages << "messages and" << conversations << "conversations of" << kept
                      << "kept";
    return messages;
}

void RImStore::close()
{
    if (!QSqlDatabase::contains(m_connection)) {
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_open = false;
    m_path.clear();
}

QList<RImStore::Conversation> RImStore::conversations() const
{
    QList<Conversation> list;
    if (!m_open) {
        return list;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT conv_id, conv_type, unread, last_time FROM conversations "
                                 "ORDER BY last_time DESC, conv_id"));
    if (!exec(query, "reading conversations")) {
        return list;
    }
    while (query.next()) {
        Conversation conversation;
        conversation.convId = query.value(0).toString();
        conversation.convType = query.value(1).toInt();
        conversation.unread = quint64(qMax<qint64>(0, query.value(2).toLongLong()));
        conversation.lastTime = query.value(3).toLongLong();
        list.append(conversation);
    }
    return list;
}

bool RImStore::saveConversation(const Conversation& conversation)
{
    if (!m_open) {
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO conversations (conv_id, conv_type, unread, last_time) "
                                 "VALUES (?, ?, ?, ?)"));
    query.addBindValue(conversation.convId);
    query.addBindValue(conversation.convType);
    query.addBindValue(qint64(conversation.unread));
    query.addBindValue(conversation.lastTime);
    return wrote(query, "saving a conversation");
}

bool RImStore::removeConversation(const QString& convId)
{
    if (!m_open) {
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    db.transaction();
    QSqlQuery messages(db);
    messages.prepare(QStringLiteral("DELETE FROM messages WHERE conv_id = ?"));
    messages.addBindValue(convId);
    QSqlQuery conversation(db);
    conversation.prepare(QStringLiteral("DELETE FROM conversations WHERE conv_id = ?"));
    conversation.addBindValue(convId);
    if (wrote(messages, "removing messages") && wrote(conversation, "removing a conversation")) {
        return db.commit();
    }
    db.rollback();
    return false;
}

bool RImStore::saveMessage(const RImMsg& msg)
{
    if (!m_open) {
        return false;
    }
    RProtoMsgPtr items = RImWire::newMessage(QStringLiteral("ImStore.items"));
    RImWire::writeItems(msg, *items, true);
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO messages (conv_id, unique_id, sender_id, msg_time, is_self, "
                                 "send_status, err_code, err_text, items) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(nonNullText(msg.convId));
    query.addBindValue(qint64(msg.uniqueId));
    query.addBindValue(nonNullText(msg.senderId));
    query.addBindValue(msg.msgTime);
    query.addBindValue(msg.isSelf ? 1 : 0);
    query.addBindValue(msg.sendStatus);
    query.addBindValue(msg.errCode);
    query.addBindValue(nonNullText(msg.errText));
    query.addBindValue(items->serialize());
    return wrote(query, "saving a message");
}

QList<QSharedPointer<RImMsg>> RImStore::loadMessages(
    const QString& convId, quint64 beforeKey, int limit, const QString& selfId) const
{
    QList<QSharedPointer<RImMsg>> list;
    if (!m_open || limit <= 0) {
        return list;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT unique_id, sender_id, msg_time, is_self, send_status, err_code, err_text, "
                                 "items FROM messages WHERE conv_id = ? AND (? = 0 OR unique_id < ?) "
                                 "ORDER BY unique_id DESC LIMIT ?"));
    query.addBindValue(convId);
    query.addBindValue(qint64(beforeKey));
    query.addBindValue(qint64(beforeKey));
    query.addBindValue(limit);
    if (!exec(query, "reading messages")) {
        return list;
    }
    while (query.next()) {
        QSharedPointer<RImMsg> msg(new RImMsg());
        msg->convId = convId;
        msg->convType = kVUZConv_C2C;
        msg->uniqueId = quint64(query.value(0).toLongLong());
        msg->senderId = query.value(1).toString();
        msg->msgTime = query.value(2).toLongLong();
        msg->isSelf = query.value(3).toInt() != 0 || (!selfId.isEmpty() && msg->senderId == selfId);
        msg->sendStatus = query.value(4).toInt();
        msg->errCode = query.value(5).toInt();
        msg->errText = query.value(6).toString();
        if (const RProtoMsgPtr items = RProtoBufMessage::parse(query.value(7).toByteArray())) {
            RImWire::readItems(*items, *msg, true);
        }
        list.prepend(msg);
    }
    return list;
}

void RImStore::noteFull(const QSqlError& error, const QString& filePath)
{
    if (isFull(error) || RKeptFile::isDiskFull(filePath)) {
        m_failure = QStringLiteral("磁盘空间已满，无法打开本地聊天记录。请清理磁盘空间后重新登录。");
    }
}

bool RImStore::wrote(QSqlQuery& query, const char* what)
{
    if (exec(query, what)) {
        return true;
    }
    // SQLite keeps the history whole; what this write held is not kept.
    RKeptFile::Result result;
    result.ok = false;
    result.diskFull = isFull(query.lastError()) || RKeptFile::isDiskFull(m_path);
    result.error = query.lastError().text();
    RKeptFile::reportNotSaved(QStringLiteral("聊天记录"), m_path, result);
    return false;
}
