// Every text on the screens a child sees can be read: measured on screenshots, the label's
// colour against the pixels drawn around its letters meets WCAG AA (4.5 : 1, or 3 : 1 for text
// set at 24 px or more at 1024 x 768), on several frames of the moving sky and with it off:
// the menu's and the forms' texts, and on every level's board the voltage labels, the switch
// numbers and the formula over the lit lamps.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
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

// Where a label's letters are drawn, in pixels from the picture's top left, and in what.
struct LabelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::array<double, 3> colour{};
    double alpha = 1;
    double shownPixels = 0;  // the height the text is set at
    // Whether pixels of the text's colour right beside the box count as its letters: a canvas
    // text's box is its layout, in which the picture round it may share its colour (a button's
    // cream ring); a world text's box is its line, and the ink outline of a piece beside it is
    // not part of it.
    bool lettersBesideBox = true;
};

// A canvas text fills its laid-out box.
LabelBox canvasLabel(const Picture& picture, const Json& object) {
    const Json& text = GameState::componentOf(object, "UiText");
    const Json& rect = object["screenRect"];
    const Json& colour = text["color"];
    LabelBox box;
    box.left = static_cast<int>(rect[0].get<double>());
    box.right = static_cast<int>(rect[2].get<double>());
    box.top = picture.height - static_cast<int>(rect[3].get<double>());
    box.bottom = picture.height - static_cast<int>(rect[1].get<double>());
    box.colour = {colour[0].get<double>(), colour[1].get<double>(), colour[2].get<double>()};
    box.alpha = colour[3].get<double>();
    box.shownPixels = text["fontSize"].get<double>() *
                      (rect[3].get<double>() - rect[1].get<double>()) /
                      text["size"][1].get<double>();
    return box;
}

// A world text is a line of `characterSize` units at its anchor, aligned there; its width is
// taken generously (three fifths of the line a letter), as the letters themselves are found by
// their colour.
LabelBox worldLabel(const Picture& picture, const Json& object, double pixelsPerUnit) {
    const Json& text = GameState::componentOf(object, "Text3D");
    const Json& colour = text["color"];
    const double line = text["characterSize"].get<double>() *
                        std::abs(object["scale"][1].get<double>()) * pixelsPerUnit;
    const double width = 0.6 * line * static_cast<double>(text["text"].get<std::string>().size());
    const double x = object["screen"][0].get<double>();
    const double y = picture.height - object["screen"][1].get<double>();
    const std::string align = text["alignment"];
    const double left = align == "left" ? x : align == "right" ? x - width : x - width / 2;
    LabelBox box;
    box.left = static_cast<int>(left);
    box.right = static_cast<int>(left + width);
    box.top = static_cast<int>(y - line / 2);
    box.bottom = static_cast<int>(y + line / 2);
    box.colour = {colour[0].get<double>(), colour[1].get<double>(), colour[2].get<double>()};
    box.alpha = colour[3].get<double>();
    box.shownPixels = line;
    box.lettersBesideBox = false;
    return box;
}

