#pragma once
// A headless UI fixture: a clean world at a chosen screen size with the input and UI hooks in
// place, and a few helpers to tap and drag at screen positions.
#include <gtest/gtest.h>

#include "support/FreshWorld.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiSystem.h"

namespace vorin::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        SetScreen(1920, 1080);
        UiSystem::Init();
        Input::Reset();
        Input::simulateMouseWithTouches = true;
    }
    void TearDown() override {
        Input::Reset();
        dravenna::testing::EndWorld();
    }
    static void SetScreen(int w, int h) {
        Screen::width = w;
        Screen::height = h;
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Frame(0.02f);
    }
    static Vector2 CenterOf(const Component* c) { return c->GetComponent<RectTransform>()->ScreenCenter(); }
    static void Tap(Vector2 p, int finger = 0) {
        Input::SimulatePointer(finger, p, TouchPhase::Began);
        Step();
        Input::SimulatePointer(finger, p, TouchPhase::Ended);
        Step();
    }
};

}  // namespace vorin::testing
