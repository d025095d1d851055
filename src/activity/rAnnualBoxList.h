// The annual-gala box list under the box button: one row per box of the
// running rain, telling who sent which box (and, for the cross-room kind,
// to which anchor).
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QList>
#include <QObjectCleanupHandler>
#include <QString>
#include <QWidget>

class QVBoxLayout;

struct AnnualRainInfo
{
    QString rainId;
    QString userId;
    QString nickName;
    int type = 0; // 1 horn, 2 arrow
    QString anchorId;
    QString anchorName;
    QString userHeadPortrait;
    QString anchorHeadPortrait;
};

class rAnnualBoxList : public QWidget
{
    Q_OBJECT
public:
    explicit rAnnualBoxList(QWidget* parent = nullptr);
    ~rAnnualBoxList() override;

    // The box button's click: hides a visible list, else asks the server for
    // the boxes (of all rooms when isOnePieceHorn) and shows them.
    void requestRainInfoList(bool isOnePieceHorn);
    void clearList();

    const QList<AnnualRainInfo>& infoList() const { return m_infoList; }

private:
    void parseRainInfoList(RProtoMsgPtr msg);
    void showRainInfoList();

    QVBoxLayout* m_layout = nullptr;
    QList<AnnualRainInfo> m_infoList;
    QObjectCleanupHandler m_rows;
    bool m_isOnePieceHorn = false;
};
