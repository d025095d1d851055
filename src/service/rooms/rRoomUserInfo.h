#pragma once

#include <QObject>
#include <QString>

// One member of one room. Its fields are read and written directly.
class rRoomUserInfo : public QObject
{
    Q_OBJECT

public:
    explicit rRoomUserInfo(const QString& userId);

    QString userId;
    int counter = 0; // counted up by the live panel
    int jobId = 30; // 30: an ordinary member, and wherever the server gives none
    qint64 score = 0;
};
