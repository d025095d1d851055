// Rows of the live room's potential-user list: head image, nickname and id,
// the tier line with its icon over a faint tier tint; a click opens the card.
#pragma once

#include "home/RPotentialUserRowDelegate.h"

class RPotentialUserDelegate : public RPotentialUserRowDelegate
{
    Q_OBJECT

public:
    explicit RPotentialUserDelegate(QObject* parent = nullptr);
    ~RPotentialUserDelegate() override;

    static constexpr int kRowWidth = 470;
    static constexpr int kRowHeight = 88;
};
