#pragma once

#include <map>
#include <string>

namespace tam {

// What one release of the game is set up with: the ad identifiers, the store pages, the
// achievement of each of the first levels and the store page named in the share text. The
// values written here are the built-in ones; config/release.json may replace each of them.
struct ReleaseValues {
    struct Ads {
        std::string bannerAdUnitId = "house-banner-tamborel";
        std::string interstitialAdUnitId = "house-interstitial-tamborel";
        std::string testDeviceId = "5B4F9C1A2D3E4F5061728394A5B6C7D8";
    };
    // The maker's page and the prefix of an app's page, followed by the app's own name.
    struct Stores {
        std::string googleDeveloperPage = "https://play.google.com/store/apps/dev?id=tamborel";
        std::string googleAppPagePrefix =
            "https://play.google.com/store/apps/details?id=org.tamborel.";
        std::string slideMeDeveloperPage = "https://slideme.org/user/tamborel";
        std::string slideMeAppPagePrefix = "https://slideme.org/application/";
    };

    Ads ads;
    Stores stores;
    // Level number to the achievement reported when that level is finished.
    std::map<int, std::string> achievements = {{1, "achievement_first_light"},
                                               {2, "achievement_two_bulbs"},
                                               {3, "achievement_switch_on"},
                                               {4, "achievement_choose_right"}};
    std::string shareStoreAddress =
        "https://play.google.com/store/apps/details?id=org.tamborel.circuits";
};

}  // namespace tam
