#include "widgets/WindowPolicy.h"

#include "rnetwork/RGlobalConfig.h"
#include "widgets/MessageBoxBase.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace peltra {

namespace {

// The properties a window is marked with.
constexpr const char* kMain = "_peltra_mainWindow";
constexpr const char* kArrival = "_peltra_arrival";
constexpr const char* kMinimisedByItself = "_peltra_minimisedByItself";
constexpr const char* kOwner = "_peltra_ownerWindow";
constexpr const char* kShaped = "_peltra_shaped";
constexpr const char* kLeftOut = "_peltra_left_out_of_shape";

bool shownOnScreen(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

bool isUnmanagedType(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop
        || window->windowFlags().testFlag(Qt::WindowStaysOnBottomHint);
}

// A widget whose pixels the graphics card draws into a texture of its own
// (a web view's page, a scene): the window's render does not draw them.
bool drawsOnTheCard(const QWidget* widget)
{
    return widget->inherits("QOpenGLWidget") || widget->inherits("QQuickWidget");
}

bool takesNoInput(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return window->testAttribute(Qt::WA_TransparentForMouseEvents)
        || (handle && handle->flags().testFlag(Qt::WindowTransparentForInput));
}

// Walks from a window up its owners to the main window it belongs to.
QWidget* mainWindowOf(QWidget* window)
{
    for (int depth = 0; window && depth < 16; ++depth) {
        if (kindOf(window) == WindowKind::Main) {
            return window;
        }
        QWidget* up = ownerWindowOf(window);
        window = up && up != window ? up : nullptr;
    }
    return nullptr;
}

// Gives each window its owner and its place as it is shown, remembers the
// main window the host was last in, and keeps shaped windows' masks.
class WindowRules : public QObject
{
public:
    QWidget* lastActiveMain() const { return m_lastActiveMain.data(); }

    // After a part of the window was shown, at most this often: the outline
    // of a busy window (the live window) rarely changes with its parts.
    static constexpr int kPartsShownMs = 150;

    void renewShapeSoon(QWidget* window, int afterMs = 0)
    {
        if (!window) {
            return;
        }
        const bool first = m_shapesDue.isEmpty();
        if (!m_shapesDue.contains(window)) {
            m_shapesDue.append(window);
        }
        if (first) {
            QTimer::singleShot(afterMs, this, [this] {
                const QList<QPointer<QWidget>> due = std::exchange(m_shapesDue, {});
                for (const QPointer<QWidget>& window : due) {
                    if (window && window->isVisible()) {
                        shapeToWhatItDraws(window);
                    }
                }
            });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (widget->isWindow()) {
                shown(widget);
            } else if (QWidget* window = widget->window();
                       window && window->property(kShaped).toBool() && isOnScreen(window)) {
                // A part shown later may draw where the window drew nothing.
                // (The parts shown with their window are in the mask it gets
                // as it is shown.)
                renewShapeSoon(window, kPartsShownMs);
            }
            break;
        case QEvent::Hide:
            if (widget->isWindow() && !event->spontaneous() && widget->isHidden()) {
                handOverOwnedWindowsOf(widget);
            }
            break;
        case QEvent::Resize:
            // (A window resized before it is on the screen is masked as it is shown.)
            if (widget->isWindow() && widget->property(kShaped).toBool() && isOnScreen(widget)) {
                renewShapeSoon(widget);
            }
            break;
        case QEvent::WindowActivate:
            if (widget->isWindow()) {
                if (QWidget* main = mainWindowOf(widget)) {
                    m_lastActiveMain = main;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Whether the window's native window is shown: false while the window is
    // being shown (its own show event, which masks it, comes after its parts').
    static bool isOnScreen(const QWidget* window)
    {
        const QWindow* handle = window->windowHandle();
        return handle && handle->isVisible();
    }

    // The windows still shown that the hidden window owned go to its owner.
    static void handOverOwnedWindowsOf(QWidget* hidden)
    {
        QWindow* gone = hidden->windowHandle();
        if (!gone) {
            return;
        }
        for (QWidget* other : QApplication::topLevelWidgets()) {
            QWindow* handle = other->windowHandle();
            if (other == hidden || !other->isVisible() || !handle || handle->transientParent() != gone) {
                continue;
            }
            QWidget* owner = ownerWindowOf(other);
            handle->setTransientParent(owner && owner != other ? owner->windowHandle() : nullptr);
        }
    }

    void shown(QWidget* window)
    {
        const WindowKind kind = kindOf(window);
        if (window->property(kShaped).toBool()) {
            shapeToWhatItDraws(window);
        }
        if (kind == WindowKind::Unmanaged) {
            return;
        }
        if (kind != WindowKind::Main && window->windowHandle()
            && window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)) {
            // Nothing but a main window the host keeps on top (the home window
            // docked at the screen's edge) stays above other programs: the
            // note goes before the window is mapped.
            QWindow* handle = window->windowHandle();
            handle->setFlags(handle->flags() & ~Qt::WindowStaysOnTopHint);
        }
        QWidget* owner = ownerWindowOf(window);
        if (owner && window->isMinimized() && !owner->isMinimized()) {
            // Hidden while minimised with its owner, it comes back as the
            // owner is: mapped iconic, a window manager that minimises a
            // window's whole family would take the owner along.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        }
        QWindow* handle = window->windowHandle();
        if (owner && owner->windowHandle() && handle) {
            // Read by the platform as it maps the window (WM_TRANSIENT_FOR).
            if (handle->transientParent() != owner->windowHandle()) {
                handle->setTransientParent(owner->windowHandle());
            }
            // The desktop learns the owner only of a dialog or a tool window:
            // a plain window of the host's is mapped as a dialog of its owner
            // (to the toolkit it stays the window it is).
            if (handle->type() == Qt::Window) {
                handle->setFlags((handle->flags() & ~Qt::WindowType_Mask) | Qt::Dialog);
            }
        }
        place(window, kind, owner);
    }

    // Before the window is mapped: one the client gave no place opens
    // centred on where it belongs, with the place handed to the native
    // window (a move to where the widget already is, as the corner it has
    // before its first show, would not reach it, and the window manager
    // would place the window itself).
    static void place(QWidget* window, WindowKind kind, QWidget* owner)
    {
        if (window->testAttribute(Qt::WA_Moved)) {
            keepInsideScreen(window);
            return;
        }
        const QRect area = kind == WindowKind::Main ? besideOtherMainWindows(window) : openingArea(owner);
        if (area.isEmpty()) {
            return;
        }
        const QPoint place = centredPlace(window, area);
        window->move(place);
        if (QWindow* native = window->windowHandle()) {
            native->setFramePosition(place);
        }
    }

    // Where a main window opens: the work area, or, where it would cover
    // another main window on the screen (the home window along the screen's
    // edge), the part of the work area beside that window when the window
    // fits there whole.
    static QRect besideOtherMainWindows(const QWidget* window)
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QRect area = screen ? screen->availableGeometry() : QRect();
        const QSize size = window->frameGeometry().size();
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other == window || kindOf(other) != WindowKind::Main || !shownOnScreen(other)) {
                continue;
            }
            const QRect taken = other->frameGeometry();
            if (!QRect(centredPlace(window, area), size).intersects(taken)) {
                continue;
            }
            const QRect left(area.left(), area.top(), taken.left() - area.left(), area.height());
            const QRect right(taken.right() + 1, area.top(), area.right() - taken.right(), area.height());
            const QRect beside = left.width() >= right.width() ? left : right;
            if (beside.width() >= size.width()) {
                area = beside;
            }
        }
        return area;
    }

    QPointer<QWidget> m_lastActiveMain;
    QList<QPointer<QWidget>> m_shapesDue;
};

// The top-left corner that puts a rectangle of that size in the middle of
// the area (integer halves, truncated toward zero).
QPoint centreCorner(const QSize& size, const QRect& area)
{
    return QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

QPointer<WindowRules>& theRules()
{
    static QPointer<WindowRules> rules;
    return rules;
}

} // namespace

WindowKind kindOf(const QWidget* window)
{
    if (!window || !window->isWindow() || isUnmanagedType(window)) {
        return WindowKind::Unmanaged;
    }
    if (window->property(kMain).toBool()) {
        return WindowKind::Main;
    }
    // (One that came by itself is shown without the keys, modal or not.)
    if (window->property(kArrival).toBool()) {
        return WindowKind::Arrival;
    }
    if (qobject_cast<const MessageBoxBase*>(window) || window->windowModality() != Qt::NonModal) {
        return WindowKind::WaitingBox;
    }
    if (takesNoInput(window)) {
        return WindowKind::Effect;
    }
    return WindowKind::Host;
}

void installWindowPolicy()
{
    QPointer<WindowRules>& rules = theRules();
    if (!rules && qApp) {
        rules = new WindowRules;
        rules->setParent(qApp);
        qApp->installEventFilter(rules);
    }
}

void markMainWindow(QWidget* window)
{
    window->setProperty(kMain, true);
}

void bringToFront(QWidget* mainWindow)
{
    if (!mainWindow) {
        return;
    }
    if (mainWindow->isMinimized()) {
        mainWindow->showNormal();
    } else {
        mainWindow->show();
    }
    mainWindow->raise();
    mainWindow->activateWindow();
}

void minimisedByItself(QWidget* window)
{
    window->setProperty(kMinimisedByItself, true);
}

void arrivesByItself(QWidget* popup)
{
    popup->setProperty(kArrival, true);
    // The keyboard stays where the host is typing.
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    // A tool window of its owner (the desktop lists it nowhere of its own).
    const Qt::WindowType type = popup->windowType();
    if (popup->isWindow() && type != Qt::Tool && (type == Qt::Dialog || type == Qt::Window)) {
        const bool shown = popup->isVisible();
        popup->setWindowFlags((popup->windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
        if (shown) {
            popup->show();
        }
    }
}

void setOwnerWindow(QWidget* window, QWidget* owner)
{
    window->setProperty(kOwner, QVariant::fromValue(QPointer<QWidget>(owner ? owner->window() : nullptr)));
}

QWidget* ownerWindowOf(const QWidget* window)
{
    const WindowKind kind = kindOf(window);
    if (kind == WindowKind::Unmanaged || kind == WindowKind::Main || window->property(kMinimisedByItself).toBool()) {
        return nullptr;
    }
    if (QWidget* parent = window->parentWidget()) {
        // A hidden owner (a settings window the host closed after opening this
        // one from it) hands its windows to its own owner: a desktop keeps a
        // window of a window that is not on the screen apart from the rest.
        QWidget* owner = parent->window();
        for (int depth = 0; owner && !owner->isVisible() && depth < 8; ++depth) {
            owner = ownerWindowOf(owner);
        }
        if (owner) {
            return owner != window ? owner : nullptr;
        }
    }
    if (QWidget* named = window->property(kOwner).value<QPointer<QWidget>>()) {
        return named != window ? named : nullptr;
    }
    // The window the host is in, when it is one of ours that can own others.
    QWidget* active = QApplication::activeWindow();
    if (active && active != window && shownOnScreen(active)) {
        const WindowKind activeKind = kindOf(active);
        if (activeKind == WindowKind::Main || activeKind == WindowKind::Host || activeKind == WindowKind::WaitingBox) {
            return active;
        }
    }
    const WindowRules* rules = theRules();
    QWidget* last = rules ? rules->lastActiveMain() : nullptr;
    if (shownOnScreen(last) && last != window) {
        return last;
    }
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != window && kindOf(other) == WindowKind::Main && shownOnScreen(other)) {
            return other;
        }
    }
    return nullptr;
}

QRegion opaqueRegion(const QImage& image)
{
    QRegion region;
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Runs of drawn pixels, row by row; equal rows in a row are one rectangle.
    QVector<QPair<int, int>> previous;
    int since = 0;
    const auto flush = [&](int untilRow) {
        for (const auto& run : previous) {
            region += QRect(run.first, since, run.second - run.first, untilRow - since);
        }
    };
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QVector<QPair<int, int>> runs;
        int start = -1;
        for (int x = 0; x < argb.width(); ++x) {
            const bool drawn = qAlpha(line[x]) >= 128;
            if (drawn && start < 0) {
                start = x;
            } else if (!drawn && start >= 0) {
                runs.append({ start, x });
                start = -1;
            }
        }
        if (start >= 0) {
            runs.append({ start, argb.width() });
        }
        if (runs != previous) {
            flush(y);
            previous = runs;
            since = y;
        }
    }
    flush(argb.height());
    return region;
}

QRegion drawnRegion(QWidget* window)
{
    if (!window || window->size().isEmpty()) {
        return QRegion();
    }
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Without the mask, which would cut what is drawn to the old shape.
        QPainter painter(&image);
        window->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    }
    QRegion region = opaqueRegion(image);
    // What another program draws into the window (an embedded page), what
    // paints itself opaque later (the video) and what draws through the
    // graphics card (a web view's page, which a render of the window sees
    // only once the page has drawn a frame, and not as it changes) is drawn
    // too.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isVisibleTo(window) && !child->isWindow()
            && (child->internalWinId() || child->testAttribute(Qt::WA_OpaquePaintEvent) || drawsOnTheCard(child))) {
            region += QRect(child->mapTo(window, QPoint(0, 0)), child->size());
        }
    }
    return region - window->property(kLeftOut).toRect();
}

