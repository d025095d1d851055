// What the drags of a window asked of the window manager. The client never
// moves a window by hand: a drag goes to the window manager (RWindowDrag,
// QWindow::startSystemMove), which the tests' offscreen platform refuses, so
// there the window stays where it is and the ask is what a test can see.
#pragma once

#include "widgets/RWindowDrag.h"

#include <QSignalSpy>
#include <QWidget>

#include <memory>
#include <vector>

namespace peltra::test {

class MoveAsks
{
public:
    // Counts from now on the asks of every drag helper the window has.
    explicit MoveAsks(QWidget* window)
    {
        for (RWindowDrag* drag : window->findChildren<RWindowDrag*>()) {
            m_spies.push_back(std::make_unique<QSignalSpy>(drag, &RWindowDrag::systemMoveAsked));
        }
    }

    int count() const
    {
        int asked = 0;
        for (const auto& spy : m_spies) {
            asked += spy->count();
        }
        return asked;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace peltra::test
