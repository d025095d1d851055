#pragma once

#include "RDataTableBase.h"

#include <QHash>
#include <QObject>

// One picture of the live-room skin (table "PCSkin"), by its location.
struct RPCSkinInfo
{
    int location = 0; // 0 the frame, 1 the top piece, 2 the bottom piece
    QString imageName; // picture on the image server
    QString version;
};

class RPCSkinMgr : public QObject, public RDataTableBase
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
    void clearRows() override { m_items.clear(); }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_items.size(); }

private:
    explicit RPCSkinMgr(QObject* parent = nullptr);
    QHash<int, RPCSkinInfo> m_items;
};
