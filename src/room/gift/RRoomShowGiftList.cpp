#include "room/gift/RRoomShowGiftList.h"

#include "rnetwork/RGlobalConfig.h"
#include "widgets/WindowPolicy.h"

#include <QDebug>
#include <QEvent>
#include <QJsonArray>
#include <QWindow>

namespace {

RRoomShowGiftList::PageViewHook& pageViewHook()
{
    static RRoomShowGiftList::PageViewHook hook;
    return hook;
}

bool hookComplete()
{
    const auto& hook = pageViewHook();
    return hook.create && hook.loadUrl && hook.setWindowFlags;
}

// A window shape that holds none of the window: nothing shows or takes clicks.
// (An empty region would mean "no shape", the whole window.)
QRegion nothingOfTheWindow()
{
    return QRegion(-1, -1, 1, 1);
}

} // namespace

void RRoomShowGiftList::setPageViewHook(PageViewHook hook)
{
    pageViewHook() = std::move(hook);
}

RRoomShowGiftList::RRoomShowGiftList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RRoomShowGiftList"));
    // A plain frameless widget: it reaches the screen as one of the room's
    // overlays, a child of the window it lies over, never a window of its own
    // (its flags are set once here; set again on a gift they would map it
    // anew).
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Only the page shows, drawn by its view inside the window the list lies
    // over; the view takes the clicks where the page draws (its close button
    // among them), the window beneath everywhere else.
    setAttribute(Qt::WA_TranslucentBackground);
    applyShape();
}

QWidget* RRoomShowGiftList::ensureView()
{
    if (m_view) {
        return m_view;
    }
    if (!hookComplete()) {
        qInfo() << "RRoomShowGiftList: no web view available";
        return nullptr;
    }
    m_view = pageViewHook().create(this);
    if (m_view) {
        m_viewMade = true;
        m_view->installEventFilter(this);
        const QPointer<RRoomShowGiftList> self(this);
        if (pageViewHook().onPageCall) {
            pageViewHook().onPageCall(m_view, QStringLiteral("roomGiftListShape"), [self](const QJsonObject& param) {
                if (self) {
                    self->setPageShape(param);
                }
            });
            pageViewHook().onPageCall(m_view, QStringLiteral("roomGiftListClose"), [self](const QJsonObject&) {
                if (self) {
                    self->closeByPage();
                }
            });
        }
        applyShape();
    }
    return m_view;
}

bool RRoomShowGiftList::eventFilter(QObject* watched, QEvent* event)
{
    // Inside the live window, the view hears of that window's activation:
    // the page never takes the keys from where the anchor is typing.
    if (watched == m_view && event->type() == QEvent::WindowActivate) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RRoomShowGiftList::loadPage()
{
    const QString url = RGlobalConfig::getInstance()->getCefUrl(QStringLiteral("RoomShowGiftList"), QString());
    QWidget* view = ensureView();
    if (!view) {
        return;
    }
    // A page being (re)loaded has drawn nothing yet.
    m_shape = QRegion();
    applyShape();
    pageViewHook().loadUrl(view, url);
}

void RRoomShowGiftList::showPanel()
{
    resize(388, 756);
    // A view that went away (its page closed it) is made again with its page
    // loaded: a bare view would leave the list empty for the rest of the live.
    const bool madeAgain = !m_view && m_viewMade;
    QWidget* view = ensureView();
    if (view && madeAgain) {
        loadPage();
    }
    if (view && view != m_flaggedView) {
        // It must not take the focus from where the anchor is typing (the
        // chat box, the gift panel), nor stay above the dialogs the host
        // opens: it belongs to the window it is shown over instead.
        pageViewHook().setWindowFlags(view, Qt::WindowDoesNotAcceptFocus);
        m_flaggedView = view;
    }
    noteOwner();
    applyShape();
    show();
}

void RRoomShowGiftList::setOwner(QWidget* owner)
{
    m_owner = owner ? owner->window() : nullptr;
    noteOwner();
}

void RRoomShowGiftList::noteOwner()
{
    if (m_view && m_owner && pageViewHook().setOwner) {
        // (The native window on screen: the platform may have made the
        // widget's first one again.)
        const QWindow* handle = m_owner->windowHandle();
        pageViewHook().setOwner(m_view, handle ? quint64(handle->winId()) : quint64(m_owner->winId()));
    }
}

void RRoomShowGiftList::setPageShape(const QJsonObject& param)
{
    QRegion shape;
    const QRect window(0, 0, 388, 756);
    for (const QJsonValue& value : param.value(QStringLiteral("rects")).toArray()) {
        const QJsonObject rect = value.toObject();
        const QRect area(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
            rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
        // Only the window's own area counts, whatever the page says.
        shape += area.intersected(window);
    }
    m_shape = shape;
    applyShape();
}

void RRoomShowGiftList::closeByPage()
{
    qInfo() << "RRoomShowGiftList: closed by its page";
    m_closedByUser = true;
    hide();
}

void RRoomShowGiftList::applyShape()
{
    const QRegion shape = m_shape.isEmpty() ? nothingOfTheWindow() : m_shape;
    setMask(shape);
    // (The overlay that holds the list takes clicks only inside its mask.)
    updateGeometry();
    if (!m_view) {
        return;
    }
    // The browser's window covers only what the page draws (its shape's
    // bounds), not the whole window: a compositing manager may come to draw a
    // shaped window whole, and the rest of a window of 388 x 756 then lay
    // black over the live window (xcompmgr did, once the page drew its list
    // anew with a scroll bar). Until the page draws, the view is one pixel
    // that shows nothing. The page lays its card out from the window's
    // corner, whatever the view's size.
    const QRect place = m_shape.isEmpty() ? QRect(0, 0, 1, 1) : m_shape.boundingRect();
    m_view->setGeometry(place);
    if (pageViewHook().setShape) {
        pageViewHook().setShape(m_view, shape.translated(-place.topLeft()));
    }
}
