#include "widgets/WindowOverlay.h"

#include "widgets/Arrival.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace peltra {

namespace {

const char* const kEffectsName = "overlay_effects";
const char* const kPopupsName = "overlay_popups";
// The window flags a widget had as a window of its own.
const char* const kFlagsProperty = "peltra_flagsOutsideOverlay";
// An arrival kept above the room's own overlays in its layer.
const char* const kAboveTheRoom = "peltra_aboveTheRoom";

bool liesAbove(const QObject* child)
{
    return child->property(kAboveTheRoom).toBool();
}

// A region that holds none of the layer: an empty one would mean no mask.
QRegion nothingOfTheLayer()
{
    return QRegion(-1, -1, 1, 1);
}

class OverlayLayer;
OverlayLayer* layerNamed(const QWidget* window, const char* name);

class OverlayLayer : public QWidget
{
public:
    OverlayLayer(QWidget* window, OverlayKind kind)
        : QWidget(window)
        , m_kind(kind)
    {
        setObjectName(QLatin1String(kind == OverlayKind::Effects ? kEffectsName : kPopupsName));
        // Nothing of its own is painted: only its children draw.
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
        setFocusPolicy(Qt::NoFocus);
        if (kind == OverlayKind::Effects) {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        } else {
            setMask(nothingOfTheLayer());
        }
        setGeometry(window->rect());
        window->installEventFilter(this);
        for (QObject* child : window->children()) {
            watchWindowChild(child);
        }
        show();
        raiseLayers(window);
    }

    OverlayKind kind() const { return m_kind; }

    static void raiseLayers(QWidget* window)
    {
        // Effects first, popups above them.
        for (const char* name : { kEffectsName, kPopupsName }) {
            if (QWidget* layer = layerNamed(window, name)) {
                layer->raise();
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* window = parentWidget();
        if (watched == window) {
            switch (event->type()) {
            case QEvent::Resize:
                setGeometry(window->rect());
                break;
            case QEvent::ChildAdded:
                watchWindowChild(static_cast<QChildEvent*>(event)->child());
                raiseLayers(window);
                break;
            case QEvent::Show:
                raiseLayers(window);
                break;
            default:
                break;
            }
            return false;
        }
        auto* child = qobject_cast<QWidget*>(watched);
        if (!child) {
            return false;
        }
        if (child->parentWidget() == window) {
            // Another child of the window raised above the overlay.
            if (event->type() == QEvent::ZOrderChange && !dynamic_cast<OverlayLayer*>(child)) {
                raiseLayers(window);
            }
        } else if (child->parentWidget() == this) {
            if (event->type() == QEvent::ZOrderChange && !liesAbove(child)) {
                // One of the room's own overlays raised itself.
                raiseArrivals();
            }
            switch (event->type()) {
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::Move:
            case QEvent::Resize:
                updateMask();
                break;
            default:
                break;
            }
        }
        return false;
    }

    bool event(QEvent* event) override
    {
        if (m_kind == OverlayKind::Popups) {
            if (event->type() == QEvent::ChildAdded) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child->isWidgetType()) {
                    child->installEventFilter(this);
                    if (!liesAbove(child)) {
                        raiseArrivals();
                    }
                }
                updateMask();
            } else if (event->type() == QEvent::ChildRemoved || event->type() == QEvent::LayoutRequest) {
                // (A child whose mask changed asks for it with updateGeometry.)
                updateMask();
            }
        }
        return QWidget::event(event);
    }

private:
    // The arrivals lie above the room's own overlays, in the order they had.
    void raiseArrivals()
    {
        const QObjectList children = this->children();
        for (QObject* object : children) {
            if (object->isWidgetType() && liesAbove(object)) {
                static_cast<QWidget*>(object)->raise();
            }
        }
    }

    void watchWindowChild(QObject* child)
    {
        if (child != this && child->isWidgetType()) {
            child->installEventFilter(this);
        }
    }

    // Clicks are taken only where a shown child lies (the toolkit finds the
    // widget under the mouse through masks).
    void updateMask()
    {
        QRegion shown;
        for (QObject* object : children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !child->isHidden()) {
                // A child with a mask takes clicks only inside it.
                shown += child->mask().isEmpty() ? QRegion(child->geometry()) : child->mask().translated(child->pos());
            }
        }
        setMask(shown.isEmpty() ? nothingOfTheLayer() : shown);
    }

    const OverlayKind m_kind;
};

OverlayLayer* layerNamed(const QWidget* window, const char* name)
{
    for (QObject* child : window->children()) {
        auto* layer = dynamic_cast<OverlayLayer*>(child);
        if (layer && layer->objectName() == QLatin1String(name)) {
            return layer;
        }
    }
    return nullptr;
}

