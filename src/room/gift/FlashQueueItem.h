// One entry of an animation queue (rFlashManager): what to play, from where,
// how often, how large, and for a custom effect the key of its widget and the
// parameters it reads.
#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

struct FlashQueueItem
{
    QString url; // where the animation is fetched from
    QString filePath; // its local folder; the queue derives one when empty
    QString name; // animation name; ".mp4" plays as a movie
    QString id; // version text, part of the derived folder name
    int playCount = 1; // passes to play, 0 without end
    int displayArea = 0; // where the owner places the queue while it plays
    float scale = 0.5f;
    bool flag = false; // mirrors a Flash animation horizontally
    QString customKey; // class name of a custom effect widget
    QJsonObject params; // read by the custom effect widget only
};

Q_DECLARE_METATYPE(FlashQueueItem)
