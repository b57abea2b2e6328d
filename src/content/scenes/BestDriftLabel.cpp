/*
 * Formats the manager's best score when it changes and compares the label with that text on each
 * update, so a text set from elsewhere is put back.
 */
#include "content/scenes/BestDriftLabel.h"

#include "game/driving/MainManager.h"
#include "vorin/core/NumberFormat.h"

namespace dravenna {

void BestDriftLabel::Update() {
    if (!manager || !label) return;
    const float score = manager->bestDriftScore;
    // The empty test covers the first run: a score of 0 equals the initial shownScore_ and would
    // otherwise be skipped.
    if (shown_.empty() || score != shownScore_) {
        shown_ = vorin::FormatNumber(score, "00,000,000");
        shownScore_ = score;
    }
    if (label->text != shown_) label->text = shown_;
}

}  // namespace dravenna
