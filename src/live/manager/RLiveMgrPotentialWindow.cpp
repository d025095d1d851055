// The live manager's potential-user information library window.
#include "live/manager/RLiveMgr.h"

#include "home/rPotentialUserListWidgetNew.h"

#include <QCoreApplication>

void RLiveMgr::getPotentialUserListWidget()
{
    if (!m_potentialUserWidget) {
        m_potentialUserWidget.reset(new rPotentialUserListWidgetNew(nullptr));
        // The manager outlives the application object; its window must not.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_potentialUserWidget.reset(); });
        }
    }
    m_potentialUserWidget->requestList();
}
