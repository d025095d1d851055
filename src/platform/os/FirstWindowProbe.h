// Start-up measuring hook: with PELTRA_FIRST_WINDOW_PROBE set, the program
// prints the wall-clock time at which its first top-level window was exposed
// and painted, then quits. bench/startup.sh compares the client with a bare
// window this way. Header-only, so that the bare program needs only Qt.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace peltra::os {

class FirstWindowProbe : public QObject
{
public:
    using QObject::QObject;

    // Installs the probe when the environment asks for it; a no-op otherwise.
    static void installIfRequested()
    {
        if (qEnvironmentVariableIsEmpty("PELTRA_FIRST_WINDOW_PROBE")) {
            return;
        }
        qApp->installEventFilter(new FirstWindowProbe(qApp));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_seen) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isTopLevel() && window->isExposed()) {
                m_seen = true;
                // Queued: the paint that answers the expose runs first.
                const QString title = window->title();
                QTimer::singleShot(0, this, [title] {
                    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                                         .count();
                    std::printf(
                        "PELTRA_FIRST_WINDOW %lld %s\n", static_cast<long long>(now), title.toUtf8().constData());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace peltra::os
