// The mission clock: it counts down only while the player drives and the game runs, and its text
// is rewritten only when the whole seconds shown change. The result panels follow the clock.
#include <cstdio>

#include "game/driving/MainManager.h"
#include "game/missions/MissionManager.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

namespace {

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

std::string MissionManager::ClockText(float seconds, const std::string& language) {
    const int whole = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    char text[40];
    std::snprintf(text, sizeof text, "%s: %02d:%02d", language == "Turkish" ? "Süre" : "Time", whole / 60, whole % 60);
    return text;
}

std::string MissionManager::ResultLine(float runTime, float timeLeft, const std::string& language) {
    auto mmss = [](float seconds) {
        const int whole = seconds > 0.0f ? static_cast<int>(seconds) : 0;
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", whole / 60 % 100, whole % 60);
        return std::string(text);
    };
    if (language == "Turkish") return mmss(runTime) + " içinde bitti, " + mmss(timeLeft) + " arttı";
    return "Finished in " + mmss(runTime) + " with " + mmss(timeLeft) + " to spare";
}

void MissionManager::UpdateTime() {
    if (missionCompleted) return;
    Text* clock = timeText;
    const MainManager* m = mainManager;
    if (m && (m->isHuman || m->pause)) {
        if (clock) SetActive(Ref<GameObject>(clock->gameObject()), false);
        return;
    }
    if (clock) SetActive(Ref<GameObject>(clock->gameObject()), true);
    timeRemaining = timeRemaining - Time::deltaTime();
    runTime_ += Time::deltaTime();
    if (timeRemaining < 0.0f) timeRemaining = 0.0f;
    const int whole = static_cast<int>(timeRemaining);
    if (clock && (whole != shownSeconds_ || shownLanguage_ != language)) {
        clock->text = ClockText(timeRemaining, language);
        shownSeconds_ = whole;
        shownLanguage_ = language;
    }
}

void MissionManager::UpdateResults() {
    if (results.size() > 0) SetActive(results[0], missionCompleted);
    if (results.size() > 1) SetActive(results[1], timeRemaining <= 0.0f);
    if (timeRemaining > 0.0f) return;
    // Time is up: the mission has failed. The arrow and the gates go with it, so nothing points
    // on at a course that no longer counts while the panel offers a retry.
    inMission = false;
    SetActive(arrow, false);
    if (currentMission >= 0 && currentMission < static_cast<int>(missions.size()))
        SetActive(missions[static_cast<size_t>(currentMission)], false);
}

}  // namespace dravenna
