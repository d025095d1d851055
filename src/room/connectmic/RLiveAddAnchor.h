// The host's popup of the channel's online anchors ("在线主播"): one row per
// anchor of the live manager's anchor model, each with an "添加" button that
// puts the anchor into the room's mic order.
#pragma once

#include "room/connectmic/RAnchorList.h"

#include <QPoint>
#include <QWidget>

class QListView;

class RLiveAddAnchor : public QWidget
{
    Q_OBJECT
public:
    explicit RLiveAddAnchor(QWidget* parent = nullptr);

    QListView* listView() const { return m_list; }

public slots:
    void receiveData();

private:
    RAnchorList m_delegate;
    QListView* m_list = nullptr;
};
