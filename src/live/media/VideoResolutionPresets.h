#pragma once

#include <QSize>
#include <QString>
#include <QVector>

class QComboBox;

// The video resolutions an anchor may pick, shared by the settings widgets.
// A combo entry stores the position of its key in keyList() as user-role data.
namespace VideoResolutionPresets {

constexpr int kDefaultKey = 62;
constexpr int kWhitelistKey = 114;

const QVector<int>& keyList();
// Keys in the order a box lists them: live type 0 beauty live, 1 game live.
const QVector<int>& liveTypeKeys(int liveType);
// Invalid for an unknown key.
QSize sizeOfKey(int key);
// The key of exactly that size, else the default key.
int keyOfSize(int width, int height);
// "标清640*480(4:3)" and so on; empty for a size without a label.
QString resolutionText(int width, int height);
// Recommended frame rate and bit rate (kbps) for a size.
void recommended(int width, int height, int* frameRate, int* bitrate);
// Fills the box for a live type; the whitelist key is appended when allowed.
void fillBox(QComboBox* box, int liveType, bool whitelisted);
// The key of a box entry; -1 when the entry's position is out of the list.
int keyOfEntry(const QComboBox* box, int index);
// Hands the size of the box's current entry, the frame rate and the bit rate
// to the camera's controller; false, handing nothing, when the entry has no key.
bool applyToCamera(const QComboBox* box, int fps, int bitrate);

} // namespace VideoResolutionPresets
