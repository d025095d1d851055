#pragma once

#include "room/chat/VoiceResult.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>

class RSoundMsg;

// Asks the speech-to-text service for the results of all pending tasks every
// 2.5 seconds, ten tasks per request, gives up on a task after two minutes and
// hands the results to the bubbles. The queries run without blocking; a poll
// waits until the previous poll's queries have answered.
class RSoundMsgManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 2500;
    static constexpr qint64 kGiveUpMs = 120000;
    static constexpr int kBatchSize = 10;
    // The poll period; tests shorten it.
    static int s_pollMs;

    static RSoundMsgManager* getInstance();

    // Registers the bubble's task and starts polling.
    void addTask(RSoundMsg* bubble);

    // The clock conversions are timed with; an empty function restores the
    // system clock.
    void setClock(std::function<QDateTime()> now);
    QDateTime now() const;

    QStringList pendingTasks() const;
    bool isPolling() const { return m_timer.isActive(); }
    // Forgets every task and stops polling.
    void reset();

signals:
    void sigVoiceTransform(VoiceResultMap mapResult);

protected slots:
    void sltVoiceTimer();

private:
    explicit RSoundMsgManager(QObject* parent = nullptr);
    // One query for at most ten task ids.
    void getVoiceContentBatch(const QStringList& batch);
    void removeTasks(const QSet<QString>& finished);

    QMap<QString, qint64> m_tasks; // task id -> start of its conversion (ms)
    mutable QMutex m_mutex;
    QTimer m_timer;
    QString m_lastTick;
    int m_queriesInFlight = 0;
    quint64 m_generation = 0; // reset() drops the answers of earlier queries
    std::function<QDateTime()> m_clock;
};
