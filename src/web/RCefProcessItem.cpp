/*
 * Runs one child program and watches whether it answers in time. A call to start launches it,
 * hands it a line on standard input and returns a promise telling whether it runs; calls made
 * meanwhile join the same process. From the launch on, a single-shot timer runs until viewAnswered
 * or terminate stops it. If it fires first, endUnanswering kills the running process and emits
 * sigEndedBeforeFirstView, and the next launch is given more time.
 */
#include "web/RCefProcessItem.h"

#include "os/ProgramLauncher.h"
#include "rnetwork/RLocalClientToken.h"
#include "web/RCefProcessManager.h"
#include "web/RCefWidgetAbstract.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaEnum>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUuid>

#include <memory>

int RCefProcessItem::startTimeoutMs = 30000;

namespace {

// E must be registered with Qt's meta-object system; a value without a key is written as its
// number.
template <typename E> QByteArray enumName(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? QByteArray(key) : QByteArray::number(static_cast<int>(value));
}

} // namespace

RCefProcessItem::RCefProcessItem()
    : m_serverName(QUuid::createUuid().toString())
{
    connect(&m_process, &QProcess::errorOccurred, this, &RCefProcessItem::stlProcessError);
    connect(&m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
        &RCefProcessItem::sltProcessFinished);
    connect(&m_process, &QProcess::readyReadStandardError, this, &RCefProcessItem::sltProcessReadyReadStandardError);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &RCefProcessItem::sltProcessReadyReadStandardOutput);
    connect(&m_process, &QProcess::started, this, &RCefProcessItem::sltProcessStart);
    connect(&m_process, &QProcess::stateChanged, this, &RCefProcessItem::sltStateChanged);
    m_firstViewTimer.setSingleShot(true);
    connect(&m_firstViewTimer, &QTimer::timeout, this, &RCefProcessItem::endUnanswering);
}

// Only asks the program to quit and does not wait; if it still runs when m_process is destroyed,
// QProcess kills it.
RCefProcessItem::~RCefProcessItem()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
    }
}

// The argument is used only by the call that launches the program; a call made while it is
// starting or running leaves it unread.
QtPromise::QPromise<bool> RCefProcessItem::start(const QString& argument)
{
    if (m_process.state() == QProcess::Running) {
        return QtPromise::resolve(true);
    }
    if (m_process.state() == QProcess::NotRunning) {
        const QString name = RCefProcessManager::programName();
        const QString program = peltra::os::siblingProgramPath(name);
        if (program.isEmpty()) {
            // Said once per program name, however often the views try again.
            static QSet<QString> told;
            if (!told.contains(name)) {
                told.insert(name);
                qWarning().noquote() << "[CEFLOG] the page program" << name << "is not in"
                                     << QCoreApplication::applicationDirPath();
            }
            return QtPromise::resolve(false);
        }
        const QStringList arguments { m_serverName, argument };
        qInfo().noquote() << QStringLiteral("%1 \"%2\" \"%3\"").arg(program, m_serverName, argument);
        // The child's output is not read: it goes nowhere.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        // Its page loads to the embedded server carry the client's token, as
        // the client's own do: the token and the server's origins go through
        // a pipe on its standard input, one line read as it starts (never in
        // its arguments or environment, which stay readable in /proc).
        m_process.start(program, arguments);
        // One deadline for the program, however many views wait for it.
        const int wait = RCefWidgetAbstract::viewAnswerTimeoutMs << qMin(m_endedBeforeFirstView, 3);
        // Each launch opens a new round, so an answer from the previous process no longer counts.
        // The wait doubles with each round ended unanswered, up to a limit: for counts 0, 1, 2, 3
        // and 4 it is 1, 2, 4, 8 and 8 times viewAnswerTimeoutMs.
        m_answered = false;
        m_firstViewBy = QDeadlineTimer(wait);
        m_firstViewTimer.start(wait);
        // A launch that failed at once has nothing to write to. The channel closes only after the
        // buffered line is written, so the program can read the line and then meets the end of
        // input.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write(rlocalclient::handoverLine());
            m_process.closeWriteChannel();
        }
        // If the launch completed inside the call, started has already been emitted, and waiting
        // for it below would last until the timeout.
        if (m_process.state() == QProcess::Running) {
            return QtPromise::resolve(true);
        }
        if (m_process.state() == QProcess::NotRunning) {
            return QtPromise::resolve(false);
        }
    }
    // Starting: wait for the outcome without blocking the event loop.
    return QtPromise::QPromise<bool>([this](const auto& resolve, const auto&) {
        // Shared by the three connections below: the first outcome wins, drops all of them and
        // resolves the promise once.
        auto done = std::make_shared<bool>(false);
        auto holder = std::make_shared<QList<QMetaObject::Connection>>();
        auto finish = [done, holder, resolve](bool ok) {
            if (*done) {
                return;
            }
            *done = true;
            for (const auto& c : *holder) {
                QObject::disconnect(c);
            }
            resolve(ok);
        };
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        holder->append(connect(&m_process, &QProcess::started, this, [finish, timer] {
            timer->deleteLater();
            finish(true);
        }));
        holder->append(connect(&m_process, &QProcess::errorOccurred, this, [finish, timer](QProcess::ProcessError) {
            timer->deleteLater();
            finish(false);
        }));
        holder->append(connect(timer, &QTimer::timeout, this, [this, finish, timer] {
            timer->deleteLater();
            // The timeout reports the state as it is and leaves the process alone.
            finish(m_process.state() == QProcess::Running);
        }));
        timer->start(startTimeoutMs);
    });
}

