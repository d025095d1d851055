// One row of the running-fights list: both anchors' head pictures, names and
// tier badges around the PK mark.
#pragma once

#include "room/pk/stFightRoomInfo.h"

#include <QPixmap>
#include <QWidget>

class QLabel;
class RPkLevel;

class RPkListItem : public QWidget
{
    Q_OBJECT
public:
    explicit RPkListItem(QWidget* parent = nullptr);

    void setFightRoomInfo(const stFightRoomInfo& info);
    // Returns a reference into the row: it dies with the row, and its content changes with the
    // next setFightRoomInfo.
    const stFightRoomInfo& fightRoomInfo() const { return m_info; }

signals:
    // Carries a picture already cut for the label, since the connected slot sets it unchanged.
    void sigSetInviterAvatar(QPixmap logo);
    void sigSetInviteeAvatar(QPixmap logo);
    void sigClosePkLevelInfoWidget();

public slots:
    void sltSetInviterAvatar(QPixmap logo);
    void sltSetInviteeAvatar(QPixmap logo);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // True for inviter selects the left logo label, false the right one.
    void loadAvatar(const QString& userId, const QString& url, bool inviter);

    stFightRoomInfo m_info;
    // The labels and badges are set once in the constructor and deleted by their Qt parent.
    QLabel* m_logoLeft = nullptr;
    QLabel* m_nameLeft = nullptr;
    RPkLevel* m_levelLeft = nullptr;
    QLabel* m_logoRight = nullptr;
    QLabel* m_nameRight = nullptr;
    RPkLevel* m_levelRight = nullptr;
};
