/*
 * Turns a URL into a local cache path, downloads the file if it is absent, and draws it through
 * showScaled() in either case.
 */
#include "widgets/RImageLabelNormal.h"

#include "service/images/rUserImageInfoManager.h"

#include <QFile>
#include <QPointer>

RImageLabelNormal::RImageLabelNormal(QWidget* parent)
    : QLabel(parent)
{ }

RImageLabelNormal::~RImageLabelNormal() = default;

void RImageLabelNormal::showScaled(const QString& path, Qt::AspectRatioMode mode)
{
    // Scaled to the label's size at this moment; a later resize does not scale it again, so size
    // the label before loading.
    setPixmap(QPixmap(path).scaled(size(), mode, Qt::SmoothTransformation));
}

void RImageLabelNormal::loadImage(const QString& url, const QString& id, Qt::AspectRatioMode mode)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    QString fullUrl = url;
    rUserImageInfoManager::getFullImageUrl(fullUrl);
    const QString localPath = images->getLogoFilePath(id, fullUrl);
    if (QFile::exists(localPath)) {
        showScaled(localPath, mode);
        return;
    }
    // Becomes null if the label is destroyed during the download.
    QPointer<RImageLabelNormal> self(this);
    images->downloadImageFile(localPath, fullUrl, true).then([self, localPath, mode] {
        if (self && QFile::exists(localPath)) {
            self->showScaled(localPath, mode);
        }
    });
}
