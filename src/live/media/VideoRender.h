#pragma once

#include "rtc/TRTCVideoFrame.h"

#include <QImage>
#include <QMutex>
#include <QString>
#include <QWidget>

#include <atomic>

class QPainter;
class rBanMask;

// Storage of one frame: room for 1920 x 1080 pixels of four bytes.
struct VideoFrameSlot
{
    static constexpr int kCapacity = 8780800;
    unsigned char* data = nullptr; // kCapacity bytes, owned by the buffer
    int width = 0;
    int height = 0;
    int length = 0; // valid bytes in data; 0: no frame
    quint64 serial = 0; // which frame the slot holds: each write gets the next
};

// Double buffer between the engine's video thread (writer) and the GUI
// thread (reader). The writer copies each frame into the ready slot under the
// lock, so that slot always holds the newest whole frame; the reader swaps it
// with its own slot when it holds a frame not taken yet, and paints its own
// slot outside the lock, which the writer never touches. A writer with no
// reader keeps writing into the same slot.
class VideoFrameBuffer
{
public:
    // Reserves the two slots once, on the heap.
    VideoFrameBuffer();
    ~VideoFrameBuffer();
    VideoFrameBuffer(const VideoFrameBuffer&) = delete;
    VideoFrameBuffer& operator=(const VideoFrameBuffer&) = delete;

    // Copies a frame as it came. False when refused.
    bool writeFrame(const unsigned char* data, unsigned length, int width, int height);
    // The slot to paint: the newest frame written; stays valid until the next
    // readFrame or clear.
    const VideoFrameSlot& readFrame();
    void clear();

    // The serial of the last frame written; 0 when none since the last clear.
    quint64 lastSerial() const;

private:
    VideoFrameSlot m_blank;
    VideoFrameSlot m_slots[2];
    unsigned char* m_storage = nullptr;
    int m_dirty[2] = {}; // bytes of each slot that may be non-zero
    int m_readyIndex = 0; // the writer's slot: the newest frame written
    int m_readIndex = 1; // the reader's slot
    bool m_readyFresh = false; // the ready slot holds a frame the reader has not taken
    bool m_readTaken = false; // the reader's slot holds a frame
    quint64 m_serial = 0;
    quint64 m_lastSerial = 0;
    mutable QMutex m_mutex;
};

// Shows one user's live video: frames arrive on the engine's thread, are
// copied into the view's own frame buffer and painted on the GUI thread,
// scaled to the view's height and centred on black. A mask covers the
// picture while the shown user's picture is banned.
//
// Each frame taken asks the GUI thread for one repaint; while a request is
// on its way, later frames ride on it, and the repaint shows the newest. A
// frame is converted and scaled once, and the view paints every pixel of its
// rectangle, so nothing beneath it is repainted with it. (Repainting the live
// window beneath the video for every frame kept the GUI thread busy enough to
// hold up the web engine's work there.)
class VideoRender : public QWidget
{
    Q_OBJECT

public:
    explicit VideoRender(QWidget* parent = nullptr);
    ~VideoRender() override;

    // Binds the view to a user; the buffer is kept.
    void startRender(const QString& userId);
    // Unbinds the view, empties the buffer, shows the background only.
    void stopRender();
    bool isStopped() const;
    // A copy of the bound user id taken under the lock; empty when stopped.
    QString getUserId() const;

    // Takes one frame (any thread). False when the frame is dropped: another
    // user, another buffer kind, a length that does not fit its format or the
    // buffer, or no data.
    bool renderFrame(const QString& userId, const TRTCVideoFrame& frame);

    // A mask ban announced for a user: masks the picture when it is the shown
    // user and not the signed-in one.
    void onMaskBanInfo(QString userId, int maskTime);

    // Tests read the buffer's state and the mask through these.
    VideoFrameBuffer& frameBuffer() { return m_frameBuffer; }
    rBanMask* banMask() const { return m_banMask; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintBackground(QPainter& painter);

private:
    mutable QMutex m_userMutex; // guards m_userId and m_bStopped
    bool m_bStopped = true;
    QString m_userId;
    VideoFrameBuffer m_frameBuffer;
    std::atomic<bool> m_repaintAsked { false }; // a repaint request is on its way to the GUI thread
    quint64 m_paintedSerial = 0; // the frame last painted
    QImage m_picture; // that frame in the painter's pixel layout
    QImage m_scaled; // that picture scaled to the view's height; null when it is as high
    QSize m_scaledFor; // the view's size m_scaled was made for
    rBanMask* m_banMask = nullptr;
};
