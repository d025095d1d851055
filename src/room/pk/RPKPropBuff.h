// One side's prop-buff badge on the PK battle bar: the buff's text until its
// end time.
#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>

class QLabel;

class RPKPropBuff : public QWidget
{
    Q_OBJECT
public:
    explicit RPKPropBuff(QWidget* parent = nullptr);

    // Shows the buff until the end time; false (and hidden) for an invalid or
    // past end time or an empty text.
    bool startBuff(const QDateTime& endTime, const QString& bufferText);
    QString text() const { return m_text; }

    // The clock the badge reads; tests set their own.
    static QDateTime (*s_now)();

private:
    void endBuff();

    QLabel* m_label = nullptr;
    QTimer m_endTimer;
    QString m_text;
};
