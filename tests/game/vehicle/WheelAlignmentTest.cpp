// The wheels: smoke and dirt by surface, skidmarks, the shared slip sound, spin and ride height.
#include <cmath>

#include "VehicleTestScene.h"
#include "game/vehicle/WheelAlignment.h"
#include "support/FreshWorld.h"
#include "vorin/core/Mathf.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/SkidmarkRenderer.h"

namespace dravenna::testing {
namespace {

using vorin::Vector3;

// Puts a car on tagged ground with a skidmark renderer and checks what its four wheels show and
// play as it rolls, brakes, spins or stands. SetUp makes the ground and the renderer, the helpers
// bring a car to a roll or a burnout, and the tests step frames and read the wheels, the renderer
// and the shared slip sound. ground and marks point into the current world, so a test that calls
// FreshWorld must call SetUp again before it uses them.
class WheelAlignmentTest : public VehicleWorldTest {
protected:
    void SetUp() override {
        VehicleWorldTest::SetUp();
        ground = BuildAsphalt();
        vorin::World::ConstructionScope scope;
        marks = vorin::GameObject::Create("Skidmarks")->AddComponent<vorin::SkidmarkRenderer>();
    }
    WheelAlignment* wheel(const TestCar& t, size_t i) const { return t.car->allWheelColliders[i]; }
    // A wheel counts while it holds a smoke effect; what is tested is the reference being set, not
    // whether particles are in the air.
    int SmokingWheels(const TestCar& t) const {
        int n = 0;
        for (size_t i = 0; i < 4; ++i) n += wheel(t, i)->asphaltParticleEffect ? 1 : 0;
        return n;
    }
    // A running car rolling straight ahead at `speed` m/s.
    TestCar RollingCar(float speed) {
        // The car gets half a second to settle before it is given speed, so that settling on its
        // springs is kept apart from the rolling under test. The velocity is along world z, which
        // is straight ahead because the car spawns unrotated.
        TestCar t = SpawnStarterCar();
        RunSeconds(0.5f);
        t.car->canControl = true;
        t.body->SetVelocity({0.0f, 0.0f, speed});
        return t;
    }
    // Expects a car just spawned. The key stays down until "Burnout Inactive" is sent, and the
    // caller must run frames before it checks spinNeutral.
    void StartBurnout(TestCar& t) {
        RunSeconds(0.5f);
        t.car->canControl = true;
        t.manager->GetKey("Burnout Active");
    }

