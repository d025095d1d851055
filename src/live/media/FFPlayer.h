#pragma once

#include "live/media/MyAudio.h"

#include <QImage>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <atomic>

struct AVFormatContext;
struct AVCodecContext;

// The small media player engine: a worker thread that opens one media URL
// (http, https, rtmp or rtsp), decodes its video into images and its sound
// into PCM for MyAudio, reports the duration and the position, obeys
// play/pause and seek, and starts over when the media ends.
class FFPlayer : public QThread
{
    Q_OBJECT

public:
    explicit FFPlayer(QObject* parent = nullptr);
    ~FFPlayer() override;

    // Starts a run on the URL. A run still going is asked to stop and waited
    // for at most kStopWaitMs; when it has not ended by then, the new run
    // starts as soon as it has (a later start replaces the waiting one). So
    // no start is lost, two runs never share the player and the caller's
    // thread never waits long.
    void startPlay(const QString& url);
    // Asks the run to end at its next pass (a blocking read is interrupted)
    // and drops a start that waits for it; returns at once.
    void stopPlay();
    // A start waits for the earlier run to end.
    bool hasPendingStart() const { return m_hasPendingStart; }
    static constexpr int kStopWaitMs = 300;
    bool isPlaying() const { return !m_stop.load(); }
    bool isPaused() const { return !m_stop.load() && m_pause.load(); }
    bool setPlaying(bool isPlay);
    void seek(int pos, int base, bool locked);
    bool hasSound() const { return m_hasSound.load(); }
    // The URL of the run going or last run (GUI thread).
    QString currentUrl() const { return m_url; }

    // Only these schemes are opened; a bare path or another scheme is refused.
    static bool isAllowedUrl(const QString& url);
    static constexpr int kAudioBufferBytes = 10000;
    static constexpr int kMaxReadFailures = 5; // failures in a row that end a run
    // Pause before a failed source is read again (a test may shorten it).
    void setRetryPauseMs(int ms) { m_retryPauseMs = ms; }

signals:
    // One decoded frame; a null image when the run ends.
    void sig_GetOneFrame(QImage image);
    void sigSetTotalTime(qlonglong iTime);
    void sigSetCurrentTime(qlonglong iTime);

public slots:
    void sltPlay(bool isPlay);
    void sltSeek(int pos, int base);

protected:
    void run() override;

private:
    void beginRun(const QString& url);
    void startPending();
    static int interruptCallback(void* opaque);
    void seek(int pos, int base);
    void seekStream(int index, AVCodecContext* decoder, double ratio, int pos, int base, const char* kind);

    QString m_url;
    QString m_pendingUrl; // GUI thread
    bool m_hasPendingStart = false; // GUI thread
    std::atomic<bool> m_stop { true };
    std::atomic<bool> m_pause { false };
    MyAudio m_audio;
    std::atomic<qint64> m_totalTime { 0 };
    std::atomic<qint64> m_currentTime { 0 };
    AVFormatContext* m_formatContext = nullptr;
    AVCodecContext* m_videoCodec = nullptr;
    AVCodecContext* m_audioCodec = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    QMutex m_mutex;
    bool m_reading = false;
    int m_interruptCount = 0;
    std::atomic<bool> m_hasSound { false };
    int m_retryPauseMs = 1000;
    std::atomic<bool> m_seekPending { false };
    QPair<int, int> m_pendingSeek; // guarded by m_mutex
};
