// The in-process web page: a web view whose page reaches the client through
// one bridge object published on its web channel as "content". Every text
// from the page is handled by the page-message dispatcher and then handed raw
// to the owner.
#pragma once

#include "web/WebConnect.h"

#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>

class QJsonObject;

class rWebLobby : public QWebEngineView
{
    Q_OBJECT
public:
    explicit rWebLobby(QWidget* parent = nullptr);
    ~rWebLobby() override;

    // Passes a text to the page's script.
    void sendToWeb(const QString& text);
    // Loads a page in place of the current one. The current page's
    // connections to the bridge end here, so the texts sent until the new page
    // connects wait for it instead of reaching the page on its way out.
    void loadPage(const QUrl& url);
    // Lets the page go even while the view is on the screen, for a page that
    // shows nothing any more: its document goes, and its renderer when no
    // other page uses that (a page that held many lines leaves its renderer's
    // heap large after it is emptied; the next page's renderer starts small).
    // The view's place stays empty until a page is loaded.
    void dropPage();
    // Makes every show change the height by one pixel, alternately up and
    // down, so that the page lays itself out again.
    void setResizeOnShow(bool resizeOnShow) { m_resizeOnShow = resizeOnShow; }
    // Gives back what the page holds (its document, and its renderer when no
    // other page uses that) while the view is off the screen; nothing while it
    // is shown. Shown again (or loaded), the view brings its page back.
    void releasePage();

    // The page-message dispatcher: performs the business action of the
    // message's "action" code.
    void onReceiveFromJs(const QString& text);
    // The "action" code of a page message; -1 for a text that is not a JSON
    // object or has no number "action".
    static int pageAction(const QString& text);

    // How long a crashed page waits before it is reloaded (shortened by tests).
    static int s_crashReloadDelayMs;

signals:
    // Every text from the page, raw, after the dispatcher has handled it.
    void sigReceiveFromWebPage(QString text);
    // Asks the owner to close the view.
    void sigCloseWidget();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void sltUpdateRecommandWebSessionId();

private:
    // A text from the page's script: handled only while the page lies on one
    // of the client's own page servers.
    void onTextFromPage(const QString& text);
    void onRenderProcessTerminated(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void dispatch(int action, const QJsonObject& message);

    // Puts a new channel in place of the page's: the connections pages made
    // to the bridge through the old one end with it.
    void renewChannel();
    // A document of the page sets its channel up.
    void onPageSettingUp();

    WebConnect m_connect;
    // Each page load gets a channel of its own: a channel answers the page
    // that set it up, and the bridge connects again with the next page. A
    // second document that sets the same channel up (the page loaded again,
    // or came back after its renderer ended) gets one of its own too: its
    // connection to the bridge would be the earlier document's, which is gone.
    QWebChannel* m_channel = nullptr;
    // The documents that set the current channel up, and the channels made.
    int m_setUps = 0;
    int m_channelGeneration = 0;
    int m_resizeStep = 1;

    bool m_resizeOnShow = false;
    // A page still loading is not given back: discarded before its document
    // came, it would come back empty. It goes once loaded, if still away.
    bool m_loading = false;
    bool m_releaseWhenLoaded = false;
};
