#include "backend/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/media/DrawOrder.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"
#include "engine/session/Engine.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {
namespace {

using Placement = SceneRenderer::Placement;

// Clears the target when there is no scene or no camera. The world is then skipped, but canvases
// and GUI are still drawn over this colour.
constexpr Color kNoCameraBackground{0.08f, 0.08f, 0.1f, 1};

float cosDegrees(float degrees) {
    return degrees == 0 ? 1 : std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
}

// A rectangle of `size` units centred on the node, turned and scaled with it. A turn about x
// or y foreshortens the flat picture; a negative scale mirrors it.
Placement place(const Node& node, Vec2 size, const ScreenMapping& mapping) {
    const Vec3 scale = node.lossyScale();
    const Vec3 turn = node.rotation();
    // A unit size of 2, scaled by 1.5 and turned 60° about y at 100 pixels per unit, gives 2 × 1.5
    // × 0.5 × 100 = 150 pixels. Past 90° the cosine is negative, so the picture shows its mirrored
    // back.
    const float width = size.x * scale.x * cosDegrees(turn.y) * mapping.pixelsPerUnit;
    const float height = size.y * scale.y * cosDegrees(turn.x) * mapping.pixelsPerUnit;
    const Vec2 centre = mapping.toPixels(node.position().xy());
    // The sign moves into the flip flags because the rectangle itself keeps positive sizes. A
    // negative scale and a half turn cancel out in the product and leave no flip.
    int flip = SDL_FLIP_NONE;
    flip |= width < 0 ? SDL_FLIP_HORIZONTAL : 0;
    flip |= height < 0 ? SDL_FLIP_VERTICAL : 0;
    const float w = std::abs(width);
    const float h = std::abs(height);
    // SDL turns clockwise for positive angles, hence the changed sign of the z turn.
    return {
        {centre.x - w / 2, centre.y - h / 2, w, h}, -turn.z, static_cast<SDL_RendererFlip>(flip)};
}

// Exclusive or, so that a sprite's own flip undoes one that came from a negative scale; setting
// the bits with a plain or would leave it mirrored.
SDL_RendererFlip mirrored(SDL_RendererFlip flip, bool x, bool y) {
    int f = flip;
    f ^= x ? SDL_FLIP_HORIZONTAL : 0;
    f ^= y ? SDL_FLIP_VERTICAL : 0;
    return static_cast<SDL_RendererFlip>(f);
}

Placement placeSprite(const Sprite& sprite, const ScreenMapping& mapping) {
    Placement p = place(sprite.node(), sprite.size, mapping);
    p.flip = mirrored(p.flip, sprite.flipX, sprite.flipY);
    return p;
}

// Whether any part of the turned rectangle can reach the target.
bool onScreen(const SDL_FRect& r, Vec2 screen) {
    // Half the diagonal is the radius of a circle that holds the rectangle at any angle. The test
    // may keep a picture that just misses the target but drops none that touches it: a 60 × 80
    // picture reaches 50 pixels, so it stays while its centre is at x = -50 and goes at -51.
    const float reach = std::hypot(r.w, r.h) / 2;
    const float cx = r.x + r.w / 2;
    const float cy = r.y + r.h / 2;
    return cx + reach >= 0 && cy + reach >= 0 && cx - reach <= screen.x && cy - reach <= screen.y;
}

// Clamped first, since a colour outside 0 to 1 would not fit in a byte. 0.5 gives 127.5 and rounds
// to 128; anything from 254.5 / 255 upwards counts as full strength.
Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Whether an unturned rectangle reaches into the screen: one that ends at its edge or before
// it covers no pixel of it (a background's tiles beside the one that covers the window).
bool reaches(const SDL_FRect& r, Vec2 screen) {
    return r.x < screen.x && r.y < screen.y && r.x + r.w > 0 && r.y + r.h > 0;
}

bool drawable(const Sprite& sprite, const Placement& p, const ScreenMapping& mapping) {
    return !sprite.image.empty() && p.rect.w >= 0.5f && p.rect.h >= 0.5f &&
           (p.angle == 0 ? reaches(p.rect, mapping.screen) : onScreen(p.rect, mapping.screen));
}

// Within a hundredth of a pixel: the same spot reached through different parents may differ
// in the last bits of its position.
bool samePlace(const Placement& a, const Placement& b) {
    constexpr float kPixels = 0.01f;
    const auto near = [](float x, float y) { return std::abs(x - y) <= kPixels; };
    // Angles are compared by their remainder in a full turn, so 0 and 360 count as equal while 359
    // and 1 are 2 apart.
    return near(a.rect.x, b.rect.x) && near(a.rect.y, b.rect.y) && near(a.rect.w, b.rect.w) &&
           near(a.rect.h, b.rect.h) && std::abs(std::remainder(a.angle - b.angle, 360.0)) < 0.01 &&
           a.flip == b.flip;
}

// A place on the screen in eighths of a pixel, to find the sprites drawn at one place.
std::array<long, 4> spotOf(const Placement& p) {
    // Only a coarse key for grouping: 10.05 and 10.06 both give 80, while 10.07 gives 81. Two
    // sprites on either side of such a border are not compared and are both drawn, which costs
    // time but changes no pixel; within a group samePlace makes the finer test.
    const auto eighths = [](float v) { return std::lround(v * 8); };
    return {eighths(p.rect.x), eighths(p.rect.y), eighths(p.rect.w), eighths(p.rect.h)};
}

// Scrolling shifts a picture's pixels inside its rectangle, so comparing two pictures pixel over
// pixel means something only when neither is scrolled.
bool unscrolled(const Sprite& sprite) {
    return sprite.textureOffset.x == 0 && sprite.textureOffset.y == 0;
}

// Labels are requested without their transparency, which drawLabel applies later through tint, so
// a fading text keeps asking for the same label.
SDL_Color opaque(Color color) {
    return {channel(color.r), channel(color.g), channel(color.b), 255};
}

// A draw in `color` at `alpha`, blended; none when it would be fully transparent.
std::optional<FrameLayer::Shade> shadeOf(Color color, float alpha) {
    const Uint8 a = channel(color.a * alpha);
    if (a == 0) {
        return std::nullopt;
    }
    return FrameLayer::Shade{{channel(color.r), channel(color.g), channel(color.b), a},
                             SDL_BLENDMODE_BLEND};
}

// A picture within a pixel of its raster is drawn at the raster's own size on whole pixels,
// which keeps it sharp and lets the renderer copy it without scaling.
void snapToTexture(SDL_FRect& r, int width, int height) {
    if (std::abs(r.w - static_cast<float>(width)) > 1 ||
        std::abs(r.h - static_cast<float>(height)) > 1) {
        return;
    }
    // The position is worked out while r.w and r.h still hold the old size, which keeps the centre
    // within rounding: x = 10.3 and w = 50.6 with a 51 pixel raster gives 10.3 - 0.2 = 10.1, so
    // 10.
    r.x = std::round(r.x + (r.w - static_cast<float>(width)) / 2);
    r.y = std::round(r.y + (r.h - static_cast<float>(height)) / 2);
    r.w = static_cast<float>(width);
    r.h = static_cast<float>(height);
}

// Rounding down instead of towards zero makes negative offsets wrap as well: -0.25 becomes 0.75.
float fraction(float value) {
    return value - std::floor(value);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Resources& resources)
    : fonts_(resources), images_(renderer, resources), texts_(renderer, fonts_), layer_(renderer) {
    spots_.reserve(512);
}

void SceneRenderer::draw(Engine& engine) {
    const Vec2 screen = engine.screenSize();
    const Scene* scene = engine.scene();
    const Camera* camera = scene ? frame_.camera(*scene) : nullptr;
    clear(camera, screen);
    frame_.collect(scene, screen);
    if (camera) {
        drawWorld({camera->node().position().xy(), camera->pixelsPerUnit(), screen});
    }
    frame_.drawCanvases(*this);
    drawGui(engine.gui(), screen);
    layer_.finish();
    images_.endFrame();
    texts_.endFrame();
}

void SceneRenderer::clear(const Camera* camera, Vec2 screen) {
    const Color c = camera ? camera->background : kNoCameraBackground;
    layer_.begin(opaque(c), static_cast<int>(screen.x), static_cast<int>(screen.y));
}

void SceneRenderer::drawWorld(const ScreenMapping& world) {
    placeSprites(world);
    if (!drawHidden_) {
        hideCoveredSprites();
    }
    frame_.drawWorld(*this, world);
}

void SceneRenderer::drawWorldSprite(const WorldItem& item, const ScreenMapping&) {
    if (!item.hidden) {
        const auto& sprite = static_cast<const Sprite&>(*item.component);
        drawPicture(item.picture, item.placement, sprite.color, item.alpha, sprite.textureOffset);
    }
}

// Where the world's sprites land, and which of them cannot be seen.
void SceneRenderer::placeSprites(const ScreenMapping& world) {
    for (WorldItem& item : frame_.items()) {
        if (item.kind == Kind::Sprite) {
            const auto& sprite = static_cast<const Sprite&>(*item.component);
            item.placement = placeSprite(sprite, world);
            item.hidden = !drawable(sprite, item.placement, world);
            if (!item.hidden) {
                item.picture = pictureOf(sprite, item.placement, world.screen);
            }
        }
    }
}

// A sprite under another drawn at the same place at full strength, whose picture leaves at
// most a few levels of it showing anywhere (a slot's hint under the piece that fills it), is
// not drawn.
// Only sprites at one place can hide each other: sorted by place (then in drawing order), they
// stand together, and a frame costs a sort, not a comparison of every pair.
void SceneRenderer::hideCoveredSprites() {
    spots_.clear();
    std::vector<WorldItem>& items = frame_.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == Kind::Sprite && !items[i].hidden) {
            spots_.push_back({spotOf(items[i].placement), i});
        }
    }
    std::sort(spots_.begin(), spots_.end());
    for (std::size_t first = 0; first < spots_.size();) {
        std::size_t end = first + 1;
        while (end < spots_.size() && spots_[end].spot == spots_[first].spot) {
            ++end;
        }
        for (std::size_t i = first; i < end; ++i) {
            WorldItem& below = items[spots_[i].item];
            for (std::size_t j = i + 1; j < end && !below.hidden; ++j) {
                below.hidden = hiddenBy(items[spots_[j].item], below);
            }
        }
        first = end;
    }
}

