// The RTC controller's devices and volumes.
#include "live/media/rrARTCController.h"

#include "live/media/ArtcLog.h"
#include "rtc/IRtcEngine.h"

#include <QDebug>

#include <cstring>

using namespace agora::rtc;

namespace {

using peltra::artc;

// A device manager of the engine, released when the holder goes.
template <class Manager, int Kind> class DeviceManager
{
public:
    // Asks the engine for the manager interface named by Kind. A null engine or a nonzero result
    // leaves the holder empty, so callers test it with operator bool before they use the arrow.
    explicit DeviceManager(IRtcEngine* engine)
    {
        // The engine writes the pointer through a void**. The reset after a failure means the
        // destructor cannot release a value left behind by a call that reported an error.
        if (engine && engine->queryInterface(Kind, reinterpret_cast<void**>(&m_manager)) != 0)
            m_manager = nullptr;
    }
    // Runs at the end of the calling method's scope, on early returns too, so the methods below
    // need no release of their own.
    ~DeviceManager()
    {
        if (m_manager)
            m_manager->release();
    }
    // A copy would hold the same pointer and release it a second time, so each holder stays the
    // sole owner of its manager.
    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;
    // Does no null check of its own; the holder must have tested true first.
    Manager* operator->() const { return m_manager; }
    explicit operator bool() const { return m_manager != nullptr; }

private:
    // Starts null, which is what the holder keeps when the constructor gets no engine.
    Manager* m_manager = nullptr;
};
using AudioDevices = DeviceManager<IAudioDeviceManager, InterfaceAudioDeviceManager>;
using VideoDevices = DeviceManager<IVideoDeviceManager, InterfaceVideoDeviceManager>;

// Copies an id into a zero-filled engine buffer, cut to 511 bytes.
void toBuffer(const QString& text, char (&buffer)[kMaxDeviceIdLength])
{
    // Callers pass uninitialised arrays, so the zero fill supplies the terminator and clears the
    // whole tail.
    std::memset(buffer, 0, kMaxDeviceIdLength);
    // The limit counts UTF-8 bytes, not characters, and leaves the last byte of the buffer zero:
    // an id of 600 bytes is cut to 511, and byte 512 ends the string.
    const QByteArray bytes = text.toUtf8().left(kMaxDeviceIdLength - 1);
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// A zero-terminated engine buffer as text; an unterminated buffer ends at its size.
QString fromBuffer(const char (&buffer)[kMaxDeviceIdLength])
{
    // qstrnlen stops at the first zero or at the buffer size, so the read stays inside the array
    // whatever the engine wrote.
    return QString::fromUtf8(buffer, static_cast<int>(qstrnlen(buffer, kMaxDeviceIdLength)));
}

// Fills the list from a collection (released here); the log names the operation.
void fillFrom(IDeviceCollection* list, rrARTCController::DeviceList& devices, const QString& prefix)
{
    // With no collection there is nothing to release, and the list stays as the caller passed it,
    // which is empty because the callers clear it first.
    if (!list) {
        artc() << prefix + QStringLiteral(" result null");
        return;
    }
    const int count = list->getCount();
    for (int i = 0; i < count; ++i) {
        // Both buffers are fresh and zeroed in each pass, so text from the previous device cannot
        // show up under the next index.
        char name[kMaxDeviceIdLength] = {};
        char id[kMaxDeviceIdLength] = {};
        const int rc = list->getDevice(i, name, id);
        const QString deviceName = fromBuffer(name);
        const QString deviceId = fromBuffer(id);
        // The name and id go into one arg call, which fills both places in a single pass; a device
        // name that contains a percent sign and a digit is not taken for a placeholder.
        artc() << prefix + QStringLiteral(" result index=%1,deviceName=%2,deviceId=%3").arg(i).arg(deviceName, deviceId)
               << rc;
        // The pair is name first, id second, and setLocalCamera relies on that order. An entry is
        // added whatever rc says, so positions in the list match the collection's indexes.
        devices.append({ deviceName, deviceId });
    }
    artc() << prefix + QStringLiteral(" result count=") << count;
    // Comes after the last getDevice call, since the collection must not be used once released.
    // The caller's manager is still alive here and is released later, when its holder leaves
    // scope.
    list->release();
}

} // namespace

// Rebuilds m_recordingDevices and returns it by value. A missing engine, manager or collection
// gives an empty list, which a caller cannot tell from a machine without microphones except
// through the log.
rrARTCController::DeviceList rrARTCController::enumerateRecordingDevices()
{
    // Cleared before the checks, so a failed enumeration leaves no devices from an earlier one.
    m_recordingDevices.clear();
    if (!m_rtcEngine) {
        artc() << "enumerateRecordingDevices IRtcEngine null";
        return m_recordingDevices;
    }
    AudioDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "enumerateRecordingDevices IAudioDeviceManager null";
        return m_recordingDevices;
    }
    fillFrom(manager->enumerateRecordingDevices(), m_recordingDevices, QStringLiteral("enumerateRecordingDevices"));
    return m_recordingDevices;
}

