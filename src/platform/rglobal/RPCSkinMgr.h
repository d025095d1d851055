#pragma once

#include "RKeyedTable.h"

#include <QHash>
#include <QObject>

// One picture of the live-room skin (table "PCSkin"), by its location.
struct RPCSkinInfo
{
    int location = 0; // 0 the frame, 1 the top piece, 2 the bottom piece
    QString imageName; // picture on the image server
    QString version;
};

class RPCSkinMgr : public QObject, public RKeyedTable<int, RPCSkinInfo>
{
    Q_OBJECT
public:
    static RPCSkinMgr* getInstance();

    bool loadListTable(const QString& path);
    // Downloads the missing skin pictures; emits sigDownloadImages when done.
    void loadPCSkinImages();

    // Local picture of a location ("res/skin/<location>_<version>.<ext>"); empty when absent.
    QString getSkinPath(int location) const;
    QString getSkinUrl(int location) const;

signals:
    void sigDownloadImages();

protected:
    bool readRow(const QJsonObject& row, RPCSkinInfo& info) const override;

private:
    explicit RPCSkinMgr(QObject* parent = nullptr);
};
