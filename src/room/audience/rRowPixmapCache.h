// The pictures that row delegates paint. A row never reads a file while it is
// painted: the cache hands out what it holds, and a picture it does not hold
// yet is read on the event loop right after the paint that asked for it, at
// the sizes asked for; the widgets that painted are repainted then. Resource
// pictures (":/...") are taken at once, since they are in memory. A picture
// larger than rrUtility::maxImageSide() on a side is not taken.
//
// A file that is not there (a download may be under way) is looked for again
// a few times a while later, and the widgets that asked for it are repainted
// when it comes; after that a finished download of the image cache that names
// it (which repaints those widgets), or a later paint, has it looked for again.
#pragma once

#include <QCache>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>

class QTimer;
class QWidget;

class rRowPixmapCache : public QObject
{
    Q_OBJECT

public:
    enum Shape {
        Plain, // scaled to the size, aspect ratio ignored
        Round, // scaled to the size and cut to a circle
        RoundGrey, // as Round, in shades of grey (the head of a user who is offline)
    };

    static rRowPixmapCache* getInstance();

    // The picture of path at size (its own size for an invalid one). Null
    // while it is being read and when there is no such picture; then painter
    // (the widget that paints, may be null) is repainted once it is read.
    QPixmap pixmap(const QString& path, const QSize& size, Shape shape, const QWidget* painter);
    // True when the picture is held at that size and shape.
    bool holds(const QString& path, const QSize& size, Shape shape) const;
    // True when the last look for path found no picture there (a row may ask
    // for its download then). The widgets that asked for it are repainted
    // once when it is first found missing.
    bool foundMissing(const QString& path) const;
    // Forgets the picture of path; the next request reads it again.
    void forget(const QString& path);
    void clear();

    // How many files have been read since start (resource pictures not counted).
    int fileReads() const { return m_fileReads; }

    // How long a missing file is not looked for again (a test may shorten it),
    // and how often it is looked for again for the widgets that asked for it.
    static int missingRetryMs;
    static constexpr int kMissingRetries = 5;

signals:
    // Pictures that were asked for are read (or found missing).
    void sigPicturesRead();

private:
    explicit rRowPixmapCache(QObject* parent = nullptr);
    struct Variant
    {
        QSize size;
        Shape shape = Plain;
    };
    static QString keyOf(const QString& path, const QSize& size, Shape shape);
    static QPixmap shaped(const QImage& image, const QSize& size, Shape shape);
    void store(const QString& path, const Variant& variant, const QPixmap& pixmap);
    void readPending();

    QCache<QString, QPixmap> m_pictures; // cost in KiB
    QHash<QString, QSet<QString>> m_keysOfPath;
    QHash<QString, qint64> m_missingSince; // path to the time it was found missing
    struct Pending
    {
        QList<Variant> variants;
        QList<QPointer<QWidget>> widgets;
        int attempt = 0;
    };
    static void addWidget(Pending& pending, const QWidget* widget);
    static void merge(Pending& into, const Pending& from);
    QHash<QString, Pending> m_pending; // read at the next turn of the event loop
    QHash<QString, Pending> m_retry; // missing; looked for again by the retry timer
    QHash<QString, Pending> m_waiting; // missing after the retries; read again when a download brings it
    QTimer* m_readTimer = nullptr;
    QTimer* m_retryTimer = nullptr;
    int m_fileReads = 0;
};
