/*
 * Hearing follows a list of enabled listeners kept in the order they were enabled: the last entry
 * is the one heard from, and when it is disabled or destroyed the one before it takes over.
 */
#include "vorin/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "vorin/core/Transform.h"

namespace vorin {
namespace {

std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

void Forget(AudioListener* l) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), l), list.end());
}

}  // namespace

AudioListener* AudioListener::current() { return Enabled().empty() ? nullptr : Enabled().back(); }

Vector3 AudioListener::HearingPosition() {
    AudioListener* l = current();
    return l ? l->transform()->position() : Vector3::zero();
}

Quaternion AudioListener::HearingRotation() {
    AudioListener* l = current();
    return l ? l->transform()->rotation() : Quaternion::identity();
}

void AudioListener::OnEnable() {
    // Removing first keeps a listener from being listed twice; enabling it again moves it to the
    // back.
    Forget(this);
    Enabled().push_back(this);
}

void AudioListener::OnDisable() { Forget(this); }

AudioListener::~AudioListener() { Forget(this); }

}  // namespace vorin
