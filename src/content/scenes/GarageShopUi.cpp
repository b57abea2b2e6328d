// The modification shop's screen: category tabs along the bottom with the car's availability
// locks, one panel per category with its option tiles (price label and unlock button on every
// option not yet bought) or its free sliders, and the buy, undo, reset and back buttons.
#include <array>
#include <functional>
#include <string>

#include "content/garage/PaintPatterns.h"
#include "content/scenes/GarageScene.h"
#include "content/vehicles/WheelModels.h"
#include "game/core/DatabaseKeys.h"
#include "game/garage/GarageManager.h"
#include "game/garage/ModificationColors.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Font.h"
#include "vorin/ui/TextLayout.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

// BuildGarageShopUi creates the widgets under the shop transform and connects them to a
// GarageManager, which carries out the actions. It walks kCategories once, and the position in
// that table decides whether OptionPanel or SliderPanel fills the category's panel. Both helpers
// also store the widgets they make in the manager's lists, so the manager can reach them by index
// later. Handlers run long after the build, so they capture a Ref to the manager and test it
// before use. Each choice handler first records the choice and then asks for the matching type to
// be applied to the car.
const Color kCream = Color::FromHex("#F6E3C2");
const Color kSlate = Color::FromHex("#6C7A89");
const Color kTile = Color::FromHex("#2E3743");

// One row per tab. The feature string is used three times: as the panel's object name, as the
// start of the tab's object name and as the argument to ToggleFeature, so all three change
// together.
struct Category {
    const char* feature;  // panel name, the feature ToggleFeature opens
    const char* english;
    const char* turkish;
    const char* applyType;  // empty for the slider panels
};

// The order of the rows is part of the logic. The index t selects the cases in OptionText and
// Swatch, sets the base of the lock entries, and splits option panels (0..7) from slider panels
// (8..10). Moving or inserting a row means changing all of those, and the tab row's width sum,
// which is written for 11 tabs.
constexpr std::array<Category, 11> kCategories = {{
    {"Paint", "PAINT", "DESEN", "Paints"},
    {"Color", "COLOUR", "RENK", "Colors"},
    {"Wheel", "WHEELS", "JANT", "Wheels"},
    {"Spoiler", "SPOILER", "RÜZGARLIK", "Spoilers"},
    {"Neon", "NEON", "NEON", "Neons"},
    {"Hood", "HOOD", "KAPUT", "Hoods"},
    {"Roof", "ROOF", "TAVAN", "Roofs"},
    {"Glass", "GLASS", "CAM", "Glasses"},
    {"Suspension", "SUSPENSION", "SÜSPANSİYON", ""},
    {"Alignment", "ALIGNMENT", "ROT AYARI", ""},
    {"Material", "FINISH", "YÜZEY", ""},
}};

// Option texts of the choice-table categories (values 0..6).
constexpr std::array<std::array<const char*, 7>, 2> kColorNames = {{
    {"Grey", "Blue", "Red", "Green", "Purple", "Black", "Random"},
    {"Gri", "Mavi", "Kırmızı", "Yeşil", "Mor", "Siyah", "Rastgele"},
}};
// The first index is the language, 0 for English and 1 for Turkish, and the second is the option
// value, so kNeonNames[1][3] is "Yeşil".
constexpr std::array<std::array<const char*, 7>, 2> kNeonNames = {{
    {"Off", "Blue", "Red", "Green", "Pink", "White", "Amber"},
    {"Kapalı", "Mavi", "Kırmızı", "Yeşil", "Pembe", "Beyaz", "Kehribar"},
}};
constexpr std::array<std::array<const char*, 7>, 2> kTintNames = {{
    {"Clear", "Blue", "Red", "Green", "Pink", "Dark", "Amber"},
    {"Şeffaf", "Mavi", "Kırmızı", "Yeşil", "Pembe", "Koyu", "Kehribar"},
}};

