#pragma once

#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "game/components/ElectronicPuzzle.h"

namespace tam {

// The controller of one level. It publishes itself as the current level's controller, carries
// the level's advanced-information flag, and answers whether a loop is closed and how brightly
// the bulbs of a single-loop level burn.
class GameManager : public Behaviour {
  public:
    std::string_view typeName() const override { return "GameManager"; }

    // The controller created last; reads none once its scene is gone.
    static Ref<GameManager> Instance;

    // Whether voltage arrows, labels and explanatory texts are shown; true in every new level.
    bool ShowAdvInfo = true;
    // Every component of the level. The loop tables share this very list, so it is filled in
    // place and never replaced once the level has started.
    std::shared_ptr<ElectronicPuzzleList> Elements = std::make_shared<ElectronicPuzzleList>();
    // True while the level's battery is reversed.
    bool batteryRotated = false;

    void Awake() override;

    // The level number: the build position of the controller's scene.
    int LevelNumber() const;
    // Levels 1 to 4 and 6 have a single loop made of every component.
    bool IsOneLoopLevel() const;
    bool IsLoopClosed(int index) const;
    // Brightness 0..1 for the bulbs of a single-loop level.
    float GetLoopPower(int loopIndex) const;

    // The components whose name equals `nameStart` exactly, in Elements order, found lazily as
    // the result is walked. The result must not outlive the name it was given.
    auto GetPuzzlesByName(std::string_view nameStart) const {
        return *Elements |
               std::views::transform([](const Ref<ElectronicPuzzle>& c) { return c.get(); }) |
               std::views::filter([nameStart](const ElectronicPuzzle* c) {
                   return c && c->object().name() == nameStart;
               });
    }

  private:
    ElectronicPuzzle* firstNamed(std::string_view name) const;
    // The same, with one error line the first time a component the level's rules name is missing.
    ElectronicPuzzle* required(std::string_view name) const;
    bool singleLoopClosed() const;
    bool oneLeftOutIsTheAlternative() const;

    mutable std::vector<std::string> reportedMissing_;
};

}  // namespace tam
