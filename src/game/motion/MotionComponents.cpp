/*
 * Describes the motion components to the registry, one group per helper, with registerAll running
 * the three groups. Each entry ties a name to a member: plain fields can be set, while read-only
 * entries expose state that the components work out themselves. The names are what scene files
 * refer to, so renaming one here means changing the scenes as well.
 */
#include "game/motion/MotionComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/common/EnumField.h"
#include "game/motion/EntityBase.h"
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

// The names stand in the order of the MoveType values, Body = 0 and Direct = 1; a new value needs
// a name here and a larger count in both lines.
constexpr std::array<std::string_view, 2> kMoveTypes{"Body", "Direct"};
constexpr EnumField<MoveScript::MoveType, 2> kMoveType{kMoveTypes};

void registerMovers(ComponentRegistry& registry) {
    // An enum member has no plain field entry: one function turns the value into its name for
    // output, the other takes the JSON back to the member.
    registry.add<MoveScript>()
        .base<Behaviour>()
        .field("Speed", &MoveScript::Speed)
        .field("setVelocity", &MoveScript::setVelocity)
        .property(
            "moveType", [](const MoveScript& m) { return kMoveType.to(m.moveType); },
            [](MoveScript& m, const Json& j) { return kMoveType.from(j, m.moveType); });
    // The step counter is private and advanced by the mover, so it is offered through its getter
    // only.
    registry.add<PathMover>()
        .base<Behaviour>()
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

void registerEntities(ComponentRegistry& registry) {
    // Entered as a base, so the fields that HeavyItem and Walker share are listed once and reached
    // through their base entries. CurrentState shows -1 until OnStart has made the switcher.
    registry.addBase<EntityBase>()
        .base<Behaviour>()
        .field("explodeObject", &EntityBase::explodeObject)
        .field("DeathSound", &EntityBase::DeathSound)
        .field("ExplodePartsColor", &EntityBase::ExplodePartsColor)
        .field("ghostPrefab", &EntityBase::ghostPrefab)
        .field("DestroyExplosionAfter", &EntityBase::DestroyExplosionAfter)
        .field("killingTags", &EntityBase::killingTags)
        .field("facingLeft", &EntityBase::facingLeft)
        .readOnly("Direction", [](const EntityBase& e) { return e.Direction; })
        .readOnly("CurrentState", [](const EntityBase& e) { return e.CurrentState(); });
    registry.add<HeavyItem>()
        .base<EntityBase>()
        .field("dieOnFall", &HeavyItem::dieOnFall)
        .readOnly("falling", [](const HeavyItem& h) { return h.falling; })
        .readOnly("landings", [](const HeavyItem& h) { return h.landings(); });
    // CycleDuration is copied into the LeftRight when the walker starts, so a later change to this
    // field does not alter the turning.
    registry.add<Walker>()
        .base<EntityBase>()
        .field("speed", &Walker::speed)
        .field("walkSeconds", &Walker::walkSeconds)
        .field("idleSeconds", &Walker::idleSeconds)
        .field("walkImage", &Walker::walkImage)
        .field("idleImage", &Walker::idleImage)
        .field("CycleDuration", &Walker::CycleDuration)
        .readOnly("turns", [](const Walker& w) { return w.turns(); });
    // isGrounded is overwritten on every physics step, which is why it can be read but not set.
    registry.add<GroundHitCheck>()
        .base<Behaviour>()
        .field("ground_layers", &GroundHitCheck::ground_layers)
        .readOnly("isGrounded", [](const GroundHitCheck& g) { return g.isGrounded; });
}

void registerSteering(ComponentRegistry& registry) {
    // The ops are callable by name and come in pairs, one setting a button flag and the other
    // clearing it. A press wired without its release leaves the flag up and the target moving.
    registry.add<SteeringPanel>()
        .base<Behaviour>()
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
    registry.add<SteeredTarget>()
        .base<Behaviour>()
        .field("speed", &SteeredTarget::speed)
        .readOnly("Direction", [](const SteeredTarget& t) { return t.Direction(); });
    // The two lists hold the calls made on press and release; held is true while a finger's number
    // is stored.
    registry.add<PressButton>()
        .base<Behaviour>()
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
