// The off-screen browser view: a transparent placeholder whose place, size,
// visibility and activation the browser-view process's own top-level window
// follows.
#pragma once

#include "web/RCefWidgetAbstract.h"

#include <QPointer>

class RCefWidgetOSR : public RCefWidgetAbstract
{
public:
    explicit RCefWidgetOSR(QWidget* parent = nullptr);

    void onRemoteViewCreated(qint32 handle) override;
    void resizeRemoteView(const QSize& size) override;
    void moveRemoteView(const QPoint& pos) override;
    void setRemoteVisible(bool visible) override;
    void activateRemoteView() override;

protected:
    // A view inside another window follows that window's moves too: the
    // process's window is placed in global coordinates.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchTopLevel();

    QPointer<QWidget> m_watchedWindow;
};
