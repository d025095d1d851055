#include "web/rGlobalWidgetManager.h"

#include "activity/rActivityWebResultManager.h"
#include "activity/rChargeBoxResult.h"
#include "membership/rNobleMainWidget.h"
#include "rnetwork/RGlobalConfig.h"
#include "room/audience/rUserInfoPanelManager.h"
#include "web/RCefWidgetOSR.h"
#include "web/rBrowser.h"
#include "web/rServiceChatWidget.h"
#include "widgets/Arrival.h"
#include "widgets/MyMessageBox.h"
#include "widgets/Present.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRect>

namespace {

template <typename W> W* windowOnDemand(W*& member)
{
    if (!member) {
        member = new W(nullptr);
    }
    return member;
}

template <typename W> void deleteWindow(W*& member)
{
    if (member) {
        delete member;
        member = nullptr;
    }
}

} // namespace

rGlobalWidgetManager::rGlobalWidgetManager()
    : QObject(nullptr)
{
    // The message boxes of the lower floors open the customer-service chat kept here.
    MyMessageBox::setCustomerServiceOpener(
        [] { rGlobalWidgetManager::getInstance()->getServiceChatWidget()->openServiceChat(ServiceChatParam()); });
    // The activity hub opens its pages in the page popup of this floor.
    ActivityPageWindows windows;
    windows.createBrowser = [] { return new rBrowser(nullptr); };
    windows.loadUrl = [](QWidget* browser, const QString& url, bool isHalf) {
        static_cast<rBrowser*>(browser)->loadUrl(url, isHalf);
    };
    windows.showToast = [](QWidget* browser, const QString& text) { static_cast<rBrowser*>(browser)->showToast(text); };
    windows.openCefPage = [](const QString& url) { rGlobalWidgetManager::getInstance()->openActivityCefPage(url); };
    rActivityWebResultManager::setPageWindows(std::move(windows));
    // From now on the live manager's page requests reach the hub.
    rActivityWebResultManager::getInstance();
}

rGlobalWidgetManager::~rGlobalWidgetManager()
{
    // Normally release() has run. Windows can only be deleted while the
    // application object exists; after it they are left to the process exit.
    if (QCoreApplication::instance()) {
        deleteWindow(m_nobleMainWidget);
        deleteWindow(m_chargeBoxResult);
        deleteWindow(m_serviceChatWidget);
        delete m_activityCefPopup.data();
    }
}

rGlobalWidgetManager* rGlobalWidgetManager::getInstance()
{
    static rGlobalWidgetManager instance;
    return &instance;
}

rNobleMainWidget* rGlobalWidgetManager::getNobleMainWidget()
{
    return windowOnDemand(m_nobleMainWidget);
}

rChargeBoxResult* rGlobalWidgetManager::getChargeBoxResult()
{
    return windowOnDemand(m_chargeBoxResult);
}

rServiceChatWidget* rGlobalWidgetManager::getServiceChatWidget()
{
    return windowOnDemand(m_serviceChatWidget);
}

RCefWidgetOSR* rGlobalWidgetManager::activityCefPopup() const
{
    return static_cast<RCefWidgetOSR*>(m_activityCefPopup.data());
}

void rGlobalWidgetManager::openActivityCefPage(const QString& url)
{
    RCefWidgetOSR* popup = activityCefPopup();
    if (!popup) {
        popup = new RCefWidgetOSR(nullptr);
        popup->setMovable(true);
        // Named as the page popup it stands in for (the window switcher
        // shows it).
        popup->setWindowTitle(QStringLiteral("活动页面"));
        m_activityCefPopup = popup;
    }
    popup->resize(388, 729);
    // Drawn inside the main window the host is in, on top of its results
    // until closed (before a live, the home window, which it does not fit:
    // a window of its own beside it).
    peltra::arrive(popup);
    popup->loadUrl(url);
    // Inside a window the keys stay where the host is typing until the host
    // clicks the page; a window of its own was asked for at the host's
    // click, and takes them.
    if (popup->isWindow()) {
        peltra::present(popup);
    } else {
        popup->show();
    }
}

void rGlobalWidgetManager::release()
{
    rUserInfoPanelManager::getInstance()->closeAll();
    rActivityWebResultManager::getInstance()->releasePageWindows();
    deleteWindow(m_nobleMainWidget);
    deleteWindow(m_chargeBoxResult);
    deleteWindow(m_serviceChatWidget);
    delete m_activityCefPopup.data();
    qInfo().noquote() << QStringLiteral("销毁所有窗口");
}
