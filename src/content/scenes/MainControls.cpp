/*
 * Lays out the touch controls of four schemes and wires each one to the manager by string. Hold
 * buttons send a name with Active or Inactive through GetAxis or GetKey, and tap buttons send one
 * string through GeyKeyInquiry. The same helpers run once per scheme and append to the manager's
 * arrays, so the build order (buttons, steering, automatic, tilt) decides which index belongs to
 * which scheme. All four roots are left switched off at the end.
 */
#include "content/scenes/MainControls.h"

#include <string>

#include "content/ui/SteeringWheelWidget.h"
#include "content/ui/TouchButton.h"
#include "game/driving/MainManager.h"
#include "game/touch/SteeringWheel.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Scrollbar.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

using Send = void (MainManager::*)(const std::string&);

const Color kGrey = Color::FromHex("#6C7A89");
const Color kDark{0.0627f, 0.0784f, 0.102f, 0.72f};
const Color kBrake = Color::FromHex("#C0392B");
const Color kCream = Color::FromHex("#F6E3C2");

// Lives only while the controls are being built. The listeners outlive it, so they must capture
// copies of what they need and not the builder itself.
struct Builder {
    MainManager& m;
    Ref<MainManager> mm;

    // The button must have a child named Label that carries a Text; there is no null check here.
    Text* LabelOf(Button* b) const { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

    // One line that shrinks to fit, in either language.
    Button* Make(Transform* parent, const std::string& objectName, const std::string& label, const UiPlace& place, Color color) {
        Button* b = CreateTouchButton(parent, objectName, label, place, color);
        LabelOf(b)->horizontalOverflow = HorizontalWrapMode::Overflow;
        return b;
    }

    // "<name> Active" while pressed, "<name> Inactive" on release.
    Button* Hold(Transform* parent, const std::string& objectName, const std::string& english, const std::string& turkish,
                 const UiPlace& place, Color color, Send send, const std::string& strings) {
        // The button shows the English text at first. `send` chooses the manager method and
        // `strings` is the bare name: "Gas" sends "Gas Active" on press and "Gas Inactive" on
        // release.
        Button* b = Make(parent, objectName, english, place, color);
        Ref<MainManager> target = mm;
        b->onPointerDown.AddListener([target, send, strings] {
            if (MainManager* p = target.get()) (p->*send)(strings + " Active");
        });
        b->onPointerUp.AddListener([target, send, strings] {
            if (MainManager* p = target.get()) (p->*send)(strings + " Inactive");
        });
        // Arrows and symbols are the same in both languages and stay out of the translation list.
        if (english != turkish) m.texts.Add(LabelOf(b), english, turkish);
        return b;
    }

    // One string on every tap (set and toggle buttons).
    Button* Tap(Transform* parent, const std::string& objectName, const std::string& english, const std::string& turkish,
                const UiPlace& place, Color color, const std::string& inquiry) {
        Button* b = Make(parent, objectName, english, place, color);
        Ref<MainManager> target = mm;
        b->onClick.AddListener([target, inquiry] {
            if (MainManager* p = target.get()) p->GeyKeyInquiry(inquiry);
        });
        if (english != turkish) m.texts.Add(LabelOf(b), english, turkish);
        return b;
    }

    // Left and right arrows, bottom-left.
    void Arrows(Transform* root) {
        Hold(root, "Left Button", "\xE2\x86\x90", "\xE2\x86\x90", {{0, 0}, {40, 40}, {190, 190}}, kDark, &MainManager::GetAxis, "Left");
        Hold(root, "Right Button", "\xE2\x86\x92", "\xE2\x86\x92", {{0, 0}, {250, 40}, {190, 190}}, kDark, &MainManager::GetAxis, "Right");
        // Best fit is turned off so that both arrows keep the fixed size of 96. The lookup starts
        // at this scheme's root because other schemes use the same object names.
        for (const char* n : {"Left Button", "Right Button"})
            if (Transform* t = root->Find(std::string(n) + "/Label")) {
                Text* arrow = t->gameObject()->GetComponent<Text>();
                arrow->resizeTextForBestFit = false;
                arrow->fontSize = 96;
            }
    }

    // Gas (or reverse in reverse gear) at the right edge, brake (or the automatic box's
    // brake-and-reverse pedal) beside it; one entry of the four parallel pedal arrays.
    void Pedals(Transform* root) {
        // Gas and reverse occupy the same rectangle, as do brake and the automatic pedal, so just
        // one of each pair should be active at a time.
        Button* gas = Hold(root, "Gas Pedal", "GAS", "GAZ", {{1, 0}, {-40, 40}, {150, 260}}, UiColors::accent,
                           &MainManager::GetAxis, "Gas");
        Button* rev = Hold(root, "Reverse Pedal", "REVERSE", "GERİ", {{1, 0}, {-40, 40}, {150, 260}}, kGrey,
                           &MainManager::GetAxis, "Reverse");
        Button* brake = Hold(root, "Brake Pedal", "BRAKE", "FREN", {{1, 0}, {-210, 40}, {150, 180}}, kBrake,
                             &MainManager::GetKey, "Brake");
        // The automatic box brakes on the reverse axis and backs up once stopped.
        Button* autoPedal = Hold(root, "Automatic Pedal", "BRAKE", "FREN", {{1, 0}, {-210, 40}, {150, 180}}, kBrake,
                                 &MainManager::GetAxis, "Reverse");
        // Each scheme must add exactly one entry to each of these four arrays, or the indices of
        // later schemes shift.
        m.gasButtons.emplace_back(gas->gameObject());
        m.reverseButtons.emplace_back(rev->gameObject());
        m.brakeButtons.emplace_back(brake->gameObject());
        m.automaticButtons.emplace_back(autoPedal->gameObject());
        // Gas and the automatic pedal start visible, which matches the lever's starting position
        // in the middle.
        rev->gameObject()->SetActive(false);
        brake->gameObject()->SetActive(false);
    }

    // The automatic scheme drives forward by itself: no gas pedal, no lever.
    void AutomaticPedals(Transform* root) {
        Hold(root, "Reverse Pedal", "REVERSE", "GERİ", {{1, 0}, {-40, 40}, {150, 260}}, kGrey, &MainManager::GetAxis, "Reverse");
        Hold(root, "Brake Pedal", "BRAKE", "FREN", {{1, 0}, {-210, 40}, {150, 180}}, kBrake, &MainManager::GetKey, "Brake");
        // Empty entries hold this scheme's place at index 2. Without them the tilt scheme's pedals
        // would land there instead of at index 3.
        m.gasButtons.emplace_back();
        m.reverseButtons.emplace_back();
        m.brakeButtons.emplace_back();
        m.automaticButtons.emplace_back();
    }

    // Three stable positions: 1 reverse (top), 0.5 automatic box, 0 forward gears.
    void Lever(Transform* root) {
        Scrollbar* lever = UiBuilder::CreateScrollbar(root, "Gear Lever", {{1, 0}, {-392, 40}, {64, 260}},
                                                      UiDirection::BottomToTop, 0.22f);
        // Starts on the automatic box.
        lever->SetValue(0.5f);
        const char* marks[] = {"D", "A", "R"};
        // The marks climb with the lever's value: D at height 58 for 0, A at 170 for 0.5 and R at
        // 282 for 1.
        for (int i = 0; i < 3; ++i)
            UiBuilder::CreateText(root, std::string("Lever ") + marks[i], marks[i], 28, kCream, TextAnchor::MiddleCenter,
                                  {{1, 0}, {-462, 40.0f + 18.0f + 112.0f * static_cast<float>(i)}, {40, 36}})
                ->fontStyle = FontStyle::Bold;
        // The automatic scheme adds no entry here, so the tilt scheme's lever has index 2 although
        // its pedals have index 3.
        m.gearScrollbar.emplace_back(lever);
    }

    // Handbrake, boost and burnout within the right thumb's reach; the small switches on the left.
    void Common(Transform* root) {
        Hold(root, "Handbrake Button", "HANDBRAKE", "EL FRENİ", {{1, 0}, {-210, 236}, {150, 84}}, kGrey,
             &MainManager::GetKey, "Handbrake");
        Button* manual = Hold(root, "Boost Button", "BOOST", "NİTRO", {{1, 0}, {-40, 316}, {150, 90}}, UiColors::accent,
                              &MainManager::GetKey, "Boost");
        // Takes the same place as the hold button and starts hidden, so that the two do not
        // overlap on screen.
        Button* toggle = Tap(root, "Boost Switch", "BOOST", "NİTRO", {{1, 0}, {-40, 316}, {150, 90}}, UiColors::accent, "Boost");
        Button* burnout = Hold(root, "Burnout Button", "BURNOUT", "PATİNAJ", {{1, 0}, {-210, 330}, {150, 76}}, kDark,
                               &MainManager::GetKey, "Burnout");
        m.burnouts.emplace_back(burnout->gameObject());
        // allBoost: 0..3 the hold buttons of the four schemes, 4..7 their switches.
        m.allBoost.insert(m.allBoost.begin() + static_cast<long>(m.allBoost.size() / 2), Ref<GameObject>(manual->gameObject()));
        m.allBoost.emplace_back(toggle->gameObject());
        toggle->gameObject()->SetActive(false);

        // The lower row ends at 480 + 88 = 568 and the upper one at 584 + 80 = 664, which keeps
        // both below the hydraulics pad at 684.
        const float y0 = 480.0f, y1 = 584.0f;
        Tap(root, "Ignition Button", "START", "MARŞ", {{0, 0}, {40, y0}, {124, 88}}, kDark, "Ignition");
        Tap(root, "Lights Button", "LIGHTS", "FAR", {{0, 0}, {176, y0}, {124, 88}}, kDark, "Lights");
        Tap(root, "Reset Button", "RESET", "SIFIRLA", {{0, 0}, {312, y0}, {124, 88}}, kDark, "Reset");
        // The indicator switches in the lamps' amber.
        const Color amber = Color::FromHex("#FFB020");
        // The indicators send a bare "Left" or "Right" to GeyKeyInquiry, while the steering arrows
        // send the same words with a suffix to GetAxis.
        LabelOf(Tap(root, "Left Indicator", "\xE2\x86\x90", "\xE2\x86\x90", {{0, 0}, {40, y1}, {124, 80}}, kDark, "Left"))->color = amber;
        LabelOf(Tap(root, "Hazard Button", "\xE2\x96\xB2", "\xE2\x96\xB2", {{0, 0}, {176, y1}, {124, 80}}, kDark, "Middle"))->color = amber;
        LabelOf(Tap(root, "Right Indicator", "\xE2\x86\x92", "\xE2\x86\x92", {{0, 0}, {312, y1}, {124, 80}}, kDark, "Right"))->color = amber;
    }

    // A root stretched over the whole HUD, so that places given from a corner are measured from
    // the screen's corners.
    GameObject* Root(Transform* hud, const std::string& name) {
        GameObject* root = UiBuilder::CreateUiObject(name, hud);
        root->GetComponent<RectTransform>()->Stretch();
        return root;
    }
};

}  // namespace

