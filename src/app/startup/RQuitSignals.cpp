/*
 * Turns a process signal into ordinary work on the GUI thread. install makes the socket pair and
 * its notifier before it sets the handlers, because onSignal writes to the pair as soon as a
 * signal comes. The notifier's slot passes each number read to quitOnSignal, which picks the
 * orderly quit or the immediate exit.
 */
#include "app/startup/RQuitSignals.h"

#include "home/rMainPanel.h"
#include "live/manager/RLiveMgr.h"
#include "widgets/AppExit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = { SIGTERM, SIGINT, SIGHUP };

// [0]: written by the handler; [1]: read on the GUI thread.
int s_pair[2] = { -1, -1 };

// Runs inside the signal: only calls that are safe there.
void onSignal(int signal)
{
    // The write may change errno, which the interrupted code may be about to check.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // Non-blocking: with the pair full a quit is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(s_pair[0], &number, 1);
    errno = savedErrno;
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

void quitOnSignal(int signal)
{
    static bool s_quitting = false;
    RLiveMgr* live = RLiveMgr::getInstance();
    auto* home = qobject_cast<rMainPanel*>(live->m_mainPanel);
    if (s_quitting || !home) {
        qInfo().noquote() << "Peltra:" << signalName(signal) << "received, ending now";
        // The code below relies on this call not returning, since home may be null here.
        exitApplication(0);
    }
    // Set before the calls below, so that a signal handled while they run takes the immediate
    // exit.
    s_quitting = true;
    qInfo().noquote() << "Peltra:" << signalName(signal) << "received, quitting as from the tray";
    if (live->m_bLiving) {
        live->stopLive_Exit();
    }
    home->quitApplication();
}

} // namespace

bool RQuitSignals::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || s_pair[0] >= 0) {
        return s_pair[0] >= 0;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s_pair) != 0) {
        qWarning().noquote() << "Peltra: no socket pair for the quit signals:" << qt_error_string(errno);
        // Back to -1, so that the check at the top lets a later call try again.
        s_pair[0] = s_pair[1] = -1;
        return false;
    }
    auto* notifier = new QSocketNotifier(s_pair[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        unsigned char number = 0;
        // The read end is non-blocking, so the loop ends once the pair is empty instead of
        // stalling the GUI thread. SIGTERM and SIGINT waiting together give two quitOnSignal
        // calls.
        while (::read(s_pair[1], &number, 1) == 1) {
            quitOnSignal(number);
        }
    });
    struct sigaction action = {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    // Each handler runs with all three signals blocked, so none of them interrupts another's
    // handler.
    for (const int signal : kSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    action.sa_flags = SA_RESTART;
    bool all = true;
    for (const int signal : kSignals) {
        if (::sigaction(signal, &action, nullptr) != 0) {
            qWarning().noquote() << "Peltra: cannot catch" << signalName(signal) << qt_error_string(errno);
            all = false;
        }
    }
    return all;
}
