#include "backend/sdl/WindowBackend.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "backend/sdl/RendererChoice.h"
#include "backend/sdl/SdlPlatformActions.h"
#include "backend/sdl/XvfbDisplay.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/media/Sprite.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/session/Engine.h"
#include "game/effects/FPSDisplay.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

// Moves its object with a finger that went down on its collider, as the game's drag manager
// does: the finger's pixel movement becomes a world movement.
class DragProbe : public Behaviour {
  public:
    TAM_COMPONENT(DragProbe)

    void OnEnable() override {
        TouchService& touch = Engine::current().touch();
        down_ =
            touch.FingerDown.subscribe([this](TouchService&, const FingerEvent& e) { grab(e); });
        drag_ = touch.Drag.subscribe([this](TouchService&, const FingerEvent& e) { follow(e); });
        up_ = touch.FingerUp.subscribe([this](TouchService&, const FingerEvent& e) {
            if (e.finger == finger_) {
                finger_ = -1;
            }
        });
    }
    void OnDisable() override {
        down_.reset();
        drag_.reset();
        up_.reset();
    }

  private:
    // Every probe hears of every finger, so each one asks what lies under the point and takes the
    // finger only when the collider found belongs to its own object.
    void grab(const FingerEvent& e) {
        const Vec3 world = Camera::main()->screenToWorld(e.position);
        const Collider2D* hit = Engine::current().physics().overlapPoint(world.xy());
        if (hit && &hit->object() == &object()) {
            finger_ = e.finger;
        }
    }
    // Adds the movement since the last event instead of placing the object at the finger, so a
    // piece gripped off its centre does not jump. Dividing by pixels per unit keeps the world
    // distance right at any window size: 50 pixels at 100 pixels per unit move it by 0.5.
    void follow(const FingerEvent& e) {
        if (e.finger == finger_) {
            const float ppu = Camera::main()->pixelsPerUnit();
            node().localPosition += Vec3(e.delta.x / ppu, e.delta.y / ppu, 0);
        }
    }

    // The finger that holds this object, or -1 for none, which no real finger's number equals.
    int finger_ = -1;
    Subscription down_;
    Subscription drag_;
    Subscription up_;
};

class WindowBackendTest : public ::testing::Test {
  protected:
    // This work is in SetUp and not in a constructor because GTEST_SKIP and ASSERT_TRUE return
    // from the function they stand in. After either one fires here, the test body does not run.
    void SetUp() override {
        std::string why;
        if (!XvfbDisplay::ensure(why)) {
            GTEST_SKIP() << "no virtual display for the window tests: " << why;
        }
        auto scene = std::make_unique<Scene>("Test", 0);
        SceneObject& eye = scene->create("Main Camera");
        eye.setTag("MainCamera");
        eye.node().localPosition = {0, 0, -10};
        eye.addComponent<Camera>().background = {0, 0, 0, 1};
        first_ = &addPiece(*scene, "battery", {-2, 0, 0});
        second_ = &addPiece(*scene, "bulb", {2, 0, 0});
        engine_.setScene(std::move(scene));
        std::string error;
        window_ = WindowBackend::open(engine_, {}, error);
        ASSERT_TRUE(window_) << error;
        frames(2);
    }

    // The box is one unit wide around the piece. At x -2 and 2 the two pieces leave three units
    // between them, so a press on one cannot hit the other.
    static SceneObject& addPiece(Scene& scene, const char* name, Vec3 at) {
        SceneObject& piece = scene.create(name);
        piece.node().localPosition = at;
        piece.addComponent<BoxCollider2D>().size = {1, 1};
        piece.addComponent<DragProbe>();
        return piece;
    }

