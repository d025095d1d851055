// Where a window opens: popups that belong to another window open centred on
// it. The PC screen rectangle of the configuration stands for the live window.
#pragma once

#include "rnetwork/RGlobalConfig.h"
#include "widgets/WindowPolicy.h"

#include <QRect>
#include <QWidget>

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

} // namespace peltra::test
