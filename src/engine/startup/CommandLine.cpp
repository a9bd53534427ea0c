/*
 * Turns the program's arguments into an Options value, or into one line saying what is wrong with
 * them. A single table describes the options: parse() looks each flag up there and runs the
 * entry's apply function, which checks the value and stores it through a pointer to a field of
 * Options, while usage() prints the same table as the help text. The small functions before the
 * table make those apply functions, one for each kind of field. Parsing stops at the first error,
 * and the fields set before it stay set.
 */
#include "engine/startup/CommandLine.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace tam {
namespace {

// Reads an option's value into the options; returns what is wrong with it, or nothing.
using Apply = std::function<std::string(Options&, std::string_view value)>;

// Whether value is empty decides more than the help text: parse() refuses a value for such an
// option and demands one for the others.
struct OptionSpec {
    std::string_view flag;
    std::string_view value;  // what the help calls the value; empty for a switch
    std::string_view help;
    Apply apply;
};

// The value is ignored because parse() has already refused one for a switch.
Apply on(bool Options::*field) {
    return [field](Options& o, std::string_view) {
        o.*field = true;
        return std::string();
    };
}

// Copies the value, since the view points into the argument list, which may be gone once the
// options are used.
Apply text(std::string Options::*field) {
    return [field](Options& o, std::string_view value) {
        o.*field = std::string(value);
        return std::string();
    };
}

// Accepts only digits that fill the whole text and fit an int. "12" gives 12; "12a" stops before
// its end, "-3" is below zero, and an empty or too large number sets fault, so these give nothing.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Zero is a valid count here and fills the optional, so "--level 0" differs from giving no level
// at all.
template <class Field>
Apply count(Field Options::*field) {
    return [field](Options& o, std::string_view value) {
        const std::optional<int> n = wholeNumber(value);
        if (!n) {
            return "\"" + std::string(value) + "\" is not a whole number";
        }
        o.*field = *n;
        return std::string();
    };
}

Apply size(ScreenSize Options::*field) {
    return [field](Options& o, std::string_view value) {
        // For "1024x768" x is 4, which leaves "1024" and "768". Without an x the first part is the
        // whole text and the height is missing; in "10x20x30" the height would be "20x30", which
        // is not a whole number. Both are refused.
        const std::size_t x = value.find('x');
        const auto width = wholeNumber(value.substr(0, x));
        const auto height =
            x == std::string_view::npos ? std::nullopt : wholeNumber(value.substr(x + 1));
        if (!width || !height || *width == 0 || *height == 0) {
            return "\"" + std::string(value) + "\" is not a size like 1024x768";
        }
        // A side of exactly kMaxSide passes. The message takes the limit from the constant, but
        // the --size help text in the table spells it out and has to be changed along with it.
        if (*width > ScreenSize::kMaxSide || *height > ScreenSize::kMaxSide) {
            const std::string side = std::to_string(ScreenSize::kMaxSide);
            return "\"" + std::string(value) + "\" is larger than " + side + "x" + side;
        }
        o.*field = {*width, *height};
        return std::string();
    };
}

// Automatic cannot be asked for by name; leaving the option out keeps it.
Apply renderer(RendererKind Options::*field) {
    return [field](Options& o, std::string_view value) {
        if (value == "software") {
            o.*field = RendererKind::Software;
        } else if (value == "gl") {
            o.*field = RendererKind::Gl;
        } else {
            return "\"" + std::string(value) + "\" is neither software nor gl";
        }
        return std::string();
    };
}

// Built once, on first use, and never changed afterwards, so the pointers findOption() hands out
// stay valid. The order of the entries is the order of the help.
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = {
        {"--headless", "", "run without a window, sound device or real clock",
         on(&Options::headless)},
        {"--scene", "NAME", "start in this scene of the build list (default MainMenu)",
         text(&Options::scene)},
        {"--level", "N", "start in level N", count(&Options::level)},
        {"--script", "FILE", "play the input script FILE", text(&Options::script)},
        {"--frames", "N", "run N frames (headless: 1 without a script)", count(&Options::frames)},
        {"--dump", "FILE", "write the game's state as JSON to FILE at the end",
         text(&Options::dump)},
        {"--data-dir", "DIR", "keep the settings and the log in DIR", text(&Options::dataDir)},
        {"--cache-dir", "DIR", "keep rasterised pictures in DIR for the next start",
         text(&Options::cacheDir)},
        {"--assets", "DIR", "read the game's files from DIR", text(&Options::assetsDir)},
        {"--size", "WxH", "screen size in pixels (default 1024x768, at most 8192x8192)",
         size(&Options::size)},
        {"--fullscreen", "", "start the window fullscreen (F11 switches)",
         on(&Options::fullscreen)},
        {"--fps", "N", "at most N frames a second in the window (0: as the display goes)",
         count(&Options::fps)},
        {"--renderer", "software|gl",
         "draw the window in software or with OpenGL (default: software when the only OpenGL "
         "is a software one)",
         renderer(&Options::renderer)},
        {"--screenshot", "FILE", "write a PNG of the last frame to FILE at the end",
         text(&Options::screenshot)},
        {"--no-ads", "", "every ad load fails with no fill", on(&Options::noAds)},
        {"--test-keys", "",
         "let the test keys act: F, O, G open the level's end forms, 1-3 and Q the current flow",
         on(&Options::testKeys)},
        {"--help", "", "show this help", on(&Options::help)},
    };
    return table;
}

