#include "backend/sdl/FrameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <string_view>

namespace tam {
namespace {

// More of the target than this changing, the frame is drawn directly: the layer would only
// add its copy.
constexpr int kMostChangedPercent = 50;
// More changed places than this (a shower of sparks), they are drawn again as one: each place
// is a pass over the whole frame's draws.
constexpr std::size_t kMostPlaces = 256;
constexpr int kFar = 1 << 24;

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A number of pixels cut toward zero, within a range whole pixels can hold.
int cutToRange(float v) {
    return static_cast<int>(std::clamp(v, static_cast<float>(-kFar), static_cast<float>(kFar)));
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
    const int x = cutToRange(std::floor(left)) - 1;
    const int y = cutToRange(std::floor(top)) - 1;
    return {x, y, cutToRange(std::ceil(right)) + 1 - x, cutToRange(std::ceil(bottom)) + 1 - y};
}

// The pixels a draw of `target` touches. The software renderer draws an unturned, unmirrored
// draw (`cutExactly`) on exactly the whole pixels its numbers are cut to, toward zero: a draw at
// 10.9 starts at pixel 10. Any other draw may touch its bounds with a pixel to spare all round.
SDL_Rect pixelsOf(const SDL_FRect& target, double angle, SDL_FPoint pivot, bool cutExactly) {
    if (cutExactly && std::isfinite(target.x + target.y + target.w + target.h)) {
        const SDL_Rect cut{cutToRange(target.x), cutToRange(target.y), cutToRange(target.w),
                           cutToRange(target.h)};
        if (cut.w > 0 && cut.h > 0) {
            return cut;
        }
    }
    return boundsOf(target, angle, pivot);
}

long areaOf(const SDL_Rect& r) {
    return long{r.w} * r.h;
}

// SDL's own tests of rectangles, here where a frame makes tens of thousands of them: inlined,
// for rectangles that are never empty.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The part `a` and `b` share, in `both` (which may be either); false when they share none.
bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& both) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    both = {left, top, right - left, bottom - top};
    return right > left && bottom > top;
}

// The rectangle around both; around `b` alone when `a` is empty.
SDL_Rect around(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

long overlapArea(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    return intersect(a, b, both) ? areaOf(both) : 0;
}

// Two places become one where that draws few more pixels than the two apart: each draw costs
// the software renderer about as much as copying this many pixels, once in every place.
constexpr long kPixelsPerDraw = 2048;

// Places that would draw many more pixels joined stay apart, so that the electrons round a loop
// do not become the loop's whole box: each place is drawn whole, and one drawn over another's
// edge gives the same picture there.
bool worthJoining(const SDL_Rect& a, const SDL_Rect& b) {
    return areaOf(around(a, b)) <= areaOf(a) + areaOf(b) + kPixelsPerDraw;
}

// How a picture is drawn, worked out once per draw: the size of the part of the texture drawn,
// and whether it is turned or scaled on the way.
struct Drawing {
    SDL_Point size;
    bool turned;
    bool scaled;
};

Drawing drawingOf(const SDL_Point& textureSize, const SDL_Rect* source, const SDL_FRect& target,
                  double angle, SDL_RendererFlip flip) {
    const SDL_Point size = source ? SDL_Point{source->w, source->h} : textureSize;
    return {size, angle != 0 || flip != SDL_FLIP_NONE,
            static_cast<int>(target.w) != size.x || static_cast<int>(target.h) != size.y};
}

// The software renderer turns or scales a turned picture, or a scaled one reaching past the
// target, whole into a picture of its own before it clips: the cost of such a draw does not
// shrink with the place it is drawn in. 0: the draw costs only what it covers.
long wholeCostOf(const Drawing& drawing, const SDL_Rect& bounds, const SDL_Rect& screen) {
    const bool reachesPast = !contains(screen, bounds);
    return drawing.turned || (drawing.scaled && reachesPast) ? areaOf(bounds) : 0;
}

// Whether a draw must be drawn whole wherever it is drawn again: the software renderer samples a
// scaled, unturned picture from where the place's edge cuts it, a little off the pixels drawn
// whole. (A plain-colour box, two pixels square, looks the same however it is cut; a turned
// picture is turned whole before it is cut.)
bool drawnWholeOnly(const Drawing& drawing) {
    return drawing.scaled && !drawing.turned && (drawing.size.x > 2 || drawing.size.y > 2);
}

// The pixels a picture drawn at `target` hides, `inset` pixels inside its edges (a pixel to
// spare for the renderer's rounding): only when it is drawn unturned, unscaled and at full
// strength. None: empty.
SDL_Rect coreOf(const Drawing& drawing, bool whole, const SDL_FRect& target, SDL_Color tint,
                SDL_BlendMode blend, int inset) {
    const bool plain = inset >= 0 && whole && !drawing.turned && !drawing.scaled && tint.a == 255 &&
                       (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE);
    const int side = inset + 1;
    const auto [width, height] = drawing.size;
    if (!plain || width <= 2 * side || height <= 2 * side) {
        return {};
    }
    const auto left = static_cast<int>(std::floor(target.x));
    const auto top = static_cast<int>(std::floor(target.y));
    return {left + side, top + side, width - 2 * side, height - 2 * side};
}

// The software renderer draws into memory that it leaves as it is between frames; the others
// may hand a fresh buffer to each frame.
bool keepsItsPicture(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::string_view(info.name) == "software";
}

}  // namespace

