// Owner of the windows the client keeps exactly once and shares between many
// callers: the noble centre, the first-recharge box result and the
// customer-service chat. It also hands the activity hub the page popup and the
// browser-process popup the hub opens its pages in. Each is made on first request, without a parent, and
// all are deleted together by release() once the event loop has ended.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class RCefWidgetOSR;
class rChargeBoxResult;
class rNobleMainWidget;
class rServiceChatWidget;

class rGlobalWidgetManager : public QObject
{
    Q_OBJECT
public:
    static rGlobalWidgetManager* getInstance();
    ~rGlobalWidgetManager() override;

    rNobleMainWidget* getNobleMainWidget();
    rChargeBoxResult* getChargeBoxResult();
    rServiceChatWidget* getServiceChatWidget();
    // The activity hub's browser-process popup (388 x 729, centred on the
    // screen rectangle), made on first use and again after its page closed it.
    void openActivityCefPage(const QString& url);
    RCefWidgetOSR* activityCefPopup() const;

    // Closes every open user card, then deletes the windows made so far.
    void release();

private:
    rGlobalWidgetManager();

    rNobleMainWidget* m_nobleMainWidget = nullptr;
    rChargeBoxResult* m_chargeBoxResult = nullptr;
    rServiceChatWidget* m_serviceChatWidget = nullptr;
    // Deleted by its own page's close action too.
    QPointer<QWidget> m_activityCefPopup;
};
