// Plays a movie animation (MP4 or animated WebP) as the frame files the live
// manager extracts from it, one frame per interval of its sprite sheet.
#pragma once

#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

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
    explicit MP4View(QWidget* parent = nullptr);
    ~MP4View() override;

    // Fetches the movie's frames into folder (a default folder when empty) and
    // plays them loops times (0: until stopped). Bad arguments or a movie
    // that never arrives end in onEvent(MP4ViewEvent_Finish).
    void play(const QString& url, const QString& folder, float scale, int loops);
    // Back to idle without an event.
    void stop();

    bool isPlaying() const { return m_timer.isActive(); }
    int frameIndex() const { return m_frameIndex; }
    QString currentUrl() const { return m_url; }

signals:
    void onEvent(MP4ViewEvent event);

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void sltIndexUpdate();

private:
    void fail(const char* message);
    void sheetArrived(const QString& url, VideoMovieUtils::SpriteSheetVo* sheet);

    QTimer m_timer;
    QString m_url;
    float m_scale = 0.5f;
    int m_loops = 0;
    int m_loopsDone = 0;
    int m_interval = 0;
    int m_frameIndex = 0;
    QSharedPointer<VideoMovieUtils::SpriteSheetVo> m_sheet;
};
