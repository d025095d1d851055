/*
 * Opens activity pages and result popups for the live room, and asks the server for the data
 * behind them. Each rain request stores its result by kind, fills the matching model in RLiveMgr
 * and only then shows the popup, which reads the stored result back. Popups are made on first use
 * and held through QPointer, so one that has been deleted reads as null and is made again.
 * Heartbeat tasks wait in a queue and are shown one at a time, each removal bringing up the next.
 * Pages are built through callbacks given to setPageWindows; without them no page popup opens.
 * Async replies hold the manager through a QPointer and check it before touching its members.
 */
#include "activity/rActivityWebResultManager.h"

#include "activity/ActivityRainDataModel.h"
#include "activity/HeartBeatSignals.h"
#include "activity/rActivityRainObtainWidget.h"
#include "activity/rActivityRainPopups.h"
#include "activity/rActivityWebResult.h"
#include "activity/rAnnualEvent.h"
#include "activity/rFaildWidget.h"
#include "live/manager/RLiveMgr.h"
#include "records/RedEnvelopeRainDataModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "rutility/RUrlCodec.h"
#include "service/ConfigValue.h"
#include "service/images/RCachePath.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/requests/ActivityRainCmd.h"
#include "service/requests/HongBaoRainCmd.h"
#include "service/requests/MyCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "widgets/Arrival.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <utility>

namespace {

// One set of callbacks for the whole process, made on first use. It is kept outside the manager,
// so it can be filled before the manager exists.
ActivityPageWindows& pageWindows()
{
    static ActivityPageWindows windows;
    return windows;
}

// The live window, which these popups open over, as it is now; when it is not
// on the screen (a page opened from the home window before any live), the
// main window the host is in: not the record of a place the live window had
// or never had.
QRect liveWindowRect()
{
    return peltra::openingArea(RLiveMgr::getInstance()->m_livePanel);
}

} // namespace

// Connects the two browser signals of the live manager, so whoever emits them there opens a page
// here without knowing this class.
rActivityWebResultManager::rActivityWebResultManager(QObject* parent)
    : QObject(parent)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    connect(mgr, &RLiveMgr::sigOpenBrowser, this, &rActivityWebResultManager::sltOpenBrowser);
    connect(mgr, &RLiveMgr::sigOpenBrowserSetWidth, this, &rActivityWebResultManager::sltOpenBrowserSetWidth);
}

rActivityWebResultManager::~rActivityWebResultManager()
{
    // Widgets can only be deleted while the application object exists; after
    // it they are left to the process exit.
    if (QCoreApplication::instance()) {
        releasePageWindows();
    }
}

// Replaces all the callbacks at once. createBrowser and loadUrl are both needed before any page
// popup is made; showToast and openCefPage are optional and tested where they are used.
void rActivityWebResultManager::setPageWindows(ActivityPageWindows windows)
{
    pageWindows() = std::move(windows);
}

// The popups are created without a parent, so no other widget is given them to delete when they
// are made. Deleting a null pointer does nothing, which covers popups that were never opened or
// are already gone.
void rActivityWebResultManager::releasePageWindows()
{
    delete m_browser.data();
    m_browser = nullptr;
    delete m_arrivedPage.data();
    delete m_annualEvent.data();
    delete m_textResult.data();
    delete m_rainMissWidget.data();
    delete m_webResult1.data();
    delete m_webResult2.data();
    delete m_rainObtainWidget.data();
    delete m_faildWidget.data();
}

// Makes a new window on every call, unlike openBrowserPage, which reuses the ones it has. Several
// of these pages can therefore be open together.
void rActivityWebResultManager::openActivityWeb(QString url, bool isHalf, bool centre)
{
    qInfo().noquote() << "openActivityWeb: url = " << url;
    const ActivityPageWindows& windows = pageWindows();
    if (!windows.createBrowser || !windows.loadUrl) {
        qInfo() << "rActivityWebResultManager: no page window in this client";
        return;
    }
    QWidget* browser = windows.createBrowser();
    if (!browser) {
        return;
    }
    browser->resize(388, browser->height());
    // Closing the page deletes it, and its QPointer in m_openedPages then turns null. The null
    // entries are cleared out just before the next page is added, so the list does not grow with
    // closed pages.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    // It comes with a rain's award, whatever the host is doing, and waits
    // for its close: among the results of the main window the host is in
    // (wherever centre asks for), beneath what the host has open; the keys
    // stay where they are. It shows once its page has loaded.
    Q_UNUSED(centre);
    peltra::arrive(browser);
    m_openedPages.removeAll(QPointer<QWidget>());
    m_openedPages.append(browser);
    windows.loadUrl(browser, url, isHalf);
}

