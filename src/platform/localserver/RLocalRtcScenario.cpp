// Scenario steps that bring simulated remote users into the RTC channels:
//   {"at": 12000, "rtc": {"channel": "20001", "join": 30001, "video": true, "audio": true}}
//   {"at": 30000, "rtc": {"channel": "20001", "leave": 30001}}
//   {"at": 20000, "rtc": {"channel": "20001", "uid": 30001, "video": false}}
#include "localserver/RLocalServer.h"

#include "rtc/SimulatedRtcEngine.h"

#include <QJsonObject>
#include <QtDebug>

namespace {

using agora::rtc::SimulatedRtcEngine;

// The action is chosen by the first key found, in the order join, leave, uid with video, so a step
// that holds both "join" and "leave" only joins. A step that fits none of them is logged and does
// nothing.
void playRtcStep(const QJsonObject& step)
{
    const QJsonObject rtc = step.value(QStringLiteral("rtc")).toObject();
    const QString channel = rtc.value(QStringLiteral("channel")).toString();
    if (channel.isEmpty()) {
        qWarning() << "RLocalServer: rtc step without a channel ignored";
        return;
    }
    if (rtc.contains(QStringLiteral("join"))) {
        SimulatedRtcEngine::RemoteUser user;
        user.uid = agora::rtc::UserId(rtc.value(QStringLiteral("join")).toDouble());
        // A join that says nothing of video or audio brings the user in with both on: {"channel":
        // "20001", "join": 30001} is enough.
        user.video = rtc.value(QStringLiteral("video")).toBool(true);
        user.audio = rtc.value(QStringLiteral("audio")).toBool(true);
        // An id that is missing, or written as a text instead of a number, reads as 0 and ends
        // here.
        if (user.uid == 0) {
            qWarning() << "RLocalServer: rtc join without a user id ignored";
            return;
        }
        SimulatedRtcEngine::remoteUserJoin(channel, user);
    } else if (rtc.contains(QStringLiteral("leave"))) {
        SimulatedRtcEngine::remoteUserLeave(channel, agora::rtc::UserId(rtc.value(QStringLiteral("leave")).toDouble()));
    } else if (rtc.contains(QStringLiteral("uid")) && rtc.contains(QStringLiteral("video"))) {
        SimulatedRtcEngine::remoteUserVideo(channel, agora::rtc::UserId(rtc.value(QStringLiteral("uid")).toDouble()),
            rtc.value(QStringLiteral("video")).toBool());
    } else {
        qWarning() << "RLocalServer: rtc step names no action:" << rtc;
    }
}

} // namespace

void installLocalRtcScenario(RLocalServer& server)
{
    // The server looks this handler up by the step's "rtc" key and calls it when the step's time
    // comes.
    server.onScenarioStep(QStringLiteral("rtc"), playRtcStep);
}
