// The grab-red-packet dialog in its second skin: the same grab as
// rBonusCheckWidget (both are looks of rBonusCheckDialog) on its own form;
// the award page thanks the sender with a mention, and only closes when the
// signed-in user sent the packet.
#pragma once

#include "activity/rBonusCheckDialog.h"

class rBonusCheckWidgetTigger : public rBonusCheckDialog
{
    Q_OBJECT
public:
    explicit rBonusCheckWidgetTigger(QWidget* parent = nullptr);
};
