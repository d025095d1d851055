/*
 * Carries the text of a message element as an RMsgItem of kind kText.
 */
#pragma once

#include "imvex/RMsgItem.h"

#include <QString>

class RTextItem : public RMsgItem
{
    Q_OBJECT

public:
    explicit RTextItem(const QString& text = QString(), QObject* parent = nullptr)
        : RMsgItem(kText, parent)
        , text(text)
    { }

    QString text;
};
