// One software-rendered 1024×768 frame offscreen: 60 sprites of the game's art (none, a third
// or all of them turned), 10 world texts and a screen canvas with buttons, drawn by the game's
// renderer and by a bare SDL2 loop that copies the same pictures and texts with the same
// software renderer. Target: the game's median within 1.3× the bare one's, and no heap
// allocation per frame once warm.
//
// The two are measured in turns within one run (game, bare, bare, game, ...), so that a machine
// that slows down or speeds up during the run weighs on both alike. Before timing, the two
// pictures are compared pixel by pixel: a floor that draws something else (texts of another
// size, pictures elsewhere) would make the comparison meaningless, and stops the benchmark.
//
// And level 1 as the game runs it, a frame stepped and drawn with its animated sky on against
// the same with it off: at most 1.2 times.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "InterleavedMain.h"
#include "LevelSky.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/OffscreenTarget.h"
#include "backend/sdl/SdlLibraries.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/AllocationCounter.h"

namespace {

using tam::Vec2;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kPixelsPerUnit = kHeight / 10.0f;  // orthographic size 5

struct SpritePlacement {
    std::string image;
    Vec2 at;
    Vec2 size;
    float angle;
};
struct TextPlacement {
    std::string text;
    Vec2 at;
};
struct ButtonPlacement {
    std::string image;
    std::string label;
    Vec2 at;  // canvas units from the centre
};

constexpr float kCharacterSize = 0.45f;
constexpr int kButtonFont = 22;
const Vec2 kButtonSize{140, 70};

// 60 pieces in a 10×6 grid over the board, `turned` of them at an angle.
std::vector<SpritePlacement> sprites(int turned) {
    const char* images[] = {"battery", "bulb_on", "buzzer", "led_on", "resistor", "switch_base"};
    std::vector<SpritePlacement> placements;
    for (int i = 0; i < 60; ++i) {
        const float x = -5.85f + 1.3f * static_cast<float>(i % 10);
        const float y = -3.5f + 1.4f * static_cast<float>(i / 10);
        const bool turn = i * turned / 60 != (i + 1) * turned / 60;
        placements.push_back({images[i % 6],
                              {x, y},
                              {1.2f, 0.9f},
                              turn ? 15.0f + 5.0f * static_cast<float>(i % 7) : 0});
    }
    return placements;
}

std::vector<TextPlacement> texts() {
    std::vector<TextPlacement> placements;
    for (int i = 0; i < 10; ++i) {
        placements.push_back({"V = V" + std::to_string(i + 1) + "+V2",
                              {-5.0f + 2.5f * static_cast<float>(i % 5), i < 5 ? 4.3f : -4.3f}});
    }
    return placements;
}

std::vector<ButtonPlacement> buttons() {
    return {{"icon_home", "Home", {-420, 320}},
            {"icon_prev", "Back", {-260, 320}},
            {"icon_next", "Next", {260, 320}},
            {"icon_pause", "Pause", {420, 320}}};
}

std::string assets() {
    return TAMBOREL_ASSETS_DIR;
}

// The scene as the game builds it from its files.
std::unique_ptr<tam::Scene> gameScene(int turned) {
    auto scene = std::make_unique<tam::Scene>("Bench", 0);
    tam::SceneObject& eye = scene->create("Main Camera");
    eye.setTag("MainCamera");
    eye.node().localPosition = {0, 0, -10};
    eye.addComponent<tam::Camera>();
    for (const SpritePlacement& placed : sprites(turned)) {
        tam::SceneObject& piece = scene->create(placed.image);
        piece.node().localPosition = {placed.at.x, placed.at.y, 0};
        piece.node().localRotation = {0, 0, placed.angle};
        tam::Sprite& sprite = piece.addComponent<tam::Sprite>();
        sprite.image = placed.image;
        sprite.size = placed.size;
    }
    for (const TextPlacement& placed : texts()) {
        tam::SceneObject& label = scene->create("label");
        label.node().localPosition = {placed.at.x, placed.at.y, 0};
        tam::Text3D& text = label.addComponent<tam::Text3D>();
        text.text = placed.text;
        text.characterSize = kCharacterSize;
    }
    tam::SceneObject& ui = scene->create("UI");
    ui.addComponent<tam::Canvas>();
    ui.addComponent<tam::CanvasScaler>();
    for (const ButtonPlacement& placed : buttons()) {
        tam::SceneObject& button = ui.createChild(placed.label);
        button.node().localPosition = {placed.at.x, placed.at.y, 0};
        tam::UiImage& image = button.addComponent<tam::UiImage>();
        image.image = placed.image;
        image.size = kButtonSize;
        tam::UiText& text = button.addComponent<tam::UiText>();
        text.text = placed.label;
        text.fontSize = kButtonFont;
        text.size = kButtonSize;
        button.addComponent<tam::Button>().size = kButtonSize;
    }
    return scene;
}

// What a bare SDL2 program does for the same picture: textures made once at their drawn size,
// then each frame a clear and one copy per picture and text.
class BareFrame {
  public:
    BareFrame(SDL_Renderer* renderer, int turned) : renderer_(renderer) {
        font_ = openFont();
        // Read before any text changes the font's size.
        lineHeightPerPoint_ = static_cast<float>(TTF_FontHeight(font_)) / kOpenedPoints;
        for (const SpritePlacement& placed : sprites(turned)) {
            const float w = placed.size.x * kPixelsPerUnit;
            const float h = placed.size.y * kPixelsPerUnit;
            const Vec2 c = toPixels(placed.at);
            add(picture(placed.image, w, h), {c.x - w / 2, c.y - h / 2, w, h}, -placed.angle);
        }
        for (const TextPlacement& placed : texts()) {
            SDL_Texture* label = text(placed.text, textPoints());
            int w = 0;
            int h = 0;
            SDL_QueryTexture(label, nullptr, nullptr, &w, &h);
            const Vec2 c = toPixels(placed.at);
            add(label,
                {std::round(c.x - float(w) / 2), std::round(c.y - float(h) / 2), float(w),
                 float(h)},
                0);
        }
        for (const ButtonPlacement& placed : buttons()) {
            const Vec2 c{kWidth / 2 + placed.at.x, kHeight / 2 - placed.at.y};
            const SDL_FRect box{c.x - kButtonSize.x / 2, c.y - kButtonSize.y / 2, kButtonSize.x,
                                kButtonSize.y};
            add(picture(placed.image, box.w, box.h), box, 0);
            SDL_Texture* label = text(placed.label, kButtonFont);
            int w = 0;
            int h = 0;
            SDL_QueryTexture(label, nullptr, nullptr, &w, &h);
            add(label,
                {std::round(c.x - float(w) / 2), std::round(c.y - float(h) / 2), float(w),
                 float(h)},
                0);
        }
    }
    ~BareFrame() {
        for (const Draw& d : draws_) {
            SDL_DestroyTexture(d.texture);
        }
        TTF_CloseFont(font_);
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 140, 204, 242, 255);
        SDL_RenderClear(renderer_);
        for (const Draw& d : draws_) {
            if (d.angle == 0) {
                SDL_RenderCopyF(renderer_, d.texture, nullptr, &d.target);
            } else {
                SDL_RenderCopyExF(renderer_, d.texture, nullptr, &d.target, d.angle, nullptr,
                                  SDL_FLIP_NONE);
            }
        }
        SDL_RenderFlush(renderer_);
    }

