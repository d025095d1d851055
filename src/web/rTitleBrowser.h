// A titled dark window that shows one web page; created hidden, it shows
// itself once its page has loaded and closes when the page asks for it.
#pragma once

#include <QPoint>
#include <QWidget>

class LabelToast;
class QLabel;
class QPushButton;
class rWebLobby;

class rTitleBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit rTitleBrowser(QWidget* parent = nullptr);
    ~rTitleBrowser() override;

    // Adds the client's page parameters to the address and loads it.
    void loadPage(const QString& url);
    void showToast(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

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
    void onReceiveFromWebPage(const QString& text);
    void onLoadFinished(bool ok);

    Form m_ui;
    QPoint m_dragOffset;
    bool m_dragging = false;
    LabelToast* m_toast = nullptr;
};
