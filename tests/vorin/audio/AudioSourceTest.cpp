// Audio sources, clips and the listener: the state game logic reads (playing, paused, playhead)
// behaves the same whether sound is really heard (OpenAL's null device) or the run is silent.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/FreshWorld.h"
#include "vorin/audio/AudioClip.h"
#include "vorin/audio/AudioDevice.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/audio/AudioSystem.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"

namespace vorin {
namespace {

AudioClipPtr Tone(float seconds, float hz = 440.0f) {
    std::vector<float> s(static_cast<size_t>(seconds * 8000));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * i / 8000.0f);
    return AudioClip::Create("Tone", std::move(s), 8000);
}

AudioSource* MakeSource(const AudioClipPtr& clip, bool playOnAwake = false) {
    World::ConstructionScope scope;
    GameObject* go = GameObject::Create("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = clip;
    src->playOnAwake = playOnAwake;
    return src;
}

// Frames of 0.02 s until `seconds` have passed.
void RunFor(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) World::Get().Frame(0.02f);
}

class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
        AudioSystem::Init(true);
    }
    void TearDown() override {
        dravenna::testing::EndWorld();
        AudioSystem::Shutdown();
        AudioListener::pause = false;
    }
};

TEST_F(SilentAudio, ClipPlaysForItsLengthScaledByPitch) {
    struct Case {
        float pitch;
        float stillPlayingAt;  // s
        float doneBy;          // s
    };
    // A 0.5 s clip: done after 0.5 s at pitch 1, 0.25 s at pitch 2, 1 s at pitch 0.5.
    const Case cases[] = {{1.0f, 0.44f, 0.56f}, {2.0f, 0.2f, 0.3f}, {0.5f, 0.94f, 1.06f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch));
        AudioSource* src = MakeSource(Tone(0.5f));
        src->pitch = c.pitch;
        src->Play();
        EXPECT_TRUE(src->isPlaying());
        RunFor(c.stillPlayingAt);
        EXPECT_TRUE(src->isPlaying());
        EXPECT_NEAR(src->time(), c.stillPlayingAt * c.pitch, 0.021f * c.pitch);
        RunFor(c.doneBy - c.stillPlayingAt);
        EXPECT_FALSE(src->isPlaying());
        EXPECT_EQ(src->time(), 0.0f);
    }
}

TEST_F(SilentAudio, PitchZeroHoldsSilentlyAndLoopsNeverEnd) {
    AudioSource* held = MakeSource(Tone(0.2f));
    held->Play();
    RunFor(0.1f);
    const float at = held->time();
    held->pitch = 0.0f;
    RunFor(1.0f);
    EXPECT_TRUE(held->isPlaying());
    EXPECT_EQ(held->time(), at);
    held->pitch = -1.0f;  // negative rates hold as well
    RunFor(0.2f);
    EXPECT_EQ(held->time(), at);
    held->pitch = 1.0f;
    RunFor(0.2f);
    EXPECT_FALSE(held->isPlaying());

    AudioSource* looping = MakeSource(Tone(0.3f));
    looping->loop = true;
    looping->Play();
    RunFor(2.0f);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_LT(looping->time(), 0.3f);
    EXPECT_NEAR(looping->time(), std::fmod(2.0f - 0.02f, 0.3f), 0.03f);
}

