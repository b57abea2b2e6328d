// The headless platform: no window, no device events, nothing to present. The frame loop runs
// the same; automation and tests feed the input layer through its Simulate calls.
#include "vorin/platform/Application.h"
#include "vorin/platform/Platform.h"

namespace vorin {

namespace {

class HeadlessPlatform final : public Platform {
public:
    Window* window() override { return nullptr; }
    bool PumpEvents() override { return true; }
    void UpdateScreen() override { Screen::resolutionRequested = false; }
    void Present() override {}
};

}  // namespace

std::unique_ptr<Platform> Platform::CreateHeadless() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace vorin
