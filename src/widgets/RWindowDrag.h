// Drags a frameless window with the left mouse button: the one drag helper of
// the client. A press of the left button (or a double click) where the window
// lets a drag start, followed by a move with the button held, hands the move
// to the window manager (QWindow::startSystemMove), which carries the window
// until the button is released; where it refuses (a desktop without that
// request), the window stays where it is. A widget laid inside another window
// (a popup drawn in a window's overlay) is no window of its own: it follows
// the cursor inside its parent.
//
// It watches the window through an event filter, so the window needs no mouse
// handlers of its own for it. Presses that a child keeps (a page view, a
// list) reach the window only through a grip:
//
//     auto* drag = new RWindowDrag(notice);    // dragged by its free face
//     drag->addGrip(pageView, true);           // and by its page
//
// A maximised or full-screen window is not moved.
#pragma once

#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWidget;

class RWindowDrag : public QObject
{
    Q_OBJECT
public:
    // Whether a left-button press on the window may start a drag, the press
    // in the window's coordinates; any press when empty. (A press on a grip
    // always may.)
    using StartRule = std::function<bool(const QMouseEvent& press)>;

    explicit RWindowDrag(QWidget* window, StartRule mayStart = StartRule());
    ~RWindowDrag() override;

    // A drag of the window by the grip alone (a title strip): presses
    // elsewhere on the window do not start one.
    static RWindowDrag* byGrip(QWidget* window, QWidget* grip);

    // Presses on the widget start a drag of the window; they go on to the
    // widget as before. By default only presses that reach the widget
    // itself count (a child that keeps its presses, such as a button, is not
    // a grip); with everythingInside, presses on every widget inside it count
    // too, also on those added later (a page view, whose page takes every
    // press).
    void addGrip(QWidget* grip, bool everythingInside = false);

    // When set, the window's mouse presses, moves and releases stop here: they
    // reach neither the window's own handlers nor its parent.
    void setKeepsMouse(bool keeps) { m_keepsMouse = keeps; }
    // When set, a drag goes on only while the left button is the one button
    // held; a move with another button held along does not start it (a laid
    // widget stays where it is), and it goes on once the left button is held
    // alone again.
    void setLeftButtonOnly(bool only) { m_leftButtonOnly = only; }

    // When set, a widget laid inside another window stays inside its parent.
    void setKeptInsideParent(bool kept) { m_keptInside = kept; }

    // One step of a drag that a widget's own mouse handlers follow: a widget
    // laid inside another window moves to the place (in its parent); the
    // move of a window is handed to the window manager instead. True while
    // the handlers' drag goes on, false once it was handed over (the window
    // manager carries the window until the button is released).
    static bool follow(QWidget* widget, const QPoint& place);

    // Asks the window manager to move the widget's top-level window from
    // where the cursor is, as for a press on its title; false where it
    // refuses (the window stays where it is) or the window is not shown.
    static bool startSystemMove(QWidget* window);
    // The same for a resize by these edges.
    static bool startSystemResize(QWidget* window, Qt::Edges edges);

signals:
    // A drag of a top-level window was handed to the window manager, which
    // took it (started) or refused it.
    void systemMoveAsked(bool started);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool watches(QObject* object) const;
    void watchInside(QWidget* widget);
    void pressed(const QMouseEvent& mouse, QWidget* at);
    void moved(const QMouseEvent& mouse);

    QWidget* m_window = nullptr;
    StartRule m_mayStart;
    QList<QPointer<QWidget>> m_grips;
    // The grips whose inside widgets count as well.
    QList<QPointer<QWidget>> m_wholeGrips;
    QPoint m_offset;
    QPoint m_pressedAt;
    bool m_dragging = false;
    bool m_handedOver = false;
    bool m_keepsMouse = false;
    bool m_leftButtonOnly = false;
    bool m_keptInside = false;
};
