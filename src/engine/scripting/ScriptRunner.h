#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ExitStatus.h"
#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace tam {

class Engine;
class FrameHooks;
class SceneObject;

// Plays a script of input against the running game, one command a line, `#` to the end of a
// line is a comment:
//
//   wait N                      run N frames
//   seconds S                   run frames until S seconds have passed, 60 frames a second
//   down TARGET [F]             finger F (default 0) goes down on TARGET, then one frame
//   move TARGET [STEPS] [F]     finger F (default: the one put down last) moves to TARGET over
//                               STEPS frames (10)
//   up [F]                      finger F (default 0) goes up, one frame
//   drag TARGET TARGET [STEPS]  down on the first, move to the second, up
//   tap TARGET                  down, two frames, up, one frame
//   key KEY                     the key goes down in one frame and up in the next
//   click TARGET                the Button or Toggle on TARGET is clicked, then one frame
//   load SCENE                  a scene is requested by name or build position, one frame
//   dump FILE                   the state is written as JSON
//   screenshot FILE             a PNG of the current frame, where the backend can draw
//
// TARGET is an object path ("/a/b", or "a/b"), an object name (the first active object with
// that name, depth-first in scene order) or pixel coordinates "x,y" from the bottom-left
// corner; a target with spaces is written in double quotes. The whole script is checked before
// it runs; objects are looked up when their line runs. Presses go in as a player's do, through
// the engine's UI pointer. Moving or lifting a finger that is not down is a script error, and so
// are a run longer than a day, a target more than ten screen sizes off the screen and a scene
// that is not in the build list.
class ScriptRunner {
  public:
    using StepFrame = std::function<void()>;
    static constexpr int kFramesPerSecond = 60;
    // Longer runs than a day, or targets further off the screen, are mistakes in the script.
    static constexpr int kMaxSeconds = 86'400;
    static constexpr int kMaxFrames = kMaxSeconds * kFramesPerSecond;
    static constexpr int kMaxScreensOff = 10;

    // False, with an error line naming the line, at the first line that is not a command.
    bool parse(std::string_view text, std::string scriptName);
    bool load(const std::string& file);

    // Runs every command. Stops at the first failing line (BadRequest for a script error,
    // Failed for a dump or screenshot that cannot be written) or when the game quits.
    ExitStatus run(Engine& engine, FrameHooks& hooks, StepFrame stepFrame);

  private:
    enum class Kind {
        Wait,
        Seconds,
        Down,
        Move,
        Up,
        Drag,
        Tap,
        Key,
        Click,
        Load,
        Dump,
        Screenshot,
        Size
    };
    enum class Arg { Frames, Seconds, Target, Finger, Steps, KeyName, Text, Side };
    struct Syntax {
        std::string_view name;
        Kind kind;
        std::vector<Arg> args;
        std::size_t required;
        std::string_view usage;
    };
    struct Target {
        std::string text;
        std::optional<Vec2> pixels;
    };
    struct Command {
        Kind kind = Kind::Wait;
        int line = 0;
        std::vector<Target> targets;
        int frames = 0;
        double seconds = 0;
        std::optional<int> finger;
        int steps = 10;
        tam::Key key = tam::Key::Back;
        std::string text;
        std::vector<float> sides;  // width, then height
    };

    static const std::vector<Syntax>& syntaxTable();
    bool parseLine(std::string_view line, int number);
    bool parseArg(Arg arg, const std::string& token, Command& command, int line);
    bool syntaxError(int line, const std::string& message) const;

    bool execute(const Command& command);
    bool runError(const Command& command, const std::string& message);
    void frames(int count);
    std::optional<Vec2> screenPosition(const Command& command, const Target& target);
    std::optional<Vec2> unboundedScreenPosition(const Command& command, const Target& target);
    SceneObject* object(const Command& command, const Target& target);
    struct FingerDown {
        int finger;
        Vec2 at;
    };
    bool down(const Command& command, const Target& target, int finger);
    // The finger named, or the one put down last; none (with a script error) when it is not down.
    FingerDown* fingerDown(const Command& command, std::optional<int> finger);
    bool move(const Command& command, const Target& target, int steps, std::optional<int> finger);
    bool up(const Command& command, int finger);
    bool tap(const Command& command);
    void pressKey(tam::Key key);
    bool click(const Command& command);
    bool requestScene(const Command& command);
    bool writeDump(const Command& command);
    bool takeScreenshot(const std::string& file);
    void resizeScreen(const Command& command);

    std::string name_;
    std::vector<Command> commands_;

    // While running.
    Engine* engine_ = nullptr;
    FrameHooks* hooks_ = nullptr;
    StepFrame step_;
    std::vector<FingerDown> fingers_;  // in the order they went down
    ExitStatus status_ = ExitStatus::Ok;
};

}  // namespace tam
