#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/SoundSource.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "game/circuit/CurrentLoopsManager.h"
#include "game/circuit/Electron.h"
#include "game/circuit/GameManager.h"
#include "game/components/ElectronicPuzzle.h"
#include "game/dragsnap/DragDropManager.h"
#include "game/dragsnap/Highlight.h"
#include "game/dragsnap/HighlightManager.h"
#include "game/services/AdsController.h"
#include "game/services/AudioService.h"
#include "platform/ads/AdsSdk.h"
#include "platform/paths/PathService.h"

namespace tam::testing {

// A whole level scene as the controller expects it: "4 - Infrastructure" with the drag and slot
// managers, the controller's object first below it, then the components and slots (each with a
// "marker" child) beside them, a path
// service holding one overlay per loop (two markers each, one carrying an electron on the path
// "wire"), the current-flow display, the ads controller, the audio service with its source and
// a sounds folder and the formula label "level_cien/loop_volt_desc0".
//
// The run clock of the ads policy starts `runSeconds` before the level, so that the level's
// own interstitial attempt is seen (the quiet period is over) unless told otherwise.
// What a test may leave out of the level, to see the controller cope.
struct LevelParts {
    int loops = 1;
    bool display = true;
    bool formula = true;
    double runSeconds = 300;
};

class LevelBoard {
  public:
    explicit LevelBoard(int level, LevelParts parts = {})
        : game(level),
          infrastructure(game.create("4 - Infrastructure")),
          drag(infrastructure.addComponent<DragDropManager>()),
          slots(infrastructure.addComponent<HighlightManager>()),
          paths(game.create("paths")) {
        Log::setStderr(false);
        // First in the level, as in the game's own: the controller updates before the pieces.
        controllerObject = &game.create("GameManager", {}, &infrastructure);
        ComponentRegistry::instance().registerOnce(
            &GameComponents::registerAll);  // delayed calls find the controller's operations by
                                            // name
        startRunClock(parts.runSeconds);
        slots.highlightChild = "marker";
        slots.hideHightlight = false;
        slots.MinHighlightDistance = 0.8f;
        paths.addComponent<PathService>();
        SceneObject& wire = game.create("wire", {}, &paths);
        wire.addComponent<WaypointPath>().Closed = true;
        for (Vec3 p : {Vec3{-8, -6, 0}, Vec3{8, -6, 0}, Vec3{8, 6, 0}, Vec3{-8, 6, 0}}) {
            game.create("wp", p, &wire);
        }
        for (int i = 0; i < parts.loops; ++i) {
            SceneObject& overlay = game.create("loop_" + std::to_string(i), {}, &paths);
            overlay.setTag("current_loop");
            SceneObject& first = game.create("m0", {-8, -6, 0}, &overlay);
            first.addComponent<Electron>().PathName = "wire";
            game.create("m1", {8, -6, 0}, &overlay);
        }
        if (parts.display) {
            game.create("display").addComponent<CurrentLoopsManager>();
        }
        game.create("ads").addComponent<AdsController>();
        SceneObject& audio = game.create("audio");
        audio.addComponent<AudioService>();
        audio.addComponent<SoundSource>();
        if (parts.formula) {
            SceneObject& formula = game.create("level_cien");
            formulaLabel = &game.create("loop_volt_desc0", {}, &formula).addComponent<Text3D>();
        }
        controllerObject->addComponent<GameManager>();
        makeSounds();
    }
    ~LevelBoard() {
        std::filesystem::remove_all(sounds_);
        Log::setStderr(true);
    }

    // A component of type T named `name` at `at`, with a sprite, a collider and a voltage label.
    template <class T = ElectronicPuzzle>
    T& component(std::string name, Vec3 at, std::string label = "") {
        SceneObject& object = game.touchable(std::move(name), at, &infrastructure, 0.6f);
        object.addComponent<Sprite>().image = "piece";
        if (!label.empty()) {
            game.create("label", at, &object).addComponent<Text3D>().text = std::move(label);
        }
        return object.addComponent<T>();
    }
    // A bulb-like component also needs its glow child.
    template <class T>
    T& lamp(std::string name, Vec3 at, std::string label = "") {
        T& bulb = component<T>(std::move(name), at, std::move(label));
        game.create("lamp", at, &bulb.object()).template addComponent<Sprite>();
        return bulb;
    }
    Highlight& slot(std::string name, Vec3 at) {
        SceneObject& object = game.create(std::move(name), at, &infrastructure);
        game.create("marker", at, &object).addComponent<Sprite>();
        return object.addComponent<Highlight>();
    }

    void start() { game.start(); }
    GameManager& controller() const { return *controllerObject->getComponent<GameManager>(); }
    static CurrentLoopsManager& display() { return *CurrentLoopsManager::Instance.get(); }

    // Drags a piece onto a slot with the finger, so that every snap rule runs.
    void place(ElectronicPuzzle& piece, const Highlight& target) {
        game.drag(piece.node().position(), target.node().position());
        game.frame();
    }
    // Drags a piece far away from every slot.
    void remove(ElectronicPuzzle& piece, Vec3 to) {
        game.drag(piece.node().position(), to);
        game.frame();
    }
    // Puts a piece into a slot without any event, for tables of board states.
    static void seat(ElectronicPuzzle& piece, Highlight& target) {
        piece.SnappedTo = &target;
        target.SnappedPuzzle = &piece;
        piece.node().setPosition(target.node().position());
    }
    static void unseat(ElectronicPuzzle& piece) {
        if (Highlight* from = piece.SnappedTo.get()) {
            from->SnappedPuzzle = nullptr;
        }
        piece.SnappedTo = nullptr;
    }

    int playedCount(std::string_view sound) {
        int count = 0;
        for (const auto& p : game.engine.audio().played()) {
            count += p.name == sound ? 1 : 0;
        }
        return count;
    }
    std::vector<std::int64_t> playedFrames(std::string_view sound) {
        std::vector<std::int64_t> frames;
        for (const auto& p : game.engine.audio().played()) {
            if (p.name == sound) {
                frames.push_back(p.frame);
            }
        }
        return frames;
    }
    static int interstitialRequests() {
        int count = 0;
        for (const auto& r : AdsSdk::instance().requests()) {
            count += r.kind == "interstitial" ? 1 : 0;
        }
        return count;
    }

    GameScene game;
    SceneObject& infrastructure;
    DragDropManager& drag;
    HighlightManager& slots;
    SceneObject& paths;
    SceneObject* controllerObject = nullptr;
    Text3D* formulaLabel = nullptr;

  private:
    void startRunClock(double runSeconds) {
        auto boot = std::make_unique<Scene>("MainMenu", 0);
        boot->create("ads").addComponent<AdsController>();
        game.engine.setScene(std::move(boot));
        game.clock.advance(runSeconds);
    }
    void makeSounds() {
        sounds_ = std::filesystem::temp_directory_path() /
                  ("tamborel-level-" + std::to_string(::getpid()) + "-" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(sounds_ / "sounds");
        const char wave[] = "RIFF\x24\0\0\0WAVEfmt ";
        for (const char* name : {"Buzzer", "Heartbeat"}) {
            std::ofstream(sounds_ / "sounds" / (std::string(name) + ".wav"), std::ios::binary)
                .write(wave, sizeof wave - 1);
        }
        game.engine.resources().setAssetsDir(sounds_.string());
    }

    std::filesystem::path sounds_;
};

}  // namespace tam::testing
