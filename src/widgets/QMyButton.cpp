/*
 * Turns enter, leave and left double-click events into signals without passing them on to the base
 * class.
 */
#include "widgets/QMyButton.h"

#include <QMouseEvent>

QMyButton::QMyButton(QWidget* parent)
    : QPushButton(parent)
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setFlat(true);
}

QMyButton::~QMyButton() = default;

void QMyButton::applyDefaultStyle()
{
    // The hover rule comes last with equal weight, so its border colour also wins while the button
    // is pressed under the mouse.
    setStyleSheet(QStringLiteral(
        "QPushButton{font-family:Microsoft YaHei;color:rgba(255, 255, 255, 50%); font-size:12px;border-style:outset;"
        "border-width:1px;border-radius:2px;border-color:rgba(255,255,255,0%);}QPushButton:pressed{border-color:"
        "rgba(255,255,255,30%);border-style:inset;color:rgba(0,0,0,100);}QPushButton:hover{border-color:"
        "rgba(255,255,255,100);}"));
}

void QMyButton::enterEvent(QEvent* event)
{
    Q_UNUSED(event);
    emit WidgetShow();
}

void QMyButton::leaveEvent(QEvent* event)
{
    Q_UNUSED(event);
    emit WidgetHide();
}

// The base handler would treat the second press as an ordinary one; without it, a double click
// yields a single clicked().
void QMyButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
}
