#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One named animation (table "FlashConfig").
struct RFlashConfigInfo
{
    QString flashName;
    QString fileName; // package file on the image server, under "/app/flash/"
    QString version;
    bool preload = false; // fetched by loadFlash() right after the table loads
};

class RFlashConfigMgr : public QObject, public RKeyedTable<QString, RFlashConfigInfo>
{
    Q_OBJECT
public:
    static RFlashConfigMgr* getInstance();

    bool loadListTable(const QString& path);
    // Fetches the packages of the animations marked for preloading that are missing.
    void loadFlash();

    // Local folder of a named animation ("res/flashext/<name>_<version>/"); empty when unknown.
    QString getFlashPath(const QString& name) const;
    // Download address of its package; empty when unknown.
    QString getFlashUrl(const QString& name) const;
    RFlashConfigInfo getInfoByName(const QString& name) const;

signals:
    void sigFlashLoaded();

protected:
    bool readRow(const QJsonObject& row, RFlashConfigInfo& info) const override;

private:
    explicit RFlashConfigMgr(QObject* parent = nullptr);
};
