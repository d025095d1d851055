// Uploads the newest finished crash report ("log/crash/<name>/" with its
// "complete" marker and no "uploaded" marker) to the log server as one
// multipart/form-data POST, then marks the report "uploaded".
//
// Form fields: "appId", "cid", "label", "report" (the report folder's name),
// "timestamp" (seconds since the epoch) and "sign", the lower-case hex
// HMAC-SHA256 keyed with the application key over
// "<appId>\n<cid>\n<label>\n<report>\n<timestamp>"; then one part "file" per
// file of the report, its file name the path inside the report folder. The
// application key itself is never sent.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

class ToolLog;

class LogUploader
{
public:
    struct Credentials
    {
        QString appId;
        QString appKey;
        QString cid;
        QString label;
    };

    // The report folder to upload, or empty when there is none.
    static QString pendingReport();

    static QByteArray sign(const Credentials& credentials, const QString& report, qint64 timestamp);

    // Uploads the report; true when the server answered 200.
    static bool upload(const QUrl& server, const Credentials& credentials, const QString& reportFolder, ToolLog& log,
        int timeoutMs = 30000);
};
