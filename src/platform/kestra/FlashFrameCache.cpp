#include "kestra/FlashFrameCache.h"

#include "kestra/FlashAnimation.h"
#include "os/FreeMemory.h"
#include "rutility/Fail.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutexLocker>
#include <QTimer>

#include <cstring>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace kestra {

namespace {

using peltra::fail;

// The file's identity on disk: empty when it doesn't exist. The time is read
// straight from the file system where it can be: it is finer than
// QFileInfo's milliseconds, and no conversion to local time is paid per call.
QString versionKey(const QString& path, const QString& extra = QString())
{
#ifdef Q_OS_LINUX
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return QString();
    }
    const QString stamp = QStringLiteral("%1.%2\n%3")
                              .arg(qint64(status.st_mtim.tv_sec))
                              .arg(qint64(status.st_mtim.tv_nsec))
                              .arg(qint64(status.st_size));
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        return QString();
    }
    const QString stamp = QStringLiteral("%1\n%2")
                              .arg(info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch())
                              .arg(info.size());
#endif
    return path + QLatin1Char('\n') + stamp + QLatin1Char('\n') + extra;
}

QImage decode(const FlashFrame& frame, QString* error)
{
    if (!frame.raw) {
        QImageReader reader(frame.path);
        QImage image = reader.read();
        if (image.isNull()) {
            fail(error, QStringLiteral("can't read frame %1: %2").arg(frame.path, reader.errorString()));
        }
        return image;
    }
    QFile file(frame.path);
    const qint64 expected = qint64(frame.width) * frame.height * 4;
    if (!file.open(QIODevice::ReadOnly) || file.size() != expected) {
        fail(error, QStringLiteral("raw frame %1 is missing or not %2 bytes").arg(frame.path).arg(expected));
        return QImage();
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != expected) {
        fail(error, QStringLiteral("short read of %1").arg(frame.path));
        return QImage();
    }
    QImage image(frame.width, frame.height, QImage::Format_RGBA8888);
    for (int y = 0; y < frame.height; ++y) {
        memcpy(image.scanLine(y), bytes.constData() + qint64(y) * frame.width * 4, size_t(frame.width) * 4);
    }
    return image;
}

} // namespace

FlashFrameCache& FlashFrameCache::instance()
{
    static FlashFrameCache cache;
    return cache;
}

FlashFrameCache::FlashFrameCache()
    : m_images(kDefaultBudgetBytes)
    , m_sizes(kMaxSizeEntries)
{
    m_clock.start();
}

QImage FlashFrameCache::image(const FlashFrame& frame, QString* error)
{
    const QString key = versionKey(frame.path,
        frame.raw ? QStringLiteral("raw %1x%2").arg(frame.width).arg(frame.height) : QStringLiteral("picture"));
    if (!key.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        if (const QImage* cached = m_images.object(key)) {
            m_lastUse.insert(key, m_clock.elapsed());
            return *cached;
        }
    }
    // Decoded outside the lock: another thread may decode the same file at
    // the same time, and the later copy simply replaces the earlier one.
    QImage image = decode(frame, error);
    QMutexLocker lock(&m_mutex);
    ++m_decodes;
    if (!image.isNull() && !key.isEmpty()) {
        const qint64 bytes = image.sizeInBytes();
        if (bytes <= m_images.maxCost()) {
            m_images.insert(key, new QImage(image), int(bytes));
            m_lastUse.insert(key, m_clock.elapsed());
            scheduleRelease();
        }
    }
    return image;
}

QSize FlashFrameCache::pictureSize(const QString& path)
{
    const QString key = versionKey(path);
    if (key.isEmpty()) {
        return QSize();
    }
    {
        QMutexLocker lock(&m_mutex);
        if (const QSize* cached = m_sizes.object(key)) {
            return *cached;
        }
    }
    QImageReader reader(path);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    QMutexLocker lock(&m_mutex);
    m_sizes.insert(key, new QSize(size));
    return size;
}

void FlashFrameCache::setBudgetBytes(int bytes)
{
    QMutexLocker lock(&m_mutex);
    m_images.setMaxCost(qMax(0, bytes));
}

int FlashFrameCache::budgetBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_images.maxCost();
}

int FlashFrameCache::usedBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_images.totalCost();
}

quint64 FlashFrameCache::decodeCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_decodes;
}

void FlashFrameCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_images.clear();
    m_sizes.clear();
    m_lastUse.clear();
}

void FlashFrameCache::setIdleReleaseMs(int ms)
{
    QMutexLocker lock(&m_mutex);
    m_idleReleaseMs = qMax(0, ms);
    // The new time counts at once: a release waiting on the old one is dropped.
    ++m_releaseGeneration;
    m_releaseScheduled = false;
    if (!m_lastUse.isEmpty()) {
        scheduleRelease();
    }
}

int FlashFrameCache::idleReleaseMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_idleReleaseMs;
}

int FlashFrameCache::releaseIdle()
{
    int released = 0;
    {
        QMutexLocker lock(&m_mutex);
        const qint64 now = m_clock.elapsed();
        for (auto it = m_lastUse.begin(); it != m_lastUse.end();) {
            // A frame the budget pushed out is gone already.
            if (!m_images.contains(it.key())) {
                it = m_lastUse.erase(it);
            } else if (now - it.value() >= m_idleReleaseMs) {
                m_images.remove(it.key());
                it = m_lastUse.erase(it);
                ++released;
            } else {
                ++it;
            }
        }
        if (!m_lastUse.isEmpty()) {
            scheduleRelease();
        }
    }
    if (released > 0) {
        peltra::os::releaseFreeMemory();
    }
    return released;
}

void FlashFrameCache::scheduleRelease()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (m_releaseScheduled || !app) {
        return;
    }
    m_releaseScheduled = true;
    const quint64 generation = ++m_releaseGeneration;
    // The pass runs when the frame used longest ago turns idle, a little
    // later so that the frames turning idle about then go in the same pass: a
    // frame goes soon after its idle time, not up to twice that when it was
    // last used just after a pass.
    qint64 oldest = std::numeric_limits<qint64>::max();
    for (const qint64 used : qAsConst(m_lastUse)) {
        oldest = qMin(oldest, used);
    }
    const qint64 due = m_lastUse.isEmpty() ? m_idleReleaseMs : oldest + m_idleReleaseMs - m_clock.elapsed();
    const int delay = int(qBound<qint64>(0, due, m_idleReleaseMs)) + qMin(kReleaseBatchMs, m_idleReleaseMs / 8);
    // The timer is made on the application's thread, whichever thread asked.
    QMetaObject::invokeMethod(
        app,
        [this, delay, generation] {
            QTimer::singleShot(delay, QCoreApplication::instance(), [this, generation] {
                {
                    QMutexLocker lock(&m_mutex);
                    if (generation != m_releaseGeneration) {
                        return;
                    }
                    m_releaseScheduled = false;
                }
                releaseIdle();
            });
        },
        Qt::QueuedConnection);
}

} // namespace kestra
