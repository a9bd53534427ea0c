/*
 * Runs the game's binary as a process of its own and judges it by exit status, output and the PNG
 * files it writes. The fixture puts a small game into a temporary folder, game() turns that folder
 * into options, windowed() adds the environment for the virtual display, and runGame() joins it
 * all into one command line. A test that calls windowed() has to look at skipped_ before the
 * status: where Xvfb cannot run, the game was not started and the Outcome is a default one.
 */
#include "backend/sdl/WindowRun.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "backend/sdl/XvfbDisplay.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace tam {
namespace {

using Outcome = testing::CommandOutcome;

// `environment` stands before the quoted binary, so it may be assignments such as DISPLAY=:1, an
// `env -u` command, or nothing. `arguments` goes in as it is, so callers put quotes around their
// paths.
Outcome runGame(const std::string& environment, const std::string& arguments) {
    return testing::runCommand(environment + " '" + std::string(TAMBOREL_BINARY) + "' " +
                               arguments);
}

// The size of a PNG, or 0×0 when it cannot be read.
SDL_Point pictureSize(const std::string& file) {
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) {
        return {0, 0};
    }
    const SDL_Point size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

// The mean difference of two pictures per colour channel, 0..255; -1 when they do not match
// in size.
double meanDifference(const std::string& a, const std::string& b) {
    // An unreadable picture also gives -1. SDL_FreeSurface accepts null, so the two calls at the
    // end need no check.
    SDL_Surface* first = IMG_Load(a.c_str());
    SDL_Surface* second = IMG_Load(b.c_str());
    double result = -1;
    if (first && second && first->w == second->w && first->h == second->h) {
        // Both go to one layout of four bytes per pixel, so that bytes at the same offset mean the
        // same channel whatever format the PNG had.
        SDL_Surface* x = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGB888, 0);
        SDL_Surface* y = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGB888, 0);
        double sum = 0;
        for (int row = 0; row < x->h; ++row) {
            // Rows are stepped by pitch, not by width times four, because a surface may pad its
            // rows.
            const auto* p = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
            const auto* q = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
            for (int i = 0; i < x->w * 4; ++i) {
                // The fourth byte of a pixel holds no colour, so it is left out here and the
                // division below counts three channels. Pictures that differ by 30 in one channel
                // of every pixel give 10.
                sum += (i % 4 == 3) ? 0 : std::abs(p[i] - q[i]);
            }
        }
        result = sum / (static_cast<double>(x->w) * x->h * 3);
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return result;
}

// A one-scene game of its own: a board, a turned piece, a text and a screen button.
class WindowRunTest : public ::testing::Test {
  protected:
    WindowRunTest() {
        // The scene listed here and the scene file written below must have the same name.
        folder_.write("assets/scenes/build.json", R"({ "scenes": ["MainMenu"] })");
        folder_.write("assets/images/board.svg",
                      svg("#2a9d8f", "<circle cx='50' cy='50' r='30' fill='#e9c46a'/>"));
        folder_.write(
            "assets/images/piece.svg",
            svg("#e76f51", "<rect x='20' y='40' width='60' height='20' fill='#264653'/>"));
        // With the camera at z -10, the board at z 5 lies 15 away and the piece at z 0 only 10, so
        // the overlap of the two also puts the drawing order into the picture.
        folder_.write("assets/scenes/MainMenu.json", R"({ "name": "MainMenu", "objects": [
            { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
            { "name": "board", "position": [0, 0, 5],
              "components": [ { "type": "Sprite", "image": "board", "size": [8, 8] } ] },
            { "name": "piece", "position": [-2, 1, 0], "rotation": [0, 0, 30],
              "components": [ { "type": "Sprite", "image": "piece", "size": [3, 1.5] } ] },
            { "name": "formula", "position": [0, -3, 0],
              "components": [ { "type": "Text3D", "text": "V = V1+V2", "characterSize": 0.8 } ] },
            { "name": "UI", "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
              "children": [ { "name": "next", "position": [380, 280, 0],
                "components": [ { "type": "UiImage", "color": [1, 0.8, 0, 1], "size": [120, 80] },
                                { "type": "UiText", "text": "Next", "size": [120, 80] },
                                { "type": "Button", "size": [120, 80] } ] } ] } ] })");
    }

    // `more` is drawn over the background because it comes later in the SVG.
    static std::string svg(const std::string& fill, const std::string& more) {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 "
               "100'><rect width='100' height='100' rx='12' fill='" +
               fill + "'/>" + more + "</svg>";
    }
    // Assets, data and cache all lie in the fixture's own folder, so tests do not meet each
    // other's files.
    std::string game(const std::string& more) const {
        return "--assets '" + folder_.file("assets") + "' --data-dir '" + folder_.file("data") +
               "' --cache-dir '" + folder_.file("cache") + "' " + more;
    }
    // Runs the game in a window on the virtual display.
    Outcome windowed(const std::string& more) {
        std::string why;
        // This has to come first: ensure() starts the display and sets DISPLAY, which getenv()
        // reads below. GTEST_SKIP only leaves the function it stands in, so the reason is kept for
        // the test body to skip with.
        if (!XvfbDisplay::ensure(why)) {
            skipped_ = why;
            return {};
        }
        // SDL's software renderer, as a school computer without a graphics card draws: the GL
        // driver of the virtual display is unloaded at exit and leaves what it held behind,
        // which would hide a leak of the game's own. What the system's libraries keep is
        // named in the suppression file; anything else the game leaks fails the run.
        return runGame(std::string("DISPLAY=") + std::getenv("DISPLAY") +
                           " SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
                           " LSAN_OPTIONS=suppressions=" TAMBOREL_TEST_DATA_DIR
                           "/lsan-system-libraries.supp",
                       game(more));
    }

    testing::TempFolder folder_{"tamborel-window-run"};
    // Why no window could be shown; empty when the game was run.
    std::string skipped_;
};

