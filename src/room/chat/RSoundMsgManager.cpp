/*
 * Polls the speech-to-text service for all bubbles at once and spreads the answers through one
 * signal. addTask stores a task's start time, connects the bubble and starts the timer; each tick
 * sorts the tasks into timed-out ones and batches, and sends one query per batch. Finished and
 * timed-out tasks leave m_tasks before sigVoiceTransform goes out, and each bubble looks up its
 * own id. m_mutex guards m_tasks and is not held while the signal is emitted, as removeTasks takes
 * it itself.
 */
#include "room/chat/RSoundMsgManager.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#include "room/chat/RSoundMsg.h"
#include "rutility/RRPromiseError.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QPointer>
#include <QUrl>
#include <QtPromise>

// Read when addTask starts an idle timer, so a change does not affect polling already running.
int RSoundMsgManager::s_pollMs = RSoundMsgManager::kPollMs;

RSoundMsgManager* RSoundMsgManager::getInstance()
{
    // Created on first use and never deleted, so bubbles can still disconnect from it late in the
    // program's life.
    static RSoundMsgManager* instance = new RSoundMsgManager();
    return instance;
}

RSoundMsgManager::RSoundMsgManager(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<VoiceResult>("VoiceResult");
    qRegisterMetaType<VoiceResultMap>("VoiceResultMap");
    connect(&m_timer, &QTimer::timeout, this, &RSoundMsgManager::sltVoiceTimer);
}

void RSoundMsgManager::setClock(std::function<QDateTime()> now)
{
    m_clock = std::move(now);
}

QDateTime RSoundMsgManager::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QStringList RSoundMsgManager::pendingTasks() const
{
    QMutexLocker lock(&m_mutex);
    return m_tasks.keys();
}

void RSoundMsgManager::reset()
{
    m_timer.stop();
    QMutexLocker lock(&m_mutex);
    m_tasks.clear();
    m_lastTick.clear();
    // Zeroed together with the new generation: late answers see another generation and return
    // before they decrement. Otherwise two answers arriving after a reset would take the count to
    // -2.
    m_queriesInFlight = 0;
    ++m_generation;
}

void RSoundMsgManager::addTask(RSoundMsg* bubble)
{
    if (!bubble || bubble->taskId().isEmpty())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_tasks.insert(bubble->taskId(), bubble->convertStartMs());
    }
    // A bubble that converts again while still connected is not connected twice, which would run
    // its slot twice per signal.
    connect(this, &RSoundMsgManager::sigVoiceTransform, bubble, &RSoundMsg::sltVoiceTransform, Qt::UniqueConnection);
    // A running timer is left alone, since restarting it for each new task would keep pushing the
    // next poll back.
    if (!m_timer.isActive())
        m_timer.start(s_pollMs);
}

