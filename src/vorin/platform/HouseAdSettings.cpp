/*
 * Turns the "ads." keys of the settings file into a HouseAdSettings, starting from the struct's
 * defaults and changing a field only when its text is accepted. Ids (the unit names and app_id) go
 * as text into a map; the other keys are looked up in a table of small readers, each bound to one
 * field. The raw keys, the result and its error lines are kept in statics behind a mutex, so a
 * call with an unchanged file returns the earlier result without logging again.
 */
#include "vorin/platform/HouseAdSettings.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/SettingsFile.h"

namespace vorin {

namespace {

// Exactly 32 characters from 0-9 and A-F; lower-case hexadecimal is refused.
bool IsTestDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    return true;
}

}  // namespace

HouseAdSettings HouseAdSettings::FromSettingsFile(std::vector<std::string>* errors) {
    // Several parts of the game read these; the same file gives the same answer and its problems
    // are told once.
    static std::mutex lock;
    static std::map<std::string, std::string> lastFile;
    static HouseAdSettings lastSettings;
    static std::vector<std::string> lastErrors;
    static bool parsed = false;
    std::map<std::string, std::string> file = SettingsFile::All();
    // Held until the function returns: a second caller waits for the first parse and can then take
    // its result.
    std::lock_guard<std::mutex> guard(lock);
    // The whole file is compared, so a changed key outside "ads." also causes a fresh parse, which
    // logs the remaining problems again.
    if (parsed && file == lastFile) {
        if (errors) *errors = lastErrors;
        return lastSettings;
    }
    HouseAdSettings s;
    std::vector<std::string> found;
    auto fail = [&found](const std::string& line) {
        Log::Error(line);
        found.push_back(line);
    };
    // Each key reads its text into the field and answers whether the text was acceptable.
    auto flag = [](bool& field) {
        return [&field](const std::string& text) { return Parse(text, field); };
    };
    auto seconds = [](float& field, float max) {
        return [&field, max](const std::string& text) {
            float v = 0;
            // NaN would pass both range comparisons, since each is false for it, so finiteness is
            // tested separately. The limits themselves are accepted: with max 60, 60 is kept and
            // 60.5 refused.
            if (!Parse(text, v) || !std::isfinite(v) || v < 0 || v > max) return false;
            field = v;
            return true;
        };
    };
    const std::map<std::string, std::function<bool(const std::string&)>> readers = {
        {"fill_rate",
         [&s](const std::string& text) {
             float v = 0;
             if (!Parse(text, v) || !std::isfinite(v) || v < 0 || v > 1) return false;
             s.fillRate = v;
             return true;
         }},
        {"load_latency", seconds(s.loadLatency, 60)},
        {"fail_loads", flag(s.failLoads)},
        {"fail_show", flag(s.failShow)},
        {"fail_initialize", flag(s.failInitialize)},
        {"network", flag(s.network)},
        {"eea", flag(s.eea)},
        {"test_mode", flag(s.testMode)},
        {"consent_update_fails", flag(s.consentUpdateFails)},
        {"consent_form_fails", flag(s.consentFormFails)},
        {"interstitial_close_delay", seconds(s.interstitialCloseDelay, 60)},
        {"app_open_close_delay", seconds(s.appOpenCloseDelay, 60)},
        {"rewarded_seconds", seconds(s.rewardedSeconds, 120)},
        {"test_device_id",
         [&s](const std::string& text) {
             if (!IsTestDeviceId(text)) return false;
             s.testDeviceId = text;
             return true;
         }},
    };
    for (const auto& [key, value] : file) {
        if (key.rfind("ads.", 0) != 0) continue;
        const std::string name = key.substr(4);
        if (name.rfind("unit_", 0) == 0 || name == "app_id") {
            static const char* const known[] = {"unit_app_open",     "unit_banner_top",   "unit_banner_bottom",
                                                "unit_interstitial", "unit_intermediate", "unit_rewarded",
                                                "app_id"};
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || name == k;
            bool printable = !value.empty() && value.size() <= 128;
            // Spaces, control characters and bytes outside ASCII are refused, as is an empty
            // value, so an id in the map is never blank.
            for (char c : value) printable = printable && c > ' ' && c < 127;
            if (!isKnown) fail("Settings: unknown key \"" + key + "\" is ignored.");
            else if (!printable) fail("Settings: \"" + key + "\" cannot be \"" + value + "\"; the default is used.");
            else s.ids[name] = value;
            continue;
        }
        const auto reader = readers.find(key.substr(4));
        if (reader == readers.end()) {
            fail("Settings: unknown key \"" + key + "\" is ignored.");
            continue;
        }
        // The flag readers hand the field itself to Parse, so the settings are copied first and
        // put back if the text is refused.
        const HouseAdSettings before = s;
        if (!reader->second(value)) {
            s = before;  // a half-read value never stays
            fail("Settings: \"" + key + "\" cannot be \"" + value + "\"; the default is used.");
        }
    }
    parsed = true;
    // Moved only now, because the loop reads its keys and values by reference from this map.
    lastFile = std::move(file);
    lastSettings = s;
    lastErrors = found;
    // The caller's vector is replaced, not appended to, just as on the cached path.
    if (errors) *errors = std::move(found);
    return s;
}

}  // namespace vorin
