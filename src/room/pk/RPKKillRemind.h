// The small banner at the top left of the PK picture: the seconds until the
// kill moment, then "斩杀时刻已启动"; a click opens the rule window.
#pragma once

#include "widgets/SecondTicker.h"

#include <QWidget>

class QLabel;
class RPKKillHelp;

class RPKKillRemind : public QWidget
{
    Q_OBJECT
public:
    explicit RPKKillRemind(QWidget* parent = nullptr);
    ~RPKKillRemind() override;

    void startCountdown(int seconds);
    void showKillMomentStarted();
    QString text() const;
    RPKKillHelp* helpWindow() const { return m_help; }

public slots:
    void sltTimerEnterKillMoment();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_main = nullptr;
    RPKKillHelp* m_help = nullptr;
    peltra::SecondTick m_enterTimer;
    int m_seconds = 0;
};