// Works as enumerateRecordingDevices does, on m_playbackDevices: clear first, then fill through a
// manager that lives for this call.
rrARTCController::DeviceList rrARTCController::enumeratePlaybackDevices()
{
    m_playbackDevices.clear();
    if (!m_rtcEngine) {
        artc() << "enumeratePlaybackDevices IRtcEngine null";
        return m_playbackDevices;
    }
    AudioDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "enumeratePlaybackDevices IAudioDeviceManager null";
        return m_playbackDevices;
    }
    fillFrom(manager->enumeratePlaybackDevices(), m_playbackDevices, QStringLiteral("enumeratePlaybackDevices"));
    return m_playbackDevices;
}

// Refreshes m_videoDevices, the list in which setLocalCamera looks ids up. It has to run before a
// camera can be chosen with lookUp set; the current m_cameraId and m_cameraName are left alone.
rrARTCController::DeviceList rrARTCController::enumerateVideoDevices()
{
    m_videoDevices.clear();
    if (!m_rtcEngine) {
        artc() << "enumerateVideoDevices IRtcEngine null";
        return m_videoDevices;
    }
    VideoDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "enumerateVideoDevices IVideoDeviceManager null";
        return m_videoDevices;
    }
    fillFrom(manager->enumerateVideoDevices(), m_videoDevices, QStringLiteral("enumerateVideoDevices"));
    return m_videoDevices;
}

// Returns the device's display name, not its id: the id is read first and then used to ask for the
// name. An empty string stands for no engine, no manager, no current device or no name.
QString rrARTCController::getRecordingDevice()
{
    if (!m_rtcEngine) {
        artc() << "getRecordingDevice IRtcEngine null";
        return QString();
    }
    AudioDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "getRecordingDevice IAudioDeviceManager null";
        return QString();
    }
    char id[kMaxDeviceIdLength] = {};
    // A nonzero result is only logged. What decides is the id buffer, which is still empty if the
    // failed call wrote nothing.
    if (const int rc = manager->getRecordingDevice(id))
        artc() << "getRecordingDevice result" << fromBuffer(id) << rc;
    if (fromBuffer(id).isEmpty())
        return QString();
    char name[kMaxDeviceIdLength] = {};
    // The result is not looked at; the zeroed name buffer turns into an empty string if nothing is
    // written to it.
    manager->getRecordingDeviceInfo(id, name);
    return fromBuffer(name);
}

// The playback twin of getRecordingDevice: id first, then the name for that id, with an empty
// string when either is not available.
QString rrARTCController::getPlaybackDevice()
{
    if (!m_rtcEngine) {
        artc() << "getPlaybackDevice IRtcEngine null";
        return QString();
    }
    AudioDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "getPlaybackDevice IAudioDeviceManager null";
        return QString();
    }
    char id[kMaxDeviceIdLength] = {};
    if (const int rc = manager->getPlaybackDevice(id))
        artc() << "getPlaybackDevice result" << fromBuffer(id) << rc;
    if (fromBuffer(id).isEmpty())
        return QString();
    char name[kMaxDeviceIdLength] = {};
    manager->getPlaybackDeviceInfo(id, name);
    return fromBuffer(name);
}

