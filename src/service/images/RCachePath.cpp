/*
 * Decides how server text becomes a file name of the cache and whether a finished path or file may
 * be used. Plain names stay readable and other text is hashed; the path built from them is then
 * tested against its root, and a file on disk by its content. Nothing here keeps state.
 */
#include "service/images/RCachePath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

QString RCachePath::digest(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

bool RCachePath::isPlainName(const QString& name)
{
    if (name.isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        const ushort u = c.unicode();
        const bool plain
            = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

QString RCachePath::plainName(const QString& name)
{
    if (name.isEmpty() || isPlainName(name)) {
        return name;
    }
    return digest(name);
}

bool RCachePath::isUnder(const QString& root, const QString& path)
{
    if (root.isEmpty() || path.isEmpty()) {
        return false;
    }
    const QString base = QDir::cleanPath(QDir(root).absolutePath());
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added slash keeps siblings out: with the base /a/res, /a/res2/x fails although it starts
    // with the same letters. The root itself fails as well.
    return full.startsWith(base + QLatin1Char('/')) && full.size() > base.size() + 1;
}

bool RCachePath::isReadableImage(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        return false;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}
