#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPromise>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

// The client's HTTP calls, on one QNetworkAccessManager of the GUI thread.
// Promises resolve with the body of a 2xx answer and reject with an
// RRPromiseError (the HTTP status or -1, and the error text) otherwise.
class RHttpComm : public QObject
{
    Q_OBJECT

public:
    // Content type of a POST body.
    enum E_HeaderType {
        E_OctetStream = 0, // raw bytes (files, archives)
        E_Json = 1,
        E_Form = 2, // application/x-www-form-urlencoded
    };

    static RHttpComm* getInstance();

    QtPromise::QPromise<QByteArray> get(const QUrl& url);
    QtPromise::QPromise<QByteArray> post(const QUrl& url, const QByteArray& body, E_HeaderType type = E_OctetStream);
    QtPromise::QPromise<QByteArray> post(const QUrl& url, const QByteArray& body, int type)
    {
        return post(url, body, static_cast<E_HeaderType>(type));
    }

    // POST that waits for the answer (running the event loop meanwhile) and
    // returns the body; timedOut is set when no answer came within
    // RNetTimings::syncHttpTimeoutMs. Other failures give an empty body.
    QByteArray postAndGetSync(const QUrl& url, const QByteArray& body, bool& timedOut);
    QByteArray postAndGetSync(const QUrl& url, const QByteArray& body, bool* timedOut);

    // Usage tracking: a click on a banner (tracking point, banner id, system
    // text) and a general event (two codes and parameters), posted to the
    // configured tracking server ("TrackServer").
    QtPromise::QPromise<QByteArray> addBannerTrack(const QString& type, const QString& id, const QString& os);
    QtPromise::QPromise<QByteArray> addTrack(
        const QString& type, const QString& subType, const QMap<QString, QString>& params);

    QNetworkAccessManager* getNetworkManager();
    // Puts the client's user agent on a request.
    void setHttpHeaderUserAgent(QNetworkRequest& request);
    static QByteArray userAgent();

private:
    explicit RHttpComm(QObject* parent = nullptr);
    QtPromise::QPromise<QByteArray> promiseOf(QNetworkReply* reply);

    QNetworkAccessManager* m_manager = nullptr;
};
