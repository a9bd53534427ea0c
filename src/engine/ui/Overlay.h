#pragma once

namespace tam {

// Something drawn over the screen that may be closed by the back key: a form, a list or a
// card. It tells the open-overlay stack when it opens and closes (OverlayStack).
class Overlay {
  public:
    virtual ~Overlay() = default;
    // Whether the back key closes it; when not, a back press with it on top does nothing.
    virtual bool closesOnBack() const = 0;
    virtual void closeOnBack() = 0;
};

}  // namespace tam
