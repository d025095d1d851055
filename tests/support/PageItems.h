// The items a client-side web view hands to its page through the "content"
// bridge, recorded as JSON objects (for tests of the chat and gift pages).
#pragma once

#include "web/WebConnect.h"
#include "web/rWebLobby.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QWebChannel>
#include <QWebEnginePage>

namespace peltra::test {

class PageItems : public QObject
{
public:
    explicit PageItems(rWebLobby* view)
    {
        auto* bridge = qobject_cast<WebConnect*>(
            view->page()->webChannel()->registeredObjects().value(QStringLiteral("content")));
        Q_ASSERT(bridge);
        connect(bridge, &WebConnect::CppToJs, this,
            [this](QString text) { items.append(QJsonDocument::fromJson(text.toUtf8()).object()); });
    }
    QList<QJsonObject> items;
};

} // namespace peltra::test
