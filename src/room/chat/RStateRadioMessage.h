#pragma once

#include <QMutex>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class RMarqueeLabel;

// The official broadcast strip: one message scrolled a given number of times
// (never longer than three minutes), then taken away. Ignores the mouse, and
// as a window of its own takes no keys and hides when its last message ends.
class RStateRadioMessage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxShowMs = 180000;
    // The longest a message stays; tests shorten it.
    static int s_maxShowMs;

    explicit RStateRadioMessage(QWidget* parent = nullptr);
    ~RStateRadioMessage() override;

    // Shows the message at once when none is showing; otherwise it waits and
    // is shown when the messages before it have ended.
    void setMessage(const QString& message, int repeat);
    void setSize(int width, int height);

    QString message() const;
    int pendingCount() const;
    const QTimer& scrollTimer() const { return m_scrollTimer; }
    const QTimer& stopTimerRef() const { return m_stopTimer; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void stopTimer();

private:
    void showMessage();

    QWidget* m_container = nullptr;
    RMarqueeLabel* m_text = nullptr;
    QLabel* m_bar = nullptr;
    QLabel* m_image = nullptr;
    QTimer m_scrollTimer;
    QString m_message;
    int m_repeat = 0;
    // Messages set while another was showing, in arrival order.
    QQueue<QPair<QString, int>> m_pending;
    mutable QMutex m_mutex;
    QTimer m_stopTimer;
};
