// The picture of the simulated camera: colour bars, a disc that crosses the
// picture once every two seconds, a label and the time of day, drawn into the
// pixel layouts a video sink takes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace agora::rtc {

class RtcTestPattern
{
public:
    explicit RtcTestPattern(const QString& label);

    // Draws the frame for the given moment (milliseconds since the epoch) at
    // the given size into an RGBA image (bytes R, G, B, A).
    QImage render(int width, int height, qint64 nowMs, int frameNumber);

    // Four bytes per pixel in the order A, B, G, R, rows without padding.
    static QByteArray toAbgr(const QImage& rgba);
    // Planar I420: luma, then U and V at half width and height (BT.601, limited range).
    static QByteArray toI420(const QImage& rgba);

    // Where the moving disc's left edge is at that moment, for a picture of that width.
    static int markX(int width, qint64 nowMs);

private:
    void prepareBackground(int width, int height);

    QString m_label;
    QImage m_background;
};

} // namespace agora::rtc
