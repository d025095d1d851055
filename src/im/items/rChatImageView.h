// The window in which a chat picture is looked at in full: still pictures in
// a zoomable area, GIF animations in an animation area, the window sized to
// the picture within limits taken from the desktop, centred, and dragged by
// its title bar. The format is told by the file's first bytes.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class rViewGifLabel;
class rViewImageLabel;

class rChatImageView : public QWidget
{
    Q_OBJECT

public:
    explicit rChatImageView(QWidget* parent = nullptr);
    ~rChatImageView() override;

    // Fills the still-picture or the animation area from the file.
    void toShowImageView(const QString& path);
    // 0 a still picture (BMP, JPEG, PNG), 1 a GIF, -1 unreadable or unknown.
    static int checkImageType(const QString& path);
    static QSize getGifSize(const QString& path);

    // The desktop size the window fits itself to; tests fix it.
    void setDesktopSize(int width, int height);

    rViewImageLabel* imageArea() const { return m_widgetImage; }
    QWidget* gifArea() const { return m_widgetGif; }
    rViewGifLabel* gifLabel() const { return m_labelGif; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void showStill(const QString& path);
    void showGif(const QString& path);

    QFrame* m_frameImage = nullptr;
    QWidget* m_widgetTop = nullptr;
    QPushButton* m_closeButton = nullptr;
    QWidget* m_widgetMain = nullptr;
    rViewImageLabel* m_widgetImage = nullptr;
    QWidget* m_widgetGif = nullptr;
    rViewGifLabel* m_labelGif = nullptr;

    int m_desktopHeight = 0;
    int m_desktopWidth = 0;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
