// The live manager's own windows: made on first use and released when the
// application quits, before the application object goes.
#include "live/manager/RLiveMgr.h"

#include "web/rTitleBrowser.h"

#include <QCoreApplication>

void RLiveMgr::showHealthScorePage(const QString& url)
{
    if (url.isEmpty()) {
        return;
    }
    if (!m_healthScoreBrowser) {
        m_healthScoreBrowser.reset(new rTitleBrowser());
        m_healthScoreBrowser->resize(375, 704);
        m_healthScoreBrowser->setWindowTitle(QStringLiteral("主播健康分"));
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { m_healthScoreBrowser.reset(); });
    }
    m_healthScoreBrowser->loadPage(url);
}
