#pragma once
// Shared set-up for physics tests: a clean world and default physics settings per test, and a
// way to run fixed steps (one 0.02 s frame = one physics step).
#include <gtest/gtest.h>

#include "support/FreshWorld.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/physics/Physics.h"

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vorin::Time::Reset();
        vorin::Physics::ResetSettings();
    }
    void TearDown() override {
        dravenna::testing::EndWorld();
        vorin::Physics::ResetSettings();
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) vorin::World::Get().Frame(0.02f);
    }
    static void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }
};
