#pragma once

#include "engine/os/PlatformActions.h"

namespace tam {

// The desktop's clipboard and its way of opening a web address (the default browser).
class SdlPlatformActions : public PlatformActions {
  public:
    bool hasClipboard() const override { return true; }

  protected:
    bool copyText(const std::string& text) override;
    bool launch(const std::string& address) override;
};

}  // namespace tam