bool SceneRenderer::hiddenBy(const WorldItem& above, const WorldItem& below) {
    if (above.kind != Kind::Sprite || above.hidden ||
        !samePlace(below.placement, above.placement)) {
        return false;
    }
    const auto& top = static_cast<const Sprite&>(*above.component);
    const auto& under = static_cast<const Sprite&>(*below.component);
    // The cheap tests come first, and the two pictures are compared only if they pass. A combined
    // alpha of 0.99 gives level 252 and already rules the upper sprite out as a cover.
    return channel(top.color.a * above.alpha) == 255 && unscrolled(top) && unscrolled(under) &&
           images_.hides(above.picture, below.picture, channel(under.color.a * below.alpha));
}

void SceneRenderer::drawSprite(const Sprite& sprite, const ScreenMapping& mapping, float alpha) {
    const Placement p = placeSprite(sprite, mapping);
    if (drawable(sprite, p, mapping)) {
        drawPicture(pictureOf(sprite, p, mapping.screen), p, sprite.color, alpha,
                    sprite.textureOffset);
    }
}

// Of an unturned sprite that covers the whole screen (a background, with some to spare), only
// the part on the screen is kept; of another unturned one, only the part that is not clear.
ImageCache::Picture SceneRenderer::pictureOf(const Sprite& sprite, const Placement& p,
                                             Vec2 screen) {
    const int width = static_cast<int>(std::lround(p.rect.w));
    const int height = static_cast<int>(std::lround(p.rect.h));
    const bool covers = p.rect.x <= 0 && p.rect.y <= 0 && p.rect.x + p.rect.w >= screen.x &&
                        p.rect.y + p.rect.h >= screen.y;
    if (p.angle != 0 || p.flip != SDL_FLIP_NONE || !unscrolled(sprite)) {
        return images_.picture(sprite.image, width, height);
    }
    if (!covers) {
        return images_.unturned(sprite.image, width, height);
    }
    const SDL_Rect seen{
        static_cast<int>(std::floor(-p.rect.x)), static_cast<int>(std::floor(-p.rect.y)),
        static_cast<int>(std::ceil(screen.x)), static_cast<int>(std::ceil(screen.y))};
    return images_.picture(sprite.image, width, height, seen);
}

