// The animation area of the picture viewer: a GIF played at a size the wheel
// changes in steps of ten pixels, within limits; a double click is reported.
#pragma once

#include <QLabel>
#include <QMovie>

class rViewGifLabel : public QLabel
{
    Q_OBJECT

public:
    explicit rViewGifLabel(QWidget* parent = nullptr);
    ~rViewGifLabel() override;

    void setMaxSize(int width, int height);
    // Plays the file unless a movie is running already.
    void setGif(const QString& path);
    void setSize(int width, int height);
    void setSize(const QSize& size);

    QSize displaySize() const { return m_size; }
    QMovie* gifMovie() { return &m_movie; }

signals:
    void sigMouseDoubleClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QMovie m_movie;
    QSize m_size;
    int m_maxWidth = 0;
    int m_maxHeight = 0;
};
