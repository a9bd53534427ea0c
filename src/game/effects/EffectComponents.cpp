/*
 * Describes the effect components to the registry: for each type its base, the fields that can be
 * set, the values that can only be read and the operations that can be called, under the names
 * given here. registerAll is the way in and passes one registry through three file-local helpers,
 * grouped by kind of effect. The accessors are member pointers or lambdas without captures, so
 * they work on the component they are handed and keep no state of their own.
 */
#include "game/effects/EffectComponents.h"

#include "engine/reflection/ComponentRegistry.h"
#include "game/common/EnumField.h"
#include "game/effects/AlphaChanger.h"
#include "game/effects/AnimateUV.h"
#include "game/effects/Cloud.h"
#include "game/effects/CloudsEmitter.h"
#include "game/effects/DynamicBackgrounds.h"
#include "game/effects/FPSDisplay.h"
#include "game/effects/FillView.h"
#include "game/effects/Flicker.h"
#include "game/effects/ParticleEmittingBackground.h"
#include "game/effects/Rotate.h"
#include "game/effects/Scaler.h"
#include "game/effects/SmoothFollow2D.h"
#include "game/effects/SpriteSwitcher.h"

namespace tam {
namespace {

// The names stand in the order of the enumerators' values: FlipFlop = 0, Up = 1, Down = 2. A new
// mode needs its name at the matching place and the count of 3 raised here and in kScaleType.
constexpr std::array<std::string_view, 3> kScaleTypes{"FlipFlop", "Up", "Down"};
constexpr EnumField<Scaler::ScaleType, 3> kScaleType{kScaleTypes};

// Fades and blinking.
void registerFades(ComponentRegistry& registry) {
    registry.add<AlphaChanger>()
        .base<Behaviour>()
        .field("Active", &AlphaChanger::Active)
        .field("Step", &AlphaChanger::Step);
    // isEnabled is bound as a plain field, so setting it bypasses SetEnabled and raises no
    // EnabledChanged.
    registry.add<Flicker>()
        .base<Behaviour>()
        .field("OnSeconds", &Flicker::OnSeconds)
        .field("OffSeconds", &Flicker::OffSeconds)
        .field("AutoDisableTimeLength", &Flicker::AutoDisableTimeLength)
        .field("isEnabled", &Flicker::isEnabled);
}

void registerBackgrounds(ComponentRegistry& registry) {
    registry.add<SmoothFollow2D>()
        .base<Behaviour>()
        .field("target", &SmoothFollow2D::target)
        .readOnly("velocity", [](const SmoothFollow2D& f) { return f.velocity; })
        .readOnly("deltaZero", [](const SmoothFollow2D& f) {
            // Empty until the first frame with a target measured it.
            const Vec3 d = f.deltaZero.value_or(Vec3{});
            // An empty list tells "not measured yet" from a measured offset of 0, 0, 0.
            return f.deltaZero ? std::vector<float>{d.x, d.y, d.z} : std::vector<float>{};
        });
    registry.add<Cloud>().base<Behaviour>().field("fitCamera", &Cloud::fitCamera);
    registry.add<FillView>().base<Behaviour>().field("size", &FillView::size);
    registry.add<ParticleEmittingBackground>()
        .base<Behaviour>()
        .field("hero", &ParticleEmittingBackground::hero)
        .readOnly("xDistToHero", [](const ParticleEmittingBackground& b) { return b.xDistToHero; });
    // Registered on Behaviour, not on ParticleEmittingBackground, so xDistToHero is listed again
    // and the followed object is named car.
    registry.add<CloudsEmitter>()
        .base<Behaviour>()
        .field("car", &CloudsEmitter::car)
        .readOnly("xDistToHero", [](const CloudsEmitter& b) { return b.xDistToHero; });
    registry.add<FPSDisplay>()
        .base<Behaviour>()
        .readOnly("deltaTime", [](const FPSDisplay& d) { return d.deltaTime; })
        .readOnly("text", [](const FPSDisplay& d) { return std::string(d.text()); })
        .readOnly("Shown", [](const FPSDisplay&) { return FPSDisplay::Shown(); });
    // The operation is bound to ApplyNow because Apply is an overloaded static, whose bare name
    // would be ambiguous here.
    registry.add<DynamicBackgrounds>()
        .base<Behaviour>()
        .readOnly("UseDynamicBackgrounds",
                  [](const DynamicBackgrounds&) { return DynamicBackgrounds::Enabled(); })
        .op("Apply", &DynamicBackgrounds::ApplyNow);
}

void registerSpriteEffects(ComponentRegistry& registry) {
    // FlipFlop mode negates step at each turn, so a step set to 0.005 reads as -0.005 on the way
    // down.
    registry.add<Scaler>()
        .base<Behaviour>()
        .field("step", &Scaler::step)
        .field("maxFlipFlopChange", &Scaler::maxFlipFlopChange)
        .property(
            "scaleType", [](const Scaler& s) { return kScaleType.to(s.scaleType); },
            [](Scaler& s, const Json& j) { return kScaleType.from(j, s.scaleType); })
        .field("maxScaleUp", &Scaler::maxScaleUp)
        .field("minScaleDown", &Scaler::minScaleDown)
        .readOnly("currentChange", [](const Scaler& s) { return s.currentChange(); });
    // ShowNext counts up before it looks, so a CurrentIndex of 0 makes the first call show
    // Sprites[1].
    registry.add<SpriteSwitcher>()
        .base<Behaviour>()
        .field("CurrentIndex", &SpriteSwitcher::CurrentIndex)
        .field("Sprites", &SpriteSwitcher::Sprites)
        .op("ShowNext", &SpriteSwitcher::ShowNext);
    registry.add<AnimateUV>()
        .base<Behaviour>()
        .field("scrollSpeed", &AnimateUV::scrollSpeed)
        .field("ThreeD", &AnimateUV::ThreeD)
        .readOnly("myVector", [](const AnimateUV& a) { return a.myVector; });
    registry.add<Rotate>().base<Behaviour>().readOnly("angle",
                                                      [](const Rotate& r) { return r.angle; });
}

}  // namespace

void EffectComponents::registerAll(ComponentRegistry& registry) {
    registerFades(registry);
    registerBackgrounds(registry);
    registerSpriteEffects(registry);
}

}  // namespace tam
