/*
 * Runs one sound along either of two paths, chosen by whether source_ is nonzero. With a source,
 * OpenAL holds the position and state, so Apply pushes settings and Advance only polls for the
 * end. Without one, Advance counts playhead_ by hand from the loop, pitch and hold that Apply last
 * stored, so Apply has to come first in a frame.
 */
#include "vorin/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "vorin/audio/AudioDevice.h"

namespace vorin {
namespace {

// OpenAL refuses a pitch of 0 or less; a silent voice is paused instead, and the rate sent is kept
// in the range every OpenAL build accepts.
constexpr float kMinAlPitch = 0.001f;
constexpr float kMaxAlPitch = 10.0f;

ALint SourceState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

AudioVoice::~AudioVoice() { DeleteSource(); }

void AudioVoice::DeleteSource() {
    if (source_ == 0) return;
    // With no device there is no context to delete in, so the name is simply forgotten.
    if (AudioDevice::available()) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    source_ = 0;
}

void AudioVoice::Start(AudioClipPtr clip, const VoiceMix& mix) {
    Stop();
    clip_ = std::move(clip);
    if (!clip_) return;
    active_ = true;
    playhead_ = 0.0;
    // The frame that starts a sound does not also move it: the clip's time counts from now.
    skipNextAdvance_ = true;
    const unsigned buffer = clip_->BufferId();
    if (buffer != 0) {
        // Clears any older error, so the check below sees only what alGenSources reports.
        alGetError();
        if (source_ == 0) alGenSources(1, &source_);
        if (alGetError() != AL_NO_ERROR) {
            source_ = 0;  // out of voices: this one runs silently
        } else {
            // Positions arrive already in listener space, so OpenAL must not subtract a listener
            // position again.
            alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        }
    }
    audible_ = false;
    Apply(mix);
}

void AudioVoice::Stop() {
    if (source_ != 0) {
        alSourceStop(source_);
        // Back to AL_INITIAL, the state Apply plays from. A reused source left in AL_STOPPED would
        // never start, and Advance would take the new clip for finished.
        alSourceRewind(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    active_ = false;
    audible_ = false;
    playhead_ = 0.0;
    clip_.reset();
}

void AudioVoice::Apply(const VoiceMix& mix) {
    loop_ = mix.loop;
    pitch_ = std::max(0.0f, mix.pitch);
    const bool audible = Audible(mix);
    if (source_ != 0) {
        alSourcef(source_, AL_GAIN, std::clamp(mix.gain, 0.0f, 1.0f));
        alSourcef(source_, AL_PITCH, std::clamp(pitch_, kMinAlPitch, kMaxAlPitch));
        alSourcei(source_, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
        alSource3f(source_, AL_POSITION, mix.position.x, mix.position.y, mix.position.z);
        alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(0.01f, mix.minDistance));
        alSourcef(source_, AL_MAX_DISTANCE, std::max(mix.minDistance, mix.maxDistance));
        if (active_) {
            const ALint state = SourceState(source_);
            // AL_STOPPED is left out on purpose: playing from it would restart a clip that has
            // just run out, before Advance could notice the end.
            if (audible && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(source_);
            if (!audible && state == AL_PLAYING) alSourcePause(source_);
        }
    }
    audible_ = audible;
}

void AudioVoice::Advance(float realDt) {
    if (!active_) return;
    if (source_ != 0) {
        // A stopped state is only reached after playing: a non-looping clip ran out.
        if (SourceState(source_) == AL_STOPPED) Stop();
        return;
    }
    if (skipNextAdvance_) {
        skipNextAdvance_ = false;
        return;
    }
    if (!audible_) return;
    playhead_ += static_cast<double>(realDt) * pitch_;
    const double length = clip_->length();
    if (playhead_ < length) return;
    // At pitch 2 a 0.016 s frame moves the playhead 0.032 s; a 2 s loop that gets to 2.03 s goes
    // on from 0.03. fmod also copes with a frame longer than the whole loop.
    if (loop_ && length > 0.0) playhead_ = std::fmod(playhead_, length);
    else Stop();
}

void AudioVoice::ReleaseDevice() {
    if (source_ != 0 && active_) {
        // playhead_ is not kept up to date while a source exists, so the offset must be read
        // before the source goes; silent counting then continues from there.
        ALfloat offset = 0.0f;
        alGetSourcef(source_, AL_SEC_OFFSET, &offset);
        playhead_ = offset;
    }
    DeleteSource();
}

float AudioVoice::time() const {
    if (!active_) return 0.0f;
    if (source_ != 0) {
        ALfloat offset = 0.0f;
        alGetSourcef(source_, AL_SEC_OFFSET, &offset);
        return offset;
    }
    return static_cast<float>(playhead_);
}

}  // namespace vorin
