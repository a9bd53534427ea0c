#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/media/DrawOrder.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/FadeState.h"
#include "engine/ui/ScreenMapping.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {

// An object of this name right below a toggle is its check mark, shown while it is on.
inline constexpr std::string_view kToggleCheckmark = "Checkmark";

// What a frame draws, found the same way by every renderer: the scene's main camera, the
// world's sprites, texts (a text's plate an item of its own, one sorting order below it) and
// particles in draw order, each with the alpha of the fade groups above it, and the canvases in
// theirs. A renderer keeps what it works out about an item before drawing in `Extra`, and is
// handed each thing to draw, in order, through its drawing functions (a `Painter`).
template <class Extra>
class FrameContents {
  public:
    enum class Kind : std::uint8_t { Sprite, Text, Plate, Particles };
    struct Item : Extra {
        const Component* component = nullptr;
        Kind kind = Kind::Sprite;
        DrawOrder order{};
        float alpha = 1;
    };

    FrameContents() { items_.reserve(512); }

    // The scene's main camera: looked up when the scene changes or the one in use goes away,
    // not every frame.
    Camera* camera(const Scene& scene) {
        Camera* found = camera_.get();
        if (cameraScene_ != &scene || !found || !found->isActiveAndEnabled()) {
            found = Camera::main();
            camera_ = found;
            cameraScene_ = &scene;
        }
        return found;
    }

    // Collects the world items of `scene` (none for no scene) in draw order and its canvases,
    // for a target of `screen` pixels.
    void collect(const Scene* scene, Vec2 screen) {
        items_.clear();
        canvases_.reset(screen);
        if (scene) {
            for (std::size_t i = 0; i < scene->rootCount(); ++i) {
                collectWorld(scene->rootObject(i), FadeState{}, 0);
            }
        }
        std::sort(items_.begin(), items_.end(),
                  [](const Item& a, const Item& b) { return DrawOrder::behind(a.order, b.order); });
        canvases_.sort();
    }

    std::vector<Item>& items() { return items_; }

    // Hands the painter every world item in draw order.
    template <class Painter>
    void drawWorld(Painter& painter, const ScreenMapping& world) const {
        for (const Item& item : items_) {
            switch (item.kind) {
                case Kind::Sprite:
                    painter.drawWorldSprite(item, world);
                    break;
                case Kind::Text:
                    painter.drawText3D(static_cast<const Text3D&>(*item.component), world,
                                       item.alpha);
                    break;
                case Kind::Plate:
                    painter.drawPlate(static_cast<const Text3D&>(*item.component), world,
                                      item.alpha);
                    break;
                case Kind::Particles:
                    painter.drawParticles(static_cast<const ParticleEmitter&>(*item.component),
                                          world, item.alpha);
                    break;
            }
        }
    }

    // Hands the painter every object of the canvases in their drawing order: world pictures and
    // texts placed on a canvas are laid out in its units, in tree order. A toggle's check mark
    // is left out, with what is below it, while the toggle is off.
    template <class Painter>
    void drawCanvases(Painter& painter) const {
        canvases_.visit([&painter](const CanvasVisit& visit) {
            if (hiddenCheckmark(visit.object)) {
                return false;
            }
            for (const auto& component : visit.object.components()) {
                drawOnCanvas(painter, *component, visit);
            }
            return true;
        });
    }

  private:
    static bool hiddenCheckmark(const SceneObject& object) {
        if (object.name() != kToggleCheckmark) {
            return false;
        }
        const Node* parent = object.node().parent();
        const Toggle* toggle = parent ? parent->object().getComponent<Toggle>() : nullptr;
        return toggle && !toggle->isOn();
    }

    template <class Painter>
    static void drawOnCanvas(Painter& painter, const Component& c, const CanvasVisit& visit) {
        if (!c.isEnabled() || c.destroyed()) {
            return;
        }
        const float alpha = visit.fade.alpha;
        if (const auto* image = componentCast<UiImage>(&c)) {
            painter.drawUiImage(*image, visit.mapping, alpha);
        } else if (const auto* label = componentCast<UiText>(&c)) {
            painter.drawUiText(*label, visit.mapping, alpha);
        } else if (const auto* emitter = componentCast<ParticleEmitter>(&c)) {
            painter.drawParticles(*emitter, visit.mapping, alpha);
        } else if (const auto* sprite = componentCast<Sprite>(&c)) {
            painter.drawSprite(*sprite, visit.mapping, alpha);
        } else if (const auto* text = componentCast<Text3D>(&c)) {
            painter.drawText3D(*text, visit.mapping, alpha);
        }
    }

    void collectWorld(const SceneObject& object, const FadeState& above,
                      std::uint64_t forwardAbove) {
        if (!object.activeInHierarchy() || object.destroyPending()) {
            return;
        }
        if (const Canvas* canvas = object.getComponent<Canvas>()) {
            canvases_.add(*canvas, above);
            return;
        }
        const FadeState fade = above.under(object);
        const Node& node = object.node();
        const std::uint64_t forward = std::max(forwardAbove, node.forwardStamp);
        addItems(object, fade.alpha, forward);
        for (std::size_t i = 0; i < node.childCount(); ++i) {
            collectWorld(node.child(i).object(), fade, forward);
        }
    }

    void addItems(const SceneObject& object, float alpha, std::uint64_t forward) {
        const float depth = object.node().position().z;
        const std::size_t sequence = items_.size();
        const auto add = [&](const Component* c, Kind kind, int sortingOrder) {
            Item& item = items_.emplace_back();
            item.component = c;
            item.kind = kind;
            item.order = {depth, sortingOrder, forward, sequence};
            item.alpha = alpha;
        };
        for (const auto& component : object.components()) {
            const Component* c = component.get();
            if (!c->isEnabled() || c->destroyed()) {
                continue;
            }
            if (const auto* sprite = componentCast<Sprite>(c)) {
                add(c, Kind::Sprite, sprite->sortingOrder);
            } else if (const auto* text = componentCast<Text3D>(c)) {
                add(c, Kind::Text, text->sortingOrder);
                if (text->plate.a > 0) {
                    add(c, Kind::Plate, text->sortingOrder - 1);
                }
            } else if (const auto* emitter = componentCast<ParticleEmitter>(c)) {
                add(c, Kind::Particles, emitter->sortingOrder);
            }
        }
    }

    std::vector<Item> items_;
    CanvasWalk canvases_;
    Ref<Camera> camera_;
    const Scene* cameraScene_ = nullptr;
};

}  // namespace tam
