#include "CefViewConnection.h"

#include "RCefViewProtocol.h"
#include "os/WindowOwner.h"
#include "rutility/PageWindowTitle.h"
#include "rutility/WebChannelScript.h"

#include <QDataStream>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QSharedMemory>
#include <QSize>
#include <QUrl>
#include <QUuid>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QWindow>
#include <QtEndian>

namespace {

// Reads a payload of the given values; false when it is short or malformed.
template <typename... Values> bool readPayload(const QByteArray& payload, Values&... values)
{
    QDataStream in(payload);
    in.setVersion(kCefStreamVersion);
    (in >> ... >> values);
    return in.status() == QDataStream::Ok;
}

QString bridgeScriptSource()
{
    QString source = QString::fromUtf8(peltra::guardedWebChannelScript());
    QFile bridge(QStringLiteral(":/cefview/pagebridge.js"));
    if (bridge.open(QIODevice::ReadOnly)) {
        source += QLatin1Char('\n') + QString::fromUtf8(bridge.readAll());
    }
    return source;
}

} // namespace

CefViewConnection::CefViewConnection(QLocalSocket* socket, int mode, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_mode(mode)
{
    socket->setParent(this);
    connect(socket, &QLocalSocket::readyRead, this, &CefViewConnection::onReadyRead);
    connect(socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &CefViewConnection::sendFrame);
    if (socket->bytesAvailable() > 0) {
        onReadyRead();
    }
}

CefViewConnection::~CefViewConnection()
{
    // The views go with their pointers cleared first: their windows are
    // hidden as they go, and this object's event filter must not look at a
    // view that is half destroyed.
    QWebEngineView* devTools = m_devTools;
    m_devTools = nullptr;
    delete devTools;
    QWebEngineView* view = m_view;
    m_view = nullptr;
    delete view;
    // (The segment goes once the view has let it go too.)
    m_frameMemory.reset();
}

void CefViewConnection::onReadyRead()
{
    m_buffer.append(m_socket->readAll());
    int pos = 0;
    while (m_buffer.size() - pos >= 4) {
        const quint32 length = qFromLittleEndian<quint32>(m_buffer.constData() + pos);
        if (length > kCefMaxFrameBytes) {
            // No client of ours writes one: the stream is out of step, or it
            // is no client of ours. Nothing more is read from it.
            qWarning("libRRCefView: a frame of %u bytes, more than a frame may hold: the connection ends", length);
            m_buffer.clear();
            m_socket->abort();
            return;
        }
        if (static_cast<quint64>(m_buffer.size() - pos - 4) < length) {
            break;
        }
        const QByteArray body = m_buffer.mid(pos + 4, int(length));
        pos += 4 + int(length);
        QDataStream in(body);
        in.setVersion(kCefStreamVersion);
        quint64 reqId = 0;
        qint32 type = 0;
        QByteArray payload;
        in >> reqId >> type >> payload;
        if (in.status() != QDataStream::Ok) {
            reply(reqId, type, BadPayload);
            continue;
        }
        handleRequest(reqId, type, payload);
    }
    m_buffer.remove(0, pos);
}

void CefViewConnection::reply(quint64 reqId, qint32 type, qint32 code, const QByteArray& data)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(kCefStreamVersion);
    out << reqId << type << code << (code == Ok ? QStringLiteral("ok") : QStringLiteral("failed")) << data;
    QByteArray frame(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(body.size()), frame.data());
    m_socket->write(frame + body);
    m_socket->flush();
}

void CefViewConnection::sendBusiness(qint32 type, const QByteArray& data)
{
    // The page's current address rides in msg: the client checks where a call came from.
    const QString address = m_view ? m_view->page()->url().toString() : QString();
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setVersion(kCefStreamVersion);
    out << quint64(0) << type << qint32(0) << address << data;
    QByteArray frame(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(body.size()), frame.data());
    m_socket->write(frame + body);
    m_socket->flush();
}

