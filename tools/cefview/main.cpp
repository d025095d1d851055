// libRRCefView: renders the pages of the client's browser views. The client
// starts it with the name of the local server to listen on and the rendering
// mode ("0" native child window, "1" off-screen), and talks to it only over
// that local server. It ends a few seconds after its last client went away,
// with the program that started it, and when it is asked to (SIGTERM: the
// quitting client's request), cleanly, through its own loop. The client hands over its token
// on standard input (RCefViewProtocol.h).
#include "CefViewServer.h"
#include "RCefViewProtocol.h"

#include "rnetwork/RLocalClientToken.h"
#include "rnetwork/RWebStore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSocketNotifier>
#include <QTextStream>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The client hands over its token and the origins of its own servers on
// standard input; the loads of those servers' own pages carry the token, as
// the client's own page loads do, and no other request does.
class LocalClientInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    LocalClientInterceptor(const QByteArray& token, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_token(token)
    { }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (rlocalclient::isOwnPageRequest(info.requestUrl(), info.firstPartyUrl(), info.initiator(),
                info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)) {
            info.setHttpHeader(rlocalclient::headerName(), m_token);
        }
    }

private:
    QByteArray m_token;
};

// The client's line on standard input, empty when there is none (a terminal,
// nothing written, no line within the wait, or the client gone meanwhile).
// Standard input is then /dev/null, so nothing this process starts holds the
// client's pipe.
QByteArray readHandoverLine(pid_t client)
{
    QByteArray line;
    if (!isatty(STDIN_FILENO)) {
        const QDeadlineTimer deadline(kCefHandoverWaitMs);
        char buffer[512];
        while (line.size() < kCefHandoverMaxBytes && !line.contains('\n')) {
            if (::getppid() != client) {
                break;
            }
            pollfd input { STDIN_FILENO, POLLIN, 0 };
            const int ready = ::poll(&input, 1, int(qMin<qint64>(deadline.remainingTime(), 200)));
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready == 0 && !deadline.hasExpired()) {
                continue;
            }
            if (ready <= 0) {
                break;
            }
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            line.append(buffer, int(got));
        }
    }
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::close(null);
    }
    const int end = line.indexOf('\n');
    if (end >= 0) {
        line.truncate(end);
    } else if (line.size() >= kCefHandoverMaxBytes) {
        line.clear();
    }
    return line;
}

void takeLocalClientToken(const QByteArray& line)
{
    const QByteArray token = rlocalclient::takeHandoverLine(line);
    if (token.isEmpty()) {
        return;
    }
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    profile->setUrlRequestInterceptor(new LocalClientInterceptor(token, profile));
}

// Whether the mode argument (the second, quoted or not) is "1".
bool offscreenModeRequested(int argc, char* argv[])
{
    if (argc < 3) {
        return false;
    }
    QByteArray mode(argv[2]);
    if (mode.size() >= 2 && mode.startsWith('"') && mode.endsWith('"')) {
        mode = mode.mid(1, mode.size() - 2);
    }
    return mode == "1";
}

// The request to end (SIGTERM) reaches the loop through a pipe: the handler
// only writes a byte, and the loop quits as after its last page.
int g_endRequest[2] = { -1, -1 };

void onEndRequest(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_endRequest[1], &byte, 1);
}

void endWhenAsked(QCoreApplication& app)
{
    if (::pipe2(g_endRequest, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(g_endRequest[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        char byte = 0;
        while (::read(g_endRequest[0], &byte, 1) > 0) { }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onEndRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    // The client that started this process; once this process has another
    // parent, the client is gone and so is every reason to run.
    const pid_t client = ::getppid();
    // The kernel ends this process as soon as its client ends, even when
    // this process's own loop does not turn (its watch of its parent below
    // runs on that loop). The client starts it from its main thread, whose
    // end is the client's end.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != client) {
        return 0; // the client ended before the request took hold
    }
    const QByteArray handover = readHandoverLine(client);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (offscreenModeRequested(argc, argv)) {
        // Off-screen mode puts no window on any screen: the pages are drawn
        // in memory and their frames go to the client's views.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--disable-gpu")) {
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
        }
    }
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        // Headless: software rendering, also for a shown view.
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
            qputenv("QT_QUICK_BACKEND", "software");
        }
    }
    QApplication app(argc, argv);
    // Windows come and go with the client's views; the process ends on its own terms.
    app.setQuitOnLastWindowClosed(false);
    endWhenAsked(app);
    QStringList args = app.arguments();
    args.removeFirst();
    // Quotes around an argument are dropped, whoever passed them.
    for (QString& arg : args) {
        if (arg.size() >= 2 && arg.startsWith(QLatin1Char('"')) && arg.endsWith(QLatin1Char('"'))) {
            arg = arg.mid(1, arg.size() - 2);
        }
    }
    if (args.size() < 2 || args.at(0).isEmpty()
        || (args.at(1) != QLatin1String("0") && args.at(1) != QLatin1String("1"))) {
        QTextStream(stderr) << "usage: libRRCefView <server name> <mode 0|1>\n";
        return 2;
    }
    // Each process keeps its pages' store in the run folder it was started
    // in, one per rendering mode: the client runs one process of each at once.
    webstore::useFolder(
        QWebEngineProfile::defaultProfile(), webstore::browserViewFolder(QDir::currentPath(), args.at(1).toInt()));
    takeLocalClientToken(handover);
    CefViewServer server(args.at(0), args.at(1).toInt(), client);
    if (!server.listen()) {
        return 1;
    }
    return app.exec();
}
