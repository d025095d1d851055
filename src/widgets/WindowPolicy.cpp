#include "widgets/WindowPolicy.h"

#include "rnetwork/RGlobalConfig.h"
#include "widgets/MessageBoxBase.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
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
// The colour a shaped window fills what it does not draw with.
constexpr const char* kFill = "_peltra_shape_fill";
// Set on a shaped window whose native window is to be made with an alpha
// channel, until it is shown: whether it had no system background before.
constexpr const char* kAlphaUntilShown = "_peltra_alpha_until_shown";

// Set while a window is rendered to learn what it draws: its fill is left out.
bool g_readingWhatIsDrawn = false;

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

// Walks from a window up its owners to the main window it belongs to; null
// where the walk comes to the window whose owner is being looked for (it
// would ask for that window's owner again).
QWidget* mainWindowOf(QWidget* window, const QWidget* lookingFor = nullptr)
{
    for (int depth = 0; window && depth < 16; ++depth) {
        if (window == lookingFor) {
            return nullptr;
        }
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

    // Renews the window's shape on the next turn of the loop, once however
    // often it is asked; with a part, only when that part (shown or hidden
    // since) reaches outside the window's shape or touches its edge, where
    // it can change the outline: a part inside it changes nothing.
    void renewShapeSoon(QWidget* window, QWidget* part = nullptr)
    {
        if (!window) {
            return;
        }
        Due& due = m_shapesDue[window];
        due.window = window;
        if (part) {
            due.parts.append(part);
        } else {
            due.whole = true;
        }
        if (!m_renewalQueued) {
            m_renewalQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_renewalQueued = false;
                const QHash<QWidget*, Due> due = std::exchange(m_shapesDue, {});
                for (const Due& one : due) {
                    if (one.window && one.window->isVisible() && (one.whole || partsReachTheEdge(one))) {
                        shapeToWhatItDraws(one.window);
                    }
                }
            });
        }
    }

    // The shape was renewed: what was due for it is done.
    void renewed(QWidget* window) { m_shapesDue.remove(window); }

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
                renewShapeSoon(window, widget);
            }
            break;
        case QEvent::Hide:
            if (widget->isWindow() && !event->spontaneous() && widget->isHidden()) {
                handOverOwnedWindowsOf(widget);
            } else if (QWidget* window = widget->window();
                       !widget->isWindow() && window && window->property(kShaped).toBool() && window->isVisible()) {
                // A part hidden may have drawn where nothing else does.
                renewShapeSoon(window, widget);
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
    struct Due
    {
        QPointer<QWidget> window;
        QList<QPointer<QWidget>> parts;
        bool whole = false;
    };

    // Whether a part shown or hidden reaches outside the window's shape or
    // touches its edge (a window drawn whole has its rectangle for shape).
    static bool partsReachTheEdge(const Due& due)
    {
        const QRegion shaped = shapeOf(due.window);
        const QRegion shape = shaped.isEmpty() ? QRegion(due.window->rect()) : shaped;
        for (const QPointer<QWidget>& part : due.parts) {
            if (!part || part->window() != due.window) {
                continue;
            }
            const QRect place(part->mapTo(due.window, QPoint(0, 0)), part->size());
            if (!(QRegion(place.adjusted(-1, -1, 1, 1)) - shape).isEmpty()) {
                return true;
            }
        }
        return false;
    }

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
    QHash<QWidget*, Due> m_shapesDue;
    bool m_renewalQueued = false;
};

// Fills what a shaped window does not draw with the window's own colour
// before the window paints: a desktop that ignores the shape shows the window
// square, never black.
// Once shown (its native window made, if it is a window), a shaped window
// paints opaque as any window: the alpha channel was for its native window
// alone.
void paintsOpaqueOnceShown(QWidget* window)
{
    const QVariant noBackground = window->property(kAlphaUntilShown);
    if (noBackground.isValid() && (!window->isWindow() || window->testAttribute(Qt::WA_WState_Created))) {
        window->setProperty(kAlphaUntilShown, QVariant());
        window->setAttribute(Qt::WA_TranslucentBackground, false);
        window->setAttribute(Qt::WA_NoSystemBackground, noBackground.toBool());
    }
}

class ShapeFill : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            paintsOpaqueOnceShown(static_cast<QWidget*>(watched));
        }
        if (event->type() == QEvent::Paint && !g_readingWhatIsDrawn && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            const QColor fill = window->property(kFill).value<QColor>();
            if (window->isWindow() && fill.isValid()) {
                QPainter painter(window);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), fill);
            }
        }
        return false;
    }
};

