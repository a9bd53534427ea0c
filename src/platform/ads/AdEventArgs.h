#pragma once

#include <string>

namespace tam {

// Payload of the ads SDK's notifications; only a failed load carries a message.
struct AdEventArgs {
    std::string Message;
};

}  // namespace tam