void SceneRenderer::drawUiImage(const UiImage& image, const ScreenMapping& mapping, float alpha) {
    const Placement p = place(image.node(), image.size, mapping);
    if (p.rect.w < 0.5f || p.rect.h < 0.5f || !onScreen(p.rect, mapping.screen)) {
        return;
    }
    if (image.image.empty()) {
        drawPlainColour(p, image.color, alpha);
        return;
    }
    const auto picture = images_.picture(image.image, static_cast<int>(std::lround(p.rect.w)),
                                         static_cast<int>(std::lround(p.rect.h)));
    drawPicture(picture, p, image.color, alpha, {});
}

// An unturned box of one colour is a filled rectangle, which every renderer clips to what it
// covers on the screen: a form's shade reaches far past the screen, and drawn as a scaled
// picture the software renderer would first scale all of it.
void SceneRenderer::drawPlainColour(const Placement& p, Color color, float alpha) {
    if (p.angle == 0) {
        if (channel(color.a * alpha) > 0) {
            fill(p.rect, {color.r, color.g, color.b, color.a * alpha});
        }
    } else if (const auto shade = shadeOf(color, alpha)) {
        blit(images_.white(), nullptr, p.rect, p.angle, nullptr, p.flip, *shade);
    }
}

void SceneRenderer::drawPicture(const ImageCache::Picture& picture, Placement p, Color color,
                                float alpha, Vec2 textureOffset) {
    // The placeholder keeps its loud colour whatever the tint, so that a missing image shows.
    auto shade = shadeOf(picture.placeholder ? Color{1, 1, 1, color.a} : color, alpha);
    if (!picture.texture || !shade) {
        return;
    }
    // An opaque picture drawn unturned at full strength simply replaces what is below it.
    if (picture.opaque && p.angle == 0 && shade->tint.a == 255) {
        shade->blend = SDL_BLENDMODE_NONE;
    }
    if (textureOffset.x != 0 || textureOffset.y != 0) {
        drawScrolled(picture, p, textureOffset, *shade);
        return;
    }
    if (p.angle == 0 && !picture.placeholder) {
        snapToTexture(p.rect, picture.width, picture.height);
    }
    if (picture.part.w > 0) {  // the texture holds only this part of the picture
        const float kx = p.rect.w / static_cast<float>(picture.width);
        const float ky = p.rect.h / static_cast<float>(picture.height);
        p.rect = {p.rect.x + static_cast<float>(picture.part.x) * kx,
                  p.rect.y + static_cast<float>(picture.part.y) * ky,
                  static_cast<float>(picture.part.w) * kx, static_cast<float>(picture.part.h) * ky};
    }
    blit(picture.texture, nullptr, p.rect, p.angle, nullptr, p.flip, *shade, picture.opaqueInset);
}

