// A picture view that fits an image into itself, zooms with the wheel between a
// tenth and three times the fitted size and lets the user drag a large picture.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class ImageView : public QWidget
{
    Q_OBJECT
public:
    ImageView();
    ~ImageView() override;

    void setImage(QImage image);

    QSize currentSize() const { return m_currentSize; }
    QPoint pan() const { return QPoint(m_panX, m_panY); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void zoom(bool in);

    QPixmap m_shown;
    QImage m_fitted;
    QSize m_currentSize = QSize(0, 0);
    QSize m_minimumSize = QSize(0, 0);
    QSize m_maximumSize = QSize(0, 0);
    int m_baseWidth = 0;
    int m_baseHeight = 0;
    bool m_dragging = false;
    int m_offsetX = 0;
    int m_offsetY = 0;
    QPoint m_lastPos;
    QPoint m_pendingDelta;
    int m_pendingFlag = 0;
    int m_panX = 0;
    int m_panY = 0;
};
