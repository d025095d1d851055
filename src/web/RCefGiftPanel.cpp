/*
 * Shows the gift page in a window of its own and turns the page's calls into native actions. The
 * constructor registers the calls for this one view; a wrapper checks that the page is still the
 * gift page before a handler passes the request to the gift manager or to one of the replaceable
 * native hooks. A graffiti gift takes a longer path: a separate paint widget delivers the drawing,
 * its picture is uploaded, and the stored query is answered at the end. The gift service opens the
 * panel through hooks that keep at most one, and a timer closes it when another program comes to
 * the front.
 */
#include "web/RCefGiftPanel.h"

#include "live/manager/RLiveMgr.h"
#include "os/ForegroundWindow.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "room/gift/rGiftManager.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/requests/ResourceCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "web/RCefBroadcastManager.h"
#include "web/RCefJson.h"
#include "web/RCefPageOrigin.h"
#include "web/RCefQueryManager.h"
#include "web/rPaintGiftWidget.h"
#include "widgets/Present.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>
#include <QWindow>

namespace {

const QString kObjectGone = QStringLiteral("对象不存在");
const QString kNoUploadChannel = QStringLiteral("ResourceCmd_createUploadChannel返回数据为空");
constexpr int kGraffitiUploadType = 10;

using peltra::config;

RCefGiftPanel::Natives& natives()
{
    // One set for the whole process, empty until setNatives() is called, which is why the handlers
    // test a hook before calling it.
    static RCefGiftPanel::Natives hooks;
    return hooks;
}

QPointer<RCefGiftPanel>& panelPointer()
{
    // Becomes null by itself when the panel is deleted; the opener then builds a new one.
    static QPointer<RCefGiftPanel> panel;
    return panel;
}

// The client's window the activity check last logged as in front.
QPointer<QWidget>& reportedFront()
{
    static QPointer<QWidget> window;
    return window;
}

using RCefPageOrigin::sameOrigin;

void logMissing(const char* what)
{
    qInfo() << "RCefGiftPanel:" << what << "is not available in this client";
}

// The picture bytes to upload: a PNG file that decodes, within the cap.
QByteArray pngBytes(const QString& base64Image)
{
    // The decoder takes the text with or without its "data:" prefix.
    const QByteArray bytes = rPaintGiftWidget::decodeImage(base64Image);
    if (bytes.isEmpty()) {
        return QByteArray();
    }
    // QBuffer wants a pointer to a non-const array, so it gets a copy and the decoded bytes are
    // returned as they were.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // The format is recognised from the bytes, not from what the text claims: a JPEG picture
    // labelled as PNG gives "jpeg" and so an empty result.
    return QImageReader::imageFormat(&buffer) == "png" ? bytes : QByteArray();
}

} // namespace

int RCefGiftPanel::s_activeCheckMs = 1500;
int RCefGiftPanel::s_activeCheckDelayMs = 3000;

void RCefGiftPanel::setNatives(Natives hooks)
{
    // Replaces the whole set; a hook left empty in the new one is gone.
    natives() = std::move(hooks);
}

RCefGiftPanel::RCefGiftPanel()
    : RCefWidgetOSR(nullptr)
{
    // init() goes first because it creates m_paintWidget, which the graffiti handlers registered
    // next use without a check.
    init();
    registerPageCalls();
}

RCefGiftPanel::~RCefGiftPanel()
{
    // The paint widget is created without a parent, so Qt would not delete it along with the
    // panel.
    delete m_paintWidget;
}

void RCefGiftPanel::init()
{
    setWindowFlag(Qt::Tool);
    // Named after what it shows, as the native gift panel is.
    setWindowTitle(QStringLiteral("礼物面板"));
    m_activeCheckTimer.setInterval(s_activeCheckMs);
    m_activeCheckTimer.setSingleShot(false);
    connect(&m_activeCheckTimer, &QTimer::timeout, this, &RCefGiftPanel::sltCefViewWindowDeactiveEv);
    m_panelWindows.insert(this);
    setMovable(true);

    m_paintWidget = new rPaintGiftWidget();
    connect(m_paintWidget, &rPaintGiftWidget::sigSendGraffitiGift, this, &RCefGiftPanel::sltSendGraffitiGift);
    // The lambda has no context object, so the connection lasts as long as the paint widget. The
    // destructor must therefore go on deleting that widget before the panel is gone.
    connect(m_paintWidget, &rPaintGiftWidget::sigCloseOrSend, [this] { sendFuncName("graffitiTipCloceOrSend"); });
    connect(m_paintWidget, &rPaintGiftWidget::sigClose, this, &RCefGiftPanel::sltCloseGraffitiGift);
}

