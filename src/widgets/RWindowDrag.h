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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
    StartRule m_mayStart;
    QPoint m_offset;
    bool m_dragging = false;
    bool m_keepsMouse = false;
};
