#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/media/DrawOrder.h"
#include "engine/ui/CanvasWalk.h"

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
    enum class Kind : std::uint8_t { Sprite, Text, Plate, Particles };
    struct WorldItem {
        const Component* component;
        Kind kind;
        DrawOrder order;
        float alpha;
    };

    Camera* mainCamera(Scene& scene);
    void collectWorld(const SceneObject& object, const FadeState& above,
                      std::uint64_t forwardAbove);
    void addWorldItems(const SceneObject& object, float alpha, std::uint64_t forward);
    void drawWorld(const ScreenMapping& world);
    bool drawCanvasObject(const CanvasVisit& visit);
    void drawSprite(const Sprite& sprite, const ScreenMapping& mapping, float alpha);
    void drawUiImage(const UiImage& image, const ScreenMapping& mapping, float alpha);
    void drawPicture(const std::string& image, Placement p, Color color, float alpha);
    void drawText3D(const Text3D& text, const ScreenMapping& mapping, float alpha);
    void fillPlate(const Text3D& label, const ScreenMapping& mapping, float alpha);
    void drawUiText(const UiText& text, const ScreenMapping& mapping, float alpha);
    void drawParticles(const ParticleEmitter& emitter, const ScreenMapping& mapping, float alpha);
    void drawGui(const ImmediateGui& gui, Vec2 screen);
    // The file of an image name, looked up once per name.
    const std::string& fileOf(const std::string& image);

    const Resources& resources_;
    CanvasWalk canvases_;
    std::vector<WorldItem> world_;
    std::unordered_map<std::string, std::string> files_;
    Ref<Camera> camera_;
    const Scene* cameraScene_ = nullptr;
};

}  // namespace tam
