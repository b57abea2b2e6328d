#pragma once
// The settings screen the garage and the driving scene share: a card of two columns of labelled
// rows (sliders, dropdowns, switches) over a dimmed scene, with a title and a close button. The
// builder adds the GameSettings component to the manager's object and hands it the widgets; each
// widget's change calls `apply` with its setting type.
#include <functional>
#include <string>

#include "game/core/TextTable.h"
#include "vorin/core/GameObject.h"

namespace dravenna {

class GameSettings;

struct SettingsScreenHooks {
    std::function<void(const std::string&)> apply;     // ApplyGameSettings(type)
    std::function<void(const std::string&)> language;  // "English" or "Turkish" chosen
    std::function<void()> closed;                      // the close button, after the screen hides
};

struct SettingsScreen {
    vorin::GameObject* root = nullptr;  // hidden until opened
    GameSettings* settings = nullptr;
};

SettingsScreen BuildSettingsScreen(vorin::Transform* parent, vorin::GameObject& owner, TextTable& texts,
                                   SettingsScreenHooks hooks);

}  // namespace dravenna
