// The card of a room shared into a private chat as a share text ("%"-separated
// fields with a live-room or voice-room share key): the room's cover, animated
// when it is a GIF, above a white caption box. A double click enters the room.
#pragma once

#include <QMovie>
#include <QSharedPointer>
#include <QWidget>

class QLabel;
class RGifLabel;
class RImMsg;

class rChatShareRoom : public QWidget
{
    Q_OBJECT

public:
    explicit rChatShareRoom(QWidget* parent = nullptr);
    ~rChatShareRoom() override;

    // Caption, cover and room from the message's share texts (the last one decides).
    void setMessage(QSharedPointer<RImMsg> message);

    QString roomId() const { return m_roomId; }
    QString coverUrl() const { return m_coverUrl; }
    RGifLabel* imageLabel() const { return m_labelImage; }
    QLabel* textLabel() const { return m_labelText; }
    QMovie* coverMovie() { return &m_movie; }

signals:
    void sigFinishImage(QString imagePath);
    void sigEnterRoom(QString roomId);

private slots:
    void sltFinishImage(QString imagePath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RGifLabel* m_labelImage = nullptr;
    QLabel* m_labelText = nullptr;
    QString m_roomId;
    QString m_coverUrl;
    QMovie m_movie;
};
