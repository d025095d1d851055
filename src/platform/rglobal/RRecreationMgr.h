#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One magic emoticon (table "Recreation").
struct RRecreationInfo
{
    QString recreationId;
    QString name;
    QString animationName;
    QString playType; // comma-separated; field 2 is the base frame index
    QString version;
};

class RRecreationMgr : public QObject, public RKeyedTable<QString, RRecreationInfo>
{
    Q_OBJECT
public:
    static RRecreationMgr* getInstance();

    bool loadListTable(const QString& path);

    RRecreationInfo getInfoById(const QString& id) const;
    QString getRecreationAnimationNameById(const QString& id) const;
    // Local folder of the animation ("res/flashext/<name>_<version>/"); empty when unknown.
    QString getRecreationAnimationPathById(const QString& id) const;
    QString getRecreationPlayType(const QString& id) const;
    // Where the animation's package (a ZIP archive) is fetched from; empty when unknown.
    QString getRecreationAnimationUrlById(const QString& id) const;
    // Fetches and unpacks the packages of the animations that are not in
    // their folders yet; emits sigAnimationsLoaded when done.
    void loadRecreationAnimations();

signals:
    void sigAnimationsLoaded();

protected:
    bool readRow(const QJsonObject& row, RRecreationInfo& info) const override;

private:
    explicit RRecreationMgr(QObject* parent = nullptr);
};
