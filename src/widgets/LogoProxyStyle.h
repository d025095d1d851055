// Proxy style that draws every pixmap of a label round (head images).
#pragma once

#include <QProxyStyle>

class LogoProxyStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit LogoProxyStyle(QStyle* base = nullptr);
    ~LogoProxyStyle() override;

    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const override;
};
