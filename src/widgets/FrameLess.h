// Resizes a frameless window by its edges and corners: the cursor changes near
// an edge, a dotted outline follows the drag, and the window takes the
// outline's geometry on release. It does not move the window.
#pragma once

#include <QObject>
#include <QRect>

class DragShadow;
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

    DragShadow* outline() const { return m_outline; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateCursor(const QPoint& globalPos);
    QRect resizedGeometry(const QPoint& globalPos) const;

    QWidget* m_target = nullptr;
    DragShadow* m_outline = nullptr;
    bool m_cursorChanged = false;
    bool m_pressed = false;
    int m_pressEdge = None;
    int m_hoverEdge = None;
    int m_margin = 5;
    QRect m_startGeometry;
};
