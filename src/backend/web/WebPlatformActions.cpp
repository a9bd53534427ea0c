/*
 * Passes text and addresses to the page as C strings and returns its answer as success.
 */
#include "backend/web/WebPlatformActions.h"

#include "backend/web/Browser.h"

namespace tam {

bool WebPlatformActions::copyText(const std::string& text) {
    return tam_share_text(text.c_str());
}

bool WebPlatformActions::launch(const std::string& address) {
    return tam_open_address(address.c_str());
}

}  // namespace tam
