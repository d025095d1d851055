// A magic emoticon in a private chat, as a 60 x 60 tile: the first time the
// user sees the message the animation plays and stops on the frame of the
// outcome the message carries; afterwards that frame shows as a still
// picture (rChatRecreationData remembers which messages played).
//
// The chat window makes one per magic-emoticon message:
//
//     auto* tile = new rChatRecreationItem(message->uniqueId, nullptr);
//     tile->setData(cardJson);
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class WidgetFlash;

class rChatRecreationItem : public QWidget
{
    Q_OBJECT

public:
    explicit rChatRecreationItem(quint64 msgId, QWidget* parent = nullptr);
    ~rChatRecreationItem() override;

    // Reads "recreationId" and the outcome (element 0 of "results"), then
    // plays the animation or shows its outcome.
    void setData(const QString& json);
    void playAnimation();
    void showResult();

    QString recreationId() const { return m_recreationId; }
    int outcome() const { return m_outcome; }

private:
    // Loads the animation into the view; false (logged) when it cannot.
    bool loadAnimation(QString* name);
    // The frame the animation stops on: the play type's base index plus the
    // outcome; false when the play type has no base index.
    bool stopFrame(int* frame) const;

    QFrame* m_frame = nullptr;
    QLabel* m_labelImage = nullptr;
    WidgetFlash* m_flash = nullptr;

    quint64 m_msgId = 0;
    QString m_recreationId;
    int m_outcome = -1;
};
