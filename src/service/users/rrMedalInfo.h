#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

class RProtoBufMessage;

// One medal of a user, with where its picture comes from and lies on disk.
struct rrMedalInfo
{
    QString id;
    int type = 0;
    QString size;
    QString showUserId;
    QString url; // image server + "/app/images/activity/tags/medal_<id>.png?<table version>"
    QString image; // "res/medal//<id>_<table version>.png"
    int level = 0;
    QString medalDesc;

    // One medal entry of a reply ("id", "type", "size", "showUserId", "level",
    // "medalDesc"), with its picture's URL and path for the medal table's version.
    static rrMedalInfo fromMessage(const RProtoBufMessage& entry, int tableVersion);
    // The picture's URL and local path for a medal id and the medal table's version.
    static QString medalUrl(const QString& id, int tableVersion);
    static QString medalImagePath(const QString& id, int tableVersion);
};

// The medals and chat-decoration values of a user.
struct stMedalContent
{
    QVector<rrMedalInfo> medals;
    QString activityEffectTargetId;
    bool hasFreeGift = false;
    QString forWhoUserId;
    QString forWhoNickName;
    QString fontColor;
};

Q_DECLARE_METATYPE(rrMedalInfo)
Q_DECLARE_METATYPE(QList<rrMedalInfo>)
