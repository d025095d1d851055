/*
 * Wraps a push-mode QAudioOutput: the format is set first, openOutput() then starts the device,
 * and write() hands it PCM. The two pointers live and die together, and closeOutput() resets both.
 */
#include "live/media/MyAudio.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QDebug>

MyAudio::MyAudio() = default;

MyAudio::~MyAudio()
{
    closeOutput();
}

void MyAudio::setFormat(int sampleRate, int channelCount)
{
    // Takes effect at the next openOutput(); an output already open keeps its format.
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
}

bool MyAudio::openOutput()
{
    // A second open replaces the first output instead of leaking it.
    closeOutput();
    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setSampleSize(m_sampleSize);
    format.setChannelCount(m_channelCount);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull() || !device.isFormatSupported(format)) {
        qInfo() << "ffplayer no audio output for" << m_sampleRate << m_channelCount;
        return false;
    }
    m_output = new QAudioOutput(device, format);
    // The returned device belongs to the output, so it is not deleted separately.
    m_device = m_output->start();
    if (!m_device || m_output->error() != QAudio::NoError) {
        qInfo() << "ffplayer audio output failed" << m_output->error();
        closeOutput();
        return false;
    }
    return true;
}

void MyAudio::closeOutput()
{
    if (m_output) {
        m_output->stop();
        delete m_output;
        m_output = nullptr;
    }
    // Deleting the output destroyed this device; null makes write() and isOpen() see that.
    m_device = nullptr;
}

int MyAudio::bytesFree(bool* isEmpty) const
{
    if (isEmpty)
        *isEmpty = false;
    if (!m_output)
        return 0;
    const int free = m_output->bytesFree();
    if (isEmpty)
        *isEmpty = free == m_output->bufferSize();
    return free;
}

bool MyAudio::write(const char* data, int len)
{
    // Without an open output the data is dropped and false returned.
    if (!data || len <= 0 || !m_device)
        return false;
    m_device->write(data, len);
    return true;
}

void MyAudio::setPlaying(bool playing)
{
    if (!m_output)
        return;
    if (playing)
        m_output->resume();
    else
        m_output->suspend();
}
