#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace tam {

// A script of input for the running game, as read from its text: one command a line, `#` to
// the end of a line is a comment:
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
//   size W H                    the screen becomes W by H pixels, as a resized window, one frame
//
// TARGET is an object path ("/a/b", or "a/b"), an object name (the first active object with
// that name, depth-first in scene order) or pixel coordinates "x,y" from the bottom-left
// corner; a target with spaces is written in double quotes. ScriptParser reads the text and
// ScriptExecutor plays the commands.
struct Script {
    static constexpr int kFramesPerSecond = 60;
    // Longer runs than a day are mistakes in the script.
    static constexpr int kMaxSeconds = 86'400;
    static constexpr int kMaxFrames = kMaxSeconds * kFramesPerSecond;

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
    struct Target {
        std::string text;
        std::optional<Vec2> pixels;
    };
    // One line, with what its values say; a value the line leaves out keeps its default.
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
        std::optional<int> position;  // of a scene given by its build position
        std::vector<float> sides;     // width, then height
    };

    // The start of every error line about the script: "script NAME line N: ".
    std::string where(int line) const;
    // A value as an error line shows it, in double quotes.
    static std::string quoted(std::string_view text);

    std::string name;
    std::vector<Command> commands;
};

}  // namespace tam
