#pragma once
// The ad configuration of each product of the studio's two brands: the ad unit of every format,
// the application id and the package name, chosen by the product's title.
#include <string>
#include <vector>

namespace dravenna {

struct AdProduct {
    std::string productTitle;
    std::string appOpenAdID, bannerTopAdID, bannerBottomAdID, interstitialAdID, rewardedAdID, intermediateAdID;
    std::string appID, packageID;
};

// brand false: the studio's own titles; true: the partner brand's.
const std::vector<AdProduct>& AdProducts(bool quillonGames);
// The entry titled exactly `productName`, or null.
const AdProduct* FindAdProduct(bool quillonGames, const std::string& productName);

}  // namespace dravenna