// A texture offset scrolls the picture inside its rectangle and wraps it round: the picture is
// cut where the offset falls and drawn in up to four pieces, each turned about the centre of
// the whole rectangle.
void SceneRenderer::drawScrolled(const ImageCache::Picture& picture, const Placement& p,
                                 Vec2 offset, const FrameLayer::Shade& shade) {
    const int tw = picture.width;
    const int th = picture.height;
    const int cutX =
        static_cast<int>(std::lround(fraction(offset.x) * static_cast<float>(tw))) % tw;
    const int cutY =
        static_cast<int>(std::lround(fraction(-offset.y) * static_cast<float>(th))) % th;
    const int columns[2][2] = {{cutX, tw - cutX}, {0, cutX}};  // source start and width
    const int rows[2][2] = {{cutY, th - cutY}, {0, cutY}};
    const float kx = p.rect.w / static_cast<float>(tw);
    const float ky = p.rect.h / static_cast<float>(th);
    float localY = 0;
    for (const auto& row : rows) {
        float localX = 0;
        for (const auto& column : columns) {
            if (column[1] > 0 && row[1] > 0) {
                const SDL_Rect source{column[0], row[0], column[1], row[1]};
                const float w = static_cast<float>(column[1]) * kx;
                const float h = static_cast<float>(row[1]) * ky;
                const float x = (p.flip & SDL_FLIP_HORIZONTAL) ? p.rect.w - localX - w : localX;
                const float y = (p.flip & SDL_FLIP_VERTICAL) ? p.rect.h - localY - h : localY;
                const SDL_FRect target{p.rect.x + x, p.rect.y + y, w, h};
                const SDL_FPoint pivot{p.rect.w / 2 - x, p.rect.h / 2 - y};
                blit(picture.texture, &source, target, p.angle, &pivot, p.flip, shade);
            }
            localX += static_cast<float>(column[1]) * kx;
        }
        localY += static_cast<float>(row[1]) * ky;
    }
}

