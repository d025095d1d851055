#include "live/media/VideoRender.h"

#include <QDebug>
#include <QImage>
#include <QMutexLocker>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "rnetwork/RGlobalConfig.h"
#include "room/settings/rBanManager.h"
#include "room/settings/rBanMask.h"

#include <cstring>
#ifdef __SSE2__
#include <immintrin.h>
#endif
#include <new>

namespace {

// From this size on a frame is written around the caches: it is painted only
// at the next repaint tick, long after it would have left them, and a store
// that skips the caches does not read the slot's old bytes first. (Written
// through the caches, a full-HD frame moved half as many bytes again as a
// plain copy of it.)
constexpr size_t kStreamFrom = size_t(1) << 20;

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define PELTRA_FRAME_AVX2 1
// Reverses each four-byte group of whole 64-byte blocks with one byte shuffle
// per 32 bytes, storing around the caches; to is 32-byte aligned. Returns the
// bytes done.
__attribute__((target("avx2"))) size_t streamReversedAvx2(unsigned char* to, const unsigned char* from, size_t whole)
{
    const __m256i order = _mm256_setr_epi8(
        3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    size_t offset = 0;
    for (; offset + 64 <= whole; offset += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + offset));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + offset + 32));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(to + offset), _mm256_shuffle_epi8(a, order));
        _mm256_stream_si256(reinterpret_cast<__m256i*>(to + offset + 32), _mm256_shuffle_epi8(b, order));
    }
    return offset;
}

bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Copies length bytes, reversing each four-byte group (A, B, G, R to R, G, B,
// A). A partial last group is reversed together with the zero bytes that
// would follow it; the copy then covers length rounded up to four bytes.
void copyReversed(unsigned char* to, const unsigned char* from, size_t length)
{
    const size_t whole = length / 4 * 4;
    size_t offset = 0;
#ifdef __SSE2__
    // Swaps the bytes of each 16-bit half, then the halves of each group.
    const auto reverse = [](__m128i v) {
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
        return _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    };
    if (length >= kStreamFrom && (reinterpret_cast<quintptr>(to) & 31) == 0) {
#ifdef PELTRA_FRAME_AVX2
        if (hasAvx2())
            offset = streamReversedAvx2(to, from, whole);
#endif
        for (; offset + 64 <= whole; offset += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + offset));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + offset + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + offset + 32));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + offset + 48));
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + offset), reverse(a));
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + offset + 16), reverse(b));
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + offset + 32), reverse(c));
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + offset + 48), reverse(d));
        }
        // The streamed stores are complete before the slot is handed over.
        _mm_sfence();
    }
    for (; offset + 16 <= whole; offset += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + offset));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + offset), reverse(v));
    }
#endif
    for (; offset < whole; offset += 4) {
        to[offset] = from[offset + 3];
        to[offset + 1] = from[offset + 2];
        to[offset + 2] = from[offset + 1];
        to[offset + 3] = from[offset];
    }
    if (whole < length) {
        unsigned char group[4] = {};
        std::memcpy(group, from + whole, length - whole);
        to[whole] = group[3];
        to[whole + 1] = group[2];
        to[whole + 2] = group[1];
        to[whole + 3] = group[0];
    }
}

} // namespace

VideoFrameBuffer::VideoFrameBuffer()
    // Aligned for the wide stores of a large frame.
    : m_storage(new (std::align_val_t(64)) unsigned char[3 * size_t(VideoFrameSlot::kCapacity)])
{
    for (int i = 0; i < 3; ++i) {
        m_slots[i].data = m_storage + size_t(i) * size_t(VideoFrameSlot::kCapacity);
        m_dirty[i] = VideoFrameSlot::kCapacity;
    }
    clear();
}

VideoFrameBuffer::~VideoFrameBuffer()
{
    ::operator delete[](m_storage, std::align_val_t(64));
}

bool VideoFrameBuffer::writeFrame(const unsigned char* data, unsigned length, int width, int height)
{
    if (!data)
        return false;
    if (length == 0 || length >= unsigned(VideoFrameSlot::kCapacity)) {
        qInfo() << "视频长度错误" << length;
        return false;
    }
    QMutexLocker lock(&m_mutex);
    VideoFrameSlot& slot = m_slots[m_writeIndex];
    slot.width = 0;
    slot.height = 0;
    slot.length = 0;
    // One pass: the reversed copy, then zeros where an earlier, longer frame
    // left bytes, so the slot ends as a full clear before the copy would.
    copyReversed(slot.data, data, length);
    const int covered = int((length + 3) / 4 * 4);
    if (m_dirty[m_writeIndex] > covered)
        std::memset(slot.data + covered, 0, size_t(m_dirty[m_writeIndex] - covered));
    m_dirty[m_writeIndex] = covered;
    slot.width = width;
    slot.height = height;
    slot.length = int(length);
    slot.serial = ++m_serial;
    m_lastSerial = slot.serial;
    const int next = (m_writeIndex + 1) % 3;
    if (next != m_readIndex)
        m_writeIndex = next;
    return true;
}

const VideoFrameSlot& VideoFrameBuffer::readFrame()
{
    QMutexLocker lock(&m_mutex);
    const int next = (m_readIndex + 1) % 3;
    if (next != m_writeIndex)
        m_readIndex = next;
    if (m_readIndex >= 0 && m_readIndex < 3)
        return m_slots[m_readIndex];
    return m_blank;
}