// Binds a call that carries a "queryId" and can be answered. The registration is made for this
// view, so several panels or pages may use the same names side by side.
void RCefGiftPanel::addQuery(const QString& funcName, Handler handler)
{
    RCefQueryManager::getInstance()->registerQueryHandler(
        funcName, this, [this, handler, funcName](const Json::Value& message, RCefWidgetAbstract* reqWidget) {
            // Tested at the time of the call, not at registration, because the view may have moved
            // to another page since. A dropped query gets no reply from here.
            if (!isGiftPage(reqWidget)) {
                qInfo() << "RCefGiftPanel:" << funcName << "from a page other than the gift page dropped";
                return;
            }
            (this->*handler)(message, reqWidget);
        });
}

void RCefGiftPanel::addNotice(const QString& funcName, Handler handler)
{
    // The counterpart of addQuery for calls without an answer. The broadcast manager removes these
    // handlers when the panel is destroyed, so the captured pointer does not outlive it there.
    RCefBroadcastManager::getInstance()->registerHandler(
        funcName, this, [this, handler, funcName](const Json::Value& message, RCefWidgetAbstract* reqWidget) {
            if (!isGiftPage(reqWidget)) {
                qInfo() << "RCefGiftPanel:" << funcName << "from a page other than the gift page dropped";
                return;
            }
            (this->*handler)(message, reqWidget);
        });
}

void RCefGiftPanel::registerPageCalls()
{
    addQuery(QStringLiteral("giftPanelGrebMicPos"), &RCefGiftPanel::ignoreQuery);
    addQuery(QStringLiteral("sendGiftCombo"), &RCefGiftPanel::onSendGiftCombo);
    addQuery(QStringLiteral("sendLoveBookGift"), &RCefGiftPanel::onSendLoveBookGift);
    addQuery(QStringLiteral("sendLoveCastleGift"), &RCefGiftPanel::onSendLoveCastleGift);
    addQuery(QStringLiteral("sendHornGift"), &RCefGiftPanel::onSendHornGift);
    addQuery(QStringLiteral("sendBoxGift"), &RCefGiftPanel::onSendBoxGift);
    addQuery(QStringLiteral("useCuteCardGift"), &RCefGiftPanel::onUseCardGift);
    // Shares the handler of the line above, since the action needs no more than the gift's id and
    // name.
    addQuery(QStringLiteral("useCarCardGift"), &RCefGiftPanel::onUseCardGift);
    addQuery(QStringLiteral("useVisibleCardGift"), &RCefGiftPanel::onUseVisibleCardGift);
    addQuery(QStringLiteral("useLuckyBagHelperGift"), &RCefGiftPanel::onUseLuckyBagHelperGift);
    addQuery(QStringLiteral("sendBroSummonGift"), &RCefGiftPanel::ignoreQuery);
    addQuery(QStringLiteral("getGrabMicInfoList"), &RCefGiftPanel::ignoreQuery);
    addNotice(QStringLiteral("giftPanelUserSelectedChanged"), &RCefGiftPanel::ignoreQuery);
    addQuery(QStringLiteral("graffitiSendClicked"), &RCefGiftPanel::onGraffitiSendClicked);
    addNotice(QStringLiteral("graffitiGoPaint"), &RCefGiftPanel::onGraffitiGoPaint);
    addNotice(QStringLiteral("graffitiCloseWind"), &RCefGiftPanel::onGraffitiCloseWind);
}

bool RCefGiftPanel::isGiftPage(RCefWidgetAbstract* reqWidget) const
{
    // Comparing the pointer first also keeps a null view from being dereferenced on the right-hand
    // side.
    return reqWidget == this && sameOrigin(reqWidget->currentPageUrl(), m_loadedPage);
}

