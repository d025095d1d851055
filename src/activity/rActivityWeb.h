// The activity page laid over the live room: a frameless dialog as large as
// the room window whose page sits in the middle column, above the video
// area, so that the room's left column, right column and video stay where
// the user sees them. The page is loaded with the product and app ids; the
// dialog says when the page has loaded and leaves showing it to its owner.
#pragma once

#include <QDialog>
#include <QSize>
#include <QUrl>

class QLabel;
class QPushButton;
class QWebEngineView;

class rActivityWeb : public QDialog
{
    Q_OBJECT
public:
    explicit rActivityWeb(QWidget* parent = nullptr);

    // The widths of the left and right parts, and the size of the video part;
    // the page takes the middle height that remains below the title strip.
    void setPageSize(QSize left, QSize right, QSize video);
    // Loads the page with the query items "product" and "appId" added.
    void openUrl(QString url);

    // The address last loaded, with its added query items.
    QUrl pageUrl() const { return m_pageUrl; }
    // The page's own view.
    QWebEngineView* view() const { return m_view; }
    static constexpr int kTitleHeight = 40;

signals:
    void sigLoadFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySizes();

    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    QWidget* m_title = nullptr;
    QWidget* m_video = nullptr;
    QPushButton* m_closeButton = nullptr;
    QWebEngineView* m_view = nullptr;
    QUrl m_pageUrl;
    QSize m_videoSize;
};
