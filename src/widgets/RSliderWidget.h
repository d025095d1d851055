// The small vertical volume popup of the live room: a slider from 0 to 100, a
// value bubble that follows the handle and a mute button that remembers the
// volume.
#pragma once

#include <QWidget>

class CustomSlider;
class QLabel;
class QPushButton;

class RSliderWidget : public QWidget
{
    Q_OBJECT
public:
    // Icon kinds of the mute button.
    enum IconType {
        Speaker = 1,
        Microphone = 2,
        SoundCapture = 3,
    };

    explicit RSliderWidget(QWidget* parent = nullptr);
    ~RSliderWidget() override;

    void setIconType(int type);
    void setValue(int value);
    void setLastValue(int value);
    void updateValue(int value);
    int value() const;

signals:
    void sigValueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private slots:
    void sltVoiceValue(int value);
    void sltBanSliding();

private:
    // Sets the slider so that listeners always hear of the value, even when it
    // did not change (one step through the neighbouring value first).
    void forceSliderValue(int value);

    CustomSlider* m_slider = nullptr;
    QWidget* m_tooltip = nullptr;
    QLabel* m_num = nullptr;
    QPushButton* m_button = nullptr;
    int m_tooltipY = 0;
    int m_lastValue = 0;
    int m_iconType = 0;
    int m_savedValue = 0;
};
