// The mission interface: the menu of the twelve missions with their lock icons, the clock, and
// the won and time-up panels, each text in English and Turkish.
#include <string>

#include "content/scenes/MissionContent.h"
#include "content/scenes/BackingPanel.h"
#include "content/ui/TouchButton.h"
#include "game/missions/MissionManager.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"
#include "vorin/ui/UiTexture.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kCream = Color::FromHex("#F6E3C2");
const Color kSlate = Color::FromHex("#6C7A89");
// Both overlays here are partly transparent: at alpha 0.55 the scene still shows behind an open
// panel, and at 0.72 a locked mission's number and detail can still be made out under the shade.
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kLockShade{0.06f, 0.08f, 0.1f, 0.72f};

// Text made here never takes a press, so a label lying on a button leaves the click to the button
// beneath it.
Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
            TextAnchor align, const UiPlace& place, bool bold = false) {
    Text* t = UiBuilder::CreateText(parent, name, text, size, color, align, place);
    if (bold) t->fontStyle = FontStyle::Bold;
    t->raycastTarget = false;
    return t;
}

// Relies on the button having a child named "Label" with a Text on it. The lookup is used without
// a test, so that child must exist before this is called.
Text* ButtonLabel(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

// Creates the button with its English caption, then enters the caption in the manager's text table
// with both wordings.
Button* MenuButton(Transform* parent, const std::string& name, const UiPlace& place, Color color, MissionManager& m,
                   const char* english, const char* turkish) {
    Button* b = CreateTouchButton(parent, name, english, place, color);
    // A caption wider than its button runs past the edge on one line instead of wrapping, which
    // matters for long wordings such as "SÜRMEYE DEVAM" on a 250-wide button.
    ButtonLabel(b)->horizontalOverflow = HorizontalWrapMode::Overflow;
    m.texts.Add(ButtonLabel(b), english, turkish);
    return b;
}

// A padlock drawn from rounded shapes in the button's corner, on a shade over the whole button.
GameObject* LockIcon(Transform* button) {
    // The shade is the root of the whole icon and is what the function returns, so switching that
    // one object off removes the padlock with it.
    Image* shade = UiBuilder::CreateImage(button, "Lock", kLockShade, {});
    shade->GetComponent<RectTransform>()->Stretch();
    shade->SetRounded(18);
    shade->raycastTarget = false;
    GameObject* icon = UiBuilder::CreateUiObject("Padlock", shade->transform());
    icon->GetComponent<RectTransform>()->Place({1, 0}, {-10, 8}, {44, 52});
    Transform* s = icon->transform();
    const Color metal = kCream;
    // The bars are 6 wide and centred at -10 and 10, so their outer edges lie at -13 and 13, just
    // what the 26-wide top bar spans. They reach down to y = 1 while the body's top is at 6, so
    // the shackle runs 5 into the body and no gap shows.
    Image* arcL = UiBuilder::CreateImage(s, "Shackle Left", metal, {{0.5f, 0.5f}, {-10, 12}, {6, 22}});
    Image* arcR = UiBuilder::CreateImage(s, "Shackle Right", metal, {{0.5f, 0.5f}, {10, 12}, {6, 22}});
    Image* arcT = UiBuilder::CreateImage(s, "Shackle Top", metal, {{0.5f, 0.5f}, {0, 22}, {26, 6}});
    Image* body = UiBuilder::CreateImage(s, "Body", metal, {{0.5f, 0.5f}, {0, -8}, {38, 28}});
    body->SetRounded(5);
    // A child of the body, so its place counts from the body's centre and it moves along if the
    // body is shifted.
    Image* hole = UiBuilder::CreateImage(body->transform(), "Keyhole", Color::FromHex("#23272E"), {{0.5f, 0.5f}, {0, 1}, {7, 12}});
    hole->SetRounded(3);
    for (Image* i : {arcL, arcR, arcT, body, hole}) i->raycastTarget = false;
    return shade->gameObject();
}

// Builds the menu hidden and returns its full-screen backdrop, so one SetActive switches dimming
// and panel together. Lock icons are appended to `locks` in mission order, so with an empty vector
// passed in, locks[i] belongs to mission i.
GameObject* MissionMenu(Transform* root, MissionManager& m, const std::vector<int>& gates, const std::vector<int>& budgets,
                        std::vector<GameObject*>& locks) {
    // The click handlers outlive this call, so they hold Refs to the manager and the menu and test
    // them on each click before use.
    Ref<MissionManager> mm(&m);
    Image* dim = UiBuilder::CreateImage(root, "Mission Menu", kDim, {});
    dim->GetComponent<RectTransform>()->Stretch();
    GameObject* menu = dim->gameObject();
    Ref<GameObject> self(menu);
    Image* box = UiBuilder::CreatePanel(dim->transform(), "Panel", {{0.5f, 0.5f}, {}, {1340, 800}}, 28);
    Transform* b = box->transform();
    m.texts.Add(Label(b, "Title", "MISSIONS", 40, Color::white(), TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -34}, {1200, 56}}, true),
                "MISSIONS", "GÖREVLER");
    // Starts empty because its wording is long and is given once, in the text table entry.
    m.texts.Add(Label(b, "Hint", "", 28, kCream, TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -92}, {1260, 40}}),
                "Drive through every gate before the clock runs out. Each gate adds 5 s.",
                "Süre bitmeden her kapıdan geç. Her kapı 5 sn ekler.");

    const int columns = 4;
    const float w = 290, h = 150, gapX = 22, gapY = 20;
    // Centre of the first column, with the grid centred on the panel: four buttons and three gaps
    // take 4 * 290 + 3 * 22 = 1226, so left = -613 + 145 = -468 and the columns stand at -468,
    // -156, 156 and 468. That fits the 1340-wide panel, so a change to the widths or the column
    // count has to be checked against it.
    const float left = -(columns * w + (columns - 1) * gapX) * 0.5f + w * 0.5f;
    for (int i = 0; i < MissionManager::kMissionCount; ++i) {
        // Fills row by row: mission index 5 lands in column 1, row 1, at x = -156 and y = -150 -
        // 170 = -320.
        const int col = i % columns, row = i / columns;
        const UiPlace place{{0.5f, 1}, {left + col * (w + gapX), -150.0f - row * (h + gapY)}, {w, h}};
        // The colour changes after index 3 and index 7, which gives each row of four its own
        // colour. The limits are written out and do not follow `columns`.
        Button* button = CreateTouchButton(b, "Mission Button " + std::to_string(i), "", place, i < 4 ? UiColors::accent
                                                                                            : i < 8 ? Color::FromHex("#C9694A")
                                                                                                    : kSlate);
        // The button's own label stays empty: a number and a line of detail sit on it instead.
        Text* number = Label(button->transform(), "Name", "", 34, Color::white(), TextAnchor::MiddleCenter,
                             {{0.5f, 1}, {0, -22}, {w - 20, 48}}, true);
        // Players count from 1, while the manager is given the index from 0: the button reading
        // "MISSION 1" selects mission 0.
        const std::string n = std::to_string(i + 1);
        m.texts.Add(number, "MISSION " + n, "GÖREV " + n);
        // A list shorter than the mission count shows 0 for the missing entries instead of reading
        // past its end. With ten gate counts, indices 10 and 11 would read "0 GATES".
        const int g = i < static_cast<int>(gates.size()) ? gates[static_cast<size_t>(i)] : 0;
        const int s = i < static_cast<int>(budgets.size()) ? budgets[static_cast<size_t>(i)] : 0;
        Text* detail = Label(button->transform(), "Detail", "", 24, Color::white(), TextAnchor::MiddleCenter,
                             {{0.5f, 0}, {0, 26}, {w - 20, 36}});
        // Eight gates and a budget of 60 read "8 GATES  ·  60 s", or "8 KAPI  ·  60 sn" in
        // Turkish.
        m.texts.Add(detail, std::to_string(g) + " GATES  ·  " + std::to_string(s) + " s",
                    std::to_string(g) + " KAPI  ·  " + std::to_string(s) + " sn");
        locks.push_back(LockIcon(button->transform()));
        // A locked mission's button does nothing; the manager refuses it too.
        button->onClick.AddListener([mm, self, i] {
            MissionManager* manager = mm;
            if (!manager || !manager->MissionUnlocked(i)) return;
            // StartMission takes no index, so the choice has to be made first. The test above runs
            // at click time, so a mission unlocked after the menu was built can be started without
            // rebuilding it.
            manager->SelectMission(i);
            manager->StartMission();
            if (self) self->SetActive(false);
            // The zone is there again when the player drives back to it.
            if (GameObject* zone = manager->boxCollision) zone->SetActive(true);
        });
    }
    Button* leave = MenuButton(b, "Leave Button", {{0.5f, 0}, {0, 36}, {420, 84}}, kSlate, m, "LEAVE", "AYRIL");
    leave->onClick.AddListener([mm, self] {
        // The menu closes even if the manager is gone; only the call to leave the zone depends on
        // it.
        if (self) self->SetActive(false);
        if (MissionManager* manager = mm) manager->LeaveBoxCollision();
    });
    menu->SetActive(false);
    return menu;
}

