// The small banner at the top left of the PK picture: the seconds until the
// kill moment, then "斩杀时刻已启动".
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

class RPKKillRemind : public QWidget
{
    Q_OBJECT
public:
    explicit RPKKillRemind(QWidget* parent = nullptr);

    void startCountdown(int seconds);
    void showKillMomentStarted();
    QString text() const;

public slots:
    void sltTimerEnterKillMoment();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_main = nullptr;
    QTimer m_enterTimer;
    int m_seconds = 0;
};