    // Each frame advances the engine by a fixed 1/60 s, however long it really takes.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.frame(1.0f / 60);
        }
    }
    // Where a world point is in window coordinates (top-left origin).
    SDL_FPoint windowPoint(Vec2 world) const {
        const Vec2 p = Camera::main()->worldToScreen(Vec3(world));
        return {p.x, engine_.screenSize().y - p.y};
    }
    // The pointer moves for real (the X server reports it); presses are made up, as a test
    // cannot press a virtual display's button.
    void pushMouse(Uint32 type, Vec2 world) {
        const SDL_FPoint p = windowPoint(world);
        if (type == SDL_MOUSEMOTION) {
            // Warping moves the real pointer, and the matching motion event comes from the window
            // system. No event is pushed here, or the movement would be reported twice.
            SDL_WarpMouseInWindow(window_->window(), static_cast<int>(p.x), static_cast<int>(p.y));
            return;
        }
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        // SDL copies the event into its queue, so the local variable may go out of scope.
        SDL_PushEvent(&e);
    }
    // The pointer is moved first and given a frame of its own. Otherwise its motion could arrive
    // after the press and drag the piece.
    void pressMouse(Vec2 world) {
        pushMouse(SDL_MOUSEMOTION, world);
        frames(1);
        pushMouse(SDL_MOUSEBUTTONDOWN, world);
        frames(1);
    }
    // SDL gives touch positions as fractions of the window, so the point is divided by the current
    // screen size. After a resize, the same world point therefore yields coordinates that suit the
    // new window.
    void pushFinger(Uint32 type, SDL_FingerID id, Vec2 world) {
        const SDL_FPoint p = windowPoint(world);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / engine_.screenSize().x;
        e.tfinger.y = p.y / engine_.screenSize().y;
        SDL_PushEvent(&e);
    }
    void pushKey(SDL_Keycode code, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    }
    // Moves finger `id` (or the mouse, for -1) from `from` to `to` in steps, a frame each.
    void moveAlong(SDL_FingerID id, Vec2 from, Vec2 to, int steps = 5) {
        // Starts at 1 because the finger is already at `from`, and the last step has k = 1 and so
        // ends exactly on `to`. From x -2 to 1 in five steps, the stops are -1.4, -0.8, -0.2, 0.4
        // and 1.
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            const Vec2 at = from + (to - from) * k;
            if (id < 0) {
                pushMouse(SDL_MOUSEMOTION, at);
            } else {
                pushFinger(SDL_FINGERMOTION, id, at);
            }
            frames(1);
        }
    }
    // Runs frames until the window has taken the size the system gave it: at least 0.3 s, and
    // until the size has held for 0.2 s (two seconds at most, for a slow machine).
    void settle() {
        Vec2 last = engine_.screenSize();
        for (int steady = 0, i = 0; (i < 30 || steady < 20) && i < 200; ++i) {
            SDL_Delay(10);
            frames(1);
            // Any change of size starts the count again. If the last change shows in the pass with
            // i = 25, the next twenty passes are steady and the loop ends at i = 46.
            steady = engine_.screenSize() == last ? steady + 1 : 0;
            last = engine_.screenSize();
        }
    }
    // The tolerance leaves room for mouse positions, which are cut to whole pixels on the way.
    static void expectAt(const SceneObject& piece, Vec2 where) {
        EXPECT_NEAR(piece.node().position().x, where.x, 0.05f) << piece.name();
        EXPECT_NEAR(piece.node().position().y, where.y, 0.05f) << piece.name();
    }

    Engine engine_;
    // Declared after the engine so that the window, which was opened on it, is destroyed first.
    std::unique_ptr<WindowBackend> window_;
    SceneObject* first_ = nullptr;
    SceneObject* second_ = nullptr;
};

TEST_F(WindowBackendTest, WindowOpensAtItsSizeAndPresentsEveryFrame) {
    const SDL_Point size = window_->pixelSize();
    EXPECT_EQ(size.x, 1024);
    EXPECT_EQ(size.y, 768);
    EXPECT_EQ(engine_.screenSize(), (Vec2{1024, 768}));
    const auto before = window_->framesPresented();
    frames(3);
    // Each engine frame has to present exactly one picture.
    EXPECT_EQ(window_->framesPresented(), before + 3);
}

