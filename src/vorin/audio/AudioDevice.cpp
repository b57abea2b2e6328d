#include "vorin/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Log.h"

namespace vorin {

bool AudioDevice::Open(bool silent) {
    if (opened_) return available();
    opened_ = true;
    if (silent) {
        if (!toldSilent_) Log::Info("Sound is off for this run; the game runs without sound.");
        toldSilent_ = true;
        return false;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        if (!toldSilent_) Log::Warning("No audio device; the game runs without sound.");
        toldSilent_ = true;
        return false;
    }
    device_ = device;
    context_ = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "audio device";
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // Sources are placed relative to the listener by the engine, so OpenAL's listener stays at the
    // origin facing its default -Z; distance fading follows 1/distance between min and max.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    Log::Info("Sound plays through \"" + deviceName_ + "\".");
    return true;
}

void AudioDevice::Close() {
    if (!opened_) return;
    if (device_ != nullptr) {
        // Voices first: a buffer still queued on a source cannot be deleted.
        AudioSource::ReleaseAllVoices();
        AudioClip::ReleaseAllBuffers();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
        alcCloseDevice(static_cast<ALCdevice*>(device_));
    }
    device_ = nullptr;
    context_ = nullptr;
    floatBuffers_ = false;
    deviceName_.clear();
    opened_ = false;
}

}  // namespace vorin
