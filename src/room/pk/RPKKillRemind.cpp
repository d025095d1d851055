/*
 * Shows a banner that counts down to the kill moment and then switches to a fixed text.
 * startCountdown writes the first number itself and leaves the rest to m_enterTimer;
 * showKillMomentStarted stops that timer and narrows the banner. A left click brings up a rule
 * window that is created once, together with the banner, and reused for each click.
 */
#include "room/pk/RPKKillRemind.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include "room/pk/RPKKillHelp.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>

RPKKillRemind::RPKKillRemind(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RPKKillRemind"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    peltra::shapeToWhatItDraws(this);
    resize(159, 28);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("widget_bg"));
    bg->setCursor(Qt::PointingHandCursor);
    layout->addWidget(bg);
    m_main = new QLabel(bg);
    m_main->setObjectName(QStringLiteral("label_main"));
    m_main->setAlignment(Qt::AlignCenter);
    m_main->setGeometry(13, 0, 146, 28);
    m_main->setText(QStringLiteral("100秒后激活斩杀时刻"));
    // Created after the text label, so it lies over the label's left end, covering x 13 to 27.
    auto* icon = new QLabel(bg);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setGeometry(0, 0, 28, 28);
    setStyleSheet(QStringLiteral("#label_main{border-image:url(:/live_zhansha_jihuo_bg1.png);font-size:12px;"
                                 "font-family:微软雅黑;color:rgb(254,253,81);}"
                                 "#label_icon{border-image:url(:/live_zhansha_icon_qidong.png);}"));
    // Created without a parent to be a window of its own, so Qt does not delete it with the
    // banner; the destructor has to.
    m_help = new RPKKillHelp;
    connect(&m_enterTimer, &peltra::SecondTick::tick, this, &RPKKillRemind::sltTimerEnterKillMoment);
}

RPKKillRemind::~RPKKillRemind()
{
    delete m_help;
}

// Zero or less is ignored completely: the text, a running timer and the visibility stay as they
// are.
void RPKKillRemind::startCountdown(int seconds)
{
    if (seconds <= 0)
        return;
    // Restores the wide layout, since showKillMomentStarted may have narrowed the banner to 139px.
    resize(159, 28);
    m_main->setGeometry(13, 0, 146, 28);
    m_seconds = seconds;
    // Called directly so that the full number appears at once. With 3 seconds the banner shows 3
    // now and 2, 1 and 0 on the ticks; the next tick stops the timer, and "0秒" stays until another
    // call changes it.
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
    m_main->setText(QStringLiteral("%1秒后激活斩杀时刻").arg(m_seconds));
    --m_seconds;
}

void RPKKillRemind::showKillMomentStarted()
{
    // Without this, a remaining tick would put the countdown text back.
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

// The background and the labels do not accept mouse presses, so a click on any of them is passed
// up to this handler.
void RPKKillRemind::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        peltra::centreOnMainScreen(m_help);
        peltra::present(m_help);
    }
    QWidget::mousePressEvent(event);
}

// Stops the ticks for a closed banner. A rule window that is open stays open.
void RPKKillRemind::closeEvent(QCloseEvent* event)
{
    m_enterTimer.stop();
    QWidget::closeEvent(event);
}
