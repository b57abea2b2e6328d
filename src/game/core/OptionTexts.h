#pragma once
// The Turkish option texts of a scene's dropdowns. The English ones are the scene's own layout;
// they are kept the first time a dropdown is translated, so switching back to English inside a
// scene restores them instead of leaving the Turkish ones behind.
#include <string>
#include <vector>

#include "vorin/core/Ref.h"
#include "vorin/ui/Dropdown.h"

namespace dravenna {

class OptionTexts {
public:
    // Sets option i of `dropdown` to turkish[i] in Turkish, back to its layout text otherwise.
    // Options beyond the list keep their text. With `refreshCaption` the caption shows the
    // chosen option's text afterwards.
    void Apply(vorin::Dropdown* dropdown, const std::vector<std::string>& turkish, bool inTurkish, bool refreshCaption);

private:
    struct Kept {
        vorin::Ref<vorin::Dropdown> dropdown;
        std::vector<std::string> english;
    };
    std::vector<Kept> kept_;
};

// The Turkish texts the settings and tuning dropdowns take.
namespace turkish {
extern const std::vector<std::string> kGraphics, kAntiAliasing, kControls, kColorCorrection, kEngineSounds,
    kDriveTypes, kSteeringAngles, kHandlingPresets;
}

}  // namespace dravenna
