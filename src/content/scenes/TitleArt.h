#pragma once
// The picture behind the boot and loading screens: a road running into a warm horizon, drawn at
// start-up (no image files).
#include <memory>

namespace vorin {
class UiTexture;
}

namespace dravenna {

std::shared_ptr<vorin::UiTexture> TitleArt();

}  // namespace dravenna
