// The engine's statistics and reports as one line of text.
#include "live/media/rrARTCController.h"

#include <QStringList>

using namespace agora::rtc;

namespace {

// "name=value" pairs joined by commas, the names those of the record's
// members the expressions read ("s.uid" gives "uid"; the text of the
// expressions, as PELTRA_STATS_TEXT passes it), the values as numbers.
template <typename... Values> QString statsText(const char* expressions, const Values&... values)
{
    // The text is cut at every comma, so an argument must not contain one itself: a call with two
    // parameters would yield two names for one value and shift those after it.
    const QStringList names = QString::fromLatin1(expressions).split(QLatin1Char(','));
    // Checked in debug builds only. In a release build, value() below returns an empty name for a
    // missing index instead of reading past the list.
    Q_ASSERT(names.size() == int(sizeof...(values)));
    QStringList pairs;
    int i = 0;
    // A braced list is evaluated from left to right, so the n-th number belongs to the n-th name.
    // Floating-point values get QString::number's default of six significant digits: 12.3456789
    // becomes 12.3457.
    for (const QString& number : { QString::number(values)... }) {
        const QString name = names.value(i++).trimmed();
        // Cuts at the first dot only, so "r.uplinkReport.jitter" stays "uplinkReport.jitter" and
        // differs from its downlink twin. Without a dot, indexOf gives -1 and the whole name is
        // kept.
        pairs << name.mid(name.indexOf(QLatin1Char('.')) + 1) + QLatin1Char('=') + number;
    }
    return pairs.join(QLatin1Char(','));
}

// The line of the members named, each once: PELTRA_STATS_TEXT(s.uid, s.delay).
#define PELTRA_STATS_TEXT(...) statsText(#__VA_ARGS__, __VA_ARGS__)

} // namespace

QString lastmileProbeResultText(const LastmileProbeResult& r)
{
    return PELTRA_STATS_TEXT(r.state, r.uplinkReport.packetLossRate, r.uplinkReport.jitter,
        r.uplinkReport.availableBandwidth, r.downlinkReport.packetLossRate, r.downlinkReport.jitter,
        r.downlinkReport.availableBandwidth, r.rtt);
}

// The readable counterpart of lastmileProbeResultText: the same values in the same order, but with
// hand-written labels and tabs between them. A member added to one has to be added to the other by
// hand.
QString lastmileProbeSummaryText(const LastmileProbeResult& r)
{
    return QStringList {
        QStringLiteral("网络质量结果状态(1表示完整;2表示不完整;3表示无效)=%1").arg(r.state),
        QStringLiteral("上行丢包率=%1").arg(r.uplinkReport.packetLossRate),
        QStringLiteral("上行网络抖动(ms)=%1").arg(r.uplinkReport.jitter),
        QStringLiteral("上行可用网络带宽预估(bps)=%1").arg(r.uplinkReport.availableBandwidth),
        QStringLiteral("下行丢包率=%1").arg(r.downlinkReport.packetLossRate),
        QStringLiteral("下行网络抖动(ms)=%1").arg(r.downlinkReport.jitter),
        QStringLiteral("下行可用网络带宽预估(bps)=%1").arg(r.downlinkReport.availableBandwidth),
        QStringLiteral("往返时延(ms)=%1").arg(r.rtt),
    }
        .join(QLatin1Char('\t'));
}

QString localAudioStatsText(const LocalAudioStats& s)
{
    return PELTRA_STATS_TEXT(s.numChannels, s.sentSampleRate, s.sentBitrate, s.txPacketLossRate);
}

// The argument order is the output order, and the member names become part of the text, so
// renaming or moving a member changes the line. Enumerations such as codecType appear as their
// integer values.
QString localVideoStatsText(const LocalVideoStats& s)
{
    return PELTRA_STATS_TEXT(s.sentBitrate, s.sentFrameRate, s.encoderOutputFrameRate, s.rendererOutputFrameRate,
        s.targetBitrate, s.targetFrameRate, s.qualityAdaptIndication, s.encodedBitrate, s.encodedFrameWidth,
        s.encodedFrameHeight, s.encodedFrameCount, s.codecType, s.txPacketLossRate, s.captureFrameRate,
        s.captureBrightnessLevel);
}

QString remoteAudioStatsText(const RemoteAudioStats& s)
{
    return PELTRA_STATS_TEXT(s.uid, s.quality, s.networkTransportDelay, s.jitterBufferDelay, s.audioLossRate,
        s.numChannels, s.receivedSampleRate, s.receivedBitrate, s.totalFrozenTime, s.frozenRate, s.totalActiveTime,
        s.publishDuration, s.qoeQuality, s.qualityChangedReason, s.mosValue);
}

QString remoteVideoStatsText(const RemoteVideoStats& s)
{
    return PELTRA_STATS_TEXT(s.uid, s.delay, s.width, s.height, s.receivedBitrate, s.decoderOutputFrameRate,
        s.rendererOutputFrameRate, s.packetLossRate, s.rxStreamType, s.totalFrozenTime, s.frozenRate, s.totalActiveTime,
        s.publishDuration);
}

QString rtcStatsText(const RtcStats& s)
{
    return PELTRA_STATS_TEXT(s.duration, s.txBytes, s.rxBytes, s.txAudioBytes, s.txVideoBytes, s.rxAudioBytes,
        s.rxVideoBytes, s.txKBitRate, s.rxKBitRate, s.rxAudioKBitRate, s.txAudioKBitRate, s.rxVideoKBitRate,
        s.txVideoKBitRate, s.lastmileDelay, s.txPacketLossRate, s.rxPacketLossRate, s.userCount, s.cpuAppUsage,
        s.cpuTotalUsage, s.gatewayRtt, s.memoryAppUsageRatio, s.memoryTotalUsageRatio, s.memoryAppUsageInKbytes);
}

QString audioVolumeInfoText(const AudioVolumeInfo* speakers, unsigned int count)
{
    // An empty report gives "[]", which stays distinct from a list of speakers; the null test also
    // keeps the loop from reading through a missing array.
    if (!speakers || count == 0) {
        return QStringLiteral("[]");
    }
    QString text;
    for (unsigned int i = 0; i < count; ++i) {
        // Blocks follow one another without a separator, as in "[uid=7,...][uid=9,...]". The
        // channel name is filled in last because each arg() call scans the whole string again: a
        // name containing "%1" put in earlier would be overwritten by a later value. A null name
        // becomes empty text.
        text += QStringLiteral("[uid=%1,volume=%2,vad=%3,channelId=%4]")
                    .arg(speakers[i].uid)
                    .arg(speakers[i].volume)
                    .arg(speakers[i].vad)
                    .arg(QString::fromUtf8(speakers[i].channelId ? speakers[i].channelId : ""));
    }
    return text;
}

#undef PELTRA_STATS_TEXT