// A result panel: a title, one line, and its buttons side by side.
struct PanelButton {
    const char* name;
    const char* english;
    const char* turkish;
    Color color;
    // A std::function, so that handlers with different captures can share one list.
    std::function<void()> onClick;
};

// Builds one hidden result panel and returns its backdrop. The child names "Panel" and "Result"
// are part of the contract, since BuildMissionUi finds the figures' text by that path. `buttons`
// comes by value, so its handlers can be moved out.
GameObject* ResultPanel(Transform* root, MissionManager& m, const char* name, Color titleColor, const char* titleEn,
                        const char* titleTr, const char* lineEn, const char* lineTr, std::vector<PanelButton> buttons) {
    Image* dim = UiBuilder::CreateImage(root, name, kDim, {});
    dim->GetComponent<RectTransform>()->Stretch();
    Image* box = UiBuilder::CreatePanel(dim->transform(), "Panel", {{0.5f, 0.5f}, {}, {900, 420}}, 28);
    Transform* b = box->transform();
    m.texts.Add(Label(b, "Title", titleEn, 56, titleColor, TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -50}, {840, 80}}, true),
                titleEn, titleTr);
    m.texts.Add(Label(b, "Line", lineEn, 28, kCream, TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -140}, {840, 44}}), lineEn,
                lineTr);
    // The run's own figures, written by the manager when the panel has any to show.
    Label(b, "Result", "", 32, Color::white(), TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -192}, {840, 48}}, true);
    const float bw = 250, gap = 24;
    const float count = static_cast<float>(buttons.size());
    // Centres the row for whatever number of buttons is passed. Two take 524 and stand at -137 and
    // 137; three take 798 and stand at -274, 0 and 274, still inside the 900-wide box.
    const float left = -(count * bw + (count - 1) * gap) * 0.5f + bw * 0.5f;
    for (size_t i = 0; i < buttons.size(); ++i) {
        PanelButton& pb = buttons[i];
        Button* button = MenuButton(b, pb.name, {{0.5f, 0}, {left + static_cast<float>(i) * (bw + gap), 48}, {bw, 84}},
                                    pb.color, m, pb.english, pb.turkish);
        // Moved last, when the other fields of the entry have been used.
        button->onClick.AddListener(std::move(pb.onClick));
    }
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

}  // namespace

