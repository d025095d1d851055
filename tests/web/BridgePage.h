// A loopback page that talks to the client through the web channel: it keeps
// every text the client sends (window.received) and posts texts with post().
#pragma once

#include "rnetwork/RGlobalConfig.h"
#include "support/TinyHttpServer.h"
#include "web/rWebLobby.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QtTest>

namespace peltra::test {

inline void setConfig(const char* key, const QString& value)
{
    RGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

// The page view of a page window.
inline rWebLobby* pageOf(QWidget* window)
{
    return window->findChild<rWebLobby*>(QStringLiteral("webEngineView"));
}

inline QByteArray bridgePageHtml()
{
    return QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                             "<script src=\"/qwebchannel.js\"></script></head><body>bridge page<script>"
                             "window.received = []; window.bridgeReady = false;"
                             "new QWebChannel(qt.webChannelTransport, function (channel) {"
                             "  window.content = channel.objects.content;"
                             "  content.CppToJs.connect(function (text) { window.received.push(text); });"
                             "  window.bridgeReady = true;"
                             "});"
                             "function post(text) { content.JsToCpp(text); }"
                             "</script></body></html>");
}

// Serves the bridge page at /page.html (and /other.html) with the channel's script.
class BridgePageServer : public TinyHttpServer
{
public:
    BridgePageServer()
    {
        QFile script(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        script.open(QIODevice::ReadOnly);
        route(QStringLiteral("/qwebchannel.js"), 200, script.readAll(), "application/javascript");
        route(QStringLiteral("/page.html"), 200, bridgePageHtml(), "text/html; charset=utf-8");
        route(QStringLiteral("/other.html"), 200, bridgePageHtml(), "text/html; charset=utf-8");
    }

    int requestsFor(const QString& path) const
    {
        int n = 0;
        for (const auto& request : requests()) {
            n += request.path == path ? 1 : 0;
        }
        return n;
    }
};

// Runs a script in the page and waits for its result.
inline QVariant runScript(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) {
        qWarning() << "script did not finish:" << script;
    }
    return result;
}

inline bool waitForBridge(QWebEnginePage* page)
{
    return QTest::qWaitFor(
        [&] { return runScript(page, QStringLiteral("window.bridgeReady === true")).toBool(); }, 20000);
}

// The texts the page has received from the client so far.
inline QStringList receivedTexts(QWebEnginePage* page)
{
    return runScript(page, QStringLiteral("window.received")).toStringList();
}

// Has the page post a text to the client.
inline void postFromPage(QWebEnginePage* page, const QString& text)
{
    const QString literal = QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact));
    runScript(page, QStringLiteral("post(%1[0]); true").arg(literal));
}

} // namespace peltra::test
