#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;
class RLocalWorld;

struct RLocalHttpRequest
{
    QString method;
    QString path; // decoded, without the query
    QUrlQuery query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct RLocalHttpResponse
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/json;charset=UTF-8");
    QByteArray body;

    static RLocalHttpResponse json(const QByteArray& body, int status = 200);
    static RLocalHttpResponse error(int status, const QByteArray& text);
};

// A small HTTP/1.1 responder on the loopback interface: handlers by method
// and path, and GET of any file below the world folder. Bodies need a
// Content-Length (no chunked requests); limits keep a bad peer from growing
// its buffer without end.
class RLocalHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<RLocalHttpResponse(const RLocalHttpRequest&)>;

    explicit RLocalHttpServer(QObject* parent = nullptr);
    ~RLocalHttpServer() override;

    bool start(); // on 127.0.0.1, port chosen by the system
    void stop();
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    void setWorld(const RLocalWorld* world) { m_world = world; }
    // method "GET" or "POST"; path starting with "/".
    void on(const QString& method, const QString& path, Handler handler);
    void off(const QString& method, const QString& path);

    // Answers one request (used by the socket code and by tests).
    RLocalHttpResponse handle(const RLocalHttpRequest& request) const;

    static constexpr int kMaxHeaderSize = 64 * 1024;
    static constexpr int kMaxBodySize = 32 * 1024 * 1024;

signals:
    void sigRequest(const RLocalHttpRequest& request);

private:
    void sltNewConnection();
    void sltReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const RLocalHttpResponse& response, bool keepAlive);

    QTcpServer* m_server = nullptr;
    const RLocalWorld* m_world = nullptr;
    QHash<QString, Handler> m_handlers; // "METHOD path"
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
