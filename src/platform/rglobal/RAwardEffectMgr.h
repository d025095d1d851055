#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One award effect (table "AwardEffect").
struct RAwardEffectInfo
{
    QString id; // empty when the table has no such effect
    QString type; // colour rule of the banner text
    QString name; // back-office name, not shown
    QString flashName;
    QString bgImage; // file under "/app/images/activity/effect/" of the image server
    QString textTemplate; // banner text with "{1}", "{2}", ...
};

class RAwardEffectMgr : public QObject, public RKeyedTable<QString, RAwardEffectInfo>
{
    Q_OBJECT
public:
    static RAwardEffectMgr* getInstance();

    bool loadListTable(const QString& path);
    RAwardEffectInfo getInfoById(const QString& id) const;

protected:
    bool readRow(const QJsonObject& row, RAwardEffectInfo& info) const override;

private:
    explicit RAwardEffectMgr(QObject* parent = nullptr);
};
