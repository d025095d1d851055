// The live manager's potential-user information library window.
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveWindowHooks.h"

#include <QCoreApplication>
#include <QDebug>

void RLiveMgr::getPotentialUserListWidget()
{
    const RLiveWindowHooks::PotentialUserWindow& hook = RLiveWindowHooks::potentialUserWindow();
    if (!hook.create) {
        qWarning().noquote() << "potential-user window requested, but no window is registered";
        return;
    }
    if (!m_potentialUserWidget) {
        m_potentialUserWidget = hook.create();
        if (!m_potentialUserWidget) {
            return;
        }
        // The manager outlives the application object; its window must not.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            connect(app, &QCoreApplication::aboutToQuit, this, [this] { m_potentialUserWidget.reset(); });
        }
    }
    hook.requestList(m_potentialUserWidget.data());
}
