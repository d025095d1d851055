// The top-level windows that would show a form's leftover name in the task bar
// or the window switcher: an empty title, the object or class name, or a
// designer default. Windows that never appear there (menus, tips, windows
// that let every input through) are left out.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace peltra::test {

inline bool showsInWindowLists(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen) {
        return false;
    }
    const QWindow* handle = window->windowHandle();
    return !(handle
               && handle->flags()
                   & (Qt::WindowTransparentForInput | Qt::BypassWindowManagerHint | Qt::X11BypassWindowManagerHint))
        && !window->testAttribute(Qt::WA_TransparentForMouseEvents);
}

// "Class (object name): title" of each badly named window; `only`, when
// given, limits the look to those windows.
inline QStringList unnamedWindows(const QWidgetList& only = QWidgetList())
{
    static const QStringList defaults { QStringLiteral("Form"), QStringLiteral("Dialog"), QStringLiteral("MainWindow"),
        QStringLiteral("Widget") };
    QStringList found;
    for (QWidget* window : only.isEmpty() ? QApplication::topLevelWidgets() : only) {
        if (!window->isWindow() || !showsInWindowLists(window)) {
            continue;
        }
        // A bare toolkit control without a parent that never became a
        // window of its own waits for its place in a form.
        if (!window->windowHandle() && window->metaObject()->className()[0] == 'Q') {
            continue;
        }
        const QString title = window->windowTitle().trimmed();
        const QString className = QString::fromLatin1(window->metaObject()->className());
        if (title.isEmpty() || title == window->objectName() || title == className || defaults.contains(title)) {
            found << QStringLiteral("%1 (%2): \"%3\"").arg(className, window->objectName(), window->windowTitle());
        }
    }
    return found;
}

} // namespace peltra::test
