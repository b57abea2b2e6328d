#include "vorin/audio/AudioSource.h"

#include <algorithm>

#include "vorin/audio/AudioListener.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"

namespace vorin {
namespace {

std::vector<AudioSource*>& AllSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

// A crowd of one-shots (footsteps on a long walk with a stuck pitch of 0) must not grow without end.
constexpr size_t kMaxOneShotsPerSource = 16;

}  // namespace

AudioSource::AudioSource() { AllSources().push_back(this); }

AudioSource::~AudioSource() {
    auto& all = AllSources();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

VoiceMix AudioSource::Mix(float volumeScale, bool placed) const {
    VoiceMix mix;
    mix.gain = mute ? 0.0f : Mathf::Clamp01(volume) * std::max(0.0f, volumeScale);
    mix.pitch = pitch;
    mix.loop = loop;
    mix.held = paused_ || (AudioListener::pause && !ignoreListenerPause);
    mix.minDistance = minDistance;
    mix.maxDistance = maxDistance;
    const float blend = Mathf::Clamp01(spatialBlend);
    if (blend > 0.0f && placed) {
        // Listener space with OpenAL's axes: our +Z ahead is OpenAL's -Z. A partly 3-D source sits
        // proportionally closer to the listener, so it both centres and fades less.
        const Vector3 offset = transform()->position() - AudioListener::HearingPosition();
        const Vector3 local = Quaternion::Inverse(AudioListener::HearingRotation()) * offset;
        mix.position = Vector3(local.x, local.y, -local.z) * blend;
    }
    return mix;
}

void AudioSource::Play() {
    paused_ = false;
    // A disabled source, or one on an inactive object, cannot be heard, as with any component.
    if (!clip || !isActiveAndEnabled()) {
        main_.Stop();
        return;
    }
    main_.Start(clip, Mix(1.0f));
}

void AudioSource::Stop() {
    paused_ = false;
    main_.Stop();
    oneShots_.clear();
    oneShotScales_.clear();
}

void AudioSource::Pause() {
    if (!main_.active() && oneShots_.empty()) return;
    paused_ = true;
    main_.Apply(Mix(1.0f));
    for (size_t i = 0; i < oneShots_.size(); ++i) oneShots_[i]->Apply(Mix(oneShotScales_[i]));
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    main_.Apply(Mix(1.0f));
    for (size_t i = 0; i < oneShots_.size(); ++i) oneShots_[i]->Apply(Mix(oneShotScales_[i]));
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    if (oneShots_.size() >= kMaxOneShotsPerSource) {
        oneShots_.erase(oneShots_.begin());
        oneShotScales_.erase(oneShotScales_.begin());
    }
    VoiceMix mix = Mix(volumeScale);
    mix.loop = false;
    auto voice = std::make_unique<AudioVoice>();
    voice->Start(std::move(oneShot), mix);
    oneShots_.push_back(std::move(voice));
    oneShotScales_.push_back(volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Refresh(float realDt) {
    // Swapping the clip under a playing source stops it; the new clip starts with the next Play.
    if (main_.active() && main_.clip() != clip) main_.Stop();
    if (main_.active()) {
        main_.Apply(Mix(1.0f, main_.mixedByDevice()));
        main_.Advance(realDt);
        if (!main_.active()) paused_ = false;
    }
    for (size_t i = 0; i < oneShots_.size();) {
        VoiceMix mix = Mix(oneShotScales_[i], oneShots_[i]->mixedByDevice());
        mix.loop = false;
        oneShots_[i]->Apply(mix);
        oneShots_[i]->Advance(realDt);
        if (oneShots_[i]->active()) {
            ++i;
        } else {
            oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
            oneShotScales_.erase(oneShotScales_.begin() + static_cast<long>(i));
        }
    }
}

void AudioSource::UpdateAll(float realDt) {
    for (AudioSource* s : AllSources()) s->Refresh(realDt);
}

void AudioSource::ReleaseAllVoices() {
    for (AudioSource* s : AllSources()) {
        s->main_.ReleaseDevice();
        for (auto& v : s->oneShots_) v->ReleaseDevice();
    }
}

void AudioSource::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, AudioSource, volume, pitch, loop, mute, playOnAwake, ignoreListenerPause, spatialBlend,
                                 minDistance, maxDistance);
    t.Property("isPlaying", &AudioSource::isPlaying);
    t.Property("time", &AudioSource::time);
    VORIN_METHODS(t, AudioSource, Play, Stop, Pause, UnPause);
}

}  // namespace vorin
