// The chat-bubble chooser: "无" and every bubble the server reports for the
// user, owned ones first; confirming a different bubble sends the choice.
#pragma once

#include "rglobal/RBubbleConfigMgr.h"
#include "rnetwork/RRServerResponse.h"

#include <QButtonGroup>
#include <QMap>
#include <QObjectCleanupHandler>
#include <QPoint>
#include <QWidget>

class QGridLayout;
class QPushButton;
class RMonLayer;

class NobilityBubble : public QWidget
{
    Q_OBJECT
public:
    explicit NobilityBubble(QWidget* parent = nullptr);
    ~NobilityBubble() override;

    // Asks the server for the user's bubbles and rebuilds the grid from the reply.
    void requestBubbleInfo();

public slots:
    void sltConfirm();
    void sltButtonClicked(int index);
    void sltSetConfigResult(bool success);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void onBubbleInfoReply(const RRServerResponse& response);
    void clearBubbleCells();
    void addNoneCell();
    void addBubbleCell(int index, const RBubbleConfigInfo& info);
    QWidget* addCell(int index, const QString& bubbleId, const QString& name, bool owned, bool checked);
    bool showTip(const QString& text, const QString& acceptText);

    QMap<QString, RBubbleConfigInfo> m_mapBubble;
    QButtonGroup m_buttonGroup;
    QObjectCleanupHandler m_cleanupHandler;
    RMonLayer* m_pMonLayer = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_confirm = nullptr;
};
