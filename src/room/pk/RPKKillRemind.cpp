#include "room/pk/RPKKillRemind.h"

#include <QCloseEvent>
#include <QLabel>

RPKKillRemind::RPKKillRemind(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKKillRemind"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(159, 28);
    m_main = new QLabel(this);
    m_main->setObjectName(QStringLiteral("label_main"));
    m_main->setGeometry(13, 0, 146, 28);
    m_main->setStyleSheet(QStringLiteral("font-size:12px;font-family:微软雅黑;color:white;"
                                         "background-color:rgba(0,0,0,0.5);border-radius:14px;padding-left:8px;"));
    m_enterTimer.setInterval(1000);
    connect(&m_enterTimer, &QTimer::timeout, this, &RPKKillRemind::sltTimerEnterKillMoment);
}

void RPKKillRemind::startCountdown(int seconds)
{
    if (seconds <= 0)
        return;
    resize(159, 28);
    m_main->setGeometry(13, 0, 146, 28);
    m_seconds = seconds;
    sltTimerEnterKillMoment();
    m_enterTimer.start();
    show();
}

void RPKKillRemind::sltTimerEnterKillMoment()
{
    if (m_seconds < 0) {
        m_enterTimer.stop();
        return;
    }
    m_main->setText(QStringLiteral("%1s后进入斩杀时刻").arg(m_seconds));
    --m_seconds;
}

void RPKKillRemind::showKillMomentStarted()
{
    m_enterTimer.stop();
    resize(139, 28);
    m_main->setGeometry(13, 0, 126, 28);
    m_main->setText(QStringLiteral("斩杀时刻已启动"));
    show();
}

QString RPKKillRemind::text() const
{
    return m_main->text();
}

void RPKKillRemind::closeEvent(QCloseEvent* event)
{
    m_enterTimer.stop();
    QWidget::closeEvent(event);
}
