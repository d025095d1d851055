#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// Web pages the client opens by number (values by number are accepted as well).
enum E_H5WebConfigDefine {
    E_H5Web_ReportRules = 3,
    E_H5Web_ScenePage = 16,
    E_H5Web_PkRules = 21,
    E_H5Web_GuardHelp = 24,
    E_H5Web_RechargeAgreement = 25,
    E_H5Web_RechargeLevel = 26,
    E_H5Web_RoomBanner = 40,
    E_H5Web_ShowPage = 41,
    E_H5Web_FirstRechargeGift = 45,
    E_H5Web_FirstRecharge = 46,
    E_H5Web_Convention = 47,
};

// One web page: its address is either absolute or a path under a configured server.
struct RH5WebConfigInfo
{
    QString defineId;
    QString pageName;
    QString url; // absolute address, or a path under the server
    QString serverKey; // configuration key of the server; "H5WebServer" when empty
};

// The web-page table ("H5WebConfig").
class rH5WebConfigMgr : public QObject, public RKeyedTable<QString, RH5WebConfigInfo>
{
    Q_OBJECT
public:
    static rH5WebConfigMgr* getInstance();

    // Emits sigUpdate after every load, successful or not.
    bool loadListTable(const QString& path);

    // The page's full address; empty when the table has no such page.
    QString getURLByDefine(int define) const;
    // As getURLByDefine, with a path under the server named by the configuration key.
    QString getAppURLByDefine(int define, const QString& serverKey) const;
    RH5WebConfigInfo getInfoByDefine(int define) const;

signals:
    void sigUpdate();

protected:
    bool readRow(const QJsonObject& row, RH5WebConfigInfo& info) const override;

private:
    explicit rH5WebConfigMgr(QObject* parent = nullptr);
};