// Relies on the button having a child named "Label" that carries a Text; neither lookup is checked
// for null.
Text* Label(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

// A small padlock: body and shackle.
GameObject* Padlock(Transform* parent, const std::string& name, const UiPlace& place) {
    GameObject* lock = UiBuilder::CreateUiObject(name, parent);
    lock->GetComponent<RectTransform>()->Place(place.anchor, place.position, place.size);
    const Vector2 s = place.size;
    // The order of creation gives the shape: the dark hole goes over the shackle to leave a ring,
    // and the body then covers the lower end of both. For a 34 by 40 lock the shackle is 20.4 by
    // 22 and reaches down to -3.8, while the body's top edge is at 3.8, so they overlap with no
    // gap.
    UiBuilder::CreateImage(lock->transform(), "Shackle", kCream, {{0.5f, 0.5f}, {0, s.y * 0.18f}, {s.x * 0.6f, s.y * 0.55f}})
        ->SetRounded(s.x * 0.3f);
    UiBuilder::CreateImage(lock->transform(), "Hole", Color::FromHex("#10141A"),
                           {{0.5f, 0.5f}, {0, s.y * 0.2f}, {s.x * 0.3f, s.y * 0.35f}})
        ->SetRounded(s.x * 0.15f);
    UiBuilder::CreateImage(lock->transform(), "Body", UiColors::accent, {{0.5f, 0.5f}, {0, -s.y * 0.18f}, {s.x, s.y * 0.55f}})
        ->SetRounded(s.x * 0.12f);
    // The lock is decoration on top of a button, so its images must not catch the pointer, or a
    // tap on the padlock would miss the button below.
    for (Image* img : lock->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
    return lock;
}

// An accent frame around the tile being previewed, drawn over its lock.
GameObject* Highlight(Transform* tile, Vector2 size) {
    // The frame is four thin bars rather than one image, which leaves the tile visible inside it.
    // It starts hidden, and the bars ignore the pointer so that taps still reach the tile or its
    // unlock button.
    GameObject* frame = UiBuilder::CreateUiObject("Highlight", tile);
    frame->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, size);
    const float w = 6;  // canvas units
    const struct {
        const char* name;
        UiPlace place;
    } bars[] = {{"Top", {{0.5f, 1}, {0, 0}, {size.x, w}}},
                {"Bottom", {{0.5f, 0}, {0, 0}, {size.x, w}}},
                {"Left", {{0, 0.5f}, {0, 0}, {w, size.y}}},
                {"Right", {{1, 0.5f}, {0, 0}, {w, size.y}}}};
    for (const auto& b : bars) UiBuilder::CreateImage(frame->transform(), b.name, UiColors::accent, b.place)->raycastTarget = false;
    frame->SetActive(false);
    return frame;
}

// One font size for every tab label, the largest at which each fits its tab in both languages,
// so no tab reads smaller than its neighbours.
int TabFontSize(float labelWidth, int largest, int smallest) {
    // The probe lets text overflow in both directions, so LayoutText reports the natural width of
    // the whole label instead of a wrapped one.
    TextSettings probe;
    probe.font = Font::Default(FontStyle::Bold).get();
    probe.horizontalOverflow = HorizontalWrapMode::Overflow;
    probe.verticalOverflow = VerticalWrapMode::Overflow;
    if (!probe.font) return smallest;
    // Tries sizes from the largest downwards and returns the first at which all labels fit. The
    // smallest size is never measured: it is the fallback, so at that size a label may still be
    // wider than its tab.
    for (int size = largest; size > smallest; --size) {
        probe.fontSize = size;
        bool fits = true;
        for (const Category& c : kCategories)
            for (const char* text : {c.english, c.turkish}) fits = fits && LayoutText(text, probe).width <= labelWidth;
        if (fits) return size;
    }
    return smallest;
}

// Display texts of option value `v` of category `t`, English and Turkish.
std::pair<std::string, std::string> OptionText(int t, int v) {
    // The case numbers are kCategories indexes. The table lookups in cases 1, 4 and 7 have no
    // bounds check, so v must be 0..6 there; the spoiler, hood and roof categories reach the
    // default and accept the stock value plus numbered styles.
    switch (t) {
        case 0: return {PaintPatternName(v), v == 0 ? "Düz" : PaintPatternName(v)};
        case 1: return {kColorNames[0][static_cast<std::size_t>(v)], kColorNames[1][static_cast<std::size_t>(v)]};
        case 2: return {WheelModelName(v), WheelModelName(v)};
        case 4: return {kNeonNames[0][static_cast<std::size_t>(v)], kNeonNames[1][static_cast<std::size_t>(v)]};
        case 7: return {kTintNames[0][static_cast<std::size_t>(v)], kTintNames[1][static_cast<std::size_t>(v)]};
        default:
            if (v == 0) return {"Stock", "Orijinal"};
            return {"Style " + std::to_string(v), "Stil " + std::to_string(v)};
    }
}

// The colour a choice-table option shows as its swatch.
bool Swatch(int t, int v, Color& c) {
    // Returns false when the option has no colour to show, and the caller then creates no swatch.
    // The random choice has no fixed colour of its own, so it gets a neutral light grey.
    if (t == 1) {
        if (v == kRandomColorChoice) {
            c = Color::FromHex("#E0E0E0");
            return true;
        }
        return BodyColor(v, c);
    }
    // On success the alpha is forced to 1 so the swatch is opaque; on failure the short circuit
    // leaves that step out and the result is false.
    if (t == 4) return NeonColor(v, c) && (c.a = 1, true);
    if (t == 7) return WindowTint(v, c);
    return false;
}

// The reference serves the build itself, while the Ref is what the click handlers copy, because
// they may fire after the manager is gone.
struct ShopContext {
    GarageManager& m;
    Ref<GarageManager> g;
    Transform* shop;
};

void OptionPanel(ShopContext& ctx, int t, GameObject* panel) {
    const Category& cat = kCategories[static_cast<std::size_t>(t)];
    const std::string applyType = cat.applyType;
    Ref<GarageManager> g = ctx.g;
    // Parts and patterns have a free stock choice (value 0) before their seven options. The
    // choice tables (colour, neon, tint) have seven values whose first, "Grey", "Off" or "Clear",
    // is what every car starts with: it is free and owned too, and values 1..6 sell as lock
    // entries 1..6 of their type.
    const bool hasStock = t == 0 || t == 2 || t == 3 || t == 5 || t == 6;
    const int tiles = hasStock ? 8 : 7;
    const float width = 190, gap = 14;
    // Centres the row on the panel. Eight tiles take 8 * 190 + 7 * 14 = 1618 units, so the first
    // centre is at -809 + 95 = -714 and the last at 714; seven tiles run from -612 to 612.
    const float startX = -(static_cast<float>(tiles) * width + static_cast<float>(tiles - 1) * gap) * 0.5f + width * 0.5f;
    for (int i = 0; i < tiles; ++i) {
        const int value = i;
        const int option = hasStock ? i : i + 1;  // the lock entry's option number k, 1..7
        const auto [english, turkish] = OptionText(t, value);
        const UiPlace place{{0.5f, 0.5f}, {startX + static_cast<float>(i) * (width + gap), 0}, {width, 150}};
        Button* tile = UiBuilder::CreateButton(panel->transform(), "Option " + std::to_string(value), english, place, kTile);
        tile->scaleOnPress = true;
        Text* label = Label(tile);
        label->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -10}, {width - 16, 40});
        label->fontSize = 24;
        ctx.m.texts.Add(label, english, turkish);
        Color swatch;
        if (Swatch(t, value, swatch))
            UiBuilder::CreateImage(tile->transform(), "Swatch", swatch, {{0.5f, 0}, {0, 18}, {width - 60, 70}})->SetRounded(10);
        // This handler is reached once no unlock button covers the tile. The save receives only
        // the value, not the category; only the second call is told the type.
        tile->onClick.AddListener([g, value, applyType] {
            if (!g) return;
            g->SaveDatabaseModification(value);
            g->AdjustingTheModification(applyType);
        });
        // The free choice needs no unlock button, price or highlight, so the loop moves on before
        // an entry is computed for it.
        if (value == 0) {
            Text* free = UiBuilder::CreateText(tile->transform(), "Price", "FREE", 24, UiColors::gain, TextAnchor::MiddleCenter,
                                               {{0.5f, 0}, {0, 10}, {width - 20, 36}});
            free->fontStyle = FontStyle::Bold;
            // The swatch sits where the price goes on the other tiles; lift it clear.
            if (Transform* sw = tile->transform()->Find("Swatch"))
                sw->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 50}, {width - 60, 50});
            ctx.m.texts.Add(free, "FREE", "ÜCRETSİZ");
            continue;
        }
        // Not bought yet: the unlock button sits over the tile, previews the option and picks it
        // for the buy button.
        const int entry = t * GarageManager::kModificationCountPerType + option - 1;
        // The button has the tile's full size, so while it is active it takes the taps meant for
        // the tile underneath.
        Button* unlock = UiBuilder::CreateButton(tile->transform(), "Unlock", "", {{0.5f, 0.5f}, {0, 0}, {width, 150}},
                                                 Color(0.06f, 0.08f, 0.1f, 0.55f));
        unlock->transform()->Find("Label")->gameObject()->SetActive(false);
        Padlock(unlock->transform(), "Lock", {{0.5f, 0.5f}, {0, 12}, {34, 40}});
        Text* price = UiBuilder::CreateText(unlock->transform(), "Price", "$0", 26, Color::white(), TextAnchor::MiddleCenter,
                                            {{0.5f, 0}, {0, 10}, {width - 20, 36}});
        price->fontStyle = FontStyle::Bold;
        // Two numbers travel here and must not be swapped: value is the option within its
        // category, used for the preview, and entry is the index across all categories, used for
        // the purchase.
        unlock->onClick.AddListener([g, value, entry, applyType] {
            if (!g) return;
            g->CheckModificationsBeforePurchasing(value);
            g->WantingToBuyTheModification(entry);
            g->AdjustingTheModification(applyType);
        });
        // These three tables share the same index, so an entry's button, price and highlight can
        // be found together. The highlight is a child of the tile and not of the unlock button, so
        // hiding the button does not hide the frame.
        ctx.m.unlockButtons[static_cast<std::size_t>(entry)] = unlock->gameObject();
        ctx.m.modificationPriceText[static_cast<std::size_t>(entry)] = price;
        ctx.m.modificationHighlights[static_cast<std::size_t>(entry)] = Highlight(tile->transform(), {width, 150});
    }
    if (t == 1) {
        Button* random = UiBuilder::CreateButton(panel->transform(), "Random Color", "NEW RANDOM COLOUR",
                                                 {{0.5f, 1}, {0, 66}, {420, 56}}, kSlate);
        random->scaleOnPress = true;
        random->onClick.AddListener([g] {
            if (!g) return;
            g->SaveDatabasePurchase("ColorLocks");
            g->AdjustingTheModification("Colors");
        });
        ctx.m.texts.Add(Label(random), "NEW RANDOM COLOUR", "YENİ RASTGELE RENK");
    }
}