TEST_F(SilentAudio, PauseStopAndRestart) {
    AudioSource* src = MakeSource(Tone(1.0f));
    src->Pause();  // nothing playing: stays stopped
    EXPECT_FALSE(src->isPaused());
    src->Play();
    RunFor(0.3f);
    src->Pause();
    const float at = src->time();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(src->isPaused());
    RunFor(2.0f);
    EXPECT_EQ(src->time(), at);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    RunFor(0.2f);
    EXPECT_NEAR(src->time(), at + 0.2f, 0.03f);
    src->Play();  // restarts from the top
    RunFor(0.1f);
    EXPECT_LT(src->time(), at);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(src->isPaused());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST_F(SilentAudio, ListenerPauseHoldsAllButSourcesThatIgnoreIt) {
    AudioSource* world = MakeSource(Tone(1.0f));
    AudioSource* menu = MakeSource(Tone(0.6f));
    menu->ignoreListenerPause = true;
    world->Play();
    menu->Play();
    AudioListener::pause = true;
    RunFor(0.4f);
    EXPECT_TRUE(world->isPlaying());  // held, not stopped: the scene resumes it
    EXPECT_EQ(world->time(), 0.0f);
    EXPECT_NEAR(menu->time(), 0.38f, 0.03f);
    AudioListener::pause = false;
    RunFor(0.4f);
    EXPECT_NEAR(world->time(), 0.38f, 0.03f);
    EXPECT_FALSE(menu->isPlaying());
}

TEST_F(SilentAudio, OneShotsLayerWithoutTouchingTheClip) {
    AudioSource* src = MakeSource(nullptr);
    src->PlayOneShot(Tone(0.2f), 0.5f);
    src->PlayOneShot(Tone(0.5f));
    src->PlayOneShot(nullptr);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->oneShotsPlaying(), 2);
    RunFor(0.3f);
    EXPECT_EQ(src->oneShotsPlaying(), 1);
    RunFor(0.3f);
    EXPECT_EQ(src->oneShotsPlaying(), 0);
    // A pitch of 0 holds one-shots too, and Stop ends them.
    src->pitch = 0.0f;
    src->PlayOneShot(Tone(0.1f));
    RunFor(0.5f);
    EXPECT_EQ(src->oneShotsPlaying(), 1);
    src->Stop();
    EXPECT_EQ(src->oneShotsPlaying(), 0);
}

TEST_F(SilentAudio, PlayOnAwakeEnableDisableAndClipSwap) {
    AudioSource* auto_ = MakeSource(Tone(1.0f), true);
    AudioSource* manual = MakeSource(Tone(1.0f), false);
    EXPECT_TRUE(auto_->isPlaying());
    EXPECT_FALSE(manual->isPlaying());
    // Switching the source off stops it; back on, play-on-awake starts it again from the top.
    auto_->SetEnabled(false);
    EXPECT_FALSE(auto_->isPlaying());
    auto_->Play();  // a disabled source cannot play
    EXPECT_FALSE(auto_->isPlaying());
    auto_->SetEnabled(true);
    EXPECT_TRUE(auto_->isPlaying());
    manual->gameObject()->SetActive(false);
    manual->Play();
    EXPECT_FALSE(manual->isPlaying());
    // A new clip under a playing source stops it until the next Play.
    auto_->clip = Tone(2.0f);
    RunFor(0.02f);
    EXPECT_FALSE(auto_->isPlaying());
    auto_->Play();
    RunFor(1.5f);
    EXPECT_TRUE(auto_->isPlaying());
    // Destroying a playing source is clean.
    Destroy(auto_->gameObject());
    RunFor(0.04f);
}

