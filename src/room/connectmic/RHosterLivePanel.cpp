/*
 * Hands its names and the enter button's caption to the chooser base, adding just a fixed size of
 * 369 by 370.
 */
#include "room/connectmic/RHosterLivePanel.h"

RHosterLivePanel::RHosterLivePanel(QWidget* parent)
    : RUnionChooserBase({ QStringLiteral("RHosterLivePanel"), QStringLiteral("RHosterLivePanel"),
                            QStringLiteral("pushButton_hosterGoBack"), QStringLiteral("pushButton_hosterJoinRoom"),
                            QStringLiteral("进入直播间") },
        parent)
{
    setFixedSize(369, 370);
}