// Without a graphics card OpenGL is a software one: the window draws in software on its own;
// asked for by name, each renderer is the one drawing.
TEST_F(WindowBackendTest, TheRendererIsTheOneTheMachineOrThePlayerChose) {
    const auto drawing = [this] {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(window_->window()), &info);
        return std::string(info.name ? info.name : "");
    };
    const bool software =
        RendererChoice::decide(RendererKind::Automatic, RendererChoice::look()).software;
    EXPECT_EQ(drawing(), software ? "software" : "opengl");
    for (const auto& [asked, name] :
         {std::pair{RendererKind::Gl, "opengl"}, {RendererKind::Software, "software"}}) {
        window_.reset();
        std::string error;
        WindowOptions options;
        options.renderer = asked;
        window_ = WindowBackend::open(engine_, options, error);
        ASSERT_TRUE(window_) << error;
        frames(1);
        EXPECT_EQ(drawing(), name);
    }
    EXPECT_FALSE(window_->vsync()) << "software presents at once, so the frame pacer keeps time";
}

// The window starts without the Compose table, but what programs started from the game
// inherit is the user's environment as it was.
TEST_F(WindowBackendTest, TheComposeTableIsLeftAsTheUserHadIt) {
    const char* before = std::getenv("XCOMPOSEFILE");
    const std::string saved = before ? before : "";
    for (const char* users : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
        window_.reset();
        if (users) {
            ::setenv("XCOMPOSEFILE", users, 1);
        } else {
            ::unsetenv("XCOMPOSEFILE");
        }
        std::string error;
        window_ = WindowBackend::open(engine_, {}, error);
        ASSERT_TRUE(window_) << error;
        const char* after = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(std::string(after ? after : "none"), std::string(users ? users : "none"));
    }
    if (before) {
        ::setenv("XCOMPOSEFILE", saved.c_str(), 1);
    } else {
        ::unsetenv("XCOMPOSEFILE");
    }
}

TEST_F(WindowBackendTest, ScreenshotOfTheWindowIsWritten) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("tamborel-window-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(window_->screenshot(file));
    SDL_Surface* picture = IMG_Load(file.c_str());
    // Stops here if the file cannot be loaded, as the next lines read through the pointer.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1024);
    EXPECT_EQ(picture->h, 768);
    SDL_FreeSurface(picture);
    std::filesystem::remove(file);
}

// A picture of 64 one-pixel stripes, black and white, as an SVG 64 units wide.
std::string stripes() {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
        "viewBox=\"0 0 64 64\"><rect width=\"64\" height=\"64\" fill=\"#FFFFFF\"/>";
    for (int x = 0; x < 64; x += 2) {
        svg += "<rect x=\"" + std::to_string(x) + "\" width=\"1\" height=\"64\" fill=\"#000000\"/>";
    }
    return svg + "</svg>";
}

// A high-DPI display gives the window twice as many pixels as its own coordinates: here the
// renderer draws into a target twice the window's size, which is then the size it reports.
// The stripes, 64 px wide at that density, are rasterised at it, one pixel each, not drawn at
// the window's size and blown up into grey; and a press at the window's coordinates of a piece
// takes that piece and drags it with the mouse.
TEST_F(WindowBackendTest, OnAHighDpiDisplayPicturesAreDrawnAtItsPixelsAndPressesLandOnThem) {
    const testing::TempFolder assets("tamborel-hidpi");
    assets.write("images/stripes.svg", stripes());
    engine_.resources().setAssetsDir(assets.path().string());
    SDL_Renderer* renderer = SDL_GetRenderer(window_->window());
    SDL_Texture* dense =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 2048, 1536);
    ASSERT_NE(dense, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(renderer, dense), 0) << SDL_GetError();
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&resized);
    frames(1);
    ASSERT_EQ(engine_.screenSize(), (Vec2{2048, 1536}));

    // 64 px at 2048 x 1536, where the camera shows 10 units high: 153.6 px a unit.
    SceneObject& picture = engine_.scene()->create("stripes");
    picture.node().localPosition = {0, 2, 0};
    picture.addComponent<Sprite>().image = "stripes";
    picture.getComponent<Sprite>()->size = {64 / 153.6f, 64 / 153.6f};
    frames(10);  // a new size is rasterised once it has settled
    const std::string file = assets.file("dense.png");
    ASSERT_TRUE(window_->screenshot(file));
    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(read);
    ASSERT_EQ(shot->w, 2048);
    const Vec2 centre = Camera::main()->worldToScreen({0, 2, 0});
    const int left = static_cast<int>(std::lround(centre.x)) - 32;
    const int top = shot->h - static_cast<int>(std::lround(centre.y)) - 32;
    int sharp = 0;
    for (int y = top + 8; y < top + 56; ++y) {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        for (int x = left + 8; x < left + 56; ++x) {
            const int grey = row[3 * x];
            sharp += grey < 48 || grey > 207 ? 1 : 0;
        }
    }
    SDL_FreeSurface(shot);
    EXPECT_GT(sharp, 48 * 48 * 9 / 10) << "the stripes were not drawn at the display's pixels";

    // The battery at (-2, 0) is at half its pixel position in the window's coordinates.
    const auto mouse = [this](Uint32 type, Vec2 world) {
        const SDL_FPoint p = windowPoint(world);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(p.x / 2);
            e.motion.y = static_cast<int>(p.y / 2);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(p.x / 2);
            e.button.y = static_cast<int>(p.y / 2);
        }
        SDL_PushEvent(&e);
        frames(1);
    };
    mouse(SDL_MOUSEBUTTONDOWN, {-2, 0});
    for (int i = 1; i <= 5; ++i) {
        mouse(SDL_MOUSEMOTION,
              {-2.0f + 0.6f * static_cast<float>(i), 0.4f * static_cast<float>(i)});
    }
    mouse(SDL_MOUSEBUTTONUP, {1, 2});
    expectAt(*first_, {1, 2});
    expectAt(*second_, {2, 0});
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(dense);
}

