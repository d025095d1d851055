// Where a window opens: popups that belong to another window open centred on
// it. The PC screen rectangle of the configuration stands for the live window.
#pragma once

#include "rnetwork/RGlobalConfig.h"
#include "widgets/WindowOverlay.h"
#include "widgets/WindowPolicy.h"

#include <QRect>
#include <QWidget>
#include <QtTest>

namespace peltra::test {

// The top-left corner that centres the window on the area, kept inside the
// available area of the screen it opens on.
inline QPoint centredOn(const QWidget* window, const QRect& area)
{
    return peltra::centredPlace(window, area);
}

// Sets the configuration's PC screen rectangle for the life of the guard (away
// from the screen's corner, so a window left at (0, 0) shows), then restores it.
class PcRectGuard
{
public:
    explicit PcRectGuard(const QRect& rect = QRect(120, 80, 1000, 700))
        : m_saved(RGlobalConfig::getInstance()->getPCInfo())
        , m_rect(rect)
    {
        PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        pc.x = rect.x();
        pc.y = rect.y();
        pc.width = rect.width();
        pc.height = rect.height();
    }
    ~PcRectGuard() { RGlobalConfig::getInstance()->getPCInfo() = m_saved; }
    PcRectGuard(const PcRectGuard&) = delete;
    PcRectGuard& operator=(const PcRectGuard&) = delete;

    const QRect& rect() const { return m_rect; }

private:
    PCInfo m_saved;
    QRect m_rect;
};

// The top-left corner of a popup centred in its window's overlay, kept
// inside the window.
inline QPoint centredInWindow(const QWidget* popup, const QWidget* window)
{
    QRect place(QPoint(0, 0), popup->size());
    place.moveCenter(window->rect().center());
    return QPoint(qMax(0, qMin(place.x(), window->width() - popup->width())),
        qMax(0, qMin(place.y(), window->height() - popup->height())));
}

// The top-left corner of a result centred on an area of its window (the live
// window's middle column), kept inside it.
inline QPoint centredOnArea(const QWidget* popup, const QWidget* area)
{
    const QWidget* window = area->window();
    QRect on(area->mapTo(window, QPoint(0, 0)), area->size());
    QRect place(QPoint(0, 0), popup->size());
    place.moveCenter(on.center());
    return QPoint(qMax(on.left(), qMin(place.x(), on.right() + 1 - popup->width())),
        qMax(on.top(), qMin(place.y(), on.bottom() + 1 - popup->height())));
}

// That what arrived is drawn inside the window: a plain child of its overlay,
// moving with it on the screen. (The caller returns when the test failed.)
inline void verifyInOverlayOf(QWidget* widget, QWidget* window)
{
    QVERIFY(widget);
    QVERIFY(!widget->isWindow());
    QCOMPARE(peltra::overlayWindowOf(widget), window);
    const QPoint before = widget->mapToGlobal(QPoint(0, 0));
    const QPoint place = window->pos();
    window->move(place + QPoint(24, 16));
    QTRY_COMPARE(widget->mapToGlobal(QPoint(0, 0)), before + QPoint(24, 16));
    window->move(place);
    QTRY_COMPARE(widget->mapToGlobal(QPoint(0, 0)), before);
}

} // namespace peltra::test
