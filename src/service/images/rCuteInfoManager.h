#pragma once

#include <QObject>
#include <QString>
#include <QtPromise>

// A request for a pretty-number icon.
struct stCuteImageInfo
{
    QString ownerId;
    QString url; // icon URL as the server gave it
    int type = 0; // owner: 1 user, 2 room, 3 union
    QString cuteNumber;
    bool checkExisting = false;
};

// Turns the icon of a pretty number into a local file under "res/logo/cute/",
// named by the digest of the URL and the kind of owner.
class rCuteInfoManager : public QObject
{
    Q_OBJECT

public:
    static rCuteInfoManager* getInstance();

    QString getCuteImagePath(stCuteImageInfo info) const;
    // Resolves with the local path once the download has ended; never rejects.
    QtPromise::QPromise<QString> requestCuteImagePath(stCuteImageInfo info);

private:
    explicit rCuteInfoManager(QObject* parent = nullptr);

    QString m_unused;
};
