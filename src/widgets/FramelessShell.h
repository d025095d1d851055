// The frame of a frameless window or dialog, written once: the window flags,
// the outer frame with its margin and drop shadow, the title strip with its
// name and close button, dragging by the strip, the Escape rule, the mask over
// the window it belongs to while it is shown, and centring on that window.
//
// The shell names, places and styles nothing by itself: every object name,
// geometry and style sheet comes from the caller, so a form keeps the names
// its tests and style sheets look for. It is a QObject child of the window
// and lives as long as the window does.
//
// Usage, in the constructor of a 300 x 210 dialog:
//
//     setFixedSize(300, 210);
//     auto* shell = new FramelessShell(this, Qt::Dialog, FramelessShell::Translucent);
//     QWidget* frame = shell->addFrame({ "frame", {}, "#frame{background:#FFF;border-radius:4px;}" });
//     shell->addStrip({ "label", { 0, 0, 300, 36 }, kBandStyle });       // dragged by this strip
//     shell->addTitle({ "label_name", { 20, 10, 56, 14 }, kNameStyle, "操作提示" });
//     shell->addCloseButton({ "pushButton_close", { 270, 6, 24, 24 }, kCloseStyle });
//     shell->setEscape(FramelessShell::Escape::Closes);
//     shell->setCentreOnShow(true);                                      // on its parent's window
//     auto* text = new QLabel(frame);                                    // the body: the form's own
//
// A window without a parent that belongs to another window names it:
// setCentreOnShow(true, owner), or FramelessShell::centre(window, owner)
// just before it is shown.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <utility>

class MaskWidget;
class QColor;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class RWindowDrag;

class FramelessShell : public QObject
{
    Q_OBJECT
public:
    // One piece of the frame as the form gives it; braces fill it in order:
    // { "pushButton_close", QRect(270, 6, 24, 24), style }.
    struct Piece
    {
        Piece(QString name = QString(), QRect place = QRect(), QString style = QString(), QString caption = QString(),
            bool fixed = false)
            : objectName(std::move(name))
            , geometry(place)
            , styleSheet(std::move(style))
            , text(std::move(caption))
            , fixedSize(fixed)
        { }

        QString objectName;
        // In the piece's parent; a null rectangle leaves the place to the
        // caller or to a layout.
        QRect geometry;
        // Empty: the piece has no style sheet of its own.
        QString styleSheet;
        QString text;
        // The piece keeps the geometry's size (minimum and maximum).
        bool fixedSize = false;
    };

    enum Option {
        NoOption = 0,
        // The window paints only what its frame paints (rounded corners, a
        // shadow margin): a top-level window is opaque with a mask of what it
        // draws (peltra::shapeToWhatItDraws), a child widget translucent.
        Translucent = 1,
    };
    Q_DECLARE_FLAGS(Options, Option)

    enum class Escape {
        // The toolkit's own: a dialog is rejected and hidden without a close
        // event, a plain window ignores the key.
        Default,
        // The window closes as by its close button: its closeEvent runs (a
        // dialog is rejected through it).
        Closes,
        // The key does nothing, in a dialog too.
        Ignored,
    };

    // Gives the window the flags (Qt::FramelessWindowHint is added) and the
    // options. The flags are the form's own, such as Qt::Dialog or Qt::Tool.
    explicit FramelessShell(QWidget* window, Qt::WindowFlags flags = Qt::Dialog, Options options = NoOption);
    ~FramelessShell() override;

    QWidget* window() const { return m_window; }

    // The outer frame: a vertical layout `layoutName` without spacing, with
    // the margins around the frame (room for a shadow), holding one widget
    // that fills the rest of the window.
    enum class Panel {
        // A QFrame drawn as a raised styled panel.
        Styled,
        // A QFrame without a frame shape; its style sheet draws it.
        Bare,
        // A plain QWidget. Unlike a QFrame under a style sheet, it hands the
        // window's font (setFont) on to the widgets inside it.
        Widget,
    };
    QWidget* addFrame(const Piece& frame, const QMargins& margins = QMargins(),
        const QString& layoutName = QStringLiteral("verticalLayout"), Panel panel = Panel::Styled);
    // The frame from addFrame, or null.
    QWidget* frame() const { return m_frame; }
    // A drop shadow without offset around the target (the frame by default).
    void addShadow(int blurRadius, const QColor& colour, QWidget* target = nullptr);

