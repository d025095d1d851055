#include "CefViewServer.h"

#include "CefViewConnection.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTextStream>

#include <unistd.h>

CefViewServer::CefViewServer(const QString& name, int mode, qint64 parentPid, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_mode(mode)
    , m_parentPid(parentPid)
{
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, qApp, &QCoreApplication::quit);
    m_parentTimer.setInterval(1000);
    connect(&m_parentTimer, &QTimer::timeout, this, &CefViewServer::checkParent);
    connect(&m_server, &QLocalServer::newConnection, this, &CefViewServer::onNewConnection);
}

bool CefViewServer::listen()
{
    // Only this user may connect; a name left by a crashed process is taken over.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name)) {
        QTextStream(stderr) << "libRRCefView: cannot listen on " << m_name << ": " << m_server.errorString() << "\n";
        return false;
    }
    m_idleTimer.start(kFirstConnectionMs);
    m_parentTimer.start();
    // The client may have ended while this process was starting.
    QMetaObject::invokeMethod(this, &CefViewServer::checkParent, Qt::QueuedConnection);
    return true;
}

void CefViewServer::onNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        m_idleTimer.stop();
        auto* connection = new CefViewConnection(socket, m_mode, this);
        connect(connection, &QObject::destroyed, this, &CefViewServer::onConnectionGone);
    }
}

void CefViewServer::onConnectionGone()
{
    if (--m_connections <= 0) {
        m_connections = 0;
        m_idleTimer.start(kIdleExitMs);
    }
}

void CefViewServer::checkParent()
{
    // The client is gone when this process has been handed to another parent.
    if (getppid() != m_parentPid) {
        QCoreApplication::quit();
    }
}
