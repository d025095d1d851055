// The process-wide toast (and a private toast of a few dialogs): a rounded dark
// label that hides after the duration of the last call.
#pragma once

#include <QPointer>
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Centred in the window it tells about, drawn inside it (in its effects
    // overlay) where it fits; else a window of its own centred over it (the
    // window keeper keeps it directly above that one).
    void placeOverWindow();
    void placeAsWindow(QWidget* over);

    QLabel* m_label = nullptr;
    // The process-wide toast: over another window, inside it or not.
    bool m_overWindow = false;
    // The window whose overlay holds it.
    QPointer<QWidget> m_holder;
    QTimer m_hideTimer;
};
