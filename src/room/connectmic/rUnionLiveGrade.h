// The anchor-grade window of a union live: the room's anchors with their
// level and progress to the next one.
#pragma once

#include "room/connectmic/RUnionLiveGradeDelegate.h"

#include <QRect>
#include <QWidget>

class FramelessShell;
class QListView;

class rUnionLiveGrade : public QWidget
{
    Q_OBJECT
public:
    explicit rUnionLiveGrade(QWidget* parent = nullptr);

    // The frame of this window, which the grade introduction draws too: 368
    // x 598 on white, a blue band ("label_Navbar") the window is dragged by,
    // the title "主播等级" in it and the close button ("pushButton_close").
    // Built on the window (named already) through a FramelessShell, which it
    // returns; ownStyle follows the frame's style sheet. The window's body,
    // made after, lies below the band (kBody).
    static FramelessShell* addFrame(QWidget* window, const QString& ownStyle);
    static constexpr QRect kBody { 0, 48, 368, 550 };

signals:
    void sigOpenGradeIntroduce();

public slots:
    void sltIntroduce();
    void sltClose();

private:
    RUnionLiveGradeDelegate m_delegate;
    QListView* m_list = nullptr;
};