struct SliderDesign {
    const char* name;
    const char* english;
    const char* turkish;
    keys::Modification value;
};

void SliderPanel(ShopContext& ctx, int t, GameObject* panel) {
    using M = keys::Modification;
    // The ranges are the ones stored values are held to when they are read back.
    static const std::array<std::array<SliderDesign, 3>, 3> designs = {{
        {{{"Height", "RIDE HEIGHT", "YÜKSEKLİK", M::Height}, {"Angle", "BODY PITCH", "GÖVDE AÇISI", M::Angle},
          {"Damper", "DAMPERS", "AMORTİSÖR", M::Damper}}},
        {{{"Camber", "CAMBER", "KAMBER", M::Camber}, {"Offset", "WHEEL OFFSET", "JANT AÇIKLIĞI", M::Offset},
          {"Size", "WHEEL SIZE", "JANT BOYU", M::Size}}},
        {{{"Metallic", "METALLIC", "METALİK", M::Metallic}, {"Glossiness", "GLOSS", "PARLAKLIK", M::Glossiness},
          {nullptr, "", "", M::Paint}}},
    }};
    // Maps categories 8, 9 and 10 to groups 0, 1 and 2; any other t would index outside the
    // designs table.
    const int group = t - 8;
    const char* saveType = group == 0 ? "SuspensionLocks" : group == 1 ? "AlignmentLocks" : "MaterialLocks";
    const char* applyType = group == 0 ? "Suspensions" : group == 1 ? "Alignments" : "Materials";
    Ref<GarageManager> g = ctx.g;
    for (int i = 0; i < 3; ++i) {
        const SliderDesign& s = designs[static_cast<std::size_t>(group)][static_cast<std::size_t>(i)];
        // A null name marks an empty slot. The finish group has two sliders, which keep the left
        // and middle positions, and the rest of its third row is never read.
        if (!s.name) continue;
        const float x = (static_cast<float>(i) - 1.0f) * 480.0f;
        Text* caption = UiBuilder::CreateText(panel->transform(), std::string(s.name) + " Caption", s.english, 26, kCream,
                                              TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {x, 40}, {440, 40}});
        ctx.m.texts.Add(caption, s.english, s.turkish);
        Slider* slider = UiBuilder::CreateSlider(panel->transform(), s.name, {{0.5f, 0.5f}, {x, -10}, {420, 36}},
                                                 keys::ModificationRange(s.value).min, keys::ModificationRange(s.value).max, 0);
        // The listener is added after the slider exists, so creating it with the value 0 saves
        // nothing. The new value is ignored here and only the type names are passed on; both are
        // string literals, so capturing the bare pointers is sound.
        slider->onValueChanged.AddListener([g, saveType, applyType](float) {
            if (!g) return;
            g->SaveDatabasePurchase(saveType);
            g->AdjustingTheModification(applyType);
        });
        // Suspension and alignment share one list, filled in the order height, angle, damper,
        // camber, offset, size. Changing the order of the designs changes the index of each slider
        // for whoever reads the list.
        if (group == 2)
            ctx.m.reflectionSliders.push_back(slider);
        else
            ctx.m.suspensionSliders.push_back(slider);
    }
}

}  // namespace

