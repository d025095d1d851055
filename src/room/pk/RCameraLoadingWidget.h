// The connecting overlay laid over the half of the live picture where the
// opponent's video will appear: a backdrop, a spinner and a line of text. It
// lays itself out for any size it is given.
#pragma once

#include <QWidget>

class QLabel;

class RCameraLoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RCameraLoadingWidget(QWidget* parent = nullptr);

    // Fixes the overlay to width x height: the backdrop covers it, the spinner
    // and the text keep their sizes and are centred across, at the heights the
    // form gives them in proportion.
    void resizeOverlay(int width, int height);

private:
    QLabel* m_background = nullptr;
    QLabel* m_spinner = nullptr;
    QLabel* m_text = nullptr;
    int m_spinnerWidth = 0;
    int m_spinnerHeight = 0;
    int m_textWidth = 0;
    int m_textHeight = 0;
};
