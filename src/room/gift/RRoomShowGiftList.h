// The room's shown-gift page: a frameless widget of 388 x 756 holding the web
// view of the page configured as "RoomShowGiftList", drawn inside the window
// the list is shown over (the live window's overlay).
//
// The page draws only part of the list and tells which part (its shape): the
// list takes that shape and its view covers its bounds with it, so the rest
// of the list neither shows nor takes clicks and the live window beneath
// stays usable. Until the page has told its shape, nothing of the list shows.
// The page's own close action hides the window, which then stays closed for
// the rest of the live.
//
// The web view class lives on a higher floor; that floor registers at start
// how to make a view and drive it. Until then the window logs and stays empty.
#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <functional>

class RRoomShowGiftList : public QWidget
{
    Q_OBJECT
public:
    struct PageViewHook
    {
        // A new view, child of parent (the list places it).
        std::function<QWidget*(QWidget* parent)> create;
        std::function<void(QWidget* view, const QString& url)> loadUrl;
        // Window flags handed to the browser's own window.
        std::function<void(QWidget* view, int flags)> setWindowFlags;
        // Calls handler with the "param" object of each page call of that
        // name from the view's page (optional).
        std::function<void(QWidget* view, const QString& funcName, std::function<void(const QJsonObject&)> handler)>
            onPageCall;
        // Shapes the browser's own window (view coordinates; optional).
        std::function<void(QWidget* view, const QRegion& shape)> setShape;
        // The browser's own window belongs to that native window (optional).
        std::function<void(QWidget* view, quint64 owner)> setOwner;
        // Calls handler each time the browser's own window has been put on
        // screen over its owner (optional).
        std::function<void(QWidget* view, std::function<void()> handler)> onShownOnScreen;
    };
    // A hook without its first three functions counts as none.
    static void setPageViewHook(PageViewHook hook);

    explicit RRoomShowGiftList(QWidget* parent = nullptr);

    // Loads the configured page into the view (made on first use).
    void loadPage();
    // The window the list is shown over (before showPanel).
    void setOwner(QWidget* owner);
    // 388 x 756, frameless, shown.
    void showPanel();

    QWidget* pageView() const { return m_view; }
    // The part of the window the page draws on (empty: nothing yet).
    QRegion pageShape() const { return m_shape; }

    // The page's page calls: its shape ({"rects": [{"x", "y", "width",
    // "height"}, ...]}) and its close action.
    void setPageShape(const QJsonObject& param);
    void closeByPage();
    // The user closed the list (its page's close action) in this live; the
    // live's further gifts leave it closed until the next live clears it.
    bool isClosedByUser() const { return m_closedByUser; }
    void clearClosedByUser() { m_closedByUser = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* ensureView();
    void applyShape();
    void noteOwner();

    QPointer<QWidget> m_view;
    QPointer<QWidget> m_flaggedView; // the page view whose window flags are set
    bool m_viewMade = false; // a page view was made once (it may be gone since)
    QPointer<QWidget> m_owner;
    QRegion m_shape;
    bool m_closedByUser = false;
};
