// Rows of the home window's potential-user list: a small round head, nickname
// and id, the tier line with its icon over a faint tier tint; a click opens
// the user's card.
#pragma once

#include "home/RPotentialUserRowDelegate.h"

class RNewPotentialUserDelegate : public RPotentialUserRowDelegate
{
    Q_OBJECT

public:
    explicit RNewPotentialUserDelegate(QObject* parent = nullptr);
    ~RNewPotentialUserDelegate() override;

    static constexpr int kRowWidth = 325;
    static constexpr int kRowHeight = 60;
    // The click area, as wide as the live room's rows.
    static constexpr int kHitWidth = 470;
    static constexpr int kHitHeight = 88;
};
