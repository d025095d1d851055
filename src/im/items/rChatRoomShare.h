// The card of a live room shared into a private chat as a card of kind 11:
// the room's cover with rounded top corners above a line of text on a white
// rounded frame. A click anywhere asks the live room to enter the room.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;

class rChatRoomShare : public QWidget
{
    Q_OBJECT

public:
    explicit rChatRoomShare(const QString& json, QWidget* parent = nullptr);
    ~rChatRoomShare() override;

    // Reads the card JSON ("roomLogoUrl", "type", "roomId", "desc") and fills the card.
    void setData(const QString& json);

    QString roomId() const { return m_roomId; }
    QLabel* imageLabel() const { return m_labelImage; }
    QLabel* textLabel() const { return m_labelText; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFrame* m_frame = nullptr;
    QLabel* m_labelImage = nullptr;
    QLabel* m_labelText = nullptr;
    QString m_roomId;
};
