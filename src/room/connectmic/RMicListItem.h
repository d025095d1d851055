// One row of the connect-mic request list: the viewer's name and connection
// kind, accept and refuse buttons, and for the viewer on the mic a countdown
// and a "more" menu. Every action is a room action through the live manager;
// the row never changes itself after an answer (the list is rebuilt).
#pragma once

#include "widgets/SecondTicker.h"

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

class RMicListItem : public QWidget
{
    Q_OBJECT
public:
    RMicListItem(
        const QString& userId, const QString& nickName, int micType, bool anchorForbidMic, QWidget* parent = nullptr);
    ~RMicListItem() override;

    // Turns the row into the row of the viewer on the mic, counting the
    // seconds down once a second.
    void setConnecting(int seconds);
    // The request is queued: "等待中", not pressable.
    void setWaiting();
    // Shows the viewer's role badge picture.
    void setTypeIcon(const QString& picturePath);

    QString userId() const { return m_userId; }
    int remainingSeconds() const { return m_remaining; }
    QMenu* moreMenu() const { return m_menu; }

private slots:
    void sltMorePushButton();
    void sltMicMenuTrigger(QAction* pAction);

private:
    void onAccept();
    void onReject();
    void tick();
    void showRemaining();
    bool mayManage() const;

    peltra::SecondTick m_timer;
    QString m_userId;
    int m_micType = 0;
    int m_remaining = 0;
    QMenu* m_menu = nullptr;
    QAction* m_addTimeAction = nullptr;
    QAction* m_micAction = nullptr;
    QAction* m_downAction = nullptr;
    QLabel* m_waistCoat = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_connType = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_reject = nullptr;
    QLabel* m_timerLabel = nullptr;
    QPushButton* m_more = nullptr;
};
