// The RTC controller's audio devices and volumes.
#include "live/media/rrARTCController.h"

#include "rtc/IRtcEngine.h"

#include <QDebug>

#include <cstring>

using namespace agora::rtc;

namespace {

// The audio device manager of the engine, released when the holder goes.
class AudioDevices
{
public:
    explicit AudioDevices(IRtcEngine* engine)
    {
        if (engine && engine->queryInterface(InterfaceAudioDeviceManager, reinterpret_cast<void**>(&m_manager)) != 0)
            m_manager = nullptr;
    }
    ~AudioDevices()
    {
        if (m_manager)
            m_manager->release();
    }
    AudioDevices(const AudioDevices&) = delete;
    AudioDevices& operator=(const AudioDevices&) = delete;
    IAudioDeviceManager* operator->() const { return m_manager; }
    explicit operator bool() const { return m_manager != nullptr; }

private:
    IAudioDeviceManager* m_manager = nullptr;
};

QVector<QPair<QString, QString>> listOf(IDeviceCollection* list)
{
    QVector<QPair<QString, QString>> devices;
    if (!list)
        return devices;
    for (int i = 0; i < list->getCount(); ++i) {
        char name[kMaxDeviceIdLength] = {};
        char id[kMaxDeviceIdLength] = {};
        if (list->getDevice(i, name, id) == 0)
            devices.append({ QString::fromUtf8(name), QString::fromUtf8(id) });
    }
    list->release();
    return devices;
}

void toBuffer(const QString& text, char buffer[kMaxDeviceIdLength])
{
    std::memset(buffer, 0, kMaxDeviceIdLength);
    const QByteArray bytes = text.toUtf8().left(kMaxDeviceIdLength - 1);
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The name of the device in use, read through its id.
template <class GetId, class GetInfo> QString nameInUse(GetId getId, GetInfo getInfo)
{
    char id[kMaxDeviceIdLength] = {};
    char name[kMaxDeviceIdLength] = {};
    if (getId(id) != 0 || getInfo(id, name) != 0)
        return QString();
    return QString::fromUtf8(name);
}

} // namespace

QVector<QPair<QString, QString>> rrARTCController::enumeratePlaybackDevices()
{
    if (!ensureEngine())
        return {};
    AudioDevices devices(m_engine);
    return devices ? listOf(devices->enumeratePlaybackDevices()) : QVector<QPair<QString, QString>>();
}

QVector<QPair<QString, QString>> rrARTCController::enumerateRecordingDevices()
{
    if (!ensureEngine())
        return {};
    AudioDevices devices(m_engine);
    return devices ? listOf(devices->enumerateRecordingDevices()) : QVector<QPair<QString, QString>>();
}

QString rrARTCController::getPlaybackDevice()
{
    if (!ensureEngine())
        return QString();
    AudioDevices devices(m_engine);
    if (!devices)
        return QString();
    return nameInUse([&](char* id) { return devices->getPlaybackDevice(id); },
        [&](const char* id, char* name) { return devices->getPlaybackDeviceInfo(id, name); });
}

QString rrARTCController::getRecordingDevice()
{
    if (!ensureEngine())
        return QString();
    AudioDevices devices(m_engine);
    if (!devices)
        return QString();
    return nameInUse([&](char* id) { return devices->getRecordingDevice(id); },
        [&](const char* id, char* name) { return devices->getRecordingDeviceInfo(id, name); });
}

bool rrARTCController::setPlaybackDevice(const QString& deviceId)
{
    if (!ensureEngine())
        return false;
    AudioDevices devices(m_engine);
    char id[kMaxDeviceIdLength];
    toBuffer(deviceId, id);
    const bool ok = devices && devices->setPlaybackDevice(id) == 0;
    qInfo() << "[ARTC] setPlaybackDevice" << deviceId << ok;
    return ok;
}

bool rrARTCController::setRecordingDevice(const QString& deviceId)
{
    if (!ensureEngine())
        return false;
    AudioDevices devices(m_engine);
    char id[kMaxDeviceIdLength];
    toBuffer(deviceId, id);
    const bool ok = devices && devices->setRecordingDevice(id) == 0;
    qInfo() << "[ARTC] setRecordingDevice" << deviceId << ok;
    return ok;
}

bool rrARTCController::adjustPlaybackSignalVolume(int volume)
{
    volume = qBound(0, volume, 100);
    if (!ensureEngine())
        return false;
    const int rc = m_engine->adjustPlaybackSignalVolume(volume);
    if (rc != 0)
        qInfo() << "adjustPlaybackSignalVolume error" << volume << rc;
    return rc == 0;
}

bool rrARTCController::adjustRecordingSignalVolume(int volume)
{
    volume = qBound(0, volume, 400);
    if (!ensureEngine())
        return false;
    const int rc = m_engine->adjustRecordingSignalVolume(volume);
    if (rc != 0)
        qInfo() << "adjustRecordingSignalVolume error" << volume << rc;
    return rc == 0;
}

bool rrARTCController::adjustLoopbackRecordingSignalVolume(int volume)
{
    volume = qBound(0, volume, 100);
    if (!ensureEngine())
        return false;
    const int rc = m_engine->adjustLoopbackRecordingSignalVolume(volume);
    if (rc != 0)
        qInfo() << "adjustLoopbackRecordingSignalVolume error" << volume << rc;
    return rc == 0;
}
