// Resizes a frameless window by its edges and corners: the cursor changes near
// an edge, and a press there hands the resize to the window manager
// (QWindow::startSystemResize), which follows the cursor until the button is
// released; where it refuses, the window keeps its size. It does not move the
// window.
#pragma once

#include <QObject>
#include <QRect>
#include <Qt>

class QWidget;

class FrameLess : public QObject
{
    Q_OBJECT
public:
    // Edge codes, one at a time.
    enum Edge {
        None = 0,
        Left = 1,
        Top = 2,
        Right = 4,
        Bottom = 8,
        TopLeft = 16,
        TopRight = 32,
        BottomLeft = 64,
        BottomRight = 128,
    };

    explicit FrameLess(QWidget* target);
    ~FrameLess() override;

    // The edge of rect (x, y, w, h) that the point lies on, margin m.
    static int classify(const QPoint& point, const QRect& rect, int margin = 5);

    // The window manager's edges of an edge code (none for None).
    static Qt::Edges edgesOf(int edge);

signals:
    // A resize by these edges was handed to the window manager, which took
    // it (started) or refused it.
    void systemResizeAsked(int edge, bool started);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateCursor(const QPoint& globalPos);

    QWidget* m_target = nullptr;
    bool m_cursorChanged = false;
    int m_hoverEdge = None;
    int m_margin = 5;
};
