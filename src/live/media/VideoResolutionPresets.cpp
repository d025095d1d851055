/*
 * Maps resolution keys to sizes and labels, fills combo boxes with them and passes a chosen entry
 * to the camera controller. kRows is the source for sizes and labels, while keyList() gives the
 * positions stored in the boxes. A box filled by fillBox is read back through keyOfEntry, so both
 * depend on the same list order.
 */
#include "live/media/VideoResolutionPresets.h"

#include "live/media/rrARTCController.h"

#include <QComboBox>
#include <QIcon>

namespace VideoResolutionPresets {

namespace {

struct Row
{
    int key;
    int width;
    int height;
    const char* format;
    int frameRate;
    int bitrate;
};

// In each format %1 takes the width and %2 the height. Each key in keyList() needs a row here, or
// sizeOfKey returns an invalid size for it.
const Row kRows[] = {
    { 108, 640, 360, "标清%1*%2(16:9)", 15, 550 },
    { 110, 960, 540, "标清%1*%2(16:9)", 15, 850 },
    { 112, 1280, 720, "高清%1*%2(16:9)", 20, 1600 },
    { 114, 1920, 1080, "超清%1*%2(16:9)", 20, 2000 },
    { 62, 640, 480, "标清%1*%2(4:3)", 15, 600 },
    { 64, 960, 720, "高清%1*%2(4:3)", 20, 1200 },
};

// Both dimensions must match exactly; the result points into the static table and is null when no
// row fits.
const Row* rowOfSize(int width, int height)
{
    for (const Row& row : kRows) {
        if (row.width == width && row.height == height)
            return &row;
    }
    return nullptr;
}

} // namespace

const QVector<int>& keyList()
{
    // The order matters: combo entries hold indexes into this list, for example 2 for key 112.
    static const QVector<int> keys { 108, 110, 112, 114, 62, 64 };
    return keys;
}

const QVector<int>& liveTypeKeys(int liveType)
{
    static const QVector<int> beauty { 62, 108, 110, 64, 112 };
    static const QVector<int> game { 112, 108, 62, 110, 64 };
    // Any live type other than 1 gets the beauty order. Neither list holds kWhitelistKey, which
    // fillBox adds.
    return liveType == 1 ? game : beauty;
}

QSize sizeOfKey(int key)
{
    for (const Row& row : kRows) {
        if (row.key == key)
            return QSize(row.width, row.height);
    }
    return QSize();
}

int keyOfSize(int width, int height)
{
    const Row* row = rowOfSize(width, height);
    // An unmatched size such as 1000 x 1000 gives 62, the same key as a real 640 x 480.
    return row ? row->key : kDefaultKey;
}

QString resolutionText(int width, int height)
{
    const Row* row = rowOfSize(width, height);
    // For 1280 x 720 this yields "高清1280*720(16:9)".
    return row ? QString::fromUtf8(row->format).arg(width).arg(height) : QString();
}

void recommended(int width, int height, int* frameRate, int* bitrate)
{
    // Both output pointers are written unconditionally, so they must not be null.
    const auto config = rrARTCController::getInstance()->makeVideoEncoderConfig(width, height);
    *frameRate = config.frameRate;
    *bitrate = config.bitrate;
}

void fillBox(QComboBox* box, int liveType, bool whitelisted)
{
    box->clear();
    // A copy, so appending the whitelist key leaves the shared static list unchanged.
    QVector<int> keys = liveTypeKeys(liveType);
    if (whitelisted)
        keys.append(kWhitelistKey);
    for (int key : keys) {
        const int position = keyList().indexOf(key);
        if (position < 0)
            continue;
        const QSize size = sizeOfKey(key);
        const QString label = resolutionText(size.width(), size.height());
        // Stores the position in keyList(), not the row in the box: the first game entry, key 112,
        // carries 2.
        if (!label.isEmpty())
            box->addItem(QIcon(), label, position);
    }
}

int keyOfEntry(const QComboBox* box, int index)
{
    const int position = box->itemData(index, Qt::UserRole).toInt();
    if (position < 0 || position >= keyList().size())
        return -1;
    return keyList().at(position);
}

bool applyToCamera(const QComboBox* box, int fps, int bitrate)
{
    const int key = keyOfEntry(box, box->currentIndex());
    // Returns before the controller is touched, so a position outside the list changes no setting.
    if (key < 0)
        return false;
    const QSize size = sizeOfKey(key);
    rrARTCController* controller = rrARTCController::getInstance();
    controller->setResolution(size.width(), size.height());
    controller->setFPS(fps);
    controller->setBitrate(bitrate);
    return true;
}

} // namespace VideoResolutionPresets
