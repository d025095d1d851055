// The screen the host looks at, for tests on a real desktop
// (tests/support/on-desktop.sh). On an X desktop it is the client's own
// display. On a Wayland desktop the client is an X11 client of the
// compositor's XWayland server (DISPLAY), whose screen holds no pixels; what
// the host sees is the compositor's output, drawn on another X server's
// screen (PELTRA_SCREEN_DISPLAY) with its top-left corner at
// PELTRA_SCREEN_ORIGIN ("x,y"). The screen is read there, and the host's
// clicks and keys are sent there; windows are asked after (their places, the
// window manager's lists, moves and states) on the client's own display.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcessEnvironment>
#include <QString>

namespace peltra::test {

// The display whose screen the host sees.
inline QByteArray screenDisplay()
{
    const QByteArray screen = qgetenv("PELTRA_SCREEN_DISPLAY");
    return screen.isEmpty() ? qgetenv("DISPLAY") : screen;
}

// Where the client's screen coordinates 0,0 lie on that screen.
inline QPoint screenOrigin()
{
    const QList<QByteArray> parts = qgetenv("PELTRA_SCREEN_ORIGIN").split(',');
    return parts.size() == 2 ? QPoint(parts[0].toInt(), parts[1].toInt()) : QPoint();
}

// A point of the client's screen where the host sees it.
inline QPoint onScreen(const QPoint& global)
{
    return global + screenOrigin();
}

// Whether the host sees the screen on a display other than the client's
// (a Wayland desktop).
inline bool screenElsewhere()
{
    return screenDisplay() != qgetenv("DISPLAY");
}

// The environment of a tool that reads the screen or sends the host's input
// (xdotool's mousemove, click, key and type).
inline QProcessEnvironment screenEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(screenDisplay()));
    return environment;
}

} // namespace peltra::test
