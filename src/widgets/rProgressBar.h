// A progress bar painted as a rounded track with a gradient-filled, rounded
// chunk.
#pragma once

#include <QProgressBar>

class QPainterPath;

class rProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit rProgressBar(QWidget* parent = nullptr);
    ~rProgressBar() override;

    // The outline of the chunk for a bar of width w and height h filled to p.
    static QPainterPath chunkPath(int w, int h, double p);

protected:
    void paintEvent(QPaintEvent* event) override;
};
