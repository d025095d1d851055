/*
 * Builds the pieces of a frameless window on request and then steers the window through an event
 * filter. Pieces without a named parent go on m_frame once addFrame has set it, so addFrame has to
 * come before the strip, title and buttons. One RWindowDrag at a time moves the window, replaced
 * by each dragBy call. Showing the window centres it if asked and lays the mask over the covered
 * window; hiding it takes the mask away, and the filter also applies the Escape rule.
 */
#include "widgets/FramelessShell.h"

#include "rnetwork/RGlobalConfig.h"
#include "widgets/MaskWidget.h"
#include "widgets/RWindowDrag.h"
#include "widgets/WindowPolicy.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Common construction of all pieces. The fixed size is taken from the geometry, so fixedSize has
// no effect on a piece whose rectangle is null; such a piece keeps its default size until a layout
// or the caller places it.
template <class W> W* makePiece(const FramelessShell::Piece& piece, QWidget* parent)
{
    auto* widget = new W(parent);
    widget->setObjectName(piece.objectName);
    if (!piece.geometry.isNull()) {
        widget->setGeometry(piece.geometry);
        if (piece.fixedSize) {
            widget->setFixedSize(piece.geometry.size());
        }
    }
    if (!piece.styleSheet.isEmpty()) {
        widget->setStyleSheet(piece.styleSheet);
    }
    return widget;
}

} // namespace

FramelessShell::FramelessShell(QWidget* window, Qt::WindowFlags flags, Options options)
    : QObject(window)
    , m_window(window)
{
    // The flags come first because they decide whether the widget is a top-level window, which
    // isWindow() is asked about below. Qt hides a visible widget when its flags change, so the
    // shell belongs in the window's constructor, before it is shown.
    m_window->setWindowFlags(flags | Qt::FramelessWindowHint);
    if (options.testFlag(Translucent)) {
        // A desktop without compositing shows a translucent window black
        // where it is clear: a window is drawn opaque, cut to what it draws.
        if (m_window->isWindow()) {
            peltra::shapeToWhatItDraws(m_window);
        } else {
            m_window->setAttribute(Qt::WA_TranslucentBackground);
        }
    }
    m_window->installEventFilter(this);
}

FramelessShell::~FramelessShell()
{
    // The mask belongs to the covered window, which may outlive this one.
    delete m_mask.data();
}

// The layout is installed on the window itself, and a widget holds only one, so the window must
// not have a layout yet. The layout also decides the frame's final place: the piece's geometry
// only lasts until the layout is activated.
QWidget* FramelessShell::addFrame(const Piece& frame, const QMargins& margins, const QString& layoutName, Panel panel)
{
    auto* layout = new QVBoxLayout(m_window);
    layout->setObjectName(layoutName);
    layout->setSpacing(0);
    layout->setContentsMargins(margins);
    if (panel == Panel::Widget) {
        m_frame = makePiece<QWidget>(frame, m_window);
    } else {
        auto* shaped = makePiece<QFrame>(frame, m_window);
        if (panel == Panel::Styled) {
            shaped->setFrameShape(QFrame::StyledPanel);
            shaped->setFrameShadow(QFrame::Raised);
        }
        m_frame = shaped;
    }
    layout->addWidget(m_frame);
    return m_frame;
}

void FramelessShell::addShadow(int blurRadius, const QColor& colour, QWidget* target)
{
    QWidget* shadowed = target ? target : (m_frame ? m_frame : m_window);
    auto* shadow = new QGraphicsDropShadowEffect(shadowed);
    shadow->setOffset(0, 0);
    shadow->setColor(colour);
    shadow->setBlurRadius(blurRadius);
    // The widget takes ownership of the effect and deletes its previous one, so a second call
    // replaces the shadow.
    shadowed->setGraphicsEffect(shadow);
}

QWidget* FramelessShell::pieceParent(QWidget* parent) const
{
    if (parent) {
        return parent;
    }
    return m_frame ? m_frame : m_window;
}

QLabel* FramelessShell::addStrip(const Piece& strip, QWidget* parent)
{
    QLabel* band = label(strip, pieceParent(parent));
    dragBy(band);
    return band;
}

QLabel* FramelessShell::addTitle(const Piece& title, QWidget* parent)
{
    return label(title, pieceParent(parent));
}

FramelessShell::Column FramelessShell::addColumn(
    const Piece& strip, int stripHeight, const Piece& body, QWidget* parent, const QString& layoutName)
{
    QWidget* holder = pieceParent(parent);
    // Becomes the holder's own layout, so the holder must not have one already.
    auto* layout = new QVBoxLayout(holder);
    layout->setObjectName(layoutName);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    Column column;
    column.strip = makePiece<QWidget>(strip, holder);
    // Set after makePiece so that stripHeight wins over the piece's own size: a fixed 300 x 36
    // strip with stripHeight 40 ends up 40 high.
    column.strip->setFixedHeight(stripHeight);
    layout->addWidget(column.strip);
    column.body = makePiece<QWidget>(body, holder);
    layout->addWidget(column.body);
    dragBy(column.strip);
    return column;
}

QLabel* FramelessShell::label(const Piece& piece, QWidget* parent)
{
    auto* label = makePiece<QLabel>(piece, parent);
    label->setText(piece.text);
    return label;
}

QPushButton* FramelessShell::button(const Piece& piece, QWidget* parent)
{
    auto* button = makePiece<QPushButton>(piece, parent);
    button->setText(piece.text);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    return button;
}

QPushButton* FramelessShell::addCloseButton(const Piece& button, QWidget* parent, bool closesWindow)
{
    // Qualified because the parameter named button hides the member function.
    QPushButton* close = FramelessShell::button(button, pieceParent(parent));
    if (closesWindow) {
        connect(close, &QPushButton::clicked, m_window, &QWidget::close);
    }
    return close;
}

