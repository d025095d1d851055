// The local server of the browser-view process: one connection per client
// view, each with at most one browser window.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QTimer>

class CefViewServer : public QObject
{
    Q_OBJECT
public:
    // How long the process stays without any connection.
    static constexpr int kIdleExitMs = 5000;
    // How long it waits for the first connection.
    static constexpr int kFirstConnectionMs = 60000;

    // parentPid: the process that started this one, as it was when this
    // process began (the process ends once it has another parent).
    CefViewServer(const QString& name, int mode, qint64 parentPid, QObject* parent = nullptr);
    bool listen();

private:
    void onNewConnection();
    void onConnectionGone();
    void checkParent();

    QLocalServer m_server;
    QString m_name;
    int m_mode = 1;
    int m_connections = 0;
    QTimer m_idleTimer;
    QTimer m_parentTimer;
    qint64 m_parentPid = 0;
};
