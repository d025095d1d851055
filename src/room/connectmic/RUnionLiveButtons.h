// A strip of the four union-live actions: queue for the mic, leave the
// queue, end the live and leave the live room. It only switches which of
// them show; whoever holds it connects the buttons.
#pragma once

#include <QWidget>

class QPushButton;

class RUnionLiveButtons : public QWidget
{
    Q_OBJECT
public:
    explicit RUnionLiveButtons(QWidget* parent = nullptr);

    // Not queued and not on live: queue up or leave the room.
    void showIdleButtons();
    // On live: end the live or leave the room.
    void showLiveButtons();
    // In the queue: leave the queue or leave the room.
    void showQueuedButtons();

private:
    void showOnly(QPushButton* first, QPushButton* second);

    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_exit = nullptr;
};
