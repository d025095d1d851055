// The inviter's card while a friend is asked to a PK: the seconds left to
// answer, then the outcome (no answer, refused, matched) and a short close
// countdown; its button withdraws the invitation or invites again.
#pragma once

#include "widgets/SecondTicker.h"

#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class RWaitpkResponse : public QWidget
{
    Q_OBJECT
public:
    explicit RWaitpkResponse(QWidget* parent = nullptr);

    void startWaiting();
    void countDownToClose();
    void stopTimer();
    bool isWaiting() const { return m_waiting; }
    QString inviteeId() const { return m_inviteeId; }
    int fightDuration() const { return m_fightDuration; }

public slots:
    void sltRunTimer();
    void sltRunTimerToHide();

private:
    void initialize(const QString& userId, const QString& itemName, const QString& punishment, const QString& time,
        int waitFightDuration);
    void showOutcome(int type);
    void startHideCountdown(int seconds);
    void showWaitingLook();
    void onButton();
    void closeRequest();
    void closeAfterOutcome();

    QSharedPointer<peltra::SecondTick> m_waitTimer;
    QPointer<QTimer> m_hideTimer;
    bool m_waiting = false;
    bool m_noAnswer = false;
    int m_waitSeconds = 0;
    int m_hideSeconds = 0;
    int m_fightDuration = 300;
    QString m_inviteeId;
    QString m_title;
    QString m_content;
    QLabel* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_outcome = nullptr;
    QLabel* m_outLogo = nullptr;
    QPushButton* m_button = nullptr;
};
