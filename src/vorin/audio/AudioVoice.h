#pragma once
// One playing sound: a clip, a playhead and, when a device is open, the OpenAL source that mixes
// it. Without a device the playhead is advanced by hand at the requested pitch, so "is it still
// playing" reads the same with and without sound. AudioSource owns one voice for its clip and one
// per one-shot.
#include "vorin/audio/AudioClip.h"
#include "vorin/core/Vector.h"

namespace vorin {

struct VoiceMix {
    float gain = 1.0f;   // 0..1, after mute
    float pitch = 1.0f;  // playback rate; <= 0 holds the voice silent where it is
    bool loop = false;
    bool held = false;   // paused by the user or the listener
    Vector3 position;    // listener space, OpenAL axes (x right, y up, -z ahead), metres
    float minDistance = 1.0f;    // m: full volume inside
    float maxDistance = 500.0f;  // m: no further fading beyond
};

class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Starts `clip` from its beginning with `mix` (held voices wait, unstarted, until released).
    void Start(AudioClipPtr clip, const VoiceMix& mix);
    void Stop();
    // Pushes volume, pitch, loop, position and the hold state.
    void Apply(const VoiceMix& mix);
    // Moves the playhead by `realDt` seconds (silent mode) or reads the device's state, and notices
    // a non-looping clip reaching its end.
    void Advance(float realDt);
    // Drops the OpenAL source (the device is closing); the voice carries on silently.
    void ReleaseDevice();

    // Started and not yet finished or stopped (held voices count).
    bool active() const { return active_; }
    const AudioClipPtr& clip() const { return clip_; }
    // Mixed by the device (OpenAL), so its gain, distances and position are heard; without one
    // only the pitch, loop and hold matter.
    bool mixedByDevice() const { return source_ != 0; }
    // Playhead in seconds from the clip's start.
    float time() const;

private:
    bool Audible(const VoiceMix& mix) const { return !mix.held && mix.pitch > 0.0f; }
    void DeleteSource();

    AudioClipPtr clip_;
    unsigned source_ = 0;  // OpenAL source name, 0 without a device
    bool active_ = false;
    bool audible_ = false;
    bool loop_ = false;
    float pitch_ = 1.0f;
    bool skipNextAdvance_ = false;
    double playhead_ = 0.0;  // s, silent mode
};

}  // namespace vorin
