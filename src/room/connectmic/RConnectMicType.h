// The small window in which a visiting user picks video or voice before
// applying for connect-mic in another anchor's room. It sends nothing itself:
// "确认" asks the live panel to apply through the live manager's signal.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

class RConnectMicType : public QWidget
{
    Q_OBJECT
public:
    explicit RConnectMicType(QWidget* parent = nullptr);

    // Back to nothing chosen; the owner calls it before every show.
    void resetChoice();

protected slots:
    void sltChooseVideoMic();
    void sltChooseVoiceMic();
    void sltStartConnectMic();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHoverLooks(bool videoHover, bool voiceHover);

    QWidget* m_videoArea = nullptr;
    QWidget* m_voiceArea = nullptr;
    QLabel* m_videoMark = nullptr;
    QLabel* m_voiceMark = nullptr;
    QPushButton* m_videoButton = nullptr;
    QPushButton* m_voiceButton = nullptr;
};
