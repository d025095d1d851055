#include "app/login/RLoginShell.h"

#include "widgets/FramelessShell.h"

#include <QFrame>

QFrame* rBuildLoginShell(QWidget* window)
{
    window->setWindowTitle(QStringLiteral("登录"));
    window->setFixedSize(356, 494);
    // Dragged from anywhere.
    auto* shell = new FramelessShell(window, window->windowFlags(), FramelessShell::Translucent);
    shell->dragBy(window);
    return static_cast<QFrame*>(
        shell->addFrame({ QStringLiteral("frame"), QRect(0, 0, 352, 490),
                            QStringLiteral("#frame{background:white;border-radius:8px;}"), {}, true },
            QMargins(2, 2, 2, 2), QStringLiteral("gridLayout")));
}
