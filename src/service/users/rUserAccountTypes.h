#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The colourful account number of the logged-in user.
struct ColorfulIdInfo
{
    QString propId;
    qint64 leftTime = 0; // seconds of validity left
    QString idColors; // JSON: {"colors": [...], "fontColor": "..."}
    QDateTime expiry;
};

// A decoration of the displayed user number (number skin, id show card).
struct NumberSkinInfo
{
    QString skinId;
    qint64 leftTime = 0; // seconds
    QString ext;
};

// The logged-in user's levels and the points missing to the next ones.
struct MyLevelInfo
{
    QString userLevelName;
    int userLevelNextPoint = 0;
    QString funLevelName;
    int funLevelNextPoint = 0;
    QString charmLevelName;
    int charmLevelNextPoint = 0;
    qlonglong vipOverTime = 0;
    double vipRate = 0;
    QString achievementLevelName;
    int achievementLevelNextPoint = 0;
};

// The chat bubble the logged-in user chose ("0": none) and the ones owned.
struct stBubbleInfo
{
    QString useBubble;
    QStringList bubbleList;
};

// Appends the texts of "colors" to colors and sets fontColor from a colourful-id
// JSON text; an empty or malformed text changes nothing.
void parseColorfulIdColors(const QString& json, QStringList& colors, QString& fontColor);