  private:
    struct Draw {
        SDL_Texture* texture;
        SDL_FRect target;
        double angle;
    };
    static Vec2 toPixels(Vec2 world) {
        return {kWidth / 2 + world.x * kPixelsPerUnit, kHeight / 2 - world.y * kPixelsPerUnit};
    }
    static TTF_Font* openFont() {
        return TTF_OpenFont(tam::FontLibrary::candidates(assets()).front().c_str(), kOpenedPoints);
    }
    int textPoints() const {
        return static_cast<int>(std::lround(kCharacterSize * kPixelsPerUnit / lineHeightPerPoint_));
    }
    void add(SDL_Texture* texture, SDL_FRect target, double angle) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        draws_.push_back({texture, target, angle});
    }
    SDL_Texture* picture(const std::string& name, float w, float h) {
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(
            SDL_RWFromFile((assets() + "/images/" + name + ".svg").c_str(), "rb"),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        return texture;
    }
    SDL_Texture* text(const std::string& words, int points) {
        TTF_SetFontSize(font_, points);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font_, words.c_str(), SDL_Color{26, 26, 51, 255}, 0);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        return texture;
    }

    static constexpr int kOpenedPoints = 100;

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    float lineHeightPerPoint_ = 1;
    std::vector<Draw> draws_;
};