// Whether `target`, drawn unturned, covers every whole pixel of `place`, with one to spare for
// the renderer's rounding.
bool covers(const SDL_FRect& target, const SDL_Rect& place) {
    return target.x <= static_cast<float>(place.x - 1) &&
           target.y <= static_cast<float>(place.y - 1) &&
           target.x + target.w >= static_cast<float>(place.x + place.w + 1) &&
           target.y + target.h >= static_cast<float>(place.y + place.h + 1);
}

bool FrameLayer::Draw::sameAs(const Draw& other) const {
    return texture == other.texture && whole == other.whole &&
           (whole || SDL_RectEquals(&source, &other.source)) && sameRect(target, other.target) &&
           angle == other.angle && pivoted == other.pivoted &&
           (!pivoted || (pivot.x == other.pivot.x && pivot.y == other.pivot.y)) &&
           flip == other.flip && sameColor(color, other.color) && blend == other.blend;
}

FrameLayer::FrameLayer(SDL_Renderer* renderer)
    : renderer_(renderer), keepsPicture_(keepsItsPicture(renderer)) {
    draws_.reserve(512);
    lastDraws_.reserve(512);
    order_.reserve(512);
    lastOrder_.reserve(512);
    changed_.reserve(512 + kMostPlaces);
    reaching_.reserve(512);
    redrawn_.reserve(4096);
    outside_.reserve(512);
    bounds_.reserve(512);
    wholeOnly_.reserve(512);
    lastPlaces_.reserve(kMostPlaces);
    vanished_.reserve(512);
    unlayered_.reserve(512);
    cores_.reserve(512);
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
    wholeOnly_.clear();
}

void FrameLayer::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                      double angle, const SDL_FPoint* pivot, SDL_RendererFlip flip,
                      const Shade& shade, int opaqueInset) {
    Draw draw{};
    draw.texture = texture;
    draw.whole = source == nullptr;
    draw.source = source ? *source : SDL_Rect{};
    draw.target = target;
    draw.angle = angle;
    draw.pivoted = pivot != nullptr;
    draw.pivot = pivot ? *pivot : SDL_FPoint{target.w / 2, target.h / 2};
    draw.flip = flip;
    draw.color = shade.tint;
    draw.blend = shade.blend;
    draw.bounds =
        pixelsOf(target, angle, draw.pivot, keepsPicture_ && angle == 0 && flip == SDL_FLIP_NONE);
    Uint32 format = 0;
    SDL_Point textureSize{};
    SDL_QueryTexture(texture, &format, nullptr, &textureSize.x, &textureSize.y);
    const Drawing drawing = drawingOf(textureSize, source, target, angle, flip);
    draw.opaque = !SDL_ISPIXELFORMAT_ALPHA(format) && draw.color.a == 255 && angle == 0 &&
                  (draw.blend == SDL_BLENDMODE_BLEND || draw.blend == SDL_BLENDMODE_NONE);
    draw.wholeCost = wholeCostOf(drawing, draw.bounds, {0, 0, width_, height_});
    draw.wholeOnly = drawnWholeOnly(drawing);
    draw.core = coreOf(drawing, draw.whole, target, draw.color, draw.blend, opaqueInset);
    if (draw.wholeOnly) {
        wholeOnly_.push_back(draws_.size());
    }
    draws_.push_back(draw);
}

