// The room's shown-gift page: a frameless, stay-on-top window of 388 x 756
// holding the web view of the page configured as "RoomShowGiftList".
//
// The web view class lives on a higher floor; that floor registers at start
// how to make a view and drive it. Until then the window logs and stays empty.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class RRoomShowGiftList : public QWidget
{
    Q_OBJECT
public:
    struct PageViewHook
    {
        // A new view, child of parent, that fills it.
        std::function<QWidget*(QWidget* parent)> create;
        std::function<void(QWidget* view, const QString& url)> loadUrl;
        // Window flags handed to the browser's own window.
        std::function<void(QWidget* view, int flags)> setWindowFlags;
    };
    // A hook without all its functions counts as none.
    static void setPageViewHook(PageViewHook hook);

    explicit RRoomShowGiftList(QWidget* parent = nullptr);

    // Loads the configured page into the view (made on first use).
    void loadPage();
    // 388 x 756, frameless tool window kept on top, shown.
    void showPanel();

    QWidget* pageView() const { return m_view; }

private:
    QWidget* ensureView();

    QPointer<QWidget> m_view;
};
