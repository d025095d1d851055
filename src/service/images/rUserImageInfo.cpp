/*
 * Holds one user's picture URLs and ids, completing some of the URLs as they are stored. Setters
 * pass through one helper, and readers get the stored text back without further work.
 */
#include "service/images/rUserImageInfo.h"

#include "rnetwork/RGlobalConfig.h"

#include <QUrl>

namespace {

void store(QString& member, const QString& value)
{
    if (member != value) {
        member = value;
    }
}

// A URL without a scheme gets the image server's address in front.
QString completeRelative(const QString& url)
{
    if (url.isEmpty()) {
        return url;
    }
    const QUrl parsed(url, QUrl::StrictMode);
    // Strict parsing makes a malformed URL count as relative too. For example, "head/1.png" has no
    // scheme and gets the server's address in front, while text starting with "https:" that parses
    // stays as it is.
    if (!parsed.isValid() || parsed.isRelative()) {
        return RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + url;
    }
    return url;
}

} // namespace

rUserImageInfo::rUserImageInfo(QObject* parent)
    : QObject(parent)
{ }

void rUserImageInfo::setUserId(const QString& userId)
{
    store(m_strUserId, userId);
}

void rUserImageInfo::setImageUrl(const QString& url, E_LoadImageType kind)
{
    switch (kind) {
    case LoadHeadImage:
        store(m_strHeadUrl, completeRelative(url));
        break;
    case LoadCuteIcon:
        store(m_strCuteUrl, completeRelative(url));
        break;
    case LoadHeadFrame:
        // Frame and car URLs are stored exactly as given, without the server's address.
        store(m_strFrameUrl, url);
        break;
    case LoadEntryCar:
        store(m_strCarUrl, url);
        break;
    }
}

QString rUserImageInfo::getImageUrl(E_LoadImageType kind) const
{
    switch (kind) {
    case LoadHeadImage:
        return m_strHeadUrl;
    case LoadHeadFrame:
        return m_strFrameUrl;
    case LoadEntryCar:
        return m_strCarUrl;
    case LoadCuteIcon:
        return m_strCuteUrl;
    }
    // Reached only by a value outside the four kinds.
    return QString();
}

void rUserImageInfo::setHeadFrameId(const QString& frameId)
{
    store(m_strHeadFrameId, frameId);
}

void rUserImageInfo::setCarId(const QString& carId)
{
    store(m_strCarId, carId);
}