TEST_F(WindowBackendTest, MouseDragsAPiece) {
    pressMouse({-2, 0});
    // The movement is (3, 2), which takes the piece from (-2, 0) to (1, 2). The other piece must
    // stay where it was.
    moveAlong(-1, {-2, 0}, {1, 2});
    pushMouse(SDL_MOUSEBUTTONUP, {1, 2});
    frames(1);
    expectAt(*first_, {1, 2});
    expectAt(*second_, {2, 0});
    EXPECT_TRUE(engine_.touch().fingersDown().empty());
}

TEST_F(WindowBackendTest, TwoFingersDragTwoPiecesAtOnce) {
    pushFinger(SDL_FINGERDOWN, 11, {-2, 0});
    pushFinger(SDL_FINGERDOWN, 12, {2, 0});
    frames(1);
    EXPECT_EQ(engine_.touch().fingersDown().size(), 2u);
    // Written out instead of calling moveAlong twice, so that both fingers move within the same
    // frame. One goes by (0, -3) and the other by (1, 3).
    for (int i = 1; i <= 5; ++i) {
        const float k = static_cast<float>(i) / 5;
        pushFinger(SDL_FINGERMOTION, 11, Vec2{-2, 0} + Vec2{0, -3} * k);
        pushFinger(SDL_FINGERMOTION, 12, Vec2{2, 0} + Vec2{1, 3} * k);
        frames(1);
    }
    pushFinger(SDL_FINGERUP, 11, {-2, -3});
    pushFinger(SDL_FINGERUP, 12, {3, 3});
    frames(1);
    expectAt(*first_, {-2, -3});
    expectAt(*second_, {3, 3});
}

TEST_F(WindowBackendTest, EscapeReachesTheEngineAsTheBackKey) {
    pushKey(SDLK_ESCAPE);
    frames(1);
    EXPECT_TRUE(engine_.input().getKeyDown(Key::Back));
}

