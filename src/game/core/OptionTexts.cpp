/*
 * Switches a dropdown's options between Turkish and the texts it was laid out with. The first
 * Apply for a dropdown copies its current texts into kept_, and later calls find that copy again
 * by the widget's address. That first call must therefore come before anything else translates the
 * options.
 */
#include "game/core/OptionTexts.h"

namespace dravenna {
using namespace vorin;

void OptionTexts::Apply(Dropdown* dropdown, const std::vector<std::string>& turkishTexts, bool inTurkish,
                        bool refreshCaption) {
    if (!dropdown) return;
    Kept* kept = nullptr;
    for (Kept& k : kept_)
        if (k.dropdown.get() == dropdown) kept = &k;
    // The copy is taken even when the first call asks for English, and before the loop below
    // overwrites the options. Otherwise there would be nothing to go back to.
    if (!kept) {
        Kept k{dropdown, {}};
        for (const DropdownOption& o : dropdown->options) k.english.push_back(o.text);
        kept_.push_back(std::move(k));
        // The pointer is taken after push_back, since growing the vector may move its entries.
        kept = &kept_.back();
    }
    const std::vector<std::string>& source = inTurkish ? turkishTexts : kept->english;
    // Stops at the shorter list: with four options and three texts, the fourth option is left as
    // it is.
    for (size_t i = 0; i < dropdown->options.size() && i < source.size(); ++i) dropdown->options[i].text = source[i];
    if (refreshCaption) dropdown->RefreshShownValue();
}

namespace turkish {
// In these lists the position is the link: entry i goes to option i. Reordering one without its
// dropdown puts the wrong name on a choice, and nothing reports it.
const std::vector<std::string> kGraphics = {"DÜŞÜK (60 FPS)", "ORTA (60 FPS)", "YÜKSEK (50 - 60 FPS)"};
const std::vector<std::string> kAntiAliasing = {"0x ÇOKLU ÖRNEKLEME (60 FPS)", "2x ÇOKLU ÖRNEKLEME (60 FPS)",
                                                "4x ÇOKLU ÖRNEKLEME (40 FPS)", "8x ÇOKLU ÖRNEKLEME (30 FPS)"};
const std::vector<std::string> kControls = {"OKLAR (SAĞ-SOL)", "DİREKSİYON", "OTOMATİK GAZ", "SENSÖR"};
const std::vector<std::string> kColorCorrection = {"HAYIR (60 FPS)", "EVET (40 FPS)"};
const std::vector<std::string> kEngineSounds = {"Motor Sesi (0)", "Motor Sesi (1)", "Motor Sesi (2)",
                                                "Motor Sesi (3)", "Motor Sesi (4)", "Motor Sesi (5)",
                                                "Motor Sesi (6)", "Motor Sesi (7)", "Motor Sesi (8)"};
const std::vector<std::string> kDriveTypes = {"Önden Çekişli (FWD)", "Arkadan Çekişli (RWD)", "Dört Çekişli (4WD)"};
const std::vector<std::string> kSteeringAngles = {"Direksiyon Açısı (150)", "Direksiyon Açısı (180)",
                                                  "Direksiyon Açısı (270)", "Direksiyon Açısı (360)",
                                                  "Direksiyon Açısı (450)", "Direksiyon Açısı (540)"};
const std::vector<std::string> kHandlingPresets = {"Simülatör", "Drift",  "Drift Pro", "Atari",
                                                   "Eğlence",   "Sürücü", "Klasik",    "Varsayılan"};
}  // namespace turkish

}  // namespace dravenna