void BuildMainControls(Transform* hud, MainManager& m) {
    Builder b{m, Ref<MainManager>(&m)};

    GameObject* buttons = b.Root(hud, "Button Controls");
    b.Arrows(buttons->transform());
    b.Pedals(buttons->transform());
    b.Lever(buttons->transform());
    b.Common(buttons->transform());
    m.buttonUI = buttons;

    GameObject* steering = b.Root(hud, "Steering Controls");
    GameObject* wheel = CreateSteeringWheel(steering->transform(), {380, {250, 250}});
    // The manager keeps the wheel component itself, besides the root that shows or hides it.
    m.steeringWheel = wheel->GetComponent<SteeringWheel>();
    b.Pedals(steering->transform());
    b.Lever(steering->transform());
    b.Common(steering->transform());
    m.steeringUI = steering;

    // Third in order, to match the empty pedal entries at index 2.
    GameObject* automatic = b.Root(hud, "Automatic Controls");
    b.Arrows(automatic->transform());
    b.AutomaticPedals(automatic->transform());
    b.Common(automatic->transform());
    m.automaticUI = automatic;

    GameObject* tilt = b.Root(hud, "Accelerometer Controls");
    Image* hint = UiBuilder::CreatePanel(tilt->transform(), "Tilt Hint", {{0, 0}, {40, 40}, {400, 150}}, 20, kDark);
    // The hint is only a picture and must not catch touches.
    hint->raycastTarget = false;
    Text* arrows = UiBuilder::CreateText(hint->transform(), "Arrows", "\xE2\x86\x90   \xE2\x86\x92", 56, UiColors::accent,
                                         TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -10}, {380, 70}});
    arrows->fontStyle = FontStyle::Bold;
    Text* hintText = UiBuilder::CreateText(hint->transform(), "Text", "TILT TO STEER", 28, Color::white(),
                                           TextAnchor::MiddleCenter, {{0.5f, 0}, {0, 16}, {380, 48}});
    m.texts.Add(hintText, "TILT TO STEER", "EĞEREK YÖNLENDİR");
    b.Pedals(tilt->transform());
    b.Lever(tilt->transform());
    b.Common(tilt->transform());
    m.accelerometerUI = tilt;

    // Switched off only after everything is built and registered; the manager holds each root and
    // can turn on the chosen one.
    for (GameObject* root : {buttons, steering, automatic, tilt}) root->SetActive(false);
}

}  // namespace dravenna
