// Learns about mask bans and announces each one.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class rBanManager : public QObject
{
    Q_OBJECT
public:
    static rBanManager* getInstance();

    // Logs the ban and announces it for a non-empty user id.
    void setMaskBan(const QString& userId, int maskTime);
    // Asks the server for the mask bans of the configured room and announces
    // each; a failed request is retried every 3000 ms.
    void requestBanStatus();

signals:
    // mastTime: the ban's length in seconds.
    void sigMaskBanInfo(QString userId, int mastTime);

public slots:
    // A remote user's video became available (or went away): the bans are
    // asked for again when it became available. The live window connects the
    // RTC controller's signal here.
    void sltUserAvailable(QString userId, bool available);

private:
    explicit rBanManager(QObject* parent = nullptr);

    QTimer m_retryTimer;
};
