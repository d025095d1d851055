#pragma once

#include "service/images/E_LoadImageType.h"
#include "service/images/rUserImageInfo.h"

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QtPromise>

#include <functional>

// A download the image cache prepared or has under way.
struct stImageDownloadTask
{
    QString userId;
    QString url;
    QString filePath;
};

// The retry throttle of one user's picture of one kind.
struct stReloadLimit
{
    qint64 lastTime = 0; // seconds since the epoch of the last attempt that went ahead
    int count = 0;
};

// The process-wide image cache: which pictures belong to which user, where
// their local copies live under "res/logo/", and the downloads that bring
// pictures, activity images and animation packages onto disk.
class rUserImageInfoManager : public QObject
{
    Q_OBJECT

public:
    static rUserImageInfoManager* getInstance();
    ~rUserImageInfoManager() override;

    // --- user image records ---
    void setImageUrl(const QString& userId, const QString& url, E_LoadImageType type);
    void setHeadFrameId(const QString& userId, const QString& frameId);
    void setCarId(const QString& userId, const QString& carId);
    QSharedPointer<rUserImageInfo> getImageInfo(const QString& userId) const;
    void insertImageInfo(QSharedPointer<rUserImageInfo> info);
    void clearImageInfos();
    bool hasImageInfo(const QString& userId) const;

    // --- downloads ---
    // Fetches url (used as given) into filePath unless checkExisting is set and
    // a readable copy is there. Rejects with a QString when the download or the
    // write fails.
    QtPromise::QPromise<void> downloadImageFile(const QString& filePath, const QString& url, bool checkExisting);
    // Puts the image server in front of a URL that does not start with "http".
    static void getFullImageUrl(QString& url);
    QtPromise::QPromise<QImage> requestImageByUrl(QString url);
    QtPromise::QPromise<QByteArray> requestImageData(QString url);
    // Never rejects: resolves with the path once the download has ended.
    QtPromise::QPromise<QString> requestImageFile(const QString& filePath, const QString& url, bool checkExisting);
    QtPromise::QPromise<QString> requestTempImage(QString url);
    QString getTempImagePath(const QString& url) const;
    QString getTempImageOrDownload(const QString& url);

    // --- user pictures in the cache ---
    QString getImagePath(const QString& userId, E_LoadImageType type) const;
    QString getLogoFilePath(const QString& id, const QString& url) const;
    QString getUserLogoFilePath(const QString& userId, const QString& url) const;
    QString getMyLogoPath(const QString& userId);
    QString prepareDownloadTask(const QString& userId, E_LoadImageType type, bool checkExisting);
    QtPromise::QPromise<void> requestLoadImage(const QString& userId, E_LoadImageType type, bool checkExisting);
    void downLoadImageBySignals(const QString& userId, E_LoadImageType type, bool checkExisting);
    // requestLoadImage at most kReloadMaxCount times per user and kind, at
    // least kReloadIntervalSec apart.
    void reloadImageLimited(const QString& userId, E_LoadImageType type, bool checkExisting);
    void downLoadMyLogo(const QString& userId);
    QtPromise::QPromise<QString> requestUserLogoPath(const QString& userId, const QString& url, bool checkExisting);

    // --- activity pictures and animation packages ---
    QtPromise::QPromise<QString> requestLoadActivityImage(const QString& name, QString url, bool checkExisting);
    QtPromise::QPromise<QString> requestActivityBubble(const QString& name);
    // Resolves with the package file once it is written and unpacked into its folder.
    QtPromise::QPromise<QString> requestDownLoadAnimation(QString name);

    // The clock of the retry throttle, in seconds since the epoch.
    void setClock(std::function<qint64()> nowSeconds);

    static constexpr int kReloadMaxCount = 10;
    static constexpr int kReloadIntervalSec = 4;
    static QString logoFolder() { return QStringLiteral("res/logo/"); }
    static QString tempFolder() { return QStringLiteral("res/temp/"); }
    static QString animationFolder() { return QStringLiteral("res/animation/"); }

signals:
    void sigDownLoadImageFinsh(QString userId, QString imagePath, E_LoadImageType pType);
    // A user's picture has come onto disk at imagePath through any of the
    // downloads above (requestLoadImage, reloadImageLimited and
    // downLoadImageBySignals alike). Lists that draw whatever file is there
    // repaint on it: without it a row drawn before its picture arrived stays
    // empty, since only downLoadImageBySignals reports through
    // sigDownLoadImageFinsh.
    void sigImageFileReady(QString userId, QString imagePath, E_LoadImageType pType);

private:
    explicit rUserImageInfoManager(QObject* parent = nullptr);
    QString pictureUrl(const rUserImageInfo& info, E_LoadImageType type) const;

    QMap<QString, QSharedPointer<rUserImageInfo>> m_mapUserImageInfo;
    stImageDownloadTask m_curTask;
    QMap<QString, stImageDownloadTask> m_mapDownloadTask;
    QMap<QString, stReloadLimit> m_mapReloadLimit;
    QString m_strMyLogoPath;
    QMap<QString, QString> m_mapTempDownload;
    std::function<qint64()> m_now;
};
