/*
 * Signs the player in, reports achievements and opens their screen through the local game service.
 * Init stores the sign-in answer in the application service's PlayGamesPlatformActivated flag, and
 * ReportProgress reads that flag before it sends anything.
 */
#include "game/services/GamePlayService.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/app/ApplicationService.h"
#include "platform/gameservice/LocalGameService.h"

namespace tam {
namespace {

// The achievements of the first four levels as the achievements screen lists them.
void describeAchievements() {
    static constexpr const char* kNames[] = {"First light", "Two bulbs", "Switch on",
                                             "The right part"};
    static constexpr const char* kPictures[] = {"bulb_on", "bulb_on", "switch_base_on",
                                                "resistor_on"};
    std::vector<LocalGameService::Achievement> list;
    int index = 0;
    for (const auto& [level, id] : ApplicationService::Instance().Release.values.achievements) {
        // Counts entries in iteration order, not levels: with six entries, indexes 0 to 3 are
        // listed and 4 and 5 are skipped, which keeps the reads inside the two four-element
        // arrays.
        if (index < 4) {
            list.push_back({id, kNames[index], kPictures[index]});
        }
        ++index;
    }
    LocalGameService::instance().setAchievements(std::move(list));
}

const char* yesNo(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void GamePlayService::Init() {
    if (ApplicationService::Instance().Release.ShopName != Shop::Google) {
        return;
    }
    Log::info("PlayGamesPlatform DebugLogEnabled = true!");
    try {
        describeAchievements();
        LocalGameService::instance().authenticate([](bool success) {
            ApplicationService::Instance().PlayGamesPlatformActivated = success;
            Log::info(std::string("Authenticate ") + yesNo(success));
        });
    } catch (const std::exception& failure) {
        Log::error(std::string("sign-in failed: ") + failure.what());
    }
}

void GamePlayService::ReportProgress(const std::string& achievementID) {
    if (!ApplicationService::Instance().PlayGamesPlatformActivated) {
        Log::info("Can not ReportProgress,  PlayGamesPlatformActivated = false");
        return;
    }
    // The id is captured by value because the answer may come after the caller's string is gone.
    LocalGameService::instance().reportProgress(achievementID, 100.0, [achievementID](bool done) {
        Log::info("ReportProgress " + achievementID + ", res: " + yesNo(done));
    });
}

void GamePlayService::ShowAchievementsUI() {
    // Init returns early for a shop other than Google and leaves the list unset, so it is filled
    // here before the screen opens.
    if (LocalGameService::instance().achievements().empty()) {
        describeAchievements();
    }
    LocalGameService::instance().showAchievements();
}

}  // namespace tam
