#pragma once
// Marks an effect object on the car (tyre smoke, dirt, sparks) as the stand-in of a registered
// effect template. The car keeps such objects as hidden references; spawning one builds a fresh
// copy from its template, which then looks after its own removal once it has burnt out.
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace dravenna {

class SpawnableEffect final : public vorin::Component {
    VORIN_COMPONENT(SpawnableEffect)
public:
    std::string templateName;  // the registered effect template this object stands for

    // A fresh copy of `effect` at a world pose under `parent`; null when `effect` is missing or
    // names no registered template (the caller then simply shows nothing).
    static vorin::GameObject* Spawn(vorin::GameObject* effect, vorin::Vector3 position, vorin::Quaternion rotation,
                                    vorin::Transform* parent = nullptr);
};

}  // namespace dravenna
