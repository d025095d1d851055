#pragma once

#include "RDataTableBase.h"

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

class RFlashConfigMgr : public QObject, public RDataTableBase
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
    void clearRows() override { m_items.clear(); }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_items.size(); }

private:
    explicit RFlashConfigMgr(QObject* parent = nullptr);
    QHash<QString, RFlashConfigInfo> m_items;
};
