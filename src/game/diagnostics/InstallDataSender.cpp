/*
 * Awake turns the configured host into webUrl and loads the sent flag, so it has to run before
 * Start, which gathers the record's values and starts SendData. That coroutine posts the record
 * and waits frame by frame for the answer. An empty webUrl ends the path in Start. The stored flag
 * is set only after a success, so a failed first report goes out as a first one again at the next
 * launch.
 */
#include "game/diagnostics/InstallDataSender.h"

#include <ctime>
#include <exception>

#include <nlohmann/json.hpp>

#include "game/core/DatabaseKeys.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/HttpPost.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/platform/SettingsFile.h"

namespace dravenna {
using namespace vorin;

std::string InstallDataSender::ReportUrl(const std::string& host) {
    // Only a host name and a port: anything else in a settings file must not steer the address.
    if (host.empty() || host.size() > 253) return {};
    int colons = 0;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':';
        if (!ok) return {};
        if (c == ':') ++colons;
    }
    // One colon is allowed, for the port: "host:8443" passes, while "host:" and "a:1:2" give an
    // empty address.
    if (colons > 1 || host.front() == ':' || host.front() == '.' || host.front() == '-' || host.back() == ':')
        return {};
    return "https://" + host + kPath;
}

std::string InstallDataSender::RecordJson(const std::string& date, int firstOpenCount, const std::string& deviceId,
                                          const std::string& apiVersion, bool isReopen,
                                          const std::string& companyName, const std::string& productName) {
    // The ordered kind writes members as they are added; the plain json type would sort them by
    // name and put api_version before date.
    nlohmann::ordered_json j;
    j["date"] = date;
    j["first_open_count"] = firstOpenCount;
    j["device_id"] = deviceId;
    j["api_version"] = apiVersion;
    j["is_reopen"] = isReopen;
    j["company_name"] = companyName;
    j["product_name"] = productName;
    // Text that is not UTF-8 (a device name can be anything) is replaced, not a thrown error.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string InstallDataSender::GetAndroidAPILevel() {
    // The OS build's API level comes from Android's own classes; no other platform has them.
    return "Unknown";
}

std::string InstallDataSender::TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Fills the caller's own struct, where gmtime would use a static buffer that other threads may
    // overwrite.
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

void InstallDataSender::Awake() {
    webUrl = ReportUrl(SettingsFile::Get(kHostSetting));
    // An empty setting is the ordinary off state and passes silently; only a filled-in value that
    // ReportUrl refused is warned about.
    if (webUrl.empty() && !SettingsFile::Get(kHostSetting).empty())
        Log::Warning("InstallDataSender: report_host is not a host name; nothing is reported.");
    hasSentBefore = PlayerPrefs::GetInt(keys::HasSentBefore) == 1;
}

void InstallDataSender::Start() {
    if (webUrl.empty()) return;
    try {
        const std::string apiVersion = GetAndroidAPILevel();
        // Until a report has got through, the record carries a count of 1 with is_reopen false;
        // after that, 0 with true.
        const int count = hasSentBefore ? 0 : 1;
        StartCoroutine(SendData(TodayUtc(), count, SystemInfo::deviceModel, apiVersion, hasSentBefore,
                                Application::companyName, Application::productName));
    } catch (const std::exception& e) {
        Log::Error(std::string("Start() Error: ") + e.what());
    }
}

// The strings are taken by value because the coroutine outlives the call: references to Start's
// temporaries, such as the date, would dangle after the first wait.
Routine InstallDataSender::SendData(std::string date, int count, std::string deviceId, std::string apiVersion,
                                    bool isReopen, std::string companyName, std::string productName) {
    HttpRequest request;
    request.url = webUrl;
    request.body = RecordJson(date, count, deviceId, apiVersion, isReopen, companyName, productName);
    request.headers = {"Content-Type: application/json"};
    request.connectTimeoutSeconds = connectTimeoutSeconds;
    request.totalTimeoutSeconds = totalTimeoutSeconds;
    // Held in a member so that sending() is true for as long as the post is under way.
    request_ = std::make_shared<HttpPost>(std::move(request));
    while (!request_->done()) co_await NextFrame();
    // Copied out before the request is released, as the lines below still read it.
    const HttpResult result = request_->result();
    request_.reset();
    try {
        if (result.success) {
            // Only the stored flag changes; hasSentBefore keeps the value Awake loaded.
            if (!hasSentBefore) PlayerPrefs::SetInt(keys::HasSentBefore, 1);
            Log::Info("Successful: " + result.body);
        } else {
            Log::Error("POST Error: " + result.error);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("SendData operation error: ") + e.what());
    }
}

void InstallDataSender::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, InstallDataSender, webUrl, hasSentBefore);
    t.Property("sending", &InstallDataSender::sending);
}

}  // namespace dravenna
