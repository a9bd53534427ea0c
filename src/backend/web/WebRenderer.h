#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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

// Draws one frame of the game on the page's canvas in the desktop's order: the camera's
// background; the world's sprites, 3D texts and particles in DrawOrder; the screen canvases
// over the world; the immediate-mode GUI last. Pictures are the SVGs rasterised by the
// browser at the same sizes as on the desktop.
class WebRenderer {
  public:
    explicit WebRenderer(const Resources& resources);

    void draw(Engine& engine);

    // Where a picture lands on the canvas: unturned, pixels from the top-left.
    struct Placement {
        float x, y, width, height;
        float angle;  // degrees, clockwise on the screen
        bool flipX, flipY;
    };

  private:
    // The page works nothing out about an item before drawing it.
    struct NothingMore {};
    using Contents = FrameContents<NothingMore>;
    using Kind = Contents::Kind;
    using WorldItem = Contents::Item;
    // The frame's contents hand each thing to draw to the drawing functions below.
    friend Contents;

    void drawWorldSprite(const WorldItem& item, const ScreenMapping& world);
    void drawSprite(const Sprite& sprite, const ScreenMapping& mapping, float alpha);
    void drawUiImage(const UiImage& image, const ScreenMapping& mapping, float alpha);
    void drawPicture(const std::string& image, Placement p, Color color, float alpha);
    void drawText3D(const Text3D& text, const ScreenMapping& mapping, float alpha);
    void drawPlate(const Text3D& label, const ScreenMapping& mapping, float alpha);
    void drawUiText(const UiText& text, const ScreenMapping& mapping, float alpha);
    void drawParticles(const ParticleEmitter& emitter, const ScreenMapping& mapping, float alpha);
    void drawGui(const ImmediateGui& gui, Vec2 screen);
    // The file of an image name, looked up once per name.
    const std::string& fileOf(const std::string& image);

    const Resources& resources_;
    Contents frame_;
    std::unordered_map<std::string, std::string> files_;
};

}  // namespace tam
