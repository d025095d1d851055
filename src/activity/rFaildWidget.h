// The snow rain's failure popup: a picture that says the reward was missed,
// with a transparent button over the confirm button painted in it. Owned by
// the activity hub for the life of the process; once shown it closes itself
// after 29 seconds.
#pragma once

#include <QTimer>
#include <QWidget>

class QPushButton;

class rFaildWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAutoCloseMs = 29000;

    explicit rFaildWidget(QWidget* parent = nullptr);
    ~rFaildWidget() override;

    // Starts, or restarts, the auto-close time-out.
    void startAutoClose();

    // The time-out, so tests can shorten it.
    QTimer& autoCloseTimer() { return m_timer; }
    QPushButton* okButton() const { return m_okButton; }

private:
    void autoClose();

    QTimer m_timer;
    QPushButton* m_okButton = nullptr;
};