void FrameLayer::fill(const SDL_FRect& rect, SDL_Color color) {
    Draw draw{};
    draw.target = rect;
    draw.color = color;
    draw.blend = SDL_BLENDMODE_BLEND;
    draw.bounds = pixelsOf(rect, 0, {}, keepsPicture_);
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
    if (enabled_ && settled && !layerStillHolds()) {
        drawLayer();
    } else if (enabled_ && layerStillHolds()) {
        if (grown) {
            takeInSettled();
        }
        patchLayer();
    }
    targetShowsLastFrame_ &= width_ == lastWidth_ && height_ == lastHeight_;
    layered_ = enabled_ && layerStillHolds() && collectChanges();
    if (layered_) {
        drawOverLayer();
    } else {
        drawAll();
        changedWhole_ = true;
    }
    targetShowsLastFrame_ = keepsPicture_;
    lastWidth_ = width_;
    lastHeight_ = height_;
    ++framesSinceLayer_;
    std::swap(draws_, lastDraws_);
    std::swap(order_, lastOrder_);
}

// Finds each draw's counterpart in the last frame (the same texture's same use), how long it
// has stayed the same and whether it changed since (or moved in the drawing order), whether the
// layer still holds it, and where the last frame's draws that are gone were.
void FrameLayer::matchLastFrame() {
    vanished_.clear();
    // The draws mostly come as they came in the last frame, whose order then still sorts them.
    if (lastOrder_.size() == draws_.size()) {
        order_ = lastOrder_;
    } else {
        order_.resize(draws_.size());
        std::iota(order_.begin(), order_.end(), std::size_t{0});
    }
    const auto byTexture = [this](std::size_t a, std::size_t b) {
        const auto x = reinterpret_cast<std::uintptr_t>(draws_[a].texture);
        const auto y = reinterpret_cast<std::uintptr_t>(draws_[b].texture);
        return x != y ? x < y : a < b;
    };
    if (!std::is_sorted(order_.begin(), order_.end(), byTexture)) {
        std::sort(order_.begin(), order_.end(), byTexture);
    }
    for (std::size_t k = 0; k < order_.size(); ++k) {
        Draw& d = draws_[order_[k]];
        d.use =
            k > 0 && draws_[order_[k - 1]].texture == d.texture ? draws_[order_[k - 1]].use + 1 : 0;
    }
    const auto key = [](const Draw& d) {
        return std::pair(reinterpret_cast<std::uintptr_t>(d.texture), d.use);
    };
    layerLost_ = false;
    unlayered_.clear();
    std::size_t last = 0;
    for (const std::size_t i : order_) {
        Draw& d = draws_[i];
        while (last < lastOrder_.size() && key(lastDraws_[lastOrder_[last]]) < key(d)) {
            vanish(lastDraws_[lastOrder_[last++]]);
        }
        const Draw* before = last < lastOrder_.size() && key(lastDraws_[lastOrder_[last]]) == key(d)
                                 ? &lastDraws_[lastOrder_[last++]]
                                 : nullptr;
        const bool same = before && before->sameAs(d);
        d.changed = !same;
        d.lastBounds = before ? before->bounds : SDL_Rect{};
        d.lastIndex = before ? static_cast<int>(before - lastDraws_.data()) : -1;
        d.lastHidden = before && before->hidden;
        d.steadyFrames = same ? before->steadyFrames + 1 : 0;
        d.inLayer = same && before->inLayer;
        d.layerRank = same ? before->layerRank : -1;
        if (before && before->inLayer && !same) {
            unlayered_.push_back(before->bounds);
        }
    }
    while (last < lastOrder_.size()) {
        vanish(lastDraws_[lastOrder_[last++]]);
    }
    // The layer's draws must still come in the order they were drawn into it; any other draw
    // that now comes before one it came after has changed the picture where they overlap.
    int rank = -1;
    int latest = -1;
    for (Draw& d : draws_) {
        if (d.inLayer) {
            layerLost_ |= d.layerRank <= rank;
            rank = d.layerRank;
        }
        d.changed |= d.lastIndex >= 0 && d.lastIndex < latest;
        latest = std::max(latest, d.lastIndex);
    }
}

