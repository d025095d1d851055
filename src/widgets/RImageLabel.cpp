/*
 * Shows a picture from its local file, downloading it first when the file is absent; a request
 * counter keeps late downloads from replacing newer pictures.
 */
#include "widgets/RImageLabel.h"

#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QFile>
#include <QPointer>

RImageLabel::RImageLabel(QWidget* parent)
    : QLabel(parent)
{
    if (objectName().isEmpty()) {
        setObjectName(QStringLiteral("RImageLabel"));
    }
    resize(94, 74);
    setWindowTitle(QStringLiteral("RImageLabel"));
}

RImageLabel::~RImageLabel() = default;

void RImageLabel::showRound(const QString& path)
{
    const int w = width();
    // Asks for a square of the label's width with half of it as radius: 94 wide gives a radius of
    // 47.
    setPixmap(rrUtility::generatePixmap(QPixmap(path), QSize(w, w), w / 2));
}

void RImageLabel::loadImage(const QString& url, const QString& id)
{
    // Counted before the file check, so that a picture found locally also outdates a pending
    // download.
    ++m_requestCounter;
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    QString fullUrl = url;
    rUserImageInfoManager::getFullImageUrl(fullUrl);
    const QString localPath = images->getLogoFilePath(id, fullUrl);
    if (QFile::exists(localPath)) {
        showRound(localPath);
        return;
    }
    const int request = m_requestCounter;
    QPointer<RImageLabel> self(this);
    images->downloadImageFile(localPath, fullUrl, true).then([self, localPath, request] {
        // The label may be gone by now, the download may have failed, or request 1 may finish
        // after request 2 began; in each case nothing changes.
        if (self && QFile::exists(localPath) && request == self->m_requestCounter) {
            self->showRound(localPath);
        }
    });
}
