// The pink "正在房间" tag placed next to a user: it watches which room the
// user is in (at once and every 10 seconds while its parent is visible),
// shows itself only while there is one, and on a click asks "是否跟随进房？"
// before it hands that room to its owner.
#pragma once

#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class WidgetFlash;

class rLiveRoomButton : public QWidget
{
    Q_OBJECT

public:
    explicit rLiveRoomButton(QWidget* parent = nullptr);
    ~rLiveRoomButton() override;

    // Watches the user (passing sourceType on with each query), asks at once
    // and starts the 10-second polling.
    void setRoomId(const QString& userId, int sourceType);

    QString userId() const { return m_strUserId; }
    QString roomId() const { return m_strRoomId; }

    // The polling interval; tests shorten it.
    static int s_pollMs;

signals:
    void sigSendRoomState(QString roomId);

private slots:
    void sltRoomStatusTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void queryRoom();

    QFrame* m_frame = nullptr;
    WidgetFlash* m_flash = nullptr;
    QLabel* m_label = nullptr;
    QString m_strUserId;
    QString m_strRoomId;
    QTimer m_timer;
    int m_nSourceType = 0;
};
