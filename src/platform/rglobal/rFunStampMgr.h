/*
 * Declares the activity stamp record and the shared table that looks stamps up by id.
 */
#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One activity stamp (table "FunStamp").
struct RFunStampInfo
{
    QString stampId;
    QString stampName;
    qint64 price = 0;
    QString iconName; // icon file on the image server
    // Goes into the local file name, so a new version means a new file.
    QString version;
};

class rFunStampMgr : public QObject, public RKeyedTable<QString, RFunStampInfo>
{
    Q_OBJECT
public:
    static rFunStampMgr* getInstance();

    bool loadListTable(const QString& path);
    RFunStampInfo getInfoById(const QString& stampId) const;
    QString getFunStampUrl(const QString& stampId) const; // empty when absent
    // The suffix is taken from iconName; ".png" is only the default.
    QString getFunStampPath(const QString& stampId) const; // "res/funStamp/<id>_<version>.png"

protected:
    bool readRow(const QJsonObject& row, RFunStampInfo& info) const override;

private:
    explicit rFunStampMgr(QObject* parent = nullptr);
};