// Acknowledges with code 1 and empty texts. It tells the page that the call arrived, not how the
// action ended, as most callers send it before they start the action.
void RCefGiftPanel::replyStandard(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    reqWidget->sendQueryResponse(
        RCefJson::integer(message, "queryId"), RCefQueryManager::makeResponseJson(1, QString(), QString()), true);
}

void RCefGiftPanel::sendFuncName(const QString& funcName)
{
    sendToWeb(QJsonObject { { QStringLiteral("funcName"), funcName } }, true);
}

// ---------------------------------------------------------------- page address

QUrl RCefGiftPanel::pageUrl(int selectedGiftTab, const QString& selectedUserId, const QString& selectedGiftId)
{
    QString address = config("giftpanel_url");
    if (address.isEmpty()) {
        address = RGlobalConfig::getInstance()->getCefUrl(QStringLiteral("giftpanel"), QString());
    }
    QUrl url(address);
    // Starts from the query the address already has, so its parameters survive. With "a=1"
    // configured, tab 2, user "77" and no gift the result is
    // "a=1&selectedGiftTab=2&selectedUserId=77"; an empty id adds no parameter.
    QUrlQuery query(url.query());
    query.addQueryItem(QStringLiteral("selectedGiftTab"), QString::number(selectedGiftTab));
    if (!selectedUserId.isEmpty()) {
        query.addQueryItem(QStringLiteral("selectedUserId"), selectedUserId);
    }
    if (!selectedGiftId.isEmpty()) {
        query.addQueryItem(QStringLiteral("selectedGiftId"), selectedGiftId);
    }
    url.setQuery(query);
    return url;
}

void RCefGiftPanel::loadPage(int selectedGiftTab, QString selectedUserId, QString selectedGiftId)
{
    const QUrl url = pageUrl(selectedGiftTab, selectedUserId, selectedGiftId);
    // Set before loading starts, because isGiftPage() compares with it and early calls of the new
    // page would otherwise be measured against the former address.
    m_loadedPage = url;
    loadUrl(url.toString());
    // The wait gives the new window time to come to the front. The timer then needs a full
    // interval more, so by default it first fires on this account after 3000 + 1500 = 4500 ms.
    // With the timer as context object the step is cancelled when the panel is destroyed.
    QTimer::singleShot(s_activeCheckDelayMs, &m_activeCheckTimer, [this] {
        m_activeCheckTimer.setInterval(s_activeCheckMs);
        m_activeCheckTimer.start();
    });
}

// ---------------------------------------------------------------- activity check

bool RCefGiftPanel::isPanelInFront() const
{
    // The user has not turned away while working in the panel or in any other
    // window of the client (the live window the panel was opened from above
    // all): only another program in front closes the panel.
    if (QWidget* active = QApplication::activeWindow()) {
        // Said once per window that comes to the front, not at every check.
        if (!m_panelWindows.contains(active) && active != reportedFront()) {
            qDebug() << "RCefGiftPanel: the client's window" << active->metaObject()->className()
                     << active->objectName() << "is in front";
        }
        reportedFront() = active;
        return true;
    }
    // Cleared while no window of the client is active, so the same window is logged again when it
    // comes back.
    reportedFront() = nullptr;
    const peltra::os::ForegroundWindow window = peltra::os::foregroundWindow();
    // No foreground window at all counts as having turned away, so the panel closes in that case
    // too.
    if (!window.exists) {
        return false;
    }
    // A window of the page program for the panel or another page of the
    // client, known by the ids the program reports over its links (a window
    // it made anew reports its new id), or a window of the client itself.
    // Another program's window counts for nothing, whatever its name.
    return RCefWidgetAbstract::isPageProgramWindow(window.windowId)
        || (window.pid != 0 && window.pid == QCoreApplication::applicationPid());
}

void RCefGiftPanel::sltCefViewWindowDeactiveEv()
{
    if (isPanelInFront()) {
        return;
    }
    // Stopped before closing, as a panel without the delete-on-close attribute lives on and would
    // be checked again and again. loadPage() starts the timer anew.
    m_activeCheckTimer.stop();
    close();
}

// ---------------------------------------------------------------- page calls