bool RCefProcessItem::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

void RCefProcessItem::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
    }
}

void RCefProcessItem::terminate()
{
    m_firstViewTimer.stop();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
    }
}

void RCefProcessItem::end(int waitMs)
{
    terminate();
    if (m_process.state() == QProcess::NotRunning) {
        return;
    }
    // A negative time would make QProcess wait without limit, so -1 counts as 0 and leads almost
    // directly to kill. The call blocks its thread for up to waitMs plus one second.
    if (!m_process.waitForFinished(qMax(waitMs, 0))) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

// The first answer after a launch stops the timer and clears the count, so the next launch starts
// again with the single wait; further answers change nothing.
void RCefProcessItem::viewAnswered()
{
    if (!m_answered) {
        m_answered = true;
        m_endedBeforeFirstView = 0;
        m_firstViewTimer.stop();
    }
}

void RCefProcessItem::endUnanswering()
{
    // A program that has ended by itself meanwhile needs no ending; its
    // views find it gone.
    if (m_answered || m_process.state() != QProcess::Running) {
        return;
    }
    qInfo().noquote() << QStringLiteral("[CEFLOG] the page program (pid %1) did not answer the request for a view "
                                        "in %2 ms from its start; it is ended and started anew")
                             .arg(m_process.processId())
                             .arg(RCefWidgetAbstract::viewAnswerTimeoutMs << qMin(m_endedBeforeFirstView, 3));
    // Raised after the log line, which works out the elapsed wait from the old count: at 1 it
    // reports twice the base time, and the next launch then gets four times.
    ++m_endedBeforeFirstView;
    // Gone before the views hear of it: the one that starts it anew finds
    // it not running. A killed process is reaped at once.
    m_process.kill();
    m_process.waitForFinished(1000);
    emit sigEndedBeforeFirstView();
}

// Only logs; a pending start call learns of the error through its own connection to errorOccurred.
void RCefProcessItem::stlProcessError(QProcess::ProcessError err)
{
    qInfo() << "stlProcessError" << enumName(err).constData();
}

void RCefProcessItem::sltProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    qInfo() << "sltProcessFinished" << exitCode << enumName(exitStatus).constData();
}

// Both outputs are sent to the null device in start, so no data is expected here or in the slot
// for standard output.
void RCefProcessItem::sltProcessReadyReadStandardError()
{
    qInfo() << "sltProcessReadyReadStandardError";
}

void RCefProcessItem::sltProcessReadyReadStandardOutput()
{
    qInfo() << "sltProcessReadyReadStandardOutput";
}

void RCefProcessItem::sltProcessStart()
{
    qInfo() << "sltProcessStart";
}

void RCefProcessItem::sltStateChanged(QProcess::ProcessState newState)
{
    qInfo() << "sltProcessStateChanged" << enumName(newState).constData();
}
