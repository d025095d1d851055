// A stand-in for the browser-view process: a local server under the name the
// client connects to, keeping every request frame that arrives and answering
// the window creation as the test says.
#pragma once

#include "web/RCefWidgetAbstract.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QVector>
#include <QtEndian>

namespace peltra::test {

// Keeps one byte buffer per accepted socket; read() cuts complete frames out of it, decodes them
// and appends them to a single log, in arrival order across connections, which the query methods
// filter. A CreateCefView request is answered from inside read() while createCode is not negative;
// at -1 the test replies itself, through answerCreate() or replyFrame() with write(). Everything
// is driven by socket signals, so the test has to keep its event loop running.
class CefFakeProcess : public QObject
{
    Q_OBJECT
public:
    struct Received
    {
        QLocalSocket* client = nullptr;
        stuCefViewRequest request;
    };

    // Reply code to CreateCefView (answered at once), or -1: not answered.
    int createCode = 0;
    // Advances only after a reply with code 0: a refused creation carries 4242, the next granted
    // one 4242 again, the one after that 4243.
    qint32 nextHandle = 4242;

    ~CefFakeProcess() override { close(); }

    bool listen(const QString& name)
    {
        // On Unix a socket file left by a crashed run would make listen() fail.
        QLocalServer::removeServer(name);
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            // One signal can stand for several pending connections, so take them until null.
            while (QLocalSocket* client = m_server.nextPendingConnection()) {
                m_clients.append(client);
                connect(client, &QLocalSocket::readyRead, this, [this, client] { read(client); });
            }
        });
        return m_server.listen(name);
    }

    void close()
    {
        m_server.close();
        // The sockets stay in the list after the abort, so connectionCount() still counts them.
        for (QLocalSocket* client : qAsConst(m_clients)) {
            client->abort();
        }
    }

    int connectionCount() const { return m_clients.size(); }
    // Null when the index is out of range.
    QLocalSocket* client(int i) const { return m_clients.value(i); }
    const QVector<Received>& received() const { return m_received; }

    // The requests of one connection, in arrival order, without the creation.
    QVector<stuCefViewRequest> requestsOf(QLocalSocket* client, bool withCreate = false) const
    {
        QVector<stuCefViewRequest> out;
        for (const Received& r : m_received) {
            if (r.client == client && (withCreate || r.request.type != CreateCefView)) {
                out.append(r.request);
            }
        }
        return out;
    }

    int countOf(qint32 type) const
    {
        int n = 0;
        for (const Received& r : m_received) {
            n += r.request.type == type ? 1 : 0;
        }
        return n;
    }

    static QByteArray replyFrame(
        quint64 reqId, qint32 type, qint32 code, const QByteArray& data = QByteArray(), const QString& msg = QString())
    {
        return encodeCefFrame(stuCefViewResponse { reqId, type, code, msg, data });
    }

    void write(QLocalSocket* client, const QByteArray& bytes)
    {
        client->write(bytes);
        client->flush();
    }

    void answerCreate(QLocalSocket* client, quint64 reqId, int code)
    {
        write(client, replyFrame(reqId, CreateCefView, code, encodeCefPayload(nextHandle)));
        if (code == 0) {
            ++nextHandle;
        }
    }

private:
    void read(QLocalSocket* client)
    {
        QByteArray& buffer = m_buffers[client];
        buffer.append(client->readAll());
        // The length prefix doesn't count itself: length 10 needs 14 buffered bytes, and with 13
        // the loop stops until the next readyRead.
        while (buffer.size() >= 4) {
            const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
            if (quint32(buffer.size() - 4) < length) {
                break;
            }
            QDataStream in(buffer.mid(4, int(length)));
            in.setVersion(kCefStreamVersion);
            stuCefViewRequest request;
            in >> request;
            buffer.remove(0, 4 + int(length));
            m_received.append({ client, request });
            if (request.type == CreateCefView && createCode >= 0) {
                answerCreate(client, request.reqId, createCode);
            }
        }
    }

    QLocalServer m_server;
    QList<QLocalSocket*> m_clients;
    QHash<QLocalSocket*, QByteArray> m_buffers;
    QVector<Received> m_received;
};

} // namespace peltra::test
