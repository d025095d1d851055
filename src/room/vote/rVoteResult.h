// The popup with the result of the room's latest ended vote: one row per
// option, fetched with one history request of its own.
#pragma once

#include "records/VoteRecordInfo.h"

#include <QObjectCleanupHandler>
#include <QPoint>
#include <QWidget>

class QVBoxLayout;
class rVoteResultItem;

class rVoteResult : public QWidget
{
    Q_OBJECT
public:
    explicit rVoteResult(QWidget* parent = nullptr);

    void clearHistory();
    void requestVoteHistory();
    void addVoteResultItems(const VoteRecordInfo& record);
    QList<rVoteResultItem*> items() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_dragOffset;
    bool m_bPressed = false;
    QVBoxLayout* m_itemsLayout = nullptr;
    QObjectCleanupHandler m_cleanupHandler;
};