TEST_F(WindowRunTest, WithoutADisplayTheWindowIsAClearFailure) {
    // Both variables are removed, since the machine, or an earlier test through XvfbDisplay, may
    // have set them. No virtual display is needed, so this test has no skip.
    const Outcome run = runGame("env -u DISPLAY -u WAYLAND_DISPLAY", game("--frames 1"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST_F(WindowRunTest, WindowWritesItsLastFrameAtTheAskedSize) {
    const std::string shot = folder_.file("window.png");
    const Outcome run = windowed("--frames 3 --size 800x600 --screenshot '" + shot + "'");
    if (!skipped_.empty()) {
        GTEST_SKIP() << skipped_;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    const SDL_Point size = pictureSize(shot);
    // A missing or unreadable picture has size 0×0 and fails here too.
    EXPECT_EQ(size.x, 800);
    EXPECT_EQ(size.y, 600);
}

TEST_F(WindowRunTest, FullscreenFillsTheDisplay) {
    const std::string shot = folder_.file("full.png");
    const Outcome run = windowed("--fullscreen --frames 3 --screenshot '" + shot + "'");
    if (!skipped_.empty()) {
        GTEST_SKIP() << skipped_;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    const SDL_Point size = pictureSize(shot);
    // 1280x1024 is the screen that XvfbDisplay starts Xvfb with; the two have to change together.
    EXPECT_EQ(size.x, 1280);
    EXPECT_EQ(size.y, 1024);
}

TEST_F(WindowRunTest, HeadlessPictureIsWhatThePlayerSees) {
    const std::string window = folder_.file("window.png");
    const std::string headless = folder_.file("headless.png");
    // Neither run is given a size, so the comparison also needs both ways of running to choose the
    // same one.
    const Outcome shown = windowed("--frames 3 --screenshot '" + window + "'");
    if (!skipped_.empty()) {
        GTEST_SKIP() << skipped_;
    }
    ASSERT_EQ(shown.status, 0) << shown.output;
    const Outcome drawn =
        runGame("", game("--headless --frames 3 --screenshot '" + headless + "'"));
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    const double difference = meanDifference(window, headless);
    // Pictures that cannot be compared give -1, which would pass the upper limit below on its own.
    EXPECT_GE(difference, 0);
    // The limit is on the mean, so a small area may differ a lot: one channel value in 300 off by
    // the full 255 gives 0.85 and passes.
    EXPECT_LT(difference, 1.0) << "mean difference per channel, of 255";
}

TEST_F(WindowRunTest, HeadlessScriptAndOptionTakeScreenshots) {
    // The script takes its picture midway and the option takes another, so both ways are used in
    // one run.
    folder_.write("play.txt", "wait 2\nscreenshot " + folder_.file("early.png") + "\nwait 1\n");
    const std::string last = folder_.file("last.png");
    const Outcome run =
        runGame("", game("--headless --size 640x480 --script '" + folder_.file("play.txt") +
                         "' --screenshot '" + last + "'"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(pictureSize(last).x, 640);
    EXPECT_EQ(pictureSize(folder_.file("early.png")).y, 480);
}

TEST_F(WindowRunTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folders no/such were not made, so the file cannot be created, and the run must say so
    // instead of ending with status 0.
    const Outcome run =
        runGame("", game("--headless --screenshot '" + folder_.file("no/such/folder.png") + "'"));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write the screenshot"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tam
