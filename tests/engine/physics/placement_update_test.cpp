// Queries between steps see every change made since the last step or query: colliders moved by a
// parent, teleported, turned, resized, enabled, disabled, destroyed, re-parented or turned into
// triggers are found (or missed) by the very next query, and a step after it agrees.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

constexpr int kHiddenLayer = 9;
constexpr int kMask = ~(1 << kHiddenLayer);
const Vec3 kRayFrom{0, 10, 0};
const Vec3 kSphereAt{0, 1, 0};
constexpr float kSphereRadius = 0.6f;

class PlacementScene : public PhysicsFixture {
public:
    /// The object of that name among the roots and their descendants.
    Object* Named(const std::string& name) const {
        for (Object* r : world.roots()) {
            if (r->name() == name) return r;
            if (Transform* t = r->transform().Find(name)) return &t->object();
        }
        return nullptr;
    }
    World& scene() { return world; }

protected:
    void Build() {
        // Under the ray: the ground. Off it: a track of boxes (one far ahead), a plank beside the ray,
        // a loose box, a disabled collider, an inactive object and a carrier without colliders.
        Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        track = world.CreateObject("Track");
        Box("Near", {0, 1, 30}, {1, 1, 1}, track);
        Box("Far", {0, 1, 60}, {1, 1, 1}, track);
        for (int i = 0; i < 30; ++i) Box("Filler", {-8, 1, -60.0f + 4.0f * static_cast<float>(i)}, {1, 1, 1}, track);
        Box("Plank", {3, 3, 0}, {1, 1, 7});
        Box("Loose", {0, 1, 30}, {1, 1, 1});
        Box("Hidden", {0, 1, 0}, {1, 1, 1})->GetComponent<BoxCollider>()->SetEnabled(false);
        Box("Dormant", {0, 2, 0}, {1, 1, 1})->SetActive(false);
        carrier = world.CreateObject("Carrier");
        carrier->transform().SetPosition({0, 0, -30});
        Rigidbody* body = Body("Body", {0, 1, 50});
        body->useGravity = false;
    }
    // What the queries answer: the ray's hit ("" for none) and its height, and the sphere's colliders.
    struct Seen {
        std::string ray;
        float height = 0;
        std::vector<std::string> sphere;
    };
    Seen Look() {
        Seen s;
        if (auto hit = physics->Raycast(kRayFrom, {0, -1, 0}, PhysicsWorld::kInfinity, kMask)) {
            s.ray = hit->object->name();
            s.height = hit->point.y;
        }
        for (Collider* c : physics->OverlapSphere(kSphereAt, kSphereRadius, kMask)) s.sphere.push_back(c->object().name());
        return s;
    }

    Object* track = nullptr;
    Object* carrier = nullptr;
};

struct ChangeCase {
    const char* name;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(PlacementScene&)> change;
    const char* ray;  // "" for a miss
    float height;
    std::vector<std::string> sphere;
};

class PlacementUpdateTest : public PlacementScene, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PlacementUpdateTest, TheNextQueryFindsTheChangeWithoutAStep) {
    const ChangeCase& k = GetParam();
    Build();
    Steps(1);
    const Seen before = Look();  // the broad phase is up to date and the queries have run once
    ASSERT_EQ(before.ray, "Ground");
    ASSERT_TRUE(before.sphere.empty());

    k.change(*this);
    for (const char* when : {"first query", "second query", "after a step"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "after a step") Steps(1);
        const Seen now = Look();
        EXPECT_EQ(now.ray, k.ray);
        if (!now.ray.empty()) {
            EXPECT_NEAR(now.height, k.height, 1e-5f);
        }
        EXPECT_EQ(now.sphere, k.sphere);
    }
}

