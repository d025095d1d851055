#pragma once

#include "rutility/RRPromiseError.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtPromise>

#include <functional>

// Fetches a URL into a file of the disk cache. The bytes are written on the
// global thread pool into a temporary file beside the target, which then
// replaces the target in one step, so a reader never sees half a file. Two
// requests for the same file and URL while one is under way share it.
//
// The promise never rejects: it resolves with the outcome once the file is in
// place (and the optional step after the write has run), or the transfer or
// the write has failed. When the server sends no bytes nothing is written.
class RFileDownloader : public QObject
{
    Q_OBJECT

public:
    // Runs on the worker thread once the file is in place; false fails the fetch.
    using AfterWrite = std::function<bool(const QString& filePath)>;

    struct Result
    {
        enum Status {
            Written, // the file is in place
            EmptyBody, // the server sent no bytes; nothing was written
            DownloadFailed, // the HTTP request failed
            WriteFailed, // the file could not be written, or the step after it failed
        };
        Status status = Written;
        QString error; // text of a write failure
        bool hasHttpError = false; // the HTTP layer rejected with an RRPromiseError
        RRPromiseError httpError;
    };

    static RFileDownloader* getInstance();

    QtPromise::QPromise<Result> fetch(const QString& filePath, const QString& url, AfterWrite afterWrite = {});
    int runningCount() const { return m_running.size(); }

private:
    explicit RFileDownloader(QObject* parent = nullptr);
    QtPromise::QPromise<Result> writeInPool(const QString& filePath, const QByteArray& body, AfterWrite afterWrite);

    QHash<QString, QtPromise::QPromise<Result>> m_running;
};
