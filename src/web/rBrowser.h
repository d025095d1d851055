// The rounded activity-page popup: loads a page from the configured H5
// server's domain with the client's page parameters, shows itself once the
// page has loaded and closes when the page asks for it.
#pragma once

#include "web/rPageWindow.h"

#include <QUrl>

class QFrame;
class QPushButton;

class rBrowser : public rPageWindow
{
    Q_OBJECT
public:
    explicit rBrowser(QWidget* parent = nullptr);
    ~rBrowser() override;

    // Loads the page; a half page has no title strip and no close button.
    void loadUrl(const QString& url, bool isHalf);

    // The address loadUrl loads: the page's domain moved onto the H5
    // server's, with the client's page parameters.
    static QUrl pageAddress(const QString& url);
    // The address with its domain part (from its first "." up to the first
    // "/" after the scheme) replaced by the H5 server's; unchanged when it
    // has none.
    static QString onH5Domain(const QString& address);

protected:
    // Action 0 closes the popup; 10 also refreshes the live room list and
    // asks the live panel for its send-gift widget.
    void onPageAction(int action) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Form
    {
        QFrame* frame = nullptr;
        rWebLobby* webEngineView = nullptr;
        QWidget* widget = nullptr;
        QPushButton* pushButton = nullptr;
    };

    void setupForm();

    Form m_ui;
};