void RSoundMsgManager::sltVoiceTimer()
{
    // The answers of the previous poll come first.
    if (m_queriesInFlight > 0)
        return;
    const QDateTime current = now();
    // Allows one poll per clock second: with a 500 ms period, ticks at 10:00:00.1 and 10:00:00.6
    // share a stamp and the second is skipped.
    const QString stamp = current.toString(QStringLiteral("yyyyMMddHHmmss"));
    if (stamp == m_lastTick)
        return;
    m_lastTick = stamp;

    QMap<QString, qint64> tasks;
    {
        QMutexLocker lock(&m_mutex);
        // The timer stops here, on the first tick that finds no tasks, and not when the last one
        // is removed.
        if (m_tasks.isEmpty()) {
            m_timer.stop();
            return;
        }
        tasks = m_tasks;
    }
    const qint64 nowMs = current.toMSecsSinceEpoch();
    QSet<QString> timedOut;
    QStringList batch;
    QList<QStringList> batches;
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
        const qint64 elapsed = nowMs - it.value();
        // At exactly 120000 ms a task is still asked for; from 120001 on it is given up.
        if (elapsed > kGiveUpMs) {
            qInfo().noquote() << "getVoiceContentBatch timeout" << it.key() << elapsed;
            timedOut.insert(it.key());
            continue;
        }
        batch.append(it.key());
        // With 23 tasks, one of them timed out, the other 22 go out as batches of 10, 10 and 2;
        // the last one is added after the loop.
        if (batch.size() == kBatchSize) {
            batches.append(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        batches.append(batch);

    // Dropped before the signal below, so a tick that runs during a slot cannot report the same
    // timeout again.
    removeTasks(timedOut);
    for (const QStringList& ids : qAsConst(batches))
        getVoiceContentBatch(ids);

    VoiceResultMap results;
    for (const QString& id : qAsConst(timedOut)) {
        VoiceResult result;
        result.taskId = id;
        result.timeout = true;
        results.insert(id, result);
    }
    if (!results.isEmpty())
        emit sigVoiceTransform(results);
}

void RSoundMsgManager::removeTasks(const QSet<QString>& finished)
{
    if (finished.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    for (const QString& id : finished)
        m_tasks.remove(id);
}

void RSoundMsgManager::getVoiceContentBatch(const QStringList& batch)
{
    if (batch.isEmpty())
        return;
    QString query;
    for (const QString& id : batch) {
        // Repeats the parameter for each id: "a" and "b" give "?taskIds=a&taskIds=b".
        query += (query.isEmpty() ? QStringLiteral("?taskIds=") : QStringLiteral("&taskIds="))
            + QString::fromLatin1(QUrl::toPercentEncoding(id));
    }
    const QUrl url(RGlobalConfig::getInstance()->getConfig(QStringLiteral("cmsServer"))
        + QStringLiteral("voiceTransform/batchVoiceContent") + query);
    ++m_queriesInFlight;
    const quint64 generation = m_generation;
    QPointer<RSoundMsgManager> self(this);
    RHttpComm::getInstance()
        ->post(url, QByteArray())
        .then([self, generation](const QByteArray& body) {
            if (!self || self->m_generation != generation)
                return;
            // Counted down before the body is looked at, so an unusable reply does not hold up
            // polling; its ids stay pending and are asked for again.
            --self->m_queriesInFlight;
            const QJsonDocument document = QJsonDocument::fromJson(body);
            if (!document.isObject())
                return;
            const QJsonObject reply = document.object();
            const QJsonValue code = reply.value(QStringLiteral("code"));
            if ((code.isDouble() ? code.toInt() : 0) != 1)
                return;
            VoiceResultMap results;
            QSet<QString> finished;
            const QJsonArray data = reply.value(QStringLiteral("data")).toArray();
            for (const QJsonValue& value : data) {
                if (!value.isObject())
                    continue;
                const QJsonObject item = value.toObject();
                VoiceResult result;
                result.taskId = item.value(QStringLiteral("taskId")).toString();
                const QJsonValue status = item.value(QStringLiteral("status"));
                // A missing or non-numeric status becomes -1, which is not final, and so is not
                // mistaken for the 0 that means no text was recognised.
                result.status = status.isDouble() ? status.toInt() : -1;
                result.message = item.value(QStringLiteral("message")).toString();
                if (result.taskId.isEmpty())
                    continue;
                results.insert(result.taskId, result);
                // These are the statuses on which RSoundMsg::sltVoiceTransform ends its
                // conversion; keep both lists the same.
                if (result.status == 0 || result.status == 2 || result.status == 3)
                    finished.insert(result.taskId);
            }
            self->removeTasks(finished);
            if (!results.isEmpty())
                emit self->sigVoiceTransform(results);
        })
        .fail([self, generation, batch](const RRPromiseError& error) {
            // No answer: the ids stay pending and are asked for at the next poll.
            qInfo().noquote() << "getVoiceContentBatch no answer" << batch.join(QLatin1Char(',')) << error.getCode()
                              << error.getText();
            // An answer from before a reset must not touch the count, which by then belongs to
            // newer queries.
            if (self && self->m_generation == generation)
                --self->m_queriesInFlight;
        });
}
