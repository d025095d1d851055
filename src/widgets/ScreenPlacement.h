// Keeping a window where the user can reach it: inside the available area
// (the screen less its panels) of the screen it opens on.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace peltra {

// The screen a window at this place opens on: the one under its centre, else
// the one that holds most of it, else the primary screen.
inline QScreen* screenOfPlace(const QRect& place)
{
    if (QScreen* under = QGuiApplication::screenAt(place.center())) {
        return under;
    }
    QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(place);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

// The top-left corner (of the frame) that keeps a window of that frame size
// inside the area, as near to the wanted corner as it can; a window larger
// than the area keeps its top left corner in it.
inline QPoint insideArea(const QPoint& wanted, const QSize& frame, const QRect& area)
{
    const int x = qMax(area.left(), qMin(wanted.x(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(wanted.y(), area.top() + area.height() - frame.height()));
    return QPoint(x, y);
}

// Moves a top-level window, frame included, inside the available area of
// the screen it opens on. (Before its first show a window's frame is not
// known; its own size stands for it.)
inline void keepInsideScreen(QWidget* window)
{
    if (!window || !window->isWindow()) {
        return;
    }
    const QRect frame = window->frameGeometry();
    QScreen* screen = screenOfPlace(frame);
    if (!screen) {
        return;
    }
    const QPoint corner = insideArea(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (corner != frame.topLeft()) {
        window->move(corner);
    }
}

namespace detail {

// Keeps each window inside the available area when it is shown, at the place
// the client gave it before the show. (A window placed beside another one
// after its show, such as a card's side panels, keeps that place.) Menus,
// tips and the windows that only float over another one to show an animation
// are left alone.
class ScreenPlacementKeeper : public QObject
{
public:
    static bool isPlaced(const QWidget* window)
    {
        if (!window->isWindow()
            || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
            return false;
        }
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen) {
            return false;
        }
        const QWindow* handle = window->windowHandle();
        return !(handle && handle->flags().testFlag(Qt::WindowTransparentForInput))
            && !window->testAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window the desktop shows again (restored) keeps its place.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isPlaced(widget)) {
                keepInsideScreen(widget);
            }
        }
        return false;
    }
};

} // namespace detail

// Watches every window of the application (once; later calls do nothing).
inline void keepWindowsInsideScreen()
{
    static detail::ScreenPlacementKeeper* keeper = nullptr;
    if (!keeper && qApp) {
        keeper = new detail::ScreenPlacementKeeper;
        keeper->setParent(qApp);
        qApp->installEventFilter(keeper);
    }
}

} // namespace peltra
