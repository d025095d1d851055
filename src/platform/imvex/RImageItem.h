#pragma once

#include "imvex/RMsgItem.h"

#include <QString>

// A picture. For a sent picture both paths are the file that was sent; for a
// received one the library downloads the thumbnail to thumbPath (imageLevel
// becomes kLevelReady, or kLevelFailed) and leaves the full picture at
// imageUrl, to be fetched into imagePath when it is wanted.
class RImageItem : public RMsgItem
{
    Q_OBJECT

public:
    explicit RImageItem(const QString& path = QString(), QObject* parent = nullptr)
        : RMsgItem(kImage, parent)
        , thumbPath(path)
        , imagePath(path)
    { }

    QString thumbPath;
    QString thumbUrl;
    QString imagePath;
    QString imageUrl;
    int imageLevel = kLevelNone;
    QString format; // file suffix given by the server ("png", "jpg", ...)
};
