#include "localserver/RLocalAccountState.h"

#include "localserver/RLocalServer.h"
#include "rutility/RKeptFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <QtMath>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString kVersionKey = QStringLiteral("version");
const QString kSectionsKey = QStringLiteral("sections");

} // namespace

RLocalAccountState::RLocalAccountState(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("RLocalAccountState"));
}

RLocalAccountState* RLocalAccountState::of(RLocalServer& server)
{
    // The server's worker and a test's thread may ask at the same time.
    static QMutex creation;
    QMutexLocker locker(&creation);
    auto* state
        = server.findChild<RLocalAccountState*>(QStringLiteral("RLocalAccountState"), Qt::FindDirectChildrenOnly);
    if (!state) {
        state = new RLocalAccountState(&server);
        // A child of the server: it moves to the server's thread with it, and
        // so does this timer.
        auto* timer = new QTimer(state);
        timer->setObjectName(QStringLiteral("write"));
        timer->setSingleShot(true);
        timer->setInterval(kWriteDelayMs);
        connect(timer, &QTimer::timeout, state, &RLocalAccountState::flush);
    }
    return state;
}

void RLocalAccountState::setFile(const QString& path)
{
    QMutexLocker locker(&m_lock);
    // Taken in the working folder of now, whatever it is later.
    m_file = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString RLocalAccountState::file() const
{
    QMutexLocker locker(&m_lock);
    return m_file;
}

bool RLocalAccountState::resetFile()
{
    QMutexLocker locker(&m_lock);
    m_restored = QJsonObject();
    if (m_file.isEmpty() || !QFileInfo::exists(m_file)) {
        return true;
    }
    if (!QFile::remove(m_file)) {
        qWarning().noquote() << "RLocalAccountState: cannot remove" << m_file;
        return false;
    }
    qInfo().noquote() << "RLocalAccountState: the kept state" << m_file
                      << "was removed: the world starts from its first state";
    return true;
}

void RLocalAccountState::load()
{
    QMutexLocker locker(&m_lock);
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    if (m_file.isEmpty()) {
        return;
    }
    QFile file(m_file);
    if (!file.exists()) {
        return;
    }
    QString damage;
    QString unreadable; // why, in the host's words
    QJsonObject sections;
    const RKeptFile::ReadProblem problem = RKeptFile::whyUnreadable(m_file);
    if (!problem.isEmpty()) {
        damage = problem.log;
        unreadable = problem.cause;
    } else if (file.size() > kMaxFileBytes) {
        damage = QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes);
    } else if (!file.open(QIODevice::ReadOnly)) {
        damage = file.errorString();
        unreadable = file.errorString();
    } else {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxFileBytes + 1), &error);
        const QJsonObject root = document.object();
        if (error.error != QJsonParseError::NoError) {
            damage = error.errorString();
        } else if (!document.isObject() || root.value(kVersionKey).toInt() != kVersion
            || !root.value(kSectionsKey).isObject()) {
            damage = QStringLiteral("not a state of version %1").arg(kVersion);
        } else {
            sections = root.value(kSectionsKey).toObject();
        }
    }
    if (!damage.isEmpty()) {
        // Put aside rather than overwritten by the next change.
        const QString aside = m_file + QStringLiteral(".damaged");
        file.close();
        QFile::remove(aside);
        const QByteArray from = QFile::encodeName(m_file);
        const bool kept = ::rename(from.constData(), QFile::encodeName(aside).constData()) == 0;
        const int error = kept ? 0 : errno;
        qWarning().noquote() << QStringLiteral("RLocalAccountState: ignored %1 (%2): the world starts from its first "
                                               "state%3")
                                    .arg(m_file, damage,
                                        kept ? QStringLiteral(", the file is kept as ") + aside
                                             : QStringLiteral(", the file cannot be kept aside (%1)")
                                                   .arg(QString::fromLocal8Bit(std::strerror(error))));
        // The host hears it: what the world kept of them is not there this run.
        const QString name = QFileInfo(m_file).fileName();
        const QString found = unreadable.isEmpty()
            ? QStringLiteral("本地账号数据（%1）已损坏").arg(name)
            : QStringLiteral("本地账号数据（%1）无法读取（%2）").arg(name, unreadable);
        const QString what = kept
            ? QStringLiteral("原文件已另存为 %1。").arg(QFileInfo(aside).fileName())
            : QStringLiteral("原文件未能另存（%1），之后的保存会覆盖它。").arg(RKeptFile::causeText(error));
        RKeptFile::reportDamaged(found + QStringLiteral("，账号数据已从初始状态重新开始；") + what);
        return;
    }
    m_restored = sections;
}

QJsonValue RLocalAccountState::restored(const QString& name) const
{
    QMutexLocker locker(&m_lock);
    return m_restored.value(name);
}

void RLocalAccountState::keep(const QString& name, Section section)
{
    QMutexLocker locker(&m_lock);
    m_sections.insert(name, std::move(section));
}

void RLocalAccountState::changed()
{
    {
        QMutexLocker locker(&m_lock);
        if (m_file.isEmpty()) {
            return;
        }
        m_dirty = true;
        if (m_writeScheduled) {
            return;
        }
        m_writeScheduled = true;
    }
    scheduleWrite();
}

void RLocalAccountState::scheduleWrite()
{
    // The timer is started on the store's own thread.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto* timer = findChild<QTimer*>(QStringLiteral("write"), Qt::FindDirectChildrenOnly)) {
                timer->start();
            }
        },
        Qt::QueuedConnection);
}

bool RLocalAccountState::plainNumber(const QJsonValue& value, double* number)
{
    // 2^53: above it a double skips integers.
    constexpr double kLargest = 9007199254740992.0;
    const double candidate = value.toDouble(qQNaN());
    if (!value.isDouble() || !qIsFinite(candidate) || qAbs(candidate) > kLargest) {
        return false;
    }
    *number = candidate;
    return true;
}

bool RLocalAccountState::flush()
{
    QString path;
    QHash<QString, Section> sections;
    QJsonObject written;
    // A write made now answers for one the timer was to make. Left running,
    // the timer would follow a stopped server to its caller's thread (a
    // queued hand-over of the timer that is lost if the server is deleted
    // first) and write again there.
    if (auto* timer = findChild<QTimer*>(QStringLiteral("write"), Qt::FindDirectChildrenOnly);
        timer && timer->thread() == QThread::currentThread()) {
        timer->stop();
    }
    {
        QMutexLocker locker(&m_lock);
        m_writeScheduled = false;
        if (!m_dirty || m_file.isEmpty()) {
            return true;
        }
        m_dirty = false;
        path = m_file;
        sections = m_sections;
        // A section whose area has not been made in this run keeps what the
        // file held for it.
        written = m_restored;
    }
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        written.insert(it.key(), it.value()());
    }
    const QJsonObject root { { kVersionKey, kVersion }, { kSectionsKey, written } };
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written beside and checked before it takes the old file's place: a full
    // disk leaves the state of the last write whole.
    const RKeptFile::Result result = RKeptFile::write(path, QJsonDocument(root).toJson());
    if (!result.ok) {
        qWarning().noquote() << "RLocalAccountState: cannot write" << path << ":" << result.error;
        RKeptFile::reportNotSaved(QStringLiteral("账号数据"), path, result);
        QMutexLocker locker(&m_lock);
        m_dirty = true;
    }
    return result.ok;
}
