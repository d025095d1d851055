#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// One speech-to-text result, handed from the poller to the voice bubbles.
struct VoiceResult
{
    QString taskId;
    // 3 text ready, 2 failed, 0 nothing recognised, other values still
    // working; -1 when the service gave none.
    int status = -1;
    QString message;
    // The client gave up waiting for the task.
    bool timeout = false;
};

Q_DECLARE_METATYPE(VoiceResult)
using VoiceResultMap = QMap<QString, VoiceResult>;
Q_DECLARE_METATYPE(VoiceResultMap)
