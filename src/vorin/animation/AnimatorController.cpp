/*
 * Holds parameters, states and transitions, and drives a ClipPlayer from them. The setters only
 * store values; Update reads them, takes the first transition that applies, picks the motion of a
 * blending state again, sets the playback rates and advances the clips. States are addressed by
 * index, and motionNames_ runs parallel to states_. The link to the player is by name: a state's
 * own name for its clip, name#i for its motions. States have to be added before the transitions
 * that lead to them.
 */
#include "vorin/animation/AnimatorController.h"

#include <cmath>
#include <string>

#include "vorin/core/Mathf.h"

namespace vorin {

void AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
    parameters_[name] = {type, std::isfinite(defaultValue) ? defaultValue : 0.0f, 0.0f};
}

int AnimatorController::AddState(AnimatorStateInfo state) {
    const std::string name = state.name;
    if (state.clip) player_.AddClip(state.clip, name);
    std::vector<std::string> motionNames;
    for (size_t i = 0; i < state.motions.size(); ++i) {
        // A motion without a clip still gets its name, so the indices of motionNames and
        // state.motions match. A state "Move" with two motions yields Move#0 and Move#1.
        motionNames.push_back(name + "#" + std::to_string(i));
        if (state.motions[i].clip) player_.AddClip(state.motions[i].clip, motionNames.back());
    }
    motionNames_.push_back(std::move(motionNames));
    states_.push_back(std::move(state));
    const int index = static_cast<int>(states_.size()) - 1;
    if (current_ < 0) Enter(index, 0.0f);
    return index;
}

void AnimatorController::AddTransition(AnimatorTransition t) {
    // Enter indexes states_ with the destination unchecked, so one that does not exist yet is
    // refused here.
    if (t.to < 0 || t.to >= static_cast<int>(states_.size())) return;
    transitions_.push_back(std::move(t));
}

int AnimatorController::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::SetFloat(const std::string& name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || it->second.type != AnimatorParameterType::Float || !std::isfinite(value)) return;
    it->second.value = value;
    // Setting the value directly drops the damper's velocity, so a later damped call starts from
    // rest at this value.
    it->second.velocity = 0.0f;
}

void AnimatorController::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
    auto it = parameters_.find(name);
    if (it == parameters_.end() || it->second.type != AnimatorParameterType::Float || !std::isfinite(value)) return;
    Parameter& p = it->second;
    p.value = Mathf::SmoothDamp(p.value, value, p.velocity, dampTime, Mathf::Infinity, deltaTime);
}

void AnimatorController::SetBool(const std::string& name, bool value) {
    auto it = parameters_.find(name);
    if (it != parameters_.end() && it->second.type == AnimatorParameterType::Bool) it->second.value = value ? 1.0f : 0.0f;
}

