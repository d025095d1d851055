#include "widgets/Arrival.h"

#include "rnetwork/RGlobalConfig.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace peltra {

namespace {

constexpr const char* kLiveWindow = "_peltra_liveWindow";
constexpr const char* kResultsAreaOf = "_peltra_resultsArea";
// The kind an arrival came as (ArrivalKind + 1).
constexpr const char* kArrivalKind = "_peltra_arrivalKind";
// Between the main window and an arrival that lies beside it.
constexpr int kBesideGap = 8;

// While arrive() moves a popup, the events that causes are not the popup's own.
bool g_arriving = false;

bool onTheScreen(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

// The main window a widget lies in or belongs to, through the owners of its
// window.
QWidget* mainWindowHolding(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    for (int depth = 0; window && depth < 16; ++depth) {
        if (kindOf(window) == WindowKind::Main) {
            return window;
        }
        QWidget* up = ownerWindowOf(window);
        window = up && up->window() != window ? up->window() : nullptr;
    }
    return nullptr;
}

QWidget* liveWindow(bool shownOnly)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->property(kLiveWindow).toBool() && kindOf(window) == WindowKind::Main
            && (!shownOnly || window->isVisible())) {
            return window;
        }
    }
    return nullptr;
}

// Where a window of that size lies beside the main window: on its right
// where the screen has room, else on its left, else on the side with more
// room, inside the work area, its top along the main window's top.
QRect besideMain(const QWidget* main, const QSize& size)
{
    const QRect frame = main->frameGeometry();
    QScreen* screen = screenOfPlace(frame);
    const QRect work = screen ? screen->availableGeometry() : frame;
    const int right = frame.right() + 1 + kBesideGap;
    const int left = frame.left() - kBesideGap - size.width();
    int x = right;
    if (right + size.width() > work.right() + 1) {
        if (left >= work.left()) {
            x = left;
        } else if (frame.left() - work.left() > work.right() - frame.right()) {
            x = left;
        }
    }
    return QRect(insideArea(QPoint(x, frame.top()), size, work), size);
}

// Whether a window the host opened (a dialog, a box, a settings window)
// lies over that place of the screen.
bool hostWindowOver(const QRect& place, const QWidget* besides)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const WindowKind kind = kindOf(window);
        if (window != besides && onTheScreen(window) && (kind == WindowKind::Host || kind == WindowKind::WaitingBox)
            && window->frameGeometry().intersects(place)) {
            return true;
        }
    }
    return false;
}

// An arrival that lies beside its main window as a window of its own: placed
// there each time it shows until the host moves it, which the window manager
// does when the host drags it anywhere (a press, then a move of the left
// button past the drag distance).
class BesideItsWindow : public QObject
{
public:
    BesideItsWindow(QWidget* popup, QWidget* main)
        : QObject(popup)
        , m_popup(popup)
        , m_main(main)
    {
        popup->installEventFilter(this);
    }

    void setMain(QWidget* main)
    {
        m_main = main;
        m_movedByTheHost = false;
    }

    // Where it lies, or will lie once shown: beside its main window until the
    // host moves it.
    QRect place() const
    {
        return m_movedByTheHost || !m_main ? m_popup->frameGeometry()
                                           : besideMain(m_main, m_popup->frameGeometry().size());
    }

