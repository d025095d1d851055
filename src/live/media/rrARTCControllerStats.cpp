// The engine's statistics and reports as one line of text.
#include "live/media/rrARTCController.h"

#include <QStringList>

using namespace agora::rtc;

namespace {

// Pairs of key and value written "key=value", joined by the separator.
class Fields
{
public:
    Fields& add(const char* key, qint64 value) { return add(QLatin1String(key), QString::number(value)); }
    Fields& add(const QString& key, qint64 value) { return add(key, QString::number(value)); }
    Fields& addDouble(const char* key, double value) { return add(QLatin1String(key), QString::number(value, 'g', 6)); }
    Fields& add(const QString& key, const QString& value)
    {
        m_pairs << QStringLiteral("%1=%2").arg(key, value);
        return *this;
    }
    QString join(const QString& separator = QStringLiteral(",")) const { return m_pairs.join(separator); }

private:
    QStringList m_pairs;
};

} // namespace

QString lastmileProbeResultText(const LastmileProbeResult& r)
{
    return Fields()
        .add("state", r.state)
        .add("uplinkReport.packetLossRate", r.uplinkReport.packetLossRate)
        .add("uplinkReport.jitter", r.uplinkReport.jitter)
        .add("uplinkReport.availableBandwidth", r.uplinkReport.availableBandwidth)
        .add("downlinkReport.packetLossRate", r.downlinkReport.packetLossRate)
        .add("downlinkReport.jitter", r.downlinkReport.jitter)
        .add("downlinkReport.availableBandwidth", r.downlinkReport.availableBandwidth)
        .add("rtt", r.rtt)
        .join();
}

QString lastmileProbeSummaryText(const LastmileProbeResult& r)
{
    return Fields()
        .add(QStringLiteral("网络质量结果状态(1表示完整;2表示不完整;3表示无效)"), r.state)
        .add(QStringLiteral("上行丢包率"), r.uplinkReport.packetLossRate)
        .add(QStringLiteral("上行网络抖动(ms)"), r.uplinkReport.jitter)
        .add(QStringLiteral("上行可用网络带宽预估(bps)"), r.uplinkReport.availableBandwidth)
        .add(QStringLiteral("下行丢包率"), r.downlinkReport.packetLossRate)
        .add(QStringLiteral("下行网络抖动(ms)"), r.downlinkReport.jitter)
        .add(QStringLiteral("下行可用网络带宽预估(bps)"), r.downlinkReport.availableBandwidth)
        .add(QStringLiteral("往返时延(ms)"), r.rtt)
        .join(QStringLiteral("\t"));
}

QString localAudioStatsText(const LocalAudioStats& s)
{
    return Fields()
        .add("numChannels", s.numChannels)
        .add("sentSampleRate", s.sentSampleRate)
        .add("sentBitrate", s.sentBitrate)
        .add("txPacketLossRate", s.txPacketLossRate)
        .join();
}

QString localVideoStatsText(const LocalVideoStats& s)
{
    return Fields()
        .add("sentBitrate", s.sentBitrate)
        .add("sentFrameRate", s.sentFrameRate)
        .add("encoderOutputFrameRate", s.encoderOutputFrameRate)
        .add("rendererOutputFrameRate", s.rendererOutputFrameRate)
        .add("targetBitrate", s.targetBitrate)
        .add("targetFrameRate", s.targetFrameRate)
        .add("qualityAdaptIndication", s.qualityAdaptIndication)
        .add("encodedBitrate", s.encodedBitrate)
        .add("encodedFrameWidth", s.encodedFrameWidth)
        .add("encodedFrameHeight", s.encodedFrameHeight)
        .add("encodedFrameCount", s.encodedFrameCount)
        .add("codecType", s.codecType)
        .add("txPacketLossRate", s.txPacketLossRate)
        .add("captureFrameRate", s.captureFrameRate)
        .add("captureBrightnessLevel", s.captureBrightnessLevel)
        .join();
}

