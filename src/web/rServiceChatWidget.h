// The customer-service chat: a stay-on-top window with one web view showing
// the outside chat service's page for the logged-in user. The one window of
// the process is reached through rGlobalWidgetManager::getServiceChatWidget.
#pragma once

#include "widgets/MoveWidget.h"

#include <QJsonArray>
#include <QString>
#include <QUrl>

class QFrame;
class QWebEngineView;

// What the caller tells the service agent about this chat.
struct ServiceChatParam
{
    bool fromReport = false; // opened as a report: adds the report source
    QString intent; // what the user wants; shown when not empty
};

class rServiceChatWidget : public MoveWidget
{
    Q_OBJECT
public:
    explicit rServiceChatWidget(QWidget* parent = nullptr);
    ~rServiceChatWidget() override;

    // Loads a fresh chat page for the logged-in user, then shows, raises and
    // activates the window.
    void openServiceChat(const ServiceChatParam& param);

    // The name/value items the agent sees next to the conversation.
    static QJsonArray serviceChatMetadata(const ServiceChatParam& param);
    // The chat page's address: the configured endpoint, the path of the
    // user's kind of service and the user's items as query.
    static QUrl serviceChatUrl(const ServiceChatParam& param);

    QWebEngineView* webView() const { return ui.webEngineView; }

private:
    struct Ui
    {
        QFrame* frame = nullptr;
        QWebEngineView* webEngineView = nullptr;
    } ui;
};
