// The kill-moment panel over the PK picture: the lead or gap against the kill
// value, and the seconds until the leading side kills the other.
#pragma once

#include "widgets/SecondTicker.h"

#include <QWidget>

class QLabel;
class WidgetFlash;
class rFlashManager;

class RPKKillInfo : public QWidget
{
    Q_OBJECT
public:
    explicit RPKKillInfo(QWidget* parent = nullptr);

    void setKillCountdown(int leadValue, int ownValue, int otherValue, int seconds, bool restoring);
    void setLeadValue(int leadValue, int ownValue, int otherValue, bool restoring);

    // A PK value as the panel writes it: plain below 10000, then "W" and "E" units.
    static QString formatValue(qint64 value);

    QString valueText() const;
    QString descText() const;
    bool isLeadMode() const { return m_leadMode; }
    bool isBehind() const { return m_behind; }
    // The queue that plays the opening animation of the kill moment.
    rFlashManager* startQueue() const { return m_flashStart; }

public slots:
    void sltTimerKeepKillMoment();
    void sltFlashSword();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool storeValues(int ownValue, int otherValue);
    void showValue(int leadValue, int ownValue, int otherValue);
    void playOpening(bool changed, bool restoring);
    void showDesc();

    QLabel* m_value = nullptr;
    QLabel* m_desc = nullptr;
    WidgetFlash* m_flashValue = nullptr;
    WidgetFlash* m_flashSword = nullptr;
    rFlashManager* m_flashStart = nullptr;
    peltra::SecondTick m_keepTimer;
    bool m_leadMode = true;
    bool m_behind = false;
    int m_seconds = 0;
    int m_lastOwn = 0;
    int m_lastOther = 0;
};
