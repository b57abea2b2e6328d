/*
 * Holds widgets and their two translations in parallel lists and writes one language into the
 * widgets. Add extends all three together, which keeps index i on the same text in each.
 */
#include "game/core/TextTable.h"

namespace dravenna {

void TextTable::Add(vorin::Text* widget, std::string english, std::string turkish) {
    languageText.emplace_back(widget);
    languageEnglish.push_back(std::move(english));
    languageTurkish.push_back(std::move(turkish));
}

void TextTable::Apply(const std::string& language) const {
    const std::vector<std::string>* source = nullptr;
    if (language == "English") source = &languageEnglish;
    else if (language == "Turkish") source = &languageTurkish;
    if (!source) return;
    // The lists are public and may differ in length.
    for (size_t i = 0; i < languageText.size() && i < source->size(); ++i) {
        if (vorin::Text* t = languageText[i].get()) t->text = (*source)[i];
    }
}

}  // namespace dravenna
