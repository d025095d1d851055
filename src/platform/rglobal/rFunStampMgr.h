#pragma once

#include "RDataTableBase.h"

#include <QHash>
#include <QObject>

// One activity stamp (table "FunStamp").
struct RFunStampInfo
{
    QString stampId;
    QString stampName;
    qint64 price = 0;
    QString iconName; // icon file on the image server
    QString version;
};

class rFunStampMgr : public QObject, public RDataTableBase
{
    Q_OBJECT
public:
    static rFunStampMgr* getInstance();

    bool loadListTable(const QString& path);
    RFunStampInfo getInfoById(const QString& stampId) const;
    QString getFunStampUrl(const QString& stampId) const; // empty when absent
    QString getFunStampPath(const QString& stampId) const; // "res/funStamp/<id>_<version>.png"

protected:
    void clearRows() override { m_items.clear(); }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_items.size(); }

private:
    explicit rFunStampMgr(QObject* parent = nullptr);
    QHash<QString, RFunStampInfo> m_items;
};
