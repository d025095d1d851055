// Room red packets: the grab dialog of the configured skin opened from the
// red-packet box, and the result popup of a red packet's announcement.
#include "live/panel/RLivePanel.h"

#include "activity/rBonusCheckWidget.h"
#include "activity/rBonusCheckWidgetTigger.h"
#include "activity/rBonusResult.h"
#include "rglobal/RPublicConfigMgr.h"

int RLivePanel::redPacketSkin()
{
    return RPublicConfigMgr::getInstance()->getInfoByDefine(EPublicConfit_RedPacketSkin).configValue.toInt(nullptr, 10);
}

void RLivePanel::openBonusCheckWidget(QString redPacketId)
{
    // A new dialog replaces the previous one of its skin, shown or not.
    const int skin = redPacketSkin();
    if (skin == 1) {
        m_bonusCheck = QSharedPointer<rBonusCheckWidget>::create(nullptr);
        m_bonusCheck->requestDetail(redPacketId);
    } else if (skin == 2) {
        m_bonusCheckTigger = QSharedPointer<rBonusCheckWidgetTigger>::create(nullptr);
        m_bonusCheckTigger->requestDetail(redPacketId);
    }
}
