/*
 * Turns script text into a list of checked commands, then plays them against an engine. Loading
 * reads a file and hands its text to the parser, which splits each line into words, finds the
 * command in a syntax table and converts the words by the argument kinds listed there. Running
 * walks the finished list in order and advances the game only through the frame callback it was
 * given. The fingers held down are remembered between commands, so a press, its moves and its
 * release can stand on separate lines. Nearly every step reports by bool: false means the error is
 * already logged or the status set, and the caller just passes it on.
 */
#include "engine/scripting/ScriptRunner.h"

#include <charconv>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/files/StateDump.h"
#include "engine/input/Input.h"
#include "engine/session/Engine.h"
#include "engine/startup/CommandLine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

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
            // A quote also ends a bare word, so ab"c d" gives two words, ab and c d.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                problem = "a quoted target has no closing quote";
                return false;
            }
            // Two quotes side by side give an empty word, which still counts as a value.
            tokens.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // find_first_of gives npos when the word runs to the end of the line; min turns that
            // into the line's length. The search starts on a character that is no separator, so
            // the word has at least one character and the loop moves on.
            const std::size_t end = std::min(line.find_first_of(" \t\r#\"", i), line.size());
            tokens.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// The whole word must be used up, so "12x" and an empty word are refused, as is a value that does
