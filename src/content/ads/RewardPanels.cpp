/*
 * Builds the garage's rewarded-advert screens and keeps their changing texts current. The button
 * in the top bar asks RewardAds to check, RewardAds holds the panels it can show, and WATCH on the
 * available panel asks it for the advert. A watch component on the same canvas object compares the
 * ad manager's paid count with the count saved at the WATCH press, and words the result panel from
 * that. The builder finds parts again by child name and panel index, so those names and that order
 * must stay in step with the code that looks them up.
 */
#include "content/ads/RewardPanels.h"

#include <string>

#include "game/ads/AdManager.h"
#include "game/ads/RewardAds.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "game/garage/GarageManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/platform/HouseAdNetwork.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kCream = Color::FromHex("#F6E3C2");
const Color kSlate = Color::FromHex("#6C7A89");

// Relies on the button having a child named "Label" with a Text on it; the lookup result is used
// without a null test, so pass only buttons made by UiBuilder::CreateButton.
Text* LabelOf(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

// Keeps the "left today" line and the garage's money in step with the rewarded count and cash.
class RewardPanelWatch final : public Component {
    VORIN_COMPONENT(RewardPanelWatch)
public:
    Ref<RewardAds> reward;
    Ref<GarageManager> garage;
    Ref<Text> remaining;
    Ref<Text> resultText;  // panel 0: what became of the advert just shown
    // It stays at -1 until the first press, and while it is negative LateUpdate leaves the result
    // panel with the text it was built with.
    int paidAtShow = -1;   // the ad manager's reward count when WATCH was pressed
    void LateUpdate() override {
        // The outcome is worked out anew each frame rather than stored. If the count was 3 at the
        // press and is now 4, the reward was paid and the thanks appear. If it is still 3, the
        // text asks the player to watch to the end while the ad card is up, and says there is no
        // reward once it is gone. The paid test comes first, so a card still on screen after
        // payment already reads as thanks.
        if (Text* rt = resultText; rt && paidAtShow >= 0) {
            const bool turkish = garage && garage->language == "Turkish";
            const AdManager* a = AdManager::adManagerInstance;
            const HouseAdNetwork* n = HouseAdNetwork::Existing();
            std::string want;
            if (a && a->rewardsPaid > paidAtShow)
                want = turkish ? "İzlediğin için teşekkürler! 7.500$ senin." : "Thanks for watching! 7,500$ is yours.";
            else if (n && n->card().shown)
                want = turkish ? "7.500$ için reklamı sonuna kadar izle." : "Watch the advert to the end for your 7,500$.";
            else
                want = turkish ? "Reklam tamamlanmadı: bu sefer ödül yok." : "The advert did not finish: no reward this time.";
            // The text table holds this label too. Comparing every frame puts the right wording
            // back if something else writes the label, and leaves the Text alone when nothing
            // changed.
            if (rt->text != want) rt->text = want;
        }
        // The garage shows its own copy of the money, so a payment made elsewhere appears only
        // after this refresh. It stands before the early return below and so works without the
        // reward or remaining references.
        if (GarageManager* g = garage; g && g->cashMoney != stored::Money()) g->RefreshMoney();
        RewardAds* r = reward;
        Text* t = remaining;
        if (!r || !t) return;
        const bool turkish = garage && garage->language == "Turkish";
        // The whole sentence is built per language because the number moves: 7 gives "7 left
        // today" in English and "Bugün kalan: 7" in Turkish. That is why this label is not in the
        // text table.
        const std::string n = std::to_string(r->GetRemainingAdWatches());
        const std::string want = turkish ? "Bugün kalan: " + n : n + " left today";
        if (t->text != want) t->text = want;
    }
};

// Makes one full-screen panel, hidden at first, with a shade, a card, a text and an OK button that
// hides it again. BuildRewardPanels later looks up the names "Card", "Text" and "Close", so
// renaming one here means changing it there.
GameObject* ResultPanel(Transform* root, const char* name, const char* english, const char* turkish, TextTable& t,
                        const Ref<RewardAds>& reward) {
    GameObject* panel = UiBuilder::CreateUiObject(name, root);
    panel->GetComponent<RectTransform>()->Stretch();
    UiBuilder::CreateImage(panel->transform(), "Shade", Color(0.03f, 0.04f, 0.06f, 0.6f), {})
        ->GetComponent<RectTransform>()
        ->Stretch();
    Image* card = UiBuilder::CreatePanel(panel->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, {980, 440}}, 28);
    Text* text = UiBuilder::CreateText(card->transform(), "Text", english, 34, Color::white(), TextAnchor::MiddleCenter,
                                       {{0.5f, 1}, {0, -130}, {880, 180}});
    t.Add(text, english, turkish);
    Button* ok = UiBuilder::CreateButton(card->transform(), "Close", "OK", {{0.5f, 0}, {0, 80}, {300, 100}}, kSlate);
    t.Add(LabelOf(ok), "OK", "TAMAM");
    // The listener holds a Ref and tests it at the click, instead of keeping a bare pointer to the
    // panel.
    Ref<GameObject> self(panel);
    ok->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    panel->SetActive(false);
    (void)reward;
    return panel;
}

}  // namespace

