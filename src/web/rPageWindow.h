// What the small top-level page windows share: frameless, translucent and
// hidden until their page has loaded; they close when the page asks for it
// (loading an empty address first, which stops the page and its media), can
// be dragged by the area their page leaves free, pass the live manager's
// toast codes to their page and show a short toast of their own.
#pragma once

#include <QPoint>
#include <QWidget>

class LabelToast;
class rWebLobby;

class rPageWindow : public QWidget
{
    Q_OBJECT
public:
    ~rPageWindow() override;

    // Shows the text in the toast for 2000 ms.
    void showToast(const QString& text);

protected:
    explicit rPageWindow(QWidget* parent);

    // Wires the window's page and makes the toast; called once the form is built.
    void attachPage(rWebLobby* page);
    // The "action" of a page message; -1 for texts that are not JSON objects.
    virtual void onPageAction(int action) = 0;
    LabelToast* toast() const { return m_toast; }
    void centreToast();

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onLoadFinished(bool ok);

    rWebLobby* m_page = nullptr;
    LabelToast* m_toast = nullptr;
};
