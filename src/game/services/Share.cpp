/*
 * Joins the recommendation text with the release's store address and hands it to the system's send
 * action; the text is built inside the try, so a standard exception from either step ends as a log
 * line.
 */
#include "game/services/Share.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/app/ApplicationService.h"
#include "platform/share/ShareAction.h"

namespace tam {

const std::string Share::subject = "Amazing app - Tamborel";

std::string Share::body() {
    return "Tamborel - test this awesome app. Get in on Google Play store at " +
           ApplicationService::Instance().Release.values.shareStoreAddress;
}

void Share::DoShare() {
    try {
        ShareAction::send(subject, body());
    } catch (const std::exception& failure) {
        Log::error(std::string("share: ") + failure.what());
    }
}

}  // namespace tam
