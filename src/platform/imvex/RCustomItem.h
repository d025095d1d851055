#pragma once

#include "imvex/RMsgItem.h"

#include <QString>

// Application data: payload (data), displayText (description) and kindTag
// (extension), carried unchanged.
class RCustomItem : public RMsgItem
{
    Q_OBJECT

public:
    explicit RCustomItem(const QString& payload = QString(), const QString& displayText = QString(),
        const QString& kindTag = QString(), QObject* parent = nullptr)
        : RMsgItem(kCustom, parent)
        , payload(payload)
        , displayText(displayText)
        , kindTag(kindTag)
    { }

    QString payload;
    QString displayText;
    QString kindTag;
};
