/*
 * Enters the engine's own component types in the registry: the fields scenes set, the values the
 * dump shows and the operations bindings call. registerAll() runs four groups, the shared base
 * entries and then the types for drawing, controls and the world. A type gets the fields of
 * Behaviour or Collider2D only where its entry names that base, so the chain of base() calls
 * decides what a lookup finds.
 */
#include "engine/reflection/EngineComponents.h"

#include "engine/core/Camera.h"
#include "engine/media/AnimationPlayer.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/SoundSource.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text3D.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace tam {

void EngineComponents::registerAll(ComponentRegistry& registry) {
    // The groups may run in another order, since bases are resolved by name at lookup. Leaving
    // this one out would take "enabled" from the types below, and problems() would report each
    // type whose base is missing.
    registerBases(registry);
    registerDrawing(registry);
    registerControls(registry);
    registerWorld(registry);
}

void EngineComponents::registerBases(ComponentRegistry& registry) {
    // A property rather than a field, because the state is reached through enabled() and
    // setEnabled(). Only a JSON true or false is accepted: 1 or "true" returns false and leaves
    // the component as it was.
    registry.addBase<Behaviour>().property(
        "enabled", [](const Behaviour& b) { return Json(b.enabled()); },
        [](Behaviour& b, const Json& j) {
            if (!j.is_boolean()) {
                return false;
            }
            b.setEnabled(j.get<bool>());
            return true;
        });
    // An entry for the box and circle colliders to build on; it cannot be created by itself.
    // Looking up "enabled" on a BoxCollider2D goes through BoxCollider2D and Collider2D and finds
    // it in Behaviour.
    registry.addBase<Collider2D>()
        .base<Behaviour>()
        .field("offset", &Collider2D::offset)
        .field("isTrigger", &Collider2D::isTrigger);
}

void EngineComponents::registerDrawing(ComponentRegistry& registry) {
    // The strings are the names used in scene files and the dump. Renaming a member is caught by
    // the compiler, but changing a string cuts off the scenes that still use the old one.
    registry.add<Sprite>()
        .base<Behaviour>()
        .field("image", &Sprite::image)
        .field("color", &Sprite::color)
        .field("size", &Sprite::size)
        .field("sortingOrder", &Sprite::sortingOrder)
        .field("flipX", &Sprite::flipX)
        .field("flipY", &Sprite::flipY)
        .field("textureOffset", &Sprite::textureOffset);
    registry.add<UiImage>()
        .base<Behaviour>()
        .field("image", &UiImage::image)
        .field("color", &UiImage::color)
        .field("size", &UiImage::size);
    registry.add<UiText>()
        .base<Behaviour>()
        .field("text", &UiText::text)
        .field("color", &UiText::color)
        .field("fontSize", &UiText::fontSize)
        .field("alignment", &UiText::alignment)
        .field("size", &UiText::size);
    // How far the plate reaches beyond the text is a constant of the class, the same for every
    // label, so only its colour is a field.
    registry.add<Text3D>()
        .base<Behaviour>()
        .field("text", &Text3D::text)
        .field("color", &Text3D::color)
        .field("characterSize", &Text3D::characterSize)
        .field("alignment", &Text3D::alignment)
        .field("sortingOrder", &Text3D::sortingOrder)
        .field("plate", &Text3D::plate);
    // This type and the two after it name no base, so field("enabled") finds nothing on them and
    // fields() lists just what is given here.
    registry.add<FadeGroup>()
        .field("alpha", &FadeGroup::alpha)
        .field("interactable", &FadeGroup::interactable)
        .field("blocksRaycasts", &FadeGroup::blocksRaycasts);
    registry.add<Canvas>().field("sortingOrder", &Canvas::sortingOrder);
    registry.add<CanvasScaler>()
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .field("scaleFactor", &CanvasScaler::scaleFactor);
    registry.add<ScreenAnchor>()
        .base<Behaviour>()
        .field("anchor", &ScreenAnchor::anchor)
        .field("offset", &ScreenAnchor::offset);
    // The two read-only values come from getters and have no setter, so the dump shows them but a
    // scene cannot set them. Emit takes its count from the binding: an argument of 5 calls
    // Emit(5), and a null one calls Emit(0). Clear ignores the argument; it brings particleCount
    // to 0 and leaves emittedTotal as it is.
    registry.add<ParticleEmitter>()
        .base<Behaviour>()
        .field("startColor", &ParticleEmitter::startColor)
        .field("startSize", &ParticleEmitter::startSize)
        .field("startSpeed", &ParticleEmitter::startSpeed)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("gravity", &ParticleEmitter::gravity)
        .field("emissionRate", &ParticleEmitter::emissionRate)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("playing", &ParticleEmitter::playing)
        .field("emitArea", &ParticleEmitter::emitArea)
        .field("drag", &ParticleEmitter::drag)
        .field("sortingOrder", &ParticleEmitter::sortingOrder)
        .field("burst", &ParticleEmitter::burst)
        .readOnly("particleCount",
                  [](const ParticleEmitter& e) { return static_cast<int>(e.particles().size()); })
        .readOnly("emittedTotal", [](const ParticleEmitter& e) { return e.emittedTotal(); })
        .op("Emit", &ParticleEmitter::Emit)
        .op("Clear", &ParticleEmitter::Clear);
    registry.add<AnimationPlayer>()
        .base<Behaviour>()
        .field("states", &AnimationPlayer::states)
        .field("current", &AnimationPlayer::current)
        .field("speed", &AnimationPlayer::speed);
}