// Takes the id, the second half of an enumerated pair, while getRecordingDevice returns a name;
// the two are not interchangeable. True means the engine accepted the device.
bool rrARTCController::setRecordingDevice(const QString& deviceId)
{
    if (!m_rtcEngine) {
        artc() << "setRecordingDevice IRtcEngine null";
        return false;
    }
    AudioDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "setRecordingDevice IAudioDeviceManager null";
        return false;
    }
    artc() << QStringLiteral("setRecordingDevice deviceId=%1").arg(deviceId);
    char id[kMaxDeviceIdLength];
    toBuffer(deviceId, id);
    const int rc = manager->setRecordingDevice(id);
    artc() << "setRecordingDevice result" << deviceId << rc;
    return rc == 0;
}

// Expects an id from enumeratePlaybackDevices. It does not compare it with m_playbackDevices, so
// an unknown id is left for the engine to judge.
bool rrARTCController::setPlaybackDevice(const QString& deviceId)
{
    if (!m_rtcEngine) {
        artc() << "setPlaybackDevice IRtcEngine null";
        return false;
    }
    AudioDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "setPlaybackDevice IAudioDeviceManager null";
        return false;
    }
    artc() << QStringLiteral("setPlaybackDevice deviceId=%1").arg(deviceId);
    char id[kMaxDeviceIdLength];
    toBuffer(deviceId, id);
    const int rc = manager->setPlaybackDevice(id);
    artc() << "setPlaybackDevice result" << deviceId << rc;
    return rc == 0;
}

// With lookUp the id must be in the last enumeration, and the match becomes the remembered camera.
// Without it the remembered camera stays as it is; openLocalCamera calls it this way with
// m_cameraId itself.
bool rrARTCController::setLocalCamera(const QString& cameraId, bool lookUp)
{
    if (lookUp) {
        // Searches by id, the second of the pair, because two cameras of the same model can share
        // a name.
        auto found = std::find_if(m_videoDevices.cbegin(), m_videoDevices.cend(),
            [&](const QPair<QString, QString>& device) { return device.second == cameraId; });
        if (found == m_videoDevices.cend()) {
            artc() << QStringLiteral("未找到摄像头:%1").arg(cameraId);
            return false;
        }
        // Stored before the engine check, so a choice made without an engine returns false yet is
        // kept for a later openLocalCamera.
        m_cameraName = found->first;
        m_cameraId = found->second;
    }
    if (!m_rtcEngine) {
        artc() << "setVideoDevice IRtcEngine null";
        return false;
    }
    artc() << QStringLiteral("请求切换摄像头:%1").arg(m_cameraName);
    // Capture is switched on before the device is set; a failure here is logged and the device is
    // still tried.
    if (const int rc = m_rtcEngine->enableLocalVideo(true))
        artc() << "enableLocalVideo setLocalCamera fail" << rc;
    VideoDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "setVideoDevice IVideoDeviceManager null";
        return false;
    }
    char id[kMaxDeviceIdLength];
    toBuffer(cameraId, id);
    const int rc = manager->setDevice(id);
    artc() << "setVideoDevice result" << cameraId << rc;
    return rc == 0;
}

// Returns -1 for any failure, which keeps it apart from 0, a volume the device can really have.
int rrARTCController::getRecordingDeviceVolume()
{
    if (!m_rtcEngine) {
        artc() << "getRecordingDeviceVolume IRtcEngine null";
        return -1;
    }
    AudioDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "getRecordingDeviceVolume IAudioDeviceManager null";
        return -1;
    }
    int volume = 0;
    if (const int rc = manager->getRecordingDeviceVolume(&volume)) {
        artc() << "getRecordingDeviceVolume error" << volume << rc;
        return -1;
    }
    return volume;
}

