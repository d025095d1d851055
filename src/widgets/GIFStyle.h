// Proxy style that draws a label's pixmap (or movie frame) clipped to a rounded
// rectangle over a coloured background.
#pragma once

#include <QColor>
#include <QProxyStyle>

class GIFStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit GIFStyle(int radius, QStyle* base = nullptr);
    ~GIFStyle() override;

    void setRadius(int radius);
    void setBorderWidth(int width);
    void setBackgroundColor(const QColor& colour);

    int radius() const { return m_radius; }
    int borderWidth() const { return m_borderWidth; }

    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const override;

private:
    int m_radius;
    int m_borderWidth = 0;
    QColor m_backgroundColor = Qt::white;
};
