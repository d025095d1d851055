/*
 * Wraps the window id it is given in a container widget that fills the view; afterwards only size
 * changes are passed on.
 */
#include "web/RCefWidgetNCW.h"

#include <QWindow>

RCefWidgetNCW::RCefWidgetNCW(QWidget* parent)
    : RCefWidgetAbstract(0, parent)
{ }

void RCefWidgetNCW::onRemoteViewCreated(qint32 handle)
{
    QWindow* window = QWindow::fromWinId(static_cast<WId>(static_cast<quint32>(handle)));
    if (!window) {
        return;
    }
    window->setFlags(window->flags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_container = QWidget::createWindowContainer(window, this);
    m_containerReady = true;
    // Sizes that arrived before the container existed were dropped by resizeRemoteView, so the
    // current one is applied now.
    resizeRemoteView(size());
    m_container->move(0, 0);
    m_container->show();
}

void RCefWidgetNCW::resizeRemoteView(const QSize& size)
{
    if (m_container && m_containerReady) {
        m_container->resize(size);
    }
}

void RCefWidgetNCW::moveRemoteView(const QPoint&)
{ }

void RCefWidgetNCW::setRemoteVisible(bool)
{ }

void RCefWidgetNCW::activateRemoteView()
{ }
