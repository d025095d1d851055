// The items a client-side web view hands to its page through the "content"
// bridge, recorded as JSON objects (for tests of the chat and gift pages).
#pragma once

#include "web/WebConnect.h"
#include "web/rWebLobby.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>

namespace peltra::test {

// What a script run in the view's page answers, as text (empty when it has
// not answered within five seconds): by default the page's whole text.
inline QString pageText(
    rWebLobby* view, const QString& script = QStringLiteral("document.body ? document.body.textContent : ''"))
{
    QString text;
    QEventLoop loop;
    view->page()->runJavaScript(script, [&](const QVariant& result) {
        text = result.toString();
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return text;
}

class PageItems : public QObject
{
public:
    explicit PageItems(rWebLobby* view)
    {
        auto* bridge = qobject_cast<WebConnect*>(
            view->page()->webChannel()->registeredObjects().value(QStringLiteral("content")));
        Q_ASSERT(bridge);
        // Texts that waited for the page before the recorder came are the
        // page's: should they be handed out on this connection, they are not
        // recorded.
        m_stale = bridge->waitingTextList();
        connect(bridge, &WebConnect::CppToJs, this, [this](QString text) {
            if (!m_stale.isEmpty() && m_stale.first() == text) {
                m_stale.removeFirst();
                return;
            }
            items.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
    }
    QList<QJsonObject> items;

private:
    QStringList m_stale;
};

} // namespace peltra::test
