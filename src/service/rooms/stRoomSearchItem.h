#pragma once

#include <QMetaType>
#include <QString>

// One entry of the room search: a room (type 9) or a user of the current
// room (type 3). The fields the search does not set belong to the search box.
struct stRoomSearchItem
{
    int type = 0;
    QString id;
    QString cuteNumber;
    QString name;
    int value = 0;
    QString text1;
    QString text2;
    bool flag = false;
    int number1 = 0;
    int number2 = -1;
    int number3 = 0;
    QString text3;
    QString parentId;
};

Q_DECLARE_METATYPE(stRoomSearchItem)
