// One browser-view process and the name of the local server it listens on.
#pragma once

#include <QtPromise>

#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class RCefProcessItem : public QObject
{
    Q_OBJECT
public:
    // How long a start may take before it counts as failed.
    static int startTimeoutMs;

    RCefProcessItem();
    ~RCefProcessItem() override;

    // Starts the process with the server name and the argument (the views'
    // mode, "0" or "1"). Settles true once the process has started (at once
    // when it runs already), false when it failed or did not start in time.
    // Never blocks: the start is awaited by the process's signals.
    QtPromise::QPromise<bool> start(const QString& argument);
    bool isRunning() const;
    qint64 processId() const { return m_process.processId(); }
    // Ends a running process at once (one that no longer answers).
    void kill();
    QString serverName() const { return m_serverName; }
    // By when the program of the last start listens on the server name (its
    // start time-out after the start; expired before any start).
    QDeadlineTimer listenDeadline() const { return m_listenBy; }

    // The program and arguments of the last start.
    QString program() const { return m_process.program(); }
    QStringList arguments() const { return m_process.arguments(); }

private slots:
    void stlProcessError(QProcess::ProcessError err);
    void sltProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void sltProcessReadyReadStandardError();
    void sltProcessReadyReadStandardOutput();
    void sltProcessStart();
    void sltStateChanged(QProcess::ProcessState newState);

private:
    QProcess m_process;
    QString m_serverName;
    QDeadlineTimer m_listenBy;
};
