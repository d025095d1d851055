// One raw video frame as the engine's video sink hands it on. The record never
// owns the pixels: data is valid only while the delivering call runs.
#pragma once

#include <QMetaType>
#include <cstdint>

struct TRTCVideoFrame
{
    int bufferType = 1; // 1: raw pixel data in memory
    int pixelFormat = 0; // 4: four bytes per pixel, 1: planar I420, 0: not set
    const unsigned char* data = nullptr;
    uint32_t length = 0;
    uint32_t width = 640;
    uint32_t height = 360;
    int32_t timestamp = 0;
};

Q_DECLARE_METATYPE(TRTCVideoFrame)
