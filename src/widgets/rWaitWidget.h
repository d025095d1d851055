// The dark waiting overlay of the logging-in window: an animation, and after
// 3 s without an answer the network-error message.
#pragma once

#include <QDialog>
#include <QMovie>
#include <QTimer>

class QLabel;

class rWaitWidget : public QDialog
{
    Q_OBJECT
public:
    explicit rWaitWidget(QWidget* parent = nullptr);
    ~rWaitWidget() override;

    // How long the overlay waits before it reports a network error (3000 ms).
    static int timeoutMs();
    static void setTimeoutMs(int msec);

public slots:
    int exec() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onTimeout();

    QLabel* m_message = nullptr;
    QLabel* m_image = nullptr;
    QTimer m_timeoutTimer;
    bool m_timedOut = false;
    QMovie m_movie;
};
