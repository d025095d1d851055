// A label that shows a local GIF (animated) or still picture clipped to a
// rounded rectangle over a coloured background.
#pragma once

#include "widgets/GIFStyle.h"

#include <QLabel>
#include <QMovie>

class GIFLabel : public QLabel
{
    Q_OBJECT
public:
    explicit GIFLabel(QWidget* parent = nullptr);
    ~GIFLabel() override;

    void setImage(const QString& filePath);
    void setRadius(int radius);
    void setBorderWidth(int width);
    void setBackgroundColor(const QColor& colour);

    const GIFStyle& gifStyle() const { return m_style; }
    QMovie& gifMovie() { return m_movie; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QMovie m_movie;
    GIFStyle m_style;
};
