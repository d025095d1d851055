#pragma once

#include <QObject>

// One element of an IM message. The kinds are told apart by itemType (or by
// qobject_cast to the subclasses); the message owns its items.
class RMsgItem : public QObject
{
    Q_OBJECT

public:
    enum ItemType {
        kText = 0,
        kImage = 1,
        kVoice = 2,
        kCustom = 3,
        kFace = 6,
    };

    // Download state of image and voice items.
    enum Level {
        kLevelNone = 0,
        kLevelLoading = 1,
        kLevelReady = 2,
        kLevelFailed = 3,
    };

    explicit RMsgItem(int type, QObject* parent = nullptr)
        : QObject(parent)
        , itemType(type)
    { }

    const int itemType;

signals:
    // A field changed after the message was delivered (a download finished).
    void sigItemUpdated();
};
