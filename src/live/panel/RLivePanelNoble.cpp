// The live window opens the noble centre: at the level the live manager asks
// for, and at the user's own level from the noble button of the info strip.
#include "live/panel/RLivePanel.h"

#include "live/manager/RLiveMgr.h"
#include "membership/rNobleManager.h"
#include "widgets/QMyButton.h"

void RLivePanel::initNobleConnections()
{
    connect(RLiveMgr::getInstance(), &RLiveMgr::sigOpenNobleIntroduce, this,
        [](int level, bool pay) { rNobleManager::openNobleMainWidget(level, pay); });
    connect(&m_nobilityButton, &QPushButton::clicked, this, [] { rNobleManager::openNobleMainWidget(0, false); });
}
