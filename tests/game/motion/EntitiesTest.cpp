/*
 * Drives entity components through a small GameScene and checks what they leave behind: facing and
 * animation states, a stone that cracks and breaks on landings, ground detection, and a walker's
 * round trip. The EntityTest fixture starts its scene in the constructor, so its tests act on a
 * running figure. HeavyItemTest leaves game.start() to the tests, which first set dieOnFall or add
 * the crack pictures. The scene owns the objects, and the fixtures hold plain pointers into it,
 * which are good only while the object lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/media/AnimationPlayer.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/SoundSource.h"
#include "engine/media/Sprite.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflection/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/GameScene.h"
#include "game/app/ApplicationService.h"
#include "game/effects/SpriteSwitcher.h"
#include "game/motion/GroundHitCheck.h"
#include "game/motion/HeavyItem.h"
#include "game/motion/LeftRight.h"
#include "game/motion/Walker.h"
#include "game/services/AudioService.h"

namespace tam {
namespace {

using testing::GameScene;
using States = EntityBase::States;

// An entity with animation states, the way a walker sets itself up.
class Figure : public EntityBase {
  public:
    // The type name given here comes back in the entity's fault text, as "figure (Figure)", so
    // renaming the class changes what the unknown-state test expects.
    TAM_COMPONENT(Figure)
    void Start() override { OnStart(); }
};

class EntityTest : public ::testing::Test {
  protected:
    EntityTest() {
        SceneObject& o = game.create("figure");
        // Uneven values let the flip test tell a negated x from an x set to -1: the scale must
        // become {-2, 3, 1} and return to {2, 3, 1}.
        o.node().localScale = {2, 3, 1};
        // The player and its state names are in place before the figure is added and the scene
        // started, so they are there when OnStart runs.
        o.addComponent<AnimationPlayer>().states = {"walk", "look", "wave", "jump"};
        figure = &o.addComponent<Figure>();
        game.start();
    }
    // Dereferences without a check, so it is for use after the constructor has started the scene.
    AnimSwitcher& switcher() { return *figure->animSwitcher; }
    GameScene game;
    Figure* figure = nullptr;
};

TEST_F(EntityTest, ReadsThePlayersProgress) {
    // Written through the service singleton and read back through the figure, so both must see the
    // same progress. Saving level 4 also lifts the highest level ever played to 4.
    ApplicationService::Instance().Progress.SaveLastLevel(4);
    EXPECT_EQ(figure->GameProgress().LastLevel, 4);
    EXPECT_EQ(figure->GameProgress().MaxEverPlayedLevel, 4);
}

TEST_F(EntityTest, FlippingTurnsTheFacingTheDirectionAndTheMirrorTwiceRoundToTheStart) {
    figure->Flip();
    EXPECT_TRUE(figure->facingLeft);
    EXPECT_EQ(figure->Direction, (Vec2{-1, 0}));
    EXPECT_EQ(figure->GetMoveDirectionFromFacing(), (Vec2{-1, 0}));
    EXPECT_EQ(figure->node().localScale, (Vec3{-2, 3, 1}));
    figure->Flip();
    EXPECT_FALSE(figure->facingLeft);
    EXPECT_EQ(figure->Direction, (Vec2{1, 0}));
    EXPECT_EQ(figure->node().localScale, (Vec3{2, 3, 1}));
}

TEST_F(EntityTest, OnlyTheThreeIdleStatesAreIdle) {
    EXPECT_FALSE(figure->IsIdle()) << "before any state";
    EXPECT_FALSE(figure->CanFlipWalking());
    // 9 and 13 sit just outside the idle range 10 to 12, so both of its edges are tested. Each
    // state is bound to the same "walk" animation, which shows that idleness comes from the state
    // number and not from the animation's name.
    for (const int state : {0, 9, 10, 11, 12, 13}) {
        figure->AddAnimatedState(state, "walk");
        figure->SetAnimatedState(state);
        EXPECT_EQ(figure->IsIdle(), state >= 10 && state <= 12) << state;
    }
}

TEST_F(EntityTest, AnUnknownStateFailsLoudlyUnlessStringStatesAreAllowed) {
    figure->AddAnimatedState(States::WalkState, "walk");
    figure->SetAnimatedState(States::WalkState);
    // A try block is used instead of a throw assertion because the text is checked too.
    // ADD_FAILURE throws nothing by default, so a call that returns normally is reported and the
    // test goes on.
    try {
        figure->SetAnimatedState(States::JumpState);
        ADD_FAILURE() << "no fault";
    } catch (const std::runtime_error& fault) {
        // Compared character for character: the state number (JumpState is 4), the object's name
        // and the component's type are all part of it.
        EXPECT_STREQ(fault.what(), "unknown state : 4 eniity = figure (Figure)");
    }
    // The failed call must leave the former state in place, not a half-made change.
    EXPECT_EQ(figure->CurrentState(), States::WalkState);
    // With string states allowed, the same unknown number no longer throws. It is ignored, and
    // both the state and the running animation stay at "walk".
    switcher().allowsStringStates = true;
    figure->SetAnimatedState(States::JumpState);
    EXPECT_EQ(figure->CurrentState(), States::WalkState);
    EXPECT_EQ(figure->animator->current, "walk");
}

TEST_F(EntityTest, TheNextIdleStateIsPickedAtRandomWithoutRepeatingTheSinglePlayOne) {
    figure->AddAnimatedState(States::Idle1, "look", true);
    figure->AddAnimatedState(States::Idle2, "wave", true);
    // Wave may not follow itself, while look may. After wave only look is left to choose; after
    // look either can come.
    switcher().SinglePlayState = States::Idle2;
    bool sawLook = false;
    bool sawWave = false;
    // The pick is random, so one round proves little. In 200 rounds a pick that can reach both
    // states will practically never miss one, while a single wave after wave fails at once.
    for (int i = 0; i < 200; ++i) {
        const int before = figure->CurrentState();
        switcher().OnAnimationFinished();
        const int now = figure->CurrentState();
        ASSERT_TRUE(now == States::Idle1 || now == States::Idle2);
        EXPECT_FALSE(before == States::Idle2 && now == States::Idle2) << "wave twice in a row";
        sawLook = sawLook || now == States::Idle1;
        sawWave = sawWave || now == States::Idle2;
    }
    EXPECT_TRUE(sawLook && sawWave);
}

TEST_F(EntityTest, TooFewIdleStatesNeverBreakThePick) {
    figure->AddAnimatedState(States::WalkState, "walk");
    figure->SetAnimatedState(States::WalkState);
    switcher().OnAnimationFinished();
    EXPECT_EQ(figure->CurrentState(), States::WalkState) << "no idle state: it goes on";

    // Now the one idle state is also the single-play state, so leaving it out would leave nothing
    // to pick. The first finish goes from walk to wave, and the second must fall back to wave
    // again.
    figure->AddAnimatedState(States::Idle2, "wave", true);
    switcher().SinglePlayState = States::Idle2;
    switcher().OnAnimationFinished();
    switcher().OnAnimationFinished();
    EXPECT_EQ(figure->CurrentState(), States::Idle2) << "the only idle state plays again";
}

TEST_F(EntityTest, HarmingTagsMatchWholeTagsOnly) {
    figure->AddHarmingTag("spike");
    // The near misses are one letter longer, one letter shorter and different in case, so a
    // prefix, substring or case-blind comparison would fail here.
    for (const char* tag : {"spike", "spikes", "spik", "Spike", ""}) {
        EXPECT_EQ(figure->IsHarmedBy(tag), std::string(tag) == "spike") << tag;
    }
}

TEST_F(EntityTest, AWalkerTurnsOnlyAtAnIdleMomentAfterItsCycle) {
    LeftRight leftRight(*figure);
    figure->AddAnimatedState(States::WalkState, "walk");
    figure->AddAnimatedState(States::Idle1, "look", true);
    figure->SetAnimatedState(States::WalkState);
    // Moves the clock past the cycle without running frames, so the turn is due and the Step()
    // calls below are the test's own.
    game.clock.advance(3);
    leftRight.Step();
    EXPECT_FALSE(figure->facingLeft) << "walking: the turn waits";
    figure->SetAnimatedState(States::Idle1);
    leftRight.Step();
    EXPECT_TRUE(figure->facingLeft);
    // No time has passed since the turn. Had the turn not restarted the cycle, this step would
    // find it still due and flip the figure back.
    leftRight.Step();
    EXPECT_TRUE(figure->facingLeft) << "the cycle starts again";
}

// A stone held by a kinematic body whose vertical speed the test sets: falling below -4 and
// then slower is a landing. Its explosion template waits switched off in the scene.
class HeavyItemTest : public ::testing::Test {
  protected:
    HeavyItemTest() {
        ComponentRegistry::instance().registerOnce(
            &GameComponents::registerAll);  // the explosion's copy is made through the registry
        game.engine.resources().setAssetsDir(TAMBOREL_ASSETS_DIR);
        // The sound service and its source are part of the scene because thuds() counts landings
        // by the sounds the engine has played.
        SceneObject& audio = game.create("AudioService");
        audio.addComponent<AudioService>();
        audio.addComponent<SoundSource>();
        explosion = &game.create("explosion");
        explosion->setActive(false);
        explosion->addComponent<ParticleEmitter>();
        stone = &game.create("stone", {1, 2, 0});
        stone->addComponent<Sprite>().image = "stone";
        body = &stone->addComponent<Body2D>();
        body->isKinematic = true;
        item = &stone->addComponent<HeavyItem>();
        item->dieOnFall = true;
        item->explodeObject = explosion;
        item->ExplodePartsColor = {0.5f, 0.5f, 0.5f, 1};
    }
    void withPictures() {
        switcher = &stone->addComponent<SpriteSwitcher>();
        // Three pictures make three landings: the first moves "stone" to "stone_cracked", the
        // second to "stone_broken", and the third finds no further picture and breaks the stone.
        switcher->Sprites = {"stone", "stone_cracked", "stone_broken"};
    }
    // One complete landing: a fall at -6, beyond the -4 limit, then a stop. Three frames at each
    // speed last 50 ms, which covers at least two physics steps of 20 ms. When the landing breaks
    // the stone, the pointers stone, body and item must not be used afterwards.
    void land() {
        body->velocity = {0, -6};
        game.frame(3);
        body->velocity = {0, 0};
        game.frame(3);
    }
    // Counts over the whole run, so a test compares totals and not the sounds since its last
    // landing. Matching part of the name keeps it independent of any folder or extension around
    // it.
    int thuds() {
        const auto& played = game.engine.audio().played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& p) {
            return p.name.find("stone1") != std::string::npos;
        }));
    }
    // The copy carries the template's name, but the template is inactive and so is not visited;
    // whatever is found is a copy. Returns null when there is none, and the last one visited if
    // there are several.
    SceneObject* explosionCopy() {
        SceneObject* found = nullptr;
        game.scene().forEachActive([&found](SceneObject& o) {
            if (o.name() == "explosion") {
                found = &o;
            }
        });
        return found;
    }

    GameScene game;
    SceneObject* explosion = nullptr;
    SceneObject* stone = nullptr;
    Body2D* body = nullptr;
    HeavyItem* item = nullptr;
    SpriteSwitcher* switcher = nullptr;
};

TEST_F(HeavyItemTest, CracksOnTheFirstTwoLandingsAndBreaksOnTheThird) {
    withPictures();
    game.start();
    land();
    EXPECT_EQ(stone->getComponent<Sprite>()->image, "stone_cracked");
    land();
    EXPECT_EQ(stone->getComponent<Sprite>()->image, "stone_broken");
    EXPECT_FALSE(stone->destroyed());
    // A Ref turns false when its object is destroyed, so it can be asked after the third landing,
    // when the plain pointer can't.
    Ref<SceneObject> held(stone);
    land();
    EXPECT_FALSE(held) << "broken on the third landing";
    // The breaking landing thuds as well, so three landings give three sounds.
    EXPECT_EQ(thuds(), 3);
    EXPECT_TRUE(GameScene::logged("Die stone"));
    SceneObject* bits = explosionCopy();
    ASSERT_NE(bits, nullptr) << "the explosion's copy is alive";
    EXPECT_EQ(bits->node().position().x, 1) << "where the stone was";
    EXPECT_EQ(bits->node().position().z, 0);
    const ParticleEmitter* emitter = bits->getComponent<ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->startColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    // 70 frames at 60 a second are about 1.17 s, long enough for the copy's time to run out.
    game.frame(70);
    EXPECT_EQ(explosionCopy(), nullptr) << "gone after DestroyExplosionAfter";
}

TEST_F(HeavyItemTest, WithoutPicturesItBreaksOnTheFirstLandingAndASlowOneIsNoLanding) {
    game.start();
    // -3 does not pass the -4 limit, so the stop that follows is no landing: no thud, and the
    // stone stays whole for the real one below.
    body->velocity = {0, -3};  // slower than a fall
    game.frame(3);
    body->velocity = {};
    game.frame(3);
    EXPECT_EQ(thuds(), 0);
    Ref<SceneObject> held(stone);
    land();
    EXPECT_FALSE(held);
    EXPECT_EQ(thuds(), 1);
}

TEST_F(HeavyItemTest, WithoutDieOnFallItOnlyThuds) {
    item->dieOnFall = false;
    withPictures();
    game.start();
    // With dieOnFall off the landings are still noticed and heard, but neither the picture nor the
    // stone changes, even though the crack pictures are present.
    land();
    land();
    EXPECT_EQ(thuds(), 2);
    EXPECT_EQ(stone->getComponent<Sprite>()->image, "stone");
    EXPECT_FALSE(stone->destroyed());
}

TEST_F(HeavyItemTest, AnIceBlockExplodesHalfAUnitToTheRight) {
    // The scene isn't started: the position comes from the stone's place and its tag alone. From
    // {1, 2} the tag shifts x by 0.5 and leaves y as it is.
    stone->setTag("iceBlock");
    EXPECT_EQ(item->GetExplodePosition(), (Vec2{1.5f, 2}));
}

TEST(GroundHitCheck, FindsGroundOnItsLayersUnderItsCheckPoint) {
    struct Case {
        const char* what;
        float groundTop;
        // A bit mask with one bit per layer, so 1u << 8 looks at layer 8, where the ground is put
        // in each case.
        unsigned layers;
        bool grounded;
    };
    const Case cases[] = {
        {"ground just under the check point", -0.7f, 1u << 8, true},
        {"ground too far down", -1.5f, 1u << 8, false},
        {"ground on a layer it does not look at", -0.7f, 1u << 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene game;
        // The box is 1 high and placed by its centre, so half a unit is taken off to bring its top
        // edge to groundTop. With the check point at -0.6, a top at -0.7 is 0.1 below it and one
        // at -1.5 is 0.9 below.
        SceneObject& ground = game.create("ground", {0, c.groundTop - 0.5f, 0});
        ground.setLayer(8);
        ground.addComponent<BoxCollider2D>().size = {10, 1};
        SceneObject& walker = game.create("walker");
        walker.addComponent<BoxCollider2D>();  // its own body: layer 0
        // The check point is a child of the walker and exists before the scene starts; the next
        // test shows what happens when it is absent.
        game.create("ground_check", {0, -0.6f, 0}, &walker);
        GroundHitCheck& check = walker.addComponent<GroundHitCheck>();
        check.ground_layers = c.layers;
        game.start();
        game.frame(2);
        EXPECT_EQ(check.isGrounded, c.grounded);
    }
}

TEST(GroundHitCheck, WithoutItsCheckPointItIsNeverGrounded) {
    GameScene game;
    GroundHitCheck& check = game.create("walker").addComponent<GroundHitCheck>();
    // The ground lies at the walker's own position, so the false result comes from the missing
    // child and not from missing ground.
    game.create("ground").addComponent<BoxCollider2D>();
    game.start();
    game.frame(2);
    EXPECT_FALSE(check.isGrounded);
    EXPECT_TRUE(GameScene::loggedError("GroundHitCheck /walker has no child"));
}

TEST(Walker, WalksStopsAndComesBackTurned) {
    GameScene game;
    SceneObject& o = game.create("walker");
    Walker& walker = o.addComponent<Walker>();
    o.addComponent<Sprite>();
    walker.walkImage = "walker";
    walker.idleImage = "walker_idle";
    game.start();
    game.frame(60 * 6);  // 2 s out, 1 s idle, 2 s back, 1 s idle
    // One turn before the way back and one after it: two turns cancel out, so the walker ends near
    // its start and faces right again. The tolerance of 0.1 takes up the frames' rounding of the
    // walking times.
    EXPECT_EQ(walker.turns(), 2);
    EXPECT_NEAR(o.node().position().x, 0, 0.1f);
    EXPECT_FALSE(walker.facingLeft);
}

}  // namespace
}  // namespace tam
