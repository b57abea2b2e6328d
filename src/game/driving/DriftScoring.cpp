// Drift scoring: the score grows while the rear of the car slides, and four grounded, fuelled
// seconds after the slide it is cashed in as money, graded, and compared with the best drift.
#include <cmath>

#include "game/core/DatabaseKeys.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/core/Time.h"
#include "vorin/physics/WheelHit.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kSlideSlip = 0.25f;     // rad of sideways slip at the reference wheel: a clear drift
constexpr float kDriftRate = 300.0f;    // points per second of sliding
constexpr float kSpinRate = 75.0f;      // points per second during a burnout spin
constexpr float kCashInAt = 1.0f;       // s left on driftTime when the drift is paid
constexpr float kDriftWindow = 5.0f;    // s, driftTime after each sliding step
constexpr float kVignetteAlpha = 0.65f; // boost vignette at full strength
constexpr float kVignetteRate = 2.0f;   // 1/s

// Drift texts use ',' where a format could give '.'.
std::string Commas(std::string s) {
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

void SetText(const std::vector<Ref<Text>>& labels, size_t i, const std::string& text) {
    if (i < labels.size() && labels[i] && labels[i]->text != text) labels[i]->text = text;
}

}  // namespace

void MainManager::Drift() {
    const float dt = Time::deltaTime();
    if (driftScore > 0.0f) {
        UpdateLanguage("Drift");
        if (driftPanel) {
            // A smoothstep of a triangle wave: the panel breathes once a second, up to 10 % larger.
            const float u = Mathf::PingPong(2.0f * Time::time(), 1.0f);
            const float s = 1.0f + 0.1f * (3.0f * u * u - 2.0f * u * u * u);
            driftPanel->transform()->SetLocalScale({s, s, s});
        }
        if (quillonGames) SetText(driftTexts, 0, Commas(FormatNumber(driftScore, "0,000")));
        else
            SetText(driftTexts, 0,
                    Commas(FormatNumber(driftScore, "0,000")) + " (" + std::to_string(static_cast<int>(driftTime)) + ")");
    }

    if (VehicleController* car = vehicle) {
        // The rear-right wheel's contact tells the slide; in the air there is none.
        float slip = 0.0f;
        if (car->allWheelColliders.size() > 3)
            if (WheelCollider* wheel = VehicleController::ColliderOf(car->allWheelColliders[3])) {
                WheelHit hit;
                if (wheel->GetGroundHit(hit)) slip = std::fabs(hit.sidewaysSlip);
            }
        if (slip > kSlideSlip) {
            driftTime = kDriftWindow;
            driftScore += dt * (car->spinNeutral ? kSpinRate : kDriftRate);
        } else if (car->spinNeutral && car->steerInput != 0.0f) {
            driftTime = kDriftWindow;
            driftScore += dt * kSpinRate;
        } else if (driftScore > 0.0f && car->isGround && !isOutOfFuel) {
            driftTime -= dt;
            if (driftTime <= kCashInAt) {
                driftMoney += driftScore / 10.0f;
                driftResult += driftScore;
                PayDriftMoney();
                if (earning && earningText) {
                    earning->SetActive(true);
                    earningText->text = "+" + FormatNumber(driftScore / 10.0f, "0") + "$";
                    earningActive = true;
                    earningTimer = 1.0f;
                }
                if (driftScore > bestDriftScore) {
                    bestDriftScore = driftScore;
                    PlayerPrefs::SetFloat(keys::BestDriftScore, bestDriftScore);
                }
                SetText(driftTexts, 1, Commas(FormatNumber(driftMoney, "$0,0000")));
                SetText(driftTexts, 2, Commas(FormatNumber(driftResult, "0,0000D")));
                driftScore = 0.0f;
                driftTime = kDriftWindow;
            }
        }
    }

    if (earningActive) {
        earningTimer -= dt;
        if (earningTimer <= 0.0f) {
            TurnOffEarning();
            earningActive = false;
        }
    }
    if (driftPanel && driftPanel->activeSelf() != (driftScore > 0.0f)) driftPanel->SetActive(driftScore > 0.0f);
    UpdateBoostVisual();
}

void MainManager::UpdateBoostVisual() {
    VehicleController* car = vehicle;
    if (!car || !boostEdge) return;
    Image* vignette = boostEdge->GetComponent<Image>();
    if (!vignette) return;
    const float target = car->boostKey && car->isMoving ? kVignetteAlpha : 0.0f;
    Color c = vignette->color;
    c.a = Mathf::Lerp(c.a, target, kVignetteRate * Time::deltaTime());
    vignette->color = c;
}

void MainManager::TurnOffEarning() {
    if (earning) earning->SetActive(false);
    if (earningText) earningText->text.clear();
}

std::string MainManager::DriftTitle(float score, const std::string& lang) {
    struct Band {
        float low, high;  // open at both ends
        const char* english;
        const char* turkish;
    };
    static const Band bands[] = {
        {0.0f, 1000.0f, "EASY DRIFT!", "KOLAY DRIFT!"},
        {1000.0f, 10000.0f, "GOOD DRIFT!", "GÜZEL DRIFT!"},
        {10000.0f, 20000.0f, "GREAT DRIFT!", "HARİKA DRIFT!"},
        {20000.0f, 30000.0f, "SUPER DRIFT!", "SÜPER DRIFT!"},
        {30000.0f, 40000.0f, "AMAZING DRIFT!", "MUHTEŞEM DRIFT!"},
        {40000.0f, 50000.0f, "INSANE DRIFT!", "İNANILMAZ DRIFT!"},
        {50000.0f, Mathf::Infinity, "DRIFT KING!", "DRIFT KRALI!"},
    };
    for (const Band& b : bands)
        if (score > b.low && score < b.high) return lang == "Turkish" ? b.turkish : b.english;
    return {};
}

}  // namespace dravenna
