/*
 * Puts the engine's device lists, selections and parameters behind the small interfaces that
 * queryInterface hands out. The managers keep no device state of their own: they turn fixed-size
 * char buffers into QStrings, call the engine, and write its answers back into the caller's
 * buffers. An enumeration is a copy of the list made at that moment and doesn't change afterwards.
 * The objects are made with new and end with their own release, and the managers hold a plain
 * pointer to the engine, so they must not be used after it is gone.
 */
#include "rtc/SimulatedDeviceManagers.h"

#include "rtc/SimulatedRtcEngine.h"

#include <cstring>

namespace agora::rtc {

namespace {

// Fills the whole buffer, which must really have kMaxDeviceIdLength bytes. At most 511 bytes of
// text are copied, so the last byte stays zero and the result is terminated even for a longer
// name.
void copyText(const QString& text, char buffer[kMaxDeviceIdLength])
{
    std::memset(buffer, 0, kMaxDeviceIdLength);
    const QByteArray bytes = text.toUtf8().left(kMaxDeviceIdLength - 1);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
}

QString fromBuffer(const char* buffer)
{
    // A null pointer becomes an empty id, which matches no simulated device, so the set calls
    // answer with an invalid argument.
    if (!buffer) {
        return QString();
    }
    // strnlen stops at the buffer's size, so an id without a terminating zero isn't read past its
    // end.
    return QString::fromUtf8(buffer, int(strnlen(buffer, kMaxDeviceIdLength)));
}

// Owns its copy of the list: an index stays valid for the life of the collection even if the
// camera is removed in between.
class SimDeviceCollection final : public IDeviceCollection
{
public:
    explicit SimDeviceCollection(QList<SimulatedRtcEngine::Device> devices)
        : m_devices(std::move(devices))
    { }

    int getCount() override { return int(m_devices.size()); }

    int getDevice(int index, char deviceName[kMaxDeviceIdLength], char deviceId[kMaxDeviceIdLength]) override
    {
        // Checked before anything is written, so a refused call leaves both buffers as they were.
        if (!deviceName || !deviceId || index < 0 || index >= m_devices.size()) {
            return -ErrInvalidArgument;
        }
        copyText(m_devices[index].name, deviceName);
        copyText(m_devices[index].id, deviceId);
        return 0;
    }

    // The object deletes itself, so it must come from new, be released once and not be touched
    // afterwards.
    void release() override { delete this; }

private:
    QList<SimulatedRtcEngine::Device> m_devices;
};

// Playback and recording share the helpers current and info, which take the device type; the
// engine does the checking and logging of a selection.
class SimAudioDeviceManager final : public IAudioDeviceManager
{
public:
    explicit SimAudioDeviceManager(SimulatedRtcEngine* engine)
        : m_engine(engine)
    { }

    IDeviceCollection* enumeratePlaybackDevices() override
    {
        return new SimDeviceCollection(m_engine->devices(DevicePlayout));
    }
    IDeviceCollection* enumerateRecordingDevices() override
    {
        return new SimDeviceCollection(m_engine->devices(DeviceRecording));
    }
    int setPlaybackDevice(const char deviceId[kMaxDeviceIdLength]) override
    {
        return m_engine->selectDevice(DevicePlayout, fromBuffer(deviceId));
    }
    int getPlaybackDevice(char deviceId[kMaxDeviceIdLength]) override { return current(DevicePlayout, deviceId); }
    int getPlaybackDeviceInfo(const char deviceId[kMaxDeviceIdLength], char deviceName[kMaxDeviceIdLength]) override
    {
        return info(DevicePlayout, deviceId, deviceName);
    }
    int setRecordingDevice(const char deviceId[kMaxDeviceIdLength]) override
    {
        return m_engine->selectDevice(DeviceRecording, fromBuffer(deviceId));
    }
    int getRecordingDevice(char deviceId[kMaxDeviceIdLength]) override { return current(DeviceRecording, deviceId); }
    int getRecordingDeviceInfo(const char deviceId[kMaxDeviceIdLength], char deviceName[kMaxDeviceIdLength]) override
    {
        return info(DeviceRecording, deviceId, deviceName);
    }
    int setRecordingDeviceVolume(int volume) override { return m_engine->setRecordingDeviceVolume(volume); }
    int getRecordingDeviceVolume(int* volume) override
    {
        if (!volume) {
            return -ErrInvalidArgument;
        }
        *volume = m_engine->recordingDeviceVolume();
        return 0;
    }
    void release() override { delete this; }

private:
    // Writes the id of the selected device, not its name; info turns an id into a name.
    int current(int type, char deviceId[kMaxDeviceIdLength])
    {
        if (!deviceId) {
            return -ErrInvalidArgument;
        }
        copyText(m_engine->selectedDevice(type), deviceId);
        return 0;
    }

    // Looks the id up among the devices present now, so it also works for one that isn't selected.
    int info(int type, const char deviceId[kMaxDeviceIdLength], char deviceName[kMaxDeviceIdLength])
    {
        if (!deviceName) {
            return -ErrInvalidArgument;
        }
        const QString id = fromBuffer(deviceId);
        for (const SimulatedRtcEngine::Device& device : m_engine->devices(type)) {
            if (device.id == id) {
                copyText(device.name, deviceName);
                return 0;
            }
        }
        // An unknown id leaves an empty name, so a caller that ignores the error code doesn't read
        // old text.
        copyText(QString(), deviceName);
        return -ErrInvalidArgument;
    }

    SimulatedRtcEngine* m_engine;
};

class SimVideoDeviceManager final : public IVideoDeviceManager
{
public:
    explicit SimVideoDeviceManager(SimulatedRtcEngine* engine)
        : m_engine(engine)
    { }

    IDeviceCollection* enumerateVideoDevices() override
    {
        return new SimDeviceCollection(m_engine->devices(DeviceVideoCapture));
    }
    int setDevice(const char deviceId[kMaxDeviceIdLength]) override
    {
        return m_engine->selectDevice(DeviceVideoCapture, fromBuffer(deviceId));
    }
    // While the camera is absent the engine reports an empty id, so this succeeds with an empty
    // string instead of failing.
    int getDevice(char deviceId[kMaxDeviceIdLength]) override
    {
        if (!deviceId) {
            return -ErrInvalidArgument;
        }
        copyText(m_engine->selectedDevice(DeviceVideoCapture), deviceId);
        return 0;
    }
    void release() override { delete this; }

private:
    SimulatedRtcEngine* m_engine;
};

class SimParameter final : public IRtcEngineParameter
{
public:
    explicit SimParameter(SimulatedRtcEngine* engine)
        : m_engine(engine)
    { }
    // Null is passed on as it is; the engine treats it as empty text and refuses it.
    int setParameters(const char* parameters) override { return m_engine->setParameters(parameters); }
    void release() override { delete this; }

private:
    SimulatedRtcEngine* m_engine;
};

} // namespace

// The caller owns the result and ends it with release; the same holds for the two functions below.
IAudioDeviceManager* makeSimulatedAudioDeviceManager(SimulatedRtcEngine* engine)
{
    return new SimAudioDeviceManager(engine);
}

IVideoDeviceManager* makeSimulatedVideoDeviceManager(SimulatedRtcEngine* engine)
{
    return new SimVideoDeviceManager(engine);
}

IRtcEngineParameter* makeSimulatedParameterInterface(SimulatedRtcEngine* engine)
{
    return new SimParameter(engine);
}

} // namespace agora::rtc