void BuildGarageShopUi(GarageManager& m, Transform* shop) {
    ShopContext ctx{m, &m, shop};
    Ref<GarageManager> g = &m;
    // The tables must have their full size before the loop, since OptionPanel writes to them by
    // index. Entries that no tile claims stay null, so readers have to check.
    m.unlockButtons.assign(GarageManager::kTotalModificationValues, nullptr);
    m.modificationPriceText.assign(GarageManager::kTotalModificationValues, nullptr);
    m.modificationHighlights.assign(GarageManager::kTotalModificationValues, nullptr);

    Image* back = UiBuilder::CreatePanel(shop, "Panel Back", {{0.5f, 0}, {0, 140}, {1800, 230}}, 22);
    back->raycastTarget = false;
    const float tabWidth = 162, tabGap = 6;
    // The same centring as for the tiles: 11 * 162 + 10 * 6 = 1842 units, which puts the first tab
    // at -840 and the last at 840.
    const float startX = -(11 * tabWidth + 10 * tabGap) * 0.5f + tabWidth * 0.5f;
    const float tabLabelInset = 8;  // the button label's margin on each side
    const int tabFontSize = TabFontSize(tabWidth - 2 * tabLabelInset, 24, 12);
    for (std::size_t t = 0; t < kCategories.size(); ++t) {
        const Category& cat = kCategories[t];
        GameObject* panel = UiBuilder::CreateUiObject(cat.feature, shop);
        panel->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 140}, {1800, 230});
        if (t < 8)
            OptionPanel(ctx, static_cast<int>(t), panel);
        else
            SliderPanel(ctx, static_cast<int>(t), panel);
        // Panels start hidden, all in the same place, and are appended in category order along
        // with the tab locks below.
        panel->SetActive(false);
        m.modificationPanels.push_back(panel);

        const std::string feature = cat.feature;
        Button* tab = UiBuilder::CreateButton(shop, std::string(cat.feature) + " Tab", cat.english,
                                              {{0.5f, 0}, {startX + static_cast<float>(t) * (tabWidth + tabGap), 40}, {tabWidth, 80}},
                                              kSlate);
        tab->scaleOnPress = true;
        tab->onClick.AddListener([g, feature] { if (g) g->ToggleFeature(feature); });
        Label(tab)->fontSize = tabFontSize;
        Label(tab)->resizeTextForBestFit = false;
        // Matches the overflow setting used when measuring, so a label stays on one line at the
        // shared size.
        Label(tab)->horizontalOverflow = HorizontalWrapMode::Overflow;
        m.texts.Add(Label(tab), cat.english, cat.turkish);
        GameObject* lock = Padlock(tab->transform(), "Lock", {{1, 1}, {-6, -6}, {24, 28}});
        m.lockedItems.push_back(lock);
    }

    const auto button = [&](const char* name, const char* english, const char* turkish, const UiPlace& place, Color color,
                            std::function<void()> action) {
        Button* b = UiBuilder::CreateButton(shop, name, english, place, color);
        b->scaleOnPress = true;
        b->onClick.AddListener(std::move(action));
        m.texts.Add(Label(b), english, turkish);
        return b;
    };
    // A column at the right, above the option panel and clear of the turntable: BUY nearest the
    // tiles it pays for, RESET farthest from a stray tap.
    Button* buy = button("Buy Option", "BUY", "SATIN AL", {{1, 0}, {-40, 520}, {260, 90}}, UiColors::accent,
                         [g] { if (g) g->WantingToBuyTheModificationCheck(); });
    button("Undo", "UNDO", "GERİ AL", {{1, 0}, {-40, 630}, {260, 80}}, kSlate,
           [g] { if (g) g->CancelModificationsBeforePurchasing(); });
    button("Reset", "RESET", "SIFIRLA", {{1, 0}, {-40, 730}, {260, 80}}, Color::FromHex("#C9694A"),
           [g] { if (g) g->ResetModificationSelections(); });
    m.buyModificationButton = buy;
    buy->interactable = false;  // until an option not yet owned is chosen
    Ref<GameObject> shopRef = shop->gameObject();
    // Leaving cancels any unpaid preview first, then toggles the feature that is still active, if
    // there is one, and only then swaps the shop for the first menu panel. The shop and that panel
    // are each checked, so a missing one is skipped.
    button("Back", "BACK", "GERİ", {{1, 1}, {-40, -40}, {170, 80}}, kSlate, [g, shopRef] {
        if (!g) return;
        g->CancelModificationsBeforePurchasing();
        if (!g->activeFeature.empty()) g->ToggleFeature(g->activeFeature);
        if (shopRef) shopRef->SetActive(false);
        if (!g->menuPanels.empty() && g->menuPanels[0]) g->menuPanels[0]->SetActive(true);
    });
}

}  // namespace dravenna
