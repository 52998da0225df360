/*
 * Checks how a world drives its objects: the order of component hooks, activation, copying of
 * templates, destruction, lookups, scene changes and transforms. Most tests attach Probe
 * components, which write each hook as "label:hook" to a log owned by the fixture and reached
 * through a global pointer, then compare the whole log with the expected sequence. Logs are often
 * cleared between steps so that a comparison covers only the step just taken.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/registry.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Set by the fixture for the length of one test and null otherwise, so writers test it first.
std::vector<std::string>* gLog = nullptr;

// Writes every hook it receives to the shared log, tagged with its label.
class Probe : public Component {
    TRAMBOLT_COMPONENT(Probe)
public:
    std::string label = "p";
    int count = 0;
    ObjectRef target;
    // Names the fields of the component for a visitor. The copy test below expects label, count
    // and target to arrive in a copy, with the target redirected where it points inside the copied
    // tree.
    void Describe(FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("count", count);
        v.Field("target", target);
    }
    // The label is read when the hook runs. On an active object create and enable run inside
    // AddComponent, so they are logged under "p" even if the caller sets another label right
    // after.
    void Note(const char* what) {
        if (gLog) gLog->push_back(label + ":" + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstTick() override { Note("first"); }
    void OnStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnAfterFrame() override { Note("after"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroyed() override { Note("destroyed"); }
};

class SceneTest : public ::testing::Test {
protected:
    // Runs before each test while the registry is global, so the same type is registered again and
    // again in one process.
    void SetUp() override {
        gLog = &log;
        ComponentRegistry::Global().Register<Probe>();
    }
    // Runs before the fixture's members are destroyed, so a hook called while the world is torn
    // down finds a null log and writes nothing.
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    World world;
};

TEST_F(SceneTest, LifecycleRunsInDocumentedOrder) {
    Object* o = world.CreateObject("A");
    auto* p = o->AddComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable"}));
    log.clear();
    world.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(log, (std::vector<std::string>{"p:first", "p:step", "p:frame", "p:after"}));
    log.clear();
    o->SetActive(false);
    // This frame adds nothing to the log because the object is inactive. Switching it back on then
    // repeats enable but neither create nor first.
    world.Frame(0.02f);
    o->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "p:enable"}));
    log.clear();
    world.Destroy(o);
    // Both hooks run inside Destroy, with no frame in between.
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "p:destroyed"}));
    (void)p;
}

TEST_F(SceneTest, InactiveObjectCreatesItsComponentsAtFirstActivation) {
    Object* parent = world.CreateObject("Parent");
    parent->SetActive(false);
    Object* child = world.CreateObject("Child", &parent->transform());
    child->AddComponent<Probe>();
    EXPECT_TRUE(log.empty());
    // The object's own flag is still on; it is inactive only through its parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    world.Frame(0.02f);
    EXPECT_TRUE(log.empty());  // no steps or frames while inactive
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable"}));
}

TEST_F(SceneTest, TimeScaleZeroStopsStepsButNotFrames) {
    world.CreateObject("A")->AddComponent<Probe>();
    // Gets the first tick out of the way, so the log below holds just what a frame at time scale
    // zero does.
    world.Frame(0.02f);
    log.clear();
    world.clock().timeScale = 0;
    world.Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"p:frame", "p:after"}));
    EXPECT_EQ(world.clock().deltaTime, 0.0f);
}

TEST_F(SceneTest, CopyIsNamedCloneAndRedirectsInnerReferences) {
    Object* tpl = world.CreateTemplate("Coin");
    Object* mesh = world.CreateObject("Mesh", &tpl->transform());
    Object* outside = world.CreateObject("Outside");
    auto* a = tpl->AddComponent<Probe>();
    a->label = "a";
    a->count = 7;
    a->target = mesh;
    auto* b = mesh->AddComponent<Probe>();
    b->label = "b";
    b->target = outside;
    EXPECT_TRUE(log.empty());  // templates are never created

    // The labels were set on the template beforehand, so the entries a:create and b:create show
    // that the fields are filled in before the copy's hooks run, parent before child.
    Object* copy = world.Instantiate(*tpl);
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    Object* copyMesh = copy->FindChild("Mesh");
    ASSERT_NE(copyMesh, nullptr);
    auto* ca = copy->GetComponent<Probe>();
    EXPECT_EQ(ca->count, 7);
    EXPECT_EQ(ca->target.get(), copyMesh);                               // inside the copy
    EXPECT_EQ(copyMesh->GetComponent<Probe>()->target.get(), outside);   // outside stays
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
}

TEST_F(SceneTest, DestroyedObjectLeavesLookupsAtOnceAndRefsReadNull) {
    Object* root = world.CreateObject("Root");
    Object* child = world.CreateObject("Child", &root->transform());
    Object* grandchild = world.CreateObject("Deep", &child->transform());
    ObjectRef ref = grandchild;
    EXPECT_EQ(root->FindDescendant("Deep"), grandchild);
    // The grandchild goes with its parent: it can no longer be found and the reference to it reads
    // null, although Destroy was given only the child.
    world.Destroy(child);
    EXPECT_EQ(root->FindDescendant("Deep"), nullptr);
    EXPECT_EQ(root->transform().childCount(), 0u);
    EXPECT_FALSE(ref);
    EXPECT_EQ(grandchild->name(), "Deep");  // memory still valid until the end of the frame
    world.Frame(0.016f);
    // The frame has released both destroyed objects, leaving Root alone.
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(SceneTest, DestroyAfterDelayUsesGameTime) {
    Object* o = world.CreateObject("Panel");
    ObjectRef ref = o;
    world.Destroy(o, 1.1f);
    for (int i = 0; i < 50; ++i) world.Frame(0.02f);  // 1.0 s
    EXPECT_TRUE(ref);
    // Six more frames bring game time to 1.12 s, just past the 1.1 s delay.
    for (int i = 0; i < 6; ++i) world.Frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, DepthFirstSearchVersusDirectChild) {
    // Root > A > Target(1); Root > Target(2): depth first finds the one under A first.
    Object* root = world.CreateObject("Root");
    Object* a = world.CreateObject("A", &root->transform());
    Object* deep = world.CreateObject("Target", &a->transform());
    Object* direct = world.CreateObject("Target", &root->transform());
    EXPECT_EQ(root->FindDescendant("Target"), deep);
    // FindChild looks at direct children only and takes a slash as a step down one level, so it
    // skips the deeper object that the depth first search returns.
    EXPECT_EQ(root->FindChild("Target"), direct);
    EXPECT_EQ(root->FindChild("A/Target"), deep);
    EXPECT_EQ(root->FindChild("Missing"), nullptr);
}

TEST_F(SceneTest, SceneChangeKeepsPersistentRoots) {
    world.SetSceneBuilder([](World& w, const std::string& name, std::string&) {
        w.CreateObject("Built-" + name);
        return true;
    });
    Object* pool = world.CreateObject("Pool");
    // Marks the root to be carried into the next scene; the unmarked Dropped goes with the old
    // one.
    pool->DontDestroyOnLoad();
    ObjectRef dropped = world.CreateObject("Dropped");
    // The request only queues the change; the switch happens in the next frame, which also sets
    // isDone.
    auto op = world.LoadSceneAsync("MainGame");
    EXPECT_FALSE(op->isDone);
    world.Frame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.sceneName(), "MainGame");
    EXPECT_EQ(world.Find("Pool"), pool);
    EXPECT_NE(world.Find("Built-MainGame"), nullptr);
    EXPECT_FALSE(dropped);
}

// A system hears of a scene before it is built, the old scene still standing, for both ways in.
class SceneWatcher : public WorldSystem {
public:
    std::vector<std::string> seen;
    // Records what stands at the moment of the call. A notice sent after building would add "
    // built" to the entry, and one sent after the old scene was cleared would lack " over
    // Dropped".
    void OnSceneLoading(World& w, const std::string& name) override {
        seen.push_back(name + (w.Find("Dropped") ? " over Dropped" : "") + (w.Find("Built-" + name) ? " built" : ""));
    }
};

TEST_F(SceneTest, SystemsAreToldOfASceneBeforeItIsBuilt) {
    world.SetSceneBuilder([](World& w, const std::string& name, std::string&) {
        w.CreateObject("Built-" + name);
        return true;
    });
    auto watcher = std::make_unique<SceneWatcher>();
    // Taken before the move, as the unique_ptr is empty afterwards and the world holds the system.
    SceneWatcher* seen = watcher.get();
    world.AddSystem(std::move(watcher));
    world.CreateObject("Dropped");
    std::string error;
    ASSERT_TRUE(world.LoadScene("Loading", error));
    world.LoadSceneAsync("MainGame");
    world.Frame(0.02f);
    // The second entry has no suffix because the first load had already removed Dropped.
    EXPECT_EQ(seen->seen, (std::vector<std::string>{"Loading over Dropped", "MainGame"}));
}

TEST_F(SceneTest, TransformsComposeAndInvert) {
    Object* parent = world.CreateObject("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    Object* child = world.CreateObject("C", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);  // (0,0,1) turned 90 degrees about y is (1,0,0), scaled by 2
    EXPECT_NEAR(p.z, 0, 1e-4);
    Vec3 back = parent->transform().InverseTransformPoint(p);
    EXPECT_NEAR(back.z, 1, 1e-4);
    // Leaving the parent while keeping the world place folds the parent's transform into the local
    // values: x becomes 10 + 2 = 12 and the scale becomes 2.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-4);
}

}  // namespace

namespace {

// Runs a callback at its first tick, to make or ready other components in the middle of a walk.
class OnFirstTickDo : public Component {
    TRAMBOLT_COMPONENT(OnFirstTickDo)
public:
    std::function<void()> action;
    // Logs before acting, so the hooks that the action sets off appear after do:first.
    void OnFirstTick() override {
        if (gLog) gLog->push_back("do:first");
        if (action) action();
    }
};

}  // namespace

TEST_F(SceneTest, FirstTicksFollowCreationOrderWhateverReadiesThemMidWalk) {
    ComponentRegistry::Global().Register<OnFirstTickDo>();
    // Creation order: Early (inactive), the actor, Late (inactive), Waiting (disabled).
    Object* early = world.CreateObject("Early");
    early->SetActive(false);
    early->AddComponent<Probe>()->label = "early";
    Object* actor = world.CreateObject("Actor");
    auto* act = actor->AddComponent<OnFirstTickDo>();
    Object* late = world.CreateObject("Late");
    late->SetActive(false);
    late->AddComponent<Probe>()->label = "late";
    Object* waiting = world.CreateObject("Waiting");
    auto* waitingProbe = waiting->AddComponent<Probe>();
    waitingProbe->label = "waiting";
    waitingProbe->SetEnabled(false);
    // Captures locals by reference, which holds because the action runs inside RunFirstTicks below
    // while they are still in scope.
    act->action = [&] {
        early->SetActive(true);  // before the actor: its first tick waits for the next look
        late->SetActive(true);   // after it: met in this walk
        world.CreateObject("Made")->AddComponent<Probe>()->label = "made";  // newest: this walk too
    };
    log.clear();
    world.RunFirstTicks();
    // Activation runs create and enable at once, inside the action, while first ticks wait for the
    // walk to reach them. The new object logs p:create because its label is set after
    // AddComponent, yet made:first because the label is in place by then.
    EXPECT_EQ(log, (std::vector<std::string>{"do:first", "early:create", "early:enable", "late:create", "late:enable",
                                             "p:create", "p:enable", "late:first", "made:first"}));
    log.clear();
    world.RunFirstTicks();
    // The walk had already passed early's place when the action activated it, so its first tick
    // comes one call later.
    EXPECT_EQ(log, (std::vector<std::string>{"early:first"}));
    log.clear();
    world.RunFirstTicks();
    EXPECT_TRUE(log.empty()) << "nothing is ticked twice, the disabled one not at all";
    waitingProbe->SetEnabled(true);
    // Drops what enabling itself logged, leaving only the first tick to compare.
    log.clear();
    world.RunFirstTicks();
    EXPECT_EQ(log, (std::vector<std::string>{"waiting:first"}));
}
