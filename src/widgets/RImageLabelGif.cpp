/*
 * Plays a user's head image as a QMovie, from the cached file when there is one and otherwise
 * after a download. loadUserLogo() builds the thumbnail address, uses it both to find the cache
 * file and to mark what is current, and hands the local file to showFile(), which starts the
 * movie. clearImage() drops that mark, so the same address can be loaded again.
 */
#include "widgets/RImageLabelGif.h"

#include "service/images/rUserImageInfoManager.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/LogoProxyStyle.h"

#include <QFile>
#include <QMovie>
#include <QPointer>

namespace {

// VIP kinds whose head image keeps playing.
bool playsAnimated(int vipType)
{
    return vipType == 90 || vipType == 180 || vipType == 360;
}

} // namespace

RImageLabelGif::RImageLabelGif(QWidget* parent)
    : QLabel(parent)
{
    // QWidget does not take ownership of a style, so the pointer is kept for the destructor to
    // delete.
    m_style = new LogoProxyStyle(nullptr);
    setStyle(m_style);
}

RImageLabelGif::~RImageLabelGif()
{
    setMovie(nullptr);
    // The label lets go of its style before deleting it.
    setStyle(nullptr);
    delete m_style;
}

void RImageLabelGif::loadUserLogo(const QString& url, const QString& userId)
{
    setScaledContents(false);
    const QSharedPointer<rUserInfo> record = rUserInfoManager::getInstance()->getUserInfo(userId);
    const bool hasRecord = !record.isNull();
    const int vipType = hasRecord ? record->getVipType() : 0;

    QString thumbnail = url;
    rUserImageInfoManager::getFullImageUrl(thumbnail);
    thumbnail += QStringLiteral("?imageMogr2/thumbnail/!100x100r");
    // Compared after the suffix is added, since m_currentUrl holds the finished address and the
    // raw url would not match it.
    if (thumbnail == m_currentUrl) {
        return;
    }
    m_currentUrl = thumbnail;
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    const QString localPath = images->getLogoFilePath(userId, thumbnail);
    if (QFile::exists(localPath)) {
        showFile(localPath, vipType, hasRecord);
        return;
    }
    // The label may be gone before the download ends; the pointer is then null and the result is
    // dropped.
    QPointer<RImageLabelGif> self(this);
    images->downloadImageFile(localPath, thumbnail, true).then([self, localPath, vipType, hasRecord] {
        if (self && QFile::exists(localPath)) {
            self->showFile(localPath, vipType, hasRecord);
        }
    });
}

void RImageLabelGif::showFile(const QString& path, int vipType, bool hasRecord)
{
    m_movie.reset(new QMovie());
    setMovie(m_movie.data());
    m_movie->setFileName(path);
    m_movie->start();
    // Without the VIP kind the first frame stays still.
    if (hasRecord && !playsAnimated(vipType)) {
        m_movie->stop();
    }
}

void RImageLabelGif::clearImage()
{
    m_currentUrl.clear();
    clear();
    if (m_movie) {
        m_movie->stop();
    }
}
