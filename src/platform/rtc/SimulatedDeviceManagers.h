// The device managers and the parameter interface that the simulated engine
// hands out (IRtcEngine::queryInterface). Each works on the engine's state and
// deletes itself on release.
#pragma once

#include "rtc/IRtcEngine.h"

namespace agora::rtc {

class SimulatedRtcEngine;

IAudioDeviceManager* makeSimulatedAudioDeviceManager(SimulatedRtcEngine* engine);
IVideoDeviceManager* makeSimulatedVideoDeviceManager(SimulatedRtcEngine* engine);
IRtcEngineParameter* makeSimulatedParameterInterface(SimulatedRtcEngine* engine);

} // namespace agora::rtc
