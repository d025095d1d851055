// The emoji faces typed into a chat: face N is the picture emoji/N@3x.png of the resources
// inserted into the text.
#pragma once

#include <QString>

namespace peltra {

// The face index an emoji picture stands for: the number between "emoji/"
// and "@3x" of its name; -1 for any other picture.
inline int faceIndexOf(const QString& imageName)
{
    const int start = imageName.indexOf(QLatin1String("emoji/"));
    const int end = imageName.indexOf(QLatin1String("@3x"));
    if (start < 0 || end < 0 || start + 6 >= end) {
        return -1;
    }
    bool ok = false;
    const int index = imageName.mid(start + 6, end - start - 6).toInt(&ok);
    return ok ? index : -1;
}

} // namespace peltra
