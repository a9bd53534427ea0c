#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Binding.h"
#include "game/common/TouchHandlers.h"

namespace tam {

class Collider2D;
class Sprite;

// A button in the world that reports holding: a finger going down on its collider calls
// `onPress`, and the same finger coming up calls `onRelease` wherever it is by then, so a
// finger that slides off never leaves the button held. Held, its picture darkens.
class PressButton : public Behaviour {
  public:
    TAM_COMPONENT(PressButton)

    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;

    bool held() const { return finger_ >= 0; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void fingerDown(const FingerEvent& finger);
    void fingerUp(const FingerEvent& finger);
    void release();
    static void callAll(const std::vector<Binding>& bindings);

    Ref<Collider2D> collider_;
    Ref<Sprite> sprite_;
    int finger_ = -1;
    TouchHandlers handlers_;
};

}  // namespace tam
