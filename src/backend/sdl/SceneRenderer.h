#pragma once

#include <SDL.h>

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/FrameLayer.h"
#include "backend/sdl/ImageCache.h"
#include "backend/sdl/TextCache.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/media/DrawOrder.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/FrameContents.h"

namespace tam {

class Camera;
class Component;
class Engine;
class ImmediateGui;
class Node;
class ParticleEmitter;
class Resources;
class Scene;
class Sprite;
class Text3D;
class UiImage;
class UiText;

// Draws one frame of the game: the camera's background; the world's sprites, 3D texts and
// particles in DrawOrder, the order in which the point query finds what is on top; the screen
// canvases over the world; the immediate-mode GUI last.
// The window and offscreen screenshots use this same code, so that a picture taken in a test
// is the picture the player sees.
class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, const Resources& resources);

    // Draws the current scene over the whole target, whose size must be the engine's screen size.
    void draw(Engine& engine);

    ImageCache& images() { return images_; }
    const TextCache& texts() const { return texts_; }
    // Draws even the sprites hidden under others, which are otherwise left out: the picture
    // that the frame is compared with to show that leaving them out changes nothing visible.
    void drawHidden(bool on) { drawHidden_ = on; }
    // Off: every frame drawn directly, without the layer of what stays the same.
    void drawThroughLayer(bool on) { layer_.enable(on); }
    bool drewThroughLayer() const { return layer_.layered(); }
    // What the last frame changed on the target, to present only that (FrameLayer).
    bool changedWhole() const { return layer_.changedWhole(); }
    const std::vector<SDL_Rect>& changedPlaces() const { return layer_.changedPlaces(); }
    void targetLost() { layer_.targetLost(); }
    FontLibrary& fonts() { return fonts_; }

    // Where a picture lands on the target.
    struct Placement {
        SDL_FRect rect;  // unturned, pixels from the top-left
        double angle;    // degrees, clockwise on the screen
        SDL_RendererFlip flip;
    };

  private:
    // What is worked out about a world sprite before drawing: where it lands, its picture
    // there, and whether it is off screen, too small, or hidden by one above it.
    struct SpriteDrawing {
        Placement placement{};
        ImageCache::Picture picture{};
        bool hidden = false;
    };
    using Contents = FrameContents<SpriteDrawing>;
    using Kind = Contents::Kind;
    using WorldItem = Contents::Item;
    // The frame's contents hand each thing to draw to the drawing functions below.
    friend Contents;

    void clear(const Camera* camera, Vec2 screen);
    void drawWorld(const ScreenMapping& world);
    void placeSprites(const ScreenMapping& world);
    void hideCoveredSprites();
    void drawWorldSprite(const WorldItem& item, const ScreenMapping& world);
    void drawGui(const ImmediateGui& gui, Vec2 screen);

    void drawSprite(const Sprite& sprite, const ScreenMapping& mapping, float alpha);
    ImageCache::Picture pictureOf(const Sprite& sprite, const Placement& placement, Vec2 screen);
    bool hiddenBy(const WorldItem& above, const WorldItem& below);
    void drawText3D(const Text3D& text, const ScreenMapping& mapping, float alpha);
    void drawPlate(const Text3D& text, const ScreenMapping& mapping, float alpha);
    // A 3D text's line as drawn: its picture and where it lands, unturned.
    struct TextLine {
        TextCache::Label label;
        SDL_FRect box;
        TextAlign align;
    };
    TextLine lineOf(const Text3D& text, const ScreenMapping& mapping);
    void drawParticles(const ParticleEmitter& emitter, const ScreenMapping& mapping, float alpha);
    void drawUiImage(const UiImage& image, const ScreenMapping& mapping, float alpha);
    void drawUiText(const UiText& text, const ScreenMapping& mapping, float alpha);
    void drawPlainColour(const Placement& placement, Color color, float alpha);
    void drawPicture(const ImageCache::Picture& picture, Placement placement, Color color,
                     float alpha, Vec2 textureOffset);
    void drawScrolled(const ImageCache::Picture& picture, const Placement& placement,
                      Vec2 textureOffset, const FrameLayer::Shade& shade);
    void drawLabel(const TextCache::Label& label, SDL_FRect box, TextAlign align, double angle,
                   Color color, float alpha);
    void fill(SDL_FRect rect, Color color);
    void blit(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double angle,
              const SDL_FPoint* pivot, SDL_RendererFlip flip, const FrameLayer::Shade& shade,
              int opaqueInset = -1);

    FontLibrary fonts_;
    ImageCache images_;
    TextCache texts_;
    FrameLayer layer_;
    Contents frame_;
    struct Spot {
        std::array<long, 4> spot;  // where a sprite is drawn, in eighths of a pixel
        std::size_t item;          // its place in the frame's items, which is drawing order
        auto operator<=>(const Spot&) const = default;
    };
    std::vector<Spot> spots_;
    bool drawHidden_ = false;
};

}  // namespace tam
