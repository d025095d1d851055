/*
 * Builds a fixed-size picture popup with one transparent button and a single-shot timer.
 * Construction only prepares the timer; the countdown begins when startAutoClose() is called, so
 * whoever shows the popup has to call that too.
 */
#include "activity/rFaildWidget.h"

#include "widgets/FramelessShell.h"

#include <QLabel>
#include <QPushButton>

rFaildWidget::rFaildWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("faildWidget"));
    setFixedSize(319, 201);
    auto* shell = new FramelessShell(this, Qt::Window, FramelessShell::Translucent);
    FramelessShell::label({ QStringLiteral("label"), { 0, 0, 319, 201 },
                              QStringLiteral("border-image: url(:/snow/snowRain/faild_bx.png);") },
        this);
    m_okButton = FramelessShell::button(
        { QStringLiteral("okButton"), { 106, 138, 109, 35 }, QStringLiteral("border:none") }, this);
    // Dragged from anywhere but the button, while the left button alone is held.
    shell->setDragLeftButtonOnly(true);
    shell->dragBy(this);

    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kAutoCloseMs);
    connect(&m_timer, &QTimer::timeout, this, &rFaildWidget::autoClose);
    connect(m_okButton, &QPushButton::released, this, &QWidget::hide);
}

rFaildWidget::~rFaildWidget() = default;

void rFaildWidget::startAutoClose()
{
    m_timer.start();
}

void rFaildWidget::autoClose()
{
    // Puts the full time-out back, so an interval shortened through autoCloseTimer() holds for one
    // run only.
    m_timer.setInterval(kAutoCloseMs);
    m_timer.stop();
    close();
}
