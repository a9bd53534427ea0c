#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"

namespace tam {

class Sprite;

// Steps its object's sprite through a sequence of pictures: each ShowNext shows the next one,
// and once the last has been shown every further call raises AllSpritesShown.
class SpriteSwitcher : public Behaviour {
  public:
    TAM_COMPONENT(SpriteSwitcher)

    int CurrentIndex = 0;
    std::vector<std::string> Sprites;  // image names, in order
    Event<SpriteSwitcher, EmptyArgs> AllSpritesShown;

    void Awake() override;
    void ShowNext();

  private:
    Ref<Sprite> sprite_;
};

}  // namespace tam
