/*
 * Serves row painting from a cost-limited cache and moves file reads out of the paint. A request
 * that misses is put in m_pending with its size, shape and widget, and a zero timer then runs
 * readPending(). A path that yields a picture is stored in each wanted variant and its widgets are
 * updated; one that does not goes to m_retry, and after the last retry to m_waiting. forget(),
 * called by hand or by the image manager's signals, drops the stored variants and puts retrying or
 * waiting requests back in m_pending.
 */
#include "room/audience/rRowPixmapCache.h"

#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/images/toGrayPixmap.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QImageReader>
#include <QTimer>
#include <QWidget>

#include <utility>

int rRowPixmapCache::missingRetryMs = 3000;

namespace {

// Pictures held at most, in KiB.
constexpr int kCostLimitKiB = 48 * 1024;

bool isResource(const QString& path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:/"));
}

QImage readImage(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is asked for before decoding, so an oversized picture is turned down without
    // spending memory on its pixels.
    const QSize size = reader.size();
    if (size.width() > rrUtility::maxImageSide() || size.height() > rrUtility::maxImageSide()) {
        return QImage();
    }
    const QImage image = reader.read();
    // Checked again on the decoded image, because a format may not report its size beforehand (the
    // size is then invalid and passes the first test).
    return image.width() > rrUtility::maxImageSide() || image.height() > rrUtility::maxImageSide() ? QImage() : image;
}

} // namespace

rRowPixmapCache* rRowPixmapCache::getInstance()
{
    static rRowPixmapCache* instance = new rRowPixmapCache();
    return instance;
}

rRowPixmapCache::rRowPixmapCache(QObject* parent)
    : QObject(parent)
    , m_pictures(kCostLimitKiB)
    , m_readTimer(new QTimer(this))
    , m_retryTimer(new QTimer(this))
{
    m_readTimer->setSingleShot(true);
    // A zero interval fires once control is back in the event loop. Requests made during one paint
    // pass restart the same timer, so a single readPending() handles them together.
    m_readTimer->setInterval(0);
    connect(m_readTimer, &QTimer::timeout, this, &rRowPixmapCache::readPending);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, [this] {
        for (auto it = m_retry.constBegin(); it != m_retry.constEnd(); ++it) {
            m_missingSince.remove(it.key());
            merge(m_pending[it.key()], it.value());
        }
        // Must be emptied before readPending(), which puts the paths that are still missing into
        // m_retry again and would otherwise lose them here.
        m_retry.clear();
        readPending();
    });
    // A finished download may bring a picture that was missing.
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigDownLoadImageFinsh, this,
        [this](const QString&, const QString& path, E_LoadImageType) { forget(path); });
    connect(rUserImageInfoManager::getInstance(), &rUserImageInfoManager::sigImageFileReady, this,
        [this](const QString&, const QString& path, E_LoadImageType) { forget(path); });
}

QString rRowPixmapCache::keyOf(const QString& path, const QSize& size, Shape shape)
{
    // For example, ":/a.png" at 18 by 18 in Plain becomes ":/a.png|18x18|0". Each size and shape
    // of a path is thus a separate entry.
    return QStringLiteral("%1|%2x%3|%4").arg(path).arg(size.width()).arg(size.height()).arg(int(shape));
}