void RCefGiftPanel::ignoreQuery(const Json::Value&, RCefWidgetAbstract*)
{ }

void RCefGiftPanel::onSendGiftCombo(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    const Json::Value& p = RCefJson::param(message);
    GiftComboInfo combo;
    combo.roomId = RCefJson::text(p, "roomId");
    combo.userId = RCefJson::text(p, "userId");
    combo.giftId = RCefJson::text(p, "giftId");
    combo.giftNum = RCefJson::integer(p, "giftNum");
    combo.groupNum = RCefJson::integer(p, "groupNum");
    // Ids and counts are checked by the combo itself: an empty gift or a
    // count below 1 adds nothing, and the page is still acknowledged.
    if (!combo.giftId.isEmpty() && combo.giftNum > 0 && combo.groupNum >= 0) {
        rGiftManager::getInstance()->sendGiftCombo(combo);
    } else {
        qInfo() << "RCefGiftPanel sendGiftCombo not batched: gift" << combo.giftId << "count" << combo.giftNum
                << "group" << combo.groupNum;
    }
    replyStandard(message, reqWidget);
}

void RCefGiftPanel::onSendBoxGift(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    const QString giftId = RCefJson::text(RCefJson::param(message), "giftId");
    // Answered before the hook is looked at, so the page gets its acknowledgement even when this
    // client has no such action. The other handlers that use hooks keep the same order.
    replyStandard(message, reqWidget);
    if (!natives().openBox) {
        logMissing("openBox");
        return;
    }
    // The continuation captures the gift id alone: by the time the box has opened, the panel may
    // be closed and the message gone.
    natives().openBox().then([giftId] {
        // Asked for again here, because the set of hooks may have been replaced while the box was
        // opening.
        if (natives().showBoxResult) {
            natives().showBoxResult(giftId);
        }
    });
}

void RCefGiftPanel::onSendHornGift(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    const QString giftId = RCefJson::text(RCefJson::param(message), "giftId");
    // Also keeps reqWidget out of use after the chooser has opened, which may take long enough for
    // the panel to close.
    replyStandard(message, reqWidget);
    if (!natives().openHornChooser) {
        logMissing("the horn chooser");
        return;
    }
    natives().openHornChooser(giftId);
}

void RCefGiftPanel::onSendLoveBookGift(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    const Json::Value& p = RCefJson::param(message);
    const QString recvId = RCefJson::text(p, "recvId");
    const QString roomId = RCefJson::text(p, "roomId");
    replyStandard(message, reqWidget);
    if (!natives().openLoveLetter) {
        logMissing("the love-letter dialog");
        return;
    }
    // Room first, then receiver. Both are plain texts, so swapping them would still compile;
    // openLoveCastle below takes the same order.
    natives().openLoveLetter(roomId, recvId);
}

void RCefGiftPanel::onSendLoveCastleGift(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    const Json::Value& p = RCefJson::param(message);
    const QString recvId = RCefJson::text(p, "recvId");
    const QString roomId = RCefJson::text(p, "roomId");
    replyStandard(message, reqWidget);
    if (!natives().openLoveCastle) {
        logMissing("the love-castle dialog");
        return;
    }
    natives().openLoveCastle(roomId, recvId);
}

void RCefGiftPanel::onUseCardGift(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    const Json::Value& p = RCefJson::param(message);
    const QString giftId = RCefJson::text(p, "giftId");
    const QString giftName = RCefJson::text(p, "giftName");
    replyStandard(message, reqWidget);
    if (!natives().openPropCard) {
        logMissing("the prop card");
        return;
    }
    // The gift's name goes into the notice shown to the user, and the id follows as the second
    // argument.
    natives().openPropCard(QStringLiteral("请联系在线客服人员使用%1").arg(giftName), giftId);
}

void RCefGiftPanel::onUseVisibleCardGift(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    const QString giftId = RCefJson::text(RCefJson::param(message), "giftId");
    replyStandard(message, reqWidget);
    if (!natives().openInvisibleCard) {
        logMissing("the invisible card");
        return;
    }
    natives().openInvisibleCard(giftId);
}