using S = PlacementScene;
Object* N(S& s, const char* name) { return s.Named(name); }
BoxCollider* B(S& s, const char* name) { return N(s, name)->GetComponent<BoxCollider>(); }
using Names = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Changes, PlacementUpdateTest,
    ::testing::Values(
        ChangeCase{"NothingChanged", [](S&) {}, "Ground", 0, {}},
        ChangeCase{"ParentMovedAlongTheTrack", [](S& s) { N(s, "Track")->transform().Translate({0, 0, -30}); }, "Near", 1.5f,
                   Names{"Near"}},
        // The child's matrix is brought up to date by another reader before the query looks.
        ChangeCase{"ParentMovedAndTheChildReadElsewhere",
                   [](S& s) {
                       N(s, "Track")->transform().Translate({0, 0, -15});
                       (void)N(s, "Near")->transform().LocalToWorld();
                       N(s, "Track")->transform().Translate({0, 0, -15});
                       (void)N(s, "Near")->transform().position();
                   },
                   "Near", 1.5f, Names{"Near"}},
        ChangeCase{"TeleportedPastTheWholeTrack", [](S& s) { N(s, "Far")->transform().SetPosition({0, 1, 0}); }, "Far", 1.5f,
                   Names{"Far"}},
        ChangeCase{"MovedWithinItsParent", [](S& s) { N(s, "Near")->transform().SetLocalPosition({0, 1, 0}); }, "Near", 1.5f,
                   Names{"Near"}},
        ChangeCase{"TurnedAcrossTheRay", [](S& s) { N(s, "Plank")->transform().SetLocalEulerAngles({0, 90, 0}); }, "Plank",
                   3.5f, Names{}},
        ChangeCase{"ColliderEnabled", [](S& s) { B(s, "Hidden")->SetEnabled(true); }, "Hidden", 1.5f, Names{"Hidden"}},
        ChangeCase{"ObjectActivated", [](S& s) { N(s, "Dormant")->SetActive(true); }, "Dormant", 2.5f, Names{"Dormant"}},
        ChangeCase{"ColliderDisabled", [](S& s) { B(s, "Ground")->SetEnabled(false); }, "", 0, Names{}},
        ChangeCase{"ObjectDeactivated", [](S& s) { N(s, "Ground")->SetActive(false); }, "", 0, Names{}},
        ChangeCase{"Destroyed", [](S& s) { s.scene().Destroy(N(s, "Ground")); }, "", 0, Names{}},
        ChangeCase{"Grown", [](S& s) { B(s, "Ground")->SetSize({20, 3, 20}); }, "Ground", 1, Names{"Ground"}},
        ChangeCase{"CenterMoved", [](S& s) { B(s, "Ground")->SetCenter({0, 1, 0}); }, "Ground", 1, Names{"Ground"}},
        ChangeCase{"MovedToALayerOutsideTheMask", [](S& s) { N(s, "Ground")->SetLayer(kHiddenLayer); }, "", 0, Names{}},
        ChangeCase{"TurnedIntoATrigger",
                   [](S& s) {
                       B(s, "Ground")->SetCenter({0, 1, 0});
                       B(s, "Ground")->isTrigger = true;
                   },
                   "", 0, Names{"Ground"}},
        ChangeCase{"ReparentedUnderAMovedCarrier",
                   [](S& s) { N(s, "Loose")->transform().SetParent(&N(s, "Carrier")->transform(), false); }, "Loose", 1.5f,
                   Names{"Loose"}},
        ChangeCase{"StretchedIntoALongBox", [](S& s) { B(s, "Far")->SetSize({1, 1, 130}); }, "Far", 1.5f, Names{"Far"}},
        ChangeCase{"BodyMovedByAScript", [](S& s) { N(s, "Body")->transform().SetPosition({0, 1, 0}); }, "Body", 1.5f,
                   Names{"Body"}},
        ChangeCase{"BecameABodyAndMoved",
                   [](S& s) {
                       N(s, "Near")->AddComponent<Rigidbody>()->useGravity = false;
                       N(s, "Near")->transform().SetLocalPosition({0, 1, 0});
                   },
                   "Near", 1.5f, Names{"Near"}},
        ChangeCase{"BodyRemovedAndItsBoxMoved",
                   [](S& s) {
                       s.scene().Destroy(N(s, "Body")->GetComponent<Rigidbody>());
                       N(s, "Body")->transform().SetPosition({0, 1, 0});
                   },
                   "Body", 1.5f, Names{"Body"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The step moves its bodies itself: the queries after each step find every box, the body's own, one
// on a child of the body and a static one, exactly where their transforms put them now.
class StepPlacementTest : public PhysicsFixture {};

TEST_F(StepPlacementTest, QueriesAfterEachStepSeeTheBoxesWhereTheirTransformsPutThem) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Rigidbody* body = Body("Body", {0, 6, 0});
    Object* rider = Box("Rider", {3, 6, 0}, {1, 1, 1}, &body->object());
    Object* still = Box("Still", {-3, 2, 0}, {1, 1, 1});
    struct Column {
        Object* object;
        float x;
    };
    const Column columns[] = {{&body->object(), 0}, {rider, 3}, {still, -3}};
    for (int step = 1; step <= 80; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        Steps(1);
        for (const Column& c : columns) {
            SCOPED_TRACE(c.object->name());
            const Aabb box = c.object->GetComponent<BoxCollider>()->bounds();
            auto hit = physics->Raycast({c.x, 20, 0}, {0, -1, 0});
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->object, c.object);
            EXPECT_EQ(hit->point.y, box.max.y);
            const std::vector<Collider*> near = physics->OverlapSphere(box.Center(), 0);
            EXPECT_NE(std::find(near.begin(), near.end(), c.object->GetComponent<BoxCollider>()), near.end());
        }
    }
    EXPECT_NEAR(Pos(body).y, 0.5f, 0.01f);  // it landed
}

}  // namespace
}  // namespace physics_test
