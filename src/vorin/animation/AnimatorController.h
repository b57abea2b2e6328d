#pragma once
// The state machine behind an animator: float, bool and trigger parameters, named states that
// each play a clip, and transitions between them on conditions (and optionally after an exit
// time). Taking a transition cross-fades the clips. Pure data, evaluated headless.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vorin/animation/ClipPlayer.h"

namespace vorin {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

// One clip of a state that picks among several by a float parameter.
struct AnimatorMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.0f;
};

struct AnimatorStateInfo {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter that multiplies the speed; empty for none
    // With motions (instead of `clip`) the state plays the motion whose threshold is nearest to
    // `blendParameter`, cross-fading to another as the parameter moves and keeping the cycle's
    // phase, so a gait change does not restart the stride.
    std::string blendParameter = {};
    std::vector<AnimatorMotion> motions = {};
    float motionFade = 0.25f;  // s
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state (except the destination itself)
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0.25f;                     // s of cross-fade
    float exitTime = -1.0f;  // normalised time of `from` after which it may be taken; < 0 none
};

class AnimatorController {
public:
    void AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0.0f);
    int AddState(AnimatorStateInfo state);  // the first state added is the entry state
    void AddTransition(AnimatorTransition t);
    int StateIndex(const std::string& name) const;

    // Unknown names and values of the wrong type are ignored; non-finite floats are refused.
    void SetFloat(const std::string& name, float value);
    // Moves the float towards `value` as a damper with `dampTime` seconds of smoothing.
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;

    // One step: takes at most one transition, then advances the clips.
    void Update(float deltaTime);
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    float normalizedTime() const;  // of the current state
    float speed = 1.0f;            // playback rate of the whole machine

    ClipPlayer& player() { return player_; }
    const ClipPlayer& player() const { return player_; }

private:
    struct Parameter {
        AnimatorParameterType type;
        float value = 0.0f;
        float velocity = 0.0f;  // of the damped setting
    };
    bool Holds(const AnimatorCondition& c) const;
    void Enter(int state, float fade);
    int NearestMotion(const AnimatorStateInfo& s) const;
    const std::string& PlayingName() const;  // the player state of the current state (or motion)

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<AnimatorStateInfo> states_;
    std::vector<AnimatorTransition> transitions_;
    int current_ = -1;
    int currentMotion_ = -1;  // of a state with motions
    std::vector<std::vector<std::string>> motionNames_;  // per state: the player names of its motions
    ClipPlayer player_;
};

}  // namespace vorin
