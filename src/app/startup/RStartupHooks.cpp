#include "app/startup/RStartupHooks.h"

#include "activity/rActivityWebResultManager.h"
#include "activity/rChargeBoxResult.h"
#include "app/login/RLoginOutMgr.h"
#include "app/security/RSafeChatModeWidget.h"
#include "app/security/RSecurityNotices.h"
#include "app/security/rCertificationWidget.h"
#include "app/security/rChangePassWord.h"
#include "home/RHomeHooks.h"
#include "home/rPotentialUserListWidgetNew.h"
#include "im/msgcenter/RMessageItem.h"
#include "live/manager/RLiveMgr.h"
#include "live/manager/RLiveWindowHooks.h"
#include "membership/rNobleManager.h"
#include "room/audience/RReportUserWidget.h"
#include "room/chat/RChatList.h"
#include "room/chat/rChatWebContextMenu.h"
#include "room/effects/HornRandom.h"
#include "room/gift/RLoveCastleSendGiftWidget.h"
#include "room/gift/RLoveLetterSendGiftWidget.h"
#include "room/gift/RRoomShowGiftList.h"
#include "room/gift/panel/rGiftScroll.h"
#include "room/gift/rGiftManager.h"
#include "room/gift/rPropCard.h"
#include "rutility/RKeptFile.h"
#include "service/users/rPhoneBinding.h"
#include "service/users/rUserNotice.h"
#include "web/RCefBroadcastManager.h"
#include "web/RCefGiftPanel.h"
#include "web/RCefJson.h"
#include "web/RCefWidgetOSR.h"
#include "web/rGlobalWidgetManager.h"
#include "web/rReportBrowser.h"
#include "web/rServiceChatWidget.h"
#include "web/rTitleBrowser.h"
#include "web/rWebLobby.h"
#include "widgets/MyMessageBox.h"
#include "widgets/WidgetFlash.h"
#include "widgets/WindowPolicy.h"
#include <QJsonDocument>
#include <QSplitter>

namespace RStartupHooks {

namespace {

// The native dialogs the gift page opens: each a window of its own, freed on
// close, centred over the live panel once shown. Like the gift panel they
// belong to the live window; opened after it, they come up in front of it
// where the two overlap (on a small screen the panel is moved over the live
// window's middle).
template <typename Dialog> Dialog* openOwnWindow()
{
    auto* dialog = new Dialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

void installGiftDialogs(RCefGiftPanel::Natives& natives)
{
    natives.openHornChooser = [](const QString& giftId) {
        auto* chooser = openOwnWindow<HornRandom>();
        chooser->requestDefaultContent(giftId);
        RLiveMgr::getInstance()->centerOnLivePanel(chooser, 0);
    };
    natives.openLoveLetter = [](const QString& roomId, const QString& recvId) {
        auto* dialog = openOwnWindow<RLoveLetterSendGiftWidget>();
        dialog->showFor(roomId, recvId);
        RLiveMgr::getInstance()->centerOnLivePanel(dialog, 0);
    };
    natives.openLoveCastle = [](const QString& roomId, const QString& recvId) {
        auto* dialog = openOwnWindow<RLoveCastleSendGiftWidget>();
        dialog->showFor(roomId, recvId);
        RLiveMgr::getInstance()->centerOnLivePanel(dialog, 0);
    };
    natives.openPropCard = [](const QString& text, const QString& giftId) {
        auto* card = openOwnWindow<rPropCard>();
        card->setPropCard(text, giftId);
        RLiveMgr::getInstance()->centerOnLivePanel(card, 0);
    };
    // An invisibility card takes effect at once: no dialog to ask anything
    // (the card dialog would ask for customer service), the live room's toast
    // tells the outcome.
    natives.openInvisibleCard = [](const QString& giftId) { useInvisibleCard(giftId); };
}

} // namespace

RCefGiftPanel::Natives giftPanelNatives()
{
    RCefGiftPanel::Natives giftPanel;
    giftPanel.showBoxResult = [](const QString& giftId) {
        rGlobalWidgetManager::getInstance()->getChargeBoxResult()->showBoxResult(giftId);
    };
    giftPanel.openBox = [] { return rGiftManager::getInstance()->openBox(); };
    giftPanel.useLuckyBagHelper = [] { rGiftManager::getInstance()->useLuckyBagHelper(); };
    installGiftDialogs(giftPanel);
    return giftPanel;
}

void install()
{
    // Every window of the client follows one policy: placed clear of the
    // desktop's panels, stacked by what it is, drawn once mapped.
    peltra::installWindowPolicy();
    RLiveWindowHooks::SecurityNotices security;
    security.showConfirmWindows
        = [](const RProtoMsgPtr& msg) { RSecurityNotices::getInstance()->onShowConfirmWindows(msg); };
    security.showSafeModePopup
        = [](const RProtoMsgPtr& msg) { RSecurityNotices::getInstance()->showSafeModePopup(msg); };
    RLiveWindowHooks::setSecurityNotices(std::move(security));

    RLiveWindowHooks::PotentialUserWindow potential;
    potential.create = [] {
        QSharedPointer<rPotentialUserListWidgetNew> library(new rPotentialUserListWidgetNew(nullptr));
        // Without a parent (the process keeps it), it belongs to the home
        // window: above it, and to the tray with it.
        peltra::setOwnerWindow(library.data(), RLiveMgr::getInstance()->m_mainPanel);
        return library;
    };
    potential.requestList = [](rPotentialUserListWidgetNew* window) { window->requestList(); };
    RLiveWindowHooks::setPotentialUserWindow(std::move(potential));

    RLiveWindowHooks::HealthScoreWindow healthScore;
    healthScore.create = [] {
        QSharedPointer<rTitleBrowser> browser(new rTitleBrowser());
        browser->resize(375, 704);
        browser->setWindowTitle(QStringLiteral("主播健康分"));
        return browser;
    };
    healthScore.loadPage = [](rTitleBrowser* browser, const QString& url) { browser->loadPage(url); };
    RLiveWindowHooks::setHealthScoreWindow(std::move(healthScore));

    rPhoneBinding::setHook([] { rCertificationWidget::getInstance()->showWindow(); });
    // A kept file (account state, history, settings) that could not be written.
    RKeptFile::setNoticeHook([](const QString& text) {
        MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, false, QString());
    });

