#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One noble privilege (table "NoblePrivilege").
struct RNoblePrivilegeInfo
{
    int privilegeId = 0;
    QString privilegeName;
    QString privilegeDesc; // may hold "{0}", filled from descValues
    QString lightIcon; // icon for a level that holds the privilege
    QString greyIcon; // icon for a level that does not
    int imageKey = 0;
    QString nobleIds; // comma-separated level ids that hold the privilege
    QString descValues; // comma-separated values for "{0}", one per entry of nobleIds
    QString remark;
};

class rNoblePrivilegeMgr : public QObject, public RKeyedTable<int, RNoblePrivilegeInfo>
{
    Q_OBJECT
public:
    static rNoblePrivilegeMgr* getInstance();

    bool loadListTable(const QString& path);
    // Download the lit and the grey privilege icons that are missing locally.
    void loadNobilityImages();
    void loadGreyNobilityImages();

    QList<int> getNoblePrivilegeList() const; // table order
    RNoblePrivilegeInfo getNoblePrivilegeInfoById(int privilegeId) const;
    // Local file of a privilege icon: "res/noble/<imageKey>/<icon>".
    QString getNobilityImagePathById(int imageKey, const QString& icon) const;
    QString getNobilityImageUrlById(int imageKey, const QString& icon) const;

signals:
    void sigDownloadImages();

protected:
    bool readRow(const QJsonObject& row, RNoblePrivilegeInfo& info) const override;

private:
    explicit rNoblePrivilegeMgr(QObject* parent = nullptr);
    void loadIcons(bool lit);
};
