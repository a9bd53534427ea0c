#include "backend/web/WebRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backend/web/Browser.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"
#include "engine/session/Engine.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {
namespace {

using Placement = WebRenderer::Placement;

constexpr Color kNoCameraBackground{0.08f, 0.08f, 0.1f, 1};
// The game's font (DejaVu Sans Bold) is this many pixels high, ascent to descent, per pixel
// of its size: 3D texts are sized by their line height.
constexpr float kLineHeightPerPixel = 1.164f;

// The font size, in pixels per em, that sets the text's line at its height in the world.
int fontSizeOf(const Text3D& label, const ScreenMapping& mapping) {
    const float lineHeight =
        label.characterSize * std::abs(label.node().lossyScale().y) * mapping.pixelsPerUnit;
    return static_cast<int>(std::lround(lineHeight / kLineHeightPerPixel));
}

enum Align { kLeft = 0, kCentre = 1, kRight = 2 };

float cosDegrees(float degrees) {
    return degrees == 0 ? 1 : std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
}

// A rectangle of `size` units centred on the node, turned and scaled with it. A turn about x
// or y foreshortens the flat picture; a negative scale mirrors it.
Placement place(const Node& node, Vec2 size, const ScreenMapping& mapping) {
    const Vec3 scale = node.lossyScale();
    const Vec3 turn = node.rotation();
    const float width = size.x * scale.x * cosDegrees(turn.y) * mapping.pixelsPerUnit;
    const float height = size.y * scale.y * cosDegrees(turn.x) * mapping.pixelsPerUnit;
    const Vec2 centre = mapping.toPixels(node.position().xy());
    const float w = std::abs(width);
    const float h = std::abs(height);
    return {centre.x - w / 2, centre.y - h / 2, w, h, -turn.z, width < 0, height < 0};
}

bool onScreen(const Placement& p, Vec2 screen) {
    const float reach = std::hypot(p.width, p.height) / 2;
    const float cx = p.x + p.width / 2;
    const float cy = p.y + p.height / 2;
    return cx + reach >= 0 && cy + reach >= 0 && cx - reach <= screen.x && cy - reach <= screen.y;
}

bool visible(const Placement& p, const ScreenMapping& mapping) {
    return p.width >= 0.5f && p.height >= 0.5f && onScreen(p, mapping.screen);
}

int alignOf(std::string_view name) {
    return name == "left" ? kLeft : name == "right" ? kRight : kCentre;
}

void fill(const Rect& r, Color c) {
    tam_fill_rect(r.x, r.y, r.width, r.height, 0, c.r, c.g, c.b, c.a);
}

void text(const std::string& words, int size, const Rect& box, int align, bool fromTop, Color c) {
    tam_draw_text(words.c_str(), size, static_cast<int>(box.width), align, fromTop, box.x, box.y,
                  box.width, box.height, 0, c.r, c.g, c.b, c.a);
}

}  // namespace

WebRenderer::WebRenderer(const Resources& resources) : resources_(resources) {}

void WebRenderer::draw(Engine& engine) {
    const Vec2 screen = engine.screenSize();
    const Scene* scene = engine.scene();
    const Camera* camera = scene ? frame_.camera(*scene) : nullptr;
    const Color background = camera ? camera->background : kNoCameraBackground;
    tam_begin_frame(background.r, background.g, background.b);
    frame_.collect(scene, screen);
    if (camera) {
        frame_.drawWorld(*this, {camera->node().position().xy(), camera->pixelsPerUnit(), screen});
    }
    frame_.drawCanvases(*this);
    drawGui(engine.gui(), screen);
}

void WebRenderer::drawWorldSprite(const WorldItem& item, const ScreenMapping& world) {
    drawSprite(static_cast<const Sprite&>(*item.component), world, item.alpha);
}

void WebRenderer::drawSprite(const Sprite& sprite, const ScreenMapping& mapping, float alpha) {
    Placement p = place(sprite.node(), sprite.size, mapping);
    p.flipX ^= sprite.flipX;
    p.flipY ^= sprite.flipY;
    if (!sprite.image.empty() && visible(p, mapping)) {
        drawPicture(sprite.image, p, sprite.color, alpha);
    }
}

void WebRenderer::drawUiImage(const UiImage& image, const ScreenMapping& mapping, float alpha) {
    const Placement p = place(image.node(), image.size, mapping);
    if (!visible(p, mapping)) {
        return;
    }
    if (image.image.empty()) {
        const Color c = image.color;
        tam_fill_rect(p.x, p.y, p.width, p.height, p.angle, c.r, c.g, c.b, c.a * alpha);
        return;
    }
    drawPicture(image.image, p, image.color, alpha);
}