const OptionSpec* findOption(std::string_view flag) {
    for (const OptionSpec& spec : optionTable()) {
        if (spec.flag == flag) {
            return &spec;
        }
    }
    return nullptr;
}

}  // namespace

// Skips the program's name; the min keeps the range empty rather than reversed when argc is 0.
CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    return parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result result;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string_view arg = args[i];
        // Without an equals sign the position is npos and the flag is the whole argument. Only the
        // first sign splits, so a value may contain others.
        const std::size_t equals = arg.find('=');
        const std::string_view flag = arg.substr(0, equals);
        // Anything not starting with two dashes gets no lookup. "-x" is then reported as an
        // unknown option and "x" as an unexpected argument.
        const OptionSpec* spec = arg.starts_with("--") ? findOption(flag) : nullptr;
        if (!spec) {
            result.error = (arg.starts_with("-") ? "unknown option \"" : "unexpected argument \"") +
                           std::string(arg) + "\"";
            break;
        }
        std::string_view value;
        if (spec->value.empty() && equals != std::string_view::npos) {
            result.error = "option " + std::string(flag) + " takes no value";
        } else if (!spec->value.empty() && equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (!spec->value.empty()) {
            // A following argument that starts with "--" counts as the next option, not as the
            // value; such a value can still be given as "--dump=--name". A single dash is let
            // through, so "--level -3" reaches count() and is refused there.
            if (i + 1 == args.size() || args[i + 1].starts_with("--")) {
                result.error = "option " + std::string(flag) + " needs a value (" +
                               std::string(spec->value) + ")";
                break;
            }
            // Moves past the value, so that the loop does not read it as an option of its own.
            value = args[++i];
        }
        if (result.error.empty()) {
            // An option given twice is applied twice, and the later value stays.
            if (const std::string problem = spec->apply(result.options, value); !problem.empty()) {
                result.error = "option " + std::string(flag) + ": " + problem;
            }
        }
    }
    // Checked after the loop because the two may come in either order. The level is tested for
    // being present, so level 0 conflicts with a scene too.
    if (result.error.empty() && !result.options.scene.empty() && result.options.level) {
        result.error = "give --scene or --level, not both";
    }
    return result;
}

std::string CommandLine::usage() {
    std::string text = "usage: tamborel [options]\n";
    for (const OptionSpec& spec : optionTable()) {
        std::string left = "  " + std::string(spec.flag);
        if (!spec.value.empty()) {
            left += " " + std::string(spec.value);
        }
        // Pads the left part to 20 characters, or by two spaces when it is longer: "  --headless"
        // grows from 12 to 20, "  --renderer software|gl" from 24 to 26.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        text += left + std::string(spec.help) + "\n";
    }
    return text;
}

}  // namespace tam