    vorin::GameObject* ground = nullptr;
    vorin::SkidmarkRenderer* marks = nullptr;
};

TEST_F(WheelAlignmentTest, EveryWheelCarriesItsColliderAndFindsTheScene) {
    TestCar t = SpawnStarterCar();
    // One frame has to pass before the references the wheels look up in the scene are checked.
    RunFrames(1);
    ASSERT_EQ(t.car->allWheelColliders.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        WheelAlignment* w = wheel(t, i);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->wheelCollider->gameObject(), w->gameObject());
        EXPECT_EQ(w->vehicleController.get(), t.car);
        EXPECT_EQ(w->carRigidbody.get(), t.body);
        EXPECT_EQ(w->skidmarks.get(), marks);
        EXPECT_EQ(w->wheelSlipAudio.get(), t.car->wheelSlipAudio.get());
        // Wheels are ordered front left, front right, rear left, rear right, so even indices are
        // on the left.
        EXPECT_EQ(w->isLeftWheel, i % 2 == 0);
    }
    EXPECT_EQ(t.car->frontWheelColliders[1].get(), wheel(t, 1));
    EXPECT_EQ(t.car->rearWheelColliders[0].get(), wheel(t, 2));
    EXPECT_NE(t.root->transform()->Find("Wheels Mesh/WheelMeshFL/WheelFrontLeft"), nullptr);
    EXPECT_NE(t.root->transform()->Find("Wheels Mesh/WheelMeshRR/WheelRearRight"), nullptr);
}

TEST_F(WheelAlignmentTest, DrivingStraightLeavesNoSmokeAndNoMarks) {
    for (float speed : {5.0f, 15.0f, 35.0f}) {  // m/s
        dravenna::testing::FreshWorld();
        SetUp();
        TestCar t = RollingCar(speed);
        const float startZ = t.body->position().z;
        float peakSlip = 0;
        // 150 frames are 3 s. At a steady 5 m/s the car would cover 15 m; the distance check below
        // asks for half of that, which leaves room for the slowing.
        for (int i = 0; i < 150; ++i) {
            RunFrames(1);
            for (size_t w = 0; w < 4; ++w) peakSlip = std::fmax(peakSlip, wheel(t, w)->wheelSideForward);
            ASSERT_EQ(SmokingWheels(t), 0) << speed << " m/s, frame " << i;
        }
        EXPECT_EQ(marks->markCount(), 0) << speed << " m/s";
        EXPECT_LT(peakSlip, 0.35f);
        // Coasting against the light engine brake for 3 s.
        EXPECT_GT(t.body->position().z - startZ, speed * 1.5f) << "it was rolling";
        EXPECT_FLOAT_EQ(t.car->wheelSlipAudio->volume, 0.0f);
    }
}

TEST_F(WheelAlignmentTest, BrakingWhileMovingMarksWithTheForwardSlip) {
    TestCar t = RollingCar(20.0f);
    RunFrames(5);
    t.manager->GetKey("Brake Active");
    int checked = 0;
    for (int i = 0; i < 60; ++i) {
        // The step's mark uses the slip the wheel read in the frame before.
        const float slip = wheel(t, 2)->forwardSlip;
        const float side = wheel(t, 2)->sideWaysSlip;
        const int before = wheel(t, 2)->lastSkidmark;
        RunFrames(1);
        const int index = wheel(t, 2)->lastSkidmark;
        // Marks closer than the renderer's spacing are not laid: the index stays.
        if (i < 2 || side > 0.15f || index < 0 || index == before) continue;
        // A forward slip of 0.5 should leave an alpha of 0.5 / 25 = 0.02. The first two frames
        // after the key are left out, and so are frames with sideways slip above 0.15, because
        // this formula is for marks made by forward slip.
        EXPECT_NEAR(marks->QuadAlpha(index), slip / 25.0f, 1e-5f) << "frame " << i;
        ++checked;
    }
    EXPECT_GT(checked, 30);
    EXPECT_GT(marks->markCount(), 50);
    EXPECT_TRUE(t.car->wheelSlipAudio->isPlaying());
    EXPECT_GT(t.car->wheelSlipAudio->volume, 0.0f) << "braking sound follows the speed";
}

TEST_F(WheelAlignmentTest, BrakingAtStandstillLeavesNoMarks) {
    TestCar t = SpawnStarterCar();
    RunSeconds(0.5f);
    t.car->canControl = true;
    t.manager->GetKey("Brake Active");
    t.manager->GetKey("Handbrake Active");
    RunSeconds(2.0f);
    // Shows that the brake was really on, without which the absence of marks would prove nothing.
    EXPECT_TRUE(t.car->brakeKey);
    EXPECT_EQ(marks->markCount(), 0);
    EXPECT_EQ(wheel(t, 0)->lastSkidmark, -1);
    EXPECT_EQ(SmokingWheels(t), 0);
}

TEST_F(WheelAlignmentTest, BurnoutSmokesSpinsTheMeshesAndPlaysTheSquealFlatOut) {
    TestCar t = SpawnStarterCar();
    StartBurnout(t);
    RunSeconds(1.0f);
    ASSERT_TRUE(t.car->spinNeutral);
    EXPECT_EQ(SmokingWheels(t), 4);
    const vorin::ParticleSystem* smoke = wheel(t, 2)->asphaltParticleEffect->GetComponent<vorin::ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_TRUE(smoke->isEmitting());
    EXPECT_EQ(wheel(t, 2)->asphaltParticleEffect->transform()->parent(), wheel(t, 2)->transform());

    // 720 deg/s: 14.4 deg per 0.02 s step, back to 0 on reaching a full turn.
    for (int i = 0; i < 30; ++i) {
        // A full turn takes 25 steps of 14.4 deg, so 30 steps include a wrap. There the angle
        // restarts at exactly 0 and no remainder is carried over.
        const float before = wheel(t, 3)->rotationValue;
        RunFrames(1);
        const float after = wheel(t, 3)->rotationValue;
        if (before + 14.4f < 360.0f) EXPECT_NEAR(after - before, 14.4f, 1e-3f);
        else EXPECT_FLOAT_EQ(after, 0.0f);
    }
    // The burnout's rubber is faint: a wheel not sliding sideways lays 0.02.
    int faint = 0;
    for (int i = 0; i < 50; ++i) {
        RunFrames(1);
        for (size_t w = 0; w < 4; ++w) {
            const int index = wheel(t, w)->lastSkidmark;
            // Leaves out wheels with no mark yet, wheels sliding sideways and marks of zero
            // strength, since the faint 0.02 does not apply to them.
            if (index >= 0 && wheel(t, w)->sideWaysSlip <= 0.15f && marks->QuadAlpha(index) > 0.0f) {
                EXPECT_NEAR(marks->QuadAlpha(index), 0.02f, 1e-5f);
                ++faint;
            }
        }
    }
    EXPECT_GT(faint, 0);
    EXPECT_GT(marks->markCount(), 0);
    EXPECT_TRUE(t.car->wheelSlipAudio->isPlaying());
    EXPECT_EQ(t.car->wheelSlipAudio->clip, t.car->wheelSlipSounds[0]);
    EXPECT_GT(t.car->wheelSlipAudio->volume, 0.99f);

    // Letting go: the smoke stops and the burnt-out effects remove themselves.
    t.manager->GetKey("Burnout Inactive");
    RunSeconds(1.0f);
    EXPECT_FALSE(t.car->spinNeutral);
    EXPECT_EQ(SmokingWheels(t), 0);
    // The wheels let go of their effects within the first second, but the smoke objects stay in
    // the world until they have burnt out, hence the longer wait.
    RunSeconds(4.0f);
    EXPECT_EQ(vorin::GameObject::Find("Tyre Smoke(Clone)"), nullptr);
}

TEST_F(WheelAlignmentTest, GrassThrowsDirtAndPlaysTheSlideClip) {
    ground->tag = "Grass";
    TestCar t = SpawnStarterCar();
    StartBurnout(t);
    RunSeconds(1.0f);
    ASSERT_TRUE(t.car->spinNeutral);
    EXPECT_EQ(t.car->wheelTag, "Grass");
    EXPECT_EQ(SmokingWheels(t), 0);
    for (size_t w = 0; w < 4; ++w) EXPECT_TRUE(wheel(t, w)->grassParticleEffect) << w;
    EXPECT_EQ(t.car->wheelSlipAudio->clip, t.car->wheelSlipSounds[1]);
    // If both slots held the same clip, the clip checks here could not tell grass from asphalt.
    EXPECT_NE(t.car->wheelSlipSounds[0], t.car->wheelSlipSounds[1]);
    EXPECT_GT(t.car->wheelSlipAudio->volume, 0.99f);
    // Back onto asphalt the dirt gives way to smoke and the squeal.
    ground->tag = "Asphalt";
    RunFrames(3);
    EXPECT_EQ(SmokingWheels(t), 4);
    EXPECT_FALSE(wheel(t, 0)->grassParticleEffect);
    EXPECT_EQ(t.car->wheelSlipAudio->clip, t.car->wheelSlipSounds[0]);
}

TEST_F(WheelAlignmentTest, UnknownSurfaceFadesTheSlipSoundAndStopsTheEffects) {
    TestCar t = SpawnStarterCar();
    StartBurnout(t);
    RunSeconds(1.0f);
    ASSERT_GT(t.car->wheelSlipAudio->volume, 0.99f);
    ground->tag = "Ice";
    RunFrames(2);  // the ground ray reads the new tag in the next frame
    float last = t.car->wheelSlipAudio->volume;
    int frames = 0;
    // The fade must take from 6 to 59 frames, about 0.12 to 1.18 s. The limit of 100 ends the loop
    // if the volume never reaches zero.
    while (t.car->wheelSlipAudio->volume > 0.0f && frames < 100) {
        RunFrames(1);
        ++frames;
        // Each wheel that reads an unknown surface takes a step's worth off the shared source.
        EXPECT_LT(t.car->wheelSlipAudio->volume, last);
        last = t.car->wheelSlipAudio->volume;
    }
    EXPECT_FLOAT_EQ(t.car->wheelSlipAudio->volume, 0.0f);
    EXPECT_GT(frames, 5) << "a fade, not a cut";
    EXPECT_LT(frames, 60);
    EXPECT_EQ(SmokingWheels(t), 0);
    EXPECT_FALSE(wheel(t, 0)->grassParticleEffect);
}

TEST_F(WheelAlignmentTest, LargerWheelSitsHigherByTheExtraRadius) {
    struct Case {
        float size;
        float extra;  // m above a standard wheel: 0.35 x (size - 1)
    };
    const Case cases[] = {{1.2f, 0.07f}, {1.0f, 0.0f}, {0.9f, -0.035f}};
    for (const Case& c : cases) {
        dravenna::testing::FreshWorld();
        SetUp();
        TestCar t = SpawnStarterCar();
        RunFrames(1);
        // Both front wheels get the same 0.35 m collider radius, so the expected heights differ by
        // wheelSize alone: 1.2 puts the centre 0.42 m above the contact, 1.0 puts it at 0.35 m.
        for (size_t i = 0; i < 2; ++i) t.wheel(i)->radius = 0.35f;
        wheel(t, 0)->wheelSize = c.size;
        wheel(t, 1)->wheelSize = 1.0f;
        RunSeconds(1.0f);
        // Measuring from the contact point keeps the height of the ground out of the figure.
        const auto heightAboveContact = [&](size_t i) {
            return wheel(t, i)->wheelTransform->position().y - wheel(t, i)->correspondingGroundHit.point.y;
        };
        EXPECT_NEAR(heightAboveContact(1), 0.35f, 0.01f);
        EXPECT_NEAR(heightAboveContact(0) - heightAboveContact(1), c.extra, 0.005f) << "size " << c.size;
        EXPECT_NEAR(wheel(t, 0)->wheelTransform->localScale().x, c.size, 1e-6f);
    }
}

TEST_F(WheelAlignmentTest, TrackOffsetRideHeightAndCamber) {
    TestCar t = SpawnStarterCar();
    RunSeconds(0.5f);
    WheelAlignment* fl = wheel(t, 0);
    // Read before the settings change, because wheelSide scales the sideways offset the wheel
    // already had.
    const float baseX = fl->wheelTransform->localPosition().x;
    const float baseY = fl->transform()->localPosition().y;
    fl->wheelSide = 1.1f;
    fl->wheelDistance = 0.5f;
    fl->wheelCamber = 4.0f;
    fl->originalWheelYPosition = 0.1f;
    RunFrames(1);
    EXPECT_NEAR(fl->wheelTransform->localPosition().x, baseX * 1.1f, 0.01f);
    EXPECT_NEAR(fl->transform()->localPosition().y, 0.15f, 1e-5f) << "0.1 x (1 + 0.5)";
    (void)baseY;
    // A left wheel leans its top inward by the camber: roll +4 deg about the car's forward axis.
    const Vector3 axle = fl->wheelTransform->localRotation() * Vector3::right();
    // The axle is a unit vector, so its y is the sine of the roll: 4 deg gives about 0.07, and the
    // arcsine turns it back into an angle.
    EXPECT_NEAR(std::asin(axle.y) * vorin::Mathf::Rad2Deg, 4.0f, 0.05f);
}

}  // namespace
}  // namespace dravenna::testing
