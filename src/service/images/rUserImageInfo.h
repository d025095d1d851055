#pragma once

#include "service/images/E_LoadImageType.h"

#include <QObject>
#include <QString>

// The picture URLs and ids of one user. Head-image and pretty-id icon URLs
// given relative to the image server are stored with its address in front.
class rUserImageInfo : public QObject
{
    Q_OBJECT

public:
    explicit rUserImageInfo(QObject* parent = nullptr);

    void setUserId(const QString& userId);
    QString getUserId() const { return m_strUserId; }
    void setImageUrl(const QString& url, E_LoadImageType kind);
    QString getImageUrl(E_LoadImageType kind) const;
    void setHeadFrameId(const QString& frameId);
    QString getHeadFrameId() const { return m_strHeadFrameId; }
    void setCarId(const QString& carId);
    QString getCarId() const { return m_strCarId; }

private:
    QString m_strUserId;
    QString m_strHeadUrl;
    QString m_strCuteUrl;
    QString m_strFrameUrl;
    QString m_strCarUrl;
    QString m_strHeadFrameId;
    QString m_strCarId;
};
