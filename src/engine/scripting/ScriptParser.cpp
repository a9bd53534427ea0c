/*
 * Reads the text of a script into a Script, or logs the first mistake with its line number and
 * gives back none. parse() cuts the text into lines; parseLine() splits each into words, finds the
 * command in the syntax table and checks how many values it has; parseArg() then converts the
 * values one by one into the fields of a Command. Commands are kept in the order of their lines.
 * Objects and scenes are not looked up here, since they depend on the running game.
 */
#include "engine/scripting/ScriptParser.h"

#include <charconv>
#include <cmath>

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/input/Input.h"
#include "engine/startup/CommandLine.h"

namespace tam {
namespace {

// Splits a line into words; "double quotes" hold spaces, # outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<std::string>& tokens, std::string& problem) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            // Quotes do not reach past the line, so the search for the closing one ends with it.
            if (close == std::string_view::npos) {
                problem = "a quoted target has no closing quote";
                return false;
            }
            // The quotes themselves are dropped, and an empty pair still gives a word, an empty
            // one, that counts as a value.
            tokens.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // A quote or # also ends a word without a space before it: `wait 5#x` gives "wait" and
            // "5". The character at i is none of these, so each word has at least one character
            // and the loop moves on.
            const std::size_t end = std::min(line.find_first_of(" \t\r#\"", i), line.size());
            tokens.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "10x" is refused, and so is a number too large for int.
    // from_chars takes neither a leading space nor a plus sign.
    if (fault != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> number(std::string_view text) {
    const std::optional<double> value = parseDecimal(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

// "x,y" in pixels, or none for a target that names an object.
std::optional<Vec2> pixels(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = number(text.substr(0, comma));
    const auto y = number(text.substr(comma + 1));
    // A comma alone does not make a point: "a,b" fails here and stays an object name.
    if (!x || !y) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

}  // namespace

const std::vector<ScriptParser::Syntax>& ScriptParser::syntaxTable() {
    using Kind = Script::Kind;
    // Values are matched to `args` by position, and the number after the list says how many must
    // be given. Optional ones therefore come last and cannot be skipped: a finger for move needs
    // the steps written before it, as in `move a 10 1`.
    static const std::vector<Syntax> table = {
        {"wait", Kind::Wait, {Arg::Frames}, 1, "wait N"},
        {"seconds", Kind::Seconds, {Arg::Seconds}, 1, "seconds S"},
        {"down", Kind::Down, {Arg::Target, Arg::Finger}, 1, "down TARGET [F]"},
        {"move", Kind::Move, {Arg::Target, Arg::Steps, Arg::Finger}, 1, "move TARGET [STEPS] [F]"},
        {"up", Kind::Up, {Arg::Finger}, 0, "up [F]"},
        {"drag",
         Kind::Drag,
         {Arg::Target, Arg::Target, Arg::Steps},
         2,
         "drag TARGET TARGET [STEPS]"},
        {"tap", Kind::Tap, {Arg::Target}, 1, "tap TARGET"},
        {"key", Kind::Key, {Arg::KeyName}, 1, "key KEY"},
        {"click", Kind::Click, {Arg::Target}, 1, "click TARGET"},
        {"load", Kind::Load, {Arg::Scene}, 1, "load SCENE"},
        {"dump", Kind::Dump, {Arg::Text}, 1, "dump FILE"},
        {"screenshot", Kind::Screenshot, {Arg::Text}, 1, "screenshot FILE"},
        {"size", Kind::Size, {Arg::Side, Arg::Side}, 2, "size W H"},
    };
    return table;
}

std::optional<Script> ScriptParser::load(const std::string& file) {
    std::string problem;
    const std::optional<std::string> text = FileReader::read(file, problem);
    if (!text) {
        Log::error("cannot read the script " + file + ": " + problem);
        return std::nullopt;
    }
    return parse(*text, file);
}

std::optional<Script> ScriptParser::parse(std::string_view text, std::string scriptName) {
    ScriptParser parser(std::move(scriptName));
    // Some editors start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    int number = 0;
    while (!text.empty()) {
        // Blank lines and comments count too, so that the number in an error is the one an editor
        // shows.
        ++number;
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!parser.parseLine(text.substr(0, end), number)) {
            return std::nullopt;
        }
        // The last line may lack its newline: for "wait 1" end is 6, and stepping over a newline
        // would go to 7, past the end. Holding it at 6 leaves the text empty and ends the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // A member is not moved by a plain return, so without std::move the whole command list would
    // be copied.
    return std::move(parser.script_);
}

bool ScriptParser::parseLine(std::string_view line, int number) {
    std::vector<std::string> tokens;
    std::string problem;
    if (!tokenize(line, tokens, problem)) {
        return syntaxError(number, problem);
    }
    if (tokens.empty()) {
        return true;
    }
    const Syntax* syntax = nullptr;
    for (const Syntax& candidate : syntaxTable()) {
        if (candidate.name == tokens[0]) {
            syntax = &candidate;
        }
    }
    if (!syntax) {
        return syntaxError(number, "unknown command " + Script::quoted(tokens[0]));
    }
    // The command word is not a value. For `move a 10` given is 2, within the 1 to 3 that move
    // accepts.
    const std::size_t given = tokens.size() - 1;
    if (given < syntax->required || given > syntax->args.size()) {
        return syntaxError(number, std::string(given < syntax->required ? "a value is missing"
                                                                        : "too many values") +
                                       "; write " + std::string(syntax->usage));
    }
    Script::Command command;
    command.kind = syntax->kind;
    command.line = number;
    for (std::size_t i = 0; i < given; ++i) {
        if (!parseArg(syntax->args[i], tokens[i + 1], command, number)) {
            return false;
        }
    }
    // A click is sent to an object's control, found by the target's text, so a point gives it
    // nothing to find. Quotes make no difference, as they are gone by now.
    if (command.kind == Script::Kind::Click && command.targets.front().pixels) {
        return syntaxError(number, "click needs an object, not a point on the screen");
    }
    script_.commands.push_back(std::move(command));
    return true;
}

bool ScriptParser::parseArg(Arg arg, const std::string& token, Script::Command& command, int line) {
    switch (arg) {
        case Arg::Frames:
        case Arg::Finger:
        case Arg::Steps: {
            const std::optional<int> value = wholeNumber(token);
            // A move of 0 steps would never reach its target, while 0 is a valid finger and a
            // valid wait.
            const int least = arg == Arg::Steps ? 1 : 0;
            if (!value || *value < least) {
                return syntaxError(line, Script::quoted(token) +
                                             " is not a whole number of at least " +
                                             std::to_string(least));
            }
            // Keeping frames and steps within a day also bounds how long one line can run. Finger
            // numbers are not counts, so they are left out of this limit.
            if (arg != Arg::Finger && *value > Script::kMaxFrames) {
                return syntaxError(line, Script::quoted(token) + " frames is more than a day (" +
                                             std::to_string(Script::kMaxFrames) + " frames)");
            }
            (arg == Arg::Frames  ? command.frames
             : arg == Arg::Steps ? command.steps
                                 : command.finger.emplace()) = *value;
            return true;
        }
        case Arg::Seconds: {
            const std::optional<double> value = number(token);
            if (!value || *value < 0) {
                return syntaxError(line, Script::quoted(token) + " is not a number of seconds");
            }
            // Together with the check for a negative value, this keeps the later product with the
            // frame rate within int: at most 86,400 * 60 = 5,184,000 frames.
            if (*value > Script::kMaxSeconds) {
                return syntaxError(line, Script::quoted(token) + " seconds is more than a day (" +
                                             std::to_string(Script::kMaxSeconds) + " seconds)");
            }
            command.seconds = *value;
            return true;
        }
        case Arg::Target:
            // The text is kept beside the pixels because error lines about the target quote it.
            command.targets.push_back({token, pixels(token)});
            return true;
        case Arg::KeyName: {
            const std::optional<tam::Key> key = Input::parse(token);
            if (!key) {
                return syntaxError(line, "unknown key " + Script::quoted(token));
            }
            command.key = *key;
            return true;
        }
        case Arg::Text:
            command.text = token;
            return true;
        case Arg::Scene:
            // Whether such a scene is in the build list is known only when the line runs.
            command.text = token;
            // Stays empty for a name such as "menu", which tells the executor to look the text up
            // in the build list instead.
            command.position = wholeNumber(token);
            return true;
        case Arg::Side: {
            const std::optional<int> value = wholeNumber(token);
            // Sides start at 1, so a resized screen has no zero width or height.
            if (!value || *value < 1 || *value > ScreenSize::kMaxSide) {
                return syntaxError(line, Script::quoted(token) + " is not a side of 1 to " +
                                             std::to_string(ScreenSize::kMaxSide) + " pixels");
            }
            command.sides.push_back(static_cast<float>(*value));
            return true;
        }
    }
    return false;
}

// Returns false in every case, which the callers pass on up to parse(), so nothing after the first
// mistake is read.
bool ScriptParser::syntaxError(int line, const std::string& message) const {
    Log::error(script_.where(line) + message);
    return false;
}

}  // namespace tam
