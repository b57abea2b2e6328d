// Engine pitch and loudness, the boost reserve, the exhaust fire and the crash reaction.
#include <cmath>
#include <cstdio>
#include <vector>

#include "HandlingMeasure.h"
#include "VehicleTestScene.h"
#include "support/FreshWorld.h"
#include "vorin/render/ParticleSystem.h"

namespace dravenna::testing {
namespace {

using vorin::Quaternion;
using vorin::Vector3;

// Drives a car through the manager's on-screen controls, steps the world and judges the engine
// loops, boost reserve, exhaust objects and crash effects by the values they hold afterwards. A
// control pressed by an "Active" name stays down until its "Inactive" name is sent, so the frames
// run in between decide how long it acts. The side-hit test builds its own ground and car, and
// swaps the world half way through.
class VehicleAudioTest : public VehicleWorldTest {};

int CountObjects(const std::string& name) {
    int n = 0;
    // Null slots and objects already being destroyed are passed over, so a copy that is on its way
    // out no longer counts.
    for (const auto& go : vorin::World::Get().objects())
        if (go && go->name == name && !go->IsDestroying()) ++n;
    return n;
}

TEST_F(VehicleAudioTest, EnginePitchSawsThroughTheGears) {
    TestCar t = FreshRunningCar(VehicleController::ControllerType::Default);
    RunSeconds(1.0f);  // let the idle settle
    t.manager->GetAxis("Gas Active");
    struct Sample {
        float time, speed, pitch;
        int gear;
        bool changing;
        float sinceShift;  // s since the last gear change ended
    };
    std::vector<Sample> samples;
    std::vector<float> heldDuringChange;
    int upshifts = 0;
    float sinceDrop = 0;
    int lastGear = t.car->currentGear;
    float peakBeforeShift = 0;
    std::vector<float> drops;
    // RunFrames(1) advances by its own default of 0.02 s while the times here are built from
    // kStep, so the two must agree. At 0.02 s the run is 1100 frames and gives 110 samples.
    for (int i = 0; i < static_cast<int>(22.0f / kStep); ++i) {
        const float heldPitch = t.car->engineAudioPitch;
        const bool changingBefore = t.car->changingGear;
        RunFrames(1);
        const float pitch = t.car->engineSoundHigh->pitch;
        // Both reads must fall inside the change: in the frame where it begins or ends, the pitch
        // is free to move.
        if (changingBefore && t.car->changingGear) {
            // On throttle through the change the revs hang.
            EXPECT_FLOAT_EQ(t.car->engineAudioPitch, heldPitch) << "t " << i * kStep;
        }
        if (t.car->currentGear != lastGear) {
            ++upshifts;
            // A value above zero also marks a drop still to be measured. Another gear change
            // before 0.4 s have passed overwrites it and restarts the timer.
            peakBeforeShift = pitch;
            sinceDrop = 0;
            lastGear = t.car->currentGear;
        }
        sinceDrop += kStep;
        // Summed floats need not hit 0.4 exactly, so a window of half a step either side picks the
        // one frame nearest to it: at 0.02 s steps the twentieth, counting the frame of the gear
        // change.
        if (peakBeforeShift > 0 && std::fabs(sinceDrop - 0.4f) < kStep / 2) {
            drops.push_back(peakBeforeShift - pitch);
            peakBeforeShift = 0;
        }
        if (i % 10 == 0)
            samples.push_back({i * kStep, t.car->carSpeed, pitch, t.car->currentGear, t.car->changingGear, sinceDrop});
        EXPECT_GE(pitch, 0.0f);
        EXPECT_LE(pitch, 2.0f);
    }
    std::printf("\n  time s  speed  gear  high pitch  (engine pitch against time, full throttle)\n");
    for (const Sample& s : samples)
        std::printf("  %6.2f  %5.1f  %4d  %10.3f%s\n", s.time, s.speed, s.gear + 1, s.pitch, s.changing ? "  shifting" : "");
    EXPECT_GE(upshifts, 3);
    ASSERT_FALSE(drops.empty());
    for (float d : drops) EXPECT_GT(d, 0.15f) << "each upshift drops the pitch";
    // Within a gear, once the drop has settled (a second), the pitch climbs with speed.
    int rising = 0;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const Sample &a = samples[i], &b = samples[i + 1];
        // A pair is skipped when it spans a gear change, touches one in progress, starts within a
        // second of the gear number changing, or gains less than 0.2 in speed, too little to
        // demand a higher pitch.
        if (a.gear != b.gear || a.changing || b.changing || a.sinceShift < 1.0f || b.speed < a.speed + 0.2f) continue;
        EXPECT_GT(b.pitch, a.pitch) << "t " << b.time;
        ++rising;
    }
    // Guards against the filter above discarding so many pairs that the climb is hardly tested.
    EXPECT_GT(rising, 25);
}

TEST_F(VehicleAudioTest, EngineOffFadesToSilenceAndPitchZeroThenRisesAgain) {
    TestCar t = FreshRunningCar(VehicleController::ControllerType::Default);
    RunSeconds(2.0f);
    for (vorin::AudioSource* s : {t.car->engineSoundIdle.get(), t.car->engineSoundLow.get(), t.car->engineSoundHigh.get()}) {
        EXPECT_GT(s->volume, 0.1f);
        EXPECT_GT(s->pitch, 0.3f);
    }
    t.car->canControl = false;  // the engine stops
    RunSeconds(10.0f);
    for (vorin::AudioSource* s : {t.car->engineSoundIdle.get(), t.car->engineSoundLow.get(), t.car->engineSoundHigh.get()}) {
        EXPECT_LT(s->volume, 0.001f);
        EXPECT_LT(s->pitch, 0.001f);
    }
    t.car->ShouldTheEngineStart();
    RunSeconds(1.0f);
    EXPECT_GT(t.car->engineSoundIdle->volume, 0.3f);
    EXPECT_GT(t.car->engineSoundLow->pitch, 0.4f);
}

TEST_F(VehicleAudioTest, BurnoutRacesTheEngine) {
    TestCar t = FreshRunningCar(VehicleController::ControllerType::Default);
    RunSeconds(1.0f);
    const float idlePitch = t.car->engineSoundHigh->pitch;
    t.manager->GetKey("Burnout Active");
    RunSeconds(2.0f);
    ASSERT_TRUE(t.car->spinNeutral);
    // Target 2 + the standing pitch: the loops sit at their 2.0 ceiling.
    EXPECT_NEAR(t.car->engineAudioPitch, 2.0f + t.car->tempEngineAudioPitch, 0.05f);
    EXPECT_NEAR(t.car->engineSoundHigh->pitch, 2.0f, 0.01f);
    EXPECT_LT(idlePitch, 0.6f);
}

TEST_F(VehicleAudioTest, BoostWithoutThrottleClearsAtOnce) {
    TestCar t = FreshRunningCar(VehicleController::ControllerType::Default);
    RunSeconds(0.5f);
    t.manager->boost = true;  // the on-screen button, no throttle
    RunFrames(1);
    EXPECT_FALSE(t.car->boostKey);
    EXPECT_FALSE(t.manager->boost) << "the button lets go";
    EXPECT_FALSE(t.car->boostExhaustGas->activeSelf());
    // The press drained one frame's worth before the zero throttle cleared it, then it refills.
    EXPECT_NEAR(t.car->boostTimer, 0.998f, 1e-5f);
    // The next frame gives back 0.1 x 0.02 = 0.002, which brings 0.998 to a full 1.0.
    RunFrames(1);
    EXPECT_FLOAT_EQ(t.car->boostTimer, 1.0f);
    EXPECT_FALSE(t.car->boostKey);
}

TEST_F(VehicleAudioTest, FullReserveLastsTenSecondsAtAnyFrameRate) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        TestCar t = FreshRunningCar(VehicleController::ControllerType::Default);
        // The throttle goes down first, because a boost pressed without it is cleared within the
        // frame.
        t.manager->GetAxis("Gas Active");
        RunFrames(5);
        t.manager->boost = true;
        const float frame = 1.0f / fps;
        int frames = 0;
        bool flameSeen = false;
        // boostKey is not set until a frame has read the button, so the first pass is let in by
        // the count. After that the loop ends when the car drops the boost, with a limit of 5000
        // frames in case it does not; 144 fps needs about 1440.
        while (t.car->boostKey || frames == 0) {
            RunFrames(1, frame);
            flameSeen = flameSeen || t.car->boostExhaustGas->activeSelf();
            if (++frames > 5000) break;
        }
        // A tenth of the reserve per second.
        EXPECT_NEAR(static_cast<float>(frames) * frame, 10.0f, 2.0f * frame);
        EXPECT_TRUE(flameSeen);
        EXPECT_FALSE(t.car->boostExhaustGas->activeSelf());
        EXPECT_FALSE(t.manager->boost) << "an empty reserve releases the on-screen button";
        EXPECT_FLOAT_EQ(t.car->boostTimer, 0.0f);
        t.manager->GetAxis("Gas Inactive");
        RunSeconds(2.0f, frame);
        EXPECT_NEAR(t.car->boostTimer, 0.2f, 0.01f) << "it refills at the same rate";
    }
}