void EngineComponents::registerControls(ComponentRegistry& registry) {
    registry.add<Button>()
        .base<Behaviour>()
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("size", &Button::size);
    // A scene sets the starting state; it is not a change, so no handler runs.
    registry.add<Toggle>()
        .base<Behaviour>()
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("interactable", &Toggle::interactable)
        .field("size", &Toggle::size)
        .property(
            "isOn", [](const Toggle& t) { return Json(t.isOn()); },
            [](Toggle& t, const Json& j) {
                // Checked before anything is written, so a refused value leaves the toggle in its
                // former state.
                if (!j.is_boolean()) {
                    return false;
                }
                // Writing the member itself is what keeps onValueChanged from running. It also
                // means that the order of "isOn" and "onValueChanged" in a scene makes no
                // difference.
                t.isOn_ = j.get<bool>();
                return true;
            });
    // Bindings can call Stop but not PlayOneShot, which needs an AudioClip rather than a simple
    // argument.
    registry.add<SoundSource>()
        .base<Behaviour>()
        .field("volume", &SoundSource::volume)
        .field("mute", &SoundSource::mute)
        .op("Stop", &SoundSource::Stop);
}

void EngineComponents::registerWorld(ComponentRegistry& registry) {
    // The force gathered by AddForce() is not a field: it lasts for one step, so a scene gives a
    // body its starting motion through "velocity".
    registry.add<Body2D>()
        .base<Behaviour>()
        .field("velocity", &Body2D::velocity)
        .field("gravityScale", &Body2D::gravityScale)
        .field("mass", &Body2D::mass)
        .field("isKinematic", &Body2D::isKinematic)
        .field("bounciness", &Body2D::bounciness);
    // Only the shape's own measure is added here and for the circle; "offset" and "isTrigger" come
    // from the Collider2D entry, and "enabled" from Behaviour beyond it.
    registry.add<BoxCollider2D>().base<Collider2D>().field("size", &BoxCollider2D::size);
    registry.add<CircleCollider2D>().base<Collider2D>().field("radius", &CircleCollider2D::radius);
    registry.add<Camera>()
        .base<Behaviour>()
        .field("orthographicSize", &Camera::orthographicSize)
        .field("minimumAspect", &Camera::minimumAspect)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("background", &Camera::background);
}

}  // namespace tam
