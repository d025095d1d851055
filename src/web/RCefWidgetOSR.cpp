#include "web/RCefWidgetOSR.h"

#include <QEvent>

RCefWidgetOSR::RCefWidgetOSR(QWidget* parent)
    : RCefWidgetAbstract(1, parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("background-color:transparent;border:0px;"));
    watchTopLevel();
}

void RCefWidgetOSR::watchTopLevel()
{
    QWidget* top = window();
    if (top == m_watchedWindow) {
        return;
    }
    if (m_watchedWindow) {
        m_watchedWindow->removeEventFilter(this);
    }
    m_watchedWindow = top != this ? top : nullptr;
    if (m_watchedWindow) {
        m_watchedWindow->installEventFilter(this);
    }
}

bool RCefWidgetOSR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        moveRemoteView(pos());
    }
    return RCefWidgetAbstract::eventFilter(watched, event);
}

void RCefWidgetOSR::onRemoteViewCreated(qint32)
{
    moveRemoteView(pos());
    resizeRemoteView(size());
}

void RCefWidgetOSR::resizeRemoteView(const QSize& size)
{
    sendOrQueue(ResizeView, encodeCefPayload(size));
}

void RCefWidgetOSR::moveRemoteView(const QPoint& pos)
{
    // A top-level view's position is already global; a child's origin is mapped.
    const QPoint global = parentWidget() ? mapToGlobal(QPoint(0, 0)) : pos;
    sendOrQueue(MoveView, encodeCefPayload(global));
}

void RCefWidgetOSR::setRemoteVisible(bool visible)
{
    sendOrQueue(SetViewVisible, encodeCefPayload(visible));
}

void RCefWidgetOSR::activateRemoteView()
{
    sendOrQueue(ActivateView, encodeCefPayload(qint32(1)));
}
