// Every text on the screens a child sees can be read: measured on screenshots, the label's
// colour against the pixels drawn around its letters meets WCAG AA (4.5 : 1, or 3 : 1 for text
// set at 24 px or more at 1024 x 768), on several frames of the moving sky.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "play/GameState.h"
#include "play/PlayRun.h"

namespace tam {
namespace {

using testing::GameState;
using testing::PlayRun;
using Json = GameState::Json;

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A screenshot as RGB bytes, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::array<Uint8, 3>> pixels;
    const std::array<Uint8, 3>& at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

// One mark for each pixel of a box, counted from its top-left corner.
struct Marks {
    int width = 0;
    std::vector<bool> marked;
    Marks(int w, int h) : width(w), marked(static_cast<std::size_t>(w * h), false) {}
    std::vector<bool>::reference at(int x, int y) {
        return marked[static_cast<std::size_t>(y * width + x)];
    }
    bool at(int x, int y) const { return marked[static_cast<std::size_t>(y * width + x)]; }
};

Picture load(const std::string& file) {
    Picture picture;
    SDL_Surface* read = IMG_Load(file.c_str());
    if (!read) {
        return picture;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(read);
    picture.width = rgb->w;
    picture.height = rgb->h;
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
        for (int x = 0; x < rgb->w; ++x) {
            picture.pixels.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
        }
    }
    SDL_FreeSurface(rgb);
    return picture;
}

// Marks every pixel of the box within `reach` of a pixel where `isLetter` holds.
template <class IsLetter>
Marks nearLetters(int left, int top, int width, int height, int reach, IsLetter isLetter) {
    Marks near(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isLetter(left + x, top + y)) {
                continue;
            }
            for (int ny = std::max(0, y - reach); ny <= std::min(height - 1, y + reach); ++ny) {
                for (int nx = std::max(0, x - reach); nx <= std::min(width - 1, x + reach); ++nx) {
                    near.at(nx, ny) = true;
                }
            }
        }
    }
    return near;
}

// The worst contrast of a label's colour with what is drawn right around its letters: the
// pixels 4 to 8 px from the nearest pixel of the text's own colour (the blended edges of the
// letters left out), taking the worst but one in fifty so that a lone flake of snow or the thin
// outline of a passing cloud does not decide. Negative when no letter is drawn in its box.
double worstContrast(const Picture& picture, const Json& label) {
    const Json& rect = label["screenRect"];
    const Json& colour = GameState::componentOf(label, "UiText")["color"];
    const std::array<double, 3> text{colour[0].get<double>(), colour[1].get<double>(),
                                     colour[2].get<double>()};
    constexpr int kEdge = 3;
    constexpr int kAround = 8;
    const int left = std::max(0, static_cast<int>(rect[0].get<double>()) - kAround);
    const int right = std::min(picture.width, static_cast<int>(rect[2].get<double>()) + kAround);
    const int top = std::max(0, picture.height - static_cast<int>(rect[3].get<double>()) - kAround);
    const int bottom = std::min(picture.height,
                                picture.height - static_cast<int>(rect[1].get<double>()) + kAround);
    const auto isLetter = [&](int x, int y) {
        const auto& p = picture.at(x, y);
        double distance = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            distance += std::abs(p[c] / 255.0 - text[c]);
        }
        return distance < 0.12;
    };
    const int width = right - left;
    const int height = bottom - top;
    const auto edge = nearLetters(left, top, width, height, kEdge, isLetter);
    const auto around = nearLetters(left, top, width, height, kAround, isLetter);
    const double textLuminance = luminance(text[0], text[1], text[2]);
    std::vector<double> contrasts;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (around.at(x, y) && !edge.at(x, y)) {
                const auto& p = picture.at(left + x, top + y);
                contrasts.push_back(
                    contrast(textLuminance, luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0)));
            }
        }
    }
    if (contrasts.empty()) {
        return -1;
    }
    std::sort(contrasts.begin(), contrasts.end());
    return contrasts[contrasts.size() / 50];
}

struct Shot {
    std::string name;
    std::string script;  // the lines before the picture
};

TEST(TextContrast, EveryLabelOfTheMenuTheLevelAndItsFormsMeetsAaOnEveryFrame) {
    PlayRun run;
    std::string script;
    const std::vector<Shot> shots = {
        {"menu0", "wait 5\n"},
        {"menu1", "wait 97\n"},
        {"menu2", "wait 211\n"},
        {"chooser", "click /MainMenu/levels\nwait 30\n"},
        {"level", "load Scene1\nwait 30\n"},
        {"pause", "key Escape\nwait 30\n"},
        {"settings", "click \"/4 - Infrastructure/ui/Forms/pauseForm/settings\"\nwait 30\n"},
    };
    for (const Shot& shot : shots) {
        script += shot.script + "screenshot " + shot.name + ".png\ndump " + shot.name + ".json\n";
    }
    ASSERT_TRUE(run.playScene("MainMenu", run.write("contrast.txt", script))) << run.output();

    int measured = 0;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        const Picture picture = load(run.folder(shot.name + ".png"));
        ASSERT_GT(picture.width, 0) << run.output();
        const GameState state(run.dump(shot.name + ".json"));
        for (const Json& object : state.objects()) {
            const Json& text = GameState::componentOf(object, "UiText");
            if (!text.is_object() || !GameState::activeOf(object) ||
                text["text"].get<std::string>().empty() || text["color"][3] == 0) {
                continue;
            }
            const double worst = worstContrast(picture, object);
            if (worst < 0) {
                continue;  // blinked off in this frame
            }
            ++measured;
            // The size the text is set at on this 1024 x 768 screen, the canvas's scale included.
            const Json& rect = object["screenRect"];
            const double shown = text["fontSize"].get<double>() *
                                 (rect[3].get<double>() - rect[1].get<double>()) /
                                 text["size"][1].get<double>();
            const double needed = shown >= 24 ? 3.0 : 4.5;
            EXPECT_GE(worst, needed) << object["path"] << " \"" << text["text"] << "\"";
        }
    }
    EXPECT_GE(measured, 20) << "too few labels were found on the pictures";
}

}  // namespace
}  // namespace tam