void BuildRewardPanels(GarageManager& garage, Transform* root) {
    TextTable& t = garage.texts;
    Canvas* canvas = UiBuilder::CreateCanvas("Reward Canvas", 20);
    Transform* top = canvas->transform();
    // RewardAds sits on the canvas object, not on a panel, so hiding any of the panels does not
    // switch it off. The watch component is added to the same object for the same reason.
    RewardAds* reward = canvas->gameObject()->AddComponent<RewardAds>();
    Ref<RewardAds> r(reward);

    Button* free = UiBuilder::CreateButton(root, "Reward Button", "FREE 7,500$", {{0, 1}, {770, -65}, {280, 70}},
                                           UiColors::gain);
    t.Add(LabelOf(free), "FREE 7,500$", "BEDAVA 7.500$");
    free->scaleOnPress = true;
    // RewardAds picks its step by string, so these spellings must match the ones it knows. The
    // loading step is asked for before the panel check.
    free->onClick.AddListener([r] {
        if (!r) return;
        r->ShowAndUpdatePanelAds("Loaded Rewarded");
        r->ShowAndUpdatePanelAds("Check Panels");
    });

    GameObject* waiting = UiBuilder::CreateUiObject("Waiting", top);
    waiting->GetComponent<RectTransform>()->Stretch();
    UiBuilder::CreateImage(waiting->transform(), "Shade", Color(0.03f, 0.04f, 0.06f, 0.6f), {})
        ->GetComponent<RectTransform>()
        ->Stretch();
    Image* box = UiBuilder::CreatePanel(waiting->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, {700, 160}}, 28);
    Text* wait = UiBuilder::CreateText(box->transform(), "Text", "Please wait...", 36, Color::white(),
                                       TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {0, 0}, {640, 80}});
    t.Add(wait, "Please wait...", "Lütfen bekleyin...");
    waiting->SetActive(false);

    // The position in this list is the panel's number. Below, index 2 is taken as the available
    // panel and index 0 as the result panel, so insert or reorder entries only together with those
    // uses.
    reward->rewardedPanels = {
        ResultPanel(top, "Rewarded Panel", "Thanks for watching! 7,500$ is yours.",
                    "İzlediğin için teşekkürler! 7.500$ senin.", t, r),
        ResultPanel(top, "Limit Panel", "You have watched all 10 adverts for today. Come back tomorrow!",
                    "Bugünkü 10 reklamın hepsini izledin. Yarın tekrar gel!", t, r),
        ResultPanel(top, "Available Panel", "Watch a short advert and get 7,500$.",
                    "Kısa bir reklam izle, 7.500$ kazan.", t, r),
        ResultPanel(top, "Not Ready Panel", "No advert is ready yet. Try again in a moment.",
                    "Henüz hazır reklam yok. Birazdan tekrar dene.", t, r),
        ResultPanel(top, "Offline Panel", "No internet connection. Connect and try again.",
                    "İnternet bağlantısı yok. Bağlanıp tekrar dene.", t, r),
    };
    reward->loadedRewarded = {waiting};

    // The available panel offers the advert itself; its OK reads CLOSE there.
    GameObject* available = reward->rewardedPanels[2];
    Transform* card = available->transform()->Find("Card");
    // Starts empty and is filled by the watch component's LateUpdate once `remaining` points to
    // it.
    Text* left = UiBuilder::CreateText(card, "Remaining", "", 28, kCream, TextAnchor::MiddleCenter,
                                       {{0.5f, 0.5f}, {0, -10}, {880, 50}});
    Button* watch = UiBuilder::CreateButton(card, "Watch", "WATCH", {{0.5f, 0}, {170, 80}, {300, 100}});
    t.Add(LabelOf(watch), "WATCH", "İZLE");
    Ref<GameObject> availableRef(available);
    RewardPanelWatch* watchComponent = canvas->gameObject()->AddComponent<RewardPanelWatch>();
    Ref<RewardPanelWatch> watcher(watchComponent);
    // The paid count is saved before the advert is requested. Saved afterwards, a reward paid
    // during the call would already be in the number and the result would read as unpaid. Without
    // an ad manager the count starts from 0.
    watch->onClick.AddListener([r, availableRef, watcher] {
        if (availableRef) availableRef->SetActive(false);
        if (watcher) watcher->paidAtShow = AdManager::adManagerInstance ? AdManager::adManagerInstance->rewardsPaid : 0;
        if (r) r->ShowAndUpdatePanelAds("Show Rewarded");
    });
    // Moves OK from the middle to make room for WATCH. The two stand at -170 and 170, which is 340
    // apart, and each is 300 wide, leaving a gap of 40.
    card->Find("Close")->GetComponent<RectTransform>()->Place({0.5f, 0}, {-170, 80}, {300, 100});

    // The watch component is filled in only after it was added; until then LateUpdate finds empty
    // references and skips the parts that need them.
    watchComponent->reward = reward;
    watchComponent->resultText =
        reward->rewardedPanels[0]->transform()->Find("Card/Text")->gameObject()->GetComponent<Text>();
    watchComponent->garage = &garage;
    watchComponent->remaining = left;
}

}  // namespace dravenna
