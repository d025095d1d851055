// The process-wide toast (and a private toast of a few dialogs): a rounded dark
// label that hides after the duration of the last call.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

class RToast : public QWidget
{
    Q_OBJECT
public:
    explicit RToast(QWidget* parent = nullptr);
    ~RToast() override;

    // The process-wide toast without parent, created on the first call.
    static RToast* getInstance();

    // Shows the text for msec milliseconds; a running toast is extended, not
    // stacked. A blank text is ignored.
    void showToast(const QString& text, const int& msec);
    void setLabelStyleSheet(const QString& styleSheet);
    void setText(const QString& text);

private:
    // Centred over the window it tells about (the window keeper keeps it
    // directly above that one).
    void placeOverWindow();

    QLabel* m_label = nullptr;
    // The process-wide toast: a window of its own over another window.
    bool m_overWindow = false;
    QTimer m_hideTimer;
};
