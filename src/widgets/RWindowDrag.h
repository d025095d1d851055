// Moves a frameless window with the left mouse button. A press of the left
// button (or a double click) where the window lets a drag start notes where
// the cursor holds the window; moves with the left button held carry the
// window along; any release ends the drag. It watches the window through an
// event filter, so the window needs no mouse handlers of its own for it.
#pragma once

#include <QMouseEvent>
#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

class RWindowDrag : public QObject
{
    Q_OBJECT
public:
    // Whether a left-button press may start a drag; any press when empty.
    using StartRule = std::function<bool(const QMouseEvent& press)>;

    explicit RWindowDrag(QWidget* window, StartRule mayStart = StartRule());
    ~RWindowDrag() override;

    // When set, the window's mouse presses, moves and releases stop here: they
    // reach neither the window's own handlers nor its parent.
    void setKeepsMouse(bool keeps) { m_keepsMouse = keeps; }
    // When set, the window follows only while the left button is the one
    // button held; a move with another button held along leaves it where it
    // is, and the drag goes on once the left button is held alone again.
    void setLeftButtonOnly(bool only) { m_leftButtonOnly = only; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
    StartRule m_mayStart;
    QPoint m_offset;
    bool m_dragging = false;
    bool m_keepsMouse = false;
    bool m_leftButtonOnly = false;
};