rAnnualEvent* rActivityWebResultManager::annualEvent() const
{
    return m_annualEvent.data();
}

rActivityTextResult* rActivityWebResultManager::textResult() const
{
    return m_textResult.data();
}

rActivityRainMissWidget* rActivityWebResultManager::rainMissWidget() const
{
    return m_rainMissWidget.data();
}

// Only hands the data to the widget. Putting it on screen is left to showActivityWidget(4), which
// uses the same widget and so finds the data already set.
void rActivityWebResultManager::showAnnualEvent(const AnnualItemInfo& info)
{
    if (!m_annualEvent) {
        m_annualEvent = new rAnnualEvent(nullptr);
    }
    m_annualEvent->setEventData(info);
}

// Types 1 and 2 are the two rain cards, which read the result stored under the same number; types
// 3 to 5 are popups with a closing or showing timer of their own. Any other type is logged and
// ignored.
void rActivityWebResultManager::showActivityWidget(int widgetType)
{
    QWidget* popup = nullptr;
    if (widgetType == 1 || widgetType == 2) {
        // Taken by reference, so that a card made below is stored in the member itself and found
        // again by the next call.
        QPointer<rActivityWebResult>& card = widgetType == 1 ? m_webResult1 : m_webResult2;
        if (!card) {
            card = new rActivityWebResult(nullptr);
        }
        if (widgetType == 1) {
            // A kind with no stored result gives a default-constructed one here, so the card can
            // be filled in either case. The card gets its contents before it is placed and shown.
            card->setRainResult(m_hongBaoRainResults.value(1));
        } else {
            card->setRainResultAlt(m_hongBaoRainResults.value(2));
        }
        // The first card answers a page the host clicked in and waits for its
        // close; the anchor's own goes after a while.
        peltra::arrive(card, widgetType == 1 ? peltra::ArrivalKind::Result : peltra::ArrivalKind::Passing);
        centreIfPassing(card);
        popup = card;
    } else if (widgetType == 3) {
        if (!m_textResult) {
            m_textResult = new rActivityTextResult(nullptr);
        }
        arrivePassing(m_textResult);
        m_textResult->startCloseTimer();
        popup = m_textResult;
    } else if (widgetType == 4) {
        if (!m_annualEvent) {
            m_annualEvent = new rAnnualEvent(nullptr);
        }
        arrivePassing(m_annualEvent);
        m_annualEvent->startShow();
        popup = m_annualEvent;
    } else if (widgetType == 5) {
        if (!m_faildWidget) {
            m_faildWidget = new rFaildWidget(nullptr);
        }
        arrivePassing(m_faildWidget);
        m_faildWidget->startAutoClose();
        popup = m_faildWidget;
    } else {
        qInfo() << "showActivityWidget: no popup of type" << widgetType;
        return;
    }
    // Inside the window the keys stay where the host is typing.
    popup->show();
}

// Kinds 0 and 1 share one widget and differ in the stored award and in whether it is set with
// thanks, so a later one replaces the contents of the earlier. The text is used by kind 3 alone.
void rActivityWebResultManager::showResultWidget(int kind, QString text)
{
    if (kind == 0 || kind == 1) {
        if (!m_rainObtainWidget) {
            m_rainObtainWidget = new rActivityRainObtainWidget(nullptr);
        }
        if (kind == 0) {
            m_rainObtainWidget->setRainAwardInfoWithThanks(m_rainAwardInfos.value(0));
        } else {
            m_rainObtainWidget->setRainAwardInfo(m_rainAwardInfos.value(1));
        }
        // (The plain reward answers a page the host clicked in; the one with
        // the thanks comes to the awarded user by itself. Both go after a
        // while.)
        arrivePassing(m_rainObtainWidget);
        m_rainObtainWidget->startCloseTimer();
        m_rainObtainWidget->show();
        return;
    }
    if (kind != 3) {
        qInfo() << "showResultWidget: no popup of kind" << kind;
        return;
    }
    if (!m_rainMissWidget) {
        m_rainMissWidget = new rActivityRainMissWidget(nullptr);
    }
    m_rainMissWidget->setFailBg(text);
    // The missed rain's card comes with the rain's end and waits for its
    // close.
    peltra::arrive(m_rainMissWidget);
    m_rainMissWidget->show();
}

