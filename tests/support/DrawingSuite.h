#pragma once
// A test suite that draws: one offscreen window for the whole suite, every test skipped when the
// machine has no GL ES 3 context, and each test started from the default render settings.
// `SetUpDrawing` is the suite's own set-up, run only when there is a window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TestWindow.h"
#include "vorin/core/Time.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderSettings.h"
#include "vorin/render/Window.h"

namespace dravenna::testing {

// `Suite` is the deriving fixture, so each suite has a window of its own.
template <class Suite, int Width, int Height>
class DrawingSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = OpenTestWindow(Width, Height, why); }
    static void TearDownTestSuite() { CloseTestWindow(window); }

    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL ES 3 context: " << why;
        vorin::Time::Reset();
        vorin::RenderSettings::Reset();
        vorin::RenderOptions::Get() = vorin::RenderOptions{};
        SetUpDrawing();
    }
    virtual void SetUpDrawing() {}

    static inline std::unique_ptr<vorin::Window> window;
    static inline std::string why;
};

}  // namespace dravenna::testing
