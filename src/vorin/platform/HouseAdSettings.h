#pragma once
// How the house ad network and the house consent form behave: read from the "ads." keys of the
// settings file (--config). A key we do not know, a value of the wrong type or out of range gets
// one error line naming it, and its default.
//
//   ads.fill_rate = 0.8            share of loads that deliver an ad, 0 to 1
//   ads.load_latency = 0.5         seconds from a load request to its answer
//   ads.fail_loads = false         every load answers with an error
//   ads.fail_show = false          every show answers "failed to show"
//   ads.fail_initialize = false    the SDK start answers with no status
//   ads.network = true             the network counts as reachable
//   ads.eea = false                the player counts as being in the EEA (consent required)
//   ads.test_mode = false          test ad units, consent reset and asked again at every start
//   ads.consent_update_fails = false
//   ads.consent_form_fails = false
//   ads.interstitial_close_delay = 3   seconds before a full-screen card can be closed
//   ads.app_open_close_delay = 2
//   ads.rewarded_seconds = 10      the rewarded card's countdown
//   ads.test_device_id = <32 upper-case hexadecimal characters>
//   ads.unit_app_open, ads.unit_banner_top, ads.unit_banner_bottom, ads.unit_interstitial,
//   ads.unit_intermediate, ads.unit_rewarded, ads.app_id = ids that replace the product table's
#include <map>
#include <string>
#include <vector>

namespace vorin {

struct HouseAdSettings {
    float fillRate = 1.0f;
    float loadLatency = 0.5f;
    bool failLoads = false;
    bool failShow = false;
    bool failInitialize = false;
    bool network = true;
    bool eea = false;
    bool testMode = false;
    bool consentUpdateFails = false;
    bool consentFormFails = false;
    float interstitialCloseDelay = 3.0f;
    float appOpenCloseDelay = 2.0f;
    float rewardedSeconds = 10.0f;
    std::string testDeviceId = "3F9A6C21D4E87B05A1C3E5F7092B4D6E";
    // Ids from the settings file by key without "ads." ("unit_interstitial", "app_id"); empty: none.
    std::map<std::string, std::string> ids;

    // From the settings file's current values; every problem adds one line to `errors` (and the log).
    static HouseAdSettings FromSettingsFile(std::vector<std::string>* errors = nullptr);
};

}  // namespace vorin
