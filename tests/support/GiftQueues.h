// The live window's two queues of gift animations: the one of the whole
// window, in its effects overlay, and the one over the middle of the room.
#pragma once

#include "live/panel/RLivePanel.h"
#include "room/gift/rFlashManager.h"
#include "widgets/WindowOverlay.h"

namespace peltra::test {

inline rFlashManager* windowGiftQueue(RLivePanel* panel)
{
    QWidget* effects = peltra::overlayLayer(panel, peltra::OverlayKind::Effects);
    for (rFlashManager* queue : panel->findChildren<rFlashManager*>()) {
        if (queue->parentWidget() == effects && !queue->isWindow()) {
            return queue;
        }
    }
    return nullptr;
}

inline rFlashManager* midGiftQueue(RLivePanel* panel)
{
    const QList<rFlashManager*> queues
        = panel->ui.widget_mid->findChildren<rFlashManager*>(QString(), Qt::FindDirectChildrenOnly);
    return queues.isEmpty() ? nullptr : queues.first();
}

} // namespace peltra::test
