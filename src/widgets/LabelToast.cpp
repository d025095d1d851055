/*
 * Shows a text and starts a single-shot timer that closes the label; closing by whatever route
 * clears the text and stops the timer.
 */
#include "widgets/LabelToast.h"

#include "widgets/ToastTiming.h"

LabelToast::LabelToast(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    m_closeTimer.setInterval(peltra::toastCloseMs());
    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &QWidget::close);
}

LabelToast::~LabelToast() = default;

void LabelToast::showText(const QString& text)
{
    // Starting a running timer restarts it, so a new text gets the full time.
    m_closeTimer.start();
    setText(text);
    show();
}

void LabelToast::closeEvent(QCloseEvent* event)
{
    clear();
    m_closeTimer.stop();
    QLabel::closeEvent(event);
}
