#include "backend/sdl/FrameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tam {
namespace {

// More of the target than this changing, the frame is drawn directly: the layer would only
// add its copy.
constexpr int kMostChangedPercent = 50;
// More changed places than this (a shower of sparks), they are drawn again as one: each place
// is a pass over the whole frame's draws.
constexpr std::size_t kMostPlaces = 64;
constexpr int kFar = 1 << 24;

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The whole pixels a draw of `target` turned by `angle` degrees about `pivot` can touch, with
// a pixel to spare for smooth scaling.
SDL_Rect boundsOf(const SDL_FRect& target, double angle, SDL_FPoint pivot) {
    float left = target.x;
    float top = target.y;
    float right = target.x + target.w;
    float bottom = target.y + target.h;
    if (angle != 0) {
        const double turn = angle * std::numbers::pi / 180.0;
        const auto c = static_cast<float>(std::cos(turn));
        const auto s = static_cast<float>(std::sin(turn));
        const float px = target.x + pivot.x;
        const float py = target.y + pivot.y;
        left = top = INFINITY;
        right = bottom = -INFINITY;
        for (const float x : {target.x, target.x + target.w}) {
            for (const float y : {target.y, target.y + target.h}) {
                const float tx = px + (x - px) * c - (y - py) * s;
                const float ty = py + (x - px) * s + (y - py) * c;
                left = std::min(left, tx);
                right = std::max(right, tx);
                top = std::min(top, ty);
                bottom = std::max(bottom, ty);
            }
        }
    }
    // A draw far off the target (or at no number at all, from a broken scene) may reach any of
    // it: its bounds are cut to a range whole pixels can hold.
    if (!std::isfinite(left + top + right + bottom)) {
        return {-kFar, -kFar, 2 * kFar, 2 * kFar};
    }
    const auto pixel = [](float v) {
        return static_cast<int>(std::clamp(v, static_cast<float>(-kFar), static_cast<float>(kFar)));
    };
    const int x = pixel(std::floor(left)) - 1;
    const int y = pixel(std::floor(top)) - 1;
    return {x, y, pixel(std::ceil(right)) + 1 - x, pixel(std::ceil(bottom)) + 1 - y};
}

long areaOf(const SDL_Rect& r) {
    return long{r.w} * r.h;
}

long overlapArea(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    return SDL_IntersectRect(&a, &b, &both) ? areaOf(both) : 0;
}

// The software renderer turns or scales a turned picture, or a scaled one reaching past the
// target, whole into a picture of its own before it clips: the cost of such a draw does not
// shrink with the place it is drawn in. 0: the draw costs only what it covers.
long wholeCostOf(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                 double angle, SDL_RendererFlip flip, const SDL_Rect& bounds,
                 const SDL_Rect& screen) {
    int width = 0;
    int height = 0;
    if (source) {
        width = source->w;
        height = source->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    }
    const bool turned = angle != 0 || flip != SDL_FLIP_NONE;
    const bool scaled = static_cast<int>(target.w) != width || static_cast<int>(target.h) != height;
    SDL_Rect inside{};
    const bool reachesPast =
        !SDL_IntersectRect(&bounds, &screen, &inside) || !SDL_RectEquals(&inside, &bounds);
    return turned || (scaled && reachesPast) ? areaOf(bounds) : 0;
}

}  // namespace

bool FrameLayer::Draw::sameAs(const Draw& other) const {
    return texture == other.texture && whole == other.whole &&
           (whole || SDL_RectEquals(&source, &other.source)) && sameRect(target, other.target) &&
           angle == other.angle && pivoted == other.pivoted &&
           (!pivoted || (pivot.x == other.pivot.x && pivot.y == other.pivot.y)) &&
           flip == other.flip && sameColor(color, other.color) && blend == other.blend;
}

FrameLayer::FrameLayer(SDL_Renderer* renderer) : renderer_(renderer) {
    draws_.reserve(512);
    lastDraws_.reserve(512);
    order_.reserve(512);
    lastOrder_.reserve(512);
    changed_.reserve(128);
}

FrameLayer::~FrameLayer() {
    if (layer_) {
        SDL_DestroyTexture(layer_);
    }
}

void FrameLayer::begin(SDL_Color clear, int width, int height) {
    clear_ = clear;
    width_ = width;
    height_ = height;
    draws_.clear();
}

