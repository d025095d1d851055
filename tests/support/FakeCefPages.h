// Stands in for the browser-view process for page tests: accepts the views'
// connections, answers every request (a window handle for a view's
// creation), keeps what each view sent and delivers page calls and queries
// with the page address the test names.
#pragma once

#include "web/RCefWidgetAbstract.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QtEndian>

namespace peltra::test {

class FakeCefPages : public QObject
{
public:
    struct Link
    {
        QPointer<QLocalSocket> socket;
        QByteArray buffer;
        qint32 handle = 0;
        QList<stuCefViewRequest> received;
    };
    struct QueryReply
    {
        qint64 id = 0;
        QString text;
        bool success = false;
    };

    bool listen(const QString& name)
    {
        QLocalServer::removeServer(name);
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                auto link = QSharedPointer<Link>::create();
                link->socket = socket;
                m_links << link;
                connect(socket, &QLocalSocket::readyRead, this, [this, link] { read(*link); });
            }
        });
        return m_server.listen(name);
    }

    int linkCount() const { return m_links.size(); }
    Link& link(int i) { return *m_links[i]; }

    // The link whose remote window the view holds.
    Link* linkOf(const RCefWidgetAbstract* view)
    {
        for (const auto& link : qAsConst(m_links)) {
            if (link->handle != 0 && link->handle == view->remoteWindowHandle()) {
                return link.data();
            }
        }
        return nullptr;
    }

    static void deliver(Link* link, qint32 type, const QString& pageUrl, const QByteArray& data)
    {
        stuCefViewResponse frame;
        frame.type = type;
        frame.msg = pageUrl;
        frame.data = data;
        link->socket->write(encodeCefFrame(frame));
        link->socket->flush();
    }

    // The texts of the requests of one type a view sent, in order.
    static QStringList payloadTexts(const Link* link, qint32 type)
    {
        QStringList texts;
        for (const stuCefViewRequest& request : link->received) {
            if (request.type == type) {
                QDataStream in(request.data);
                in.setVersion(kCefStreamVersion);
                QString text;
                in >> text;
                texts << text;
            }
        }
        return texts;
    }

    // The query replies a view sent, in order.
    static QList<QueryReply> queryReplies(const Link* link)
    {
        QList<QueryReply> found;
        for (const stuCefViewRequest& request : link->received) {
            if (request.type == QueryResponse) {
                QDataStream in(request.data);
                in.setVersion(kCefStreamVersion);
                QueryReply reply;
                in >> reply.id >> reply.text >> reply.success;
                found << reply;
            }
        }
        return found;
    }

    // The replies to one query id (any number, negative ones included).
    static QList<QueryReply> queryReplies(const Link* link, qint64 id)
    {
        QList<QueryReply> found;
        for (const QueryReply& reply : queryReplies(link)) {
            if (reply.id == id) {
                found << reply;
            }
        }
        return found;
    }

private:
    void read(Link& link)
    {
        link.buffer += link.socket->readAll();
        while (link.buffer.size() >= 4) {
            const quint32 length = qFromLittleEndian<quint32>(link.buffer.constData());
            if (quint32(link.buffer.size()) < 4 + length) {
                return;
            }
            QDataStream in(link.buffer.mid(4, int(length)));
            in.setVersion(kCefStreamVersion);
            link.buffer.remove(0, int(4 + length));
            stuCefViewRequest request;
            in >> request;
            link.received << request;
            stuCefViewResponse reply;
            reply.reqId = request.reqId;
            reply.type = request.type;
            if (request.type == CreateCefView) {
                link.handle = ++m_handles;
                reply.data = encodeCefPayload(link.handle);
            }
            link.socket->write(encodeCefFrame(reply));
        }
    }

    QLocalServer m_server;
    QList<QSharedPointer<Link>> m_links;
    qint32 m_handles = 500;
};

} // namespace peltra::test
