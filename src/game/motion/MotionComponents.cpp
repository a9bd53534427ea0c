#include "game/motion/MotionComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "game/common/EnumField.h"
#include "game/motion/GroundHitCheck.h"
#include "game/motion/HeavyItem.h"
#include "game/motion/MoveScript.h"
#include "game/motion/PathMover.h"
#include "game/motion/PressButton.h"
#include "game/motion/SteeredTarget.h"
#include "game/motion/SteeringPanel.h"
#include "game/motion/Walker.h"

namespace tam {
namespace {

constexpr std::array<std::string_view, 2> kMoveTypes{"Body", "Direct"};
constexpr EnumField<MoveScript::MoveType, 2> kMoveType{kMoveTypes};

void registerMovers(ComponentRegistry& registry) {
    registry.add<MoveScript>("MoveScript")
        .base("Behaviour")
        .field("Speed", &MoveScript::Speed)
        .field("setVelocity", &MoveScript::setVelocity)
        .property(
            "moveType", [](const MoveScript& m) { return kMoveType.to(m.moveType); },
            [](MoveScript& m, const Json& j) { return kMoveType.from(j, m.moveType); });
    registry.add<PathMover>("PathMover")
        .base("Behaviour")
        .field("path", &PathMover::path)
        .field("Speed", &PathMover::Speed)
        .field("TimeOffset", &PathMover::TimeOffset)
        .field("Size", &PathMover::Size)
        .field("target", &PathMover::target)
        .field("segments", &PathMover::segments)
        .field("segmentStep", &PathMover::segmentStep)
        .field("loop", &PathMover::loop)
        .field("firstMoveSleepSegmentsCount", &PathMover::firstMoveSleepSegmentsCount)
        .readOnly("steps", [](const PathMover& m) { return m.steps(); });
}

// The fields every entity has; each entity type registers them through its own builder.
template <class T>
TypeBuilder<T>& entityFields(TypeBuilder<T>& builder) {
    return builder.field("explodeObject", &T::explodeObject)
        .field("DeathSound", &T::DeathSound)
        .field("ExplodePartsColor", &T::ExplodePartsColor)
        .field("ghostPrefab", &T::ghostPrefab)
        .field("DestroyExplosionAfter", &T::DestroyExplosionAfter)
        .field("killingTags", &T::killingTags)
        .field("facingLeft", &T::facingLeft)
        .readOnly("Direction", [](const T& e) { return e.Direction; })
        .readOnly("CurrentState", [](const T& e) { return e.CurrentState(); });
}

void registerEntities(ComponentRegistry& registry) {
    auto heavy = registry.add<HeavyItem>("HeavyItem");
    entityFields(heavy.base("Behaviour"))
        .field("dieOnFall", &HeavyItem::dieOnFall)
        .readOnly("falling", [](const HeavyItem& h) { return h.falling; })
        .readOnly("landings", [](const HeavyItem& h) { return h.landings(); });
    auto walker = registry.add<Walker>("Walker");
    entityFields(walker.base("Behaviour"))
        .field("speed", &Walker::speed)
        .field("walkSeconds", &Walker::walkSeconds)
        .field("idleSeconds", &Walker::idleSeconds)
        .field("walkImage", &Walker::walkImage)
        .field("idleImage", &Walker::idleImage)
        .field("CycleDuration", &Walker::CycleDuration)
        .readOnly("turns", [](const Walker& w) { return w.turns(); });
    registry.add<GroundHitCheck>("GroundHitCheck")
        .base("Behaviour")
        .field("ground_layers", &GroundHitCheck::ground_layers)
        .readOnly("isGrounded", [](const GroundHitCheck& g) { return g.isGrounded; });
}

void registerSteering(ComponentRegistry& registry) {
    registry.add<SteeringPanel>("SteeringPanel")
        .base("Behaviour")
        .field("DefaultDirection", &SteeringPanel::DefaultDirection)
        .readOnly("IsAnyDown", [](const SteeringPanel& p) { return p.IsAnyDown(); })
        .op("OnUpDown", &SteeringPanel::OnUpDown)
        .op("OnUpUp", &SteeringPanel::OnUpUp)
        .op("OnDownDown", &SteeringPanel::OnDownDown)
        .op("OnDownUp", &SteeringPanel::OnDownUp)
        .op("OnLeftDown", &SteeringPanel::OnLeftDown)
        .op("OnLeftUp", &SteeringPanel::OnLeftUp)
        .op("OnRightDown", &SteeringPanel::OnRightDown)
        .op("OnRightUp", &SteeringPanel::OnRightUp);
    registry.add<SteeredTarget>("SteeredTarget")
        .base("Behaviour")
        .field("speed", &SteeredTarget::speed)
        .readOnly("Direction", [](const SteeredTarget& t) { return t.Direction(); });
    registry.add<PressButton>("PressButton")
        .base("Behaviour")
        .field("onPress", &PressButton::onPress)
        .field("onRelease", &PressButton::onRelease)
        .readOnly("held", [](const PressButton& b) { return b.held(); });
}

}  // namespace

void MotionComponents::registerAll(ComponentRegistry& registry) {
    registerMovers(registry);
    registerEntities(registry);
    registerSteering(registry);
}

}  // namespace tam
