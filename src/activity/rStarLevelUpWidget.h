// The giant-star congratulation popup of the live room: the anchor's name, the
// star level reached or the stars obtained this month, the diamond reward
// (only for the signed-in anchor's own room) and up to three fans thanked.
// It closes three seconds after it was last filled, or when focus leaves it.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QPoint>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QLabel;

class rStarLevelUpWidget : public QWidget
{
    Q_OBJECT
public:
    explicit rStarLevelUpWidget(QWidget* parent);

    // Fills and shows the popup; isSelf: the room is the signed-in anchor's own.
    void setLevelUpInfo(RProtoMsgPtr message, bool isSelf);
    // Fan row 0, 1 or 2; any other index does nothing.
    void setThankUser(int index, QString nickName, QString headUrl);
    // Where the popup comes up, from the top-left corner of its owner's
    // window; each fill puts it there, kept wholly inside that window.
    void setPlaceInOwner(const QPoint& offset);
    QPoint placeInOwner() const { return m_placeInOwner; }

private slots:
    void sltFocusChanged(QWidget* old, QWidget* now);

private:
    // A plain picture (radius 0) or a circle of the given size.
    void fetchPicture(const QString& url, QLabel* target, int side, int radius);
    void moveIntoOwner();

    QVector<QWidget*> m_fansWidgets;
    QTimer m_closeTimer;
    QPoint m_placeInOwner;
    bool m_hasPlace = false;
    QWidget* m_content = nullptr; // the reward row
    QWidget* m_getContent = nullptr; // the monthly line
    QLabel* m_name = nullptr;
    QLabel* m_levelLine = nullptr;
    QLabel* m_getNum = nullptr;
    QLabel* m_getContentNum = nullptr;
    QLabel* m_getContentIcon = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_avatars[3] = {};
    QLabel* m_names[3] = {};
};
