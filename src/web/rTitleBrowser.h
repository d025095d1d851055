// A titled dark window that shows one web page; created hidden, it shows
// itself once its page has loaded and closes when the page asks for it.
#pragma once

#include "web/rPageWindow.h"

class QLabel;
class QPushButton;

class rTitleBrowser : public rPageWindow
{
    Q_OBJECT
public:
    explicit rTitleBrowser(QWidget* parent = nullptr);
    ~rTitleBrowser() override;

    // Adds the client's page parameters to the address and loads it.
    void loadPage(const QString& url);

protected:
    // Actions 0 and 10 close the window.
    void onPageAction(int action) override;

private:
    struct Form
    {
        QWidget* widget = nullptr;
        QWidget* widget_title = nullptr;
        QLabel* label = nullptr;
        QPushButton* pushButton = nullptr;
        rWebLobby* webEngineView = nullptr;
    };

    void setupForm();

    Form m_ui;
};
