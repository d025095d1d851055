// The activity hub: opens activity pages and result popups and keeps the
// activity animations' cache. (So far: where activity animations live.)
#pragma once

#include <QObject>
#include <QString>

class rActivityWebResultManager : public QObject
{
    Q_OBJECT
public:
    static rActivityWebResultManager* getInstance();
    ~rActivityWebResultManager() override;

    // The local folder into which the activity animation of that name is
    // unpacked ("res/flashext/<name>_"); empty for an empty name.
    QString getFlashCachePath(const QString& name) const;
    // The download address of that animation; empty for an empty name.
    QString getFlashUrl(const QString& name) const;

private:
    explicit rActivityWebResultManager(QObject* parent = nullptr);
};
