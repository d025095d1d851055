// The small window of the report-rules page: hidden until the page has
// loaded, closed by its buttons and by the page, emptied when it closes.
#pragma once

#include "web/rPageWindow.h"

class QPushButton;

class rReportBrowser : public rPageWindow
{
    Q_OBJECT
public:
    explicit rReportBrowser(QWidget* parent = nullptr);
    ~rReportBrowser() override;

    // Adds the client's page parameters to the address and loads it; the
    // window shows itself once the page has loaded. hideTitle hides the title
    // bar and its close mark.
    void loadUrl(const QString& url, bool hideTitle);
    void setPageBackground(const QColor& color);
    void setPageWidth(int width);

protected:
    // Actions 0 and 10 close the window.
    void onPageAction(int action) override;

private:
    void setupForm();

    QWidget* m_title = nullptr;
    QPushButton* m_closeMark = nullptr;
    rWebLobby* m_page = nullptr;
};
