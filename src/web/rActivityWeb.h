// The activity page laid over the live room: a frameless, half-transparent
// dialog as large as the room window. The page sits where the room's video
// is, between margin areas as wide as the room's left and right columns;
// around it the room shows through, dimmed. The dialog adds the client's
// identification to the page address, says when the page has loaded (its
// owner shows it then) and closes when the page sends the action 0, or on
// Escape while it or its page has the keys.
//
// Made over a window, it is drawn inside that window, among the popups of
// its overlay: the toolkit composes the room beneath the margins and the
// page's clear background, with or without a compositing desktop. Made
// without one, it is an opaque frameless tool window of its own.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QUrl>

class QFrame;
class rWebLobby;

class rActivityWeb : public QDialog
{
    Q_OBJECT
public:
    explicit rActivityWeb(QWidget* parent = nullptr);
    ~rActivityWeb() override;

    // Loads the page with "product" and "appId" after its own query items,
    // then the client's page parameters.
    void openUrl(QString url);
    // The widths of the left and right margin areas and the size of the page;
    // the bottom area takes the height that remains below the top strip and
    // the page.
    void setPageSize(QSize left, QSize right, QSize page);

    // The address last loaded, with every parameter added.
    QUrl pageUrl() const { return m_pageUrl; }
    rWebLobby* webView() const { return m_ui.activityWeb; }

signals:
    void sigLoadFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void sltLoadFinished(bool ok);
    void sltReceiveFromWebPage(QString text);

private:
    struct Form
    {
        QFrame* frame = nullptr;
        QWidget* widget_top = nullptr;
        QWidget* widget_main = nullptr;
        QWidget* widget_left = nullptr;
        rWebLobby* activityWeb = nullptr;
        QWidget* widget_right = nullptr;
        QWidget* widget_bottom = nullptr;
    };

    void setupForm();

    Form m_ui;
    QUrl m_pageUrl;
    // Where the host was typing when the page showed.
    QPointer<QWidget> m_keysBefore;
};
