/*
 * Turns a rain message into a small clickable box and keeps its countdown ticking. setRainInfo
 * copies the fields and hands over to refreshBox, which either shows the box and starts the ticker
 * or hides it and wipes the state. Clicks and hiding are passed on as signals.
 */
#include "activity/rAnnualBox.h"

#include "activity/ActivityBoxForm.h"
#include "widgets/WidgetFlash.h"

#include <QLabel>
#include <QMouseEvent>

rAnnualBox::rAnnualBox(QWidget* parent)
    : QWidget(parent)
{
    const activitybox::Form form = activitybox::setupForm(
        this, QStringLiteral("rAnnualBox"), QStringLiteral("QWidget\n{\n\tfont-family: 微软雅黑;\n}"));
    m_flash = form.flash;
    m_labelNum = form.labelNum;
    m_labelText = form.labelText;
    connect(&m_timer, &peltra::SecondTick::tick, this, &rAnnualBox::sltTimeOut);
}

rAnnualBox::~rAnnualBox() = default;

void rAnnualBox::clearState()
{
    m_num = 0;
    m_rainId.clear();
    m_countdown = 0;
    m_flash->stopFlash();
}

void rAnnualBox::setRainInfo(RProtoMsgPtr msg)
{
    // A null message leaves the count at 0, so refreshBox then hides the box.
    clearState();
    if (msg) {
        msg->getInt32(QStringLiteral("num"), m_num, 0);
        msg->getString(QStringLiteral("rainId"), m_rainId, QString());
        msg->getInt32(QStringLiteral("type"), m_type, 0);
        msg->getInt32(QStringLiteral("countdown"), m_countdown, 0);
        msg->getBool(QStringLiteral("isOnePieceHorn"), m_isOnePieceHorn, true);
    }
    refreshBox();
}

void rAnnualBox::refreshBox()
{
    // One waiting box has no badge; 2 to 99 show the number, and from 100 on it reads 99+.
    m_labelNum->setText(m_num < 100 ? QString::number(m_num) : QStringLiteral("99+"));
    m_labelNum->setVisible(m_num >= 2);
    updateCountdownText();
    if (m_num > 0) {
        m_flash->playFlash(m_type == 1 ? QStringLiteral("app_ndhj_zbfm04") : QStringLiteral("ic_jhj"), 0.33f, 0);
        show();
        m_timer.start();
    } else {
        hide();
        m_timer.stop();
        clearState();
    }
}

void rAnnualBox::updateCountdownText()
{
    // Clamped because the ticks can take the count below zero: 12 reads 12s, -3 reads 0s.
    m_labelText->setText(QStringLiteral("%1s").arg(qMax(m_countdown, 0)));
}

void rAnnualBox::sltTimeOut()
{
    --m_countdown;
    if (m_countdown > 0 || m_countdown % 10 != 0) {
        updateCountdownText();
    }
}

void rAnnualBox::closeBox()
{
    // Hiding comes first: hideEvent emits sigHideAnnualBox during this call, so a directly
    // connected slot still reads the old num() and rainId().
    hide();
    m_timer.stop();
    clearState();
}

void rAnnualBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit sigOpenAnnualBox(m_isOnePieceHorn);
    }
}

void rAnnualBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit sigHideAnnualBox();
}
