#include "web/RCefWidgetOSR.h"

#include "widgets/WindowPolicy.h"

#include <QCursor>
#include <QDataStream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <cstring>
#include <utility>

RCefWidgetOSR::RCefWidgetOSR(QWidget* parent)
    : RCefWidgetAbstract(1, parent)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background-color:transparent;border:0px;"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A view that is a window of its own is opaque, masked to what the page
    // draws; inside another window it draws over it, clear parts and all.
    peltra::shapeToWhatItDraws(this);
}

RCefWidgetOSR::~RCefWidgetOSR()
{
    m_memory.detach();
}

void RCefWidgetOSR::onRemoteViewCreated(qint32)
{
    resizeRemoteView(size());
}

void RCefWidgetOSR::resizeRemoteView(const QSize& size)
{
    sendOrQueue(ResizeView, encodeCefPayload(size));
}

void RCefWidgetOSR::moveRemoteView(const QPoint&)
{
    // The page has no window on the screen: nothing to place.
}

void RCefWidgetOSR::setRemoteVisible(bool visible)
{
    sendOrQueue(SetViewVisible, encodeCefPayload(visible));
}

void RCefWidgetOSR::activateRemoteView()
{ }

void RCefWidgetOSR::onOffscreenFrame(qint32 type, const QByteArray& data)
{
    QDataStream in(data);
    in.setVersion(kCefStreamVersion);
    if (type == ViewCursor) {
        qint32 shape = 0;
        in >> shape;
        if (in.status() == QDataStream::Ok && shape >= 0 && shape <= Qt::LastCursor) {
            setCursor(Qt::CursorShape(shape));
        }
        return;
    }
    QString key;
    QSize size;
    qint32 bytesPerLine = 0;
    quint64 number = 0;
    in >> key >> size >> bytesPerLine >> number;
    if (in.status() != QDataStream::Ok || key.isEmpty() || size.isEmpty() || bytesPerLine < size.width() * 4) {
        return;
    }
    if (m_memory.key() != key) {
        m_memory.detach();
        m_memory.setKey(key);
        if (!m_memory.attach(QSharedMemory::ReadOnly)) {
            qInfo().noquote() << "[CEFLOG] frame memory not attached:" << m_memory.errorString();
            return;
        }
    }
    if (qint64(bytesPerLine) * size.height() > m_memory.size()) {
        return;
    }
    ++m_framesReceived;
    m_frameSize = size;
    m_frameBytesPerLine = bytesPerLine;
    m_frameWaiting = true;
    // Copied when painted: frames that come faster than the view is painted
    // cost one copy.
    update();
    if (isWindow() && isVisible() && !m_outlineCheckQueued) {
        // A window of its own is shaped to what its page draws: looked at
        // once per turn of the loop, renewed only when the outline changed.
        m_outlineCheckQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_outlineCheckQueued = false;
            renewShapeIfOutlineChanged();
        });
    }
}

void RCefWidgetOSR::renewShapeIfOutlineChanged()
{
    if (!isWindow() || !isVisible()) {
        return;
    }
    takeFrame();
    QVector<int> outline = peltra::opaqueOutline(m_frame);
    if (outline != m_pageOutline) {
        m_pageOutline = std::move(outline);
        peltra::shapeToWhatItDraws(this);
    }
}

void RCefWidgetOSR::takeFrame()
{
    if (!m_frameWaiting || !m_memory.isAttached()) {
        return;
    }
    m_frameWaiting = false;
    if (!m_memory.lock()) {
        return;
    }
    // Into the picture of the frame before when nothing else holds it (a
    // new one of a frame's size each time is fresh memory to fault in).
    if (m_frame.size() != m_frameSize || m_frame.format() != QImage::Format_ARGB32_Premultiplied
        || !m_frame.isDetached()) {
        m_frame = QImage(m_frameSize, QImage::Format_ARGB32_Premultiplied);
    }
    const auto* source = static_cast<const uchar*>(m_memory.constData());
    uchar* target = m_frame.bits();
    const qsizetype row = qsizetype(m_frameSize.width()) * 4;
    if (m_frame.bytesPerLine() == row && m_frameBytesPerLine == row) {
        std::memcpy(target, source, size_t(row) * size_t(m_frameSize.height()));
    } else {
        for (int y = 0; y < m_frameSize.height(); ++y) {
            std::memcpy(
                target + qsizetype(y) * m_frame.bytesPerLine(), source + qint64(y) * m_frameBytesPerLine, size_t(row));
        }
    }
    m_memory.unlock();
}

void RCefWidgetOSR::paintEvent(QPaintEvent* event)
{
    takeFrame();
    if (m_frame.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), m_frame);
}

void RCefWidgetOSR::sendInput(QEvent::Type type, const QPointF& pos, int button, int buttons, int modifiers,
    const QPoint& angleDelta, int key, const QString& text, bool autoRepeat)
{
    // Input before the page exists has no page to reach: it is not queued.
    if (!isRemoteViewCreated()) {
        return;
    }
    sendOrQueue(ViewInput,
        encodeCefPayload(qint32(type), pos, qint32(button), qint32(buttons), qint32(modifiers), angleDelta, qint32(key),
            text, autoRepeat));
}

void RCefWidgetOSR::sendMouse(QMouseEvent* event)
{
    sendInput(event->type(), event->localPos(), int(event->button()), int(event->buttons()), int(event->modifiers()));
    event->accept();
}

void RCefWidgetOSR::mousePressEvent(QMouseEvent* event)
{
    sendMouse(event);
}

void RCefWidgetOSR::mouseReleaseEvent(QMouseEvent* event)
{
    sendMouse(event);
}

void RCefWidgetOSR::mouseDoubleClickEvent(QMouseEvent* event)
{
    sendMouse(event);
}

void RCefWidgetOSR::mouseMoveEvent(QMouseEvent* event)
{
    sendMouse(event);
}

void RCefWidgetOSR::wheelEvent(QWheelEvent* event)
{
    sendInput(QEvent::Wheel, event->position(), 0, int(event->buttons()), int(event->modifiers()), event->angleDelta());
    event->accept();
}

void RCefWidgetOSR::keyPressEvent(QKeyEvent* event)
{
    sendInput(QEvent::KeyPress, QPointF(), 0, 0, int(event->modifiers()), QPoint(), event->key(), event->text(),
        event->isAutoRepeat());
    event->accept();
}

void RCefWidgetOSR::keyReleaseEvent(QKeyEvent* event)
{
    sendInput(QEvent::KeyRelease, QPointF(), 0, 0, int(event->modifiers()), QPoint(), event->key(), event->text(),
        event->isAutoRepeat());
    event->accept();
}

void RCefWidgetOSR::focusInEvent(QFocusEvent* event)
{
    RCefWidgetAbstract::focusInEvent(event);
    sendInput(QEvent::FocusIn);
}

void RCefWidgetOSR::focusOutEvent(QFocusEvent* event)
{
    RCefWidgetAbstract::focusOutEvent(event);
    sendInput(QEvent::FocusOut);
}

void RCefWidgetOSR::enterEvent(QEvent* event)
{
    RCefWidgetAbstract::enterEvent(event);
    sendInput(QEvent::Enter, mapFromGlobal(QCursor::pos()));
}

void RCefWidgetOSR::leaveEvent(QEvent* event)
{
    RCefWidgetAbstract::leaveEvent(event);
    sendInput(QEvent::Leave);
}
