#pragma once

#include <gtest/gtest.h>

#include "support/FreshWorld.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/platform/Application.h"

namespace dravenna::testing {

// Input tests read positions on a 1920 x 1080 screen with the mouse standing in for a finger, and
// step the world one 0.02 s frame at a time so held and released states move on as in the game.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vorin::Time::Reset();
        vorin::Screen::width = 1920;
        vorin::Screen::height = 1080;
        vorin::Input::Init();
        vorin::Input::simulateMouseWithTouches = true;
    }
    void TearDown() override {
        vorin::Input::Reset();
        EndWorld();
    }
    static void Step() { vorin::World::Get().Frame(0.02f); }
};

}  // namespace dravenna::testing
