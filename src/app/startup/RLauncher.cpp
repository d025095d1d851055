#include "app/startup/RLauncher.h"

#include "app/login/RLoginWidget.h"
#include "app/security/RSecurityNotices.h"
#include "home/rMainPanel.h"
#include "live/manager/RLiveMgr.h"
#include "live/panel/RLivePanel.h"
#include "rnetwork/RLocalClientInterceptor.h"
#include "rnetwork/RWebStore.h"
#include "service/requests/ActivityCmd.h"
#include "widgets/FrameLess.h"
#include "widgets/RFirstExposure.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSharedPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
QSharedPointer<RLauncher> s_owner;
RLauncher* s_launcher = nullptr;

// The web views' page loads to the embedded server carry the client's token,
// and their cookies and storage go to the client's own store in the run
// folder (the browser-view processes have theirs). Asking for the web
// engine's profile starts the whole web engine, which the login window (no
// web view) need not wait for: it comes once the login window is on screen,
// and at the latest before the windows with web views.
void installPageTokens()
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    webstore::useFolder(profile, webstore::clientFolder(QDir::currentPath()));
    RLocalClientInterceptor::installOn(profile);
}
} // namespace

RLauncher* RLauncher::getInstance()
{
    if (!s_launcher) {
        s_owner = QSharedPointer<RLauncher>(new RLauncher(), &QObject::deleteLater);
        s_launcher = s_owner.data();
    }
    return s_launcher;
}

RLauncher::RLauncher() = default;

RLauncher::~RLauncher() = default;

void RLauncher::sltStart()
{
    if (m_started) {
        return;
    }
    m_started = true;
    m_loginWidget = new RLoginWidget(nullptr);
    m_loginWidget->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_loginWidget, &RLoginWidget::sigLoginFinished, this, &RLauncher::onLoginFinished, Qt::QueuedConnection);
    m_loginWidget->show();
    afterLoginShown(installPageTokens);
}

void RLauncher::afterLoginShown(std::function<void()> task)
{
    RFirstExposure::whenExposed(m_loginWidget.data(), std::move(task));
}

void RLauncher::onLoginFinished(bool isSuccess)
{
    if (!isSuccess) {
        return;
    }
    installPageTokens();
    ActivityCmd_getActivityPopupBox();
    if (m_loginWidget) {
        m_loginWidget->close();
    }
    auto* home = new rMainPanel(nullptr);
    // The chat safe-mode chooser listens from the home window on.
    RSecurityNotices::getInstance()->connectBroadcasts();
    home->setAttribute(Qt::WA_DeleteOnClose);
    home->show();
    auto* panel = new RLivePanel(nullptr);
    new FrameLess(panel);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->hide();
    RLiveMgr::getInstance()->updateTrayTip();
    // The two windows are never closed for good while the program runs; they
    // go when it ends, before the web engine's profile is released (their web
    // pages must be gone by then).
    const QPointer<QWidget> homeWindow(home);
    const QPointer<QWidget> liveWindow(panel);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [homeWindow, liveWindow] {
        delete liveWindow.data();
        delete homeWindow.data();
        // The pages of the other windows' web views (popups, browsers) go
        // too; their windows may belong to objects that end later.
        QList<QPointer<QWebEnginePage>> pages;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* view = qobject_cast<QWebEngineView*>(widget)) {
                pages << view->findChild<QWebEnginePage*>(QString(), Qt::FindDirectChildrenOnly);
            }
        }
        for (const QPointer<QWebEnginePage>& page : qAsConst(pages)) {
            delete page.data();
        }
    });
}