QString remoteAudioStatsText(const RemoteAudioStats& s)
{
    return Fields()
        .add("uid", s.uid)
        .add("quality", s.quality)
        .add("networkTransportDelay", s.networkTransportDelay)
        .add("jitterBufferDelay", s.jitterBufferDelay)
        .add("audioLossRate", s.audioLossRate)
        .add("numChannels", s.numChannels)
        .add("receivedSampleRate", s.receivedSampleRate)
        .add("receivedBitrate", s.receivedBitrate)
        .add("totalFrozenTime", s.totalFrozenTime)
        .add("frozenRate", s.frozenRate)
        .add("totalActiveTime", s.totalActiveTime)
        .add("publishDuration", s.publishDuration)
        .add("qoeQuality", s.qoeQuality)
        .add("qualityChangedReason", s.qualityChangedReason)
        .add("mosValue", s.mosValue)
        .join();
}

QString remoteVideoStatsText(const RemoteVideoStats& s)
{
    return Fields()
        .add("uid", s.uid)
        .add("delay", s.delay)
        .add("width", s.width)
        .add("height", s.height)
        .add("receivedBitrate", s.receivedBitrate)
        .add("decoderOutputFrameRate", s.decoderOutputFrameRate)
        .add("rendererOutputFrameRate", s.rendererOutputFrameRate)
        .add("packetLossRate", s.packetLossRate)
        .add("rxStreamType", s.rxStreamType)
        .add("totalFrozenTime", s.totalFrozenTime)
        .add("frozenRate", s.frozenRate)
        .add("totalActiveTime", s.totalActiveTime)
        .add("publishDuration", s.publishDuration)
        .join();
}

QString rtcStatsText(const RtcStats& s)
{
    return Fields()
        .add("duration", s.duration)
        .add("txBytes", s.txBytes)
        .add("rxBytes", s.rxBytes)
        .add("txAudioBytes", s.txAudioBytes)
        .add("txVideoBytes", s.txVideoBytes)
        .add("rxAudioBytes", s.rxAudioBytes)
        .add("rxVideoBytes", s.rxVideoBytes)
        .add("txKBitRate", s.txKBitRate)
        .add("rxKBitRate", s.rxKBitRate)
        .add("rxAudioKBitRate", s.rxAudioKBitRate)
        .add("txAudioKBitRate", s.txAudioKBitRate)
        .add("rxVideoKBitRate", s.rxVideoKBitRate)
        .add("txVideoKBitRate", s.txVideoKBitRate)
        .add("lastmileDelay", s.lastmileDelay)
        .add("txPacketLossRate", s.txPacketLossRate)
        .add("rxPacketLossRate", s.rxPacketLossRate)
        .add("userCount", s.userCount)
        .addDouble("cpuAppUsage", s.cpuAppUsage)
        .addDouble("cpuTotalUsage", s.cpuTotalUsage)
        .add("gatewayRtt", s.gatewayRtt)
        .addDouble("memoryAppUsageRatio", s.memoryAppUsageRatio)
        .addDouble("memoryTotalUsageRatio", s.memoryTotalUsageRatio)
        .add("memoryAppUsageInKbytes", s.memoryAppUsageInKbytes)
        .join();
}

QString audioVolumeInfoText(const AudioVolumeInfo* speakers, unsigned int count)
{
    if (!speakers || count == 0) {
        return QStringLiteral("[]");
    }
    QString text;
    for (unsigned int i = 0; i < count; ++i) {
        text += QStringLiteral("[uid=%1,volume=%2,vad=%3,channelId=%4]")
                    .arg(speakers[i].uid)
                    .arg(speakers[i].volume)
                    .arg(speakers[i].vad)
                    .arg(QString::fromUtf8(speakers[i].channelId ? speakers[i].channelId : ""));
    }
    return text;
}
