#pragma once

#include <QMetaType>
#include <QString>

// One winner of an activity's final results, as the annual-event window
// shows it.
struct AnnualItemInfo
{
    QString activityType; // "AC20_final_1" anchor champion, "AC20_final_2" guild champion
    QString id;
    QString logoPath; // the local cache file of the winner's logo; empty for an id that names no file
    QString avatar; // full URL of the winner's avatar
    QString nickName;
    QString h5Url; // path of the activity's rule page
    qint64 score = 0;
    int rank = 0; // 1 to 3
    QString unit; // the word written after the score
};

Q_DECLARE_METATYPE(AnnualItemInfo)
