/*
 * Downloads a URL into a file and reports the outcome as a value, not as a rejection. A request
 * first looks for a running one with the same key; otherwise the HTTP body goes to a pool thread
 * for writing, and a watcher brings the outcome back to this object's thread. The map of running
 * requests is the shared state, and an entry leaves it when its promise settles.
 */
#include "service/images/RFileDownloader.h"

#include "rnetwork/RHttpComm.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

RFileDownloader* RFileDownloader::getInstance()
{
    static RFileDownloader* instance = new RFileDownloader();
    return instance;
}

RFileDownloader::RFileDownloader(QObject* parent)
    : QObject(parent)
{ }

QtPromise::QPromise<RFileDownloader::Result> RFileDownloader::fetch(
    const QString& filePath, const QString& url, AfterWrite afterWrite)
{
    // The path is made absolute and cleaned so that two spellings of one file share a download.
    // The same file with another URL is a separate request.
    const QString key = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath()) + QLatin1Char('\n') + url;
    const auto running = m_running.constFind(key);
    if (running != m_running.constEnd()) {
        return running.value();
    }
    QDir().mkpath(QFileInfo(filePath).absolutePath());

    auto promise = RHttpComm::getInstance()
                       ->get(QUrl(url, QUrl::TolerantMode))
                       .then([this, filePath, afterWrite](const QByteArray& body) {
                           if (body.isEmpty()) {
                               Result result;
                               result.status = Result::EmptyBody;
                               return QtPromise::QPromise<Result>::resolve(result);
                           }
                           return writeInPool(filePath, body, afterWrite);
                       })
                       .fail([](const RRPromiseError& error) {
                           // This handler takes RRPromiseError alone; by returning a Result it
                           // turns the failure into a resolved promise.
                           Result result;
                           result.status = Result::DownloadFailed;
                           result.hasHttpError = true;
                           result.httpError = error;
                           return result;
                       })
                       .fail([]() {
                           // Other exceptions land here, with hasHttpError left false.
                           Result result;
                           result.status = Result::DownloadFailed;
                           return result;
                       })
                       .finally([this, key]() { m_running.remove(key); });
    // QtPromise calls handlers from the event loop, not while the chain is being built, so the
    // removal in finally can't come before this insert.
    m_running.insert(key, promise);
    return promise;
}

QtPromise::QPromise<RFileDownloader::Result> RFileDownloader::writeInPool(
    const QString& filePath, const QByteArray& body, AfterWrite afterWrite)
{
    // The resolver function runs inside the constructor, so capturing by reference is fine here;
    // the worker lambda outlives the call and copies what it needs.
    return QtPromise::QPromise<Result>([&](const QtPromise::QPromiseResolve<Result>& resolve) {
        auto* watcher = new QFutureWatcher<QString>(this);
        connect(watcher, &QFutureWatcher<QString>::finished, this, [watcher, resolve]() {
            Result result;
            result.error = watcher->result();
            watcher->deleteLater();
            if (!result.error.isEmpty()) {
                qInfo().noquote() << result.error;
                result.status = Result::WriteFailed;
            }
            resolve(result);
        });
        watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [filePath, body, afterWrite]() {
            QSaveFile file(filePath);
            if (!file.open(QIODevice::WriteOnly)) {
                return QStringLiteral("文件写入失败 %1 %2").arg(filePath, file.errorString());
            }
            if (file.write(body) != body.size()) {
                const QString error = QStringLiteral("文件写入失败 %1 %2").arg(filePath, file.errorString());
                file.cancelWriting();
                return error;
            }
            if (!file.commit()) {
                return QStringLiteral("文件写入失败 %1 %2").arg(filePath, file.errorString());
            }
            if (afterWrite && !afterWrite(filePath)) {
                return QStringLiteral("文件处理失败 %1").arg(filePath);
            }
            // An empty text means success to the watcher above.
            return QString();
        }));
    });
}
