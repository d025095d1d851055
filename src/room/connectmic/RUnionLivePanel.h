// The union-live chooser: the anchor picks a union and one of its channels
// before a union live ("开始直播"), or goes back to the live options.
#pragma once

#include "room/connectmic/RUnionChooserBase.h"

class RUnionLivePanel : public RUnionChooserBase
{
    Q_OBJECT
public:
    explicit RUnionLivePanel(QWidget* parent = nullptr);
};