ShapeFill* theShapeFill()
{
    static QPointer<ShapeFill> fill;
    if (!fill && qApp) {
        fill = new ShapeFill(qApp);
    }
    return fill;
}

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
    // The main window the host is in: the one the active window belongs to,
    // never a dialog, the chat input or an arrival itself.
    QWidget* active = QApplication::activeWindow();
    if (active && active != window) {
        QWidget* main = mainWindowOf(active, window);
        if (main && shownOnScreen(main)) {
            return main;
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

namespace {

// The region of an image whose alpha is at least half and, where asked, the
// colour most of its outline has (the first and last pixel of each run that
// is drawn fully opaque), invalid where none is.
QRegion outlineOf(const QImage& image, QColor* edgeColour)
{
    QRegion region;
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QHash<QRgb, int> edges;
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
        if (edgeColour) {
            for (const auto& run : runs) {
                for (const QRgb pixel : { line[run.first], line[run.second - 1] }) {
                    if (qAlpha(pixel) == 255) {
                        ++edges[pixel];
                    }
                }
            }
        }
        if (runs != previous) {
            flush(y);
            previous = runs;
            since = y;
        }
    }
    flush(argb.height());
    if (edgeColour) {
        int most = 0;
        *edgeColour = QColor();
        for (auto edge = edges.cbegin(); edge != edges.cend(); ++edge) {
            if (edge.value() > most || (edge.value() == most && edge.key() < edgeColour->rgb())) {
                most = edge.value();
                *edgeColour = QColor(edge.key());
            }
        }
    }
    return region;
}

// What the window draws, and the colour of its outline (see outlineOf).
QRegion readWhatIsDrawn(QWidget* window, QColor* edgeColour)
{
    if (!window || window->size().isEmpty()) {
        return QRegion();
    }
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // Without the mask, which would cut what is drawn to the old shape,
        // and without the fill.
        QPainter painter(&image);
        const bool reading = std::exchange(g_readingWhatIsDrawn, true);
        window->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
        g_readingWhatIsDrawn = reading;
    }
    QRegion region = outlineOf(image, edgeColour);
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

} // namespace

QRegion opaqueRegion(const QImage& image)
{
    return outlineOf(image, nullptr);
}

QVector<int> opaqueOutline(const QImage& image)
{
    QVector<int> outline;
    if (image.isNull()) {
        return outline;
    }
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = argb.width();
    outline.reserve(argb.height() * 2);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int first = 0;
        while (first < width && qAlpha(line[first]) < 128) {
            ++first;
        }
        if (first == width) {
            outline << -1 << -1;
            continue;
        }
        int last = width - 1;
        while (qAlpha(line[last]) < 128) {
            --last;
        }
        outline << first << last;
    }
    return outline;
}

QRegion drawnRegion(QWidget* window)
{
    return readWhatIsDrawn(window, nullptr);
}

QColor shapeFillOf(const QWidget* window)
{
    return window ? window->property(kFill).value<QColor>() : QColor();
}

bool paintsOpaque(const QWidget* window)
{
    return window
        && (!window->testAttribute(Qt::WA_TranslucentBackground) || window->property(kAlphaUntilShown).isValid());
}

void shapeToWhatItDraws(QWidget* window)
{
    if (!window) {
        return;
    }
    if (!window->property(kShaped).toBool()) {
        window->setProperty(kShaped, true);
        if (window->isWindow() && !window->testAttribute(Qt::WA_WState_Created)) {
            // Its native window is made with an alpha channel, although all
            // it shows is opaque: a desktop that draws a frame of its own
            // around the window and ignores the shape shows the frame's clear
            // inside where the shape cuts the window, but takes a window
            // without alpha for opaque there, and shows black. The toolkit
            // chooses the channel as it makes the native window, when the
            // window is first shown; from then on it paints as any opaque
            // window. (One laid inside another window before it is shown
            // never has a native window of its own.)
            const bool noBackground = window->testAttribute(Qt::WA_NoSystemBackground);
            window->setAttribute(Qt::WA_TranslucentBackground, true);
            window->setProperty(kAlphaUntilShown, noBackground);
        } else {
            window->setAttribute(Qt::WA_TranslucentBackground, false);
        }
        if (ShapeFill* fill = theShapeFill()) {
            window->installEventFilter(fill);
        }
    }
    paintsOpaqueOnceShown(window);
    if (!window->isWindow() || !window->isVisible()) {
        // Masked as it is shown as a window, once laid out (a widget inside
        // another window is drawn over it by the toolkit, clear parts and all).
        return;
    }
    if (WindowRules* rules = theRules()) {
        rules->renewed(window);
    }
    QColor edge;
    const QRegion region = readWhatIsDrawn(window, &edge);
    // The colour of its outline, else its palette's, fills the rest; never
    // a see-through colour, which a desktop without the shape shows black.
    QColor fill = edge.isValid() ? edge : window->palette().color(QPalette::Window);
    fill.setAlpha(255);
    if (window->property(kFill).value<QColor>() != fill) {
        window->setProperty(kFill, fill);
        window->update();
    }
    // The native window alone is shaped: a widget's own mask would also cut
    // its painting to the shape, and a desktop that ignores the shape would
    // show whatever the window never painted there (black).
    QWindow* native = window->windowHandle();
    const QRegion shape = region.isEmpty() || region == QRegion(window->rect()) ? QRegion() : region;
    if (native && native->mask() != shape) {
        native->setMask(shape);
    }
}

QRegion shapeOf(const QWidget* widget)
{
    if (!widget) {
        return QRegion();
    }
    const QWindow* native = widget->isWindow() ? widget->windowHandle() : nullptr;
    return native ? native->mask() : widget->mask();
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
