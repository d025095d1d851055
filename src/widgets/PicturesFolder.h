// Where a dialog that picks a picture opens: the user's pictures folder, or
// the home folder when there is none (never the program's own folder, where
// a dialog without a folder would start).
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace peltra {

inline QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) {
        return pictures;
    }
    return QDir::homePath();
}

} // namespace peltra
