#include "widgets/SkinStyle.h"

#include <QFile>

namespace peltra {

QString skinStyleSheetPath(const QString& fileName)
{
    return QString::fromLatin1(skinFolder()) + QStringLiteral("/qss/") + fileName;
}

QString readSkinStyleSheet(const QString& fileName, bool* ok)
{
    QFile file(skinStyleSheetPath(fileName));
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok) {
        *ok = opened;
    }
    if (!opened) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace peltra
