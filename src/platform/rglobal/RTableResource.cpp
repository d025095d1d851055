#include "RTableResource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSharedPointer>
#include <QThreadPool>
#include <QUrl>
#include <QtDebug>

#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RHttpComm.h"

namespace RTableResource {

namespace {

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
        QNetworkRequest request { QUrl(item.first) };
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
            QMetaObject::invokeMethod(
                job->context, [done, written] { done(written); }, Qt::QueuedConnection);
        }
    }
}
// A picture kept by an earlier download that no longer decodes (cut short,
// overwritten) is removed, so that it is fetched again. Other files are
// taken as they are.
bool isDamagedPicture(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || !QImageReader::supportedImageFormats().contains(suffix)) {
        return false;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read().isNull();
}

} // namespace

void setConfigValue(const QString& key, const QString& value)
{
    RGlobalConfig::getInstance()->setConfig(key, value);
}

QString configValue(const QString& key)
{
    return RGlobalConfig::getInstance()->getConfig(key);
}

void prepareRequest(QNetworkRequest& request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    RHttpComm::getInstance()->setHttpHeaderUserAgent(request);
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
    return RHttpComm::getInstance()->getNetworkManager();
}

void fetchMissing(QObject* context, const QList<QPair<QString, QString>>& files, std::function<void(int)> done)
{
    auto job = QSharedPointer<FetchJob>::create();
    job->context = context;
    job->done = std::move(done);
    QList<QPair<QString, QString>> kept;
    for (const auto& item : files) {
        if (item.first.isEmpty() || item.second.isEmpty()) {
            continue;
        }
        const QUrl url(item.first);
        if (!url.isValid() || url.scheme().isEmpty()) {
            continue;
        }
        if (QFileInfo::exists(item.second)) {
            kept << item;
        } else {
            job->pending << item;
        }
    }
    if (kept.isEmpty()) {
        pump(job);
        return;
    }
    // The kept pictures are decoded on the thread pool; the downloads start
    // from the network's thread once the damaged ones are known.
    QPointer<QNetworkAccessManager> manager(network());
    QThreadPool::globalInstance()->start([job, kept, manager] {
        QList<QPair<QString, QString>> damaged;
        for (const auto& item : kept) {
            if (isDamagedPicture(item.second)) {
                qWarning().noquote() << "[DataTable] the kept picture" << item.second
                                     << "does not decode; removed, fetched again";
                QFile::remove(item.second);
                damaged << item;
            }
        }
        if (!manager) {
            return;
        }
        QMetaObject::invokeMethod(manager, [job, damaged] {
            job->pending << damaged;
            pump(job);
        });
    });
}

} // namespace RTableResource
