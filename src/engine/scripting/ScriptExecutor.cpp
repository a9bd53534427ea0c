/*
 * Turns the commands of a Script into calls on the engine, its UI pointer and the frame callback,
 * and sums the run up in one ExitStatus. run() hands the commands in order to execute(), whose
 * helpers return false to end the run once status_ says why. A pointer command first works out
 * screen pixels, then tells the pointer, then steps frames, so the change is in place before the
 * next frame runs. down, move and up share fingers_: down adds an entry, move updates its position
 * and up takes it out.
 */
#include "engine/scripting/ScriptExecutor.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/files/StateDump.h"
#include "engine/input/Input.h"
#include "engine/session/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

namespace tam {

ScriptExecutor::ScriptExecutor(Engine& engine, FrameHooks& hooks, StepFrame stepFrame)
    : engine_(engine), hooks_(hooks), step_(std::move(stepFrame)) {}

ExitStatus ScriptExecutor::run(const Script& script) {
    // runError() takes the script's name from here, so the caller's Script has to live until the
    // run ends.
    script_ = &script;
    fingers_.clear();
    status_ = ExitStatus::Ok;
    for (const Command& command : script.commands) {
        if (!execute(command)) {
            break;
        }
        // Checked after each command, because the game may quit in any frame a command steps. A
        // command that got this far returned true, so the status is still Ok.
        if (engine_.quitRequested()) {
            Log::info(script.where(command.line) + "the game quit; the script ends here");
            break;
        }
    }
    return status_;
}

bool ScriptExecutor::execute(const Command& command) {
    using Kind = Script::Kind;
    switch (command.kind) {
        case Kind::Wait:
            frames(command.frames);
            return true;
        // For example, 0.51 seconds is 30.6 frames and runs 31, while a product of 6.0000000001
        // still runs 6.
        case Kind::Seconds:
            // A hair under a whole frame still needs that frame; rounding noise does not.
            frames(static_cast<int>(std::ceil(command.seconds * Script::kFramesPerSecond - 1e-6)));
            return true;
        case Kind::Down:
            return down(command, command.targets[0], command.finger.value_or(0));
        case Kind::Move:
            return move(command, command.targets[0], command.steps, command.finger);
        case Kind::Up:
            return up(command, command.finger.value_or(0));  // as written down: finger 0
        case Kind::Drag:
            // Each part runs only if the one before it succeeded. The second target is looked up
            // after the press has had its frame, so it is found where it stands then.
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

// Returns false in every case, so that a bool helper can log, set the status and fail in a single
// return statement.
bool ScriptExecutor::runError(const Command& command, const std::string& message) {
    Log::error(script_->where(command.line) + message);
    status_ = ExitStatus::BadRequest;
    return false;
}

// A quit stops the count early, so a long wait does not keep stepping a game that has ended.
void ScriptExecutor::frames(int count) {
    for (int i = 0; i < count && !engine_.quitRequested(); ++i) {
        step_();
    }
}

SceneObject* ScriptExecutor::object(const Command& command, const Target& target) {
    Scene* scene = engine_.scene();
    SceneObject* found = nullptr;
    if (scene) {
        // A slash anywhere makes the text a path: "a/b" goes to findPath(), "b" to find(). With no
        // scene loaded, both end in the unknown target error below.
        const bool isPath = target.text.find('/') != std::string::npos;
        found = isPath ? scene->findPath(target.text) : scene->find(target.text);
    }
    if (!found) {
        runError(command, "unknown target " + Script::quoted(target.text));
    }
    return found;
}

std::optional<Vec2> ScriptExecutor::screenPosition(const Command& command, const Target& target) {
    const std::optional<Vec2> at = unboundedScreenPosition(command, target);
    if (!at) {
        return std::nullopt;
    }
    // Far enough off the screen for any test of its edges; beyond it, the arithmetic of a drag
    // would lose the piece (positions of 1e38 and back are not finite on the way).
    const Vec2 screen = engine_.screenSize();
    // The limit is counted from both edges: on a screen 800 wide, x may run from -8000 to 8800.
    const auto near = [](float value, float side) {
        constexpr auto screens = static_cast<float>(kMaxScreensOff);
        return value >= -screens * side && value <= (screens + 1) * side;
    };
    if (!near(at->x, screen.x) || !near(at->y, screen.y)) {
        runError(command, Script::quoted(target.text) + " is more than " +
                              std::to_string(kMaxScreensOff) + " screen sizes off the screen");
        return std::nullopt;
    }
    return at;
}

std::optional<Vec2> ScriptExecutor::unboundedScreenPosition(const Command& command,
                                                            const Target& target) {
    // Pixels win over any lookup. For an object, its canvas is asked before the main camera, since
    // the position of a UI object comes from the canvas layout and not from the camera's view.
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
    runError(command, "no camera shows " + Script::quoted(target.text) + " on the screen");
    return std::nullopt;
}

// Every press goes in through the UI pointer, as a player's does: a control under the finger
// takes it, and a card over the board keeps it from the pieces behind.
bool ScriptExecutor::down(const Command& command, const Target& target, int finger) {
    const std::optional<Vec2> at = screenPosition(command, target);
    if (!at) {
        return false;
    }
    engine_.pointer().press(finger, *at);
    // Dropping an older entry for the same finger keeps one entry each and puts this press at the
    // back, where fingerDown() looks for the last one. With 0 and 1 down, pressing 0 again leaves
    // the order 1, 0.
    std::erase_if(fingers_, [finger](const FingerDown& f) { return f.finger == finger; });
    fingers_.push_back({finger, *at});
    frames(1);
    return true;
}

// The pointer returned leads into fingers_, so it holds only until an entry is added or erased.
ScriptExecutor::FingerDown* ScriptExecutor::fingerDown(const Command& command,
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

bool ScriptExecutor::move(const Command& command, const Target& target, int steps,
                          std::optional<int> finger) {
    FingerDown* moving = fingerDown(command, finger);
    // The target is not looked up when the finger is missing, so a line with both mistakes logs
    // just the first.
    const std::optional<Vec2> to = moving ? screenPosition(command, target) : std::nullopt;
    if (!to) {
        return false;
    }
    // The start is copied because moving->at changes in the loop, and each step is measured from
    // it so that rounding does not add up. From x 100 to 200 in 4 steps the finger visits 125,
    // 150, 175 and 200. The end point is fixed before the first step, even if the target object
    // moves meanwhile.
    const Vec2 from = moving->at;
    for (int i = 1; i <= steps && !engine_.quitRequested(); ++i) {
        moving->at = from + (*to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        engine_.pointer().moveTo(moving->finger, moving->at);
        step_();
    }
    return true;
}

bool ScriptExecutor::up(const Command& command, int finger) {
    const FingerDown* lifting = fingerDown(command, finger);
    if (!lifting) {
        return false;
    }
    // The release has to come before the erase, which would leave `lifting` pointing at a removed
    // entry.
    engine_.pointer().release(finger, lifting->at);
    std::erase_if(fingers_, [finger](const FingerDown& f) { return f.finger == finger; });
    frames(1);
    return true;
}

bool ScriptExecutor::tap(const Command& command) {
    if (!down(command, command.targets[0], 0)) {
        return false;
    }
    // down() has already stepped one frame, so this makes the two frames a tap is held.
    frames(1);
    return up(command, 0);
}

// As a window resized by the player: everything is laid out again at once, a finger that is down
// stays down where it is on the screen, and the next frame is drawn at the new size.
void ScriptExecutor::resizeScreen(const Command& command) {
    const Vec2 size{command.sides[0], command.sides[1]};
    // The engine gets the new size before the hooks and before the frame, so that frame already
    // runs with it.
    engine_.setScreenSize(size);
    hooks_.resizeScreen(size);
    frames(1);
}

void ScriptExecutor::pressKey(tam::Key key) {
    engine_.input().press(key);
    frames(1);
    // The frame between press and release lets the game see the key held. The release is made even
    // if the game quit in that frame.
    engine_.input().release(key);
    frames(1);
}

bool ScriptExecutor::click(const Command& command) {
    SceneObject* target = object(command, command.targets[0]);
    if (!target) {
        return false;
    }
    // An object with both controls is clicked as a Button; the Toggle is then not looked for.
    auto* button = target->getComponent<Button>();
    auto* toggle = button ? nullptr : target->getComponent<Toggle>();
    if (!button && !toggle) {
        return runError(command,
                        Script::quoted(command.targets[0].text) + " has no Button or Toggle");
    }
    // A click that the game would ignore is a mistake in the script, not a click.
    const Behaviour& control = button ? static_cast<const Behaviour&>(*button) : *toggle;
    if (!control.isActiveAndEnabled()) {
        return runError(command, Script::quoted(command.targets[0].text) +
                                     " is not shown now, so it cannot be clicked");
    }
    if (!(button ? button->interactable : toggle->interactable)) {
        return runError(command, Script::quoted(command.targets[0].text) +
                                     " does not take clicks now (not interactable)");
    }
    // The control is called directly and not through the pointer, so its place on the screen and
    // whatever lies over it play no part.
    if (button) {
        button->click();
    } else {
        toggle->click();
    }
    frames(1);
    return true;
}

bool ScriptExecutor::requestScene(const Command& command) {
    const SceneManager& scenes = engine_.scenes();
    // A number wins over a name: "2" means build position 2 even if a scene is called "2". The
    // range check below also refuses a position such as -1.
    const int index = command.position.value_or(scenes.buildIndexOf(command.text));
    if (index < 0 || index >= static_cast<int>(scenes.buildList().size())) {
        return runError(command, "no scene " + Script::quoted(command.text) + " in the build list");
    }
    engine_.scenes().LoadScene(index);
    frames(1);
    return true;
}

bool ScriptExecutor::writeDump(const Command& command) {
    // A file that cannot be written is no mistake in the script, so the status is Failed and not
    // the BadRequest of runError().
    if (!StateDump::write(engine_, command.text)) {
        status_ = ExitStatus::Failed;
        return false;
    }
    return true;
}

bool ScriptExecutor::takeScreenshot(const std::string& file) {
    // A backend without pictures skips the command and the run goes on, so one script can serve
    // both kinds of backend.
    if (!hooks_.drawsPictures()) {
        Log::info("screenshot not available");
        return true;
    }
    if (!hooks_.screenshot(file)) {
        status_ = ExitStatus::Failed;  // the backend said why
        return false;
    }
    return true;
}

}  // namespace tam