void shapeToWhatItDraws(QWidget* window)
{
    if (!window) {
        return;
    }
    if (!window->property(kShaped).toBool()) {
        window->setProperty(kShaped, true);
        window->setAttribute(Qt::WA_TranslucentBackground, false);
    }
    if (!window->isWindow() || !window->isVisible()) {
        // Masked as it is shown as a window, once laid out (a widget inside
        // another window is drawn over it by the toolkit, clear parts and all).
        return;
    }
    const QRegion region = drawnRegion(window);
    const QRegion whole(window->rect());
    if (region.isEmpty() || region == whole) {
        window->clearMask();
    } else if (window->mask() != region) {
        window->setMask(region);
    }
}

void leaveOutOfShape(QWidget* window, const QRect& area)
{
    if (!window || window->property(kLeftOut).toRect() == area) {
        return;
    }
    window->setProperty(kLeftOut, area);
    if (window->property(kShaped).toBool()) {
        shapeToWhatItDraws(window);
    }
}

QScreen* screenOfPlace(const QRect& place)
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

QPoint insideArea(const QPoint& wanted, const QSize& frame, const QRect& area)
{
    const int x = qMax(area.left(), qMin(wanted.x(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(wanted.y(), area.top() + area.height() - frame.height()));
    return QPoint(x, y);
}

void keepInsideScreen(QWidget* window)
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

QPoint centredPlace(const QWidget* window, const QRect& area)
{
    const QPoint centred = centreCorner(window->size(), area);
    const QRect place(centred, window->frameGeometry().size());
    QScreen* screen = screenOfPlace(place);
    return screen ? insideArea(centred, place.size(), screen->availableGeometry()) : centred;
}

QRect openingArea(const QWidget* over)
{
    const auto areaOf = [](const QWidget* window) { return QRect(window->mapToGlobal(QPoint(0, 0)), window->size()); };
    if (shownOnScreen(over)) {
        return areaOf(over);
    }
    QWidget* active = mainWindowOf(QApplication::activeWindow());
    if (shownOnScreen(active)) {
        return areaOf(active);
    }
    const WindowRules* rules = theRules();
    QWidget* last = rules ? rules->lastActiveMain() : nullptr;
    if (shownOnScreen(last)) {
        return areaOf(last);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (kindOf(window) == WindowKind::Main && shownOnScreen(window)) {
            return areaOf(window);
        }
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centreOn(QWidget* window, const QRect& area)
{
    window->move(centreCorner(window->size(), area));
    // (Its frame, once moved, is what stays inside the work area.)
    keepInsideScreen(window);
}

void centreOnMainScreen(QWidget* window)
{
    const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
    centreOn(window, QRect(screen.x, screen.y, screen.width, screen.height));
}

} // namespace peltra
