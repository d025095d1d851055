#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One medal (table "Medal").
struct RMedalInfo
{
    QString medalId;
    QString medalName;
    QString medalDesc;
    QString imageName; // picture file on the image server
    int medalType = 0;
    int width = 0;
};

class RMedalMgr : public QObject, public RKeyedTable<QString, RMedalInfo>
{
    Q_OBJECT
public:
    static RMedalMgr* getInstance();

    bool loadListTable(const QString& path);

    QHash<QString, RMedalInfo> getMedalMap() const;
    QString getMedalNameById(const QString& medalId) const;
    // Local picture "res/medal/<id>_<table version>.png"; the file may be missing.
    QString getMedalImagePathById(const QString& medalId) const;
    QString getMedalImageUrlById(const QString& medalId) const;

protected:
    bool readRow(const QJsonObject& row, RMedalInfo& info) const override;

private:
    explicit RMedalMgr(QObject* parent = nullptr);
};
