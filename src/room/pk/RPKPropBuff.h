// One side's prop-buff badge on the PK battle bar: the buff's arrow, a ring
// that empties as the buff runs out, its percentage animation and the seconds
// left.
#pragma once

#include "widgets/SecondTicker.h"

#include <QDateTime>
#include <QWidget>

class QLabel;
class WidgetFlash;

class RPKPropBuff : public QWidget
{
    Q_OBJECT
public:
    explicit RPKPropBuff(QWidget* parent = nullptr);

    // Starts the buff until the end time; false (and hidden) for an invalid or
    // past end time or an empty text.
    bool startBuff(const QDateTime& endTime, const QString& bufferText);
    // Clears the badge without hiding it.
    void resetBuff();

    QString text() const { return m_text; }
    int secondsLeft() const { return m_secondsLeft; }
    // The ring's sweep in whole degrees for the seconds left (a full ring at 60 or more).
    int ringDegrees() const;
    // The ring's colour: by the buff's text, transparent for an unknown one.
    QColor ringColour() const;

    // The clock the badge reads; tests set their own.
    static QDateTime (*s_now)();

public slots:
    void sltTimerSecondTimeout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSeconds();

    QLabel* m_arrow = nullptr;
    QWidget* m_arc = nullptr;
    WidgetFlash* m_percent = nullptr;
    QLabel* m_second = nullptr;
    peltra::SecondTick m_timer;
    int m_secondsLeft = 0;
    QString m_text;
};
