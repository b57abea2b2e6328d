#pragma once
// Small worlds for the traffic tests: waypoint loops, obstacles named as the player's car parts
// are, a log catcher, and a fixed 0.02 s frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"

namespace dravenna::testing {

inline void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) vorin::World::Get().Frame(dt);
}

// Waypoint objects at `points`, in order.
inline std::vector<vorin::Ref<vorin::Transform>> MakeLoop(const std::vector<vorin::Vector3>& points) {
    std::vector<vorin::Ref<vorin::Transform>> out;
    int i = 0;
    for (vorin::Vector3 p : points) {
        vorin::GameObject* go = vorin::GameObject::Create("Waypoint " + std::to_string(i++));
        go->transform()->SetPosition(p);
        out.emplace_back(go->transform());
    }
    return out;
}

// A box named `name` (static, or a body without gravity so triggers of kinematic cars see it).
inline vorin::GameObject* MakeObstacle(const std::string& name, vorin::Vector3 at, bool body = false) {
    vorin::World::ConstructionScope scope;
    vorin::GameObject* root = vorin::GameObject::Create(name + " Root");
    root->transform()->SetPosition(at);
    if (body) {
        auto* rb = root->AddComponent<vorin::Rigidbody>();
        rb->useGravity = false;
        rb->mass = 1000.0f;
    }
    vorin::GameObject* box = vorin::GameObject::Create(name, root->transform());
    box->AddComponent<vorin::BoxCollider>()->size = {1.8f, 1.4f, 4.0f};
    return root;
}

// Warnings and errors logged while it lives.
struct LogCatcher {
    std::vector<std::string> lines;
    int id = 0;
    LogCatcher() {
        id = vorin::Log::AddListener([this](const std::string& m, const std::string&, vorin::LogType t) {
            if (t != vorin::LogType::Log) lines.push_back(m);
        });
    }
    ~LogCatcher() { vorin::Log::RemoveListener(id); }
    int Count(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

class TrafficWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        vorin::Time::Reset();
        vorin::Physics::ResetSettings();
        vorin::Input::Init();
        vorin::Input::Reset();
    }
};

}  // namespace dravenna::testing
