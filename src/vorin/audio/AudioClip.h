#pragma once
// A mono sound held in memory: float samples in -1..1 at a sample rate. The samples are kept on
// the CPU side (tests and the silent mode read them) and uploaded to an OpenAL buffer the first
// time a source plays the clip on a real device.
#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

namespace vorin {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    // `frequency` in samples per second (8000..192000); samples are clamped to -1..1 on upload.
    static AudioClipPtr Create(std::string name, std::vector<float> samples, int frequency);
    // 16-bit signed PCM, as a sound file would hold it.
    static AudioClipPtr CreatePcm16(std::string name, const std::vector<std::int16_t>& samples, int frequency);
    // A clip that `make` produces the first time anything asks about it, or earlier when a worker
    // calls Prepare: start-up need not wait for sounds nobody plays yet.
    static AudioClipPtr Deferred(std::function<AudioClipPtr()> make);
    // Produces a deferred clip now (from any thread; a second caller waits for the first).
    void Prepare() const;
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const {
        Prepare();
        return name_;
    }
    int frequency() const {
        Prepare();
        return frequency_;
    }
    int channels() const { return 1; }
    // Length in sample frames.
    int samples() const {
        Prepare();
        return static_cast<int>(data_.size());
    }
    // Length in seconds.
    float length() const {
        Prepare();
        return frequency_ > 0 ? static_cast<float>(data_.size()) / frequency_ : 0.0f;
    }
    const std::vector<float>& data() const {
        Prepare();
        return data_;
    }

    // The OpenAL buffer for this clip, uploading it on first use; 0 when no device is open or the
    // upload failed (the clip then plays silently).
    unsigned BufferId();

    // Called by the device before it closes: buffers die with their device.
    static void ReleaseAllBuffers();

private:
    AudioClip(std::string name, std::vector<float> samples, int frequency);
    void ReleaseBuffer();

    // A deferred clip fills these once, under made_.
    mutable std::string name_;
    mutable std::vector<float> data_;
    mutable int frequency_;
    mutable std::function<AudioClipPtr()> make_;
    mutable std::once_flag made_;
    unsigned buffer_ = 0;
    bool uploadFailed_ = false;
};

}  // namespace vorin
