#pragma once

#include "live/media/FFPlayer.h"
#include "live/media/RPlayerSlider.h"

#include <QWidget>

class QLabel;

// The window in which the client plays a media URL: black, at least
// 1280 x 720, frames scaled to its height, a control strip over its bottom.
// Double-click toggles full screen; Escape leaves it.
class RRPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit RRPlayer(QWidget* parent = nullptr);
    ~RRPlayer() override;

    // Plays the URL and brings the window to the front; an empty URL does nothing.
    void playUrl(const QString& url);
    void stop();

    FFPlayer& player() { return m_player; }
    RPlayerSlider& slider() { return m_slider; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showFrame(const QImage& image);

    QLabel* m_label = nullptr;
    FFPlayer m_player;
    RPlayerSlider m_slider;
};
