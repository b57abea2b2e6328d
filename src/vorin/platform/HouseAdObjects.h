#pragma once
// The house network's ad objects: one loaded full-screen ad, one banner view.
#include <memory>
#include <string>

#include "vorin/core/Ref.h"
#include "vorin/platform/AdSdk.h"

namespace vorin {

class HouseAdNetwork;

class HouseFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<HouseFullScreenAd> {
public:
    HouseFullScreenAd(HouseAdNetwork* network, FullScreenFormat format, int creative, ResponseInfo response);
    FullScreenFormat format() const override { return format_; }
    bool CanShowAd() const override;
    void Show(std::function<void(const AdReward&)> onReward = {}) override;
    void Destroy() override;
    ResponseInfo GetResponseInfo() const override { return response_; }

    int creative() const { return creative_; }
    bool destroyed() const { return destroyed_; }

private:
    Ref<HouseAdNetwork> network_;
    FullScreenFormat format_;
    int creative_;
    ResponseInfo response_;
    bool used_ = false;  // a full-screen ad shows once
    bool destroyed_ = false;
};

class HouseBanner final : public BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    HouseBanner(HouseAdNetwork* network, std::string unitId, AdPosition position);
    void LoadAd(const AdRequest& request) override;
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    void Destroy() override;
    bool isLoaded() const override { return loaded_ && !destroyed_; }
    ResponseInfo GetResponseInfo() const override { return response_; }

    AdPosition position() const { return position_; }
    bool onScreen() const { return loaded_ && visible_ && !destroyed_; }
    int creative() const { return creative_; }
    bool destroyed() const { return destroyed_; }

private:
    Ref<HouseAdNetwork> network_;
    std::string unitId_;
    AdPosition position_;
    ResponseInfo response_;
    bool loaded_ = false;
    bool visible_ = true;  // a banner shows as soon as it has loaded unless hidden before
    bool destroyed_ = false;
    int creative_ = 0;
    int loadGeneration_ = 0;  // a newer load makes an older one's answer stale
};

}  // namespace vorin
