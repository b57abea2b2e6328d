#include <gtest/gtest.h>

#include "vorin/core/GameObject.h"
#include "vorin/core/Random.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/ParticleSystem.h"

namespace vorin {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Random::InitState(5);
    }

    ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->Stop(false, true);  // tests start it themselves
        ps->startLifetime = 1.0f;
        ps->rateOverTime = 10;
        return ps;
    }
};

TEST_F(ParticleTest, SteadyRateTimesLifetimeAlive) {
    ParticleSystem* ps = Make("ps");
    ps->Play();
    // 10 per second, each living exactly 1 s: the count climbs by one per 0.1 s step and holds at 10.
    for (int i = 1; i <= 10; ++i) {
        ps->Simulate(0.1f);
        EXPECT_EQ(ps->particleCount(), i) << "step " << i;
    }
    for (int i = 0; i < 30; ++i) {
        ps->Simulate(0.1f);
        EXPECT_EQ(ps->particleCount(), 10);
    }
    // Fractions carry over: 0.25 s steps at 10/s emit 2, 3, 2, 3, ...
    ParticleSystem* q = Make("q");
    q->Play();
    q->Simulate(0.25f);
    EXPECT_EQ(q->particleCount(), 2);
    q->Simulate(0.25f);
    EXPECT_EQ(q->particleCount(), 5);
}

TEST_F(ParticleTest, StopEndsEmissionAndParticlesDieOut) {
    ParticleSystem* ps = Make("ps");
    ps->Play();
    for (int i = 0; i < 5; ++i) ps->Simulate(0.1f);
    ASSERT_EQ(ps->particleCount(), 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());  // particles still alive
    // Ages are 0.4 .. 0.0 s: half a second later all five live, 0.15 s after that the oldest is
    // past its 1 s.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Simulate(0.15f);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, OneShotPlaysItsDurationThenStops) {
    ParticleSystem* ps = Make("ps");
    ps->looping = false;
    ps->duration = 0.45f;
    ps->startLifetime = 0.35f;
    ps->Play();
    for (int i = 0; i < 5; ++i) ps->Simulate(0.1f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // particles of the cycle still alive
    int emitted = ps->particleCount();
    // One per 0.1 s step for 0.45 s: four emitted (the fifth step only reaches half a particle);
    // the first is 0.4 s old and gone, three remain.
    EXPECT_EQ(emitted, 3);
    for (int i = 0; i < 4; ++i) ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make("effect");
    ParticleSystem* child = Make("sparks", parent->transform());
    ParticleSystem* grandchild = Make("smoke", child->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleTest, EmitRespectsMaxParticlesAndClear) {
    ParticleSystem* ps = Make("ps");
    ps->maxParticles = 7;
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_FALSE(ps->isPlaying());  // Emit does not start the system
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
    ParticleSystem* world = Make("world");
    ParticleSystem* local = Make("local");
    local->simulationSpace = SimulationSpace::Local;
    for (ParticleSystem* ps : {world, local}) {
        ps->startSpeed = 0.0f;
        ps->shapeRadius = 0;
        ps->Emit(1);
        ps->transform()->SetPosition({10, 0, 0});
    }
    EXPECT_NEAR(world->particles()[0].position.x, 0, 1e-5);  // emitted at the old place
    std::vector<float> quads;
    local->AppendBillboards({0, 0, -10}, Vector3::right(), Vector3::up(), quads);
    ASSERT_EQ(quads.size(), 36u);
    float cx = (quads[0] + quads[18]) * 0.5f;  // opposite corners
    EXPECT_NEAR(cx, 10, 1e-4);                   // drawn where the emitter is now
}

TEST_F(ParticleTest, GravityAndColourOverLifetime) {
    ParticleSystem* ps = Make("ps");
    ps->gravityModifier = 1;
    ps->startSpeed = 0.0f;
    ps->shapeRadius = 0;
    ps->startSize = 2.0f;
    ps->endSizeMultiplier = 0.5f;
    ps->startColor = ps->startColorB = Color(1, 0.5f, 0, 1);
    ps->endColor = Color(1, 1, 1, 0);
    ps->startLifetime = 2.0f;
    ps->Emit(1);
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    // Semi-implicit Euler: v_n = -9.81 * 0.1 n, y = sum of v_k * 0.1 = -9.81 * 0.01 * 55.
    EXPECT_NEAR(ps->particles()[0].position.y, -9.81f * 0.01f * 55, 1e-3);
    std::vector<float> q;
    ps->AppendBillboards({0, 0, -10}, Vector3::right(), Vector3::up(), q);
    ASSERT_EQ(q.size(), 36u);
    // Half-way through its life: alpha 0.5, size 2 * 0.75 = 1.5 m wide.
    EXPECT_NEAR(q[8], 0.5f, 1e-4);
    EXPECT_NEAR(q[6], 0.5f, 1e-4);  // green kept from the start colour
    EXPECT_NEAR(q[18] - q[0], 1.5f, 1e-4);
}

}  // namespace
}  // namespace vorin
