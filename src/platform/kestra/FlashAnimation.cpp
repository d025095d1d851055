/*
 * Turns an animation folder on disk into a checked list of frames, and writes such a list back as
 * JSON. load looks for a description first and falls back to the folder's own pictures; both
 * routes pass every frame through checkFrame and fill a local FlashAnimation that is copied to out
 * only on success. Loading settles paths and sizes but hands out no pixels: those come later from
 * frameImage, which goes through the same shared FlashFrameCache that answers the size questions
 * here.
 */
#include "kestra/FlashAnimation.h"

#include "kestra/FlashFrameCache.h"
#include "rutility/Fail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace kestra {

namespace {

// Bounds raw frames, pictures and the canvas alike. The largest raw frame is 4096 x 4096 x 4 =
// 67108864 bytes, which just fits the frame cache's default budget of 64 MiB.
constexpr int kMaxSide = 4096;
constexpr int kMaxFrames = 10000;
constexpr int kMaxIntervalMs = 10000;
constexpr qint64 kMaxDescriptionBytes = 4 * 1024 * 1024;

// Natural order of file names: runs of digits compare by their value, so
// "2.png" comes before "10.png".
bool naturalLess(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            int endA = i;
            int endB = j;
            while (endA < a.size() && a[endA].isDigit())
                ++endA;
            while (endB < b.size() && b[endB].isDigit())
                ++endB;
            // Leading zeros go, but the lookahead keeps the last digit, so "007" becomes "7" and
            // "000" becomes "0".
            const QString numberA = a.mid(i, endA - i).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            const QString numberB = b.mid(j, endB - j).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            // Without leading zeros the longer run is the larger number: "2" against "10" is
            // decided by 1 < 2 digits. Nothing is converted to an integer, so a very long run
            // can't overflow.
            if (numberA.size() != numberB.size()) {
                return numberA.size() < numberB.size();
            }
            if (numberA != numberB) {
                return numberA < numberB;
            }
            i = endA;
            j = endB;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // One name has run out: the one with less left comes first, so "a" sorts before "a1".
    return a.size() - i < b.size() - j;
}

bool isRawName(const QString& file)
{
    return file.endsWith(QLatin1String(".rgba"), Qt::CaseInsensitive)
        || file.endsWith(QLatin1String(".raw"), Qt::CaseInsensitive);
}

using peltra::fail;

// The file's absolute path when it lies inside the folder, else empty; root
// is the folder's canonical path.
QString insideFolder(const QDir& folder, const QString& root, const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(QLatin1Char('\\'))) {
        return QString();
    }
    // Links and ".." are resolved here, so the prefix test sees where the file really lies; a file
    // that doesn't exist gives an empty path.
    const QString path = QFileInfo(folder.filePath(relative)).canonicalFilePath();
    // The added slash keeps a sibling out: "/a/show2/1.png" starts with "/a/show" but not with
    // "/a/show/".
    if (root.isEmpty() || path.isEmpty() || !path.startsWith(root + QLatin1Char('/'))) {
        return QString();
    }
    return path;
}

// A raw file says nothing about its own size, so the description's size must match the byte count
// exactly: 100 x 80 needs 32000 bytes. A picture is asked for its own size, and the description's
// w and h aren't compared with it.
bool checkFrame(const FlashFrame& frame, QString* error)
{
    const QFileInfo info(frame.path);
    if (frame.raw) {
        if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxSide || frame.height > kMaxSide) {
            return fail(error, QStringLiteral("raw frame without a valid size: %1").arg(frame.path));
        }
        if (info.size() != qint64(frame.width) * frame.height * 4) {
            return fail(error,
                QStringLiteral("raw frame %1 holds %2 bytes, not %3x%4x4")
                    .arg(frame.path)
                    .arg(info.size())
                    .arg(frame.width)
                    .arg(frame.height));
        }
        return true;
    }
    const QSize size = FlashFrameCache::instance().pictureSize(frame.path);
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide) {
        return fail(error, QStringLiteral("unreadable frame picture: %1").arg(frame.path));
    }
    return true;
}

} // namespace

bool FlashAnimation::load(const QString& folder, const QString& name, FlashAnimation* out, QString* error)
{
    if (folder.isEmpty()) {
        return fail(error, QStringLiteral("no folder given for animation \"%1\"").arg(name));
    }
    const QDir dir(folder);
    if (!dir.exists()) {
        return fail(error, QStringLiteral("animation folder missing: %1").arg(folder));
    }
    // The animation's own description wins over sheet.json. The first one that exists decides: if
    // it is broken, the load fails instead of trying the next one or the pictures.
    for (const QString& file : { name + QStringLiteral(".json"), QStringLiteral("sheet.json") }) {
        if (!name.isEmpty() || file == QLatin1String("sheet.json")) {
            if (QFileInfo(dir.filePath(file)).isFile()) {
                if (!loadDescription(dir.filePath(file), out, error)) {
                    return false;
                }
                // The description carries no name, and FlashView::play compares this one with the
                // name it is asked for.
                out->name = name;
                return true;
            }
        }
    }

    // A folder of pictures.
    QStringList pictures;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable)) {
        if (formats.contains(info.suffix().toLower().toLatin1())) {
            pictures << info.fileName();
        }
    }
    if (pictures.isEmpty()) {
        return fail(error, QStringLiteral("no description and no frame pictures in %1").arg(folder));
    }
    if (pictures.size() > kMaxFrames) {
        return fail(error, QStringLiteral("too many frames in %1").arg(folder));
    }
    std::sort(pictures.begin(), pictures.end(), naturalLess);

    FlashAnimation animation;
    animation.name = name;
    animation.folder = dir.absolutePath();
    for (const QString& picture : pictures) {
        FlashFrame frame;
        frame.path = dir.absoluteFilePath(picture);
        if (!checkFrame(frame, error)) {
            return false;
        }
        const QSize size = FlashFrameCache::instance().pictureSize(frame.path);
        frame.width = size.width();
        frame.height = size.height();
        animation.frames << frame;
    }
    animation.canvas = QSize(animation.frames.first().width, animation.frames.first().height);
    *out = animation;
    return true;
}