// The bare program's drawing surface and renderer.
class BareTarget {
  public:
    explicit BareTarget(int turned)
        : surface_(
              SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          frame_(std::make_unique<BareFrame>(renderer_, turned)) {}
    ~BareTarget() {
        frame_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BareTarget(const BareTarget&) = delete;
    BareTarget& operator=(const BareTarget&) = delete;

    void draw() { frame_->draw(); }
    tam::Color pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
        return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
    }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<BareFrame> frame_;
};

// Pixels of the two pictures that differ by more than a few levels in any channel: edges of
// turned pictures and of text glyphs may round a little differently, nothing more.
constexpr float kLevels = 24.0f / 255.0f;
constexpr double kMostDiffering = 0.002;  // of all pixels

long countDiffering(const tam::OffscreenTarget& game, const BareTarget& bare) {
    long differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const tam::Color a = game.pixel(x, y);
            const tam::Color b = bare.pixel(x, y);
            if (std::abs(a.r - b.r) > kLevels || std::abs(a.g - b.g) > kLevels ||
                std::abs(a.b - b.b) > kLevels) {
                ++differing;
            }
        }
    }
    return differing;
}

template <class Draw>
double secondsOf(Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The game's frame is the benchmark's time; the bare frame's, drawn in turns with it, is a
// counter beside it, as is their ratio.
void renderBoth(benchmark::State& state) {
    tam::Log::setStderr(false);
    const int turned = static_cast<int>(state.range(0));
    tam::SdlLibraries libraries(0);
    tam::Engine engine;
    engine.resources().setAssetsDir(assets());
    engine.setScreenSize({kWidth, kHeight});
    engine.setScene(gameScene(turned));
    tam::OffscreenTarget game(kWidth, kHeight, engine.resources());
    BareTarget bare(turned);
    for (int warm = 0; warm < 20; ++warm) {
        game.render(engine);
        bare.draw();
    }
    const long differing = countDiffering(game, bare);
    state.counters["differing_pixels"] = static_cast<double>(differing);
    if (static_cast<double>(differing) > kMostDiffering * kWidth * kHeight) {
        state.SkipWithError("the bare frame does not draw the game's picture");
        return;
    }
    long long allocations = 0;
    const auto drawGame = [&] {
        const long long before = tam::testing::allocationCount();
        game.render(engine);
        allocations += tam::testing::allocationCount() - before;
    };
    const auto drawBare = [&] { bare.draw(); };
    double gameSeconds = 0;
    double bareSeconds = 0;
    bool gameFirst = true;
    for (auto _ : state) {
        const double b = gameFirst ? 0 : secondsOf(drawBare);
        const double g = secondsOf(drawGame);
        bareSeconds += b + (gameFirst ? secondsOf(drawBare) : 0);
        gameSeconds += g;
        state.SetIterationTime(g);
        gameFirst = !gameFirst;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] =
        benchmark::Counter(bareSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["game_per_bare"] = gameSeconds / bareSeconds;
}

void renderLevelSky(benchmark::State& state) {
    tam::SdlLibraries libraries(0);
    tam::Engine engine;
    engine.setScreenSize({kWidth, kHeight});
    if (!tam::bench::startLevelWithSky(engine, state.range(0) == 1)) {
        state.SkipWithError("the level did not start");
        return;
    }
    tam::OffscreenTarget target(kWidth, kHeight, engine.resources());
    for (int warm = 0; warm < 20; ++warm) {
        engine.frame(tam::bench::kFrameSeconds);
        target.render(engine);
    }
    const long long before = tam::testing::allocationCount();
    for (auto _ : state) {
        engine.frame(tam::bench::kFrameSeconds);
        target.render(engine);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(tam::testing::allocationCount() - before),
                           benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(renderLevelSky)
    ->Name("frame/level1/sky")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(renderBoth)
    ->Name("frame/turned")
    ->Arg(0)
    ->Arg(20)
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return tam::bench::runInterleaved(argc, argv);
}