// Null for any other kind, and also until the first card of that kind has been made.
rActivityWebResult* rActivityWebResultManager::webResult(int kind) const
{
    return kind == 1 ? m_webResult1.data() : kind == 2 ? m_webResult2.data() : nullptr;
}

rActivityRainObtainWidget* rActivityWebResultManager::rainObtainWidget() const
{
    return m_rainObtainWidget.data();
}

rFaildWidget* rActivityWebResultManager::faildWidget() const
{
    return m_faildWidget.data();
}

// ---------------------------------------------------------------- rain results

namespace {

using peltra::imageServer;

// A picture of a fixed folder of the image server; an absent value stays empty.
QString folderPicture(const RProtoMsgPtr& msg, const QString& field, const QString& folder)
{
    QString value;
    // The absent field is caught before the folder is added; otherwise the result would be the
    // address of a bare folder and no longer empty.
    if (!msg->getString(field, &value)) {
        return QString();
    }
    // For the folder /rn/images/lq/activity/award/ and the value a.png this gives
    // /rn/images/lq/activity/award/a.png, which does not begin with http and so gets the image
    // server put in front.
    QString url = folder + value;
    if (!url.startsWith(QLatin1String("http"))) {
        url.prepend(imageServer());
    }
    return url;
}

void readIfPresent(const RProtoMsgPtr& msg, const char* field, QString& out)
{
    // The return value is not looked at, so an absent field is no error and the rest of the reply
    // is still read.
    msg->getString(QLatin1String(field), &out);
}

// The head picture of a ranking entry is recorded for the user when the entry
// has one; the row gets the cached path either way.
QString rankHeadPath(const RProtoMsgPtr& entry, const QString& userId)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    QString headUrl;
    if (entry->getString(QStringLiteral("headUrl"), &headUrl)) {
        if (!headUrl.startsWith(QLatin1String("http"))) {
            headUrl.prepend(imageServer());
        }
        // The address is recorded before the load is requested, because the request below passes
        // only the user id.
        images->setImageUrl(userId, headUrl, LoadHeadImage);
    }
    const QString path = images->getImagePath(userId, LoadHeadImage);
    // Nothing waits for this load: the path is returned at once and may name a file that is not
    // there yet. The card's delegate copes with that by trying the file again at each paint.
    images->requestLoadImage(userId, LoadHeadImage, true).fail([] {});
    return path;
}

} // namespace

