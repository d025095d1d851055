// The on-mic avatar strip: an upper seat for the channel host and a lower seat
// for the viewer on connect-mic, each a round avatar with its badge, head frame
// and head stamp, and a voice animation shown while that user speaks.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class RImageLabelGif;
class WidgetFlash;

class RConnMicUserAvatars : public QWidget
{
    Q_OBJECT
public:
    explicit RConnMicUserAvatars(QWidget* parent = nullptr);

    // Fills the lower (viewer) seat; nothing happens for a user not cached.
    void setHostUser(const QString& userId);
    // Fills the upper (host) seat; nothing happens for a user not cached.
    void setMicUser(const QString& userId);
    void clearMicUser();
    void clearHostUser();
    void clearAll();
    // The upper seat as an empty white circle.
    void showEmptyMicSeat();
    void setHostClickable(bool clickable);
    // The on-screen 60 x 60 avatar area of the host or the viewer on the mic;
    // an empty rectangle for anybody else.
    QRect avatarGlobalRect(const QString& userId) const;

    QString hostId() const { return m_hostId; }
    QString micUserId() const { return m_micUserId; }

    // Volume reports of the RTC controller: the local one (an empty id for the
    // local user) and the remote ones ("<userId>|<volume>" each).
public slots:
    void sltUserVoiceVolume(QString userId, int volume);
    void sltRemoteUserVoiceVolume(QStringList entries);

signals:
    void sigHosterAvaterClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltUpdateHostHeadStamp(QString userId);
    void sltUpdateMicHeadStamp(QString userId);

private:
    struct Seat
    {
        QWidget* seat = nullptr;
        WidgetFlash* voice = nullptr;
        RImageLabelGif* avatar = nullptr;
        QLabel* stamp = nullptr;
        QLabel* badge = nullptr;
        WidgetFlash* frame = nullptr;
        bool voiceStarted = false;
    };
    Seat buildSeat(QWidget* parent, const QString& seatName, const QString& voiceName, const QString& avatarName,
        const QString& stampName, const QString& badgeName, const QString& badgePicture, const QString& frameName);
    void fillSeat(Seat& seat, QString& id, const QString& userId, bool lookAtCloak);
    void clearSeat(Seat& seat, QString& id);
    void updateStamp(Seat& seat, const QString& seatId, const QString& userId);
    void setSpeaking(Seat& seat, bool speaking);
    void relayoutLater();

    Seat m_host;
    Seat m_mic;
    QString m_micUserId; // the lower, viewer seat
    QString m_hostId; // the upper, host seat
};
