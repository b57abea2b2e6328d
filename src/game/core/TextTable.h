#pragma once
// A scene's translatable texts: text widgets with parallel English and Turkish strings.
#include <string>
#include <vector>

#include "vorin/core/Ref.h"
#include "vorin/ui/Text.h"

namespace dravenna {

struct TextTable {
    std::vector<vorin::Ref<vorin::Text>> languageText;
    std::vector<std::string> languageEnglish;
    std::vector<std::string> languageTurkish;

    void Add(vorin::Text* widget, std::string english, std::string turkish);
    // Sets widget i to entry i of the English list for "English", of the Turkish list for
    // "Turkish"; any other language string changes nothing. Missing widgets or entries are skipped.
    void Apply(const std::string& language) const;
};

}  // namespace dravenna
