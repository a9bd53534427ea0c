#include "game/circuit/GameManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/circuit/PuzzleInLevel.h"

namespace tam {
namespace {

bool sitsInSlot(const ElectronicPuzzle* component) {
    return component && component->SnappedTo;
}

}  // namespace

Ref<GameManager> GameManager::Instance;

void GameManager::Awake() {
    Instance = this;
}

int GameManager::LevelNumber() const {
    const Scene* scene = object().scene();
    return scene ? scene->buildIndex() : 0;
}

bool GameManager::IsOneLoopLevel() const {
    const int level = LevelNumber();
    return level < 5 || level == 6;
}

ElectronicPuzzle* GameManager::firstNamed(std::string_view name) const {
    auto matches = GetPuzzlesByName(name);
    auto first = matches.begin();
    return first == matches.end() ? nullptr : *first;
}

ElectronicPuzzle* GameManager::required(std::string_view name) const {
    ElectronicPuzzle* component = firstNamed(name);
    if (!component && std::ranges::find(reportedMissing_, name) == reportedMissing_.end()) {
        reportedMissing_.emplace_back(name);
        Log::error("GameManager: level " + std::to_string(LevelNumber()) +
                   " has no component named " + std::string(name) +
                   ", its loop cannot close without it");
    }
    return component;
}

bool GameManager::IsLoopClosed(int index) const {
    if (!IsOneLoopLevel()) {
        return PuzzleInLevel::IsLoopClosed(index, LevelNumber());
    }
    return singleLoopClosed();
}

bool GameManager::singleLoopClosed() const {
    const auto total = static_cast<long>(Elements->size());
    const auto plugged = std::ranges::count_if(
        *Elements, [](const Ref<ElectronicPuzzle>& c) { return c && c->PluggedIn(); });
    if (plugged == total) {
        return true;
    }
    if (plugged < total - 1) {
        return false;
    }
    return oneLeftOutIsTheAlternative();
}

// Levels 4 and 6 offer two alternatives of which only one can sit in a slot, so a complete
// circuit there leaves exactly the other one out.
bool GameManager::oneLeftOutIsTheAlternative() const {
    switch (LevelNumber()) {
        case 4: {
            const ElectronicPuzzle* wire = required("wire");
            const ElectronicPuzzle* resistor = required("resistor");
            return sitsInSlot(wire) || sitsInSlot(resistor);
        }
        case 6: {
            const ElectronicPuzzle* led = required("led");
            const ElectronicPuzzle* resistor = required("resistor");
            // A reversed battery drives no current through the LED.
            if (batteryRotated && sitsInSlot(led)) {
                return false;
            }
            return sitsInSlot(resistor) || sitsInSlot(led);
        }
        default:
            return false;
    }
}

float GameManager::GetLoopPower(int loopIndex) const {
    if (!IsLoopClosed(loopIndex)) {
        return 0;
    }
    switch (LevelNumber()) {
        case 4:
            return sitsInSlot(firstNamed("wire")) ? 1.0f : 0.5f;
        case 6:
            return sitsInSlot(firstNamed("resistor")) ? 0.25f : 1.0f / 3.0f;
        case 3:
            return 0.5f;
        default:
            return 1.0f;
    }
}

}  // namespace tam