SceneRenderer::TextLine SceneRenderer::lineOf(const Text3D& text, const ScreenMapping& mapping) {
    const Node& node = text.node();
    const float lineHeight =
        text.characterSize * std::abs(node.lossyScale().y) * mapping.pixelsPerUnit;
    const int size = static_cast<int>(std::lround(lineHeight / fonts_.lineHeightPerPixel()));
    const TextAlign align = TextCache::alignment(text.alignment);
    const auto label = texts_.label(text.text, size, 0, align, opaque(text.color));
    // The object's position is the anchor: the middle of the text, or its left or right end.
    const Vec2 anchor = mapping.toPixels(node.position().xy());
    const auto w = static_cast<float>(label.width);
    const auto h = static_cast<float>(label.height);
    const float left = align == TextAlign::Left    ? anchor.x
                       : align == TextAlign::Right ? anchor.x - w
                                                   : anchor.x - w / 2;
    return {label, {left, anchor.y - h / 2, w, h}, align};
}

void SceneRenderer::drawText3D(const Text3D& text, const ScreenMapping& mapping, float alpha) {
    const TextLine line = lineOf(text, mapping);
    if (line.label.texture) {
        drawLabel(line.label, line.box, line.align, -text.node().rotation().z, text.color, alpha);
    }
}

// The plate is an item of its own, one sorting order below its text, so that the plates of
// labels set side by side (a "V" and its number) all lie under both texts.
void SceneRenderer::drawPlate(const Text3D& text, const ScreenMapping& mapping, float alpha) {
    const TextLine line = lineOf(text, mapping);
    const auto shade = shadeOf(text.plate, alpha);
    if (!line.label.texture || !shade) {
        return;
    }
    const float sides = Text3D::kPlateSides * line.box.h;
    const float ends = Text3D::kPlateEnds * line.box.h;
    const SDL_FRect plate{line.box.x - sides, line.box.y - ends, line.box.w + 2 * sides,
                          line.box.h + 2 * ends};
    blit(images_.white(), nullptr, plate, -text.node().rotation().z, nullptr, SDL_FLIP_NONE,
         *shade);
}

void SceneRenderer::drawUiText(const UiText& text, const ScreenMapping& mapping, float alpha) {
    const Placement box = place(text.node(), text.size, mapping);
    // The font size follows the y scale alone. A turn about x or y narrows the box, and with it
    // the wrapping width, but does not shrink the letters.
    const float scale = std::abs(text.node().lossyScale().y) * mapping.pixelsPerUnit;
    const int size = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
    const TextAlign align = TextCache::alignment(text.alignment);
    const auto label = texts_.label(text.text, size, static_cast<int>(std::lround(box.rect.w)),
                                    align, opaque(text.color));
    if (label.texture) {
        drawLabel(label, box.rect, align, box.angle, text.color, alpha);
    }
}

