/*
 * Makes mono clips from samples or from a deferred maker, and manages the OpenAL buffer each one
 * may own. Anything that needs the content goes through Prepare first, which runs the maker at
 * most once to completion. BufferId uploads on demand and enters the clip in a shared list;
 * ReleaseBuffer takes it out again, on destruction or when the device closes.
 */
#include "vorin/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vorin/audio/AudioDevice.h"
#include "vorin/core/Log.h"

namespace vorin {
namespace {

// Clips that currently hold an OpenAL buffer, so closing the device can free them first.
std::vector<AudioClip*>& LiveClips() {
    static std::vector<AudioClip*> clips;
    return clips;
}

constexpr int kMinFrequency = 8000;    // Hz
constexpr int kMaxFrequency = 192000;  // Hz

}  // namespace

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    if (frequency < kMinFrequency || frequency > kMaxFrequency) {
        Log::Warning("Audio clip \"" + name + "\" has a sample rate of " + std::to_string(frequency) +
                     " Hz; clips use 8000 to 192000 Hz, so it was made at 44100 Hz.");
        frequency = 44100;
    }
    // A NaN would pass through the clamp at upload, so non-finite samples become silence here.
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.0f;
    }
    return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), frequency));
}

AudioClipPtr AudioClip::CreatePcm16(std::string name, const std::vector<std::int16_t>& samples, int frequency) {
    std::vector<float> data(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
    for (size_t i = 0; i < samples.size(); ++i) data[i] = samples[i] / 32768.0f;
    return Create(std::move(name), std::move(data), frequency);
}

AudioClipPtr AudioClip::Deferred(std::function<AudioClipPtr()> make) {
    AudioClipPtr clip(new AudioClip({}, {}, 44100));
    clip->make_ = std::move(make);
    return clip;
}

void AudioClip::Prepare() const {
    // Concurrent callers block until the first is done. If the maker throws, the flag stays unset
    // and the next call tries again.
    std::call_once(made_, [this] {
        if (!make_) return;
        AudioClipPtr made = make_();
        // Dropping the maker frees whatever it captured.
        make_ = nullptr;
        // With no result the clip stays empty and unnamed at 44100 Hz, and BufferId returns 0 for
        // it.
        if (!made) return;
        name_ = std::move(made->name_);
        data_ = std::move(made->data_);
        frequency_ = made->frequency_;
    });
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), frequency_(frequency) {}

AudioClip::~AudioClip() { ReleaseBuffer(); }

unsigned AudioClip::BufferId() {
    Prepare();
    // The failure flag keeps a clip that could not be uploaded from retrying and logging on every
    // call.
    if (buffer_ != 0 || uploadFailed_ || !AudioDevice::available() || data_.empty()) return buffer_;
    // Clears an error left by earlier calls, so that the check below reports only this one.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        uploadFailed_ = true;
        Log::Warning("Audio clip \"" + name_ + "\" could not get a sound buffer; it plays silently.");
        return 0;
    }
    const auto bytes = [](size_t count, size_t size) { return static_cast<ALsizei>(count * size); };
    if (AudioDevice::floatBuffers()) {
        // The clamp works on a copy, so data() keeps returning the samples as given.
        std::vector<float> clamped(data_.size());
        std::transform(data_.begin(), data_.end(), clamped.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
        alBufferData(id, AL_FORMAT_MONO_FLOAT32, clamped.data(), bytes(clamped.size(), sizeof(float)), frequency_);
    } else {
        std::vector<std::int16_t> pcm(data_.size());
        for (size_t i = 0; i < data_.size(); ++i) {
            // Scaling by 32767 keeps full level within 16 bits: 1.0 becomes 32767, where 32768
            // would overflow, and 0.5 becomes 16384.
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(data_[i], -1.0f, 1.0f) * 32767.0f));
        }
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), bytes(pcm.size(), sizeof(std::int16_t)), frequency_);
    }
    if (alGetError() != AL_NO_ERROR) {
        // The buffer name was already generated and is not yet in buffer_, so nothing else would
        // free it.
        alDeleteBuffers(1, &id);
        uploadFailed_ = true;
        Log::Warning("Audio clip \"" + name_ + "\" could not be uploaded; it plays silently.");
        return 0;
    }
    buffer_ = id;
    LiveClips().push_back(this);
    return buffer_;
}

void AudioClip::ReleaseBuffer() {
    if (buffer_ == 0) return;
    auto& live = LiveClips();
    // The clip leaves the list even without a device, since the destructor comes through here and
    // the list holds plain pointers.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (AudioDevice::available()) alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
}

void AudioClip::ReleaseAllBuffers() {
    // Copy: ReleaseBuffer edits the list.
    const std::vector<AudioClip*> live = LiveClips();
    for (AudioClip* clip : live) {
        clip->ReleaseBuffer();
        clip->uploadFailed_ = false;  // a later device may take it
    }
}

}  // namespace vorin
