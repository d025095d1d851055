/*
 * Supplies the union-live object names and texts to the shared chooser, which does all the work,
 * and sets a starting size.
 */
#include "room/connectmic/RUnionLivePanel.h"

RUnionLivePanel::RUnionLivePanel(QWidget* parent)
    : RUnionChooserBase({ QStringLiteral("RUnionLivePanel"), QStringLiteral("RGuildLivePanel"),
                            QStringLiteral("pushButton_backToLiveOption"), QStringLiteral("pushButton_openUnionLive"),
                            QStringLiteral("开始直播") },
        parent)
{
    resize(392, 378);
}
