#pragma once

#include "RDataTableBase.h"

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

class RAwardEffectMgr : public QObject, public RDataTableBase
{
    Q_OBJECT
public:
    static RAwardEffectMgr* getInstance();

    bool loadListTable(const QString& path);
    RAwardEffectInfo getInfoById(const QString& id) const;

protected:
    void clearRows() override { m_items.clear(); }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_items.size(); }

private:
    explicit RAwardEffectMgr(QObject* parent = nullptr);
    QHash<QString, RAwardEffectInfo> m_items;
};