// Builds the clock, the menu and the two result panels under one canvas. The manager itself
// receives only its text table entries and `resultText` here; the other pointers go back to the
// caller in the returned struct.
MissionUi BuildMissionUi(MissionManager& m, const std::vector<int>& gates, const std::vector<int>& budgets) {
    MissionUi ui;
    // Over the driving HUD, under the loading cover.
    Canvas* canvas = UiBuilder::CreateCanvas("Mission UI", 10);
    ui.canvas = canvas->gameObject();
    Transform* root = canvas->transform();

    // The clock at the bottom centre, above the keyboard hint, where no driving, walking or touch
    // control sits; its backing shows exactly while the clock does.
    Image* clockPanel = UiBuilder::CreatePanel(root, "Clock Panel", {{0.5f, 0}, {0, 150}, {400, 76}}, 18);
    clockPanel->raycastTarget = false;
    ui.clock = Label(root, "Clock", "", 48, Color::white(), TextAnchor::MiddleCenter, {{0.5f, 0}, {0, 153}, {370, 70}}, true);
    // Only the Text is disabled and its object stays active, so the clock is shown by enabling the
    // component again.
    ui.clock->SetEnabled(false);
    auto* backing = canvas->gameObject()->AddComponent<BackingPanel>();
    backing->panel = clockPanel->gameObject();
    backing->label = ui.clock;

    ui.menu = MissionMenu(root, m, gates, budgets, ui.locks);
    Ref<MissionManager> mm(&m);
    // The menu has to be built before this, because `toMenu` captures it to open it again.
    Ref<GameObject> menu(ui.menu);
    // Shared by both result panels, each of which gets its own copy. It calls CompleteMission
    // after a lost run as well as a won one, so that call must suit both outcomes.
    auto toMenu = [mm, menu] {
        if (MissionManager* manager = mm) manager->CompleteMission();
        if (menu) menu->SetActive(true);
    };
    // Ends the run as `toMenu` does, but switches the zone back on instead of opening the menu. On
    // the menu route the zone comes back on when a mission is started.
    auto carryOn = [mm] {
        if (MissionManager* manager = mm) {
            manager->CompleteMission();
            if (GameObject* zone = manager->boxCollision) zone->SetActive(true);
        }
    };
    ui.results.push_back(ResultPanel(root, m, "Mission Won", UiColors::gain, "MISSION COMPLETE!", "GÖREV TAMAMLANDI!",
                                     "Every gate passed in time.", "Tüm kapılardan zamanında geçtin.",
                                     {{"Missions Button", "MISSIONS", "GÖREVLER", UiColors::accent, toMenu},
                                      {"Continue Button", "DRIVE ON", "SÜRMEYE DEVAM", kSlate, carryOn}}));
    // Must follow the first push, as it reads results[0]. Only the won panel's figures are wired
    // to the manager; the same line on the time-up panel stays empty here.
    m.resultText = ui.results[0]->transform()->Find("Panel/Result")->gameObject()->GetComponent<Text>();
    ui.results.push_back(ResultPanel(root, m, "Time Up", UiColors::refusal, "TIME UP!", "SÜRE DOLDU!",
                                     "The clock ran out before the last gate.", "Son kapıdan önce süre bitti.",
                                     {{"Retry Button", "RETRY", "TEKRAR DENE", UiColors::accent,
                                       [mm] {
                                           // Restarts without SelectMission, so it depends on the
                                           // manager still holding the mission chosen in the menu.
                                           if (MissionManager* manager = mm) manager->StartMission();
                                       }},
                                      {"Missions Button", "MISSIONS", "GÖREVLER", Color::FromHex("#C9694A"), toMenu},
                                      {"Continue Button", "DRIVE ON", "SÜRMEYE DEVAM", kSlate, carryOn}}));
    return ui;
}

}  // namespace dravenna