QPixmap rRowPixmapCache::shaped(const QImage& image, const QSize& size, Shape shape)
{
    if (image.isNull()) {
        return QPixmap();
    }
    // QSize() is invalid and means the picture's own size, whereas 0 by 0 is valid but empty and
    // gives a null pixmap.
    const QSize target = size.isValid() ? size : image.size();
    if (target.isEmpty()) {
        return QPixmap();
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    if (shape == RoundGrey) {
        pixmap = toGrayPixmap(pixmap);
    }
    if (shape == Round || shape == RoundGrey) {
        return generatePixmap(pixmap, QRect(QPoint(0, 0), target), target.width(), false, 0, Qt::white);
    }
    return pixmap.size() == target ? pixmap : pixmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool rRowPixmapCache::holds(const QString& path, const QSize& size, Shape shape) const
{
    return m_pictures.contains(keyOf(path, size, shape));
}

bool rRowPixmapCache::foundMissing(const QString& path) const
{
    return m_missingSince.contains(path) || m_retry.contains(path) || m_waiting.contains(path);
}

QPixmap rRowPixmapCache::pixmap(const QString& path, const QSize& size, Shape shape, const QWidget* painter)
{
    if (path.isEmpty()) {
        return QPixmap();
    }
    const QString key = keyOf(path, size, shape);
    if (const QPixmap* held = m_pictures.object(key)) {
        return *held;
    }
    if (isResource(path)) {
        const QPixmap pixmap = shaped(readImage(path), size, shape);
        // A null result is stored as well, so a resource that cannot be read is not decoded again
        // at every paint.
        store(path, { size, shape }, pixmap);
        return pixmap;
    }
    const auto missing = m_missingSince.constFind(path);
    // Also stops a loop: the first miss repaints the widgets, that paint asks again, and within
    // missingRetryMs it gets a null picture without queuing another read.
    if (missing != m_missingSince.constEnd()
        && QDateTime::currentMSecsSinceEpoch() - missing.value() < qint64(missingRetryMs)) {
        return QPixmap();
    }
    Pending& pending = m_pending[path];
    bool listed = false;
    for (const Variant& variant : qAsConst(pending.variants)) {
        listed = listed || (variant.size == size && variant.shape == shape);
    }
    if (!listed) {
        pending.variants.append({ size, shape });
    }
    addWidget(pending, painter);
    m_readTimer->start();
    return QPixmap();
}

void rRowPixmapCache::store(const QString& path, const Variant& variant, const QPixmap& pixmap)
{
    const QString key = keyOf(path, variant.size, variant.shape);
    // Four bytes a pixel: 200 by 200 costs 160000 / 1024 = 156 KiB. An 8 by 8 picture would come
    // to 0 and is counted as 1, so that small pictures still use up the limit.
    const int cost = qMax(1, pixmap.width() * pixmap.height() * 4 / 1024);
    // The cache owns the new pixmap and deletes it at once if it costs more than the whole limit;
    // its key is then not listed. Keys of pictures evicted later stay listed, which does no harm,
    // as removing an absent key does nothing.
    if (m_pictures.insert(key, new QPixmap(pixmap), cost)) {
        m_keysOfPath[path].insert(key);
    }
}

void rRowPixmapCache::addWidget(Pending& pending, const QWidget* widget)
{
    if (!widget) {
        return;
    }
    QWidget* target = const_cast<QWidget*>(widget);
    for (const QPointer<QWidget>& known : qAsConst(pending.widgets)) {
        if (known == target) {
            return;
        }
    }
    pending.widgets.append(target);
}

void rRowPixmapCache::merge(Pending& into, const Pending& from)
{
    for (const Variant& variant : from.variants) {
        bool listed = false;
        for (const Variant& known : qAsConst(into.variants)) {
            listed = listed || (known.size == variant.size && known.shape == variant.shape);
        }
        if (!listed) {
            into.variants.append(variant);
        }
    }
    for (const QPointer<QWidget>& widget : from.widgets) {
        addWidget(into, widget.data());
    }
    // The higher count wins, so new paints that join a retrying path do not restart its retries: 3
    // merged with 0 stays 3.
    into.attempt = qMax(into.attempt, from.attempt);
}

void rRowPixmapCache::readPending()
{
    // Taken out as a whole first, so the loop walks a fixed set and new requests go into a fresh
    // m_pending.
    const QHash<QString, Pending> pending = std::exchange(m_pending, {});
    QList<QPointer<QWidget>> repaint;
    for (auto it = pending.constBegin(); it != pending.constEnd(); ++it) {
        const QString& path = it.key();
        const Pending& wanted = it.value();
        ++m_fileReads;
        const QImage image = readImage(path);
        if (image.isNull()) {
            m_missingSince.insert(path, QDateTime::currentMSecsSinceEpoch());
            if (wanted.attempt == 0) {
                // Its rows learn it is missing (and may ask for it).
                repaint += wanted.widgets;
            }
            bool watched = false;
            // Widgets destroyed in the meantime read as null here. When none is left, the path is
            // neither retried nor kept waiting.
            for (const QPointer<QWidget>& widget : wanted.widgets) {
                watched = watched || widget;
            }
            // Attempts 0 to 4 each plan another look. With kMissingRetries at 5, the sixth look in
            // a row that fails moves the request to m_waiting.
            if (watched && wanted.attempt < kMissingRetries) {
                Pending again = wanted;
                ++again.attempt;
                merge(m_retry[path], again);
                // A running timer is not restarted, or steady new misses could put the retry off
                // without end. A path that joins late is therefore looked for sooner than
                // missingRetryMs.
                if (!m_retryTimer->isActive()) {
                    m_retryTimer->start(missingRetryMs);
                }
            } else if (watched) {
                // A slow download: its widgets wait for the image cache to
                // say it is there.
                merge(m_waiting[path], wanted);
            }
            continue;
        }
        m_missingSince.remove(path);
        for (const Variant& variant : wanted.variants) {
            store(path, variant, shaped(image, variant.size, variant.shape));
        }
        repaint += wanted.widgets;
        repaint += m_waiting.take(path).widgets;
    }
    for (const QPointer<QWidget>& widget : qAsConst(repaint)) {
        if (!widget) {
            continue;
        }
        // An item view paints its rows on the viewport, so updating the view itself would not
        // redraw them.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget.data())) {
            view->viewport()->update();
        } else {
            widget->update();
        }
    }
    emit sigPicturesRead();
}

void rRowPixmapCache::forget(const QString& path)
{
    m_missingSince.remove(path);
    if (m_retry.contains(path)) {
        merge(m_pending[path], m_retry.take(path));
        m_readTimer->start();
    }
    if (m_waiting.contains(path)) {
        Pending waited = m_waiting.take(path);
        // Counting starts afresh, so a picture that is still not readable after the download
        // signal gets the full set of retries again.
        waited.attempt = 0;
        merge(m_pending[path], waited);
        m_readTimer->start();
    }
    for (const QString& key : m_keysOfPath.take(path)) {
        m_pictures.remove(key);
    }
}

// m_pending is left as it is: reads already asked for still run and repaint their widgets.
void rRowPixmapCache::clear()
{
    m_pictures.clear();
    m_keysOfPath.clear();
    m_missingSince.clear();
    m_retry.clear();
    m_waiting.clear();
}
