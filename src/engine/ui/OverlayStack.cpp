/*
 * Keeps the open overlays of a session in opening order and lets one back press cause one action.
 * The list and the frame of the last answered press live together in an engine service, and dead
 * references are pruned before the list is changed or its top is read.
 */
#include "engine/ui/OverlayStack.h"

#include "engine/core/Component.h"
#include "engine/session/Engine.h"
#include "engine/ui/Overlay.h"

namespace tam {
namespace {

// The overlays of a session, and the frame whose back press was answered.
struct OpenOverlays {
    OpenOverlays() { list.reserve(16); }

    std::vector<Ref<Component>> list;
    std::int64_t backTakenInFrame = -1;
};

}  // namespace

std::vector<Ref<Component>>& OverlayStack::open() {
    return Engine::current().service<OpenOverlays>().list;
}

void OverlayStack::prune() {
    std::erase_if(open(), [](const Ref<Component>& overlay) { return !overlay; });
}

void OverlayStack::opened(Component& overlay) {
    // Removing it first moves an overlay that is opened again to the top, without a duplicate
    // entry.
    closed(overlay);
    open().emplace_back(&overlay);
}

void OverlayStack::closed(const Component& overlay) {
    prune();
    std::erase_if(open(), [&overlay](const Ref<Component>& o) { return o.get() == &overlay; });
}

Component* OverlayStack::topmost() {
    prune();
    return open().empty() ? nullptr : open().back().get();
}

bool OverlayStack::claimBackPress() {
    Engine& engine = Engine::current();
    std::int64_t& taken = engine.service<OpenOverlays>().backTakenInFrame;
    if (!engine.input().getKeyDown(Key::Back) || taken == engine.time().frameCount) {
        return false;
    }
    taken = engine.time().frameCount;
    return true;
}

OverlayStack::BackPress OverlayStack::takeBackPress() {
    // The press is claimed before the stack is looked at, so a blocked press is used up too.
    if (!claimBackPress()) {
        return BackPress::None;
    }
    // An empty stack gives null, which the cast passes on as null.
    auto* overlay = dynamic_cast<Overlay*>(topmost());
    if (!overlay) {
        return BackPress::Free;
    }
    if (!overlay->closesOnBack()) {
        return BackPress::Blocked;
    }
    overlay->closeOnBack();
    return BackPress::Closed;
}

}  // namespace tam
