// The live manager's page parameters and small helpers: the query every
// embedded page receives, pretty-number badges and the date of expiry lines.
#include "live/manager/RLiveMgrPage.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RSecretMask.h"
#include "service/ConfigValue.h"

#include <QDateTime>
#include <QHash>
#include <QUrl>
#include <QUrlQuery>

namespace {

using peltra::config;

// The configuration keys of the servers whose pages may see the session.
const char* const kPageServerKeys[] = { "H5Server", "H5WebServer" };

// The configured page servers and the hosts of the named pages configured
// with a whole address ("CefPage_<name>"; a relative one lies on "H5WebServer").
QList<QUrl> ownPageServers()
{
    QList<QUrl> servers;
    for (const char* key : kPageServerKeys) {
        servers << QUrl(config(key));
    }
    RGlobalConfig* global = RGlobalConfig::getInstance();
    const QStringList keys = global->keys();
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1String("CefPage_"))) {
            const QUrl page(global->getConfig(key));
            if (!page.isRelative()) {
                servers << page;
            }
        }
    }
    return servers;
}

} // namespace

bool isOwnPageUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    for (const QUrl& server : ownPageServers()) {
        if (server.isValid() && !server.host().isEmpty()
            && url.scheme().compare(server.scheme(), Qt::CaseInsensitive) == 0
            && url.host().compare(server.host(), Qt::CaseInsensitive) == 0 && url.port(-1) == server.port(-1)) {
            return true;
        }
    }
    return false;
}

void addH5PageParams(QUrl& url)
{
    // The session id and the tick token identify the account: only the
    // configured page servers get them.
    const bool own = isOwnPageUrl(url);
    const QList<QPair<QString, QString>> params = {
        { QStringLiteral("userId"), config("userId") },
        { QStringLiteral("isInApp"), QStringLiteral("true") },
        { QStringLiteral("roomId"), config("roomId") },
        { QStringLiteral("sessionId"), own ? config("sessionId") : QString() },
        { QStringLiteral("anchorId"), RLiveMgr::getInstance()->getLiveAnchorId() },
        { QStringLiteral("isPc"), QStringLiteral("true") },
        { QStringLiteral("channel"), QStringLiteral("2") },
        { QStringLiteral("platformId"), config("product") },
        { QStringLiteral("h5Server"), config("H5Server") },
        { QStringLiteral("LOGO_SERVER_ROOT"), config("ImageResServer") },
        { QStringLiteral("tickToken"), own ? RLiveMgr::getInstance()->m_tickToken : QString() },
        { QStringLiteral("product"), config("product") },
        { QStringLiteral("appId"), config("appId") },
    };
    QUrlQuery query(url);
    for (const auto& param : params) {
        query.removeAllQueryItems(param.first);
        const bool secret = param.first == QLatin1String("sessionId") || param.first == QLatin1String("tickToken");
        if (!secret || own) {
            query.addQueryItem(param.first, param.second);
        }
    }
    url.setQuery(query);
    qInfo().noquote() << "addH5PageParams" << maskSecretsInText(url.toString());
}

QString getCuteNumberIcon(const QString& kind)
{
    static const QHash<QString, QString> images = {
        { QStringLiteral("超"), QStringLiteral("chaolianghao") },
        { QStringLiteral("靓"), QStringLiteral("lianghao") },
        { QStringLiteral("炸"), QStringLiteral("zhadanhao") },
        { QStringLiteral("尊"), QStringLiteral("zunlianghao") },
        { QStringLiteral("年"), QStringLiteral("nianlianghao") },
        { QStringLiteral("度"), QStringLiteral("dulianghao") },
    };
    const QString image = images.value(kind);
    if (image.isEmpty()) {
        return QString();
    }
    return config("ImageResServer") + QStringLiteral("app/images/cuteType/%1.png").arg(image);
}

QString formatDate(qint64 ms)
{
    if (ms <= 0) {
        return QString();
    }
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-M-d"));
}

// The class's names for the helpers above.
void RLiveMgr::addH5PageParams(QUrl& url)
{
    ::addH5PageParams(url);
}

bool RLiveMgr::isOwnPageUrl(const QUrl& url)
{
    return ::isOwnPageUrl(url);
}

QString RLiveMgr::getCuteNumberIcon(const QString& kind)
{
    return ::getCuteNumberIcon(kind);
}

QString RLiveMgr::formatDate(qint64 ms)
{
    return ::formatDate(ms);
}

#include "membership/rPayment.h"
#include "rnetwork/RHttpComm.h"

void RLiveMgr::trackDiamondEntry()
{
    // The usage record is not waited for.
    RHttpComm::getInstance()->addTrack(
        QStringLiteral("7"), QStringLiteral("12"), { { QStringLiteral("diamondentry"), QStringLiteral("2") } });
    rPayment::getInstance().showPayment(2);
}
