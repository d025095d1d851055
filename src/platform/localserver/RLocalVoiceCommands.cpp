// Answers of the embedded server's speech-to-text service. A conversion task
// is opened for a voice file's address and name; its text is ready from the
// second time the task is asked for (the first answer says it is still
// working). The text comes from the world's "voice.json": "texts" maps a file
// name to its words, "default" is used for any other file. A task id the
// service never gave is reported as failed.
#include "localserver/RLocalServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSharedPointer>

namespace {

constexpr int kStatusWorking = 1;
constexpr int kStatusFailed = 2;
constexpr int kStatusReady = 3;

struct VoiceTask
{
    QString text;
    int polls = 0;
};

struct VoiceState
{
    QMutex mutex;
    QJsonObject data; // "voice.json"
    QHash<QString, VoiceTask> tasks;
    int nextTask = 1;
};

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

void installLocalVoiceCommands(RLocalServer& server)
{
    bool readable = false;
    const QByteArray bytes = server.world().readFile(QStringLiteral("voice.json"), &readable);
    const auto state = QSharedPointer<VoiceState>::create();
    state->data = readable ? QJsonDocument::fromJson(bytes).object() : QJsonObject();

    server.http().on(QStringLiteral("POST"), QStringLiteral("/voiceTransform/voiceTransformTaskId"),
        [state](const RLocalHttpRequest& request) {
            const QString link = request.query.queryItemValue(QStringLiteral("fileLink"), QUrl::FullyDecoded);
            const QString fileName = request.query.queryItemValue(QStringLiteral("fileName"), QUrl::FullyDecoded);
            if (link.isEmpty() || fileName.isEmpty()) {
                return RLocalHttpResponse::json(compact(QJsonObject { { QStringLiteral("code"), 0 },
                    { QStringLiteral("msg"), QStringLiteral("fileLink and fileName are required") } }));
            }
            QMutexLocker lock(&state->mutex);
            const QString taskId = QStringLiteral("vt%1").arg(state->nextTask++, 6, 10, QLatin1Char('0'));
            VoiceTask task;
            task.text = state->data.value(QStringLiteral("texts"))
                            .toObject()
                            .value(fileName)
                            .toString(state->data.value(QStringLiteral("default")).toString());
            state->tasks.insert(taskId, task);
            return RLocalHttpResponse::json(compact(QJsonObject { { QStringLiteral("code"), 1 },
                { QStringLiteral("msg"), QStringLiteral("success") }, { QStringLiteral("data"), taskId } }));
        });

    server.http().on(QStringLiteral("POST"), QStringLiteral("/voiceTransform/batchVoiceContent"),
        [state](const RLocalHttpRequest& request) {
            const QStringList ids = request.query.allQueryItemValues(QStringLiteral("taskIds"), QUrl::FullyDecoded);
            QJsonArray data;
            QMutexLocker lock(&state->mutex);
            for (const QString& id : ids) {
                QJsonObject item { { QStringLiteral("taskId"), id } };
                auto it = state->tasks.find(id);
                if (it == state->tasks.end()) {
                    item.insert(QStringLiteral("status"), kStatusFailed);
                } else if (++it->polls < 2) {
                    item.insert(QStringLiteral("status"), kStatusWorking);
                } else {
                    item.insert(QStringLiteral("status"), kStatusReady);
                    item.insert(QStringLiteral("message"), it->text);
                }
                data.append(item);
            }
            return RLocalHttpResponse::json(compact(QJsonObject { { QStringLiteral("code"), 1 },
                { QStringLiteral("msg"), QStringLiteral("success") }, { QStringLiteral("data"), data } }));
        });
}
