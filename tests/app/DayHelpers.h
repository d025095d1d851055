// What the anchor's day test needs around the client: the browser-view
// process's work done in this process (so the test reaches the pages the
// client shows), the log with its levels, and the checks of what a user sees
// (covered widgets, unfilled placeholders, stray windows).
#pragma once

#include "support/ScaledWaits.h"

#include "CefViewConnection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSharedPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <QtTest>

namespace peltra::test::day {

// The browser-view process of one rendering mode, run inside the test: the
// client's views connect to it by its server name as they would to the
// process, and every page runs with the same bridge the process gives it.
class BrowserViews : public QObject
{
public:
    bool listen(const QString& name, int mode)
    {
        m_mode = mode;
        QLocalServer::removeServer(name);
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_server.nextPendingConnection()) {
                new CefViewConnection(socket, m_mode, this);
            }
        });
        return m_server.listen(name);
    }

    // The shown browser window whose page address has this path.
    static QWebEngineView* pageView(const QString& path)
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* view = qobject_cast<QWebEngineView*>(window);
            if (view && view->page() && view->page()->url().path() == path) {
                return view;
            }
        }
        return nullptr;
    }

private:
    QLocalServer m_server;
    int m_mode = 1;
};

// Types text into a widget as an input method commits it: the way Chinese
// text arrives from a keyboard (key events carry Latin-1 text only).
inline void typeText(QWidget* widget, const QString& text)
{
    widget->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Runs a script in a page and waits for its result (an invalid value when the
// page did not answer in time).
inline QVariant runScript(QWebEnginePage* page, const QString& script, int timeoutMs = 10000)
{
    if (!page) {
        return QVariant();
    }
    // The answer may come after the wait gave up: it lands in shared state.
    struct Answer
    {
        QVariant value;
        bool done = false;
    };
    const auto answer = QSharedPointer<Answer>::create();
    page->runJavaScript(script, [answer](const QVariant& value) {
        answer->value = value;
        answer->done = true;
    });
    return peltra::test::dayWait([answer] { return answer->done; }, timeoutMs) ? answer->value : QVariant();
}

// The centre of an element of a page, in the view's coordinates (null when
// the element is not there or not laid out).
inline QPoint elementCentre(QWebEngineView* view, const QString& selector)
{
    // (A page's view may be gone or not made yet while the page loads.)
    if (!view) {
        return QPoint();
    }
    const QVariantList box = runScript(view->page(),
        QStringLiteral(
            "(function(){var e=document.querySelector(%1);if(!e)return [];e.scrollIntoView({block:'nearest'});"
            "var r=e.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2,r.width,r.height];})()")
            .arg(QStringLiteral("'%1'").arg(selector)))
                                 .toList();
    if (box.size() != 4 || box.at(2).toDouble() <= 0 || box.at(3).toDouble() <= 0) {
        return QPoint();
    }
    return QPoint(int(box.at(0).toDouble()), int(box.at(1).toDouble()));
}

// Clicks an element of a page with the mouse, as a user does.
inline bool clickElement(QWebEngineView* view, const QString& selector)
{
    const QPoint at = elementCentre(view, selector);
    if (at.isNull() || !view || !view->focusProxy()) {
        return false;
    }
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// Every line of the log, with its level, from every thread.
class LevelLog
{
public:
    struct Line
    {
        QtMsgType type = QtDebugMsg;
        QString category;
        QString text;
    };

    static LevelLog& instance()
    {
        static LevelLog log;
        return log;
    }

    void start() { m_previous = qInstallMessageHandler(&LevelLog::handle); }

    QList<Line> linesSince(int mark) const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.mid(mark);
    }
    int mark() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.size();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        LevelLog& log = instance();
        {
            QMutexLocker lock(&log.m_mutex);
            log.m_lines.append({ type, QString::fromLatin1(context.category), text });
        }
        if (log.m_previous) {
            log.m_previous(type, context, text);
        }
    }

    mutable QMutex m_mutex;
    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
};

// The order in which the client's windows came to the front: a window shown
// or activated later lies above one shown earlier (a desktop stacks them so),
// and a window kept on top lies above every other.
class WindowOrder : public QObject
{
public:
    WindowOrder() { qApp->installEventFilter(this); }

    // Whether a lies above b on the desktop.
    bool above(const QWidget* a, const QWidget* b) const
    {
        // A window that belongs to another (the chat's input box of the live
        // window, a dialog) stays above its owner.
        if (ownedBy(a, b)) {
            return true;
        }
        if (ownedBy(b, a)) {
            return false;
        }
        const bool aTop = keptOnTop(a);
        const bool bTop = keptOnTop(b);
        if (aTop != bTop) {
            return aTop;
        }
        return m_order.value(a) > m_order.value(b);
    }

    static bool ownedBy(const QWidget* window, const QWidget* owner)
    {
        for (const QWidget* parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
            if (parent->window() == owner) {
                return true;
            }
        }
        return false;
    }

    static bool keptOnTop(const QWidget* window)
    {
        const Qt::WindowFlags flags = window->windowFlags();
        const Qt::WindowType type = window->windowType();
        return flags.testFlag(Qt::WindowStaysOnTopHint) || type == Qt::ToolTip || type == Qt::Popup
            || type == Qt::SplashScreen;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                m_order[widget] = ++m_counter;
            }
        }
        return false;
    }

