#include "web/RCefWidgetOSR.h"

RCefWidgetOSR::RCefWidgetOSR(QWidget* parent)
    : RCefWidgetAbstract(1, parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("background-color:transparent;border:0px;"));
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
