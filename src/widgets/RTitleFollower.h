// A title strip that drags another window: a left-button drag that starts on
// the strip (or on what lets presses through in it) moves the follow widget
// as RWindowDrag does (by the window manager when it is a window).
#pragma once

#include <QPointer>
#include <QWidget>

class RWindowDrag;

class RTitleFollower : public QWidget
{
    Q_OBJECT
public:
    explicit RTitleFollower(QWidget* parent = nullptr);
    ~RTitleFollower() override;

    void setFollowWidget(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_followWidget;
    QPointer<RWindowDrag> m_drag;
};
