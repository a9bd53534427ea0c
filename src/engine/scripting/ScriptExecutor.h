#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ExitStatus.h"
#include "engine/core/Vec2.h"
#include "engine/input/Key.h"
#include "engine/scripting/Script.h"

namespace tam {

class Engine;
class FrameHooks;
class SceneObject;

// Plays a script's commands against the running game, frame by frame. Objects are looked up
// when their line runs. Presses go in as a player's do, through the engine's UI pointer.
// Moving or lifting a finger that is not down is a script error, and so are a target that is
// not there, one more than ten screen sizes off the screen and a scene that is not in the build
// list.
class ScriptExecutor {
  public:
    using StepFrame = std::function<void()>;
    // Targets further off the screen are mistakes in the script.
    static constexpr int kMaxScreensOff = 10;

    ScriptExecutor(Engine& engine, FrameHooks& hooks, StepFrame stepFrame);

    // Runs every command. Stops at the first failing line (BadRequest for a script error,
    // Failed for a dump or screenshot that cannot be written) or when the game quits.
    ExitStatus run(const Script& script);

  private:
    using Command = Script::Command;
    using Target = Script::Target;
    struct FingerDown {
        int finger;
        Vec2 at;
    };

    bool execute(const Command& command);
    bool runError(const Command& command, const std::string& message);
    void frames(int count);
    std::optional<Vec2> screenPosition(const Command& command, const Target& target);
    std::optional<Vec2> unboundedScreenPosition(const Command& command, const Target& target);
    SceneObject* object(const Command& command, const Target& target);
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

    Engine& engine_;
    FrameHooks& hooks_;
    StepFrame step_;

    // While running.
    const Script* script_ = nullptr;
    std::vector<FingerDown> fingers_;  // in the order they went down
    ExitStatus status_ = ExitStatus::Ok;
};

}  // namespace tam