// Kind 1 fills the first rain model and kind 2 the alternative one. The same number later selects
// the stored result and the card, so it has to stay the same all the way through.
void rActivityWebResultManager::requestHongBaoRainResult(const QString& hongbaoId, int kind)
{
    RLiveMgr* mgr = RLiveMgr::getInstance();
    RedEnvelopeRainDataModel* model = kind == 1 ? mgr->getRedEnvelopeRainModel()
        : kind == 2                             ? mgr->getRedEnvelopeRainModelAlt()
                                                : nullptr;
    if (model) {
        // The old rows go when the request is sent. Replies overtaken by a newer request of the
        // same kind add none, so two quick requests do not leave their rows mixed in one model.
        model->clearRows();
    }
    // Numbers are counted per kind, the first being 1, so a request of kind 2 does not invalidate
    // one of kind 1. If kind 1 is asked for twice, the reply carrying 1 finds 2 here and is
    // dropped.
    const quint64 serial = ++m_hongBaoRequestSerials[kind];
    QPointer<rActivityWebResultManager> hub(this);
    HongBaoRainCmd_getHongBaoRainResultInfo(hongbaoId)
        .then([hub, kind, serial](const RRServerResponse& response) {
            if (response.state != 1) {
                // The two kinds of failure are thrown as different types, and each has its own
                // fail handler below: the server's refusal as RRPromiseError, an empty message as
                // QString. The last handler takes whatever else is thrown.
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            if (!hub) {
                return;
            }
            if (hub->m_hongBaoRequestSerials.value(kind) != serial) {
                qInfo() << "HongBaoRainCmd_getHongBaoRainResultInfo: a later request of kind" << kind
                        << "is under way, this reply is dropped";
                return;
            }
            const RProtoMsgPtr& msg = response.message;
            HongBaoRainResultInfo info;
            readIfPresent(msg, "hongbaoId", info.hongbaoId);
            msg->getInt32(QStringLiteral("level"), &info.level);
            readIfPresent(msg, "userId", info.userId);
            readIfPresent(msg, "anchorId", info.anchorId);
            readIfPresent(msg, "userName", info.userName);
            readIfPresent(msg, "anchorName", info.anchorName);
            readIfPresent(msg, "text", info.text);
            info.userName = urlDecode(info.userName);
            info.anchorName = urlDecode(info.anchorName);
            info.image = folderPicture(msg, QStringLiteral("image"), QStringLiteral("/rn/images/lq/activity/award/"));
            // Stored before showActivityWidget is called, since that reads the result back from
            // here by its kind.
            hub->m_hongBaoRainResults.insert(kind, info);
            RLiveMgr* mgr = RLiveMgr::getInstance();
            RedEnvelopeRainDataModel* model = kind == 1 ? mgr->getRedEnvelopeRainModel()
                : kind == 2                             ? mgr->getRedEnvelopeRainModelAlt()
                                                        : nullptr;
            for (const RProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("rankList"))) {
                if (!entry) {
                    continue;
                }
                RainResultInfo row;
                readIfPresent(entry, "userId", row.userId);
                readIfPresent(entry, "nickName", row.nickName);
                row.headImage = rankHeadPath(entry, row.userId);
                if (model) {
                    // All rows are added before the card is shown. The card looks at the row count
                    // once, when it attaches the model, to choose between the list and the empty
                    // page.
                    model->addRow(row);
                }
            }
            hub->showActivityWidget(kind);
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << "HongBaoRainCmd_getHongBaoRainResultInfo fail" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo().noquote() << "HongBaoRainCmd_getHongBaoRainResultInfo失败: " << text; })
        .fail([] {})
        .finally([hub] {
            if (hub) {
                // Sent after a failure or a dropped reply too, so it tells listeners that a
                // request has ended, not that there is new data.
                emit hub->sigRequestDataFinshed();
            }
        });
}

// Works like the red-envelope request, with its own serials and models. Kind 0 is the award with
// thanks and uses the alternative model; kind 1 is the plain one and uses the first.
void rActivityWebResultManager::requestRainAwardDetail(const QString& rainId, int kind)
{
    const quint64 serial = ++m_rainAwardRequestSerials[kind];
    QPointer<rActivityWebResultManager> hub(this);
    ActivityRainCmd_getRainAwardDetail(rainId, kind == 0)
        .then([hub, kind, serial](const RRServerResponse& response) {
            if (!hub) {
                return;
            }
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage为空，status = %1!").arg(response.state);
            }
            if (hub->m_rainAwardRequestSerials.value(kind) != serial) {
                qInfo() << "ActivityRainCmd_getRainAwardDetail: a later request of kind" << kind
                        << "is under way, this reply is dropped";
                return;
            }
            RLiveMgr* mgr = RLiveMgr::getInstance();
            ActivityRainDataModel* model = kind == 0 ? mgr->getActivityRainModelAlt()
                : kind == 1                          ? mgr->getActivityRainModel()
                                                     : nullptr;
            if (model) {
                // Cleared only once a valid, current reply is in hand. Until then, and after a
                // failed request, the rows of the earlier award stay in the model.
                model->clear();
            }
            const RProtoMsgPtr& msg = response.message;
            RainAwardInfo info;
            readIfPresent(msg, "rainId", info.rainId);
            readIfPresent(msg, "awardId", info.awardId);
            readIfPresent(msg, "awardName", info.awardName);
            readIfPresent(msg, "awardTime", info.awardTime);
            msg->getBool(QStringLiteral("sendThanksMsg"), &info.sendThanksMsg);
            readIfPresent(msg, "userId", info.userId);
            readIfPresent(msg, "userName", info.userName);
            readIfPresent(msg, "anchorId", info.anchorId);
            readIfPresent(msg, "anchorName", info.anchorName);
            readIfPresent(msg, "awardFontColor", info.awardFontColor);
            readIfPresent(msg, "rankFontColor", info.rankFontColor);
            readIfPresent(msg, "userNameColor", info.userNameColor);
            const QString skins = QStringLiteral("pc/activityRainSkin/");
            info.awardImage = folderPicture(msg, QStringLiteral("awardImage"), skins);
            info.turnOffIcon = folderPicture(msg, QStringLiteral("turnOffIcon"), skins);
            info.successBg = folderPicture(msg, QStringLiteral("successBg"), skins);
            info.buttonIcon = folderPicture(msg, QStringLiteral("buttonIcon"), skins);
            // showResultWidget takes the award from this map by the same kind, so it has to be
            // stored first.
            hub->m_rainAwardInfos.insert(kind, info);
            for (const RProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("rankList"))) {
                if (!entry) {
                    continue;
                }
                ActivityRainRankInfo row;
                readIfPresent(entry, "userId", row.userId);
                readIfPresent(entry, "nickName", row.nickName);
                row.headPath = rankHeadPath(entry, row.userId);
                readIfPresent(entry, "awardId", row.awardId);
                readIfPresent(entry, "awardImage", row.awardImage);
                readIfPresent(entry, "awardName", row.awardName);
                readIfPresent(entry, "awardTime", row.awardTime);
                if (model) {
                    model->addItem(row);
                }
            }
            // The text matters only to the missed rain's card, kind 3, so an empty one is passed.
            hub->showResultWidget(kind, QString());
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << "ActivityRainCmd_getRainAwardDetail fail" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo().noquote() << "ActivityRainCmd_getRainAwardDetail失败: " << text; })
        .fail([] {})
        .finally([hub] {
            if (hub) {
                emit hub->sigRequestDataFinshed();
            }
        });
}

