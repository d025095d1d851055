// The tips over a first-recharge treasure box of the bag: the box's title,
// its task with the highlighted values and the progress the server reports
// ("【3/10】", or for the watching task an elapsed time that counts up). They
// close themselves a few seconds after showing and hide when the focus moves
// to a widget outside them.
#pragma once

#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

class rChargeBoxTips : public QWidget
{
    Q_OBJECT
public:
    explicit rChargeBoxTips(QWidget* parent = nullptr);
    ~rChargeBoxTips() override;

    // Asks the server for the box's progress and shows the tips with it.
    void openTips(const QString& boxId);
    void showBoxTask(QString boxId, qint64 value);
    void updateElapsedTime();
    void resetTips();

    // The box whose progress is counted in seconds.
    static const QString kTimedBoxId;
    // Time limits, shortened by tests.
    static int s_replyTimeoutMs; // 1000
    static int s_closeMs; // 5000
    static int s_tickMs; // 1000

    qint64 taskValue() const { return m_taskValue; }
    bool isTicking() const { return m_tickTimer.isActive(); }
    bool isClosePending() const { return m_closeTimer.isActive(); }

private slots:
    void sltFocusChanged(QWidget* old, QWidget* now);

private:
    struct Ui
    {
        QVBoxLayout* verticalLayout = nullptr;
        QFrame* frame = nullptr;
        QLabel* label_num = nullptr;
        QLabel* label_name = nullptr;
        QLabel* label_text = nullptr;
    } ui;
    QTimer m_closeTimer;
    qint64 m_taskValue = 0;
    QTimer m_tickTimer;
    // The box of the last openTips: replies for another box are stale.
    QString m_currentBoxId;
};
