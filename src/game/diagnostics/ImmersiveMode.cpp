#include "game/diagnostics/ImmersiveMode.h"

#include <stdexcept>
#include <string>

#include "vorin/core/Log.h"
#include "vorin/platform/Application.h"

namespace dravenna {
using namespace vorin;

namespace {

// The activity's decor view takes the flags on Android; no other platform has one to reach.
void SetSystemUiVisibility(int flags) {
    if (Application::platform != RuntimePlatform::Android)
        throw std::runtime_error("the Android activity cannot be reached on this platform (flags " +
                                 std::to_string(flags) + " not applied)");
}

}  // namespace

void ImmersiveMode::Start() {
    Apply();
    InvokeRepeating([this] { Apply(); }, kRepeatSeconds, kRepeatSeconds, "Apply");
}

void ImmersiveMode::Apply() {
    try {
        SetSystemUiVisibility(kSystemUiFlags);
    } catch (const std::exception& e) {
        Log::Info(std::string("Immersive mode error: ") + e.what());
    }
}

}  // namespace dravenna