void CefViewConnection::handleRequest(quint64 reqId, qint32 type, const QByteArray& payload)
{
    if (type == CreateCefView) {
        qint32 unused = 0;
        if (!readPayload(payload, unused)) {
            reply(reqId, type, BadPayload);
            return;
        }
        const qint32 handle = createView();
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(kCefStreamVersion);
        out << handle;
        reply(reqId, type, handle != 0 ? Ok : NoView, data);
        return;
    }
    switch (type) {
    case LoadUrl:
    case SendToWeb:
    case QueryResponse:
    case OpenOrCloseDevTools:
    case ResizeView:
    case MoveView:
    case SetViewVisible:
    case ActivateView:
    case SetWindowFlags:
    case ReservedIntRequest:
    case ReservedStringRequest:
    case SetWindowShape:
    case SetWindowOwner:
    case ViewInput:
        break;
    default:
        reply(reqId, type, UnknownType);
        return;
    }
    if (!m_view) {
        reply(reqId, type, NoView);
        return;
    }
    bool ok = false;
    switch (type) {
    case LoadUrl: {
        QString url;
        ok = readPayload(payload, url);
        const QUrl address(url);
        ok = ok && address.isValid();
        if (ok) {
            m_view->load(address);
        }
        break;
    }
    case SendToWeb: {
        QString text;
        ok = readPayload(payload, text);
        if (ok) {
            deliverToPage(text);
        }
        break;
    }
    case QueryResponse: {
        qint64 queryId = 0;
        QString text;
        bool success = false;
        ok = readPayload(payload, queryId, text, success);
        if (ok) {
            emit m_bridge->settle(int(queryId), text, success);
        }
        break;
    }
    case OpenOrCloseDevTools: {
        qint32 value = 0;
        ok = readPayload(payload, value);
        if (ok) {
            toggleDevTools();
        }
        break;
    }
    case ResizeView: {
        QSize size;
        ok = readPayload(payload, size) && size.isValid();
        if (ok) {
            m_view->resize(size);
            scheduleFrame();
        }
        break;
    }
    case MoveView: {
        QPoint pos;
        ok = readPayload(payload, pos);
        // (Off-screen, the view's window has no place on any screen.)
        if (ok && m_mode != 1) {
            m_view->move(pos);
        }
        break;
    }
    case SetViewVisible: {
        bool visible = false;
        ok = readPayload(payload, visible);
        if (ok) {
            if (visible && !m_view->isVisible()) {
                noteOwner();
            }
            m_view->setVisible(visible);
            if (m_mode == 1) {
                // A hidden view is sent no frames; a shown one gets the page as it is.
                if (visible) {
                    scheduleFrame();
                } else {
                    m_frameTimer.stop();
                }
            }
        }
        break;
    }
    case ViewInput:
        deliverInput(payload, ok);
        break;
    case ActivateView: {
        qint32 value = 0;
        ok = readPayload(payload, value);
        if (ok && m_view->isVisible()) {
            m_view->raise();
            m_view->activateWindow();
        }
        break;
    }
    case SetWindowFlags: {
        qint32 flags = 0;
        ok = readPayload(payload, flags);
        if (ok) {
            const bool visible = m_view->isVisible();
            Qt::WindowFlags windowFlags = Qt::WindowFlags(flags) | Qt::Window;
            if (m_mode == 1) {
                windowFlags |= Qt::FramelessWindowHint;
            }
            m_view->setWindowFlags(windowFlags);
            // A view that takes no focus comes up without taking it either.
            m_view->setAttribute(Qt::WA_ShowWithoutActivating, windowFlags.testFlag(Qt::WindowDoesNotAcceptFocus));
            // (A native window made anew has none of the notes.)
            noteOwner();
            if (visible) {
                m_view->show();
            }
        }
        break;
    }
    case SetWindowShape: {
        QRegion shape;
        ok = readPayload(payload, shape);
        if (ok) {
            // Outside its shape the window neither shows nor takes clicks:
            // the windows beneath stay usable, with or without a compositor.
            const QRegion before = m_view->mask();
            if (shape.isEmpty()) {
                m_view->clearMask();
            } else {
                m_view->setMask(shape);
            }
            // A compositing manager goes on drawing a mapped window with the
            // shape it had when mapped (the whole window, or nothing of it)
            // until the window moves or changes size: it is moved by a pixel
            // and back (after the new shape, through the same connection).
            if (m_view->isVisible() && m_view->mask() != before && onX()) {
                const QPoint place = m_view->pos();
                m_view->move(place + QPoint(1, 0));
                m_view->move(place);
            }
        }
        break;
    }
    case SetWindowOwner: {
        quint64 owner = 0;
        ok = readPayload(payload, owner);
        if (ok && owner != m_owner) {
            m_owner = owner;
            noteOwner();
        }
        break;
    }
    case ReservedIntRequest: {
        qint32 value = 0;
        ok = readPayload(payload, value);
        break;
    }
    case ReservedStringRequest: {
        QString value;
        ok = readPayload(payload, value);
        break;
    }
    default:
        break;
    }
    reply(reqId, type, ok ? Ok : BadPayload);
}