// Places a rendered text in its box (aligned across, centred down) and draws it turned about
// the box's centre.
void SceneRenderer::drawLabel(const TextCache::Label& label, SDL_FRect box, TextAlign align,
                              double angle, Color color, float alpha) {
    // The text is rendered in its colour; only its transparency is left to apply.
    const auto shade = shadeOf({1, 1, 1, color.a}, alpha);
    if (!shade) {
        return;
    }
    const auto w = static_cast<float>(label.width);
    const auto h = static_cast<float>(label.height);
    float x = box.x + (box.w - w) / 2;
    if (align == TextAlign::Left) {
        x = box.x;
    } else if (align == TextAlign::Right) {
        x = box.x + box.w - w;
    }
    SDL_FRect target{std::round(x), std::round(box.y + (box.h - h) / 2), w, h};
    const SDL_FPoint pivot{box.x + box.w / 2 - target.x, box.y + box.h / 2 - target.y};
    blit(label.texture, nullptr, target, angle, &pivot, SDL_FLIP_NONE, *shade);
}

void SceneRenderer::drawParticles(const ParticleEmitter& emitter, const ScreenMapping& mapping,
                                  float alpha) {
    const float d = emitter.startSize * mapping.pixelsPerUnit;
    if (d < 0.5f || emitter.particles().empty()) {
        return;
    }
    const int side = static_cast<int>(std::lround(d));
    SDL_Texture* dot = images_.dot(side);
    const auto s = static_cast<float>(side);
    for (const auto& particle : emitter.particles()) {
        const Vec2 c = mapping.toPixels(particle.position);
        if (const auto shade = shadeOf(particle.color, alpha)) {
            blit(dot, nullptr, {std::round(c.x - s / 2), std::round(c.y - s / 2), s, s}, 0, nullptr,
                 SDL_FLIP_NONE, *shade);
        }
    }
}

void SceneRenderer::drawGui(const ImmediateGui& gui, Vec2 screen) {
    const int size = std::max(12, static_cast<int>(screen.y / 38));
    const Color light{1, 1, 1, 1};
    const Color dark{0.12f, 0.12f, 0.2f, 1};
    for (std::size_t i = 0; i < gui.commandCount(); ++i) {
        const ImmediateGui::Command& command = gui.commands()[i];
        const SDL_FRect r{command.rect.x, command.rect.y, command.rect.width, command.rect.height};
        const int wrap = static_cast<int>(r.w);
        switch (command.kind) {
            case ImmediateGui::Kind::Box: {
                fill(r, {0, 0, 0, 0.55f});
                const auto label =
                    texts_.label(command.text, size, wrap, TextAlign::Center, opaque(light));
                drawLabel(label, {r.x, r.y, r.w, static_cast<float>(label.height)},
                          TextAlign::Center, 0, light, 1);
                break;
            }
            case ImmediateGui::Kind::Label: {
                const int own = command.style.fontSize;
                const auto label = texts_.label(command.text, own > 0 ? own : size, wrap,
                                                TextAlign::Left, opaque(command.style.color));
                drawLabel(label, {r.x, r.y, r.w, static_cast<float>(label.height)}, TextAlign::Left,
                          0, command.style.color, 1);
                break;
            }
            case ImmediateGui::Kind::Button:
                fill(r, {0.93f, 0.93f, 0.97f, 0.92f});
                drawLabel(texts_.label(command.text, size, wrap, TextAlign::Center, opaque(dark)),
                          r, TextAlign::Center, 0, dark, 1);
                break;
            case ImmediateGui::Kind::Fill:
                fill(r, command.style.color);
                break;
        }
    }
}

void SceneRenderer::fill(SDL_FRect rect, Color color) {
    layer_.fill(rect, {channel(color.r), channel(color.g), channel(color.b), channel(color.a)});
}

void SceneRenderer::blit(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                         double angle, const SDL_FPoint* pivot, SDL_RendererFlip flip,
                         const FrameLayer::Shade& shade, int opaqueInset) {
    if (!texture) {
        return;
    }
    layer_.copy(texture, source, target, angle, pivot, flip, shade, opaqueInset);
}

}  // namespace tam
