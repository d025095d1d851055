// The round 40 x 40 head picture of a user in the vote windows: the cached
// head image when the size check accepts it, else nothing. Nothing is
// downloaded here.
#pragma once

#include "rutility/rrUtility.h"
#include "service/images/rUserImageInfoManager.h"

#include <QLabel>
#include <QPixmap>

inline void setVoteAvatar(QLabel* label, const QString& userId)
{
    const QString path = rUserImageInfoManager::getInstance()->getImagePath(userId, LoadHeadImage);
    if (path.isEmpty() || !rrUtility::checkImageSize(path, QSize(128, 128)))
        return;
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    label->setPixmap(generatePixmap(picture, QRect(0, 0, 40, 40), 40, false, 0, Qt::white));
}