bool FlashAnimation::loadDescription(const QString& jsonPath, FlashAnimation* out, QString* error)
{
    QFile file(jsonPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(error, QStringLiteral("can't open %1").arg(jsonPath));
    }
    if (file.size() > kMaxDescriptionBytes) {
        return fail(error, QStringLiteral("description too large: %1").arg(jsonPath));
    }
    QJsonParseError parseError {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        return fail(error, QStringLiteral("broken description %1: %2").arg(jsonPath, parseError.errorString()));
    }
    const QJsonObject root = document.object();
    const QDir dir = QFileInfo(jsonPath).absoluteDir();
    const QString canonicalFolder = dir.canonicalPath();

    FlashAnimation animation;
    animation.folder = dir.absolutePath();
    // toInt takes the default when the key is missing or isn't a whole number, so 12.5 plays at 40
    // ms; an explicit 0 is kept and refused below.
    animation.intervalMs = root.value(QStringLiteral("interval")).toInt(kDefaultIntervalMs);
    if (animation.intervalMs <= 0 || animation.intervalMs > kMaxIntervalMs) {
        return fail(error, QStringLiteral("bad frame interval in %1").arg(jsonPath));
    }
    const QJsonArray frames = root.value(QStringLiteral("frames")).toArray();
    if (frames.isEmpty() || frames.size() > kMaxFrames) {
        return fail(error, QStringLiteral("no frames (or too many) in %1").arg(jsonPath));
    }
    for (const QJsonValue& value : frames) {
        // An entry that isn't an object gives an empty one, whose empty file name insideFolder
        // refuses.
        const QJsonObject entry = value.toObject();
        const QString relative = entry.value(QStringLiteral("file")).toString();
        FlashFrame frame;
        frame.path = insideFolder(dir, canonicalFolder, relative);
        if (frame.path.isEmpty()) {
            return fail(error,
                QStringLiteral("frame \"%1\" of %2 is missing or lies outside its folder").arg(relative, jsonPath));
        }
        frame.raw = isRawName(relative);
        frame.x = entry.value(QStringLiteral("x")).toInt(0);
        frame.y = entry.value(QStringLiteral("y")).toInt(0);
        frame.width = entry.value(QStringLiteral("w")).toInt(entry.value(QStringLiteral("width")).toInt(0));
        frame.height = entry.value(QStringLiteral("h")).toInt(entry.value(QStringLiteral("height")).toInt(0));
        if (!checkFrame(frame, error)) {
            return false;
        }
        // For a picture one missing side discards the other as well, and both come from the file.
        // Raw frames never need this, as checkFrame has demanded their sizes.
        if (!frame.raw && (frame.width <= 0 || frame.height <= 0)) {
            const QSize size = FlashFrameCache::instance().pictureSize(frame.path);
            frame.width = size.width();
            frame.height = size.height();
        }
        animation.frames << frame;
    }
    const int width = root.value(QStringLiteral("width")).toInt(0);
    const int height = root.value(QStringLiteral("height")).toInt(0);
    // Both sides must be given, else the first frame's size counts, without its x and y.
    animation.canvas = width > 0 && height > 0 ? QSize(width, height)
                                               : QSize(animation.frames.first().width, animation.frames.first().height);
    if (animation.canvas.width() > kMaxSide || animation.canvas.height() > kMaxSide) {
        return fail(error, QStringLiteral("canvas too large in %1").arg(jsonPath));
    }
    *out = animation;
    return true;
}

// Neither the name nor the raw flag is written: loading takes the first from its caller and the
// second from the file's suffix. Frames must lie in the description's folder or below it, since
// loadDescription refuses a path that leads out of it.
bool FlashAnimation::save(const QString& jsonPath, QString* error) const
{
    const QDir dir = QFileInfo(jsonPath).absoluteDir();
    QJsonArray list;
    for (const FlashFrame& frame : frames) {
        list.append(QJsonObject { { QStringLiteral("file"), dir.relativeFilePath(frame.path) },
            { QStringLiteral("x"), frame.x }, { QStringLiteral("y"), frame.y }, { QStringLiteral("w"), frame.width },
            { QStringLiteral("h"), frame.height } });
    }
    const QJsonObject root { { QStringLiteral("interval"), intervalMs }, { QStringLiteral("width"), canvas.width() },
        { QStringLiteral("height"), canvas.height() }, { QStringLiteral("frames"), list } };
    // The old description stays until commit replaces it, and commit fails after a failed write,
    // so the result of write needn't be looked at.
    QSaveFile file(jsonPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(error, QStringLiteral("can't write %1").arg(jsonPath));
    }
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return file.commit() || fail(error, QStringLiteral("can't write %1").arg(jsonPath));
}

QImage FlashAnimation::frameImage(int index, QString* error) const
{
    if (index < 0 || index >= frames.size()) {
        fail(error, QStringLiteral("no frame %1").arg(index));
        return QImage();
    }
    return FlashFrameCache::instance().image(frames[index], error);
}

} // namespace kestra