QWidget* rActivityWebResultManager::activityBrowser() const
{
    return m_browser.data();
}

QWidget* rActivityWebResultManager::arrivedPage() const
{
    return m_arrivedPage.data();
}

// Returns a popup that is sized but neither placed nor loaded, or null when a callback is not set
// or made no window. The callers keep it in a QPointer, which is what makes the deletion on close
// workable.
QWidget* rActivityWebResultManager::newPagePopup() const
{
    const ActivityPageWindows& windows = pageWindows();
    if (!windows.createBrowser || !windows.loadUrl) {
        qInfo() << "rActivityWebResultManager: no page window in this client";
        return nullptr;
    }
    QWidget* popup = windows.createBrowser();
    if (popup) {
        popup->resize(388, popup->height());
        // A closed popup goes with its page; the next page makes a new one.
        popup->setAttribute(Qt::WA_DeleteOnClose);
    }
    return popup;
}

// True means m_browser can be used. A popup that is still there is kept and its page replaced; one
// that was closed has been deleted, reads as null here and is made anew.
bool rActivityWebResultManager::ensureBrowser()
{
    if (!m_browser) {
        m_browser = newPagePopup();
    }
    return !m_browser.isNull();
}

// The popup is placed first and centred second, because centreIfPassing decides by what it has
// become: a window of its own, a result, or neither.
void rActivityWebResultManager::arrivePassing(QWidget* popup) const
{
    peltra::arrive(popup, peltra::ArrivalKind::Passing);
    centreIfPassing(popup);
}

void rActivityWebResultManager::centreIfPassing(QWidget* popup) const
{
    // One that goes by itself keeps its place: the middle of its window.
    if (!popup->isWindow() && !peltra::isResult(popup)) {
        peltra::centreInWindow(popup);
    }
}

