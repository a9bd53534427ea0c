/*
 * Filters requests for the clipboard and for web addresses, hands them to the virtual copyText()
 * and launch(), and records those that succeeded. The installed object and the list of allowed
 * addresses are shared by the whole process, while the two records belong to each object.
 * openAddress() reaches launch() only for an address given to allowAddresses() before.
 */
#include "engine/os/PlatformActions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tam {
namespace {

// Not owned: whoever installs an object must call setCurrent() again before destroying it, or
// current() would return a dangling reference.
PlatformActions* installed = nullptr;

std::vector<std::string>& allowedAddresses() {
    static std::vector<std::string> addresses;
    return addresses;
}

// The record is for inspection; a long session must not grow it without end.
void remember(std::vector<std::string>& record, std::string text) {
    // At 100 entries the oldest goes before the new one is added, so the length stays at 100.
    if (record.size() >= 100) {
        record.erase(record.begin());
    }
    record.push_back(std::move(text));
}

}  // namespace

PlatformActions& PlatformActions::current() {
    static PlatformActions recording;
    return installed ? *installed : recording;
}

void PlatformActions::setCurrent(PlatformActions* actions) {
    installed = actions;
}

void PlatformActions::allowAddresses(std::vector<std::string> addresses) {
    // Replaces the whole list; addresses allowed by an earlier call are dropped unless they are
    // given again.
    allowedAddresses() = std::move(addresses);
}

bool PlatformActions::isAllowed(std::string_view address) {
    const auto& allowed = allowedAddresses();
    // The whole text has to match: an allowed address with anything added to its end is refused.
    return !address.empty() && std::find(allowed.begin(), allowed.end(), address) != allowed.end();
}

bool PlatformActions::copyToClipboard(std::string_view text) {
    std::string copy(text);
    if (!copyText(copy)) {
        Log::error("could not copy the text to the clipboard");
        return false;
    }
    remember(copied_, std::move(copy));
    return true;
}

bool PlatformActions::openAddress(std::string_view address) {
    if (!isAllowed(address)) {
        Log::error("refused to open the address \"" + std::string(address) +
                   "\": it is not one of the game's own addresses");
        return false;
    }
    std::string copy(address);
    if (!launch(copy)) {
        Log::error("the system could not open the address " + copy);
        return false;
    }
    remember(opened_, std::move(copy));
    return true;
}

bool PlatformActions::copyText(const std::string&) {
    return true;
}
bool PlatformActions::launch(const std::string&) {
    return true;
}

}  // namespace tam
