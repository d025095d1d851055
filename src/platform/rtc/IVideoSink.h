// A receiver of raw video frames that the client registers with the engine
// for one user (IRtcEngine::setLocalVideoRenderer, setRemoteVideoRenderer).
#pragma once

#include "rtc/RtcTypes.h"

namespace agora::rtc {

class IVideoSink
{
public:
    virtual ~IVideoSink() = default;

    // Called on the registering thread when the sink is registered; a false
    // answer refuses the registration.
    virtual bool initialize() = 0;
    virtual bool start() = 0;
    // Called when the sink is replaced or removed; no frame follows.
    virtual void stop() = 0;
    virtual void dispose() = 0;

    // What the sink takes: VideoBufferRawData, and VideoPixelAbgr or
    // VideoPixelI420. Asked before every frame.
    virtual int bufferType() = 0;
    virtual int pixelFormat() = 0;

    // One frame, on the engine's thread. data holds width x height pixels in
    // the sink's pixel format and is valid only until the call returns; copy
    // what you keep. timestampMs is the frame's capture time in milliseconds
    // (wrapping 32-bit).
    virtual void deliverFrame(const unsigned char* data, int width, int height, int timestampMs) = 0;
};

} // namespace agora::rtc