// Ends in one of three places: the browser-process popup, the page that arrived by itself, or the
// host's own page popup. The info is taken by value because its address is completed here.
void rActivityWebResultManager::openBrowserPage(stBrowserPageInfo info)
{
    if (!info.url.startsWith(QLatin1String("http"))) {
        // A relative address such as act/a.html becomes the H5WebServer setting followed by
        // act/a.html. This comes before the choice below, so each of the three ways gets the
        // completed address.
        info.url.prepend(RGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    }
    if (info.isCefOpen) {
        openCefPage(info);
        return;
    }
    QWidget* popup = nullptr;
    if (info.arrivesByItself) {
        // Not the host's page window: a page the host has open stays as it
        // is. It waits for its close among the results of the main window
        // the host is in, beneath what the host has open, and shows once its
        // page has loaded.
        if (!m_arrivedPage) {
            // One popup serves all pages that arrive by themselves: while it is open, the next
            // such page is loaded into it in place of the last.
            m_arrivedPage = newPagePopup();
        }
        popup = m_arrivedPage;
        if (popup) {
            peltra::arrive(popup);
        }
    } else if (ensureBrowser()) {
        popup = m_browser;
        // Done at every opening, not only when the popup is made, because the live window may have
        // moved or been hidden since.
        peltra::centreOn(popup, liveWindowRect());
    }
    if (!popup) {
        return;
    }
    pageWindows().loadUrl(popup, info.url.trimmed(), info.isHalf);
    if (info.isToastVisble && pageWindows().showToast) {
        pageWindows().showToast(popup, m_tipText);
    }
}

void rActivityWebResultManager::openCefPage(const stBrowserPageInfo& info)
{
    const ActivityPageWindows& windows = pageWindows();
    if (windows.openCefPage) {
        windows.openCefPage(info.url.trimmed());
        return;
    }
    // Without the browser-process popup the page opens in the page popup.
    qInfo() << "rActivityWebResultManager::openCefPage: no browser-process popup, opened in the page popup";
    stBrowserPageInfo inProcess = info;
    // Clearing the flag is what ends the round trip: with it still set, openBrowserPage would call
    // straight back into this method without end.
    inProcess.isCefOpen = false;
    openBrowserPage(inProcess);
}

// The popup has WA_DeleteOnClose set, so closing it also deletes it, and the next page starts with
// a new one.
void rActivityWebResultManager::closeActivityWeb()
{
    if (m_browser) {
        m_browser->close();
    }
}

// Pages are closed, which deletes them, while the result popups are only hidden and stay ready for
// their next use.
void rActivityWebResultManager::closeRoomWindows()
{
    closeActivityWeb();
    // A page that came by itself inside the live window goes with it too
    // (beside the home window it stays for the host to close).
    if (m_arrivedPage && !m_arrivedPage->isWindow()) {
        m_arrivedPage->close();
    }
    const QList<QPointer<QWidget>> pages = m_openedPages;
    // The list is emptied before any page is closed. The loop runs over its own copy, so nothing
    // that a closing page sets off can change the list under it.
    m_openedPages.clear();
    for (const QPointer<QWidget>& page : pages) {
        if (page) {
            page->close();
        }
    }
    // (One waiting beneath another result leaves the results as well.)
    const QList<QWidget*> popups { m_annualEvent.data(), m_textResult.data(), m_rainMissWidget.data(),
        m_webResult1.data(), m_webResult2.data(), m_rainObtainWidget.data() };
    for (QWidget* popup : popups) {
        if (popup) {
            popup->hide();
        }
    }
    // The room's heartbeat tasks end with it: the one on screen goes without
    // bringing the next, and the waiting ones are dropped.
    m_heartBeatQueue.clear();
    m_heartBeatInfoMap.clear();
    dropHeartBeatWidget();
}

// Walks up the parents, starting above the widget, so the browser popup itself does not count as
// being inside it. Without a browser or a widget the answer is false.
bool rActivityWebResultManager::isInActivityWeb(QWidget* widget) const
{
    if (!m_browser || !widget) {
        return false;
    }
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == m_browser) {
            return true;
        }
    }
    return false;
}

void rActivityWebResultManager::sltOpenBrowser(QString url, bool isHalf, bool isToastVisble)
{
    stBrowserPageInfo info;
    info.url = url;
    info.isHalf = isHalf;
    info.isToastVisble = isToastVisble;
    // Reads the flag and clears it in one step, so it holds for one page only. After a page that
    // arrives by itself, the next one opens in the host's popup again, unless the flag is set
    // anew.
    info.arrivesByItself = std::exchange(m_nextPageArrives, false);
    openBrowserPage(info);
}

void rActivityWebResultManager::sltOpenBrowserSetWidth(QString url, int val_width, bool isHalf, bool isToastVisble)
{
    if (!ensureBrowser()) {
        return;
    }
    // The target area is shifted by half the difference between 505 and the width. A width of 405
    // moves it (505 - 405) / 2 = 50 pixels to the right, and 605 moves it 50 to the left.
    peltra::centreOn(m_browser, liveWindowRect().translated((505 - val_width) / 2, 0));
    m_browser->resize(val_width, m_browser->height());
    pageWindows().loadUrl(m_browser, url, isHalf);
    if (isToastVisble && pageWindows().showToast) {
        pageWindows().showToast(m_browser, m_tipText);
    }
}