void RCefGiftPanel::onUseLuckyBagHelperGift(const Json::Value& message, RCefWidgetAbstract* reqWidget)
{
    replyStandard(message, reqWidget);
    if (!natives().useLuckyBagHelper) {
        logMissing("the lucky-bag helper box");
        return;
    }
    natives().useLuckyBagHelper();
}

// ---------------------------------------------------------------- graffiti gift

void RCefGiftPanel::onGraffitiGoPaint(const Json::Value& message, RCefWidgetAbstract*)
{
    // The paint page is loaded on the first request and then kept, so going back to painting does
    // not load it again until onGraffitiCloseWind resets the flag.
    if (!m_graffitiPageLoaded) {
        m_graffitiPageLoaded = true;
        const QString url = QStringLiteral("%1/longTerm/graffiti/index.html").arg(config("H5WebServer"));
        // Has to come before the load, so that a ready state left by an earlier page is not taken
        // for the new one's.
        m_paintWidget->clearPaintReady();
        m_paintWidget->loadUrl(url);
    }
    const Json::Value& p = RCefJson::param(message);
    const QString giftId = RCefJson::text(p, "giftId");
    const int giftPrice = RCefJson::integer(p, "giftPrice");
    const QString giftIcon = RCefJson::text(p, "giftIcon");
    const int selectUserNum = RCefJson::integer(p, "selectUserNum");
    // It belongs to the window the panel belongs to.
    m_paintWidget->setCefWindowOwner(cefWindowOwner());
    m_paintWidget->show();
    // Aligned with the panel's left edge, with the lower end 374 px above the panel's lower end.
    // For a panel at y 300 of height 531 and a paint widget of height 200, y is 300 + 531 - 200 -
    // 374 = 257.
    m_paintWidget->move(x(), y() + height() - m_paintWidget->height() - 374);
    m_paintWidget->startPaint(giftIcon, giftPrice, giftId, selectUserNum);
}

void RCefGiftPanel::onGraffitiSendClicked(const Json::Value& message, RCefWidgetAbstract*)
{
    // Kept because the query is not answered here: sltSendGraffitiGift replies under this id after
    // the paint widget has delivered the drawing and the upload has ended.
    m_graffitiQueryId = RCefJson::integer(message, "queryId");
    m_paintWidget->getPaintInfo();
}

void RCefGiftPanel::onGraffitiCloseWind(const Json::Value&, RCefWidgetAbstract*)
{
    m_paintWidget->close();
    // Makes the next onGraffitiGoPaint load the paint page afresh.
    m_graffitiPageLoaded = false;
}

void RCefGiftPanel::sltCloseGraffitiGift()
{
    sendFuncName(QStringLiteral("resetGraffiti"));
}