    // The title strip, a label the window is dragged by. Without a parent the
    // pieces go on the frame, or on the window when it has no frame.
    QLabel* addStrip(const Piece& strip, QWidget* parent = nullptr);
    // The window's name in the strip.
    QLabel* addTitle(const Piece& title, QWidget* parent = nullptr);
    // A form laid out as a column: the strip (a plain widget the window is
    // dragged by) at its fixed height over the body, which takes the rest; a
    // vertical layout `layoutName` without spacing or margins on the parent
    // (by default the frame, else the window).
    struct Column
    {
        QWidget* strip = nullptr;
        QWidget* body = nullptr;
    };
    Column addColumn(const Piece& strip, int stripHeight, const Piece& body, QWidget* parent = nullptr,
        const QString& layoutName = QStringLiteral("verticalLayout_2"));
    // The close button, a button(): a click closes the window (its
    // closeEvent runs) unless closesWindow is false, when the caller connects
    // it.
    QPushButton* addCloseButton(const Piece& button, QWidget* parent = nullptr, bool closesWindow = true);

    // A label or a button of the form, named, placed and styled as the piece
    // says: for the body, as for the frame. A button has a pointing hand and
    // is not a dialog's automatic default: Return presses only a button the
    // form makes the default.
    static QLabel* label(const Piece& piece, QWidget* parent);
    static QPushButton* button(const Piece& piece, QWidget* parent);

    // A left-button drag that starts on the strip (any widget of the window
    // that lets presses through, such as a label) moves the window; so does
    // one that starts inside the area, in window coordinates. The window
    // itself as the strip: a drag from anywhere that lets presses through.
    // The last call decides; addStrip and addColumn call the first; a null
    // strip or an empty area leaves the window where it is. A band the window
    // is not dragged by is a plain label().
    void dragBy(QWidget* strip);
    void dragBy(const QRect& area);
    // The window follows only while the left button is held alone (see
    // RWindowDrag::setLeftButtonOnly); it holds for later dragBy calls too.
    void setDragLeftButtonOnly(bool only);
    // The drag of the last dragBy (null without one): a part that keeps its
    // presses (a page view) becomes a grip of it with addGrip.
    RWindowDrag* drag() const { return m_drag; }

    void setEscape(Escape rule) { m_escape = rule; }
    Escape escape() const { return m_escape; }

    // While the window is shown, a mask (MaskWidget) lies over the covered
    // window (by default the window it belongs to, see ownerWindow); a null
    // covered window without an owner: no mask.
    void setOwnerMask(QWidget* covered = nullptr);
    MaskWidget* ownerMask() const;

    // Each time the window is shown, it is centred (see centre); owner as there.
    void setCentreOnShow(bool centre, QWidget* owner = nullptr);

    // The window the given one belongs to: the owner's top-level window when
    // one is named, else the window's parent's top-level window, else null.
    static QWidget* ownerWindow(const QWidget* window, QWidget* owner = nullptr);
    // Centres the window on ownerWindow; a window without one is centred on
    // the PC screen rectangle of the configuration (the live window's, once it
    // records it; the primary screen's before). A child widget is centred in
    // its parent.
    static void centre(QWidget* window, QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* pieceParent(QWidget* parent) const;
    void placeMask();

    QWidget* m_window = nullptr;
    QWidget* m_frame = nullptr;
    RWindowDrag* m_drag = nullptr;
    Escape m_escape = Escape::Default;
    bool m_centreOnShow = false;
    bool m_leftButtonOnly = false;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_covered;
    QPointer<MaskWidget> m_mask;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FramelessShell::Options)
