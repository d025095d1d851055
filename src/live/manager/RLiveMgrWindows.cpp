// The live manager's own windows: made on first use and released when the
// application quits, before the application object goes.
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveWindowHooks.h"

#include <QCoreApplication>
#include <QDebug>

void RLiveMgr::showHealthScorePage(const QString& url)
{
    if (url.isEmpty()) {
        return;
    }
    const RLiveWindowHooks::HealthScoreWindow& hook = RLiveWindowHooks::healthScoreWindow();
    if (!hook.create) {
        qWarning().noquote() << "health-score page requested, but no page window is registered";
        return;
    }
    if (!m_healthScoreBrowser) {
        m_healthScoreBrowser = hook.create();
        if (!m_healthScoreBrowser) {
            return;
        }
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { m_healthScoreBrowser.reset(); });
    }
    hook.loadPage(m_healthScoreBrowser.data(), url);
}
