/*
 * Shows 3, 2 and 1 in a round label and closes the window on the tick after the 1. startCountdown
 * puts up the first number itself and starts the ticker, and sltRunTimer does the rest.
 */
#include "room/pk/RPkTime.h"

#include "widgets/Arrival.h"
#include "widgets/InputPassThrough.h"

#include <QLabel>

RPkTime::RPkTime(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPkTime"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Only looked at: drawn inside the live window, above its content, every
    // click goes through.
    if (parent) {
        peltra::arrive(this, peltra::ArrivalKind::Effect, parent);
    } else {
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    }
    peltra::passInputThrough(this);
    setFixedSize(160, 160);
    m_num = new QLabel(this);
    m_num->setObjectName(QStringLiteral("label_num"));
    m_num->setAlignment(Qt::AlignCenter);
    m_num->setGeometry(0, 0, 160, 160);
    m_num->setStyleSheet(QStringLiteral("font-size:96px;font-weight:bold;font-family:微软雅黑;color:#FFC247;"
                                        "background-color:rgba(13,12,26,0.6);border-radius:80px;"));
    connect(&m_timer, &peltra::SecondTick::tick, this, &RPkTime::sltRunTimer);
}

void RPkTime::startCountdown()
{
    m_count = 3;
    m_num->setText(QStringLiteral("3"));
    // The 3 is already on the label, so the count holds what the next tick shows: 2, then 1, and
    // at 0 the third tick closes the window.
    m_count = 2;
    m_timer.start();
}

void RPkTime::sltRunTimer()
{
    if (m_count > 0) {
        m_num->setText(QString::number(m_count));
        --m_count;
        return;
    }
    stopAndClose();
}

void RPkTime::stopAndClose()
{
    m_timer.stop();
    close();
}
