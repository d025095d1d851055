/*
 * Picks a crash report folder, sends its files and signed text fields in one request, and blocks
 * in a local event loop until the reply ends. The class keeps no state between calls:
 * pendingReport and upload work together only through marker files in the report folder, so a
 * report stays pending while its uploads fail.
 */
#include "LogUploader.h"

#include "ToolLog.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>

QString LogUploader::pendingReport()
{
    const QDir crashes(QStringLiteral("log/crash"));
    // QDir::Time puts the latest modified folder first, so the first match below is the newest
    // that qualifies. If the newest lacks "complete" and the second has both markers, the third is
    // tried.
    const QFileInfoList folders
        = crashes.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& folder : folders) {
        const QDir dir(folder.absoluteFilePath());
        if (dir.exists(QStringLiteral("complete")) && !dir.exists(QStringLiteral("uploaded"))) {
            return folder.absoluteFilePath();
        }
    }
    return QString();
}

QByteArray LogUploader::sign(const Credentials& credentials, const QString& report, qint64 timestamp)
{
    const QByteArray message = QStringLiteral("%1\n%2\n%3\n%4\n%5")
                                   .arg(credentials.appId, credentials.cid, credentials.label, report)
                                   .arg(timestamp)
                                   .toUtf8();
    return QMessageAuthenticationCode::hash(message, credentials.appKey.toUtf8(), QCryptographicHash::Sha256).toHex();
}

bool LogUploader::upload(
    const QUrl& server, const Credentials& credentials, const QString& reportFolder, ToolLog& log, int timeoutMs)
{
    const QString report = QFileInfo(reportFolder).fileName();
    // Read once, because the field and the signature must carry the same number; a second reading
    // could fall in the next second.
    const qint64 timestamp = QDateTime::currentSecsSinceEpoch();
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto field = [multipart](const QString& name, const QByteArray& value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value);
        multipart->append(part);
    };
    field(QStringLiteral("appId"), credentials.appId.toUtf8());
    field(QStringLiteral("cid"), credentials.cid.toUtf8());
    field(QStringLiteral("label"), credentials.label.toUtf8());
    field(QStringLiteral("report"), report.toUtf8());
    field(QStringLiteral("timestamp"), QByteArray::number(timestamp));
    field(QStringLiteral("sign"), sign(credentials, report, timestamp));

    const QDir root(reportFolder);
    int files = 0;
    QDirIterator it(reportFolder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The part only refers to its device, so the file must stay open until the request ends;
        // as a child of the multipart it is freed along with it.
        auto* file = new QFile(path, multipart);
        if (!file->open(QIODevice::ReadOnly)) {
            continue;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        // The relative path keeps equal names apart: "sub/a.txt" and "a.txt" in one report stay
        // two different files.
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(root.relativeFilePath(path)));
        part.setBodyDevice(file);
        multipart->append(part);
        ++files;
    }

    QNetworkAccessManager network;
    QNetworkRequest request(server);
    // A stalled transfer is aborted, which also emits finished and so ends the loop below.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.post(request, multipart);
    // The body must outlive the post call, so the reply owns it, and through it the open files.
    multipart->setParent(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 204 reply has no network error but still counts as a failure; with no HTTP response at all
    // the status is 0.
    const bool ok = reply->error() == QNetworkReply::NoError && status == 200;
    log.line(QStringLiteral("upload of %1 (%2 files) to %3: %4")
                 .arg(report)
                 .arg(files)
                 .arg(server.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                 .arg(ok ? QStringLiteral("done")
                         : QStringLiteral("failed, %1 HTTP %2").arg(reply->errorString()).arg(status)));
    reply->deleteLater();
    if (ok) {
        QFile marker(root.filePath(QStringLiteral("uploaded")));
        marker.open(QIODevice::WriteOnly);
    }
    return ok;
}