TEST_F(VehicleAudioTest, ExhaustFireFlashesOnceEachCountdownWhileMoving) {
    TestCar t = FreshRunningCar(VehicleController::ControllerType::Default);
    t.manager->GetAxis("Gas Active");
    int shownFrames = 0, flashes = 0;
    bool wasShown = false;
    // Two cycles end at frame 2668 and a third flash would begin near frame 3968, so 3000 frames
    // hold two whole flashes with room to spare.
    const int frames = 3000;  // 60 s at 0.02 s
    for (int i = 0; i < frames; ++i) {
        RunFrames(1);
        const bool shown = t.car->fireExhaustGas->activeSelf();
        if (shown) ++shownFrames;
        if (shown && !wasShown) ++flashes;
        wasShown = shown;
    }
    // 40 units at 0.03 a frame: a 1334-frame cycle whose last unit (34 frames) shows the fire.
    EXPECT_EQ(flashes, 2);
    EXPECT_NEAR(shownFrames, 2 * 34, 4);
    EXPECT_TRUE(t.car->isMoving);
}

TEST_F(VehicleAudioTest, IdleExhaustOnlyWhileStanding) {
    TestCar t = FreshRunningCar(VehicleController::ControllerType::Default);
    RunFrames(5);
    EXPECT_TRUE(t.car->normalExhaustGas->activeSelf());
    EXPECT_TRUE(t.car->normalExhaustGas->GetComponent<vorin::ParticleSystem>()->isPlaying());
    t.manager->GetAxis("Gas Active");
    RunSeconds(2.0f);
    ASSERT_TRUE(t.car->isMoving);
    EXPECT_FALSE(t.car->normalExhaustGas->activeSelf());
    EXPECT_FALSE(t.car->heavyExhaustGas->activeSelf());
    t.car->canControl = false;
    t.manager->GetAxis("Gas Inactive");
    RunFrames(2);
    EXPECT_FALSE(t.car->normalExhaustGas->activeSelf());
}