bool inside(const LabelBox& box, int x, int y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// The worst contrast of a label's colour with what is drawn right around its letters: the
// pixels 4 to 8 px from the nearest pixel of the text's own colour (the blended edges of the
// letters left out), taking the worst but one in fifty so that a lone flake of
// snow or the thin outline of a passing cloud does not decide. Letters of `others` set beside
// it in its colour (a "V" and its number) count as its own. Negative when no letter is drawn
// in its box.
double worstContrast(const Picture& picture, const LabelBox& label,
                     const std::vector<LabelBox>& others) {
    constexpr int kEdge = 3;
    constexpr int kAround = 8;
    const int left = std::max(0, label.left - kAround);
    const int right = std::min(picture.width, label.right + kAround);
    const int top = std::max(0, label.top - kAround);
    const int bottom = std::min(picture.height, label.bottom + kAround);
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0) {
        return -1;
    }
    // The index of a pixel of the searched rectangle, counted from its top left.
    const auto cell = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    std::vector<char> letter(static_cast<std::size_t>(width * height), 0);
    const auto searched = [&](int x, int y) {
        return label.lettersBesideBox || inside(label, x, y) ||
               std::any_of(others.begin(), others.end(), [&](const LabelBox& other) {
                   return other.colour == label.colour && inside(other, x, y);
               });
    };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!searched(x, y)) {
                continue;
            }
            const auto& p = picture.at(x, y);
            double distance = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                distance += std::abs(p[c] / 255.0 - label.colour[c]);
            }
            letter[cell(x - left, y - top)] = distance < 0.12;
        }
    }
    // The distance of every pixel of the box to the nearest letter pixel, in the larger of the
    // two axes, up to kAround + 1.
    std::vector<int> reach(letter.size(), kAround + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!letter[cell(x, y)]) {
                continue;
            }
            for (int ny = std::max(0, y - kAround); ny <= std::min(height - 1, y + kAround); ++ny) {
                for (int nx = std::max(0, x - kAround); nx <= std::min(width - 1, x + kAround);
                     ++nx) {
                    int& r = reach[cell(nx, ny)];
                    r = std::min(r, std::max(std::abs(nx - x), std::abs(ny - y)));
                }
            }
        }
    }
    const double textLuminance = luminance(label.colour[0], label.colour[1], label.colour[2]);
    std::vector<double> contrasts;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int r = reach[cell(x, y)];
            if (r > kEdge && r <= kAround) {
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

// A level played by its play script up to the moment its dump `moment` is taken (before the
// level's end form comes up), its other dumps left out.
Shot played(int level, const std::string& moment) {
    std::istringstream lines(testing::readScript("level" + std::to_string(level) + "_solve.txt"));
    std::string script = "load Scene" + std::to_string(level) + "\n";
    for (std::string line; std::getline(lines, line) && line != "dump " + moment + ".json";) {
        if (!line.starts_with("dump ")) {
            script += line + "\n";
        }
    }
    return {moment, script};
}

// The menu on three frames of its moving sky, the chooser, every level lit with its voltage
// labels, switch numbers and formula on the board, the workshop, every form of a level; then
// the same with the sky switched off and the normal difficulty's red level number.
std::vector<Shot> shots() {
    const std::string forms = "/4 - Infrastructure/ui/Forms/";
    const std::string panel = forms + "settingsForm/settingsPanel/";
    return {
        {"menu0", "wait 5\n"},
        {"menu1", "wait 97\n"},
        {"menu2", "wait 211\n"},
        {"chooser", "click /MainMenu/levels\nwait 30\n"},
        played(1, "level1_solved"),
        played(2, "level2_bright"),
        played(3, "level3_solved"),
        played(4, "level4_wire"),
        played(5, "level5_solved"),
        played(6, "level6_led_lit"),
        played(7, "level7_solved"),
        {"level8_start", "load Scene8\nseconds 1\n"},
        played(8, "level8_solved"),
        played(9, "level9_solved"),
        {"workshop", "load Workshop\nwait 30\n"},
        {"levelFinished", "load Scene3\nwait 3\nkey F\nseconds 1\n"},
        {"gameOver", "load Scene3\nwait 3\nkey O\nseconds 1\n"},
        {"gameFinished", "load Scene9\nwait 3\nkey G\nseconds 1\n"},
        {"pause", "load Scene1\nwait 30\nkey Escape\nwait 30\n"},
        {"settings", "click \"" + forms + "pauseForm/settings\"\nwait 30\n"},
        {"skyOff", "click \"" + panel + "Other/useParticles\"\nclick \"" + panel +
                       "Difficulty/normal\"\nwait 30\n"},
        {"skyOffLevel", "click \"" + panel + "BackButton\"\nwait 10\nkey Escape\nwait 30\n"},
        {"skyOffMenu", "load MainMenu\nwait 97\n"},
    };
}

// The board and its texts lie under the shade of an open form on purpose.
bool shaded(const GameState& state) {
    for (const Json& object : state.objects()) {
        if (object["name"] == "shade" && GameState::activeOf(object)) {
            return true;
        }
    }
    return false;
}

// Every text an object of the shot shows: its box, or nothing for one drawn invisible.
std::optional<LabelBox> labelOf(const Picture& picture, const Json& object, double pixelsPerUnit,
                                bool boardShaded) {
    if (!GameState::activeOf(object)) {
        return std::nullopt;
    }
    for (const char* type : {"UiText", "Text3D"}) {
        const Json& text = GameState::componentOf(object, type);
        if (!text.is_object() || text["enabled"] == false ||
            text["text"].get<std::string>().empty() || text["color"][3] == 0) {
            continue;
        }
        if (std::string(type) == "UiText") {
            return canvasLabel(picture, object);
        }
        if (!boardShaded) {
            return worldLabel(picture, object, pixelsPerUnit);
        }
    }
    return std::nullopt;
}

// One world unit in pixels, from the main camera's height in units.
double pixelsPerUnit(const GameState& state, const Picture& picture) {
    for (const Json& object : state.objects()) {
        const Json& camera = GameState::componentOf(object, "Camera");
        if (camera.is_object()) {
            return picture.height / (2 * camera["orthographicSize"].get<double>());
        }
    }
    return 0;
}

TEST(TextContrast, EveryLabelOfEveryScreenMeetsAaOnEveryFrameWithTheSkyOnAndOff) {
    PlayRun run;
    std::string script;
    const std::vector<Shot> list = shots();
    for (const Shot& shot : list) {
        script += shot.script + "screenshot " + shot.name + ".png\ndump " + shot.name + ".json\n";
    }
    ASSERT_TRUE(
        run.playScene("MainMenu", run.write("contrast.txt", script), "--test-keys --no-ads"))
        << run.output();

    int measured = 0;
    for (const Shot& shot : list) {
        SCOPED_TRACE(shot.name);
        const Picture picture = load(run.folder(shot.name + ".png"));
        ASSERT_GT(picture.width, 0) << run.output();
        const GameState state(run.dump(shot.name + ".json"));
        const double unit = pixelsPerUnit(state, picture);
        const bool boardShaded = shaded(state);
        std::vector<std::pair<const Json*, LabelBox>> labels;
        std::vector<LabelBox> boxes;
        for (const Json& object : state.objects()) {
            if (const std::optional<LabelBox> label = labelOf(picture, object, unit, boardShaded)) {
                labels.emplace_back(&object, *label);
                boxes.push_back(*label);
            }
        }
        for (const auto& [objectOf, label] : labels) {
            const Json& object = *objectOf;
            // Letters drawn see-through take the colours behind them and cannot be read.
            EXPECT_EQ(label.alpha, 1) << object["path"] << " is drawn see-through";
            const double worst = worstContrast(picture, label, boxes);
            if (worst < 0) {
                continue;  // blinked off in this frame
            }
            ++measured;
            const double needed = label.shownPixels >= 24 ? 3.0 : 4.5;
            EXPECT_GE(worst, needed) << object["path"] << " at " << label.shownPixels << " px";
        }
    }
    EXPECT_GE(measured, 20) << "too few labels were found on the pictures";
}

}  // namespace
}  // namespace tam