// A finger keeps its drag when the window changes under it: the piece does not jump to where
// the finger's old position would be in the new window, and then follows the finger again.
// Touch fingers make this exact; the mouse goes through the same path.
TEST_F(WindowBackendTest, FullscreenToggleDuringADragLosesNothing) {
    pushFinger(SDL_FINGERDOWN, 5, {-2, 0});
    frames(1);
    moveAlong(5, {-2, 0}, {-1, 0});
    pushKey(SDLK_F11);
    // The window system applies the new size in its own time, so the checks wait for it.
    settle();
    EXPECT_TRUE(window_->fullscreen());
    EXPECT_EQ(engine_.screenSize(), (Vec2{1280, 1024}));
    EXPECT_EQ(engine_.touch().fingersDown().size(), 1u);
    pushFinger(SDL_FINGERMOTION, 5, {-1.5f, 0.5f});  // where the system now says it is
    frames(1);
    // The finger is now reported half a unit away from the piece in each direction. The first
    // report after a size change only sets a new starting point, so the piece stays at (-1, 0).
    expectAt(*first_, {-1, 0});
    moveAlong(5, {-1.5f, 0.5f}, {-0.5f, 1.5f});
    // From that starting point the finger moves by (1, 1), and the piece goes from (-1, 0) to (0,
    // 1), keeping its distance to the finger.
    expectAt(*first_, {0, 1});
    pushKey(SDLK_F11);
    settle();
    EXPECT_FALSE(window_->fullscreen());
    // Going back to the window needs the same report of the finger's place, and again the piece
    // must not move.
    pushFinger(SDL_FINGERMOTION, 5, {-0.5f, 1.5f});
    frames(1);
    expectAt(*first_, {0, 1});
    moveAlong(5, {-0.5f, 1.5f}, {0.5f, 1.5f});
    pushFinger(SDL_FINGERUP, 5, {0.5f, 1.5f});
    frames(1);
    expectAt(*first_, {1, 1});
    EXPECT_TRUE(engine_.touch().fingersDown().empty());
}

TEST_F(WindowBackendTest, ResizeToOnePixelAndBackDuringADragLosesNothing) {
    pushFinger(SDL_FINGERDOWN, 5, {-2, 0});
    frames(1);
    moveAlong(5, {-2, 0}, {-1, -1});
    SDL_SetWindowSize(window_->window(), 1, 1);
    settle();
    // The test accepts any width up to 16, as the system need not grant a window of a single
    // pixel.
    EXPECT_LE(engine_.screenSize().x, 16);
    SDL_SetWindowSize(window_->window(), 1024, 768);
    settle();
    EXPECT_EQ(engine_.screenSize(), (Vec2{1024, 768}));
    EXPECT_EQ(engine_.touch().fingersDown().size(), 1u);
    // The finger is reported where it was before the resizing, so only the movement of (1, -1)
    // that follows may move the piece.
    pushFinger(SDL_FINGERMOTION, 5, {-1, -1});
    frames(1);
    moveAlong(5, {-1, -1}, {0, -2});
    pushFinger(SDL_FINGERUP, 5, {0, -2});
    frames(1);
    expectAt(*first_, {0, -2});
}

// The window's F3 reaches the scene's frame-time display, which the game's GUI pass draws.
TEST_F(WindowBackendTest, F3ShowsTheFrameTimeDisplay) {
    FPSDisplay& display = engine_.scene()->create("fps").addComponent<FPSDisplay>();
    pushKey(SDLK_F3);
    for (int i = 0; i < 40; ++i) {
        SDL_Delay(15);
        frames(1);
    }
    EXPECT_TRUE(FPSDisplay::Shown());
    ASSERT_EQ(engine_.gui().commandCount(), 1u);
    EXPECT_EQ(engine_.gui().commands()[0].text, display.text());
    EXPECT_NE(std::string(display.text()).find(" ms ("), std::string::npos);
}

TEST_F(WindowBackendTest, TextGoesToTheClipboard) {
    SdlPlatformActions actions;
    EXPECT_TRUE(actions.copyToClipboard("Tamborel: circuits for children"));
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Tamborel: circuits for children");
    // The text returned by SDL belongs to the caller and has to be released with SDL_free.
    SDL_free(text);
}

// Does not use the fixture, which would already have opened a window.
TEST(WindowWithoutDisplayTest, OpeningFailsWithAReason) {
    const char* display = std::getenv("DISPLAY");
    // The value is copied because the pointer from getenv may no longer be valid once the
    // environment changes. It is put back at the end for tests that run later in this process.
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    Engine engine;
    std::string error;
    EXPECT_FALSE(WindowBackend::open(engine, {}, error));
    EXPECT_FALSE(error.empty());
    if (!saved.empty()) {
        ::setenv("DISPLAY", saved.c_str(), 1);
    }
}

}  // namespace
}  // namespace tam
