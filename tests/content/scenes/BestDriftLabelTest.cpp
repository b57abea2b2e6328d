// The HUD's best-drift label: it shows the manager's best drift in its format, follows a new best,
// and puts its text back if something else wrote the label.
#include <gtest/gtest.h>

#include "content/scenes/BestDriftLabel.h"
#include "game/driving/MainManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"
#include "vorin/ui/Text.h"

namespace dravenna {
namespace {
using namespace vorin;

TEST(BestDriftLabel, ShowsTheBestDriftFollowsANewBestAndRestoresItsText) {
    auto* manager = GameObject::Create("Manager")->AddComponent<MainManager>();
    GameObject* hud = GameObject::Create("Best");
    Text* text = hud->AddComponent<Text>();
    auto* label = hud->AddComponent<BestDriftLabel>();
    label->manager = manager;
    label->label = text;
    manager->bestDriftScore = 1234.0f;
    World::Get().Frame(1.0f / 60);
    EXPECT_EQ(text->text, "00,001,234");
    text->text = "overwritten";
    World::Get().Frame(1.0f / 60);
    EXPECT_EQ(text->text, "00,001,234");
    manager->bestDriftScore = 2500000.0f;
    World::Get().Frame(1.0f / 60);
    EXPECT_EQ(text->text, "02,500,000");
}

}  // namespace
}  // namespace dravenna