// Rasterised at the rounded size, as on the desktop; a picture within a pixel of its raster is
// drawn at the raster's own size on whole pixels, which keeps it sharp.
void WebRenderer::drawPicture(const std::string& image, Placement p, Color color, float alpha) {
    const std::string& file = fileOf(image);
    if (file.empty() || color.a * alpha <= 0) {
        return;
    }
    const int w = static_cast<int>(std::lround(p.width));
    const int h = static_cast<int>(std::lround(p.height));
    if (p.angle == 0 && std::abs(p.width - static_cast<float>(w)) <= 1 &&
        std::abs(p.height - static_cast<float>(h)) <= 1) {
        p.x = std::round(p.x + (p.width - static_cast<float>(w)) / 2);
        p.y = std::round(p.y + (p.height - static_cast<float>(h)) / 2);
        p.width = static_cast<float>(w);
        p.height = static_cast<float>(h);
    }
    tam_draw_picture(file.c_str(), std::max(1, w), std::max(1, h), p.x, p.y, p.width, p.height,
                     p.angle, p.width / 2, p.height / 2, p.flipX, p.flipY, color.r, color.g,
                     color.b, color.a * alpha);
}

void WebRenderer::drawText3D(const Text3D& label, const ScreenMapping& mapping, float alpha) {
    const Node& node = label.node();
    const int size = fontSizeOf(label, mapping);
    const int align = alignOf(label.alignment);
    // The object's position is the anchor: the middle of the text, or its left or right end.
    // The page measures the text; a zero-width box at the anchor aligns it there.
    const Vec2 anchor = mapping.toPixels(node.position().xy());
    const Color c = label.color;
    tam_draw_text(label.text.c_str(), size, 0, align, false, anchor.x, anchor.y, 0, 0,
                  -node.rotation().z, c.r, c.g, c.b, c.a * alpha);
}

// The text's line, as the page sets it, with the plate's margins round it: an item of its own,
// one sorting order below its text, so that the plates of labels set side by side (a "V" and
// its number) all lie under both texts.
void WebRenderer::drawPlate(const Text3D& label, const ScreenMapping& mapping, float alpha) {
    const Node& node = label.node();
    const int size = fontSizeOf(label, mapping);
    const Vec2 anchor = mapping.toPixels(node.position().xy());
    const float width = tam_text_width(label.text.c_str(), size);
    const float height = static_cast<float>(size) * kLineHeightPerPixel;
    const int align = alignOf(label.alignment);
    const float left = align == kLeft    ? anchor.x
                       : align == kRight ? anchor.x - width
                                         : anchor.x - width / 2;
    const float sides = Text3D::kPlateSides * height;
    const float ends = Text3D::kPlateEnds * height;
    const Color p = label.plate;
    tam_fill_rect(left - sides, anchor.y - height / 2 - ends, width + 2 * sides, height + 2 * ends,
                  -label.node().rotation().z, p.r, p.g, p.b, p.a * alpha);
}

void WebRenderer::drawUiText(const UiText& label, const ScreenMapping& mapping, float alpha) {
    const Placement box = place(label.node(), label.size, mapping);
    const float scale = std::abs(label.node().lossyScale().y) * mapping.pixelsPerUnit;
    const int size = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale));
    const Color c = label.color;
    tam_draw_text(label.text.c_str(), size, static_cast<int>(std::lround(box.width)),
                  alignOf(label.alignment), false, box.x, box.y, box.width, box.height, box.angle,
                  c.r, c.g, c.b, c.a * alpha);
}

void WebRenderer::drawParticles(const ParticleEmitter& emitter, const ScreenMapping& mapping,
                                float alpha) {
    const float d = emitter.startSize * mapping.pixelsPerUnit;
    if (d < 0.5f) {
        return;
    }
    for (const auto& particle : emitter.particles()) {
        const Vec2 c = mapping.toPixels(particle.position);
        const Color k = particle.color;
        tam_fill_dot(c.x, c.y, d, k.r, k.g, k.b, k.a * alpha);
    }
}

void WebRenderer::drawGui(const ImmediateGui& gui, Vec2 screen) {
    const int size = std::max(12, static_cast<int>(screen.y / 38));
    const Color light{1, 1, 1, 1};
    const Color dark{0.12f, 0.12f, 0.2f, 1};
    for (std::size_t i = 0; i < gui.commandCount(); ++i) {
        const ImmediateGui::Command& command = gui.commands()[i];
        const Rect& r = command.rect;
        switch (command.kind) {
            case ImmediateGui::Kind::Box:
                fill(r, {0, 0, 0, 0.55f});
                text(command.text, size, r, kCentre, true, light);
                break;
            case ImmediateGui::Kind::Label: {
                const int own = command.style.fontSize;
                text(command.text, own > 0 ? own : size, r, kLeft, true, command.style.color);
                break;
            }
            case ImmediateGui::Kind::Button:
                fill(r, {0.93f, 0.93f, 0.97f, 0.92f});
                text(command.text, size, r, kCentre, false, dark);
                break;
            case ImmediateGui::Kind::Fill:
                fill(r, command.style.color);
                break;
        }
    }
}

const std::string& WebRenderer::fileOf(const std::string& image) {
    auto found = files_.find(image);
    if (found == files_.end()) {
        found = files_.emplace(image, resources_.imageFile(image)).first;
    }
    return found->second;
}

}  // namespace tam
