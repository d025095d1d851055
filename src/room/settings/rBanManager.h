// Learns about mask bans and announces each one.
#pragma once

#include <QObject>
#include <QString>

class rBanManager : public QObject
{
    Q_OBJECT
public:
    static rBanManager* getInstance();

    // Logs the ban and announces it for a non-empty user id.
    void setMaskBan(const QString& userId, int maskTime);

signals:
    // mastTime: the ban's length in seconds.
    void sigMaskBanInfo(QString userId, int mastTime);

private:
    explicit rBanManager(QObject* parent = nullptr);
};
