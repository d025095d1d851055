// Windows that come up by themselves over the live window (a result, a task,
// a level-up) with rounded or irregular outlines.
//
// Qt gives a window with a translucent background an alpha channel. On an X
// server, a window with an alpha channel that lies wholly inside another one
// (the live window has one too) can stay off the screen: it is mapped, on
// top, and drawn into its own pixels, yet the screen shows what lies beneath
// it (seen on Xvfb, with and without a compositing manager). Such a window is
// made opaque instead and cut to what it draws: its mask leaves out every
// pixel where nothing is drawn, and what its edges blend with is the live
// window's backdrop.
#pragma once

#include <QBitmap>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace peltra {

namespace detail {

class CutToContentFilter : public QObject
{
public:
    CutToContentFilter(QWidget* window, const QColor& under)
        : QObject(window)
        , m_window(window)
        , m_under(under)
    {
        m_recut.setSingleShot(true);
        m_recut.setInterval(0);
        connect(&m_recut, &QTimer::timeout, this, [this] { cut(); });
    }

    // The window's outline from what it draws now. A window that draws
    // nothing shows nothing.
    void cut()
    {
        if (m_window->size().isEmpty()) {
            return;
        }
        QImage image(m_window->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        m_cutting = true;
        // Past the outline it has now: a render keeps to the window's mask,
        // so an outline taken while it drew nothing would stay empty for good.
        m_window->render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
        m_cutting = false;
        const QRegion shape(QBitmap::fromImage(image.createAlphaMask()));
        const QRegion nothing(-1, -1, 1, 1);
        const QRegion outline = shape.isEmpty() ? nothing : shape;
        if (outline != m_window->mask()) {
            m_window->setMask(outline);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window) {
            // A part of the window shown or hidden changes its outline.
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
                m_recut.start();
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            for (QObject* child : m_window->children()) {
                if (child->isWidgetType() && !m_watched.contains(child)) {
                    m_watched.append(child);
                    child->installEventFilter(this);
                }
            }
            cut();
            m_recut.start(); // once its layout has settled
            break;
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            m_recut.start();
            break;
        case QEvent::Paint:
            // Under what the window draws: the backdrop it is shown over (the
            // window's own background would be the palette's light grey).
            if (!m_cutting) {
                QPainter painter(m_window);
                painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), m_under);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_window;
    QColor m_under;
    QTimer m_recut;
    QObjectList m_watched;
    bool m_cutting = false;
};

} // namespace detail

// In place of Qt::WA_TranslucentBackground, before the window is first shown.
// The outline follows what the window draws when it is shown, resized or laid
// out again, or when one of its parts is shown or hidden; recutToContent()
// takes it again after any other change of what it draws.
namespace detail {

// The window's filter, if it has one. (The filter has no meta-object of its
// own: a qobject_cast would take any child for it.)
inline CutToContentFilter* cutFilterOf(QWidget* window)
{
    for (QObject* child : window->children()) {
        if (auto* filter = dynamic_cast<CutToContentFilter*>(child)) {
            return filter;
        }
    }
    return nullptr;
}

} // namespace detail

inline void cutToContent(QWidget* window, const QColor& under = QColor(0x0D, 0x0C, 0x1A))
{
    window->setAttribute(Qt::WA_TranslucentBackground, false);
    if (!detail::cutFilterOf(window)) {
        window->installEventFilter(new detail::CutToContentFilter(window, under));
    }
}

inline void recutToContent(QWidget* window)
{
    if (auto* filter = detail::cutFilterOf(window)) {
        filter->cut();
    }
}

} // namespace peltra
