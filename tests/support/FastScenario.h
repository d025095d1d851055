// One of the world's scenarios played faster: a copy with every step time
// ("at", those of a step's own timeline such as a scripted fight included)
// divided by a pace, so a test walks a whole scenario in a fraction of its
// time.
#pragma once

#include "localserver/RLocalServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <limits>

namespace peltra::test {

inline QJsonValue fasterSteps(const QJsonValue& value, double pace)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(fasterSteps(item, pace));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.key() == QLatin1String("at") && it.value().isDouble())
            it.value() = int(it.value().toDouble() / pace);
        else
            it.value() = fasterSteps(it.value(), pace);
    }
    return out;
}

// Writes the faster copy of the steps into the file; false when it can't be
// written. From its first step, the time before that step is cut.
inline bool writeFastSteps(QJsonArray steps, double pace, QTemporaryFile& file, bool fromFirstStep = false)
{
    if (!file.open())
        return false;
    if (fromFirstStep && !steps.isEmpty()) {
        double first = steps.first().toObject().value(QStringLiteral("at")).toDouble();
        for (const QJsonValue& step : steps)
            first = qMin(first, step.toObject().value(QStringLiteral("at")).toDouble());
        for (int i = 0; i < steps.size(); ++i) {
            QJsonObject step = steps.at(i).toObject();
            step.insert(QStringLiteral("at"), step.value(QStringLiteral("at")).toDouble() - first);
            steps.replace(i, step);
        }
    }
    file.write(QJsonDocument(fasterSteps(steps, pace).toArray()).toJson());
    file.close();
    return true;
}

// Writes the faster copy of the world's scenario name (as ":/world/scenarios/"
// holds it) into the file; false when the scenario can't be read or written.
// From its first step, the time before that step is cut (a live's scenario
// starts its events well into the live).
inline bool writeFastScenario(const QString& name, double pace, QTemporaryFile& file, bool fromFirstStep = false)
{
    QFile source(QStringLiteral(":/world/scenarios/") + name);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(source.readAll());
    if (!doc.isArray())
        return false;
    return writeFastSteps(doc.array(), pace, file, fromFirstStep);
}

// A vote that runs in the room without its anchor, as a test starts one (the
// world's own scenarios start none in the host's room: only the host
// publishes a vote there): "V9001" of three songs, lasting 120 s on its
// timeline, and two viewers' tickets 4 s and 8 s after its start.
inline QJsonArray roomVoteSteps(const QString& roomId)
{
    const QJsonArray options {
        QJsonObject { { "option", QJsonObject { { "optionId", "V9001-1" }, { "content", QStringLiteral("晴天") } } } },
        QJsonObject { { "option", QJsonObject { { "optionId", "V9001-2" }, { "content", QStringLiteral("稻香") } } } },
        QJsonObject { { "option", QJsonObject { { "optionId", "V9001-3" }, { "content", QStringLiteral("七里香") } } } }
    };
    const QJsonObject config { { "voteId", "V9001" }, { "roomId", roomId }, { "subjectType", 1 },
        { "title", QStringLiteral("下一首唱什么") }, { "votingType", 1 }, { "mulipleLimit", 1 }, { "freeTicket", 1 },
        { "autoOverDuration", 2 } };
    const auto ticket = [](int at, const char* userId, const char* optionId, int count, bool free) {
        return QJsonObject { { "at", at },
            { "vote",
                QJsonObject { { "ticket",
                    QJsonObject { { "voteId", "V9001" }, { "userId", userId }, { "optionId", optionId },
                        { "ticketNum", count }, { "isFreeTicket", free } } } } } };
    };
    return {
        QJsonObject { { "at", 0 },
            { "vote",
                QJsonObject {
                    { "start", QJsonObject { { "config", config }, { "options", options }, { "lessFreeTicket", 1 } } },
                    { "end", QJsonObject { { "at", 120000 } } } } } },
        ticket(4000, "10003", "V9001-1", 3, true), ticket(8000, "10004", "V9001-2", 10, false)
    };
}

// Writes into the file, as one scenario, the steps of the world's live
// scenario name and of every "<name>-*.json" beside it (what a live plays
// together), each coming pace times as soon, and so does a vote's end; a
// step's own timeline (a scripted fight's) keeps its times. Steps sending one
// of the broadcasts leftOut are left out. The room's repeats, which play for
// as long as a live lasts, play rounds rounds here, laid out as plain steps
// (none by default), so a test's live holds a bounded number of steps. False
// when a scenario can't be read or the file written.
inline bool writeFastLiveScenario(
    const QString& name, double pace, QTemporaryFile& file, const QSet<QString>& leftOut = {}, int rounds = 0)
{
    const QDir folder(QStringLiteral(":/world/scenarios"));
    const QStringList names = QStringList { name }
        + folder.entryList({ QFileInfo(name).completeBaseName() + QStringLiteral("-*.json") }, QDir::Files, QDir::Name);
    QJsonArray steps;
    for (const QString& each : names) {
        QFile source(folder.filePath(each));
        if (!source.open(QIODevice::ReadOnly)) {
            return false;
        }
        const QJsonDocument doc = QJsonDocument::fromJson(source.readAll());
        if (!doc.isArray()) {
            return false;
        }
        QJsonArray played;
        for (const QJsonValue& value : doc.array()) {
            if (!value.toObject().contains(QStringLiteral("repeat"))) {
                played.append(value);
            } else if (rounds > 0) {
                for (const QJsonValue& step :
                    RLocalServer::unrolledScenario(QJsonArray { value }, std::numeric_limits<qint64>::max(), rounds)) {
                    played.append(step);
                }
            }
        }
        for (const QJsonValue& value : qAsConst(played)) {
            QJsonObject step = value.toObject();
            if (leftOut.contains(step.value(QStringLiteral("broadcast")).toString())) {
                continue;
            }
            step.insert(QStringLiteral("at"), int(step.value(QStringLiteral("at")).toDouble() / pace));
            // A vote's end, given beside its start, is an event of the live as
            // well: it comes as much sooner.
            QJsonObject vote = step.value(QStringLiteral("vote")).toObject();
            QJsonObject end = vote.value(QStringLiteral("end")).toObject();
            if (end.value(QStringLiteral("at")).isDouble()) {
                end.insert(QStringLiteral("at"), int(end.value(QStringLiteral("at")).toDouble() / pace));
                vote.insert(QStringLiteral("end"), end);
                step.insert(QStringLiteral("vote"), vote);
            }
            steps.append(step);
        }
    }
    if (!file.open()) {
        return false;
    }
    file.write(QJsonDocument(steps).toJson());
    file.close();
    return true;
}

} // namespace peltra::test