void VideoFrameBuffer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_writeIndex = 0;
    m_readIndex = -1;
    m_lastSerial = 0;
    // Serials keep counting: a frame written after the clear is never taken
    // for one painted before it.
    for (int i = 0; i < 3; ++i) {
        VideoFrameSlot& slot = m_slots[i];
        slot.width = 0;
        slot.height = 0;
        slot.length = 0;
        slot.serial = 0;
        std::memset(slot.data, 0, size_t(m_dirty[i]));
        m_dirty[i] = 0;
    }
}

quint64 VideoFrameBuffer::lastSerial() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastSerial;
}

int VideoFrameBuffer::writeIndex() const
{
    QMutexLocker lock(&m_mutex);
    return m_writeIndex;
}

int VideoFrameBuffer::readIndex() const
{
    QMutexLocker lock(&m_mutex);
    return m_readIndex;
}

VideoRender::VideoRender(QWidget* parent)
    : QWidget(parent)
{
    m_repaintTimer.setInterval(kRepaintIntervalMs);
    m_repaintTimer.setTimerType(Qt::PreciseTimer);
    m_repaintTimer.setSingleShot(false);
    // A repaint only for a frame not painted yet.
    connect(&m_repaintTimer, &QTimer::timeout, this, [this] {
        if (m_frameBuffer.lastSerial() != m_paintedSerial)
            update();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_banMask = new rBanMask(this);
    layout->addWidget(m_banMask);
    connect(rBanManager::getInstance(), &rBanManager::sigMaskBanInfo, this, &VideoRender::onMaskBanInfo);
    m_banMask->hideMask();
}

void VideoRender::onMaskBanInfo(QString userId, int maskTime)
{
    if (userId.isEmpty())
        return;
    const QString signedIn = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (userId == getUserId() && userId != signedIn)
        m_banMask->showMask(userId, maskTime);
}

VideoRender::~VideoRender() = default;

void VideoRender::startRender(const QString& userId)
{
    {
        QMutexLocker lock(&m_userMutex);
        m_userId = userId;
        m_bStopped = false;
    }
    m_repaintTimer.start();
    // Bound to a user, the view paints all of itself (black around the picture).
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_banMask->hideMask();
}

void VideoRender::stopRender()
{
    m_repaintTimer.stop();
    {
        QMutexLocker lock(&m_userMutex);
        m_userId.clear();
        m_bStopped = true;
    }
    m_frameBuffer.clear();
    m_scaled = QImage();
    m_paintedSerial = 0;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
    m_banMask->hideMask();
}

bool VideoRender::isStopped() const
{
    QMutexLocker lock(&m_userMutex);
    return m_bStopped;
}

QString VideoRender::getUserId() const
{
    QMutexLocker lock(&m_userMutex);
    return m_userId;
}

bool VideoRender::renderFrame(const QString& userId, const TRTCVideoFrame& frame)
{
    if (userId.isEmpty())
        return false;
    if (frame.bufferType != 1 || !frame.data)
        return false;
    if (frame.pixelFormat == 4 || frame.pixelFormat == 1) {
        // In 64 bits: a size whose byte count wraps in 32 bits never matches.
        const qint64 pixels = qint64(frame.width) * qint64(frame.height);
        const qint64 expected = frame.pixelFormat == 4 ? pixels * 4 : (pixels * 3) / 2;
        if (qint64(frame.length) != expected) {
            qInfo() << "视频数据与格式不符" << frame.pixelFormat << frame.length << frame.width << frame.height;
            return false;
        }
    }
    {
        // The bound user is compared under the lock and the lock is held
        // through the copy, so a rebind on the GUI thread cannot slip between
        // the check and the write: a frame of the previous user is either
        // written before the rebind or dropped.
        QMutexLocker lock(&m_userMutex);
        if (userId != m_userId)
            return false;
        if (!m_frameBuffer.writeFrame(frame.data, frame.length, int(frame.width), int(frame.height)))
            return false;
    }
    // The repaint timer shows it.
    return true;
}

void VideoRender::paintBackground(QPainter& painter)
{
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void VideoRender::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isStopped()) {
        paintBackground(painter);
        return;
    }
    const VideoFrameSlot& slot = m_frameBuffer.readFrame();
    // The picture is read as four bytes per pixel; a frame whose pixels would
    // not fit that reading (I420 or an unchecked format) is not painted.
    const qint64 needed = qint64(slot.width) * slot.height * 4;
    if (slot.length == 0 || slot.width <= 0 || slot.height <= 0 || needed > slot.length) {
        painter.fillRect(rect(), Qt::black);
        paintBackground(painter);
        return;
    }
    if (slot.serial != m_paintedSerial || size() != m_scaledFor || m_scaled.isNull()) {
        const QImage image(slot.data, slot.width, slot.height, slot.width * 4, QImage::Format_RGBA8888);
        // Converted once to the format the painter draws fastest.
        m_scaled = image.scaledToHeight(height(), Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        m_scaledFor = size();
        m_paintedSerial = slot.serial;
    }
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, m_scaled.size(), rect());
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(target.topLeft(), m_scaled);
}
