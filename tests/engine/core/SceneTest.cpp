/*
 * Checks the order in which a scene calls the hooks of its components, and how its lookups treat
 * inactive objects. In the lifecycle tests, recorders write each hook to one journal; a test
 * changes the tree or runs frames, then compares and empties the journal. Waking, enabling and
 * disabling happen inside the call that causes them, while Start, Update and destruction belong to
 * frames or to unloading. The lookup tests use a second tree, where scene-wide searches pass over
 * inactive objects but paths and direct children do not.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/media/Sprite.h"

namespace tam::test {
namespace {

using Journal = std::vector<std::string>;

// The small tree of most lifecycle tests:
//   a (two recorders a1, a2)
//     b
//   c (inactive at load)
//     d
//   e
class SceneLifecycle : public EngineFixture {
  protected:
    // Builds the tree before the scene starts, so no hook runs yet. The recorders on a get names
    // of their own because an object's name could not tell them apart.
    SceneLifecycle() {
        a = &scene.create("a");
        a1 = &a->addComponent<HookRecorder>(journal, "a1");
        a2 = &a->addComponent<HookRecorder>(journal, "a2");
        b = &recorded(*a, "b");
        c = &scene.create("c");
        c->addComponent<HookRecorder>(journal);
        // Only c's own flag is cleared; d keeps its flag and is inactive through c, so activating
        // c is enough to wake both.
        c->setActive(false);
        d = &recorded(*c, "d");
        e = &recorded("e");
    }

    SceneObject* a;
    HookRecorder* a1;
    HookRecorder* a2;
    HookRecorder* b;
    SceneObject* c;
    HookRecorder* d;
    HookRecorder* e;
};

TEST_F(SceneLifecycle, LoadWakesActiveObjectsComponentByComponentBeforeAnyStart) {
    start();
    // A component gets Awake and OnEnable together before the next one is touched. The walk goes
    // through an object's components, then its children, then the next root; c and d are passed
    // over.
    EXPECT_EQ(take(), (Journal{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake",
                               "b.OnEnable", "e.Awake", "e.OnEnable"}));
    frames();
    // Every pending Start runs before the frame's first Update, so an Update can rely on the
    // others having started.
    EXPECT_EQ(take(), (Journal{"a1.Start", "a2.Start", "b.Start", "e.Start", "a1.Update",
                               "a2.Update", "b.Update", "e.Update"}));
    frames();
    EXPECT_EQ(take(), (Journal{"a1.Update", "a2.Update", "b.Update", "e.Update"}));
}

TEST_F(SceneLifecycle, ObjectInactiveAtLoadWakesWhenFirstActivated) {
    start();
    frames();
    take();
    c->setActive(true);
    // The hooks run before setActive returns; no frame is needed.
    EXPECT_EQ(take(), (Journal{"c.Awake", "c.OnEnable", "d.Awake", "d.OnEnable"}));
    frames();
    // Updates follow the order of the tree, not the order of waking: c and d come before e
    // although they woke later.
    EXPECT_EQ(take(), (Journal{"c.Start", "d.Start", "a1.Update", "a2.Update", "b.Update",
                               "c.Update", "d.Update", "e.Update"}));
}

TEST_F(SceneLifecycle, EnableAndDisableRunOnlyWhenActiveInSceneReallyChanges) {
    start();
    take();
    a->setActive(true);  // already active
    EXPECT_TRUE(take().empty());

    a->setActive(false);
    EXPECT_EQ(take(), (Journal{"a1.OnDisable", "a2.OnDisable", "b.OnDisable"}));
    b->object().setActive(false);  // inactive in the scene already: nothing changes there
    a->setActive(false);
    EXPECT_TRUE(take().empty());

    a->setActive(true);
    // b stays out because its own flag was cleared meanwhile. Its parent's return does not
    // override that; only its own activation below does.
    EXPECT_EQ(take(), (Journal{"a1.OnEnable", "a2.OnEnable"}));
    b->object().setActive(true);
    EXPECT_EQ(take(), (Journal{"b.OnEnable"}));

    c->setActive(true);
    c->setActive(false);
    c->setActive(true);
    // Awake comes once, on the first activation; the second brings OnEnable alone.
    EXPECT_EQ(take(), (Journal{"c.Awake", "c.OnEnable", "d.Awake", "d.OnEnable", "c.OnDisable",
                               "d.OnDisable", "c.OnEnable", "d.OnEnable"}));
}

TEST_F(SceneLifecycle, HooksOfAnActivationSeeTheWholeSubtreeActive) {
    bool childActive = false;
    HookRecorder* found = nullptr;
    c->getComponent<HookRecorder>()->on("OnEnable", [&] {
        // Runs in c's OnEnable, before d has had its Awake. The flags of the whole subtree must
        // therefore be set before the first hook is called.
        childActive = c->node().child(0).object().activeInHierarchy();
        found = c->node().child(0).object().getComponentInChildren<HookRecorder>();
    });
    start();
    c->setActive(true);
    EXPECT_TRUE(childActive);
    EXPECT_EQ(found, d);
}

TEST_F(SceneLifecycle, ActivationUndoneByAHookStopsHalfWay) {
    // Switches the object off while its own activation is still walking the subtree.
    c->getComponent<HookRecorder>()->on("OnEnable", [&] { c->setActive(false); });
    start();
    take();
    c->setActive(true);
    // OnDisable is called from within OnEnable. The walk must then notice the change and stop, or
    // d would wake under an inactive parent.
    EXPECT_EQ(take(), (Journal{"c.Awake", "c.OnEnable", "c.OnDisable"}));
    EXPECT_FALSE(d->object().activeInHierarchy());
}

TEST_F(SceneLifecycle, DisabledBehaviourWakesButStartsOnlyOnceEnabled) {
    // Disables the component, not its object. Awake depends on the object being active, while
    // OnEnable, Start and Update also need the component enabled.
    e->setEnabled(false);
    start();
    frames();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "e.Awake"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "e.OnEnable"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "e.Start"), 0);
    take();
    e->setEnabled(true);
    EXPECT_EQ(take(), (Journal{"e.OnEnable"}));
    frames();
    // Enabling called OnEnable at once, but Start waits for the next frame, where it comes ahead
    // of the updates.
    EXPECT_EQ(take(), (Journal{"e.Start", "a1.Update", "a2.Update", "b.Update", "e.Update"}));
    e->setEnabled(false);
    // Repeating the same state changes nothing, so OnDisable appears once.
    e->setEnabled(false);
    frames();
    EXPECT_EQ(take(), (Journal{"e.OnDisable", "a1.Update", "a2.Update", "b.Update"}));
}

TEST_F(SceneLifecycle, StartRunsOnceEvenAfterReactivation) {
    start();
    frames();
    a->setActive(false);
    a->setActive(true);
    take();
    frames();
    // The journal would begin with a1.Start if reactivation queued a second one.
    EXPECT_EQ(take(), (Journal{"a1.Update", "a2.Update", "b.Update", "e.Update"}));
}

TEST_F(SceneLifecycle, UnloadDisablesEveryObjectBeforeDestroyingAny) {
    start();
    frames();
    c->setActive(true);
    c->setActive(false);  // woken and disabled again: destroyed without a second disable
    take();
    engine.setScene(nullptr);
    // Unloading makes two passes, so no OnDisable meets an object already destroyed. c and d
    // appear only in the second: they have been awake, so they are owed OnDestroy, but they are
    // already disabled.
    EXPECT_EQ(take(), (Journal{"a1.OnDisable", "a2.OnDisable", "b.OnDisable", "e.OnDisable",
                               "a1.OnDestroy", "a2.OnDestroy", "b.OnDestroy", "c.OnDestroy",
                               "d.OnDestroy", "e.OnDestroy"}));
}

TEST_F(SceneLifecycle, NeverWokenObjectsGetNoHooksWhenUnloaded) {
    start();
    take();
    engine.setScene(nullptr);
    for (const std::string& entry : take()) {
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix "c." without scanning the entry.
        EXPECT_EQ(entry.rfind("c.", 0), std::string::npos) << entry;
        EXPECT_EQ(entry.rfind("d.", 0), std::string::npos) << entry;
    }
}

TEST_F(SceneLifecycle, DestroyingAnObjectDisablesItsSubtreeThenDestroysIt) {
    start();
    frames();
    take();
    engine.destroy(*a);
    EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
    frames();
    // The doomed objects still get this frame's update. After it the whole subtree is disabled,
    // and only then is any of it destroyed.
    EXPECT_EQ(take(), (Journal{"a1.Update", "a2.Update", "b.Update", "e.Update", "a1.OnDisable",
                               "a2.OnDisable", "b.OnDisable", "a1.OnDestroy", "a2.OnDestroy",
                               "b.OnDestroy"}));
    EXPECT_EQ(scene.find("a"), nullptr);
    EXPECT_EQ(scene.find("b"), nullptr);
}

TEST_F(SceneLifecycle, DestroyingOneComponentLeavesTheOthers) {
    start();
    frames();
    take();
    engine.destroy(*a1);
    frames();
    EXPECT_EQ(take(), (Journal{"a1.Update", "a2.Update", "b.Update", "e.Update", "a1.OnDisable",
                               "a1.OnDestroy"}));
    frames();
    EXPECT_EQ(take(), (Journal{"a2.Update", "b.Update", "e.Update"}));
    // The object survives with a2 as its one remaining component.
    EXPECT_EQ(a->components().size(), 1u);
}

TEST_F(SceneLifecycle, ComponentAddedToALiveObjectWakesAtOnceAndStartsNextFrame) {
    start();
    frames();
    take();
    // Adds to a, which this frame's updates have already passed, while the update loop is still
    // running. The loop must cope with the change and give a3 no update yet.
    e->on("Update", [&] { a->addComponent<HookRecorder>(journal, "a3"); });
    frames();
    // a3 wakes inside e's Update, hence right after that entry.
    EXPECT_EQ(take(), (Journal{"a1.Update", "a2.Update", "b.Update", "e.Update", "a3.Awake",
                               "a3.OnEnable"}));
    // Replaces the earlier action; otherwise the next frame would add another component.
    e->on("Update", [] {});
    frames();
    // Start comes first as usual, and from then on a3 updates beside the other components of its
    // object.
    EXPECT_EQ(take(),
              (Journal{"a3.Start", "a1.Update", "a2.Update", "a3.Update", "b.Update", "e.Update"}));
}

TEST_F(SceneLifecycle, ComponentAddedToAnInactiveObjectWaitsForActivation) {
    start();
    take();
    HookRecorder& late = c->addComponent<HookRecorder>(journal, "late");
    EXPECT_TRUE(take().empty());
    c->setActive(true);
    // The late component wakes after the one c already had and before the child d: an object's
    // components come ahead of its children.
    EXPECT_EQ(take(), (Journal{"c.Awake", "c.OnEnable", "late.Awake", "late.OnEnable", "d.Awake",
                               "d.OnEnable"}));
    EXPECT_TRUE(late.isActiveAndEnabled());
}

TEST_F(SceneLifecycle, ObjectAddedToALiveSceneWakesWithItsActiveChildren) {
    start();
    take();
    auto detached = std::make_unique<SceneObject>("f");
    detached->addComponent<HookRecorder>(journal);
    SceneObject& g = detached->createChild("g");
    g.addComponent<HookRecorder>(journal);
    g.createChild("h").addComponent<HookRecorder>(journal);
    // Switches h off, so its recorder must stay silent when the rest wakes.
    g.node().child(0).object().setActive(false);
    EXPECT_TRUE(take().empty()) << "an object outside a scene gets no hooks";
    // Hands ownership to the scene and wakes the object before returning, because the scene is
    // already live.
    scene.adopt(std::move(detached));
    EXPECT_EQ(take(), (Journal{"f.Awake", "f.OnEnable", "g.Awake", "g.OnEnable"}));
}

// A board with active and inactive parts, for the lookups:
//   board
//     bulb (tag lamp, Sprite)
//     hidden (inactive, tag lamp, Sprite)
//       deep (Sprite)
//     slots
//       bulb_c
//   off (inactive)
//     bulb (own flag on, Sprite)
//   bulb2 (tag lamp, Sprite)
class SceneLookup : public EngineFixture {
  protected:
    SceneLookup() {
        board = &scene.create("board");
        bulb = &withSprite(board->createChild("bulb"), "lamp");
        hidden = &withSprite(board->createChild("hidden"), "lamp");
        deep = &withSprite(hidden->createChild("deep"), "");
        // Only this object's flag is cleared; deep keeps its own flag and becomes visible to
        // searches again as soon as hidden is active.
        hidden->setActive(false);
        board->createChild("slots").createChild("bulb_c");
        SceneObject& off = scene.create("off");
        offBulb = &withSprite(off.createChild("bulb"), "");
        off.setActive(false);
        bulb2 = &withSprite(scene.create("bulb2"), "lamp");
        start();
    }

    // Returns the object it was given, so the fixture can create, fill and remember it in one
    // expression. An empty tag leaves the object without one.
    static SceneObject& withSprite(SceneObject& object, const std::string& tag) {
        object.setTag(tag);
        object.addComponent<Sprite>();
        return object;
    }

    SceneObject* board;
    SceneObject* bulb;
    SceneObject* hidden;
    SceneObject* deep;
    SceneObject* offBulb;
    SceneObject* bulb2;
};

TEST_F(SceneLookup, SceneWideSearchesSeeActiveObjectsOnlyInSceneOrder) {
    // Another object is called "bulb" too, under off, but it is inactive through its parent
    // although its own flag is on.
    EXPECT_EQ(scene.find("bulb"), bulb);
    EXPECT_EQ(scene.find("deep"), nullptr);
    EXPECT_EQ(scene.find("hidden"), nullptr);
    EXPECT_EQ(scene.find("bul"), nullptr) << "names match exactly";
    EXPECT_EQ(scene.findWithTag("lamp"), bulb);
    // Results come in tree order: the bulb below board, then the later root. hidden has the tag as
    // well but is inactive.
    EXPECT_EQ(scene.findAllWithTag("lamp"), (std::vector<SceneObject*>{bulb, bulb2}));
    EXPECT_EQ(scene.findWithTag(""), nullptr) << "an empty tag is no tag";
    EXPECT_TRUE(scene.findAllWithTag("").empty());

    std::vector<SceneObject*> owners;
    for (Sprite* sprite : scene.findObjectsOfType<Sprite>()) {
        owners.push_back(&sprite->object());
    }
    EXPECT_EQ(owners, (std::vector<SceneObject*>{bulb, bulb2}));
    EXPECT_EQ(&scene.findObjectOfType<Sprite>()->object(), bulb);

    hidden->setActive(true);
    EXPECT_EQ(scene.find("deep"), deep);
    // Activating hidden puts it between the others, at its place in the tree rather than at the
    // end.
    EXPECT_EQ(scene.findAllWithTag("lamp"), (std::vector<SceneObject*>{bulb, hidden, bulb2}));
}

TEST_F(SceneLookup, DirectChildIsFoundByExactNameActiveOrNot) {
    // Searching from a node ignores the active state, unlike a search by name in the scene, but
    // looks only at direct children.
    EXPECT_EQ(&board->node().find("hidden")->object(), hidden);
    EXPECT_EQ(board->node().find("bulb_c"), nullptr) << "a grandchild is no child";
    EXPECT_EQ(board->node().find("Bulb"), nullptr);
    EXPECT_EQ(&board->node().child(0).object(), bulb);
    EXPECT_EQ(board->node().childCount(), 3u);
}

TEST_F(SceneLookup, FirstComponentBelowLooksAtActiveObjectsOnly) {
    EXPECT_EQ(&board->getComponentInChildren<Sprite>()->object(), bulb);
    // The search starts with the object itself and yields nothing here although hidden has a
    // sprite, because the object is inactive.
    EXPECT_EQ(hidden->getComponentInChildren<Sprite>(), nullptr);
    EXPECT_EQ(hidden->getComponent<Sprite>(), hidden->components()[0].get())
        << "an object's own components are there whatever its state";
    bulb->setActive(false);
    EXPECT_EQ(board->getComponentInChildren<Sprite>(), nullptr);
    hidden->setActive(true);
    // With bulb off, the next active object in tree order answers: hidden itself, ahead of its
    // child deep.
    EXPECT_EQ(&board->getComponentInChildren<Sprite>()->object(), hidden);
}

TEST_F(SceneLookup, PathLookupFindsInactiveObjectsToo) {
    // A path may begin with a slash or not, and every name in it has to match. A path that goes on
    // past an existing object finds nothing, rather than the last object it reached.
    const struct {
        const char* path;
        SceneObject* expected;
    } cases[] = {
        {"/board/hidden/deep", deep},
        {"board/hidden/deep", deep},
        {"/off/bulb", offBulb},
        {"/bulb2", bulb2},
        {"/board/nothing", nullptr},
        {"/board/hidden/deep/more", nullptr},
        {"", nullptr},
        {"/", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scene.findPath(c.path), c.expected) << c.path;
    }
    EXPECT_EQ(deep->path(), "/board/hidden/deep");
    // Reading an object's path and looking it up leads back to the same object, even one that a
    // search by name passes over.
    EXPECT_EQ(scene.findPath(offBulb->path()), offBulb);
}

}  // namespace
}  // namespace tam::test
