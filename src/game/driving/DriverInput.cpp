// The strings the on-screen controls send, and the smoothing of the two driver axes.
#include "game/driving/MainManager.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

namespace {

// "<name> Active" sets the flag, "<name> Inactive" clears it; true when the string was one of them.
bool Hold(const std::string& s, const char* name, bool& flag) {
    const std::string base(name);
    if (s == base + " Active") {
        flag = true;
        return true;
    }
    if (s == base + " Inactive") {
        flag = false;
        return true;
    }
    return false;
}

// Full swing 0 -> 1 in a quarter second.
constexpr float kAxisRate = 4.0f;  // units per second

}  // namespace

void MainManager::GetAxis(const std::string& axisName) {
    Hold(axisName, "Gas", gas) || Hold(axisName, "Reverse", reverse) || Hold(axisName, "Left", left) ||
        Hold(axisName, "Right", right);
}

void MainManager::GetKey(const std::string& keyName) {
    Hold(keyName, "Brake", brake) || Hold(keyName, "Handbrake", handbrake) || Hold(keyName, "Burnout", burnout) ||
        Hold(keyName, "Boost", boost) || Hold(keyName, "Hundred", hundred) || Hold(keyName, "Run", run) ||
        Hold(keyName, "Crouch", crouch) || Hold(keyName, "Jump", jump);
}

void MainManager::GeyKeyInquiry(const std::string& inquiryKeyName) {
    const std::string& s = inquiryKeyName;
    if (s == "Camera") kamera = true;
    else if (s == "Reset") reset = true;
    else if (s == "Ignition") ignition = true;
    else if (s == "Lights") lights = !lights;
    else if (s == "Slowy") slowy = !slowy;
    else if (s == "Boost") boost = !boost;
    else if (s == "Trailer") trailer = !trailer;
    else if (s == "Left") leftindicator = !leftindicator;
    else if (s == "Right") rightindicator = !rightindicator;
    else if (s == "Middle") middleindicator = !middleindicator;
}

void MainManager::ResetControls() {
    gas = reverse = left = right = false;
    boost = handbrake = brake = burnout = false;
}

void MainManager::SetAxis() {
    const float step = kAxisRate * Time::deltaTime();
    // Gas wins over reverse and left over right when both are held.
    const float throttleTarget = gas ? 1.0f : (reverse ? -1.0f : 0.0f);
    vertical = Mathf::MoveTowards(vertical, throttleTarget, step);
    const float steeringTarget = left ? -1.0f : (right ? 1.0f : 0.0f);
    horizontal = Mathf::MoveTowards(horizontal, steeringTarget, step);
}

}  // namespace dravenna
