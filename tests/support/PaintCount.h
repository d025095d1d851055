// Counts the paint events a widget gets once it is watched.
#pragma once

#include <QEvent>
#include <QObject>

namespace peltra::test {

struct PaintCount : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace peltra::test
