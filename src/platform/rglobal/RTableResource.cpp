#include "RTableResource.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSharedPointer>
#include <QUrl>
#include <QtDebug>

// The network library supplies the configuration and the HTTP access when it is part
// of the build; without it the table library keeps its own.
#if __has_include("rnetwork/RGlobalConfig.h") && __has_include("rnetwork/RHttpComm.h")
#define PELTRA_TABLES_USE_RNETWORK 1
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"
#endif

namespace RTableResource {

namespace {
#ifndef PELTRA_TABLES_USE_RNETWORK
QHash<QString, QString>& overrides()
{
    static QHash<QString, QString> values;
    return values;
}
#endif

constexpr int kParallelDownloads = 4;
constexpr qint64 kMaxDownloadBytes = 64 * 1024 * 1024;

struct FetchJob
{
    QList<QPair<QString, QString>> pending;
    int running = 0;
    int written = 0;
    QPointer<QObject> context;
    std::function<void(int)> done;
};

void pump(const QSharedPointer<FetchJob>& job);

void finishOne(const QSharedPointer<FetchJob>& job, QNetworkReply* reply, const QString& path)
{
    reply->deleteLater();
    --job->running;
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray data = reply->readAll();
        if (!data.isEmpty() && data.size() <= kMaxDownloadBytes) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSaveFile out(path);
            if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit()) {
                ++job->written;
            } else {
                qWarning().noquote() << "[DataTable] cannot write" << path;
            }
        }
    } else {
        qInfo().noquote() << "[DataTable] download failed" << reply->url().toString() << reply->errorString();
    }
    pump(job);
}

void pump(const QSharedPointer<FetchJob>& job)
{
    while (job->running < kParallelDownloads && !job->pending.isEmpty()) {
        const auto item = job->pending.takeFirst();
        QNetworkRequest request{QUrl(item.first)};
        prepareRequest(request);
        QNetworkReply* reply = network()->get(request);
        ++job->running;
        const QString path = item.second;
        QObject::connect(reply, &QNetworkReply::finished, reply, [job, reply, path] { finishOne(job, reply, path); });
    }
    if (job->running == 0 && job->pending.isEmpty() && job->done) {
        auto done = std::move(job->done);
        job->done = nullptr;
        if (job->context) {
            const int written = job->written;
            QMetaObject::invokeMethod(job->context, [done, written] { done(written); }, Qt::QueuedConnection);
        }
    }
}
} // namespace

void setConfigValue(const QString& key, const QString& value)
{
#ifdef PELTRA_TABLES_USE_RNETWORK
    RGlobalConfig::getInstance()->setConfig(key, value);
#else
    overrides().insert(key, value);
#endif
}

QString configValue(const QString& key)
{
#ifdef PELTRA_TABLES_USE_RNETWORK
    return RGlobalConfig::getInstance()->getConfig(key);
#else
    return overrides().value(key);
#endif
}

void prepareRequest(QNetworkRequest& request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
#ifdef PELTRA_TABLES_USE_RNETWORK
    RHttpComm::getInstance()->setHttpHeaderUserAgent(request);
#endif
}

QString imageUrl(const QString& path)
{
    if (path.isEmpty()) {
        return QString();
    }
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) {
        return path;
    }
    QString base = configValue(QStringLiteral("ImageResServer"));
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return base + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

QString localFile(const QString& folder, const QString& stem, const QString& version, const QString& fileName)
{
    if (stem.isEmpty()) {
        return QString();
    }
    // Only the last part of a name given by the table counts, so a table row can never
    // point a local file outside its folder.
    QString safeStem = stem;
    safeStem.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    QString safeVersion = version;
    safeVersion.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString suffix = QFileInfo(fileName).suffix();
    QString name = safeVersion.isEmpty() ? safeStem : safeStem + QLatin1Char('_') + safeVersion;
    if (!suffix.isEmpty()) {
        name += QLatin1Char('.') + suffix;
    }
    return folder + name;
}

QNetworkAccessManager* network()
{
#ifdef PELTRA_TABLES_USE_RNETWORK
    return RHttpComm::getInstance()->getNetworkManager();
#else
    static QNetworkAccessManager* manager = new QNetworkAccessManager();
    return manager;
#endif
}

void fetchMissing(QObject* context, const QList<QPair<QString, QString>>& files, std::function<void(int)> done)
{
    auto job = QSharedPointer<FetchJob>::create();
    job->context = context;
    job->done = std::move(done);
    for (const auto& item : files) {
        if (item.first.isEmpty() || item.second.isEmpty() || QFileInfo::exists(item.second)) {
            continue;
        }
        const QUrl url(item.first);
        if (!url.isValid() || url.scheme().isEmpty()) {
            continue;
        }
        job->pending << item;
    }
    pump(job);
}

} // namespace RTableResource