void FrameLayer::vanish(const Draw& gone) {
    if (gone.inLayer) {
        unlayered_.push_back(gone.bounds);
    }
    if (!gone.hidden) {
        vanished_.push_back(gone.bounds);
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
    const auto first = std::find_if(draws_.begin(), draws_.end(),
                                    [](const Draw& d) { return d.steadyFrames >= kSettleFrames; });
    clearUnless(first == draws_.end() ? nullptr : &*first, {0, 0, width_, height_});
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

// The draws that have settled since the layer was drawn go into it, drawn again where they are.
void FrameLayer::takeInSettled() {
    int rank = 0;
    for (Draw& d : draws_) {
        if (!d.inLayer && d.steadyFrames >= kSettleFrames) {
            d.inLayer = true;
            unlayered_.push_back(d.bounds);
        }
        d.layerRank = d.inLayer ? rank++ : -1;
    }
    framesSinceLayer_ = 0;
}

// Draws the layer again where a draw it held changed or went, or one settled into it, from the
// bottom with the draws it holds now: the rest of it stays as it is. A changed draw is drawn
// over the layer from then on like any other, until it settles.
void FrameLayer::patchLayer() {
    if (unlayered_.empty()) {
        return;
    }
    if (SDL_SetRenderTarget(renderer_, layer_) != 0) {
        layerLost_ = true;
        return;
    }
    const SDL_Rect screen{0, 0, width_, height_};
    for (const SDL_Rect& bounds : unlayered_) {
        Place place{{}, false};
        if (!SDL_IntersectRect(&bounds, &screen, &place.rect)) {
            continue;
        }
        takeWhole(place);
        SDL_RenderSetClipRect(renderer_, &place.rect);
        const auto first = std::find_if(draws_.begin(), draws_.end(), [&place](const Draw& d) {
            return d.inLayer && overlaps(d.bounds, place.rect);
        });
        clearUnless(first == draws_.end() ? nullptr : &*first, place.rect);
        for (const Draw& d : draws_) {
            if (d.inLayer && overlaps(d.bounds, place.rect)) {
                replay(d);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
}

// The places to draw again over the layer: where a draw outside the layer lands, or on a target
// that still shows the last frame, only where such a draw changed (where it was, and is now)
// and where a draw went; joined where that is worth it. False when drawing them again would
// cost more than drawing the frame directly.
bool FrameLayer::collectChanges() {
    changed_.clear();
    findHidden();
    outside_.clear();
    bounds_.clear();
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        bounds_.push_back(draws_[i].bounds);
        if (!draws_[i].inLayer && !draws_[i].hidden) {
            outside_.push_back(i);
        }
    }
    for (const Draw& d : draws_) {
        if (!d.inLayer && (d.changed || !targetShowsLastFrame_)) {
            addPlaces(d.hidden ? SDL_Rect{} : d.bounds,
                      targetShowsLastFrame_ && !d.lastHidden ? d.lastBounds : SDL_Rect{});
        }
    }
    if (targetShowsLastFrame_) {
        for (const SDL_Rect& gone : vanished_) {
            addPlace(gone);
        }
    }
    joinOverlappingChanges(0);
    long area = 0;
    const std::size_t places = changed_.size();
    for (std::size_t i = 0; i < places; ++i) {
        changed_[i].fromLayer = true;
        takeWhole(changed_[i]);
        area += areaOf(changed_[i].rect);
        addBuriedPlaces(changed_[i].rect);
    }
    joinOverlappingChanges(places);
    for (std::size_t i = places; i < changed_.size(); ++i) {
        takeWhole(changed_[i]);
    }
    listRedrawn();
    return area * 100 <= long{width_} * height_ * kMostChangedPercent &&
           redrawCost() < directCost();
}

// A draw outside the layer that lies wholly under the opaque core of a later draw in it (a spark
// behind the board) cannot be seen: it is neither drawn again nor a change.
void FrameLayer::findHidden() {
    cores_.clear();
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        if (draws_[i].inLayer && draws_[i].core.w > 0) {
            cores_.push_back(i);
        }
    }
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        Draw& d = draws_[i];
        d.hidden = !d.inLayer && std::any_of(cores_.begin(), cores_.end(), [&](std::size_t k) {
            return k > i && contains(draws_[k].core, d.bounds);
        });
    }
}

// Where a draw is and where it was: one place when it moved only a little (an electron),
// which spares joining the two with all the others.
void FrameLayer::addPlaces(const SDL_Rect& now, const SDL_Rect& before) {
    if (!SDL_RectEmpty(&now) && !SDL_RectEmpty(&before) && worthJoining(now, before)) {
        addPlace(around(now, before));
    } else {
        addPlace(now);
        addPlace(before);
    }
}

void FrameLayer::addPlace(const SDL_Rect& bounds) {
    const SDL_Rect screen{0, 0, width_, height_};
    SDL_Rect on{};
    if (intersect(bounds, screen, on)) {
        changed_.push_back({on, false});
    }
}

// The places from `first` on that are worth joining become one, until none are; too many
// become the one place around them all.
void FrameLayer::joinOverlappingChanges(std::size_t first) {
    for (bool joined = true; joined && changed_.size() > first + 1;) {
        joined = false;
        for (std::size_t i = first; i < changed_.size(); ++i) {
            for (std::size_t j = i + 1; j < changed_.size();) {
                if (worthJoining(changed_[i].rect, changed_[j].rect)) {
                    changed_[i].rect = around(changed_[i].rect, changed_[j].rect);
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
    if (changed_.size() > first + kMostPlaces) {
        for (std::size_t i = first + 1; i < changed_.size(); ++i) {
            changed_[first].rect = around(changed_[first].rect, changed_[i].rect);
        }
        changed_.resize(first + 1);
    }
}

// Grows `place` until it holds whole every draw that must be drawn whole and is drawn in it.
void FrameLayer::takeWhole(Place& place) const {
    const SDL_Rect screen{0, 0, width_, height_};
    for (bool grown = true; grown;) {
        grown = false;
        for (const std::size_t i : wholeOnly_) {
            const Draw& d = draws_[i];
            SDL_Rect on{};
            SDL_Rect both{};
            if (redrawnIn(d, place) && intersect(d.bounds, screen, on) &&
                !(intersect(on, place.rect, both) && SDL_RectEquals(&both, &on))) {
                place.rect = around(place.rect, on);
                grown = true;
            }
        }
    }
}

// The layer's pixels are what lies under a changed draw, except where a later draw of the
// layer covers it too (a label over a moving electron, the board over a cloud): each such part
// of `place` is one more place, drawn again from the bottom after the places over the layer.
void FrameLayer::addBuriedPlaces(const SDL_Rect& place) {
    reaching_.clear();
    for (std::size_t i = 0; i < bounds_.size(); ++i) {
        if (overlaps(bounds_[i], place)) {
            reaching_.push_back(i);
        }
    }
    for (std::size_t k = 0; k < reaching_.size(); ++k) {
        const Draw& changed = draws_[reaching_[k]];
        if (changed.inLayer || changed.hidden) {
            continue;
        }
        SDL_Rect buried{};
        for (std::size_t later = k + 1; later < reaching_.size(); ++later) {
            const Draw& over = draws_[reaching_[later]];
            SDL_Rect both{};
            if (over.inLayer && intersect(changed.bounds, over.bounds, both) &&
                intersect(both, place, both)) {
                buried = around(buried, both);
            }
        }
        if (!SDL_RectEmpty(&buried)) {
            changed_.push_back({buried, false});
        }
    }
}

// Lists in each place, once its shape is settled, the draws drawn again there.
// A place over the layer needs only the draws outside it.
void FrameLayer::listRedrawn() {
    redrawn_.clear();
    for (Place& place : changed_) {
        place.firstRedrawn = redrawn_.size();
        const auto add = [this, &place](std::size_t i) {
            if (redrawnIn(draws_[i], place)) {
                redrawn_.push_back(i);
            }
        };
        if (place.fromLayer) {
            std::for_each(outside_.begin(), outside_.end(), add);
        } else {
            for (std::size_t i = 0; i < bounds_.size(); ++i) {
                if (overlaps(bounds_[i], place.rect)) {
                    add(i);
                }
            }
        }
        place.redrawnCount = redrawn_.size() - place.firstRedrawn;
    }
}

// The pixels a frame over the layer works on: the layer's copy (unless the target still shows
// it), then in each place the layer put back or the clear colour, and the draws made again.
long FrameLayer::redrawCost() const {
    long cost = targetShowsLastFrame_ ? 0 : long{width_} * height_;
    for (const Place& place : changed_) {
        cost += areaOf(place.rect);
        for (std::size_t k = 0; k < place.redrawnCount; ++k) {
            cost += costIn(draws_[redrawn_[place.firstRedrawn + k]], place);
        }
    }
    return cost;
}

// The pixels the frame drawn directly works on: the clear, then every draw once.
long FrameLayer::directCost() const {
    const SDL_Rect screen{0, 0, width_, height_};
    long cost = areaOf(screen);
    for (const Draw& d : draws_) {
        cost += costIn(d, {screen, false});
    }
    return cost;
}

long FrameLayer::costIn(const Draw& draw, const Place& place) const {
    const long covered = overlapArea(draw.bounds, place.rect);
    return covered > 0 && draw.wholeCost > 0 ? draw.wholeCost : covered;
}

// Whether `draw` is drawn again in `place`: it reaches it, and the layer does not hold it there.
bool FrameLayer::redrawnIn(const Draw& draw, const Place& place) {
    return (!place.fromLayer || !draw.inLayer) && !draw.hidden && overlaps(draw.bounds, place.rect);
}

// The layer, whole or (on a target that still shows it) only where the last frame drew
// again, and the changed places over it.
void FrameLayer::drawOverLayer() {
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    changedWhole_ = !targetShowsLastFrame_;
    if (changedWhole_) {
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    }
    redrawChanges();
    lastPlaces_.clear();
    for (const Place& place : changed_) {
        if (place.fromLayer) {
            lastPlaces_.push_back(place.rect);  // the buried places lie inside these
        }
    }
}

// Each changed place drawn again: the layer's pixels put back, or the clear colour, then in
// drawing order every draw there that the layer does not hold.
void FrameLayer::redrawChanges() {
    for (const Place& place : changed_) {
        SDL_RenderSetClipRect(renderer_, &place.rect);
        if (place.fromLayer) {
            SDL_RenderCopy(renderer_, layer_, &place.rect, &place.rect);
        } else {
            const auto first = std::find_if(draws_.begin(), draws_.end(), [&place](const Draw& d) {
                return overlaps(d.bounds, place.rect);
            });
            clearUnless(first == draws_.end() ? nullptr : &*first, place.rect);
        }
        for (std::size_t k = 0; k < place.redrawnCount; ++k) {
            replay(draws_[redrawn_[place.firstRedrawn + k]]);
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

// Fills `place` with the clear colour, unless `first`, the first draw there, hides it anyway
// (the opaque background).
void FrameLayer::clearUnless(const Draw* first, const SDL_Rect& place) const {
    if (first && first->opaque && covers(first->target, place)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
    SDL_RenderFillRect(renderer_, &place);
}

void FrameLayer::drawAll() const {
    clearUnless(draws_.empty() ? nullptr : &draws_.front(), {0, 0, width_, height_});
    for (const Draw& d : draws_) {
        replay(d);
    }
}

}  // namespace tam
