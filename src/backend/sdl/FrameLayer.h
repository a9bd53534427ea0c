#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tam {

// Draws a frame that is mostly what the last one was at little more than the cost of one copy
// of the whole target. The frame's draws are recorded; those that have not changed for a while
// (the background, the board, the tray, the slot outlines, labels at rest) are drawn once into
// one opaque layer, which each frame copies without blending. Only where something changed
// (a dragged piece, electrons, the sky, a lit lamp) is the picture drawn again, clipped to those
// places: the layer's own pixels put back there, then what changed over them (or, where
// something still lies over a changed draw, everything there from the bottom). Where a draw
// the layer holds changes or goes (a slot's marker lit), the layer is drawn again only there,
// without it, and a draw that settles is taken into it there; it is drawn again whole only
// when the target's size or the order of its draws changes. A picture it gives is the picture drawn
// directly, pixel for pixel. A target that keeps its picture from one frame to the next (the
// software renderer's window or texture) is not even copied whole: only where a draw changed since
// the last frame (where it was and where it is now), or went, is the picture drawn again, and only
// there does it need presenting.
class FrameLayer {
  public:
    explicit FrameLayer(SDL_Renderer* renderer);
    ~FrameLayer();
    FrameLayer(const FrameLayer&) = delete;
    FrameLayer& operator=(const FrameLayer&) = delete;

    // How a texture is laid over what is below it: tinted, and blended or copied.
    struct Shade {
        SDL_Color tint;
        SDL_BlendMode blend;
    };

    // Starts a frame of `width` × `height` pixels on a clear colour.
    void begin(SDL_Color clear, int width, int height);
    // Drawn unturned at its own size and full strength, the picture hides what lies under it
    // `opaqueInset` pixels or more inside its edges (-1: nothing known).
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double angle,
              const SDL_FPoint* pivot, SDL_RendererFlip flip, const Shade& shade,
              int opaqueInset = -1);
    // A rectangle in `color`, blended.
    void fill(const SDL_FRect& rect, SDL_Color color);
    // Draws the recorded frame.
    void finish();
    // Off: every frame is drawn directly, as the picture a layered one is compared with.
    void enable(bool on) { enabled_ = on; }
    // Whether the last frame was drawn over the layer.
    bool layered() const { return layered_; }
    // Whether the last frame may have changed any pixel of the target; if not, it changed only
    // `changedPlaces()`, and presenting those shows the frame.
    bool changedWhole() const { return changedWhole_; }
    const std::vector<SDL_Rect>& changedPlaces() const { return lastPlaces_; }
    // Something else drew on the target or replaced its picture (a window shown again, resized
    // or moved to another screen): the next frame is drawn whole.
    void targetLost() { targetShowsLastFrame_ = false; }

    // How many frames a draw must stay the same before it goes into the layer.
    static constexpr int kSettleFrames = 20;

  private:
    struct Draw {
        SDL_Texture* texture;  // none: a filled rectangle
        int use;               // the how-many-th use of the texture in the frame
        SDL_Rect source;
        bool whole;
        SDL_FRect target;
        double angle;
        SDL_FPoint pivot;
        bool pivoted;
        SDL_RendererFlip flip;
        SDL_Color color;  // the tint, or the fill's colour
        SDL_BlendMode blend;
        SDL_Rect bounds;  // the pixels it can touch
        bool opaque;      // an unturned picture without an alpha channel, at full strength
        bool wholeOnly;   // a scaled picture, which a place must hold whole to draw it again
        SDL_Rect core;    // the pixels it hides whatever lies under them; none: empty
        bool hidden;      // outside the layer, wholly under the core of a later draw in it
        bool lastHidden;  // its counterpart was, in the last frame
        // What drawing it costs wherever it is clipped, in pixels: a draw that the renderer
        // turns or scales as a whole before it clips (a turned picture, or a scaled one reaching
        // past the target) costs all of its pixels again in every changed place it reaches.
        long wholeCost;
        int steadyFrames;
        bool changed;         // since the last frame, or new, or moved in the drawing order
        SDL_Rect lastBounds;  // its counterpart's in the last frame, if any
        int lastIndex;        // its counterpart's place in the last frame's order; -1: none
        bool inLayer;
        int layerRank;  // its place among the layer's draws
        bool sameAs(const Draw& other) const;
    };
    // A place to draw again: the layer's pixels put back and the changed draws over them, or
    // (where the layer holds a draw over a changed one) everything from the bottom.
    struct Place {
        SDL_Rect rect;
        bool fromLayer;
        // The draws drawn again in it, in drawing order: `redrawn_` from `firstRedrawn` on.
        std::size_t firstRedrawn = 0;
        std::size_t redrawnCount = 0;
    };
    void matchLastFrame();
    void vanish(const Draw& gone);
    void addPlaces(const SDL_Rect& now, const SDL_Rect& before);
    void addPlace(const SDL_Rect& bounds);
    void findHidden();
    bool layerStillHolds() const;
    void drawLayer();
    void takeInSettled();
    void patchLayer();
    bool collectChanges();
    void joinOverlappingChanges(std::size_t first);
    void addBuriedPlaces(const SDL_Rect& place);
    void takeWhole(Place& place) const;
    void listRedrawn();
    void drawOverLayer();
    long redrawCost() const;
    long directCost() const;
    long costIn(const Draw& draw, const Place& place) const;
    static bool redrawnIn(const Draw& draw, const Place& place);
    void redrawChanges();
    void replay(const Draw& draw) const;
    void clearUnless(const Draw* first, const SDL_Rect& place) const;
    void drawAll() const;

    SDL_Renderer* renderer_;
    bool keepsPicture_;  // the target holds its pixels from one frame to the next
    bool enabled_ = true;
    bool layered_ = false;
    bool changedWhole_ = true;
    // The target still shows the last frame, which was `lastWidth_` × `lastHeight_`.
    bool targetShowsLastFrame_ = false;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    SDL_Color clear_{};
    SDL_Color layerClear_{};
    int width_ = 0;
    int height_ = 0;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    int framesSinceLayer_ = 0;
    bool layerLost_ = false;  // the layer's draws came in another order
    // Where the layer is drawn again this frame: a draw it held changed or went, or one settled.
    std::vector<SDL_Rect> unlayered_;
    std::vector<Draw> draws_;      // this frame's, in drawing order
    std::vector<Draw> lastDraws_;  // the last frame's
    std::vector<std::size_t> order_;
    std::vector<std::size_t> lastOrder_;  // by texture and use
    std::vector<Place> changed_;
    std::vector<std::size_t> reaching_;   // the draws that reach a place, in drawing order
    std::vector<std::size_t> redrawn_;    // each place's draws drawn again there (Place)
    std::vector<std::size_t> wholeOnly_;  // the draws a place must hold whole to draw them
    std::vector<std::size_t> outside_;    // the draws outside the layer that can be seen
    // Every draw's bounds side by side, for the passes of each place over all the draws: a
    // draw's record is ten times their size, and those passes ran out of the processor's cache.
    std::vector<SDL_Rect> bounds_;
    std::vector<std::size_t> cores_;    // the layer's draws that hide what is under them
    std::vector<SDL_Rect> vanished_;    // where the last frame's draws that are gone were
    std::vector<SDL_Rect> lastPlaces_;  // the places the last frame over the layer drew again
};

}  // namespace tam