qint32 CefViewConnection::createView()
{
    if (!m_view) {
        auto* view = new QWebEngineView;
        if (m_mode == 1) {
            view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            // Drawn in memory only, whatever the platform: never a window on
            // a screen.
            view->setAttribute(Qt::WA_DontShowOnScreen);
            // What the page leaves clear stays clear in its frames.
            view->page()->setBackgroundColor(Qt::transparent);
        }
        // (Watched for its native window made anew too.)
        view->installEventFilter(this);
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        m_bridge = new CefPageBridge(this);
        m_channel = new QWebChannel(this);
        m_channel->registerObject(QStringLiteral("peltraCef"), m_bridge);
        view->page()->setWebChannel(m_channel);
        QWebEngineScript script;
        script.setName(QStringLiteral("peltraCef"));
        script.setSourceCode(bridgeScriptSource());
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        view->page()->scripts().insert(script);
        connect(view->page(), &QWebEnginePage::loadStarted, this, [this] { m_bridge->reset(); });
        // The window is named after the page it shows (window lists and task
        // bars would show the program's name otherwise).
        connect(view, &QWebEngineView::titleChanged, view, [view](const QString& title) {
            const QString name = peltra::pageWindowTitle(title, view->url());
            if (!name.isEmpty()) {
                view->setWindowTitle(name);
            }
        });
        connect(m_bridge, &CefPageBridge::pageReady, this, &CefViewConnection::flushToPage);
        connect(m_bridge, &CefPageBridge::pageCall, this, [this](const QString& message) {
            QByteArray data;
            QDataStream out(&data, QIODevice::WriteOnly);
            out.setVersion(kCefStreamVersion);
            out << message;
            sendBusiness(PageBroadcast, data);
        });
        connect(m_bridge, &CefPageBridge::pageQuery, this,
            [this](const QString& message) { sendBusiness(PageQuery, message.toUtf8()); });
        m_view = view;
        if (m_mode == 1) {
            watchPageWidget();
        }
        // The creation's reply names the first window.
        m_reportedWindows = { quint64(m_view->winId()) };
    }
    return static_cast<qint32>(m_view->winId());
}

void CefViewConnection::reportWindowsLater()
{
    if (!m_windowsReportDue) {
        m_windowsReportDue = true;
        QMetaObject::invokeMethod(this, &CefViewConnection::reportWindows, Qt::QueuedConnection);
    }
}

void CefViewConnection::reportWindows()
{
    m_windowsReportDue = false;
    QList<quint64> windows;
    for (const QWidget* window : { static_cast<QWidget*>(m_view.data()), static_cast<QWidget*>(m_devTools.data()) }) {
        if (window && window->internalWinId() != 0) {
            windows << quint64(window->internalWinId());
        }
    }
    if (windows == m_reportedWindows) {
        return;
    }
    m_reportedWindows = windows;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(kCefStreamVersion);
    out << windows;
    sendBusiness(ViewWindows, data);
}