// Runs in stages: ask for an upload channel, upload the picture into it, then answer the page's
// query. An error thrown in a stage skips the remaining ones and lands in the fail step, so the
// page hears of it while the panel exists.
void RCefGiftPanel::sltSendGraffitiGift(QString graffitiData, int giftNum, QString giftId, QString base64Image)
{
    const QJsonObject drawing { { QStringLiteral("funcName"), QStringLiteral("graffitiSendWithData") },
        { QStringLiteral("param"),
            QJsonObject { { QStringLiteral("giftId"), giftId }, { QStringLiteral("giftNum"), giftNum },
                { QStringLiteral("graffitiData"), graffitiData } } } };
    // The drawing travels as JSON text inside the response JSON, so the page has to parse twice.
    // It is built before the upload because the later stages get nothing but this finished text.
    const QString reply = RCefQueryManager::makeResponseJson(
        1, QString(), QString::fromUtf8(QJsonDocument(drawing).toJson(QJsonDocument::Indented)));
    const QPointer<RCefGiftPanel> self(this);
    const QString userId = config("userId");
    ResourceCmd_createUploadChannel(userId, QStringList { QString() }, kGraffitiUploadType)
        .then([self, base64Image](const RRServerResponse& response) {
            // Tested again in each stage, as the user may close the panel while a request is under
            // way.
            if (!self) {
                throw RRPromiseError(kObjectGone, 0);
            }
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw RRPromiseError(kNoUploadChannel, 0);
            }
            QVector<QPair<QString, QString>> channels;
            for (const RProtoMsgPtr& info : response.message->getMutableRepeatedPtrField(QStringLiteral("infos"))) {
                QString logoType;
                QString filePath;
                info->getString(QStringLiteral("logoType"), logoType);
                info->getString(QStringLiteral("filePath"), filePath);
                channels.append(qMakePair(logoType, filePath));
            }
            // Nothing is uploaded into no slot, and only a real PNG picture goes.
            if (channels.isEmpty()) {
                throw RRPromiseError(kNoUploadChannel, 0);
            }
            // Decoded only now, when there is a slot to put the picture in.
            const QByteArray image = pngBytes(base64Image);
            if (image.isEmpty()) {
                throw RRPromiseError(QStringLiteral("涂鸦图片不是PNG图片"), 0);
            }
            // Returning the upload's promise makes the next stage wait for the server's answers.
            return RLiveMgr::uploadImageData(channels, QList<QByteArray> { image });
        })
        .then([self, reply](const QVector<QByteArray>& bodies) {
            if (!self) {
                throw RRPromiseError(kObjectGone, 0);
            }
            // Only a body that reads as the number 0 is an accepted upload.
            bool isNumber = false;
            // "0" with a line break after it is accepted thanks to trimmed(). An empty body or
            // "ok" also converts to 0, but leaves isNumber false, which is why the value alone
            // does not decide. No body at all gives -1.
            const int result = bodies.isEmpty() ? -1 : QString::fromUtf8(bodies.first()).trimmed().toInt(&isNumber);
            // The page receives the same drawing whether the upload was accepted or not; the last
            // argument tells the two apart.
            self->sendQueryResponse(self->m_graffitiQueryId, reply, isNumber && result == 0);
        })
        .fail([self, reply] {
            // With the panel gone there is no view left to answer through, so the error is raised
            // again instead.
            if (!self) {
                throw RRPromiseError(kObjectGone, 0);
            }
            qInfo() << "上传paintGift过程出现错误";
            self->sendQueryResponse(self->m_graffitiQueryId, reply, false);
        });
}

// ---------------------------------------------------------------- the gift service's panel

RCefGiftPanel* RCefGiftPanel::currentPanel()
{
    return panelPointer().data();
}

void RCefGiftPanel::installGiftServiceHooks()
{
    rGiftManager::setGiftPanelOpener([](int tab, const QString& userId, const QString& giftId) {
        QPointer<RCefGiftPanel>& panel = panelPointer();
        // A hidden panel is still there and is reused with a freshly loaded address; one that was
        // closed has been deleted and is built anew.
        if (!panel) {
            panel = new RCefGiftPanel();
            // The activity check ends in close(). This attribute turns that into a deletion, which
            // clears panelPointer().
            panel->setAttribute(Qt::WA_DeleteOnClose);
            panel->resize(388, 531);
        }
        panel->loadPage(tab, userId, giftId);
        QWidget* livePanel = RLiveMgr::getInstance()->m_livePanel;
        // It belongs to the live window: the desktop keeps its page above
        // that window and beneath what is opened over it later, never above
        // other programs' windows.
        const QWindow* owner = livePanel ? livePanel->windowHandle() : nullptr;
        // windowHandle() is null until the live window has a native window; the owner is then 0,
        // the same as without a live window.
        panel->setCefWindowOwner(owner ? quint64(owner->winId()) : 0);
        // An offset from the live window's corner: with that at (100, 50) the place asked for is
        // (1060, 350). Without a live window it is the screen position (960, 300).
        const QPoint wanted = (livePanel ? livePanel->pos() : QPoint()) + QPoint(960, 300);
        // Over the live window's lower right, inside it: on the narrowest
        // live window (1295) the place asked for would leave 53 px of the
        // panel beyond its edge, and on a short one below it.
        panel->move(livePanel ? peltra::insideArea(wanted, panel->size(), livePanel->frameGeometry()) : wanted);
        // Beside a live window near the screen's edge, it would reach past it.
        peltra::keepInsideScreen(panel);
        peltra::present(panel);
    });
    rGiftManager::setGiftPanelHider([] {
        if (RCefGiftPanel* panel = panelPointer().data()) {
            // Hiding, unlike closing, does not trigger the delete-on-close attribute, so the panel
            // stays available to the opener.
            panel->hide();
        }
    });
}
