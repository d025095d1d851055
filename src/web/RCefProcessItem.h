// One browser-view process and the name of the local server it listens on.
#pragma once

#include <QtPromise>

#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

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
    // Asks a running process to end (SIGTERM).
    void terminate();
    // Asks a running process to end, waits at most waitMs for it, then ends
    // it at once (the client is quitting).
    void end(int waitMs);
    QString serverName() const { return m_serverName; }

    // From its start to the answer to its first request for a view, the
    // program has RCefWidgetAbstract::viewAnswerTimeoutMs, doubled for each
    // program ended in a row for not getting there (up to eight times): a
    // program that never listens, or that takes connections and answers
    // none, is then ended and sigEndedBeforeFirstView goes out, so that its
    // views start over. Once it has answered a view it is up for the rest
    // of its run: a view it is slow to answer ends no other view.
    QDeadlineTimer firstViewDeadline() const { return m_firstViewBy; }
    // The program of the last start has answered a request for a view.
    void viewAnswered();
    bool hasAnsweredView() const { return m_answered; }
    // Programs ended in a row before their first view.
    int endedBeforeFirstView() const { return m_endedBeforeFirstView; }

    // The program and arguments of the last start.
    QString program() const { return m_process.program(); }
    QStringList arguments() const { return m_process.arguments(); }

signals:
    // The program was ended for not answering a first view in its time.
    void sigEndedBeforeFirstView();

private slots:
    void stlProcessError(QProcess::ProcessError err);
    void sltProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void sltProcessReadyReadStandardError();
    void sltProcessReadyReadStandardOutput();
    void sltProcessStart();
    void sltStateChanged(QProcess::ProcessState newState);

private:
    void endUnanswering();

    QProcess m_process;
    QString m_serverName;
    QDeadlineTimer m_firstViewBy;
    QTimer m_firstViewTimer;
    bool m_answered = false;
    int m_endedBeforeFirstView = 0;
};
