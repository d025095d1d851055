#pragma once

#include "RDataTableBase.h"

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

class RMedalMgr : public QObject, public RDataTableBase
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
    void clearRows() override { m_items.clear(); }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_items.size(); }

private:
    explicit RMedalMgr(QObject* parent = nullptr);
    QHash<QString, RMedalInfo> m_items;
};
