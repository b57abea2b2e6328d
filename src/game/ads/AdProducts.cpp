#include "game/ads/AdProducts.h"

namespace dravenna {

namespace {

// Our titles run on the house network, whose units are named by title and format. A real
// network's ids are the account's business and come from the settings file (ads.unit_*).
AdProduct HouseProduct(const std::string& title, const std::string& slug, const std::string& package) {
    const std::string unit = "house/" + slug + "/";
    return {title,
            unit + "app-open",
            unit + "banner-top",
            unit + "banner-bottom",
            unit + "interstitial",
            unit + "rewarded",
            unit + "intermediate",
            "house-app/" + slug,
            package};
}

}  // namespace

const std::vector<AdProduct>& AdProducts(bool quillonGames) {
    static const std::vector<AdProduct> studio = {
        HouseProduct("Dravenna", "dravenna", "com.dravenna.game"),
        HouseProduct("Dravenna Trucks", "dravenna-trucks", "com.dravenna.trucks"),
    };
    static const std::vector<AdProduct> partner = {
        HouseProduct("Dravenna Rally", "dravenna-rally", "com.dravenna.rally"),
    };
    return quillonGames ? partner : studio;
}

const AdProduct* FindAdProduct(bool quillonGames, const std::string& productName) {
    for (const AdProduct& p : AdProducts(quillonGames))
        if (p.productTitle == productName) return &p;
    return nullptr;
}

}  // namespace dravenna