// Made on the first call, which is also when the browser signals get connected. As a static object
// it is destroyed at process exit, which is why the destructor asks whether the application still
// exists.
rActivityWebResultManager* rActivityWebResultManager::getInstance()
{
    static rActivityWebResultManager instance;
    return &instance;
}

// A plain name such as gift gives res/flashext/gift_, ending in the underscore. An empty name
// gives an empty path, not the bare folder.
QString rActivityWebResultManager::getFlashCachePath(const QString& name) const
{
    if (name.isEmpty()) {
        return QString();
    }
    // The name becomes part of a cache path: only a plain name is used as it is.
    return QStringLiteral("%1/%2_").arg(QStringLiteral("res/flashext"), RCachePath::plainName(name));
}

QString rActivityWebResultManager::getFlashUrl(const QString& name) const
{
    if (name.isEmpty()) {
        return QString();
    }
    // Both values go in through a single arg call, which fills the places in one pass, so a %1 or
    // %2 inside the server setting or the name is left as it is.
    return QStringLiteral("%1/app/logo/flash/%2")
        .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}

// The level says which flag is still unset: 1 when bEverCharge is, 2 when only bEverCharge98 is, 0
// when both are set. Setting level 1 first gives 2, and level 2 after it gives 0. Any other
// argument changes nothing, but the signal is still sent.
void rActivityWebResultManager::setEverCharge(int level)
{
    if (level == 1) {
        m_everChargeInfo.bEverCharge = true;
        m_everChargeLevel = m_everChargeInfo.bEverCharge98 ? 0 : 2;
    } else if (level == 2) {
        m_everChargeInfo.bEverCharge98 = true;
        m_everChargeLevel = m_everChargeInfo.bEverCharge ? 0 : 1;
    }
    emit sigEverChargeChange();
}

void rActivityWebResultManager::requestUserOptList()
{
    constexpr qint64 kRechargeFlags = 0x10000000;
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    QPointer<rActivityWebResultManager> self(this);
    MyCmd_getUserOptList({ userId }, kRechargeFlags)
        .then([self](const RRServerResponse& response) {
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage为空，status = %1!").arg(response.state);
            }
            if (!self) {
                return;
            }
            for (const RProtoMsgPtr& row : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                // Fields missing from a row leave the flags as they were, so an answer with only
                // one of them does not reset the other.
                if (row->hasField(QStringLiteral("bEverCharge"))) {
                    row->getBool(QStringLiteral("bEverCharge"), self->m_everChargeInfo.bEverCharge);
                }
                if (row->hasField(QStringLiteral("bEverCharge98"))) {
                    row->getBool(QStringLiteral("bEverCharge98"), self->m_everChargeInfo.bEverCharge98);
                }
            }
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "MyCmd_getUserOptList fail" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo() << "MyCmd_getUserOptList失败: " << text; })
        .finally([self] {
            if (!self) {
                return;
            }
            const EverChargeInfo& flags = self->m_everChargeInfo;
            // Same meaning as in setEverCharge: neither flag set gives 1, only bEverCharge gives
            // 2, both give 0. It is worked out after failures too, from the flags already held, so
            // listeners are told in either case.
            self->m_everChargeLevel = !flags.bEverCharge ? 1 : (flags.bEverCharge98 ? 0 : 2);
            emit self->sigEverChargeChange();
        });
}

