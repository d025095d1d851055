// The off-screen browser view: the browser-view process draws the page in
// memory and sends its frames; the view paints the latest one (clear where
// the page is clear) and hands the page its input (mouse, wheel, keys, focus,
// enter and leave); the page's cursor comes back. The process puts no window
// on the screen: inside a window's overlay the page is drawn by the window
// itself, and a view that is a window of its own is opaque and shaped to
// what the page draws.
#pragma once

#include "web/RCefWidgetAbstract.h"

#include <QImage>
#include <QSharedMemory>
#include <QVector>

class RCefWidgetOSR : public RCefWidgetAbstract
{
public:
    explicit RCefWidgetOSR(QWidget* parent = nullptr);
    ~RCefWidgetOSR() override;

    void onRemoteViewCreated(qint32 handle) override;
    void resizeRemoteView(const QSize& size) override;
    void moveRemoteView(const QPoint& pos) override;
    void setRemoteVisible(bool visible) override;
    void activateRemoteView() override;
    void onOffscreenFrame(qint32 type, const QByteArray& data) override;

    // Frames announced by the process since the view was made.
    quint64 framesReceived() const { return m_framesReceived; }
    // The last frame taken from the process (null before the first).
    QImage lastFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Tab and Backtab are the page's keys.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Copies the announced frame out of the shared memory.
    void takeFrame();
    // A view that is a window of its own: its shape is renewed when the
    // outline of what its page draws has changed since the last frame.
    void renewShapeIfOutlineChanged();
    void sendMouse(QMouseEvent* event);
    void sendInput(QEvent::Type type, const QPointF& pos = QPointF(), int button = 0, int buttons = 0,
        int modifiers = 0, const QPoint& angleDelta = QPoint(), int key = 0, const QString& text = QString(),
        bool autoRepeat = false);

    QSharedMemory m_memory;
    QSize m_frameSize;
    int m_frameBytesPerLine = 0;
    bool m_frameWaiting = false; // announced, not yet copied
    quint64 m_framesReceived = 0;
    QImage m_frame;
    QVector<int> m_pageOutline; // of the frame the shape was last made for
    bool m_outlineCheckQueued = false;
};
