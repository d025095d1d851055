// The pink "正在房间" tag beside a user: it asks where the user is when it is
// given the user and then every ten seconds while its parent is shown, shows
// itself only while the user is in a room, and after the anchor agrees to
// follow emits the room the user is in.
#pragma once

#include <QString>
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

    // Watches the user: queries the user's room at once and (re)starts the
    // periodic query. sourceType goes into every query unchanged.
    void setRoomId(const QString& userId, int sourceType);

    QString userId() const { return m_strUserId; }
    QString roomId() const { return m_strRoomId; }
    QTimer* roomStateTimer() { return &m_roomStateTimer; }

    // The period of the room query (a test may shorten it before creating a tag).
    static int s_roomPollMs;

signals:
    void sigSendRoomState(QString roomId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltRoomStatusTimer();

private:
    void queryRoom();

    QFrame* m_frame = nullptr;
    WidgetFlash* m_flash = nullptr;
    QLabel* m_text = nullptr;
    QString m_strUserId;
    QString m_strRoomId;
    QTimer m_roomStateTimer;
    int m_nSourceType = 0;
};