private:
    QHash<const QWidget*, int> m_order;
    int m_counter = 0;
};

// The part of a window that takes the user's clicks, in global coordinates
// (empty when it takes none).
inline QRegion clickableArea(const QWidget* window)
{
    if (!window->isVisible() || window->windowFlags().testFlag(Qt::WindowTransparentForInput)
        || window->testAttribute(Qt::WA_TransparentForMouseEvents) || window->windowOpacity() == 0.0) {
        return QRegion();
    }
    QRegion area = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    area.translate(window->mapToGlobal(QPoint(0, 0)));
    return area;
}

inline qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& rect : region) {
        area += qint64(rect.width()) * rect.height();
    }
    return area;
}

// The top-level windows of the client that lie over the widget and would
// take the user's click there: over its centre, or over a quarter of it or
// more. The browser window that draws a view's own page over it is the
// view itself.
inline QStringList coveringWindows(const QWidget* widget, const WindowOrder& order)
{
    QStringList found;
    const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QWidget* own = widget->window();
    const QRect ownRect(own->mapToGlobal(QPoint(0, 0)), own->size());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == own || !window->isVisible() || !order.above(window, own)) {
            continue;
        }
        if (qobject_cast<QWebEngineView*>(window) && window->geometry() == ownRect) {
            continue;
        }
        const QRegion over = clickableArea(window).intersected(rect);
        if (over.contains(rect.center()) || areaOf(over) * 4 >= qint64(rect.width()) * rect.height()) {
            found << QStringLiteral("%1 (%2)").arg(window->objectName(), window->metaObject()->className());
        }
    }
    return found;
}

// "{1}", "{name}" or "%1" left in a text a user reads (rich text as it reads,
// without its markup).
inline bool hasPlaceholder(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{[A-Za-z0-9_]*\\}|%[1-9](?![0-9A-Fa-f])"));
    const QString shown = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return placeholder.match(shown).hasMatch();
}

// The visible texts of the client's visible windows that still hold a placeholder.
inline QStringList unfilledTexts()
{
    QStringList found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets << window;
        for (QWidget* widget : qAsConst(widgets)) {
            if (!widget->isVisible()) {
                continue;
            }
            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                text = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                text = button->text();
            }
            if (hasPlaceholder(text)) {
                found << QStringLiteral("%1/%2: %3").arg(window->objectName(), widget->objectName(), text);
            }
        }
    }
    return found;
}

} // namespace peltra::test::day