bool CefViewConnection::onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void CefViewConnection::noteOwner()
{
    // (A view that never had an owner keeps the notes the toolkit gives it.)
    if (!m_view || !m_view->isWindow() || !onX() || m_owner == 0) {
        return;
    }
    const quint64 window = m_view->winId();
    if (m_owner != 0 && !m_view->isVisible()) {
        // Part of its owner's window: no task bar button of its own (noted
        // before the window is mapped; the toolkit keeps the states it finds).
        peltra::os::skipTaskbarBeforeMap(window);
    }
    // The toolkit takes the note of the owner away as it maps a window that
    // has no owner of its own: it is noted once the window is on screen.
    if (QWindow* handle = m_view->windowHandle()) {
        handle->removeEventFilter(this);
        handle->installEventFilter(this);
        if (handle->isExposed()) {
            takeOwnersPlace();
        }
    }
}

void CefViewConnection::takeOwnersPlace()
{
    if (m_owner == 0) {
        return;
    }
    const quint64 window = m_view->winId();
    // The desktop keeps it above its owner, beneath whatever is opened over
    // the owner later.
    peltra::os::setOwnerWindow(window, m_owner);
}

bool CefViewConnection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WinIdChange && watched && (watched == m_view || watched == m_devTools)) {
        reportWindowsLater();
    }
    if (m_mode == 1 && m_view) {
        if (watched == m_view && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)) {
            // The page's widget is made anew when the page's renderer changes.
            QMetaObject::invokeMethod(this, &CefViewConnection::watchPageWidget, Qt::QueuedConnection);
        } else if (watched == m_pageWidget) {
            if (event->type() == QEvent::Paint) {
                scheduleFrame();
            } else if (event->type() == QEvent::CursorChange) {
                const int shape = static_cast<QWidget*>(watched)->cursor().shape();
                if (shape != m_lastCursor) {
                    m_lastCursor = shape;
                    sendBusiness(ViewCursor, [](qint32 value) {
                        QByteArray data;
                        QDataStream out(&data, QIODevice::WriteOnly);
                        out.setVersion(kCefStreamVersion);
                        out << value;
                        return data;
                    }(qint32(shape)));
                }
            }
        }
    }
    if (event->type() == QEvent::Expose && m_view && watched == m_view->windowHandle()
        && m_view->windowHandle()->isExposed() && !m_ownerTaken) {
        m_ownerTaken = true;
        if (m_owner != 0) {
            takeOwnersPlace();
            sendBusiness(ViewOnScreen, QByteArray());
        }
    } else if (event->type() == QEvent::Hide && m_view && watched == m_view->windowHandle()) {
        m_ownerTaken = false;
    }
    return QObject::eventFilter(watched, event);
}

void CefViewConnection::deliverToPage(const QString& text)
{
    m_toPage.append(text);
    flushToPage();
}

void CefViewConnection::flushToPage()
{
    if (!m_bridge || !m_bridge->isReady()) {
        return;
    }
    const QStringList texts = m_toPage;
    m_toPage.clear();
    for (const QString& text : texts) {
        emit m_bridge->deliver(text);
    }
}

void CefViewConnection::toggleDevTools()
{
    if (m_devTools) {
        m_view->page()->setDevToolsPage(nullptr);
        delete m_devTools;
        reportWindowsLater();
        return;
    }
    m_devTools = new QWebEngineView;
    m_devTools->installEventFilter(this);
    m_devTools->setWindowTitle(QStringLiteral("devTools"));
    m_view->page()->setDevToolsPage(m_devTools->page());
    m_devTools->resize(900, 600);
    m_devTools->show();
}

