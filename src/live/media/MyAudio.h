// The player's sound output: 16-bit PCM pushed into a QAudioOutput.
#pragma once

#include <QObject>

class QAudioOutput;
class QIODevice;

class MyAudio : public QObject
{
public:
    MyAudio();
    ~MyAudio() override;

    void setFormat(int sampleRate, int channelCount);
    // Opens the default output in push mode; false when there is no device
    // or it refuses the format (nothing is open then).
    bool openOutput();
    void closeOutput();
    bool isOpen() const { return m_device != nullptr; }
    // Free bytes of the output's buffer; *isEmpty tells whether it is all free.
    int bytesFree(bool* isEmpty) const;
    bool write(const char* data, int len);
    // false suspends the output, true resumes it.
    void setPlaying(bool playing);

    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channelCount; }

private:
    int m_sampleRate = 48000;
    int m_channelCount = 2;
    int m_sampleSize = 16;
    QAudioOutput* m_output = nullptr;
    QIODevice* m_device = nullptr;
};