    void placeNow()
    {
        if (m_main && !m_movedByTheHost) {
            m_popup->move(besideMain(m_main, m_popup->frameGeometry().size()).topLeft());
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_popup->isWindow()) {
            return false;
        }
        if (watched == m_popup && event->type() == QEvent::Show) {
            // (Shown again after it waited, it comes beside its window anew.)
            placeNow();
            m_toldOnce = false;
            qApp->installEventFilter(this);
        } else if (watched == m_popup && event->type() == QEvent::Move && event->spontaneous() && !m_toldOnce && m_main
            && !m_movedByTheHost) {
            // As it is mapped, a window manager may report another place to
            // the toolkit than the one it gave the window (seen as a window
            // mapped again shows): its place is told once more.
            m_toldOnce = true;
            const QPoint wanted = besideMain(m_main, m_popup->frameGeometry().size()).topLeft();
            if (m_popup->pos() != wanted) {
                QTimer::singleShot(0, this, [this, wanted] {
                    if (m_popup->isVisible() && !m_movedByTheHost) {
                        m_popup->move(wanted);
                    }
                });
            }
        } else if (watched == m_popup && event->type() == QEvent::Hide) {
            qApp->removeEventFilter(this);
            m_pressed = false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton && watched->isWidgetType()
                && static_cast<QWidget*>(watched)->window() == m_popup) {
                m_pressed = true;
                m_pressAt = press->globalPos();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (m_pressed && move->buttons().testFlag(Qt::LeftButton)
                && (move->globalPos() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
                m_pressed = false;
                if (QWindow* native = m_popup->windowHandle(); native && native->startSystemMove()) {
                    m_movedByTheHost = true;
                    return true;
                }
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* const m_popup;
    QPointer<QWidget> m_main;
    QPoint m_pressAt;
    bool m_pressed = false;
    bool m_movedByTheHost = false;
    bool m_toldOnce = false;
};

// (These helpers declare no meta-object of their own: they are found by
// their type, not by qobject_cast.)
template <typename Helper> Helper* helperOf(const QObject* object)
{
    if (!object) {
        return nullptr;
    }
    for (QObject* child : object->children()) {
        if (auto* helper = dynamic_cast<Helper*>(child)) {
            return helper;
        }
    }
    return nullptr;
}

BesideItsWindow* besideHelperOf(const QWidget* popup)
{
    return helperOf<BesideItsWindow>(popup);
}

class ResultsStack;
void watchHostWindows(bool needed);

// The results of one main window, the one on top last.
class ResultsStack : public QObject
{
public:
    explicit ResultsStack(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("peltra_results"));
        // The window laid out anew (shown, resized): the result on top lies
        // where the results lie now.
        window->installEventFilter(this);
    }

    static ResultsStack* of(const QWidget* window) { return helperOf<ResultsStack>(window); }

    static ResultsStack* make(QWidget* window)
    {
        ResultsStack* stack = of(window);
        return stack ? stack : new ResultsStack(window);
    }

    // The stack that watches the popup, whichever window it belongs to.
    static ResultsStack* watching(const QWidget* popup)
    {
        for (ResultsStack* stack : all()) {
            if (stack->m_watched.contains(const_cast<QWidget*>(popup))) {
                return stack;
            }
        }
        return nullptr;
    }

    static QList<ResultsStack*> all()
    {
        QList<ResultsStack*> stacks;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (ResultsStack* stack = of(window)) {
                stacks << stack;
            }
        }
        return stacks;
    }

    void watch(QWidget* popup)
    {
        if (!m_watched.contains(popup)) {
            m_watched.append(popup);
            popup->installEventFilter(this);
            connect(popup, &QObject::destroyed, this, [this] {
                // (Its window may be going too: the next one shows later.)
                QMetaObject::invokeMethod(
                    this, [this] { settle(); }, Qt::QueuedConnection);
            });
        }
        if (!popup->isHidden()) {
            toTop(popup);
        }
    }

    void forget(QWidget* popup)
    {
        popup->removeEventFilter(this);
        disconnect(popup, &QObject::destroyed, this, nullptr);
        m_watched.removeAll(popup);
        m_members.removeAll(popup);
        settle();
    }

    QList<QWidget*> members() const
    {
        QList<QWidget*> list;
        for (const QPointer<QWidget>& member : m_members) {
            if (member) {
                list << member;
            }
        }
        return list;
    }

    bool holds(const QWidget* popup) const { return m_members.contains(const_cast<QWidget*>(popup)); }
    bool hasWindows() const
    {
        for (const QPointer<QWidget>& member : m_members) {
            if (member && member->isWindow()) {
                return true;
            }
        }
        return false;
    }

    // Shows the one on top (unless a window of the host's lies where it would
    // show as a window of its own) and hides the others.
    void settle()
    {
        m_members.removeAll(QPointer<QWidget>());
        m_watched.removeAll(QPointer<QWidget>());
        QWidget* top = m_members.isEmpty() ? nullptr : m_members.last().data();
        m_settling = true;
        for (const QPointer<QWidget>& member : qAsConst(m_members)) {
            const bool wanted = member == top && !heldBack(member);
            if (wanted && member->isHidden()) {
                if (!member->isWindow()) {
                    placeResult(member);
                    member->raise();
                }
                member->show();
            } else if (!wanted && !member->isHidden()) {
                member->hide();
                // Not hidden by its own code: its own hide() is then told to it
                // (as a hide of one already hidden is not), and it leaves.
                member->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
            }
        }
        m_settling = false;
        watchHostWindows(false);
        tellTop(top && !top->isHidden() ? top : nullptr);
    }

    // Whether a window of the host's lies where it would show, as a window of
    // its own.
    static bool heldBack(const QWidget* member)
    {
        if (!member->isWindow()) {
            return false;
        }
        const BesideItsWindow* beside = besideHelperOf(member);
        return hostWindowOver(beside ? beside->place() : member->frameGeometry(), member);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (g_arriving || m_settling || !watched->isWidgetType()) {
            return false;
        }
        if (watched == m_window) {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
                QWidget* top = m_members.isEmpty() ? nullptr : m_members.last().data();
                if (top && !top->isWindow()) {
                    placeResult(top);
                }
            }
            return false;
        }
        auto* popup = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            // A window of its own that comes on top while a window of the
            // host's lies where it would show is not put on the screen at
            // all (it waits at once, see below): mapped and taken off again
            // at once, a window manager may leave the toolkit with another
            // place for it than the screen's.
            if (popup->isWindow() && heldBack(popup)) {
                popup->setAttribute(Qt::WA_DontShowOnScreen);
            }
            break;
        case QEvent::ShowToParent:
            toTop(popup);
            if (popup->testAttribute(Qt::WA_DontShowOnScreen)) {
                popup->setAttribute(Qt::WA_DontShowOnScreen, false);
            }
            break;
        case QEvent::HideToParent:
            leave(popup);
            break;
        case QEvent::Close:
            // (One on top leaves as it hides; one that waits is closed hidden.)
            if (popup->isHidden() && holds(popup)) {
                leave(popup);
            }
            break;
        case QEvent::Resize:
            if (!popup->isWindow() && !m_members.isEmpty() && m_members.last() == popup) {
                placeResult(popup);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void toTop(QWidget* popup)
    {
        m_members.removeAll(popup);
        m_members.append(popup);
        if (!popup->isWindow()) {
            placeResult(popup);
            m_settling = true;
            popup->raise();
            m_settling = false;
        }
        settle();
    }

    void leave(QWidget* popup)
    {
        m_members.removeAll(popup);
        settle();
    }

    // The log says which result the host sees on top, and where its window
    // holds it, each time that changes.
    void tellTop(QWidget* top)
    {
        QString told = QStringLiteral("results of \"%1\": ").arg(m_window->windowTitle());
        if (!top) {
            told += QStringLiteral("none shown");
        } else {
            const QRect place
                = top->isWindow() ? top->frameGeometry() : QRect(top->mapTo(m_window, QPoint(0, 0)), top->size());
            told += QStringLiteral("%1 \"%2\" on top at %3,%4 %5x%6%7, %8 waiting beneath")
                        .arg(QLatin1String(top->metaObject()->className()), top->objectName())
                        .arg(place.x())
                        .arg(place.y())
                        .arg(place.width())
                        .arg(place.height())
                        .arg(top->isWindow() ? QStringLiteral(" (a window of its own)") : QString())
                        .arg(m_members.size() - 1);
        }
        if (told != m_told && (top || !m_told.isEmpty())) {
            m_told = told;
            qInfo().noquote() << told;
        }
    }

    QWidget* const m_window;
    // Every result that arrived here; the ones shown, bottom first.
    QList<QPointer<QWidget>> m_watched;
    QList<QPointer<QWidget>> m_members;
    bool m_settling = false;
    QString m_told;
};

// While a result lies beside its window as a window of its own, the host's
// windows that show, hide or move may hold it back or let it show: the
// stacks settle again once the toolkit has handled the change.
class HostWindowWatch : public QObject
{
public:
    static HostWindowWatch* instance()
    {
        static QPointer<HostWindowWatch> watch;
        if (!watch && qApp) {
            watch = new HostWindowWatch;
            watch->setParent(qApp);
        }
        return watch;
    }

    void setWatching(bool on)
    {
        if (on != m_on) {
            m_on = on;
            if (on) {
                qApp->installEventFilter(this);
            } else {
                qApp->removeEventFilter(this);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow() || m_due) {
            return false;
        }
        m_due = true;
        QTimer::singleShot(0, this, [this] {
            m_due = false;
            for (ResultsStack* stack : ResultsStack::all()) {
                if (stack->hasWindows()) {
                    stack->settle();
                }
            }
        });
        return false;
    }

private:
    bool m_on = false;
    bool m_due = false;
};

void watchHostWindows(bool needed)
{
    bool any = needed;
    for (ResultsStack* stack : ResultsStack::all()) {
        any = any || stack->hasWindows();
    }
    if (HostWindowWatch* watch = HostWindowWatch::instance()) {
        watch->setWatching(any);
    }
}

// Makes the popup a window of its own that belongs to the main window (none:
// it opens where windows without an owner open), shown without the keys.
void asWindowOfItsOwn(QWidget* popup, QWidget* main)
{
    takeOutOfOverlay(popup);
    if (!popup->isWindow()) {
        // A child of another widget (made with its parent).
        const bool wasShown = !popup->isHidden();
        const QPoint at = popup->mapToGlobal(QPoint(0, 0));
        popup->setParent(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        popup->move(at);
        popup->setVisible(wasShown);
    }
    arrivesByItself(popup);
    setOwnerWindow(popup, main);
    BesideItsWindow* beside = besideHelperOf(popup);
    if (beside) {
        beside->setMain(main);
    } else if (main) {
        beside = new BesideItsWindow(popup, main);
    }
    if (beside && !popup->isVisible()) {
        beside->placeNow();
    }
}

bool fitsIn(const QWidget* popup, const QWidget* window)
{
    return popup->width() <= window->width() && popup->height() <= window->height();
}

} // namespace

void markLiveWindow(QWidget* window)
{
    if (window) {
        markMainWindow(window);
        window->setProperty(kLiveWindow, true);
    }
}

void setResultsArea(QWidget* window, QWidget* area)
{
    if (window) {
        window->setProperty(kResultsAreaOf, QVariant::fromValue(QPointer<QWidget>(area)));
    }
}

QRect resultsArea(const QWidget* window)
{
    if (!window) {
        return QRect();
    }
    const QWidget* area = window->property(kResultsAreaOf).value<QPointer<QWidget>>();
    if (area && !window->isVisible() && window->layout()) {
        // A window not shown yet is laid out as it shows.
        window->layout()->activate();
    }
    if (!area || area->window() != window || area->size().isEmpty()) {
        return window->rect();
    }
    const QRect place(area->mapTo(window, QPoint(0, 0)), area->size());
    return place.intersected(window->rect());
}

QWidget* arrivalWindow()
{
    if (QWidget* live = liveWindow(true)) {
        return live;
    }
    QWidget* first = nullptr;
    QWidget* hostIn = mainWindowHolding(QApplication::activeWindow());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (kindOf(window) == WindowKind::Main && window->isVisible()) {
            if (window == hostIn) {
                return window;
            }
            first = first ? first : window;
        }
    }
    return first;
}

QWidget* arrive(QWidget* popup, ArrivalKind kind, QWidget* window)
{
    if (!popup) {
        return nullptr;
    }
    QWidget* main = nullptr;
    if (window) {
        main = mainWindowHolding(window);
        if (!main) {
            main = window->window();
        }
    } else {
        main = arrivalWindow();
        if (!main) {
            QWidget* parent = popup->isWindow() ? nullptr : popup->parentWidget();
            main = parent ? mainWindowHolding(parent) : nullptr;
        }
        if (!main) {
            main = liveWindow(false);
        }
    }
    popup->setProperty(kArrivalKind, int(kind) + 1);
    ResultsStack* before = ResultsStack::watching(popup);
    if (before && (kind != ArrivalKind::Result || before->parent() != main)) {
        g_arriving = true;
        before->forget(popup);
        g_arriving = false;
    }
    const bool takesPart = kind == ArrivalKind::Result || kind == ArrivalKind::Passing;
    g_arriving = true;
    // (A part named with its window lies in it, as large as it is made.)
    if (!main || (takesPart && !window && !fitsIn(popup, main))) {
        asWindowOfItsOwn(popup, main);
        if (!main && !popup->isVisible()) {
            // Where the live window's own windows open (the main screen's
            // place the configuration keeps), else where windows open.
            const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
            if (screen.width > 0 && screen.height > 0) {
                centreOnMainScreen(popup);
            } else {
                centreOn(popup, openingArea(nullptr));
            }
        }
    } else {
        putInOverlay(popup, main, kind == ArrivalKind::Effect ? OverlayKind::Effects : OverlayKind::Popups);
        if (takesPart) {
            liesAboveTheRoom(popup);
        }
    }
    g_arriving = false;
    if (kind == ArrivalKind::Result && main) {
        ResultsStack::make(main)->watch(popup);
        watchHostWindows(false);
    }
    return main;
}

bool isResult(const QWidget* popup)
{
    return popup && popup->property(kArrivalKind).toInt() == int(ArrivalKind::Result) + 1
        && ResultsStack::watching(popup);
}

std::optional<ArrivalKind> arrivalKindOf(const QWidget* popup)
{
    const int kind = popup ? popup->property(kArrivalKind).toInt() : 0;
    if (kind <= 0) {
        return std::nullopt;
    }
    return ArrivalKind(kind - 1);
}

bool waitsBeneath(const QWidget* popup)
{
    const ResultsStack* stack = popup ? ResultsStack::watching(popup) : nullptr;
    return stack && stack->holds(popup) && popup->isHidden();
}

QList<QWidget*> resultsOf(const QWidget* window)
{
    const ResultsStack* stack = ResultsStack::of(window);
    return stack ? stack->members() : QList<QWidget*>();
}

void placeResult(QWidget* popup)
{
    QWidget* window = popup ? overlayWindowOf(popup) : nullptr;
    if (!window || popup->isWindow()) {
        return;
    }
    // (A hidden window gets its resize events only when it shows.)
    if (QWidget* layer = popup->parentWidget()) {
        layer->setGeometry(window->rect());
    }
    const QRect area = resultsArea(window);
    QRect place(QPoint(0, 0), popup->size());
    place.moveCenter(area.center());
    const auto along = [](int centred, int start, int length, int size, int windowLength) {
        if (size <= length) {
            return qMax(start, qMin(centred, start + length - size));
        }
        return qMax(0, qMin(start, windowLength - size));
    };
    popup->move(along(place.x(), area.x(), area.width(), place.width(), window->width()),
        along(place.y(), area.y(), area.height(), place.height(), window->height()));
}

} // namespace peltra
