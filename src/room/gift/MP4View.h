// Plays a movie animation (MP4 or animated WebP) as the frame files the live
// manager extracts from it, one frame per interval of its sprite sheet.
//
// Frames are decoded and scaled ahead of their tick on the global thread pool
// and kept in memory up to a budget (the setting "MovieFrameCacheKB", in kilobytes); a movie
// larger than that keeps a window of its coming frames. A frame that is not
// ready yet is read from disk when it is painted.
#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace VideoMovieUtils {
struct SpriteSheetVo;
}

enum MP4ViewEvent {
    MP4ViewEvent_Start = 0,
    MP4ViewEvent_Finish = 1,
};
Q_DECLARE_METATYPE(MP4ViewEvent)

class MP4View : public QWidget
{
    Q_OBJECT
public:
    // Used when the setting is absent or not a number.
    static constexpr int kDefaultFrameCacheMB = 64;
    // Decodes running at once for one view.
    static constexpr int kMaxDecodesInFlight = 2;

    explicit MP4View(QWidget* parent = nullptr);
    ~MP4View() override;

    // Fetches the movie's frames into folder (a default folder when empty) and
    // plays them loops times (0: until stopped). Bad arguments or a movie
    // that never arrives end in onEvent(MP4ViewEvent_Finish).
    void play(const QString& url, const QString& folder, float scale, int loops);
    // Back to idle without an event; the frame cache is dropped.
    void stop();

    bool isPlaying() const { return m_timer.isActive(); }
    int frameIndex() const { return m_frameIndex; }
    QString currentUrl() const { return m_url; }
    int frameCount() const;
    // Frames decoded and held, and the bytes they take.
    int cachedFrameCount() const { return m_cache.size(); }
    qint64 cachedBytes() const { return m_cachedBytes; }
    bool isFrameCached(int index) const { return m_cache.contains(index); }
    // The budget in bytes the setting gives now.
    static qint64 frameCacheBudget();

    // Shows one frame without playing (benchmarks and tests step through a
    // held sheet this way).
    void seekFrame(int index);

signals:
    void onEvent(MP4ViewEvent event);
    // A decoded frame was added to the cache.
    void frameCached(int index);
    // A frame's file could not be read; paint shows the background for it.
    void frameUnreadable(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void sltIndexUpdate();

private:
    struct CacheShared;

    void fail(const char* message);
    void sheetArrived(quint64 serial, const QString& url, VideoMovieUtils::SpriteSheetVo* sheet);
    void dropCache();
    void fillCache();
    void frameDecoded(quint64 generation, int index, const QImage& image);
    QSize frameSize(int index) const;
    QRect canvasRect() const;
    QPoint framePos(int index) const;

    QTimer m_timer;
    QString m_url;
    float m_scale = 0.5f;
    int m_loops = 0;
    int m_loopsDone = 0;
    int m_interval = 0;
    int m_frameIndex = 0;
    QSharedPointer<VideoMovieUtils::SpriteSheetVo> m_sheet;

    // Each play (and stop) takes a new serial; a sheet callback of another
    // serial belongs to an earlier movie and is dropped.
    quint64 m_playSerial = 0;
    // Each sheet or scale takes a new generation; decodes of another
    // generation are dropped when they arrive.
    std::shared_ptr<CacheShared> m_shared;
    quint64 m_cacheGeneration = 0;
    QHash<int, QImage> m_cache;
    QSet<int> m_pending;
    QSet<int> m_failed;
    qint64 m_cachedBytes = 0;
    qint64 m_budget = 0;
};