void FrameLayer::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                      double angle, const SDL_FPoint* pivot, SDL_RendererFlip flip) {
    Draw draw{};
    draw.texture = texture;
    draw.whole = source == nullptr;
    draw.source = source ? *source : SDL_Rect{};
    draw.target = target;
    draw.angle = angle;
    draw.pivoted = pivot != nullptr;
    draw.pivot = pivot ? *pivot : SDL_FPoint{target.w / 2, target.h / 2};
    draw.flip = flip;
    SDL_GetTextureColorMod(texture, &draw.color.r, &draw.color.g, &draw.color.b);
    SDL_GetTextureAlphaMod(texture, &draw.color.a);
    SDL_GetTextureBlendMode(texture, &draw.blend);
    draw.bounds = boundsOf(target, angle, draw.pivot);
    draw.wholeCost =
        wholeCostOf(texture, source, target, angle, flip, draw.bounds, {0, 0, width_, height_});
    draws_.push_back(draw);
}

void FrameLayer::fill(const SDL_FRect& rect, SDL_Color color) {
    Draw draw{};
    draw.target = rect;
    draw.color = color;
    draw.blend = SDL_BLENDMODE_BLEND;
    draw.bounds = boundsOf(rect, 0, {});
    draws_.push_back(draw);
}

void FrameLayer::finish() {
    matchLastFrame();
    const bool settled = std::any_of(draws_.begin(), draws_.end(),
                                     [](const Draw& d) { return d.steadyFrames >= kSettleFrames; });
    const bool grown = framesSinceLayer_ >= kSettleFrames &&
                       std::any_of(draws_.begin(), draws_.end(), [](const Draw& d) {
                           return !d.inLayer && d.steadyFrames >= kSettleFrames;
                       });
    if (enabled_ && settled && (!layerStillHolds() || grown)) {
        drawLayer();
    }
    layered_ = enabled_ && layerStillHolds() && collectChanges();
    if (layered_) {
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
        redrawChanges();
    } else {
        drawAll();
    }
    ++framesSinceLayer_;
    std::swap(draws_, lastDraws_);
    std::swap(order_, lastOrder_);
}

// Finds each draw's counterpart in the last frame (the same texture's same use) and how long
// it has stayed the same, and whether the layer still holds it.
void FrameLayer::matchLastFrame() {
    order_.resize(draws_.size());
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        order_[i] = i;
    }
    std::sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        const auto x = reinterpret_cast<std::uintptr_t>(draws_[a].texture);
        const auto y = reinterpret_cast<std::uintptr_t>(draws_[b].texture);
        return x != y ? x < y : a < b;
    });
    for (std::size_t k = 0; k < order_.size(); ++k) {
        Draw& d = draws_[order_[k]];
        d.use =
            k > 0 && draws_[order_[k - 1]].texture == d.texture ? draws_[order_[k - 1]].use + 1 : 0;
    }
    const auto key = [](const Draw& d) {
        return std::pair(reinterpret_cast<std::uintptr_t>(d.texture), d.use);
    };
    layerLost_ = false;
    std::size_t last = 0;
    for (const std::size_t i : order_) {
        Draw& d = draws_[i];
        while (last < lastOrder_.size() && key(lastDraws_[lastOrder_[last]]) < key(d)) {
            layerLost_ |= lastDraws_[lastOrder_[last++]].inLayer;
        }
        const Draw* before = last < lastOrder_.size() && key(lastDraws_[lastOrder_[last]]) == key(d)
                                 ? &lastDraws_[lastOrder_[last++]]
                                 : nullptr;
        const bool same = before && before->sameAs(d);
        d.steadyFrames = same ? before->steadyFrames + 1 : 0;
        d.inLayer = same && before->inLayer;
        d.layerRank = same ? before->layerRank : -1;
        layerLost_ |= before && before->inLayer && !same;
    }
    while (last < lastOrder_.size()) {
        layerLost_ |= lastDraws_[lastOrder_[last++]].inLayer;
    }
    // The layer's draws must still come in the order they were drawn into it.
    int rank = -1;
    for (const Draw& d : draws_) {
        if (d.inLayer) {
            layerLost_ |= d.layerRank <= rank;
            rank = d.layerRank;
        }
    }
}

bool FrameLayer::layerStillHolds() const {
    return layer_ && !layerLost_ && layerWidth_ == width_ && layerHeight_ == height_ &&
           sameColor(layerClear_, clear_);
}

