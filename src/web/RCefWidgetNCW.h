// The native-window browser view: the browser-view process's window is
// embedded as a child of the view (needs a windowing system with foreign
// windows, X11 here). Nothing in the client creates one at present.
#pragma once

#include "web/RCefWidgetAbstract.h"

class RCefWidgetNCW : public RCefWidgetAbstract
{
public:
    explicit RCefWidgetNCW(QWidget* parent = nullptr);

    void onRemoteViewCreated(qint32 handle) override;
    void resizeRemoteView(const QSize& size) override;
    void moveRemoteView(const QPoint& pos) override;
    void setRemoteVisible(bool visible) override;
    void activateRemoteView() override;

private:
    QWidget* m_container = nullptr;
    bool m_containerReady = false;
};
