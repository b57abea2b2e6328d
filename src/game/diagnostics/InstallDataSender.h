#pragma once
// Posts one small record about this installation each time the boot scene starts: the date, the
// device, the game, and whether a report from here has ever got through. Off unless the settings
// file names a report host ("report_host = reports.example.org"): a player's game sends nothing
// by default. The post runs on a worker thread; its answer is read between frames.
#include <memory>
#include <string>

#include "vorin/core/Component.h"

namespace vorin {
class HttpPost;
class TypeInfo;
}

namespace dravenna {

class InstallDataSender : public vorin::Component {
    VORIN_COMPONENT(InstallDataSender)
public:
    static constexpr const char* kPath = "/wp-content/themes/highlight/first_time_user.php";
    static constexpr const char* kHostSetting = "report_host";

    std::string webUrl;  // empty: no report
    bool hasSentBefore = false;
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 20;

    // "https://HOST" + kPath for a host name (optionally ":port"); empty for anything else.
    static std::string ReportUrl(const std::string& host);
    // The record, members in the order the receiver reads them.
    static std::string RecordJson(const std::string& date, int firstOpenCount, const std::string& deviceId,
                                  const std::string& apiVersion, bool isReopen, const std::string& companyName,
                                  const std::string& productName);
    static std::string GetAndroidAPILevel();
    static std::string TodayUtc();  // "yyyy-MM-dd"

    bool sending() const { return static_cast<bool>(request_); }

    void Awake() override;
    void Start() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Routine SendData(std::string date, int count, std::string deviceId, std::string apiVersion, bool isReopen,
                            std::string companyName, std::string productName);
    std::shared_ptr<vorin::HttpPost> request_;
};

}  // namespace dravenna
