#pragma once

#include "imvex/RMsgItem.h"

// One small emoticon, by its index in the client's face table.
class RFaceItem : public RMsgItem
{
    Q_OBJECT

public:
    explicit RFaceItem(int faceIndex = 0, QObject* parent = nullptr)
        : RMsgItem(kFace, parent)
        , faceIndex(faceIndex)
    { }

    int faceIndex;
};