// Draws every draw that has stayed the same long enough into the layer, in drawing order.
void FrameLayer::drawLayer() {
    if (!layer_ || layerWidth_ != width_ || layerHeight_ != height_) {
        if (layer_) {
            SDL_DestroyTexture(layer_);
        }
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        const Uint32 format =
            window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_ARGB8888};
        layer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width_, height_);
        layerWidth_ = width_;
        layerHeight_ = height_;
    }
    if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(renderer_);
    int rank = 0;
    for (Draw& d : draws_) {
        d.inLayer = d.steadyFrames >= kSettleFrames;
        d.layerRank = d.inLayer ? rank++ : -1;
        if (d.inLayer) {
            replay(d);
        }
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    layerClear_ = clear_;
    layerLost_ = false;
    framesSinceLayer_ = 0;
}

// The places where a draw outside the layer lands, joined where they overlap; false when
// drawing them again over the layer would cost more than drawing the frame directly.
bool FrameLayer::collectChanges() {
    changed_.clear();
    const SDL_Rect screen{0, 0, width_, height_};
    for (const Draw& d : draws_) {
        SDL_Rect on{};
        if (!d.inLayer && SDL_IntersectRect(&d.bounds, &screen, &on)) {
            changed_.push_back(on);
        }
    }
    joinOverlappingChanges();
    long area = 0;
    for (const SDL_Rect& r : changed_) {
        area += areaOf(r);
    }
    return area * 100 <= areaOf(screen) * kMostChangedPercent && redrawCost() < directCost();
}

// Places that overlap become one, until none do; too many become the one place around them all.
void FrameLayer::joinOverlappingChanges() {
    for (bool joined = true; joined && changed_.size() > 1;) {
        joined = false;
        for (std::size_t i = 0; i < changed_.size(); ++i) {
            for (std::size_t j = i + 1; j < changed_.size();) {
                if (SDL_HasIntersection(&changed_[i], &changed_[j])) {
                    SDL_UnionRect(&changed_[i], &changed_[j], &changed_[i]);
                    changed_[j] = changed_.back();
                    changed_.pop_back();
                    joined = true;
                    j = i + 1;  // the grown place may reach those passed over
                } else {
                    ++j;
                }
            }
        }
    }
    if (changed_.size() > kMostPlaces) {
        for (std::size_t i = 1; i < changed_.size(); ++i) {
            SDL_UnionRect(&changed_[0], &changed_[i], &changed_[0]);
        }
        changed_.resize(1);
    }
}

// The pixels a frame over the layer works on: the layer's copy, then each changed place
// cleared and drawn again.
long FrameLayer::redrawCost() const {
    long cost = long{width_} * height_;
    for (const SDL_Rect& place : changed_) {
        cost += areaOf(place);
        for (const Draw& d : draws_) {
            cost += costIn(d, place);
        }
    }
    return cost;
}

// The pixels the frame drawn directly works on: the clear, then every draw once.
long FrameLayer::directCost() const {
    const SDL_Rect screen{0, 0, width_, height_};
    long cost = areaOf(screen);
    for (const Draw& d : draws_) {
        cost += costIn(d, screen);
    }
    return cost;
}

long FrameLayer::costIn(const Draw& draw, const SDL_Rect& place) const {
    const long covered = overlapArea(draw.bounds, place);
    return covered > 0 && draw.wholeCost > 0 ? draw.wholeCost : covered;
}

// Each changed place drawn again from the bottom: the clear colour, then every draw that
// reaches it, in drawing order.
void FrameLayer::redrawChanges() {
    for (const SDL_Rect& place : changed_) {
        SDL_RenderSetClipRect(renderer_, &place);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
        SDL_RenderFillRect(renderer_, &place);
        for (const Draw& d : draws_) {
            if (SDL_HasIntersection(&d.bounds, &place)) {
                replay(d);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameLayer::replay(const Draw& d) const {
    if (!d.texture) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
        SDL_RenderFillRectF(renderer_, &d.target);
        return;
    }
    SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
    SDL_SetTextureAlphaMod(d.texture, d.color.a);
    SDL_SetTextureBlendMode(d.texture, d.blend);
    const SDL_Rect* source = d.whole ? nullptr : &d.source;
    if (d.angle == 0 && d.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, d.texture, source, &d.target);
    } else {
        SDL_RenderCopyExF(renderer_, d.texture, source, &d.target, d.angle,
                          d.pivoted ? &d.pivot : nullptr, d.flip);
    }
}

void FrameLayer::drawAll() const {
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderClear(renderer_);
    for (const Draw& d : draws_) {
        replay(d);
    }
}

}  // namespace tam