    RHomeHooks::Hooks home;
    home.logout = [] { return RLoginOutMgr::getInstance()->logout(); };
    home.createSafeChatMode = [] { RSafeChatModeWidget::getInstance(); };
    home.showChangePassword = [] { rChangePassWord::getInstance()->showWindow(); };
    home.showCertification = [] { rCertificationWidget::getInstance()->showWindow(); };
    RHomeHooks::setHooks(std::move(home));
    rGiftScroll::setChargeBoxResultHook(
        [](const QString& boxId) { rGlobalWidgetManager::getInstance()->getChargeBoxResult()->showBoxResult(boxId); });
    // The message centre's customer-service link, opened as from a report.
    RMessageItem::setServiceChatOpener([] {
        ServiceChatParam param;
        param.fromReport = true;
        rGlobalWidgetManager::getInstance()->getServiceChatWidget()->openServiceChat(param);
    });
    rNobleManager::setMainWidgetProvider([] { return rGlobalWidgetManager::getInstance()->getNobleMainWidget(); });

    WidgetFlash::setActivityLookup([](const QString& name) {
        rActivityWebResultManager* activity = rActivityWebResultManager::getInstance();
        return WidgetFlash::ActivitySource { activity->getFlashCachePath(name), activity->getFlashUrl(name) };
    });

    RRoomShowGiftList::PageViewHook giftList;
    giftList.create = [](QWidget* parent) -> QWidget* { return new RCefWidgetOSR(parent); };
    giftList.loadUrl = [](QWidget* view, const QString& url) {
        if (auto* page = qobject_cast<RCefWidgetAbstract*>(view)) {
            page->loadUrl(url);
        }
    };
    giftList.setWindowFlags = [](QWidget* view, int flags) {
        if (auto* page = qobject_cast<RCefWidgetAbstract*>(view)) {
            page->setCefWindowFlags(flags);
        }
    };
    giftList.onPageCall = [](QWidget* view, const QString& funcName, std::function<void(const QJsonObject&)> handler) {
        auto* page = qobject_cast<RCefWidgetAbstract*>(view);
        if (!page) {
            return;
        }
        RCefBroadcastManager::getInstance()->registerHandler(
            funcName, page, [handler](const Json::Value& message, RCefWidgetAbstract*) {
                handler(QJsonDocument::fromJson(RCefJson::compact(RCefJson::param(message)).toUtf8()).object());
            });
    };
    giftList.setShape = [](QWidget* view, const QRegion& shape) {
        if (auto* page = qobject_cast<RCefWidgetAbstract*>(view)) {
            page->setRemoteShape(shape);
        }
    };
    giftList.setOwner = [](QWidget* view, quint64 owner) {
        if (auto* page = qobject_cast<RCefWidgetAbstract*>(view)) {
            page->setCefWindowOwner(owner);
        }
    };
    giftList.onShownOnScreen = [](QWidget* view, std::function<void()> handler) {
        if (auto* page = qobject_cast<RCefWidgetAbstract*>(view)) {
            QObject::connect(page, &RCefWidgetAbstract::sigRemoteOnScreen, page,
                [handler](const QByteArray&, RCefWidgetAbstract*) { handler(); });
        }
    };
    RRoomShowGiftList::setPageViewHook(std::move(giftList));

    RChatList::setChatWebMaker([](QSplitter* splitter, const QString& objectName) {
        auto* view = new rWebLobby(splitter);
        view->setObjectName(objectName);
        splitter->insertWidget(0, view);
        return view;
    });

    // The gift service opens the web gift panel; a first-recharge box opened
    // from the panel shows its result in the one result window.
    RCefGiftPanel::installGiftServiceHooks();
    RCefGiftPanel::setNatives(giftPanelNatives());

    // The report dialog: opened from the chat's user menu, with its rules
    // page in a web window of its own.
    RReportUserWidget::RulesPageHook rulesPage;
    rulesPage.create = []() -> QWidget* { return new rReportBrowser(nullptr); };
    rulesPage.open = [](QWidget* window, const QString& url) {
        if (auto* browser = qobject_cast<rReportBrowser*>(window)) {
            browser->setPageBackground(Qt::white);
            browser->setPageWidth(444);
            browser->loadUrl(url, false);
        }
    };
    RReportUserWidget::setRulesPageHook(std::move(rulesPage));
    rChatWebContextMenu::setReportOpener([](const QString& userId, const QString& userName, int source) {
        RReportUserWidget::getInstance()->showReport(userId, userName, source);
    });

    rUserNotice::setHook([](const QString& title, const QString& text) {
        MyMessageBox::showMessage(nullptr, title, text, false, QString());
    });
}

} // namespace RStartupHooks
