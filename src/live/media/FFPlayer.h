#pragma once

#include <QImage>
#include <QString>
#include <QThread>
#include <atomic>

// The small media player engine: a worker thread that opens one media URL,
// decodes its video into images, reports the duration and the position,
// obeys play/pause and seek, and starts over when the media ends.
class FFPlayer : public QThread
{
    Q_OBJECT

public:
    explicit FFPlayer(QObject* parent = nullptr);
    ~FFPlayer() override;

    // Starts a run on the URL (an earlier run is ended first).
    void startPlay(const QString& url);
    // Asks the run to end and keeps the caller's event loop running 500 ms.
    void stopPlay();
    bool isPlaying() const { return !m_stop.load(); }
    bool isPaused() const { return !m_stop.load() && m_pause.load(); }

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
    QString m_url;
    std::atomic<bool> m_stop { true };
    std::atomic<bool> m_pause { false };
    std::atomic<qint64> m_totalTime { 0 };
    std::atomic<qint64> m_currentTime { 0 };
    // Position to seek to in ms, or -1; taken by the decoding loop.
    std::atomic<qint64> m_seekTarget { -1 };
};