TEST_F(VehicleAudioTest, SideHitSparksButLandingDoesNot) {
    // A wall across the way; the car arrives at 5 m/s, engine off.
    BuildAsphalt();
    {
        vorin::World::ConstructionScope scope;
        vorin::GameObject* wall = vorin::GameObject::Create("Wall");
        // The wall is 1 m thick about z = 6, so its near face stands at 5.5 m, and its 2 m height
        // about y = 1 rests on the ground.
        wall->transform()->SetPosition({0.0f, 1.0f, 6.0f});
        wall->AddComponent<vorin::BoxCollider>()->size = {10.0f, 2.0f, 1.0f};
    }
    TestCar t = SpawnStarterCar();
    RunSeconds(0.5f);
    EXPECT_EQ(CountObjects("Impact Sparks(Clone)"), 0);
    t.body->SetVelocity({0.0f, 0.0f, 5.0f});
    bool crashed = false;
    int sparks = 0;
    // Stops at the first sparks so that the crash sound is read right after the hit. 100 frames
    // are 2 s, up to 10 m at 5 m/s, more than the gap to the wall.
    for (int i = 0; i < 100 && !crashed; ++i) {
        RunFrames(1);
        sparks = CountObjects("Impact Sparks(Clone)");
        crashed = sparks > 0;
    }
    EXPECT_TRUE(crashed);
    EXPECT_TRUE(t.car->crashSound->isPlaying());
    // The copies burn out and remove themselves.
    RunSeconds(2.0f);
    EXPECT_EQ(CountObjects("Impact Sparks(Clone)"), 0);

    // Dropped flat from a jump onto open ground hard enough to bottom the body: no sparks.
    dravenna::testing::FreshWorld();
    BuildAsphalt();
    // The old world took the first car with it, so the pointers in t are dead from here on, and
    // the ground had to be laid again.
    TestCar drop = SpawnStarterCar({0.0f, 3.0f, 0.0f});
    RunFrames(1);
    drop.body->SetVelocity({0.0f, -12.0f, 4.0f});
    float lowest = 10.0f;
    for (int i = 0; i < 100; ++i) {
        RunFrames(1);
        // The low point lasts only a moment, so it is kept across the frames for the check after
        // the loop; without that check a soft landing would pass too.
        lowest = std::fmin(lowest, drop.body->position().y);
        EXPECT_EQ(CountObjects("Impact Sparks(Clone)"), 0) << "frame " << i;
    }
    EXPECT_LT(lowest, 0.2f) << "the body did hit the ground";
    EXPECT_FALSE(drop.car->crashSound->isPlaying());
}

}  // namespace
}  // namespace dravenna::testing
