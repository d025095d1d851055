/*
 * Runs the countdown and the answers for an invitation card. setUp must come first, as it creates
 * the timer the other methods use; start shows the first figure at once, and each tick of the
 * timer is expected to reach tick() through the card's slot.
 */
#include "room/pk/RPkInviteCard.h"

#include "live/manager/RLiveMgr.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtPromise>

void RPkInviteCard::setUpCard(QWidget* card, QLabel* time)
{
    m_card = card;
    m_time = time;
    m_timer.reset(new peltra::SecondTick(card), &QObject::deleteLater);
    QObject::connect(RLiveMgr::getInstance(), &RLiveMgr::sigClosePKSomeWidget, card, [this] {
        stop();
        m_card->close();
    });
}

void RPkInviteCard::start(int seconds)
{
    m_seconds = seconds;
    // Read before tick() lowers the count: start(1) shows "1S" and leaves m_seconds at 0, yet the
    // timer must run for the tick that shows "0S" and closes the card.
    const bool counting = seconds > 0;
    tick();
    if (counting)
        m_timer->start();
}

void RPkInviteCard::stop()
{
    m_timer->stop();
}

bool RPkInviteCard::isCounting() const
{
    return m_timer->isActive();
}

void RPkInviteCard::tick()
{
    if (m_seconds > 0) {
        m_time->setText(QStringLiteral("%1S").arg(m_seconds));
        --m_seconds;
        return;
    }
    m_timer->stop();
    m_time->setText(QStringLiteral("0S"));
    m_card->close();
}

void RPkInviteCard::accept(const QString& inviterId, QPushButton* sure)
{
    sure->setEnabled(false);
    m_timer->stop();
    const QString id = inviterId;
    RLiveMgr::getInstance()->agreeInvite(id).then([id] { qInfo() << "接受PK约战成功" << id; }).fail([id] {
        qInfo() << "接受PK约战失败" << id;
    });
    m_card->close();
}

void RPkInviteCard::refuse(const QString& inviterId)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    mgr->refuseInvite(inviterId).fail([] {});
    emit mgr->sigReleasePkIcon();
    m_timer->stop();
    m_card->close();
}
