/*
 * Sends the two noble requests, purchase and auto-renew, and turns their replies into message
 * boxes, signals and refreshed user data. Both calls return at once; the rest runs in promise
 * handlers that hold the manager through a QPointer. A purchase writes the reply into the cached
 * user and asks for the wallet before it signals success, while a renewal switch asks for the
 * noble state again. Opening the page is separate: it goes through a callback that has to be
 * registered first.
 */
#include "membership/rNobleManager.h"

#include "membership/rNobleMainWidget.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/ConfigValue.h"
#include "service/requests/NobleCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"

#include <QDebug>
#include <QPointer>

namespace {

// The function object lives inside the accessor, so it is built at first use and can be set from
// another file's start-up code. It stays empty until setMainWidgetProvider fills it.
std::function<rNobleMainWidget*()>& provider()
{
    static std::function<rNobleMainWidget*()> instance;
    return instance;
}

using peltra::config;

} // namespace

rNobleManager::rNobleManager(QObject* parent)
    : QObject(parent)
{ }

rNobleManager::~rNobleManager() = default;

rNobleManager* rNobleManager::getInstance()
{
    static rNobleManager instance;
    return &instance;
}

void rNobleManager::purchaseNoble(int nobleId, const QString& anchorId, bool autoRenew)
{
    qInfo().noquote()
        << QStringLiteral("购买贵族  级别：%1  受益人：%2  续费：%3").arg(nobleId).arg(anchorId).arg(autoRenew ? 1 : 0);
    const QString roomId = config("roomId");
    QPointer<rNobleManager> self(this);
    NobleCmd_buyNoble(nobleId, anchorId, autoRenew, roomId)
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                // The throw rejects the promise and lands in the first fail handler, which takes
                // RRPromiseError; an exception of another type passes on to the handler without a
                // parameter.
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                return;
            }
            rUserInfoManager* users = rUserInfoManager::getInstance();
            // The user may not be cached; the wallet request and the signal then still follow.
            if (const QSharedPointer<rUserInfo> user = users->getUserInfo(config("userId"))) {
                user->setNobleData(response.message.data());
            }
            users->requestWallet();
            emit self->sigPurchaseNoble(true);
            showTip(QStringLiteral("支付成功"), true);
        })
        .fail([self](const RRPromiseError& error) {
            if (!self) {
                return;
            }
            MyMessageBox::showMessage(
                nullptr, QStringLiteral("提示"), QStringLiteral("支付失败:%1").arg(error.getText()), true, QString());
        })
        .fail([self, nobleId, anchorId, autoRenew, roomId] {
            if (!self) {
                return;
            }
            qInfo().noquote() << QStringLiteral("购买贵族失败错误") << nobleId << anchorId << autoRenew << roomId;
            MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), QStringLiteral("支付失败错误"), true, QString());
        });
}

void rNobleManager::setAutoRenew(bool open, int kind)
{
    const QString action = open ? QStringLiteral("打开自动续费") : QStringLiteral("关闭自动续费");
    qInfo().noquote() << action + QString::number(kind);
    QPointer<rNobleManager> self(this);
    NobleCmd_setAutoRenew()
        .then([self, action](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                // A refusal by the server is answered here and not thrown, so the fail handler
                // below deals with rejected requests and exceptions.
                emit self->sigNobleAutoCheckAction(false, QStringLiteral("%1失败:%2").arg(action, response.text));
                return;
            }
            // The request says nothing of the wish: what the server now holds
            // is read back rather than assumed.
            rUserInfoManager* users = rUserInfoManager::getInstance();
            if (const QSharedPointer<rUserInfo> user = users->getMyUserInfo()) {
                // The empty handler swallows a failed read-back. The success signal below does not
                // wait for it, so a listener may still see the old noble state.
                users->requestNobleInfo(user->m_userId).fail([] {});
            }
            emit self->sigNobleAutoCheckAction(true, QStringLiteral("%1成功").arg(action));
        })
        .fail([self, action, open] {
            qInfo().noquote() << QStringLiteral("%1失败===>unknown error").arg(action) << open;
            if (self) {
                emit self->sigNobleAutoCheckAction(false, QStringLiteral("%1失败错误").arg(action));
            }
        });
}

void rNobleManager::showTip(const QString& text, bool modal)
{
    MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, modal, QString());
}

void rNobleManager::setMainWidgetProvider(std::function<rNobleMainWidget*()> mainWidget)
{
    provider() = std::move(mainWidget);
}

void rNobleManager::openNobleMainWidget(int level, bool pay)
{
    // The first call yields the stored function and tests it, the second runs it: calling an empty
    // std::function would throw.
    rNobleMainWidget* page = provider() ? provider()() : nullptr;
    if (!page) {
        qInfo() << "rNobleManager::openNobleMainWidget no noble page" << level;
        return;
    }
    page->showNobleLevel(level, pay);
}
