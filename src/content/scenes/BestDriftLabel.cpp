#include "content/scenes/BestDriftLabel.h"

#include "game/driving/MainManager.h"
#include "vorin/core/NumberFormat.h"

namespace dravenna {

void BestDriftLabel::Update() {
    if (!manager || !label) return;
    std::string text = vorin::FormatNumber(manager->bestDriftScore, "00,000,000");
    if (label->text != text) label->text = std::move(text);
}

}  // namespace dravenna
