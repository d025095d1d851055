// The strip of the three biggest contributors of each PK side: ours on the
// left, the opponent's on the right, the first seat of each side larger.
#pragma once

#include "records/stLiveRoomFightData.h"

#include <QList>
#include <QWidget>

class QLabel;

class RpkTopThreeTyrant : public QWidget
{
    Q_OBJECT
public:
    explicit RpkTopThreeTyrant(QWidget* parent = nullptr);

    // Stores the side's first three contributors (ours when the room is the
    // configured own room).
    void setTopThree(const QString& roomId, const QList<stFightUserInfo>& contributors);
    // Puts the side's pictures: the list's entry where it has a picture,
    // else the stored seat.
    void updateSideTopThree(const QString& roomId, const QList<stFightUserInfo>& contributors);
    void clearSeats();
    // The stored seat k (0 to 2) of a side.
    stFightUserInfo seat(bool own, int k) const { return (own ? m_own : m_other)[k]; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static bool isOwnRoom(const QString& roomId);

    stFightUserInfo m_own[3];
    stFightUserInfo m_other[3];
    QLabel* m_ownLogo[3] = {};
    QLabel* m_otherLogo[3] = {};
};
