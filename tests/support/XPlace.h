// Where the X server has a top-level window: for tests on a real desktop.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QWidget>

namespace peltra::test {

// Where the X server has a window on the screen: its top-left corner and its
// size (null when it cannot tell).
inline QRect xRectOfWindow(quint64 window)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) });
    if (!info.waitForFinished(5000)) {
        return {};
    }
    static const QRegularExpression corner(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+).*Absolute upper-left "
                                                          "Y:\\s+(-?\\d+).*Width:\\s+(\\d+).*Height:\\s+(\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = corner.match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return match.hasMatch() ? QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
               match.captured(4).toInt())
                            : QRect();
}
inline QRect xRectOf(QWidget* window)
{
    return xRectOfWindow(window->winId());
}

// Where the X server has a window's top-left corner on the screen (null
// when it cannot tell).
inline QPoint xPlaceOf(QWidget* window)
{
    const QRect rect = xRectOf(window);
    return rect.isNull() ? QPoint() : rect.topLeft();
}

} // namespace peltra::test