bool rrARTCController::setRecordingDeviceVolume(int volume)
{
    // Volumes outside 0 to 255 are pulled to the nearest end: 300 becomes 255 and -5 becomes 0.
    // The log keeps both the request and the value used.
    const int clamped = qBound(0, volume, 255);
    artc() << QStringLiteral("setRecordingDeviceVolume：volumeOriginal=%1,volume=%2").arg(volume).arg(clamped);
    if (!m_rtcEngine) {
        artc() << "setRecordingDeviceVolume IRtcEngine null";
        return false;
    }
    AudioDevices manager(m_rtcEngine);
    if (!manager) {
        artc() << "setRecordingDeviceVolume IAudioDeviceManager null";
        return false;
    }
    artc() << "setRecordingDeviceVolume";
    const int rc = manager->setRecordingDeviceVolume(clamped);
    artc() << "setRecordingDeviceVolume result" << clamped << rc;
    return rc == 0;
}

// Scales the recorded signal through the engine and leaves the device volume of
// setRecordingDeviceVolume alone. The accepted range is 0 to 400.
bool rrARTCController::adjustRecordingSignalVolume(int volume)
{
    volume = qBound(0, volume, 400);
    // Follows the clamped value, so -10 also counts as muted. It is set before the engine check
    // and therefore records the request even when the method returns false.
    m_bMicMuted = volume == 0;
    if (!m_rtcEngine)
        return false;
    const int rc = m_rtcEngine->adjustRecordingSignalVolume(volume);
    if (rc != 0)
        artc() << "adjustRecordingSignalVolume error" << volume << rc;
    return rc == 0;
}

// Clamps to 0 to 100 and returns the result of the playback call; the extra loopback call made at
// zero does not affect it. Other volumes make no loopback call.
bool rrARTCController::adjustPlaybackSignalVolume(int volume)
{
    volume = qBound(0, volume, 100);
    if (!m_rtcEngine)
        return false;
    const int rc = m_rtcEngine->adjustPlaybackSignalVolume(volume);
    // Silence also reaches what the loopback capture would play back.
    if (volume == 0)
        m_rtcEngine->adjustLoopbackRecordingSignalVolume(0);
    if (rc != 0)
        artc() << "adjustPlaybackSignalVolume error" << volume << rc;
    return rc == 0;
}

// Sets the loopback level by itself, clamped to 0 to 100: 150 is sent as 100.
bool rrARTCController::adjustLoopbackRecordingSignalVolume(int volume)
{
    volume = qBound(0, volume, 100);
    if (!m_rtcEngine)
        return false;
    const int rc = m_rtcEngine->adjustLoopbackRecordingSignalVolume(volume);
    if (rc != 0)
        artc() << "adjustLoopbackRecordingSignalVolume error" << volume << rc;
    return rc == 0;
}

// Turns loopback capture on or off and reports whether the engine agreed; stopLoopbackRecording is
// the form for callers that need no answer.
bool rrARTCController::enableLoopbackRecording(bool bLoopback)
{
    artc() << QStringLiteral("enableLoopbackRecording：bLoopback=%1").arg(bLoopback ? 1 : 0);
    if (!m_rtcEngine)
        return false;
    const int rc = m_rtcEngine->enableLoopbackRecording(bLoopback, nullptr);
    artc() << "enableLoopbackRecording result" << bLoopback << rc;
    return rc == 0;
}

void rrARTCController::stopLoopbackRecording()
{
    if (m_rtcEngine)
        m_rtcEngine->enableLoopbackRecording(false, nullptr);
}

// Stops or resumes sending the local audio stream. It does not touch m_bMicMuted, which follows
// adjustRecordingSignalVolume instead.
bool rrARTCController::muteLocalAudioStream(bool bMute)
{
    artc() << QStringLiteral("muteLocalAudioStream：bMute=%1").arg(bMute ? 1 : 0);
    if (!m_rtcEngine)
        return false;
    const int rc = m_rtcEngine->muteLocalAudioStream(bMute);
    artc() << "muteLocalAudioStream result" << bMute << rc;
    return rc == 0;
}