void CefViewConnection::watchPageWidget()
{
    QWidget* page = m_view ? m_view->focusProxy() : nullptr;
    if (!page || page == m_pageWidget) {
        return;
    }
    if (m_pageWidget) {
        m_pageWidget->removeEventFilter(this);
    }
    m_pageWidget = page;
    page->installEventFilter(this);
    scheduleFrame();
}

void CefViewConnection::scheduleFrame()
{
    if (m_mode != 1 || !m_view || !m_view->isVisible() || m_frameTimer.isActive()) {
        return;
    }
    const int interval = 1000 / kCefFramesPerSecond;
    const qint64 since = m_sinceFrame.isValid() ? m_sinceFrame.elapsed() : interval;
    m_frameTimer.start(int(qMax<qint64>(0, interval - since)));
}

void CefViewConnection::sendFrame()
{
    if (!m_view || !m_view->isVisible() || m_view->size().isEmpty()) {
        return;
    }
    const QSize size = m_view->size();
    const int bytesPerLine = size.width() * 4;
    const int bytes = bytesPerLine * size.height();
    if (!m_frameMemory || m_frameMemory->size() < bytes) {
        // A larger frame takes a new segment under a new key; the view lets
        // the old one go as it takes the new one.
        auto memory = std::make_unique<QSharedMemory>(
            QStringLiteral("peltra-cefview-%1").arg(QUuid::createUuid().toString(QUuid::Id128)));
        if (!memory->create(bytes)) {
            qWarning("libRRCefView: no frame memory: %s", qPrintable(memory->errorString()));
            return;
        }
        m_frameMemory = std::move(memory);
    }
    m_sinceFrame.start();
    if (!m_frameMemory->lock()) {
        return;
    }
    {
        QImage frame(static_cast<uchar*>(m_frameMemory->data()), size.width(), size.height(), bytesPerLine,
            QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        m_view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    m_frameMemory->unlock();
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(kCefStreamVersion);
    out << m_frameMemory->key() << size << qint32(bytesPerLine) << ++m_frameNumber;
    sendBusiness(FrameReady, data);
}

void CefViewConnection::deliverInput(const QByteArray& payload, bool& ok)
{
    qint32 type = 0;
    QPointF pos;
    qint32 button = 0;
    qint32 buttons = 0;
    qint32 modifiers = 0;
    QPoint angleDelta;
    qint32 key = 0;
    QString text;
    bool autoRepeat = false;
    ok = readPayload(payload, type, pos, button, buttons, modifiers, angleDelta, key, text, autoRepeat);
    if (!ok || m_mode != 1) {
        return;
    }
    QWidget* target = m_view->focusProxy() ? m_view->focusProxy() : m_view.data();
    const QPointF global = target->mapToGlobal(pos.toPoint());
    const auto mods = Qt::KeyboardModifiers(modifiers);
    switch (QEvent::Type(type)) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        QMouseEvent event(QEvent::Type(type), pos, pos, global, Qt::MouseButton(button), Qt::MouseButtons(buttons),
            mods, Qt::MouseEventSynthesizedByApplication);
        QCoreApplication::sendEvent(target, &event);
        break;
    }
    case QEvent::Wheel: {
        QWheelEvent event(pos, global, QPoint(), angleDelta, Qt::MouseButtons(buttons), mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        QKeyEvent event(QEvent::Type(type), key, mods, text, autoRepeat);
        QCoreApplication::sendEvent(target, &event);
        break;
    }
    case QEvent::FocusIn: {
        // (No activation: the view's window is never on a screen, and a
        // process run inside the client must leave the client's active
        // window as it is.)
        target->setFocus(Qt::OtherFocusReason);
        QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(target, &event);
        break;
    }
    case QEvent::FocusOut: {
        QFocusEvent event(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(target, &event);
        break;
    }
    case QEvent::Enter: {
        QEnterEvent event(pos, pos, global);
        QCoreApplication::sendEvent(target, &event);
        break;
    }
    case QEvent::Leave: {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(target, &event);
        break;
    }
    default:
        ok = false;
        break;
    }
}
