// The invitation of a random match: a mystery anchor challenges this one; the
// seconds left to answer, accept and refuse.
#pragma once

#include "room/pk/RPkInviteCard.h"

#include <QWidget>

class QLabel;
class QPushButton;

class RMysteryInvitedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RMysteryInvitedWidget(QWidget* parent = nullptr);

    void startCountdown(int seconds);
    void stopCountdown();
    bool isCountingDown() const;
    void setInviterId(const QString& inviterId);
    QString inviterId() const { return m_inviterId; }

protected slots:
    void sltRunTimer();

private:
    RPkInviteCard m_card;
    QString m_inviterId;
    QLabel* m_time = nullptr;
    QPushButton* m_sure = nullptr;
};
