#pragma once

#include "imvex/RMsgItem.h"

#include <QString>

// A voice clip. The library downloads it to localPath; downloadState is then
// kLevelReady, or kLevelFailed.
class RVoiceItem : public RMsgItem
{
    Q_OBJECT

public:
    explicit RVoiceItem(QObject* parent = nullptr)
        : RMsgItem(kVoice, parent)
    { }

    int duration = 0; // whole seconds
    QString localPath;
    QString fileName;
    QString url;
    int downloadState = kLevelNone;
    QString format;
};
