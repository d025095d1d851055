#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

// The player window's control strip: play/pause, elapsed time, seek slider
// and total time.
class RPlayerSlider : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kScale = 10000;

    explicit RPlayerSlider(QWidget* parent = nullptr);
    ~RPlayerSlider() override;

    void reset();
    // "m:ss"-style time: hours only when non-zero, minutes and seconds two digits.
    static QString formatTime(qlonglong ms);

signals:
    void sigPlay(bool isPlay);
    void sigSeek(int pos, int base);

public slots:
    void sltSetTotalTime(qlonglong iTime);
    void sltSetCurrentTime(qlonglong iTime);

protected slots:
    void sltPlayButton();
    void sltSliderMoved(int pos);
    void sltSliderPressed();
    void sltSliderReleased();

private:
    QPushButton* m_play = nullptr;
    QLabel* m_currentTime = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_totalTimeLabel = nullptr;
    qint64 m_totalTime = 0;
    int m_pressValue = 0;
};
