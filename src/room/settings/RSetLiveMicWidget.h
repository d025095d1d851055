// The audience connect-mic settings of the current room: the switch that lets
// viewers apply, and the length of a viewer's turn on the mic in seconds.
// Save sends the switch, and the length only after the switch was accepted.
#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;

class RSetLiveMicWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RSetLiveMicWidget(QWidget* parent = nullptr);
    ~RSetLiveMicWidget() override;

    // Fills the window before it shows: the switch, the duration row with it,
    // and the duration.
    void setMicSetting(int micTime, bool isOpen);
    bool micOpen() const { return m_bMicOpen; }

signals:
    void sigCloseWidget();

private:
    void applyTextRule();
    void applySwitchRule();
    void save();
    void sendMicTime(const QString& roomId);

    QRadioButton* m_switch = nullptr;
    QWidget* m_center = nullptr;
    QLineEdit* m_timerNum = nullptr;
    QPushButton* m_save = nullptr;
    bool m_bMicOpen = false;
};
