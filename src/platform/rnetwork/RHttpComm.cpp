#include "rnetwork/RHttpComm.h"

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RLocalClientNetworkManager.h"
#include "rnetwork/RNetTimings.h"
#include "rutility/RRPromiseError.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

QByteArray contentType(RHttpComm::E_HeaderType type)
{
    switch (type) {
    case RHttpComm::E_Json:
        return QByteArrayLiteral("application/json;charset=UTF-8");
    case RHttpComm::E_Form:
        return QByteArrayLiteral("application/x-www-form-urlencoded");
    case RHttpComm::E_OctetStream:
    default:
        return QByteArrayLiteral("application/octet-stream");
    }
}

// application/x-www-form-urlencoded body; every reserved character is escaped.
QByteArray formBody(const QList<QPair<QString, QString>>& items)
{
    QByteArray body;
    for (const auto& item : items) {
        if (!body.isEmpty()) {
            body += '&';
        }
        body += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return body;
}

QtPromise::QPromise<QByteArray> rejected(const QString& text)
{
    return QtPromise::QPromise<QByteArray>::reject(RRPromiseError(text, -1));
}

} // namespace

RHttpComm* RHttpComm::getInstance()
{
    static RHttpComm* instance = [] {
        auto* made = new RHttpComm();
        // Its replies come on the GUI thread, whichever thread asked first.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            made->moveToThread(app->thread());
        }
        return made;
    }();
    return instance;
}

RHttpComm::RHttpComm(QObject* parent)
    : QObject(parent)
    , m_manager(new RLocalClientNetworkManager(this))
{
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QNetworkAccessManager* RHttpComm::getNetworkManager()
{
    return m_manager;
}

QByteArray RHttpComm::userAgent()
{
    QString version = RGlobalConfig::getInstance()->getConfig(QStringLiteral("appVersion"));
    if (version.isEmpty()) {
        version = QStringLiteral("1.0");
    }
    return QStringLiteral("Peltra/%1").arg(version).toUtf8();
}

void RHttpComm::setHttpHeaderUserAgent(QNetworkRequest& request)
{
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
}

QtPromise::QPromise<QByteArray> RHttpComm::promiseOf(QNetworkReply* reply)
{
    return QtPromise::QPromise<QByteArray>([reply](const QtPromise::QPromiseResolve<QByteArray>& resolve,
                                               const QtPromise::QPromiseReject<QByteArray>& reject) {
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, resolve, reject] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300))) {
                resolve(reply->readAll());
                return;
            }
            qWarning().noquote() << "RHttpComm:" << reply->url().toString(QUrl::RemoveQuery) << "failed:" << status
                                 << reply->errorString();
            reject(RRPromiseError(reply->errorString(), status ? status : -1));
        });
    });
}

QtPromise::QPromise<QByteArray> RHttpComm::get(const QUrl& url)
{
    if (!url.isValid() || url.isRelative()) {
        return rejected(QStringLiteral("invalid url: %1").arg(url.toString()));
    }
    QNetworkRequest request(url);
    setHttpHeaderUserAgent(request);
    request.setTransferTimeout(RNetTimings::httpTimeoutMs);
    return promiseOf(m_manager->get(request));
}

QtPromise::QPromise<QByteArray> RHttpComm::post(const QUrl& url, const QByteArray& body, E_HeaderType type)
{
    if (!url.isValid() || url.isRelative()) {
        return rejected(QStringLiteral("invalid url: %1").arg(url.toString()));
    }
    QNetworkRequest request(url);
    setHttpHeaderUserAgent(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType(type));
    request.setTransferTimeout(RNetTimings::httpTimeoutMs);
    return promiseOf(m_manager->post(request, body));
}

QByteArray RHttpComm::postAndGetSync(const QUrl& url, const QByteArray& body, bool& timedOut)
{
    timedOut = false;
    if (!url.isValid() || url.isRelative()) {
        qWarning() << "RHttpComm: invalid url" << url.toString();
        return QByteArray();
    }
    QNetworkRequest request(url);
    setHttpHeaderUserAgent(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType(E_Form));
    QNetworkReply* reply = m_manager->post(request, body);

    // The embedded server answers on this same thread, so the wait runs the event loop.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(RNetTimings::syncHttpTimeoutMs);
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QByteArray result;
    if (timedOut) {
        qWarning().noquote() << "RHttpComm: no answer in time from" << url.toString(QUrl::RemoveQuery);
        reply->abort();
    } else if (reply->error() == QNetworkReply::NoError) {
        result = reply->readAll();
    } else {
        qWarning().noquote() << "RHttpComm:" << url.toString(QUrl::RemoveQuery) << "failed:" << reply->errorString();
    }
    reply->deleteLater();
    return result;
}

QByteArray RHttpComm::postAndGetSync(const QUrl& url, const QByteArray& body, bool* timedOut)
{
    bool flag = false;
    const QByteArray result = postAndGetSync(url, body, flag);
    if (timedOut) {
        *timedOut = flag;
    }
    return result;
}

QtPromise::QPromise<QByteArray> RHttpComm::addBannerTrack(const QString& type, const QString& id, const QString& os)
{
    const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("TrackServer"));
    if (server.isEmpty()) {
        return rejected(QStringLiteral("no tracking server"));
    }
    const QByteArray body
        = formBody({ { QStringLiteral("type"), type }, { QStringLiteral("id"), id }, { QStringLiteral("os"), os },
            { QStringLiteral("userId"), RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) } });
    return post(QUrl(server + QStringLiteral("/track/banner")), body, E_Form);
}

QtPromise::QPromise<QByteArray> RHttpComm::addTrack(
    const QString& type, const QString& subType, const QMap<QString, QString>& params)
{
    const QString server = RGlobalConfig::getInstance()->getConfig(QStringLiteral("TrackServer"));
    if (server.isEmpty()) {
        return rejected(QStringLiteral("no tracking server"));
    }
    QList<QPair<QString, QString>> items { { QStringLiteral("type"), type }, { QStringLiteral("subType"), subType },
        { QStringLiteral("userId"), RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) } };
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        items.append({ it.key(), it.value() });
    }
    return post(QUrl(server + QStringLiteral("/track/event")), formBody(items), E_Form);
}
