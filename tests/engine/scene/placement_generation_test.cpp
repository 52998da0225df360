// The placement generation grows on every call that may change a world matrix, and only then, so that
// a reader that remembers it (physics) may skip looking at transforms while it stays the same. The
// watched generation grows likewise for the changes that reach a watched transform (here the child).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// What a case's action may work on: child sits under parent, and other is a root apart from both,
// whose moves cannot reach the child until an action reparents it.
struct Family {
    World& world;
    Object* parent;
    Object* child;
    Object* other;
};

struct GenerationCase {
    const char* name;
    // GoogleTest finds this by argument lookup and prints the case name in its messages in place
    // of the raw bytes of the struct.
    friend void PrintTo(const GenerationCase& c, std::ostream* os) { *os << c.name; }
    // The single action performed between the two readings of the counters.
    std::function<void(Family&)> act;
    bool moves;  // the generation grows
    bool movesWatched;  // the watched generation grows
};

class PlacementGenerationTest : public ::testing::TestWithParam<GenerationCase> {};

// Builds the same family afresh for each case, then reads both counters on either side of the
// action. The counters are static and so shared by all worlds, which is why the test compares
// differences and not absolute values.
TEST_P(PlacementGenerationTest, GrowsExactlyWhenAPlacementMayChange) {
    const GenerationCase& k = GetParam();
    World world;
    Object* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({1, 2, 3});
    Object* child = world.CreateObject("Child", &parent->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    Object* other = world.CreateObject("Other");
    other->transform().SetPosition({-4, 0, 0});
    Family f{world, parent, child, other};
    // Only the child is watched. Moving its parent still counts as a watched change because it
    // moves the child, while moving the other root does not.
    child->transform().WatchPlacement();
    (void)child->transform().LocalToWorld();  // matrices computed, nothing pending
    (void)other->transform().LocalToWorld();

    // Taken after the setup, since creating and placing the objects may raise the counters as
    // well.
    const uint64_t before = Transform::placementGeneration();
    const uint64_t watchedBefore = Transform::watchedPlacementGeneration();
    k.act(f);
    const uint64_t after = Transform::placementGeneration();
    // Asks only for growth, not for a fixed step, so a call that raises the counter more than once
    // still passes.
    if (k.moves) EXPECT_GT(after, before);
    else EXPECT_EQ(after, before);
    const uint64_t watchedAfter = Transform::watchedPlacementGeneration();
    if (k.movesWatched) EXPECT_GT(watchedAfter, watchedBefore);
    else EXPECT_EQ(watchedAfter, watchedBefore);
}

// The expected pairs fall into three groups. Both counters grow when the child or its parent is
// changed, even when the child is set to the value it already has, or is reparented keeping its
// world place: the setters count as possible moves without comparing. Only the general counter
// grows when the child is destroyed or the unrelated root moves. Neither grows for reads, a
// rename, or SetParent to the current parent. The final lambda makes each name part of the test's
// name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, PlacementGenerationTest,
    ::testing::Values(
        GenerationCase{"SetLocalPosition", [](Family& f) { f.child->transform().SetLocalPosition({0, 2, 0}); }, true, true},
        GenerationCase{"SetLocalRotation", [](Family& f) { f.child->transform().SetLocalRotation(Quat::Euler({0, 90, 0})); },
                       true, true},
        GenerationCase{"SetLocalEulerAngles", [](Family& f) { f.child->transform().SetLocalEulerAngles({90, 0, 0}); }, true, true},
        GenerationCase{"SetLocalScale", [](Family& f) { f.child->transform().SetLocalScale({2, 1, 1}); }, true, true},
        GenerationCase{"SetPosition", [](Family& f) { f.child->transform().SetPosition({5, 5, 5}); }, true, true},
        GenerationCase{"SetRotation", [](Family& f) { f.child->transform().SetRotation(Quat::Euler({0, 0, 45})); }, true, true},
        GenerationCase{"SetEulerAngles", [](Family& f) { f.child->transform().SetEulerAngles({0, 30, 0}); }, true, true},
        GenerationCase{"Translate", [](Family& f) { f.child->transform().Translate({0, 0, -1}); }, true, true},
        GenerationCase{"Rotate", [](Family& f) { f.child->transform().Rotate({0, 10, 0}); }, true, true},
        GenerationCase{"ParentMoved", [](Family& f) { f.parent->transform().Translate({0, 0, -1}); }, true, true},
        GenerationCase{"ParentScaled", [](Family& f) { f.parent->transform().SetLocalScale({3, 3, 3}); }, true, true},
        GenerationCase{"SetToTheSameValue", [](Family& f) { f.child->transform().SetLocalPosition({0, 1, 0}); }, true, true},
        GenerationCase{"ReparentedKeepingTheWorldPlace",
                       [](Family& f) { f.child->transform().SetParent(&f.other->transform(), true); }, true, true},
        GenerationCase{"ReparentedKeepingTheLocalPlace",
                       [](Family& f) { f.child->transform().SetParent(&f.other->transform(), false); }, true, true},
        GenerationCase{"MadeARoot", [](Family& f) { f.child->transform().SetParent(nullptr, false); }, true, true},
        GenerationCase{"ChildDestroyed", [](Family& f) { f.world.Destroy(f.child); }, true, false},
        GenerationCase{"SetParentToTheSameParent",
                       [](Family& f) { f.child->transform().SetParent(&f.parent->transform(), false); }, false, false},
        GenerationCase{"Read",
                       [](Family& f) {
                           // The matrices were computed before the first reading, so this case
                           // covers reads with nothing pending. Find looks for a name that no
                           // child has.
                           const Transform& t = f.child->transform();
                           (void)t.position();
                           (void)t.rotation();
                           (void)t.lossyScale();
                           (void)t.LocalToWorld();
                           (void)t.WorldToLocal();
                           (void)t.TransformPoint({1, 1, 1});
                           (void)t.Find("x");
                       },
                       false, false},
        GenerationCase{"OtherMoved", [](Family& f) { f.other->transform().Translate({0, 0, -1}); }, true, false},
        GenerationCase{"ObjectRenamed", [](Family& f) { f.child->SetName("Renamed"); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
