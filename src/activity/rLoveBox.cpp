/*
 * Shows a seconds counter over an animation and opens the activity's page on a click. startPlay()
 * loads the record, starts the tick and shows the badge; sltTimerOut() takes off one second per
 * tick and hides the badge at the end, while stopPlay() ends it at once. rLoveBoxPlayer relies on
 * the badge's hidden state and remainingSeconds(), so both must be up to date before it is told
 * about the badge.
 */
#include "activity/rLoveBox.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "widgets/WidgetFlash.h"

#include <QEvent>
#include <QLabel>

rLoveBox::rLoveBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loveBox"));
    setFixedSize(110, 36);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("#label_three, #label_two, #label_one { color: white; font-size: 12px; "
                                 "font-family: 微软雅黑; }"));
    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("widget_flash"));
    m_flash->setGeometry(0, 0, 110, 36);
    auto digit = [this](const char* name, int x) {
        auto* label = new QLabel(QStringLiteral("0"), this);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(x, 12, 10, 14);
        return label;
    };
    m_three = digit("label_three", 31);
    m_two = digit("label_two", 51);
    m_one = digit("label_one", 71);
    installEventFilter(this);
    m_flash->hide();
    hide();
    connect(&m_timer, &peltra::SecondTick::tick, this, &rLoveBox::sltTimerOut);
}

rLoveBox::~rLoveBox() = default;

void rLoveBox::showCount()
{
    const QString digits = QString::number(m_remaining);
    // Picks a digit counted from the right, with "0" where the number is too short: 75 gives 5, 7
    // and 0 for ones, tens and hundreds.
    auto at = [&digits](int fromEnd) {
        const int index = digits.size() - 1 - fromEnd;
        return index >= 0 ? QString(digits.at(index)) : QStringLiteral("0");
    };
    m_one->setText(at(0));
    m_two->setText(at(1));
    m_three->setText(at(2));
}

void rLoveBox::startPlay(const ActivityInfo& info, bool isHalf)
{
    m_isHalf = isHalf;
    const QString clock = info.text2.isEmpty() ? info.animation : info.text2;
    if (!clock.isEmpty()) {
        m_flash->playActivityFlash(clock, 1.0f);
    }
    m_remaining = info.overTime;
    m_pagePath = info.text1;
    showCount();
    // A running countdown only takes over the new values; its timer is left alone so the beat of
    // the seconds is not disturbed. A refresh to 0 while counting ends the badge at the next tick.
    if (m_remaining <= 0 || m_timer.isActive()) {
        return;
    }
    m_timer.start();
    // Takes the first second off at once: an overTime of 30 appears as 29.
    sltTimerOut();
    if (m_timer.isActive()) {
        m_flash->show();
        show();
    }
}

void rLoveBox::sltTimerOut()
{
    --m_remaining;
    showCount();
    // Ends below zero, not at zero, so that 0 stays readable for a whole second.
    if (m_remaining < 0) {
        m_timer.stop();
        m_flash->hide();
        hide();
        m_remaining = 0;
    }
}

void rLoveBox::stopPlay()
{
    // A badge whose count already ran out may still be on show: it goes too.
    m_timer.stop();
    m_flash->hide();
    hide();
    m_remaining = 0;
}

bool rLoveBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonRelease && !m_pagePath.isEmpty()) {
        const QString url = RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + m_pagePath;
        emit RLiveMgr::getInstance()->sigOpenBrowser(url, m_isHalf, false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
