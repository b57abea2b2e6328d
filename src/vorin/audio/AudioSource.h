#pragma once
// A sound emitter on an object: one clip played, looped, paused, stopped, plus any number of
// one-shots layered on top. Settings are public fields the game writes freely (and reads back
// exactly: the dashboard's needle reads an engine loop's pitch); they reach the mixer once per
// frame, when the source also follows its Transform.
#include <memory>
#include <vector>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/AudioVoice.h"
#include "vorin/core/Component.h"

namespace vorin {

class TypeInfo;

class AudioSource final : public Component {
    VORIN_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    float volume = 1.0f;       // 0..1
    float pitch = 1.0f;        // playback rate; 0 (or less) holds the sound silent where it is
    bool loop = false;
    bool mute = false;         // silent, but the clip keeps running
    bool playOnAwake = true;   // plays `clip` whenever the source becomes enabled
    bool ignoreListenerPause = false;  // keeps playing through AudioListener::pause (menu sounds)
    float spatialBlend = 0.0f; // 0 = heard flat (2-D), 1 = placed at the object (3-D)
    float minDistance = 1.0f;  // m: full volume within this distance (3-D)
    float maxDistance = 500.0f;  // m: the fade with distance stops here (3-D)

    AudioSource();
    ~AudioSource() override;

    // Plays `clip` from its start (restarting it if already playing).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause carries on from there.
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever this source plays, at volume x volumeScale. It follows the
    // source's pitch, position and pause but leaves isPlaying alone.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    // The clip is running and not paused (one-shots do not count).
    bool isPlaying() const { return main_.active() && !paused_; }
    bool isPaused() const { return main_.active() && paused_; }
    // Clip playhead in seconds.
    float time() const { return main_.time(); }
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
    // Where the mixer places this source: listener space with OpenAL's axes (x right, y up, -z
    // ahead), metres, scaled by spatialBlend (a 2-D source sits on the listener).
    Vector3 heardPosition() const { return Mix(1.0f).position; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeInfo& t);

    // Once per frame (AudioSystem): push settings and positions of every source, move playheads by
    // `realDt` seconds of real time.
    static void UpdateAll(float realDt);
    // The device is closing: every voice lets go of its OpenAL source.
    static void ReleaseAllVoices();

private:
    void Refresh(float realDt);
    // `placed` false leaves the position at the listener: for voices no device mixes, which need
    // no walk to the object's world position.
    VoiceMix Mix(float volumeScale, bool placed = true) const;

    AudioVoice main_;
    std::vector<std::unique_ptr<AudioVoice>> oneShots_;
    std::vector<float> oneShotScales_;
    bool paused_ = false;
};

}  // namespace vorin