TEST_F(SilentAudio, SourcesAreHeardWhereTheyAreRelativeToTheListener) {
    GameObject* ears = GameObject::Create("Camera");
    ears->AddComponent<AudioListener>();
    ears->transform()->SetPosition({10, 2, 0});
    // Facing world +X: world +Z is then on the listener's left.
    ears->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    AudioSource* src = MakeSource(nullptr);
    src->transform()->SetPosition({10, 2, 5});
    struct Case {
        float blend;
        Vector3 heard;
    };
    // OpenAL's axes: x right, y up, -z ahead.
    const Case cases[] = {{0.0f, {0, 0, 0}}, {1.0f, {-5, 0, 0}}, {0.5f, {-2.5f, 0, 0}}};
    for (const Case& c : cases) {
        src->spatialBlend = c.blend;
        const Vector3 p = src->heardPosition();
        EXPECT_NEAR(p.x, c.heard.x, 1e-4f) << c.blend;
        EXPECT_NEAR(p.y, c.heard.y, 1e-4f) << c.blend;
        EXPECT_NEAR(p.z, c.heard.z, 1e-4f) << c.blend;
    }
    // Ahead of the listener is OpenAL's -z; the source follows its transform.
    src->spatialBlend = 1.0f;
    src->transform()->SetPosition({13, 2, 0});
    EXPECT_NEAR(src->heardPosition().z, -3.0f, 1e-4f);
    EXPECT_NEAR(src->heardPosition().x, 0.0f, 1e-4f);
    // The most recently enabled listener is the one that hears.
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<AudioListener>();
    // It sits at the origin facing +Z, so the source is 13 m to its right and 2 m up.
    EXPECT_NEAR(src->heardPosition().x, 13.0f, 1e-4f);
    EXPECT_NEAR(src->heardPosition().y, 2.0f, 1e-4f);
    other->SetActive(false);
    EXPECT_NEAR(src->heardPosition().z, -3.0f, 1e-4f);
}

TEST_F(SilentAudio, SilentRunSaysSoAtMostOnce) {
    EXPECT_TRUE(AudioDevice::isOpen());
    EXPECT_FALSE(AudioDevice::available());
    int notices = 0;
    const int id = Log::AddListener([&](const std::string& m, const std::string&, LogType) {
        if (m.find("without sound") != std::string::npos) ++notices;
    });
    AudioSystem::Shutdown();
    AudioSystem::Init(true);
    AudioSystem::Shutdown();
    AudioSystem::Init(true);
    Log::RemoveListener(id);
    EXPECT_EQ(notices, 0);  // already said in an earlier Init of this run
}

// The same through a real OpenAL device (the null back-end mixes in real time, no sound card).
class DeviceAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        Time::Reset();
        AudioListener::pause = false;
        if (!AudioSystem::Init(false)) {
            AudioSystem::Shutdown();
            GTEST_SKIP() << "no OpenAL device here, not even the null back-end";
        }
        alGetError();
    }
    void TearDown() override {
        dravenna::testing::EndWorld();
        AudioSystem::Shutdown();
        AudioListener::pause = false;
    }
    // Real frames: the device's clock runs on its own.
    static bool WaitUntil(const std::function<bool()>& done, float timeoutSeconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(timeoutSeconds);
        while (std::chrono::steady_clock::now() < until) {
            World::Get().Frame(0.02f);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(DeviceAudio, ClipEndsPitchZeroHoldsAndNothingUpsetsOpenAL) {
    EXPECT_FALSE(AudioDevice::deviceName().empty());
    AudioSource* src = MakeSource(Tone(0.1f));
    src->spatialBlend = 1.0f;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !src->isPlaying(); }, 3.0f));

    AudioSource* held = MakeSource(Tone(0.3f));
    held->pitch = 0.0f;
    held->Play();
    World::Get().Frame(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    World::Get().Frame(0.02f);
    EXPECT_TRUE(held->isPlaying());  // held at its start, longer than the clip lasts
    EXPECT_EQ(held->time(), 0.0f);
    held->pitch = -2.0f;
    held->volume = 3.0f;  // clamped to 1 for the mixer
    World::Get().Frame(0.02f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    held->pitch = 4.0f;
    EXPECT_TRUE(WaitUntil([&] { return !held->isPlaying(); }, 3.0f));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(DeviceAudio, ClosingTheDeviceKeepsSourcesState) {
    AudioSource* src = MakeSource(Tone(0.5f));
    src->loop = true;
    src->Play();
    src->PlayOneShot(Tone(5.0f));
    World::Get().Frame(0.02f);
    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioDevice::available());
    World::Get().Frame(0.02f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->oneShotsPlaying(), 1);
    src->Stop();
    src->Play();  // plays on silently
    EXPECT_TRUE(src->isPlaying());
}

}  // namespace
}  // namespace vorin
