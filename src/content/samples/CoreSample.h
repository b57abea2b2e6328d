#pragma once
// "CoreSample": a few objects, a routine and a moving component, for trying the engine core and
// the automation runner without any game content.
#include "vorin/core/Component.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/core/Vector.h"

namespace dravenna {

// Slides its object back and forth along X.
class Mover : public vorin::Component {
    VORIN_COMPONENT(Mover)
public:
    float range = 4.0f;   // metres either side of the start
    float speed = 2.0f;   // metres per second
    void Start() override;
    void Update() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Vector3 origin_;
};

// Blinks a lamp with a routine and counts the blinks; Restart is an operation for scripts.
class Blinker : public vorin::Component {
    VORIN_COMPONENT(Blinker)
public:
    float interval = 0.5f;  // seconds between toggles
    int blinks = 0;
    std::string label = "Blinker";
    void Start() override;
    void Restart();
    void SetInterval(float seconds);
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Routine Blink();
};

void RegisterCoreSample();

}  // namespace dravenna
