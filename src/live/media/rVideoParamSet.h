// The video quality window ("画质设置") of a running live: resolution, frame
// rate and bit rate for the live type, applied to the RTC controller on save.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class rVideoParamSet : public QWidget
{
    Q_OBJECT

public:
    explicit rVideoParamSet(QWidget* parent = nullptr);
    ~rVideoParamSet() override;

    // Refreshes the controls from the controller and shows the window.
    void showParams();
    // Applies the chosen resolution, frame rate and bit rate, then closes.
    void applyParams();
    void sltResolutionActivated(int index);

    static constexpr int kTitleBarHeight = 48;

private:
    void refreshParams();
    void updateTips(int width, int height);

    QLabel* m_type = nullptr;
    QComboBox* m_resolution = nullptr;
    QSpinBox* m_fps = nullptr;
    QSpinBox* m_bitrate = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_tips = nullptr;
};
