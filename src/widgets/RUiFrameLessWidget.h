// A frameless base class resized from its 9 px border by the window manager
// (QWindow::startSystemResize); a right-button press closes it.
#pragma once

#include <QPoint>
#include <QWidget>
#include <Qt>

class RUiFrameLessWidget : public QWidget
{
    Q_OBJECT
public:
    // Region codes of the border.
    enum Region {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3,
        TopLeft = 4,
        BottomLeft = 5,
        BottomRight = 6,
        TopRight = 7,
        Inside = 8,
    };

    explicit RUiFrameLessWidget(QWidget* parent = nullptr);
    ~RUiFrameLessWidget() override;

    int region() const { return m_region; }
    // The window manager's edges of a border region (none inside).
    static Qt::Edges edgesOf(int region);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateRegion(const QPoint& globalPos);

    int m_region = Inside;
    int m_borderWidth = 9;
};
