/*
 * Shows and hides the overlays of a level's loops by index. Start collects the tagged overlays,
 * sorts them so that their position is the loop index, and hides them all. After that each change
 * goes through SetCurrentLoopVisible, which also redistributes the markers among the overlays
 * still shown.
 */
#include "game/circuit/CurrentLoopsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/session/Engine.h"

namespace tam {

Ref<CurrentLoopsManager> CurrentLoopsManager::Instance;

// Strict order for sorting: equal names return false both ways. "Beta" follows "alpha", and "loop"
// precedes "Loop". Digits compare as characters, so "loop10" comes before "loop2".
bool CurrentLoopsManager::NameOrder(const std::string& a, const std::string& b) {
    const auto folded = [](unsigned char c) { return std::tolower(c); };
    const bool before = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](unsigned char x, unsigned char y) { return folded(x) < folded(y); });
    const bool after = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [&](unsigned char x, unsigned char y) { return folded(x) < folded(y); });
    if (before || after) {
        return before;
    }
    return a > b;  // same letters: lower case (the larger code) comes first
}

void CurrentLoopsManager::Start() {
    Instance = this;
    currentLoops.clear();
    for (SceneObject* overlay : object().scene()->findAllWithTag("current_loop")) {
        currentLoops.emplace_back(overlay);
    }
    std::stable_sort(currentLoops.begin(), currentLoops.end(),
                     [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
                         return NameOrder(a->name(), b->name());
                     });
    if (currentLoops.empty()) {
        Log::error("!currentLoops.Any()");
    }
    for (int i = 0; i < NumberOfLoops(); ++i) {
        SetCurrentLoopVisible(i, false);
    }
}

void CurrentLoopsManager::Update() {
    const Input& input = Engine::current().input();
    // Number keys count from 1 and indices from 0. If several are released in one frame, just the
    // highest toggles.
    if (input.getTestKeyUp(Key::Num3)) {
        toggle(2);
    } else if (input.getTestKeyUp(Key::Num2)) {
        toggle(1);
    } else if (input.getTestKeyUp(Key::Num1)) {
        toggle(0);
    }
}

void CurrentLoopsManager::toggle(int index) {
    if (index < NumberOfLoops()) {
        SetCurrentLoopVisible(index, !IsLoopShown(index));
    }
}

bool CurrentLoopsManager::IsLoopShown(int index) const {
    if (index < 0 || index >= NumberOfLoops()) {
        return false;
    }
    const SceneObject* overlay = currentLoops[static_cast<std::size_t>(index)].get();
    return overlay && overlay->activeInHierarchy();
}

int CurrentLoopsManager::NumberOfVisibleLoops() const {
    int shown = 0;
    for (int i = 0; i < NumberOfLoops(); ++i) {
        shown += IsLoopShown(i) ? 1 : 0;
    }
    return shown;
}

void CurrentLoopsManager::SetCurrentLoopVisible(int index, bool visible) {
    if (index < 0 || index >= NumberOfLoops()) {
        return;
    }
    SceneObject* overlay = currentLoops[static_cast<std::size_t>(index)].get();
    if (!overlay) {
        return;
    }
    overlay->setActive(visible);
    // Counted after the change, so the markers are spread over the new set of overlays.
    thinMarkers(NumberOfVisibleLoops());
}

// k numbers the shown overlays only. With two shown, the first keeps markers 0, 2, 4 and the
// second 1, 3, 5. With none shown every overlay is skipped, so the remainder by zero is never
// computed.
void CurrentLoopsManager::thinMarkers(int shownCount) {
    int k = 0;
    for (int i = 0; i < NumberOfLoops(); ++i) {
        if (!IsLoopShown(i)) {
            continue;
        }
        const Node& overlay = currentLoops[static_cast<std::size_t>(i)]->node();
        for (std::size_t j = 0; j < overlay.childCount(); ++j) {
            overlay.child(j).object().setActive((k + static_cast<int>(j)) % shownCount == 0);
        }
        ++k;
    }
}

}  // namespace tam
