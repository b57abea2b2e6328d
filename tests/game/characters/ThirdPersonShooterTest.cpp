// The third-person walker headless at 60 frames a second: the jump's figures and states, the
// jump press remembered before landing, speeds by input and buttons, the long-fall clip.
#include <algorithm>
#include <vector>

#include "WalkerFixture.h"

namespace dravenna::testing {
namespace {
using namespace vorin;

TEST_F(WalkerFixture, DefaultJumpTakesOffAt4p47ReachesHalfAMetreAndLandsIdle) {
    ASSERT_TRUE(walker->IsGrounded());
    const float start = FeetHeight();
    const int before = walker->m_AudioSource->oneShotsPlaying();
    Tap(KeyCode::LeftShift);
    // The frame of the jump: take-off speed sqrt(2 x 0.5 m x 20 m/s²) = 4.4721 m/s.
    EXPECT_NEAR(walker->verticalSpeed, 4.4721f, 1e-3f);
    EXPECT_EQ(walker->_characterState, State::Jumping);
    EXPECT_EQ(walker->m_AudioSource->oneShotsPlaying(), before + 1);  // the jump sound
    std::vector<State> states{State::Jumping};
    float apex = start, apexTime = 0.0f, t = 0.0f;
    int landSounds = 0;
    for (int i = 0; i < 120 && !(walker->IsGrounded() && t > 0.1f); ++i) {
        const int sounds = walker->m_AudioSource->oneShotsPlaying();
        Frames(1);
        t += kDt;
        if (walker->m_AudioSource->oneShotsPlaying() > sounds) ++landSounds;
        if (FeetHeight() > apex) apex = FeetHeight(), apexTime = t;
        if (states.back() != walker->_characterState) states.push_back(walker->_characterState);
    }
    // Apex 0.5 m above take-off after v/g = 0.224 s (a frame either way at 60 per second). The
    // frame of the jump already moves at the full take-off speed, so 60 steps a second climb
    // v x dt / 2 = 0.037 m higher than the smooth arc.
    EXPECT_NEAR(apex - start, 0.5f + 4.4721f * kDt * 0.5f, 0.01f);
    EXPECT_NEAR(apexTime, 0.224f, 0.025f);
    EXPECT_EQ(states, (std::vector<State>{State::Jumping, State::Falling, State::Idle}));
    EXPECT_FALSE(walker->jumping);
    EXPECT_EQ(landSounds, 1);
}

TEST_F(WalkerFixture, JumpPressedShortlyBeforeLandingJumpsOnTouchDown) {
    // The press is remembered for jumpTimeout = 0.15 s: 0.1 s before touching down still jumps,
    // 0.2 s before does not. The body drops from 1.5 m; the first run finds the landing frame.
    auto dropAndPress = [&](int pressFramesBeforeLanding, int landingFrame) {
        body->transform()->SetPosition({0, 1.5f, 0});
        walker->verticalSpeed = 0.0f;
        Frames(1);
        int landedAt = -1;
        bool jumped = false;
        for (int i = 1; i < 120; ++i) {
            if (landingFrame > 0 && i == landingFrame - pressFramesBeforeLanding) {
                Tap(KeyCode::LeftShift);
            } else {
                Frames(1);
            }
            if (landedAt < 0 && (walker->IsGrounded() || walker->verticalSpeed > 1.0f)) landedAt = i;
            if (walker->_characterState == State::Jumping) jumped = true;
            if (landedAt > 0 && i > landedAt + 10) break;
        }
        return std::pair<int, bool>{landedAt, jumped};
    };
    const auto [landing, none] = dropAndPress(0, -1);
    ASSERT_GT(landing, 10);
    EXPECT_FALSE(none);
    struct Case {
        float secondsBefore;
        bool jumps;
    } cases[] = {{0.1f, true}, {0.2f, false}};
    for (const Case& c : cases) {
        Frames(30);
        const int framesBefore = static_cast<int>(std::lround(c.secondsBefore / kDt));
        EXPECT_EQ(dropAndPress(framesBefore, landing).second, c.jumps) << c.secondsBefore << " s before landing";
    }
}

TEST_F(WalkerFixture, PhoneJoystickWalksThenTrotsAndRunsWithTheButtonUnlessCrouching) {
    manager->mobileController = true;
    Input::SetVirtualAxis("Vertical", 1.0f);
    // About 1 m/s (the unscaled input) for the first 3 s ...
    std::vector<float> speeds;
    for (int i = 0; i < 170; ++i) {
        Frames(1);
        if (i > 30) speeds.push_back(GroundSpeed());
    }
    for (float s : speeds) EXPECT_NEAR(s, 1.0f, 0.05f);
    EXPECT_TRUE(animation->IsPlaying(humanoid::clips::kWalk));  // walking, not gliding
    // ... then trotting at 4 m/s.
    Frames(90);
    EXPECT_NEAR(GroundSpeed(), 4.0f, 0.05f);
    EXPECT_EQ(walker->_characterState, State::Trotting);
    EXPECT_TRUE(animation->IsPlaying(humanoid::clips::kTrot));
    // Run held: 6 m/s.
    manager->run = true;
    Frames(60);
    EXPECT_NEAR(GroundSpeed(), 6.0f, 0.05f);
    EXPECT_EQ(walker->_characterState, State::Running);
    // Crouch blocks running: back to the trot's speed, crouch-running.
    manager->crouch = true;
    Frames(60);
    EXPECT_NEAR(GroundSpeed(), 4.0f, 0.05f);
    EXPECT_EQ(walker->_characterState, State::Crouching);
    EXPECT_TRUE(animation->IsPlaying(humanoid::clips::kCrouchRun));
    Input::SetVirtualAxis("Vertical", 0.0f);
    manager->run = manager->crouch = false;
    Frames(60);
    EXPECT_LT(GroundSpeed(), 0.05f);
    EXPECT_EQ(walker->_characterState, State::Idle);
}

TEST_F(WalkerFixture, FallClipStartsAfterAQuarterSecondOfFalling) {
    // A ledge: off the ground at 20 m, falling from standstill.
    body->transform()->SetPosition({0, 20.0f, 0});
    Frames(1);
    float t = kDt;
    float fallStarted = -1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        t += kDt;
        if (fallStarted < 0 && animation->IsPlaying(humanoid::clips::kFall)) fallStarted = t;
    }
    // The counter grows 2 x dt a frame once falling faster than 0.1 m/s; above 0.5 it shows.
    EXPECT_NEAR(fallStarted, 0.25f + 2 * kDt, 2 * kDt);
    EXPECT_EQ(walker->_characterState, State::Falling);
    EXPECT_EQ((*animation)[humanoid::clips::kFall]->wrapMode, AnimationWrapMode::Loop);
}

}  // namespace
}  // namespace dravenna::testing
