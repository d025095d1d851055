#pragma once

#include "RDataTableBase.h"

#include <QMap>
#include <QObject>
#include <QVector>

// One sticker (table "Doutu").
struct RDoutuInfo
{
    int group = 0;
    int index = 0; // place inside the group, from 0
    QString imageName; // picture file on the image server
    QString version;
};

class RDoutuMgr : public QObject, public RDataTableBase
{
    Q_OBJECT
public:
    static RDoutuMgr* getInstance();

    bool loadListTable(const QString& path);
    // Downloads the missing sticker pictures; emits sigDownloadImages when done.
    void loadDoutuImages();

    // Group key to its stickers in index order.
    QMap<int, QVector<RDoutuInfo>> getMessageMap() const;
    // Local picture "res/doutu/<group>/<index>_<version>.<ext>"; empty when absent.
    QString getImagePathById(int group, int index) const;
    QString getImageUrlById(int group, int index) const;

signals:
    void sigDownloadImages();

protected:
    void clearRows() override { m_groups.clear(); }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override;

private:
    explicit RDoutuMgr(QObject* parent = nullptr);
    const RDoutuInfo* find(int group, int index) const;
    QMap<int, QVector<RDoutuInfo>> m_groups;
};