void AnimatorController::SetTrigger(const std::string& name) {
    auto it = parameters_.find(name);
    if (it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 1.0f;
}

void AnimatorController::ResetTrigger(const std::string& name) {
    auto it = parameters_.find(name);
    if (it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0.0f;
}

float AnimatorController::GetFloat(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second.value;
}

bool AnimatorController::GetBool(const std::string& name) const { return GetFloat(name) > 0.5f; }

bool AnimatorController::Holds(const AnimatorCondition& c) const {
    auto it = parameters_.find(c.parameter);
    // An unknown parameter fails every mode, IfNot included.
    if (it == parameters_.end()) return false;
    const float v = it->second.value;
    switch (c.mode) {
        case AnimatorCondition::Mode::If: return v > 0.5f;
        case AnimatorCondition::Mode::IfNot: return v <= 0.5f;
        case AnimatorCondition::Mode::Greater: return v > c.threshold;
        case AnimatorCondition::Mode::Less: return v < c.threshold;
    }
    return false;
}

int AnimatorController::NearestMotion(const AnimatorStateInfo& s) const {
    const float v = GetFloat(s.blendParameter);
    int best = -1;
    for (size_t i = 0; i < s.motions.size(); ++i) {
        if (!s.motions[i].clip) continue;
        // Only a strictly nearer motion replaces the best, so a tie keeps the earlier one: with
        // thresholds 0, 2 and 6, a value of 4 picks the 2 and 4.5 picks the 6.
        if (best < 0 || std::fabs(v - s.motions[i].threshold) < std::fabs(v - s.motions[static_cast<size_t>(best)].threshold))
            best = static_cast<int>(i);
    }
    return best;
}

const std::string& AnimatorController::PlayingName() const {
    static const std::string none;
    if (current_ < 0) return none;
    const auto& names = motionNames_[static_cast<size_t>(current_)];
    if (!names.empty()) return currentMotion_ >= 0 ? names[static_cast<size_t>(currentMotion_)] : none;
    return states_[static_cast<size_t>(current_)].name;
}

void AnimatorController::Enter(int state, float fade) {
    current_ = state;
    currentMotion_ = -1;
    const AnimatorStateInfo& s = states_[static_cast<size_t>(state)];
    if (!s.motions.empty()) {
        currentMotion_ = NearestMotion(s);
        if (currentMotion_ < 0) return;
        const std::string& name = motionNames_[static_cast<size_t>(state)][static_cast<size_t>(currentMotion_)];
        // CrossFade by itself rewinds only a non-looping clip that has no weight; without this
        // reset a looping one would resume where it last stopped.
        if (AnimationState* playing = player_.Find(name)) playing->time = 0.0f;
        player_.CrossFade(name, fade);
        return;
    }
    if (!s.clip) return;
    if (AnimationState* playing = player_.Find(s.name)) playing->time = 0.0f;
    player_.CrossFade(s.name, fade);
}

void AnimatorController::Update(float deltaTime) {
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    if (current_ >= 0) {
        // The order of adding is the priority: the first transition that passes is taken and the
        // loop ends. Exit times are tested against clip times from before this step's Advance, so
        // one crossed in this step is seen in the next Update.
        for (const AnimatorTransition& t : transitions_) {
            if (t.from >= 0 && t.from != current_) continue;
            if (t.from < 0 && t.to == current_) continue;
            if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) continue;
            bool all = true;
            // All conditions are checked before a trigger is cleared, so a transition that fails
            // leaves its triggers set for another one or a later Update.
            for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
            if (!all) continue;
            // A transition uses up the triggers it was waiting for.
            for (const AnimatorCondition& c : t.conditions) {
                auto it = parameters_.find(c.parameter);
                if (it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0.0f;
            }
            Enter(t.to, t.duration);
            break;
        }
    }
    if (current_ >= 0 && currentMotion_ >= 0) {
        const AnimatorStateInfo& s = states_[static_cast<size_t>(current_)];
        const int nearest = NearestMotion(s);
        if (nearest >= 0 && nearest != currentMotion_) {
            const auto& names = motionNames_[static_cast<size_t>(current_)];
            const AnimationState* from = player_.Find(names[static_cast<size_t>(currentMotion_)]);
            AnimationState* to = player_.Find(names[static_cast<size_t>(nearest)]);
            // Only the fraction of the cycle is handed over: a motion 2.3 cycles in sets the other
            // one to 0.3, so the strides line up.
            if (from && to) to->SetNormalizedTime(from->normalizedTime() - std::floor(from->normalizedTime()));
            currentMotion_ = nearest;
            player_.CrossFade(names[static_cast<size_t>(nearest)], s.motionFade);
        }
    }
    // Every state's rate follows its own parameter, so a fading-out clip keeps its pace.
    for (size_t i = 0; i < states_.size(); ++i) {
        const AnimatorStateInfo& s = states_[i];
        const float factor = s.speedParameter.empty() ? 1.0f : GetFloat(s.speedParameter);
        // The three factors multiply: a state speed of 1.5, a parameter at 0.8 and a machine speed
        // of 2 give 2.4. A speed parameter that was never added reads as 0 and holds the clip
        // still.
        const float rate = s.speed * factor * (std::isfinite(speed) ? speed : 1.0f);
        if (AnimationState* playing = player_.Find(s.name)) playing->speed = rate;
        for (const std::string& name : motionNames_[i])
            if (AnimationState* playing = player_.Find(name)) playing->speed = rate;
    }
    // This comes last, since Advance scales the step by the rates just set and moves on a fade
    // begun above.
    player_.Advance(deltaTime);
}

const std::string& AnimatorController::currentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

float AnimatorController::normalizedTime() const {
    if (current_ < 0) return 0.0f;
    // During a cross-fade this is the clip being faded in, as PlayingName follows current_ and
    // currentMotion_, which change when the fade begins.
    const AnimationState* s = player_.Find(PlayingName());
    return s ? s->normalizedTime() : 0.0f;
}

}  // namespace vorin
