// The host's channel chooser: the host picks a union and one of its channels
// and enters it ("进入直播间"), or goes back.
#pragma once

#include "room/connectmic/RUnionChooserBase.h"

class RHosterLivePanel : public RUnionChooserBase
{
    Q_OBJECT
public:
    explicit RHosterLivePanel(QWidget* parent = nullptr);
};
