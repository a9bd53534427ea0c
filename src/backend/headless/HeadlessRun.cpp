/*
 * Carries one exit status through a windowless run: a failure before play returns at once, while
 * one during the script skips the remaining frames but still reaches the finishing step.
 */
#include "backend/headless/HeadlessRun.h"

#include "backend/headless/HeadlessBackend.h"
#include "engine/scripting/ScriptExecutor.h"
#include "engine/scripting/ScriptParser.h"
#include "engine/session/Engine.h"
#include "engine/startup/GameStart.h"

namespace tam {

ExitStatus HeadlessRun::exec() {
    // The script is read first, so that a mistake in it is reported before the game starts.
    const bool scripted = !options_.script.empty();
    const std::optional<Script> script =
        scripted ? ScriptParser::load(options_.script) : std::nullopt;
    if (scripted && !script) {
        return ExitStatus::BadRequest;
    }
    Engine engine;
    // Declared after the engine so that it is destroyed first, while the engine it unhooks itself
    // from still exists.
    HeadlessBackend backend(engine);
    backend.setPictures(pictures_);
    if (const ExitStatus started = GameStart::prepare(engine, options_);
        started != ExitStatus::Ok) {
        return started;
    }
    ExitStatus status = ExitStatus::Ok;
    if (script) {
        status = ScriptExecutor(engine, backend, [&backend] { backend.step(); }).run(*script);
    }
    // Frames asked for come on top of the script's own; with no number given, a script adds 0 and
    // a plain run plays 1.
    const int frames = options_.frames.value_or(scripted ? 0 : 1);
    for (int i = 0; i < frames && status == ExitStatus::Ok && !engine.quitRequested(); ++i) {
        backend.step();
    }
    return GameStart::finish(engine, options_, backend, status);
}

}  // namespace tam