// Gives a popup of an overlay the activation of a window of its own: the
// host's press on it makes it active; a press elsewhere in its window, or the
// window's deactivation, then reaches it as a deactivation. Before that (and
// once it has been deactivated) the window's deactivation does not reach it.
class OwnActivation : public QObject
{
public:
    explicit OwnActivation(QWidget* popup)
        : QObject(popup)
        , m_popup(popup)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_popup->isWindow() || !watched->isWidgetType()) {
            return false;
        }
        if (watched == m_popup) {
            if (event->type() == QEvent::Hide) {
                m_active = false;
            } else if (event->type() == QEvent::WindowDeactivate && !m_deactivating) {
                // The window's own: the popup's only while it is active.
                const bool itsOwn = m_active;
                m_active = false;
                return !itsOwn;
            }
        }
        if (event->type() != QEvent::MouseButtonPress) {
            return false;
        }
        // (A press the widget under the mouse ignores goes on to its parents:
        // where it lands is what counts.)
        auto* pressed = static_cast<QWidget*>(watched);
        if (!m_popup->isVisible() || pressed->window() != m_popup->window()) {
            return false;
        }
        const QPoint at = m_popup->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPos());
        if (m_popup->rect().contains(at)) {
            m_active = true;
        } else if (m_active) {
            m_active = false;
            m_deactivating = true;
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(m_popup, &deactivate);
            m_deactivating = false;
        }
        return false;
    }

private:
    QWidget* const m_popup;
    bool m_active = false;
    bool m_deactivating = false;
};

} // namespace

QWidget* overlayLayer(QWidget* window, OverlayKind kind)
{
    if (!window) {
        return nullptr;
    }
    window = window->window();
    const char* name = kind == OverlayKind::Effects ? kEffectsName : kPopupsName;
    if (OverlayLayer* layer = layerNamed(window, name)) {
        return layer;
    }
    return new OverlayLayer(window, kind);
}

void putInOverlay(QWidget* widget, QWidget* window)
{
    if (widget) {
        putInOverlay(widget, window,
            widget->testAttribute(Qt::WA_TransparentForMouseEvents) ? OverlayKind::Effects : OverlayKind::Popups);
    }
}

void putInOverlay(QWidget* widget, QWidget* window, OverlayKind kind)
{
    if (!widget || !window) {
        return;
    }
    QWidget* layer = overlayLayer(window, kind);
    if (widget->parentWidget() == layer && !widget->isWindow()) {
        return;
    }
    // Shown, or shown by hand in a window that is hidden. (A new child that
    // was never shown or hidden is not "hidden" yet; it comes when shown.)
    const bool shown
        = widget->isVisible() || (widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && !widget->isHidden());
    const QSize size = widget->size();
    // Where it stands now, in the window's coordinates (the layer fills it).
    QPoint at = widget->pos();
    if (widget->isWindow()) {
        at = layer->mapFromGlobal(widget->geometry().topLeft());
    } else if (widget->parentWidget() && widget->window() == layer->window()) {
        at = widget->parentWidget()->mapTo(layer->window(), at);
    }
    if (widget->isWindow()) {
        widget->setProperty(kFlagsProperty, int(widget->windowFlags()));
    }
    widget->setParent(layer, Qt::Widget);
    widget->resize(size);
    widget->move(at);
    // (One never hidden by hand would show with its window.)
    widget->setVisible(shown);
}

void takeOutOfOverlay(QWidget* widget)
{
    if (!widget || widget->isWindow() || !dynamic_cast<OverlayLayer*>(widget->parentWidget())) {
        return;
    }
    const bool shown = !widget->isHidden();
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    const QVariant flags = widget->property(kFlagsProperty);
    widget->setParent(nullptr,
        flags.isValid() ? Qt::WindowFlags(flags.toInt()) : Qt::WindowFlags(Qt::Tool | Qt::FramelessWindowHint));
    widget->move(at);
    widget->setVisible(shown);
}

QWidget* overlayWindowOf(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* layer = dynamic_cast<const OverlayLayer*>(at)) {
            return layer->parentWidget();
        }
        if (at->isWindow()) {
            break;
        }
    }
    return nullptr;
}

void placeInWindow(QWidget* widget, const QPoint& topLeft)
{
    if (!widget) {
        return;
    }
    QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow()) {
        widget->move(topLeft);
        return;
    }
    if (dynamic_cast<OverlayLayer*>(parent)) {
        // (A hidden window gets its resize events only when it shows.)
        parent->setGeometry(parent->parentWidget()->rect());
    }
    const QSize area = parent->size();
    const int x = qMax(0, qMin(topLeft.x(), area.width() - widget->width()));
    const int y = qMax(0, qMin(topLeft.y(), area.height() - widget->height()));
    widget->move(x, y);
}

void centreInWindow(QWidget* widget, const QRect& area)
{
    if (!widget) {
        return;
    }
    if (area.isNull() && isResult(widget)) {
        // A result lies where the window's results lie.
        placeResult(widget);
        return;
    }
    const QWidget* parent = widget->parentWidget();
    if (parent && dynamic_cast<const OverlayLayer*>(parent)) {
        parent = parent->parentWidget();
    }
    const QRect on = area.isNull() && parent ? parent->rect() : area;
    QRect place(QPoint(0, 0), widget->size());
    place.moveCenter(on.center());
    placeInWindow(widget, place.topLeft());
}

void liesAboveTheRoom(QWidget* popup)
{
    if (!popup || liesAbove(popup)) {
        return;
    }
    popup->setProperty(kAboveTheRoom, true);
    if (dynamic_cast<OverlayLayer*>(popup->parentWidget())) {
        popup->raise();
    }
}

void activatedOfItsOwn(QWidget* popup)
{
    const char* const watched = "peltra_activatedOfItsOwn";
    if (popup && !popup->property(watched).toBool()) {
        popup->setProperty(watched, true);
        new OwnActivation(popup);
    }
}

} // namespace peltra
