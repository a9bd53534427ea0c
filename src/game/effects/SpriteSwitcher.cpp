#include "game/effects/SpriteSwitcher.h"

#include "engine/core/SceneObject.h"
#include "engine/media/Sprite.h"

namespace tam {

// Found at creation, so that a landing in the first physics step can already switch.
void SpriteSwitcher::Awake() {
    sprite_ = object().getComponent<Sprite>();
}

void SpriteSwitcher::ShowNext() {
    ++CurrentIndex;
    if (CurrentIndex >= 0 && CurrentIndex < static_cast<int>(Sprites.size())) {
        if (Sprite* sprite = sprite_.get()) {
            sprite->image = Sprites[static_cast<std::size_t>(CurrentIndex)];
        }
    } else {
        AllSpritesShown.raise(*this, EmptyArgs::Empty);
    }
}

}  // namespace tam
