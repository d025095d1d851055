#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkRequest;

// Where the table managers' pictures and packages come from and go to.
namespace RTableResource {

// Sets a configuration value (in the process-wide configuration).
void setConfigValue(const QString& key, const QString& value);
// A configuration value (server addresses such as "ImageResServer").
QString configValue(const QString& key);
// "<ImageResServer>/<path>"; empty when the path is empty.
QString imageUrl(const QString& path);
// A local file name "<folder><stem>_<version>.<suffix of fileName>" (no version: "<stem>.<suffix>").
QString localFile(const QString& folder, const QString& stem, const QString& version, const QString& fileName);

// Sets the redirect policy and the client's user agent on a request.
void prepareRequest(QNetworkRequest& request);
// The network access used for table files, pictures and packages.
QNetworkAccessManager* network();

// Downloads every (url, local path) pair whose local file is missing, or is a picture
// that does not decode (it is removed first; the check runs on the thread pool), a few at a time,
// writing each file whole (a partial download never takes the final name). Then calls
// done on the context's thread with the number of files written; nothing is called
// when the context is gone.
void fetchMissing(QObject* context, const QList<QPair<QString, QString>>& files, std::function<void(int written)> done);

} // namespace RTableResource
