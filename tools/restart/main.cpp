// RRestartProcess: starts the client again after it has ended.
//
//   RRestartProcess [--server <url> --appId <id> --appKey-stdin --cid <c> --label <l>]
//                   [--username <u> --role <r> [--password-stdin]]
//                   [--pid <process>] [--client <program>] [--wait-ms <ms>]
//
// Secrets never come on the command line, where every local user can read
// them: with --appKey-stdin the first line of standard input is the
// application key; with --password-stdin the next line is the password.
//
// 1. Waits for the old client to end: the process --pid, or else the process
//    that started this one, for at most --wait-ms milliseconds (default 60000).
// 2. With --server: uploads the newest finished crash report to that address
//    (LogUploader), signed with the application key.
// 3. Starts the client again, detached, in the current folder: --client, or
//    the client program next to this one; with --username, the client gets
//    --username and --role, and with a password --password-stdin and the
//    password as one line on its standard input (through an owner-only file
//    removed once the client has it open).
// Its log is "log/restart_log_<date>.txt"; the key and the password never
// appear in it. Exit codes: 0 restarted, 1 the client could not be started.
#include "LogUploader.h"
#include "ToolFiles.h"
#include "ToolLog.h"

#include "os/ProgramLauncher.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <csignal>

#include <unistd.h>

int main(int argc, char* argv[])
{
    // The tool outlives the client that started it, which took the other ends
    // of its output with it: a line written there must not end the tool before
    // it has started the client again.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    const qint64 parent = getppid();
    QCommandLineParser parser;
    const QStringList names { QStringLiteral("server"), QStringLiteral("appId"), QStringLiteral("cid"),
        QStringLiteral("label"), QStringLiteral("username"), QStringLiteral("role"), QStringLiteral("pid"),
        QStringLiteral("client"), QStringLiteral("wait-ms") };
    for (const QString& name : names) {
        parser.addOption(QCommandLineOption(name, name, name));
    }
    const QCommandLineOption keyOnInput(QStringLiteral("appKey-stdin"), QStringLiteral("application key on stdin"));
    const QCommandLineOption passwordOnInput(QStringLiteral("password-stdin"), QStringLiteral("password on stdin"));
    parser.addOption(keyOnInput);
    parser.addOption(passwordOnInput);
    ToolLog log(QStringLiteral("restart_log"));
    if (!parser.parse(app.arguments())) {
        log.line(QStringLiteral("ignoring: %1").arg(parser.errorText()));
    }

    // The secrets, in this order, one line each, read before any waiting.
    QByteArray appKey;
    QByteArray password;
    if (parser.isSet(keyOnInput) || parser.isSet(passwordOnInput)) {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly)) {
            if (parser.isSet(keyOnInput)) {
                appKey = input.readLine().trimmed();
            }
            if (parser.isSet(passwordOnInput)) {
                password = input.readLine().trimmed();
            }
        }
    }

    bool ok = false;
    const qint64 oldPid = parser.value(QStringLiteral("pid")).toLongLong(&ok);
    const qint64 waitFor = ok && oldPid > 0 ? oldPid : parent;
    const int waitMs
        = parser.isSet(QStringLiteral("wait-ms")) ? parser.value(QStringLiteral("wait-ms")).toInt() : 60000;
    log.line(
        QStringLiteral("restart tool started in %1, waiting for process %2").arg(QDir::currentPath()).arg(waitFor));
    if (waitFor > 1 && !toolfiles::waitForProcessEnd(waitFor, waitMs)) {
        log.line(QStringLiteral("process %1 still runs after %2 ms; going on").arg(waitFor).arg(waitMs));
    }

    const QString server = parser.value(QStringLiteral("server"));
    if (!server.isEmpty()) {
        const QString report = LogUploader::pendingReport();
        if (report.isEmpty()) {
            log.line(QStringLiteral("no crash report to upload"));
        } else {
            LogUploader::Credentials credentials { parser.value(QStringLiteral("appId")), QString::fromUtf8(appKey),
                parser.value(QStringLiteral("cid")), parser.value(QStringLiteral("label")) };
            LogUploader::upload(QUrl(server), credentials, report, log);
        }
    }

    const QString client = parser.isSet(QStringLiteral("client"))
        ? parser.value(QStringLiteral("client"))
        : peltra::os::siblingProgramPath(QStringLiteral("peltra"));
    QStringList arguments;
    const bool withAccount = !parser.value(QStringLiteral("username")).isEmpty();
    const bool withPassword = withAccount && parser.isSet(passwordOnInput);
    if (withAccount) {
        arguments << QStringLiteral("--username") << parser.value(QStringLiteral("username"))
                  << QStringLiteral("--role") << parser.value(QStringLiteral("role"));
    }
    if (withPassword) {
        arguments << QStringLiteral("--password-stdin");
    }
    bool started = false;
    if (withPassword) {
        // Owner-only by construction; the client has it open as its standard
        // input once the start call returns, so it can go at once.
        QTemporaryFile secret(QDir::temp().filePath(QStringLiteral("peltra-restart-XXXXXX")));
        if (secret.open() && secret.write(password + '\n') == password.size() + 1 && secret.flush()) {
            QProcess process;
            process.setProgram(peltra::os::siblingProgramPath(client));
            process.setArguments(arguments);
            process.setWorkingDirectory(QDir::currentPath());
            process.setStandardInputFile(secret.fileName());
            started = process.startDetached();
        }
    } else {
        started = peltra::os::startDetached(client, arguments, QDir::currentPath());
    }
    if (!started) {
        log.line(QStringLiteral("could not start the client %1").arg(client));
        return 1;
    }
    log.line(
        QStringLiteral("client started: %1%2")
            .arg(client,
                arguments.isEmpty() ? QString() : QStringLiteral(" as ") + parser.value(QStringLiteral("username"))));
    return 0;
}
