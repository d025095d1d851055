// The anchor's home window after sign-in.
#pragma once

#include <QWidget>

class QPushButton;
class RAnchorMic;

class rMainPanel : public QWidget
{
    Q_OBJECT
public:
    explicit rMainPanel(QWidget* parent = nullptr);
    ~rMainPanel() override;

    QPushButton* startLiveButton() const { return m_startLive; }
    RAnchorMic* anchorMic() const { return m_anchorMic; }

private slots:
    void sltStartLive();
    // Opens the anchor search, empty when it was closed.
    void sltRadioButtonConMic();

private:
    QPushButton* m_startLive = nullptr;
    RAnchorMic* m_anchorMic = nullptr; // a window of its own, kept for the panel's life
};