// not fit an int. A minus sign is accepted; callers check the range themselves.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Infinity and NaN are refused here because a NaN would slip through the callers' range checks: it
// is neither below 0 nor above a maximum.
std::optional<double> number(std::string_view text) {
    const std::optional<double> value = parseDecimal(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

// "x,y" in pixels, or none for a target that names an object.
std::optional<Vec2> pixels(std::string_view text) {
    // Both halves must be numbers, otherwise the word stays an object name: "120,80" is a point,
    // "left,80" is a name. An object really named "3,4" is therefore taken as a point.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = number(text.substr(0, comma));
    const auto y = number(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// The args are in the order they are written, with the optional ones last: `required` counts how
// many must be there and args.size() is the most allowed. The table is built once and lives on, so
// parseLine can hold a pointer to an entry.
const std::vector<ScriptRunner::Syntax>& ScriptRunner::syntaxTable() {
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
        {"load", Kind::Load, {Arg::Text}, 1, "load SCENE"},
        {"dump", Kind::Dump, {Arg::Text}, 1, "dump FILE"},
        {"screenshot", Kind::Screenshot, {Arg::Text}, 1, "screenshot FILE"},
        {"size", Kind::Size, {Arg::Side, Arg::Side}, 2, "size W H"},
    };
    return table;
}

// The file's path becomes the script name used in messages. When the file cannot be read, the
// commands of an earlier script are left as they were, since parse is not reached.
bool ScriptRunner::load(const std::string& file) {
    std::string problem;
    const std::optional<std::string> text = FileReader::read(file, problem);
    if (!text) {
        Log::error("cannot read the script " + file + ": " + problem);
        return false;
    }
    return parse(*text, file);
}

bool ScriptRunner::parse(std::string_view text, std::string scriptName) {
    name_ = std::move(scriptName);
    commands_.clear();
    // Some editors start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    int number = 0;
    while (!text.empty()) {
        ++number;
        // The last line may lack a newline; find then gives npos and min makes the line run to the
        // end of the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!parseLine(text.substr(0, end), number)) {
            // No half-read script is kept: a later run would find no commands at all.
            commands_.clear();
            return false;
        }
        // Skips the newline as well, but not past the end: for a last line of 5 characters end is
        // 5, and removing 6 would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
}

bool ScriptRunner::parseLine(std::string_view line, int number) {
    std::vector<std::string> tokens;
    std::string problem;
    if (!tokenize(line, tokens, problem)) {
        return syntaxError(number, problem);
    }
    // Blank lines and lines with only a comment add no command but are still counted, so line
    // numbers in messages match the file.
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
        return syntaxError(number, "unknown command " + inQuotes(tokens[0]));
    }
    const std::size_t given = tokens.size() - 1;
    // For example "drag a" gives 1 value where 2 are required, and "tap a b" gives 2 where the
    // table has room for 1.
    if (given < syntax->required || given > syntax->args.size()) {
        return syntaxError(number, std::string(given < syntax->required ? "a value is missing"
                                                                        : "too many values") +
                                       "; write " + std::string(syntax->usage));
    }
    // Optional values that are not written keep the defaults of Command: 10 steps and no finger.
    // The empty finger lets execute choose a different default for each command.
    Command command;
    command.kind = syntax->kind;
    command.line = number;
    for (std::size_t i = 0; i < given; ++i) {
        if (!parseArg(syntax->args[i], tokens[i + 1], command, number)) {
            return false;
        }
    }
    // front() is valid because click requires one target, and the loop above has stored it.
    if (command.kind == Kind::Click && command.targets.front().pixels) {
        return syntaxError(number, "click needs an object, not a point on the screen");
    }
    commands_.push_back(std::move(command));
    return true;
}

// Stores one word in the field that belongs to its kind, or logs an error and returns false.
// Targets and sides are appended, since drag and size take two of them; the other kinds set a
// single field.
bool ScriptRunner::parseArg(Arg arg, const std::string& token, Command& command, int line) {
    switch (arg) {
        case Arg::Frames:
        case Arg::Finger:
        case Arg::Steps: {
            const std::optional<int> value = wholeNumber(token);
            const int least = arg == Arg::Steps ? 1 : 0;
            if (!value || *value < least) {
                return syntaxError(line, inQuotes(token) + " is not a whole number of at least " +
                                             std::to_string(least));
            }
            // A finger is a number that names something, not a length of time, so the limit does
            // not apply to it. The limit is 86,400 * 60 = 5,184,000 frames.
            if (arg != Arg::Finger && *value > kMaxFrames) {
                return syntaxError(line, inQuotes(token) + " frames is more than a day (" +
                                             std::to_string(kMaxFrames) + " frames)");
            }
            (arg == Arg::Frames  ? command.frames
             : arg == Arg::Steps ? command.steps
                                 : command.finger.emplace()) = *value;
            return true;
        }
        case Arg::Seconds: {
            const std::optional<double> value = number(token);
            if (!value || *value < 0) {
                return syntaxError(line, inQuotes(token) + " is not a number of seconds");
            }
            // The limit also keeps the later conversion to frames well inside the range of an int.
            if (*value > kMaxSeconds) {
                return syntaxError(line, inQuotes(token) + " seconds is more than a day (" +
                                             std::to_string(kMaxSeconds) + " seconds)");
            }
            command.seconds = *value;
            return true;
        }
        case Arg::Target:
            // Whether the word is a point is settled now; the text is kept for the object lookup
            // and for messages while running.
            command.targets.push_back({token, pixels(token)});
            return true;
        case Arg::KeyName: {
            const std::optional<tam::Key> key = Input::parse(token);
            if (!key) {
                return syntaxError(line, "unknown key " + inQuotes(token));
            }
            command.key = *key;
            return true;
        }
        case Arg::Text:
            command.text = token;
            return true;
        case Arg::Side: {
            const std::optional<int> value = wholeNumber(token);
            if (!value || *value < 1 || *value > ScreenSize::kMaxSide) {
                return syntaxError(line, inQuotes(token) + " is not a side of 1 to " +
                                             std::to_string(ScreenSize::kMaxSide) + " pixels");
            }
            command.sides.push_back(static_cast<float>(*value));
            return true;
        }
    }
    return false;
}

// Returns false every time, so a caller can log and fail in one return statement.
bool ScriptRunner::syntaxError(int line, const std::string& message) const {
    Log::error("script " + name_ + " line " + std::to_string(line) + ": " + message);
    return false;
}

// Everything left from an earlier run is reset, while the commands stay, so the same script can be
// run again. A game that quits ends the script with the status still Ok, unlike a failing command,
// which sets the status before it returns false.
ExitStatus ScriptRunner::run(Engine& engine, FrameHooks& hooks, StepFrame stepFrame) {
    engine_ = &engine;
    hooks_ = &hooks;
    step_ = std::move(stepFrame);
    fingers_.clear();
    status_ = ExitStatus::Ok;
    for (const Command& command : commands_) {
        if (!execute(command)) {
            break;
        }
        if (engine.quitRequested()) {
            Log::info("script " + name_ + " line " + std::to_string(command.line) +
                      ": the game quit; the script ends here");
            break;
        }
    }
    return status_;
}

bool ScriptRunner::execute(const Command& command) {
    switch (command.kind) {
        case Kind::Wait:
            frames(command.frames);
            return true;
        case Kind::Seconds:
            // A hair under a whole frame still needs that frame; rounding noise does not.
            frames(static_cast<int>(std::ceil(command.seconds * kFramesPerSecond - 1e-6)));
            return true;
        case Kind::Down:
            return down(command, command.targets[0], command.finger.value_or(0));
        case Kind::Move:
            return move(command, command.targets[0], command.steps, command.finger);
        case Kind::Up:
            return up(command, command.finger.value_or(0));  // as written down: finger 0
        case Kind::Drag:
            // The steps stop at the first failure: if the second target is unknown, the finger
            // stays down where it was pressed. With the default steps a whole drag takes 1 + 10 +
            // 1 = 12 frames.
            return down(command, command.targets[0], 0) &&
                   move(command, command.targets[1], command.steps, 0) && up(command, 0);
        case Kind::Tap:
            return tap(command);
        case Kind::Key:
            pressKey(command.key);
            return true;
        case Kind::Click:
            return click(command);
        case Kind::Load:
            return requestScene(command);
        case Kind::Dump:
            return writeDump(command);
        case Kind::Screenshot:
            return takeScreenshot(command.text);
        case Kind::Size:
            resizeScreen(command);
            return true;
    }
    return true;
}

// Marks the run as a script error. Callers that return a pointer or an optional ignore the false
// and return their own empty value.
bool ScriptRunner::runError(const Command& command, const std::string& message) {
    syntaxError(command.line, message);
    status_ = ExitStatus::BadRequest;
    return false;
}

// The quit request is checked before each frame, so a long wait ends soon after the game quits;
// run then stops the script.
void ScriptRunner::frames(int count) {
    for (int i = 0; i < count && !engine_->quitRequested(); ++i) {
        step_();
    }
}

// A slash anywhere in the text selects the lookup by path, otherwise it is by name. Without a
// scene every target is unknown. The result is used before further frames run, as a frame may
// destroy the object.
SceneObject* ScriptRunner::object(const Command& command, const Target& target) {
    Scene* scene = engine_->scene();
    SceneObject* found = nullptr;
    if (scene) {
        const bool isPath = target.text.find('/') != std::string::npos;
        found = isPath ? scene->findPath(target.text) : scene->find(target.text);
    }
    if (!found) {
        runError(command, "unknown target " + inQuotes(target.text));
    }
    return found;
}

// Gives the point where a finger goes, or none with the error already reported.
std::optional<Vec2> ScriptRunner::screenPosition(const Command& command, const Target& target) {
    const std::optional<Vec2> at = unboundedScreenPosition(command, target);
    if (!at) {
        return std::nullopt;
    }
    // Far enough off the screen for any test of its edges; beyond it, the arithmetic of a drag
    // would lose the piece (positions of 1e38 and back are not finite on the way).
    const Vec2 screen = engine_->screenSize();
    // On a screen 800 wide, x may run from -8000 to 8800: ten widths beyond either edge. A NaN
    // fails both comparisons and is refused as well.
    const auto near = [](float value, float side) {
        constexpr auto screens = static_cast<float>(kMaxScreensOff);
        return value >= -screens * side && value <= (screens + 1) * side;
    };
    if (!near(at->x, screen.x) || !near(at->y, screen.y)) {
        runError(command, inQuotes(target.text) + " is more than " +
                              std::to_string(kMaxScreensOff) + " screen sizes off the screen");
        return std::nullopt;
    }
    return at;
}

// Tries the sources in order: written pixels, then the canvas the object belongs to, then the main
// camera for an object in the world. The position is the one at the time of the call.
std::optional<Vec2> ScriptRunner::unboundedScreenPosition(const Command& command,
                                                          const Target& target) {
    if (target.pixels) {
        return target.pixels;
    }
    SceneObject* found = object(command, target);
    if (!found) {
        return std::nullopt;
    }
    if (const Canvas* canvas = Canvas::of(*found)) {
        return canvas->screenPosition(*found);
    }
    if (const Camera* camera = Camera::main()) {
        return camera->worldToScreen(found->node().position());
    }
    runError(command, "no camera shows " + inQuotes(target.text) + " on the screen");
    return std::nullopt;
}

// Every press goes in through the UI pointer, as a player's does: a control under the finger
// takes it, and a card over the board keeps it from the pieces behind.
bool ScriptRunner::down(const Command& command, const Target& target, int finger) {
    const std::optional<Vec2> at = screenPosition(command, target);
    if (!at) {
        return false;
    }
    engine_->pointer().press(finger, *at);
    // A finger pressed again while down loses its old entry, so each finger has at most one, and
    // the newest press is last, where fingerDown looks for it.
    std::erase_if(fingers_, [finger](const FingerDown& f) { return f.finger == finger; });
    fingers_.push_back({finger, *at});
    frames(1);
    return true;
}

// The pointer leads into fingers_ and is valid only until an entry is added or erased.
ScriptRunner::FingerDown* ScriptRunner::fingerDown(const Command& command,
                                                   std::optional<int> finger) {
    if (!finger) {
        if (fingers_.empty()) {
            runError(command, "no finger is down");
            return nullptr;
        }
        return &fingers_.back();  // the one put down last
    }
    for (FingerDown& f : fingers_) {
        if (f.finger == *finger) {
            return &f;
        }
    }
    runError(command, "finger " + std::to_string(*finger) + " is not down");
    return nullptr;
}

bool ScriptRunner::move(const Command& command, const Target& target, int steps,
                        std::optional<int> finger) {
    FingerDown* moving = fingerDown(command, finger);
    // The target is looked up only if the finger is down, so a failing move reports one error, not
    // two.
    const std::optional<Vec2> to = moving ? screenPosition(command, target) : std::nullopt;
    if (!to) {
        return false;
    }
    // Copied because the loop overwrites moving->at, and each step is measured from the start.
    const Vec2 from = moving->at;
    // Counting from 1 makes the last step land on the target: from x 100 to 200 in 4 steps gives
    // 125, 150, 175, 200. The target was fixed before the loop, so an object that moves meanwhile
    // is not followed. The parser refuses fewer than 1 step.
    for (int i = 1; i <= steps && !engine_->quitRequested(); ++i) {
        moving->at = from + (*to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        engine_->pointer().moveTo(moving->finger, moving->at);
        step_();
    }
    return true;
}

bool ScriptRunner::up(const Command& command, int finger) {
    const FingerDown* lifting = fingerDown(command, finger);
    if (!lifting) {
        return false;
    }
    // The release happens at the last position stored by down or move. It must come before the
    // erase, which leaves `lifting` pointing at a removed entry.
    engine_->pointer().release(finger, lifting->at);
    std::erase_if(fingers_, [finger](const FingerDown& f) { return f.finger == finger; });
    frames(1);
    return true;
}

bool ScriptRunner::tap(const Command& command) {
    if (!down(command, command.targets[0], 0)) {
        return false;
    }
    // The second frame with the finger held; down has already run the first.
    frames(1);
    return up(command, 0);
}

// As a window resized by the player: everything is laid out again at once, a finger that is down
// stays down where it is on the screen, and the next frame is drawn at the new size.
void ScriptRunner::resizeScreen(const Command& command) {
    const Vec2 size{command.sides[0], command.sides[1]};
    // The engine gets the size first, so its screenResized listeners have run before the hooks are
    // told. The engine ignores an unchanged size, but the hooks are called either way.
    engine_->setScreenSize(size);
    hooks_->resizeScreen(size);
    frames(1);
}

void ScriptRunner::pressKey(tam::Key key) {
    engine_->input().press(key);
    // The key must be held across a frame; released at once, it would be down in none.
    frames(1);
    engine_->input().release(key);
    frames(1);
}

// Calls the control directly instead of going through the pointer, so neither its position nor
// anything in front of it matters. Button is tried first, so an object with both gets only its
// button clicked.
bool ScriptRunner::click(const Command& command) {
    SceneObject* target = object(command, command.targets[0]);
    if (!target) {
        return false;
    }
    if (auto* button = target->getComponent<Button>()) {
        button->click();
    } else if (auto* toggle = target->getComponent<Toggle>()) {
        toggle->click();
    } else {
        return runError(command, inQuotes(command.targets[0].text) + " has no Button or Toggle");
    }
    frames(1);
    return true;
}

bool ScriptRunner::requestScene(const Command& command) {
    const SceneManager& scenes = engine_->scenes();
    const std::optional<int> position = wholeNumber(command.text);
    // A whole number is taken as a build position before any name is looked up, so a scene named
    // "2" cannot be reached by that name. The range check below covers both ways, including a
    // written "-1".
    const int index = position ? *position : scenes.buildIndexOf(command.text);
    if (index < 0 || index >= static_cast<int>(scenes.buildList().size())) {
        return runError(command, "no scene " + inQuotes(command.text) + " in the build list");
    }
    engine_->scenes().LoadScene(index);
    // Engine::frame switches to a requested scene at its end, so a frame has to pass before the
    // next command can find the new scene's objects.
    frames(1);
    return true;
}

bool ScriptRunner::writeDump(const Command& command) {
    if (!StateDump::write(*engine_, command.text)) {
        // Failed, not BadRequest: the script line is valid but its output could not be written. No
        // frame runs here, so the dump shows the state the previous command left.
        status_ = ExitStatus::Failed;
        return false;
    }
    return true;
}

bool ScriptRunner::takeScreenshot(const std::string& file) {
    // Without a drawing backend the command is skipped and counts as done, so the script carries
    // on with its status unchanged.
    if (!hooks_->drawsPictures()) {
        Log::info("screenshot not available");
        return true;
    }
    if (!hooks_->screenshot(file)) {
        status_ = ExitStatus::Failed;  // the backend said why
        return false;
    }
    return true;
}

}  // namespace tam
