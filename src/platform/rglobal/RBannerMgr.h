#pragma once

#include "RDataTableBase.h"

#include <QObject>
#include <QVector>

// One activity banner (table "Banner").
struct RBannerInfo
{
    int id = 0;
    int type = 0; // 1, 2: picture banner; 3: web-page banner
    QString pageUrl; // address of a web-page banner
    int jumpKind = 0; // 1 or 5: a click opens link
    QString link;
    qint64 startTime = 0; // milliseconds of server time
    qint64 endTime = 0;
    int platform = 0; // 1 or 3: shown by this client
    int half = 0; // non-zero: open as a half page
    int cefOpen = 0; // non-zero: open in a browser-process view
    QString imageName; // picture on the image server
    QString version;
};

class RBannerMgr : public QObject, public RDataTableBase
{
    Q_OBJECT
public:
    static RBannerMgr* getInstance();

    // Emits sigUpdate after every load, successful or not.
    bool loadBannerListTable(const QString& path);
    // Downloads the missing banner pictures; emits sigDownloadImages when done.
    void loadBannerImages();

    QVector<RBannerInfo> getList() const; // table order
    QString getBannerImagePathById(int id) const; // "res/banner/<id>_<version>.<ext>"
    QString getBannerImageUrlById(int id) const;

signals:
    void sigUpdate();
    void sigDownloadImages();

protected:
    void clearRows() override { m_items.clear(); }
    bool parseRows(const QJsonArray& rows) override;
    int countRows() const override { return m_items.size(); }

private:
    explicit RBannerMgr(QObject* parent = nullptr);
    const RBannerInfo* find(int id) const;
    QVector<RBannerInfo> m_items;
};
