// The small confirmation window that ends the user's link-mic: mode 1 ends
// the recorded connect-mic, mode 3 leaves the mic and has the live room
// closed, mode 2 switches to a stored anchor's room.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;
class RRoomPassword;

class RDisconnectMic : public QWidget
{
    Q_OBJECT
public:
    explicit RDisconnectMic(QWidget* parent = nullptr);
    ~RDisconnectMic() override;

    // Stores the mode and sets the question; the caller places and shows the window.
    void showConfirm(
        int mode, const QString& anchorId, const QString& roomId, const QString& unionId, const QString& fourthId);
    int mode() const { return m_mode; }

    // Ends or withdraws the user's own connect-mic and has the live room closed.
    static void leaveMicAndCloseRoom();

public slots:
    void sltDisconnectMic();
    void sltInputRoomPassword(QString roomPassword);

private:
    QLabel* m_content = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    int m_mode = 0;
    QString m_anchorId;
    QString m_roomId;
    QString m_unionId;
    QString m_fourthId;
    RRoomPassword* m_password = nullptr;
};
