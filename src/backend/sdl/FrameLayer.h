#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tam {

// Draws a frame that is mostly what the last one was at little more than the cost of one copy
// of the whole target. The frame's draws are recorded; those that have not changed for a while
// (the background, the board, the tray, the slot outlines, labels at rest) are drawn once into
// one opaque layer, which each frame copies without blending. Only where something changed
// (a dragged piece, electrons, the sky, a lit lamp) is the picture drawn again, from the
// bottom, clipped to those places. The layer is drawn again when something in it changes, or
// the target's size does; a picture it gives is the picture drawn directly, pixel for pixel.
class FrameLayer {
  public:
    explicit FrameLayer(SDL_Renderer* renderer);
    ~FrameLayer();
    FrameLayer(const FrameLayer&) = delete;
    FrameLayer& operator=(const FrameLayer&) = delete;

    // Starts a frame of `width` × `height` pixels on a clear colour.
    void begin(SDL_Color clear, int width, int height);
    // The texture as it is tinted now.
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double angle,
              const SDL_FPoint* pivot, SDL_RendererFlip flip);
    // A rectangle in `color`, blended.
    void fill(const SDL_FRect& rect, SDL_Color color);
    // Draws the recorded frame.
    void finish();
    // Off: every frame is drawn directly, as the picture a layered one is compared with.
    void enable(bool on) { enabled_ = on; }
    // Whether the last frame was drawn over the layer.
    bool layered() const { return layered_; }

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
        // What drawing it costs wherever it is clipped, in pixels: a draw that the renderer
        // turns or scales as a whole before it clips (a turned picture, or a scaled one reaching
        // past the target) costs all of its pixels again in every changed place it reaches.
        long wholeCost;
        int steadyFrames;
        bool inLayer;
        int layerRank;  // its place among the layer's draws
        bool sameAs(const Draw& other) const;
    };
    void matchLastFrame();
    bool layerStillHolds() const;
    void drawLayer();
    bool collectChanges();
    void joinOverlappingChanges();
    long redrawCost() const;
    long directCost() const;
    long costIn(const Draw& draw, const SDL_Rect& place) const;
    void redrawChanges();
    void replay(const Draw& draw) const;
    void drawAll() const;

    SDL_Renderer* renderer_;
    bool enabled_ = true;
    bool layered_ = false;
    SDL_Color clear_{};
    SDL_Color layerClear_{};
    int width_ = 0;
    int height_ = 0;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    int framesSinceLayer_ = 0;
    bool layerLost_ = false;       // something the layer holds changed, went, or moved in the order
    std::vector<Draw> draws_;      // this frame's, in drawing order
    std::vector<Draw> lastDraws_;  // the last frame's
    std::vector<std::size_t> order_;
    std::vector<std::size_t> lastOrder_;  // by texture and use
    std::vector<SDL_Rect> changed_;
};

}  // namespace tam
