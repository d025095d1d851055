// The grab-red-packet dialog: the closed red packet with its sender, blessing
// and open button (following the anchor first when the packet asks for it),
// then the award page with a thanks line for the room chat. Made per red
// packet by the live window; shown once the detail has arrived. This is the
// first look of rBonusCheckDialog, which does the grab.
#pragma once

#include "activity/rBonusCheckDialog.h"

class rBonusCheckWidget : public rBonusCheckDialog
{
    Q_OBJECT
public:
    explicit rBonusCheckWidget(QWidget* parent = nullptr);
};
