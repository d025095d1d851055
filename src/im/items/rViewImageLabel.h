// The still-picture area of the picture viewer: the picture fitted to the
// widget, zoomed by the wheel and dragged while it is larger than the widget.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class rViewImageLabel : public QWidget
{
    Q_OBJECT

public:
    explicit rViewImageLabel(QWidget* parent = nullptr);
    ~rViewImageLabel() override;

    // Fits the picture to the widget and shows it.
    void setImage(const QImage& image);

    QSize pictureSize() const { return m_size; }
    QSize minimumPictureSize() const { return m_minSize; }
    QSize maximumPictureSize() const { return m_maxSize; }
    QPoint origin() const { return QPoint(m_originX, m_originY); }
    QPoint offset() const { return QPoint(m_offsetX, m_offsetY); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QPixmap m_pixmap;
    QSize m_size;
    QSize m_minSize;
    QSize m_maxSize;
    bool m_pressed = false;
    QPoint m_lastPos;
    QPoint m_moveDelta;
    bool m_movePending = false;
    int m_originX = 0;
    int m_originY = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
};
