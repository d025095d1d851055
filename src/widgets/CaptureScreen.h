// The full-screen capture overlay of the report dialog: it freezes the desktop,
// lets the user draw, move and resize a selection with eight handles, and on
// finish saves the selection as a PNG under "./res/screen/" and hands picture,
// MD5 and file bytes back.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSharedPointer>
#include <QWidget>

class ControlWidget;

class CaptureScreen : public QWidget
{
    Q_OBJECT
public:
    // Selection states.
    enum State {
        Nothing = 0,
        Drawing = 1,
        Drawn = 2,
        Moving = 3,
        Moved = 4,
        Resizing = 5,
        Resized = 6,
        MainScreen = 8,
    };
    // Handle codes.
    enum Handle {
        NoHandle = 0,
        TopLeftHandle = 1,
        TopRightHandle = 2,
        BottomLeftHandle = 3,
        BottomRightHandle = 4,
        LeftHandle = 5,
        TopHandle = 6,
        RightHandle = 7,
        BottomHandle = 8,
    };

    explicit CaptureScreen(QWidget* parent = nullptr);
    ~CaptureScreen() override;

    void saveCaptureAs();

    int state() const { return m_state; }
    QRect selection() const { return m_selection; }
    QPixmap capture() const { return m_capture; }
    ControlWidget* controlBar() const { return m_controlBar.data(); }

    // The normalised rectangle of two corners; a width or height of 0 becomes 1.
    static QRect normalisedRect(const QPoint& a, const QPoint& b);

signals:
    void signalCompleteCature(QPixmap catureImage, QString ImageMD5, QByteArray ImageBinary);
    void signalAfreshPixmap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect computeSelection();
    void updateHandles(const QRect& selection);
    int handleAt(const QPoint& point) const;
    static Qt::CursorShape cursorFor(int handle);
    void finish();
    void cancel();

    QPixmap m_screen;
    QPixmap m_capture;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    QPoint m_selectionStart;
    QPoint m_selectionEnd;
    QPoint m_moveStart;
    QPoint m_moveCurrent;
    QPainter m_painter;
    QPoint m_pressPos;
    int m_state = Nothing;
    QRect m_selection;
    QRect m_handles[8];
    int m_pressedHandle = NoHandle;
    QSharedPointer<ControlWidget> m_controlBar;
};
