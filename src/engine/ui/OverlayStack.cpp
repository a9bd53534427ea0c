#include "engine/ui/OverlayStack.h"

#include "engine/core/Component.h"
#include "engine/session/Engine.h"
#include "engine/ui/Overlay.h"

namespace tam {
namespace {

struct TakenPress {
    const Engine* engine = nullptr;
    std::int64_t frame = -1;
};

TakenPress& taken() {
    static TakenPress press;
    return press;
}

}  // namespace

std::vector<Ref<Component>>& OverlayStack::open() {
    static std::vector<Ref<Component>> overlays = [] {
        std::vector<Ref<Component>> list;
        list.reserve(16);
        return list;
    }();
    return overlays;
}

void OverlayStack::prune() {
    std::erase_if(open(), [](const Ref<Component>& overlay) { return !overlay; });
}

void OverlayStack::opened(Component& overlay) {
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

OverlayStack::BackPress OverlayStack::takeBackPress() {
    Engine& engine = Engine::current();
    TakenPress& press = taken();
    if (!engine.input().getKeyDown(Key::Back) ||
        (press.engine == &engine && press.frame == engine.time().frameCount)) {
        return BackPress::None;
    }
    press = {&engine, engine.time().frameCount};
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

void OverlayStack::clear() {
    open().clear();
    taken() = {};
}

}  // namespace tam
