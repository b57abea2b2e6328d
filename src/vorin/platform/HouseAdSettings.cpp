#include "vorin/platform/HouseAdSettings.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/SettingsFile.h"

namespace vorin {

namespace {

bool IsTestDeviceId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    return true;
}

}  // namespace

HouseAdSettings HouseAdSettings::FromSettingsFile(std::vector<std::string>* errors) {
    HouseAdSettings s;
    auto fail = [errors](const std::string& line) {
        Log::Error(line);
        if (errors) errors->push_back(line);
    };
    // Each key reads its text into the field and answers whether the text was acceptable.
    auto flag = [](bool& field) {
        return [&field](const std::string& text) { return Parse(text, field); };
    };
    auto seconds = [](float& field, float max) {
        return [&field, max](const std::string& text) {
            float v = 0;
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
    for (const auto& [key, value] : SettingsFile::All()) {
        if (key.rfind("ads.", 0) != 0) continue;
        const std::string name = key.substr(4);
        if (name.rfind("unit_", 0) == 0 || name == "app_id") {
            static const char* const known[] = {"unit_app_open",     "unit_banner_top",   "unit_banner_bottom",
                                                "unit_interstitial", "unit_intermediate", "unit_rewarded",
                                                "app_id"};
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || name == k;
            bool printable = !value.empty() && value.size() <= 128;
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
        const HouseAdSettings before = s;
        if (!reader->second(value)) {
            s = before;  // a half-read value never stays
            fail("Settings: \"" + key + "\" cannot be \"" + value + "\"; the default is used.");
        }
    }
    return s;
}

}  // namespace vorin
