// The anchor-grade window of a union live: the room's anchors with their
// level and progress to the next one.
#pragma once

#include "room/connectmic/RUnionLiveGradeDelegate.h"

#include <QPoint>
#include <QWidget>

class QListView;

class rUnionLiveGrade : public QWidget
{
    Q_OBJECT
public:
    explicit rUnionLiveGrade(QWidget* parent = nullptr);

signals:
    void sigOpenGradeIntroduce();

public slots:
    void sltIntroduce();
    void sltClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    RUnionLiveGradeDelegate m_delegate;
    QListView* m_list = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
