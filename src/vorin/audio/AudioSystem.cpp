/*
 * Ties sound to the application's life: Init opens the device and hooks a pass onto the end of
 * each frame, which sets the master gain and then refreshes the sources, and Shutdown removes that
 * hook before it closes the device.
 */
#include "vorin/audio/AudioSystem.h"

#include <AL/al.h>

#include "vorin/audio/AudioDevice.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

namespace vorin {

bool AudioSystem::Init(bool silent) {
    const bool heard = AudioDevice::Open(silent);
    // A second hook would advance silent playheads twice per frame.
    if (hookId_ == 0) {
        // End of frame: after LateUpdate (cameras) and after this frame's destroys.
        hookId_ = World::Get().AddHook(World::Phase::EndFrame, [] { Update(Time::unscaledDeltaTime()); });
    }
    return heard;
}

void AudioSystem::Shutdown() {
    if (hookId_ != 0) World::Get().RemoveHook(hookId_);
    hookId_ = 0;
    AudioDevice::Close();
}

void AudioSystem::Update(float realDt) {
    if (AudioDevice::available()) alListenerf(AL_GAIN, Mathf::Clamp01(AudioListener::volume));
    AudioSource::UpdateAll(realDt);
}

}  // namespace vorin
