/*
 * Works as a state machine driven by the mouse: the press, move and release handlers change
 * m_state and a few points, then repaint. paintEvent does the real work, since it turns state and
 * points into m_selection through computeSelection, cuts m_capture out of the frozen screen
 * picture and places the handles and the control bar. Hit tests, clipboard copy and saving all use
 * what the last paint left behind, so a change of state or points needs a repaint before they run.
 * The control bar's two signals end the capture through cancel or finish.
 */
#include "widgets/CaptureScreen.h"

#include "rnetwork/RGlobalConfig.h"
#include "widgets/ControlWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScreen>
#include <QTime>

namespace {

// Bytes read per step while hashing; the digest does not depend on this size.
constexpr int kHashBlock = 10240;

// One random number from a generator seeded with the time of day.
quint32 randomFileNumber()
{
    const QTime now = QTime::currentTime();
    // The seed is the milliseconds within the current minute: 14:05:07.250 gives 7250.
    QRandomGenerator generator(quint32(now.second() * 1000 + now.msec()));
    return generator.generate();
}

// The MD5 of a file as lower-case hexadecimal text, read in blocks; empty when
// the file cannot be opened.
QString fileMd5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QCryptographicHash hash(QCryptographicHash::Md5);
    while (!file.atEnd()) {
        // The last block may be shorter: a file of 25000 bytes is read as 10240, 10240 and 4520.
        hash.addData(file.read(kHashBlock));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The whole file in memory; a file that cannot be opened gives the same empty array as an empty
// file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

CaptureScreen::CaptureScreen(QWidget* parent)
    : QWidget(parent)
{
    // The bar is a child held by a shared pointer: the pointer, a member, lets
    // go of it before the overlay's own children are deleted.
    m_controlBar = QSharedPointer<ControlWidget>(new ControlWidget(this));
    m_controlBar->setWindowFlags(m_controlBar->windowFlags() | Qt::FramelessWindowHint);
    // Without a background of its own the child would let the overlay's picture show through.
    m_controlBar->setAutoFillBackground(true);
    // An explicit hide keeps the bar from appearing together with the overlay; mouseReleaseEvent
    // shows it once there is a selection.
    m_controlBar->hide();
    connect(m_controlBar.data(), &ControlWidget::sigCancelPixmap, this, &CaptureScreen::cancel);
    connect(m_controlBar.data(), &ControlWidget::sigFinishPixmap, this, &CaptureScreen::finish);

    setWindowFlags(Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
    // Move events must arrive with no button held too, or the cursor could not change while
    // hovering over handles.
    setMouseTracking(true);

    // The grab happens before the overlay is shown, so the overlay is not in the picture. Without
    // a primary screen m_screen stays null and both sizes below are 0.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        m_screen = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    }
    m_screenWidth = m_screen.width();
    m_screenHeight = m_screen.height();
}

CaptureScreen::~CaptureScreen() = default;

// Accepts the corners in either order, so a drag may go in any direction. Corners (300,50) and
// (100,50) give left 100, top 50, width 200, height 1; right() is then 299, as QRect counts its
// last pixel.
QRect CaptureScreen::normalisedRect(const QPoint& a, const QPoint& b)
{
    const int width = qAbs(a.x() - b.x());
    const int height = qAbs(a.y() - b.y());
    return QRect(qMin(a.x(), b.x()), qMin(a.y(), b.y()), width == 0 ? 1 : width, height == 0 ? 1 : height);
}

// Not a pure query: in the Moved and Resized states it also writes the outcome back to
// m_selectionStart and m_selectionEnd. While a drag is still running the stored corners stay as
// they were, and each paint applies the whole drag to them afresh.
QRect CaptureScreen::computeSelection()
{
    switch (m_state) {
    case Drawing:
    case Drawn:
    case MainScreen:
        return normalisedRect(m_selectionStart, m_selectionEnd);
    case Moving:
    case Moved: {
        const QRect r = normalisedRect(m_selectionStart, m_selectionEnd);
        int dx = m_moveCurrent.x() - m_moveStart.x();
        int dy = m_moveCurrent.y() - m_moveStart.y();
        // Limits the offset so that the selection stops at the screen edge: with left at 100 and a
        // drag of 150 to the left, dx goes from -150 to -100 and the left edge rests at 0.
        dx = qMax(dx, -r.left());
        dy = qMax(dy, -r.top());
        dx = qMin(dx, m_screenWidth - r.right());
        dy = qMin(dy, m_screenHeight - r.bottom());
        const QPoint start = m_selectionStart + QPoint(dx, dy);
        const QPoint end = m_selectionEnd + QPoint(dx, dy);
        // The drag is over, so the corners take the offset and the drag points are zeroed.
        // Otherwise every later repaint would add the same offset again.
        if (m_state == Moved) {
            m_selectionStart = start;
            m_selectionEnd = end;
            m_moveStart = QPoint();
            m_moveCurrent = QPoint();
        }
        return normalisedRect(start, end);
    }
    case Resizing:
    case Resized: {
        const QRect r = normalisedRect(m_selectionStart, m_selectionEnd);
        const QPoint c = m_moveCurrent;
        QPoint a;
        QPoint b;
        // The edges opposite the pressed handle stay fixed and the others follow the pointer; a
        // side handle takes only one coordinate from it. Crossing the fixed edge is allowed,
        // because normalisedRect reorders the corners: with the right edge at 299, pulling the
        // left handle to x 350 gives left 299 and width 51.
        switch (m_pressedHandle) {
        case TopLeftHandle:
            a = r.bottomRight();
            b = c;
            break;
        case TopRightHandle:
            a = QPoint(r.left(), c.y());
            b = QPoint(c.x(), r.bottom());
            break;
        case BottomLeftHandle:
            a = QPoint(c.x(), r.top());
            b = QPoint(r.right(), c.y());
            break;
        case BottomRightHandle:
            a = r.topLeft();
            b = c;
            break;
        case LeftHandle:
            a = QPoint(c.x(), r.top());
            b = r.bottomRight();
            break;
        case TopHandle:
            a = QPoint(r.left(), c.y());
            b = r.bottomRight();
            break;
        case RightHandle:
            a = r.topLeft();
            b = QPoint(c.x(), r.bottom());
            break;
        case BottomHandle:
            a = r.topLeft();
            b = QPoint(r.right(), c.y());
            break;
        // Reached, for example, when a press outside the selection has reset m_pressedHandle while
        // the state is still Resized; the selection then stays as it is.
        default:
            return r;
        }
        const QRect result = normalisedRect(a, b);
        if (m_state == Resized) {
            m_selectionStart = result.topLeft();
            m_selectionEnd = result.bottomRight();
        }
        return result;
    }
    default:
        return QRect();
    }
}

// Fills m_handles in the order corners, left, top, right, bottom, on which the index table in
// handleAt relies.
void CaptureScreen::updateHandles(const QRect& selection)
{
    const QPoint tl = selection.topLeft();
    const QPoint tr = selection.topRight();
    const QPoint bl = selection.bottomLeft();
    const QPoint br = selection.bottomRight();
    const int mx = (tl.x() + tr.x()) / 2;
    const int my = (tl.y() + bl.y()) / 2;
    const QPoint points[8]
        = { tl, tr, bl, br, QPoint(tl.x(), my), QPoint(mx, tl.y()), QPoint(tr.x(), my), QPoint(mx, bl.y()) };
    for (int i = 0; i < 8; ++i) {
        // Each square runs from 3 px before its point to 2 px after it: a corner at x 100 covers
        // 97 to 102.
        m_handles[i] = QRect(points[i] - QPoint(3, 3), QSize(6, 6));
        if (m_painter.isActive()) {
            m_painter.fillRect(m_handles[i], QColor(0, 174, 255));
        }
    }
    // The offsets depend on the bar's size: at 92 px wide it ends 3 px right of the selection's
    // last column, and it starts below the bottom handles.
    m_controlBar->move(br.x() - 88, br.y() + 7);
}

// The first match wins, so when a tiny selection makes the squares overlap, top-left is preferred.
// Before a selection has been painted the rectangles are null and contain no point.
int CaptureScreen::handleAt(const QPoint& point) const
{
    // Hit-test order: top-left, top, top-right, right, bottom-right, bottom,
    // bottom-left, left (indexes into m_handles).
    static const int order[8][2] = { { 0, TopLeftHandle }, { 5, TopHandle }, { 1, TopRightHandle }, { 6, RightHandle },
        { 3, BottomRightHandle }, { 7, BottomHandle }, { 2, BottomLeftHandle }, { 4, LeftHandle } };
    for (const auto& entry : order) {
        if (m_handles[entry[0]].contains(point)) {
            return entry[1];
        }
    }
    return NoHandle;
}

// Opposite handles stretch along the same axis and so share a cursor.
Qt::CursorShape CaptureScreen::cursorFor(int handle)
{
    switch (handle) {
    case TopRightHandle:
    case BottomLeftHandle:
        return Qt::SizeBDiagCursor;
    case LeftHandle:
    case RightHandle:
        return Qt::SizeHorCursor;
    case TopHandle:
    case BottomHandle:
        return Qt::SizeVerCursor;
    case TopLeftHandle:
    case BottomRightHandle:
        return Qt::SizeFDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void CaptureScreen::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // The painter is a member so that updateHandles can draw with it; it must be ended before this
    // handler returns.
    m_painter.begin(this);
    m_painter.drawPixmap(0, 0, m_screen);
    m_painter.fillRect(QRect(0, 0, m_screenWidth, m_screenHeight), QColor(0, 0, 0, 120));
    if (m_state >= Drawing && m_state <= MainScreen) {
        m_selection = computeSelection();
        // Copied from the undimmed picture, so drawing it back makes the selection stand out
        // bright. The border and handles come later and never get into the capture.
        m_capture = m_screen.copy(m_selection);
        m_painter.drawPixmap(m_selection.topLeft(), m_capture);
        m_painter.setPen(QPen(QColor(0, 174, 255), 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        m_painter.drawRect(m_selection);
        updateHandles(m_selection);
    }
    m_painter.end();
}

void CaptureScreen::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->pos();
    m_pressedHandle = handleAt(m_pressPos);
    if (event->button() == Qt::LeftButton) {
        // A rectangle can be drawn only from the initial state, and nothing here returns to it;
        // later presses resize, move or leave the selection alone.
        if (m_state == Nothing) {
            m_state = Drawing;
            m_selectionStart = event->pos();
        } else if (m_pressedHandle != NoHandle) {
            m_state = Resizing;
            setCursor(cursorFor(m_pressedHandle));
        } else if (normalisedRect(m_selectionStart, m_selectionEnd).contains(event->pos())) {
            m_state = Moving;
        }
        if (m_state == Moving || m_state == Resizing) {
            m_moveStart = event->pos();
        }
    } else if (event->button() == Qt::RightButton) {
        cancel();
    }
    QWidget::mousePressEvent(event);
}

void CaptureScreen::mouseMoveEvent(QMouseEvent* event)
{
    switch (m_state) {
    case Drawing:
        m_selectionEnd = event->pos();
        // repaint, unlike update, paints at once, so the hover test below sees the new selection
        // and handles.
        repaint();
        break;
    case Moving:
        m_moveCurrent = event->pos();
        repaint();
        break;
    case Resizing:
        m_moveCurrent = event->pos();
        repaint();
        QWidget::mouseMoveEvent(event);
        // Leaves before the hover test, so the cursor chosen at the press stays for the whole
        // resize.
        return;
    default:
        break;
    }
    const int handle = handleAt(event->pos());
    if (handle != NoHandle) {
        setCursor(cursorFor(handle));
    } else if (m_selection.contains(event->pos())) {
        setCursor(Qt::SizeAllCursor);
    } else if (m_state != Moving) {
        setCursor(Qt::ArrowCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void CaptureScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->pos() == m_pressPos) {
        // A click selects the main screen rectangle.
        m_state = MainScreen;
        const PCInfo& screen = RGlobalConfig::getInstance()->getPCInfo();
        m_selectionStart = QPoint(screen.x, screen.y);
        // The end lies one past the last pixel, which gives normalisedRect the full width: 0 and
        // 1920 make 1920.
        m_selectionEnd = QPoint(screen.x + screen.width, screen.y + screen.height);
        repaint();
        m_controlBar->show();
    } else {
        switch (m_state) {
        case Drawing:
            m_state = Drawn;
            m_selectionEnd = event->pos();
            break;
        case Moving:
            m_state = Moved;
            m_moveCurrent = event->pos();
            break;
        case Resizing:
            m_state = Resized;
            m_moveCurrent = event->pos();
            break;
        default:
            break;
        }
        // This paint stores the finished move or resize and refreshes m_capture before the bar
        // offers to finish.
        repaint();
        m_controlBar->show();
    }
    QWidget::mouseReleaseEvent(event);
}

void CaptureScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        break;
    case Qt::Key_Return:
    // Key_Enter is the one on the keypad. This way out fills the clipboard only: no file is
    // written and no signal sent.
    case Qt::Key_Enter:
        QApplication::clipboard()->setImage(m_capture.toImage());
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}

// Also the last step of finish, so it must not discard anything a finished capture still needs.
void CaptureScreen::cancel()
{
    if (m_controlBar) {
        m_controlBar->close();
    }
    close();
}

void CaptureScreen::finish()
{
    const QString folder = QStringLiteral("./res/screen");
    // The folder may not exist yet on a fresh install; without it the picture
    // would be lost and the report would carry empty bytes.
    QDir().mkpath(folder);
    const QString fileName = QStringLiteral("./res/screen/%1").arg(randomFileNumber());
    // The name has no suffix, so the format has to be given. Saving must come first, as the MD5
    // and the bytes are read back from this file and describe the encoded PNG, not the raw pixels.
    m_capture.save(fileName, "png");
    emit signalCompleteCature(m_capture, fileMd5(fileName), fileBytes(fileName));
    cancel();
}

void CaptureScreen::saveCaptureAs()
{
    const QString proposed = QString::number(randomFileNumber());
    const QString fileName
        = QFileDialog::getSaveFileName(this, QStringLiteral("保存截图"), proposed, QStringLiteral("JPEG Files(*.png)"));
    // The name is empty when the user dismisses the dialog.
    if (!fileName.isEmpty()) {
        m_capture.save(fileName, "png");
    }
}
