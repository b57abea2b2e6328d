/*
 * Runs four scene helper components in a live world and checks what they leave behind. A typical
 * test builds objects, steps `World::Get().Frame` by hand, then reads component fields or asks a
 * `Ref` whether its object still exists. Time moves only through those frames, so the waits are
 * counts of frames and the checks sit a little before and after each deadline. `LogLines` must be
 * constructed before the frames whose messages it is to catch.
 */
#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "game/diagnostics/CloseImage.h"
#include "game/diagnostics/ImmersiveMode.h"
#include "game/diagnostics/ProjectorSetup.h"
#include "game/diagnostics/SelfDestruct.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/Projector.h"

using namespace dravenna;
using namespace vorin;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient that lands just
// under an integer does not lose one. 0.4 s at 1/60 gives 24 frames.
void RunSeconds(float seconds, float dt = kDt) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) World::Get().Frame(dt);
}

// Log lines that begin with `prefix`, gathered while it lives.
struct LogLines {
    explicit LogLines(std::string prefix_) : prefix(std::move(prefix_)) {
        // The callback holds `this`, so the object must stay at one address until the destructor
        // removes the listener. The mutex member already rules out copying it.
        id = Log::AddListener([this](const std::string& m, const std::string&, LogType type) {
            std::lock_guard<std::mutex> g(lock);
            // `rfind` with position 0 can match only at the start, so a message with the prefix
            // further in is ignored.
            if (m.rfind(prefix, 0) == 0) lines.push_back({m, type});
        });
    }
    ~LogLines() { Log::RemoveListener(id); }
    std::string prefix;
    std::mutex lock;
    std::vector<std::pair<std::string, LogType>> lines;
    int id = 0;
};

}  // namespace

TEST(ProjectorSetup, SizesTheProjectorToItsRectangle) {
    // The field of view is 2·atan(width / 2 / farClip): 5 wide at 10 gives 2·atan(0.25) = 28.07
    // degrees. The aspect is length / width, 10 / 5 = 2. Only the orthographic row expects half
    // the width as its size, 4.6 / 2 = 2.3.
    struct Case { float width, length, farClip; bool orthographic; float fov, aspect, orthoSize; } cases[] = {
        {5, 10, 10, false, 28.0725f, 2.0f, 1.0f},  // orthographicSize left at its default
        {2, 1, 1, false, 90.0f, 0.5f, 1.0f},
        {4.6f, 2.4f, 1.5f, true, 113.777f, 0.5217f, 2.3f},
    };
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("Decal");
        auto* projector = go->AddComponent<Projector>();
        projector->farClipPlane = c.farClip;
        projector->orthographic = c.orthographic;
        auto* setup = go->AddComponent<ProjectorSetup>();
        setup->width = c.width;
        setup->length = c.length;
        World::Get().Frame(kDt);
        EXPECT_NEAR(projector->fieldOfView, c.fov, 0.01f) << c.width;
        EXPECT_NEAR(projector->aspectRatio, c.aspect, 0.001f) << c.width;
        EXPECT_NEAR(projector->orthographicSize, c.orthoSize, 0.001f) << c.width;
    }
}

TEST(ProjectorSetup, MissingProjectorOrUnusableSizeIsSaidOnceAndChangesNothing) {
    LogLines errors("Projector component not found!");
    GameObject::Create("No Projector")->AddComponent<ProjectorSetup>();
    RunSeconds(0.1f);
    // Six frames have run, so a message repeated per frame would show here. The assert stops the
    // test before `lines[0]` is read from an empty vector.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].second, LogType::Error);

    // NaN is listed apart from zero and negatives because every ordered comparison with it is
    // false, so a plain `width <= 0` check would let it through.
    for (float width : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        GameObject* go = GameObject::Create("Decal");
        auto* projector = go->AddComponent<Projector>();
        go->AddComponent<ProjectorSetup>()->width = width;
        World::Get().Frame(kDt);
        EXPECT_FLOAT_EQ(projector->fieldOfView, 60.0f);
        EXPECT_FLOAT_EQ(projector->aspectRatio, 1.0f);
    }
}

TEST(SelfDestruct, AStoppedEffectGoesItsTimeLater) {
    GameObject* playing = GameObject::Create("Smoke");
    playing->AddComponent<ParticleSystem>();
    playing->AddComponent<SelfDestruct>();
    GameObject* stopped = GameObject::Create("Sparks");
    auto* ps = stopped->AddComponent<ParticleSystem>();
    stopped->AddComponent<SelfDestruct>()->selfDestructTime = 0.5f;
    // A `Ref` turns false once its object is destroyed, which the raw pointers cannot show.
    Ref<GameObject> playingRef = playing, stoppedRef = stopped;
    World::Get().Frame(kDt);
    ps->Stop();
    // The delay of 0.5 s counts from the stop: still there at 0.4 s, gone by 0.6 s.
    RunSeconds(0.4f);
    EXPECT_TRUE(stoppedRef);  // not before its time
    RunSeconds(0.2f);
    EXPECT_FALSE(stoppedRef);
    RunSeconds(3.0f);
    EXPECT_TRUE(playingRef);  // a looping effect still playing stays
}

TEST(CloseImage, PulsesThenGoes) {
    CloseImage defaults;
    // The pulse repeats every four seconds, from 0.8 up to 1.2 at two seconds and back, so 5 s
    // reads the same as 1 s.
    struct Case { float time, scale; } cases[] = {{0, 0.8f}, {1, 1.0f}, {2, 1.2f}, {3, 1.0f}, {4, 0.8f}, {5, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(defaults.ScaleAt(c.time), c.scale, 1e-5f) << c.time;

    GameObject* hint = GameObject::Create("Hint");
    GameObject* image = GameObject::Create("Image", hint->transform());
    hint->AddComponent<CloseImage>()->image = image;
    Ref<GameObject> hintRef = hint, imageRef = image;
    World::Get().Frame(kDt);  // starts here: scale 0.8
    EXPECT_NEAR(image->transform()->localScale().x, 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(image->transform()->localScale().z, 1.0f);
    RunSeconds(1.0f);
    EXPECT_NEAR(image->transform()->localScale().y, 1.0f, 0.01f);
    // About 1.9 s in, the hint is still there; 0.2 s more takes it past two seconds, the top of
    // the pulse, and it goes. The image goes too, being its child.
    RunSeconds(0.9f);
    EXPECT_TRUE(hintRef);
    RunSeconds(0.2f);
    EXPECT_FALSE(hintRef);
    EXPECT_FALSE(imageRef);
}

TEST(CloseImage, ItsButtonRemovesItAtOnce) {
    GameObject* hint = GameObject::Create("Hint");
    auto* close = hint->AddComponent<CloseImage>();
    Ref<GameObject> hintRef = hint;
    World::Get().Frame(kDt);
    // No image is assigned here, and only two frames run, far short of the two seconds after which
    // it would go by itself.
    close->DestroyObject();
    World::Get().Frame(kDt);
    EXPECT_FALSE(hintRef);
}

TEST(ImmersiveMode, OnTheDesktopItOnlyLogsEveryTenSeconds) {
    LogLines lines("Immersive mode error: ");
    GameObject::Create("Manager")->AddComponent<ImmersiveMode>();
    // Steps of 0.05 s make 500 frames, and the run ends midway between the line at 20 s and the
    // next at 30 s, so rounding cannot change the count.
    RunSeconds(25.0f, 0.05f);
    ASSERT_EQ(lines.lines.size(), 3u);  // at start, at 10 s, at 20 s
    for (const auto& [text, type] : lines.lines) EXPECT_EQ(type, LogType::Log) << text;
}
