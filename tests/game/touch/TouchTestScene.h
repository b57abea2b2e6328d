#pragma once
// A headless touch-controls fixture: a clean world on a 1920 x 1080 screen with the input and UI
// hooks in place, a canvas and an event system, stepped at 60 frames per second, plus helpers to
// put fingers down, move and lift them.
#include <gtest/gtest.h>

#include <cmath>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/EventSystem.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/ui/UiSystem.h"

namespace dravenna::testing {

class TouchTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        vorin::Time::Reset();
        SetScreen(1920, 1080);
        vorin::UiSystem::Init();
        vorin::Input::Reset();
        vorin::Input::simulateMouseWithTouches = true;
        canvas = vorin::UiBuilder::CreateCanvas("Canvas");
        events = vorin::UiBuilder::CreateEventSystem();
    }
    void TearDown() override {
        vorin::Input::Reset();
        dravenna::testing::EndWorld();
        SetScreen(1280, 720);
    }
    static void SetScreen(int w, int h) {
        vorin::Screen::width = w;
        vorin::Screen::height = h;
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) vorin::World::Get().Frame(kDt);
    }
    // Each call is one frame: the finger's event is applied at that frame's start.
    static void Down(vorin::Vector2 p, int finger = 0) {
        vorin::Input::SimulatePointer(finger, p, vorin::TouchPhase::Began);
        Step();
    }
    static void Move(vorin::Vector2 p, int finger = 0) {
        vorin::Input::SimulatePointer(finger, p, vorin::TouchPhase::Moved);
        Step();
    }
    static void Up(vorin::Vector2 p, int finger = 0) {
        vorin::Input::SimulatePointer(finger, p, vorin::TouchPhase::Ended);
        Step();
    }

    vorin::Canvas* canvas = nullptr;
    vorin::EventSystem* events = nullptr;
};

}  // namespace dravenna::testing