// Takes both new tasks and updates to known ones, told apart by uniqueId. The popup on screen is
// updated in place; anything else waits in the queue with its latest info in the map.
void rActivityWebResultManager::addHeartbeatSignalsInfo(const HeartbeatSignalInfo& info)
{
    const QString& id = info.uniqueId;
    if (m_closedHeartBeatIds.contains(id)) {
        qInfo() << "addHeartbeatSignalsInfo : "
                << "111";
        // A closed task comes back only with a click count of 0. A late update with, say, 3 clicks
        // is ignored, so a popup the user has closed does not reappear.
        if (info.clickNum != 0) {
            return;
        }
        m_closedHeartBeatIds.removeOne(id);
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "222";
    // An id is queued once. A further update for a waiting task keeps its place and only replaces
    // the info in the map.
    if (!m_heartBeatQueue.contains(id)) {
        m_heartBeatQueue.append(id);
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "333";
    m_heartBeatInfoMap.insert(id, info);

    if (!m_heartBeatWidget) {
        creatHeartBeatSigWidget();
        return;
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "444";
    if (m_heartBeatWidget->heartBeatSignalInfo().uniqueId == id) {
        qInfo() << "addHeartbeatSignalsInfo : "
                << "555";
        // The remaining seconds are used as they came with this update. creatHeartBeatSigWidget
        // has to subtract the time a task spent waiting in the queue.
        m_heartBeatWidget->setHeartBeatTime(info.remainSecond);
        qInfo() << "setHeartBeatTime : "
                << "111";
        m_heartBeatWidget->setHeartBeatSignalInfo(info);
        qInfo() << "setHeartBeatSignalInfo : "
                << "111";
    } else if (qint64(info.clickNum) == info.finishTaskClickTimes) {
        // Completed before its popup could be shown: it is never shown.
        m_heartBeatInfoMap.remove(id);
        m_heartBeatQueue.removeOne(id);
    }
}

HeartBeatSignals* rActivityWebResultManager::heartBeatWidget() const
{
    return m_heartBeatWidget.data();
}

void rActivityWebResultManager::creatHeartBeatSigWidget()
{
    qInfo() << "addHeartbeatSignalsInfo : "
            << "999";
    if (m_heartBeatQueue.isEmpty()) {
        return;
    }
    // The id leaves the queue here, but its info stays in the map until
    // sltRemoveHeartBeatByUniqueId takes it out.
    const QString id = m_heartBeatQueue.takeFirst();
    qInfo() << "creatHeartBeatSigWidget: unid = " << id;
    if (!m_heartBeatInfoMap.contains(id)) {
        qInfo() << "m_heartBeatInfoMap not contain uniqueId" << id;
        return;
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "101010";
    const HeartbeatSignalInfo info = m_heartBeatInfoMap.value(id);
    // Seconds left at this moment. Received at 1000 with 60 seconds, a task has 1000 + 60 - 1045 =
    // 15 left at 1045; at 1060 it has 0 and counts as expired.
    const qint64 remain = info.receiveTime + info.remainSecond - QDateTime::currentSecsSinceEpoch();
    if (remain <= 0) {
        qInfo() << "该用户时间已超时" << info.userNickName << remain;
        // This calls back into creatHeartBeatSigWidget, so expired tasks are passed over one after
        // another until one with time left is found or the queue is empty.
        sltRemoveHeartBeatByUniqueId(id);
        return;
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "111111";
    m_heartBeatWidget = new HeartBeatSignals();
    m_heartBeatWidget->setHeartBeatTime(int(remain));
    // It goes with its task's time: in the middle of the main window the
    // host is in, above the room.
    arrivePassing(m_heartBeatWidget);
    m_heartBeatWidget->setHeartBeatSignalInfo(info);
    connect(m_heartBeatWidget.data(), &HeartBeatSignals::sigClose, this,
        &rActivityWebResultManager::sltRemoveHeartBeatByUniqueId);
}

// Drops the task, marks it closed and brings up the next. The id is taken by value, so it stays
// valid while the map entry and the widget it may have come from are being removed.
void rActivityWebResultManager::sltRemoveHeartBeatByUniqueId(QString uniqueId)
{
    m_heartBeatInfoMap.remove(uniqueId);
    // An update for the task on screen puts its id back in the queue. If it stayed there, the next
    // call would take an id that has no info any more and stop without showing the task behind it.
    m_heartBeatQueue.removeOne(uniqueId);
    // Each closed id is kept once, so the single removeOne in addHeartbeatSignalsInfo is enough to
    // open the task again.
    if (!m_closedHeartBeatIds.contains(uniqueId)) {
        m_closedHeartBeatIds.append(uniqueId);
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "121212";
    // The old widget goes before the next is made, since creatHeartBeatSigWidget overwrites
    // m_heartBeatWidget without looking at it. For a task that expired in the queue there is no
    // widget and this does nothing.
    dropHeartBeatWidget();
    qInfo() << "addHeartbeatSignalsInfo : "
            << "131313";
    creatHeartBeatSigWidget();
}

void rActivityWebResultManager::dropHeartBeatWidget()
{
    if (!m_heartBeatWidget) {
        return;
    }
    // Its close handling may still be running: it goes once that has returned.
    m_heartBeatWidget->disconnect(this);
    m_heartBeatWidget->hide();
    m_heartBeatWidget->deleteLater();
    // Cleared at once, though the widget itself lives until the event loop deletes it, so that the
    // next task can have its own widget straight away.
    m_heartBeatWidget = nullptr;
}
