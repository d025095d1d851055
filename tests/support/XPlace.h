// Where the X server has a top-level window: for tests on a real desktop.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

namespace peltra::test {

// Where the X server has a window's top-left corner on the screen (null
// when it cannot tell).
inline QPoint xPlaceOf(QWidget* window)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window->winId()) });
    if (!info.waitForFinished(5000)) {
        return {};
    }
    static const QRegularExpression corner(
        QStringLiteral("Absolute upper-left X:\\s+(-?\\d+).*Absolute upper-left Y:\\s+(-?\\d+)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = corner.match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint();
}

} // namespace peltra::test