// The strip's rectangle is worked out at each press, so the drag area follows a strip that is
// moved or resized; a hidden or deleted strip starts no drag. The strip must be the window or lie
// inside it, as mapTo requires. With a 300 x 36 strip at (0, 0), a press at y = 35 starts a drag
// and one at y = 36 does not.
void FramelessShell::dragBy(QWidget* strip)
{
    delete m_drag;
    m_drag = nullptr;
    if (!strip) {
        return;
    }
    QPointer<QWidget> held(strip);
    QWidget* window = m_window;
    m_drag = new RWindowDrag(m_window, [held, window](const QMouseEvent& press) {
        if (!held || !held->isVisible()) {
            return false;
        }
        const QRect area(held->mapTo(window, QPoint(0, 0)), held->size());
        return area.contains(press.pos());
    });
    m_drag->setLeftButtonOnly(m_leftButtonOnly);
}

// The area is copied and stays as given: unlike a strip, it does not follow a later change of the
// window's size.
void FramelessShell::dragBy(const QRect& area)
{
    delete m_drag;
    m_drag = nullptr;
    if (area.isEmpty()) {
        return;
    }
    m_drag = new RWindowDrag(m_window, [area](const QMouseEvent& press) { return area.contains(press.pos()); });
    m_drag->setLeftButtonOnly(m_leftButtonOnly);
}

void FramelessShell::setDragLeftButtonOnly(bool only)
{
    m_leftButtonOnly = only;
    if (m_drag) {
        m_drag->setLeftButtonOnly(only);
    }
}

void FramelessShell::setOwnerMask(QWidget* covered)
{
    QWidget* target = covered ? covered : ownerWindow(m_window);
    // The same target with a live mask needs nothing. If the mask is gone, the code goes on and
    // builds a new one.
    if (target == m_covered && m_mask) {
        return;
    }
    delete m_mask.data();
    if (m_covered) {
        m_covered->removeEventFilter(this);
    }
    m_covered = target;
    if (!target) {
        return;
    }
    m_mask = new MaskWidget();
    m_mask->setObjectName(QStringLiteral("shellOwnerMask"));
    m_mask->setMaskParent(target);
    target->installEventFilter(this);
    // For a window already on screen the Show event has passed, so the mask is placed now.
    if (m_window->isVisible()) {
        placeMask();
    }
}

MaskWidget* FramelessShell::ownerMask() const
{
    return m_mask.data();
}

void FramelessShell::placeMask()
{
    if (!m_mask || !m_covered) {
        return;
    }
    // rect() rather than geometry(), because the mask is placed in the covered window's own
    // coordinates: an 800 x 600 window at (100, 50) gives (0, 0, 800, 600). raise() on each show
    // puts it above widgets added since.
    m_mask->setGeometry(m_covered->rect());
    m_mask->show();
    m_mask->raise();
}

void FramelessShell::setCentreOnShow(bool centre, QWidget* owner)
{
    m_centreOnShow = centre;
    m_owner = owner;
    if (owner && m_window->isWindow()) {
        // The desktop keeps it above the window it belongs to.
        peltra::setOwnerWindow(m_window, owner);
    }
}

QWidget* FramelessShell::ownerWindow(const QWidget* window, QWidget* owner)
{
    if (owner) {
        return owner->window();
    }
    QWidget* parent = window ? window->parentWidget() : nullptr;
    return parent ? parent->window() : nullptr;
}

void FramelessShell::centre(QWidget* window, QWidget* owner)
{
    if (!window) {
        return;
    }
    if (!window->isWindow() && window->parentWidget()) {
        const QSize room = window->parentWidget()->size();
        // For example, a 300 x 210 child in an 800 x 600 parent goes to (250, 195); a child larger
        // than its parent gets a negative position.
        window->move((room.width() - window->width()) / 2, (room.height() - window->height()) / 2);
        return;
    }
    QRect area;
    QWidget* belongs = ownerWindow(window, owner);
    // An owner that lies inside the window itself resolves to that same window; it is then centred
    // on the configured screen rectangle instead of on itself.
    if (belongs && belongs != window) {
        if (owner) {
            peltra::setOwnerWindow(window, belongs);
        }
        area = belongs->geometry();
    } else {
        const PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
        area = QRect(pc.x, pc.y, pc.width, pc.height);
    }
    // (Centred on a window near the screen's edge, it stays inside the work area.)
    peltra::centreOn(window, area);
}

bool FramelessShell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_covered && event->type() == QEvent::Resize) {
        // A hidden mask can be skipped, since placeMask sets its geometry again at the next show.
        if (m_mask && m_mask->isVisible()) {
            m_mask->setGeometry(m_covered->rect());
        }
        return false;
    }
    if (watched != m_window) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        // A window restored by the desktop keeps its place.
        if (m_centreOnShow && !event->spontaneous()) {
            centre(m_window, m_owner);
        }
        placeMask();
        break;
    case QEvent::Hide:
        // A spontaneous hide comes from the desktop, as when the window is minimized, and leaves
        // the mask in place.
        if (m_mask && !event->spontaneous()) {
            m_mask->hide();
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_escape == Escape::Default || !key->matches(QKeySequence::Cancel)) {
            break;
        }
        if (m_escape == Escape::Closes) {
            m_window->close();
        }
        // Consumed for both Closes and Ignored. If the key went on to a QDialog, its own handler
        // would reject the dialog, running after close() in one case and despite the rule in the
        // other.
        return true;
    }
    default:
        break;
    }
    return false;
}
