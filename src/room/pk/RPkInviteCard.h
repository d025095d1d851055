// What the cards that answer a PK invitation share: the seconds left to
// answer, shown as "15S" on a label and closing the card when they run out,
// and accepting or refusing the invitation.
#pragma once

#include "widgets/SecondTicker.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

class RPkInviteCard
{
public:
    // The card's slot tick runs each second while the count runs; the count,
    // the answers and the end of the PK's invitations close the card.
    template <typename Card> void setUp(Card* card, QLabel* time, void (Card::*tick)())
    {
        setUpCard(card, time);
        QObject::connect(m_timer.data(), &peltra::SecondTick::tick, card, tick);
    }

    // Shows seconds and counts down from them once a second (not when 0 or less).
    void start(int seconds);
    void stop();
    bool isCounting() const;
    int secondsLeft() const { return m_seconds; }
    // One second: the label shows what is left, or "0S" and the card closes.
    void tick();

    // Accepting disables the accept button, stops the count and closes the card.
    void accept(const QString& inviterId, QPushButton* sure);
    // Refusing tells the server and the PK icon, stops the count and closes the card.
    void refuse(const QString& inviterId);

private:
    void setUpCard(QWidget* card, QLabel* time);

    QWidget* m_card = nullptr;
    QLabel* m_time = nullptr;
    QSharedPointer<peltra::SecondTick> m_timer;
    int m_seconds = 15;
};
