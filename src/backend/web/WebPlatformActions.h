#pragma once

#include "engine/os/PlatformActions.h"

namespace tam {

// The page's share and addresses: a text goes to the page's share sheet where the browser has
// one, else to the clipboard; an allowed address opens in a new tab.
class WebPlatformActions : public PlatformActions {
  public:
    bool hasClipboard() const override { return true; }

  protected:
    bool copyText(const std::string& text) override;
    bool launch(const std::string& address) override;
};

}  // namespace tam
