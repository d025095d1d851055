// The decoded frames of animations, shared by every Flash view of the process.
//
// A frame file is decoded once per version: the key is the file's absolute
// path with its modification time and size (and, for raw pixels, the size the
// description gives), so a file changed on disk is decoded again, while views
// that play the same package share one copy of the pixels. The pictures'
// sizes, read when an animation is loaded and checked, are kept the same way.
//
// The decoded pixels are bounded by a budget in bytes; past it the least
// recently used frames go first. Frames still on show in a view stay alive in
// that view (QImage shares its pixels) until it lets them go. Every call may
// come from any thread.
#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

namespace kestra {

struct FlashFrame;

class FlashFrameCache
{
public:
    static constexpr int kDefaultBudgetBytes = 64 * 1024 * 1024;
    static constexpr int kMaxSizeEntries = 20000;

    static FlashFrameCache& instance();

    // The frame's pixels at its own size; a null image (and the error) when
    // the file can't be read or doesn't hold what the description says.
    QImage image(const FlashFrame& frame, QString* error);
    // The size of a picture file; invalid when it isn't a readable picture.
    QSize pictureSize(const QString& path);

    void setBudgetBytes(int bytes);
    int budgetBytes() const;
    int usedBytes() const;
    // How many frames were decoded from their files so far.
    quint64 decodeCount() const;
    void clear();

private:
    FlashFrameCache();

    mutable QMutex m_mutex;
    QCache<QString, QImage> m_images;
    QCache<QString, QSize> m_sizes;
    quint64 m_decodes = 0;
};

} // namespace kestra
