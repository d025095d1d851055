// The decoded frames of animations, shared by every Flash view of the process.
//
// A frame file is decoded once per version: the key is the file's absolute
// path with its modification time and size (and, for raw pixels, the size the
// description gives), so a file changed on disk is decoded again, while views
// that play the same package share one copy of the pixels. The pictures'
// sizes, read when an animation is loaded and checked, are kept the same way.
//
// The decoded pixels are bounded by a budget in bytes; past it the least
// recently used frames go first. Frames nobody asked for during the idle time
// (two minutes) are let go as well, and their memory handed back to the
// system: a long live plays many animations, each seldom twice in a row, and
// a full budget of frames no view shows is memory the host pays for nothing.
// Frames still on show in a view stay alive in that view (QImage shares its
// pixels) until it lets them go. Every call may come from any thread.
#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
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
    static constexpr int kDefaultIdleReleaseMs = 120000;
    // Frames that turn idle within this time of each other go in one pass
    // (at most an eighth of the idle time).
    static constexpr int kReleaseBatchMs = 10000;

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

    // How long a frame stays once nobody asks for it.
    void setIdleReleaseMs(int ms);
    int idleReleaseMs() const;
    // Lets go of the frames idle for the idle time or longer; how many went.
    // Runs by itself (on the application's thread) while frames are kept.
    int releaseIdle();

private:
    FlashFrameCache();
    // Under the lock: a release after the idle time, unless one is waiting.
    void scheduleRelease();

    mutable QMutex m_mutex;
    QCache<QString, QImage> m_images;
    QCache<QString, QSize> m_sizes;
    quint64 m_decodes = 0;
    QElapsedTimer m_clock;
    QHash<QString, qint64> m_lastUse; // frame key -> m_clock's ms at its last use
    int m_idleReleaseMs = kDefaultIdleReleaseMs;
    bool m_releaseScheduled = false;
    quint64 m_releaseGeneration = 0; // the release that counts; older ones do nothing
};

} // namespace kestra
