#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace tam {

// A component with an enabled flag: only enabled behaviours get Start, Update, FixedUpdate and
// OnGUI, and switching the flag on an active object calls OnEnable or OnDisable.
class Behaviour : public Component {
  public:
    // A base entry of the registry: types derived from it take over its "enabled" field.
    static constexpr std::string_view TypeName = "Behaviour";

    bool isEnabled() const override { return enabled_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Calls the registered operation `method` of this behaviour after `seconds` of game time.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

  private:
    bool enabled_ = true;
};

}  // namespace tam
