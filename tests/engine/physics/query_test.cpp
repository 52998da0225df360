// Ray casts, overlap spheres and world bounds, against current placements.
#include <optional>

#include <ostream>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

constexpr int kGroundLayer = 8;
constexpr int kBarrierLayer = 9;

// One ray and the answer it must give. On a miss the test returns before reading distance and
// normal, so those rows leave them at 0 and {}. A hit's distance is a length in world units,
// whatever the length of direction.
struct RayCase {
    const char* name;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
    Vec3 origin, direction;
    float maxDistance;
    int mask;
    bool includeTriggers;
    const char* expected;  // "" for a miss
    float distance;
    Vec3 normal;
};

class RaycastTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {
protected:
    // Both ground tops lie at y = 0 and their inner edges at x = -3 and 3. The crate fills x 3 to
    // 7, y 0 to 2, z -1 to 1; the coin, a trigger, fills y 0.5 to 1.5 over the left lane. The
    // expected distances are worked out from these faces.
    void SetUp() override {
        // Two outer lanes of ground with a gap over the middle lane, a raised crate and a coin.
        Box("GroundL", {-5, -0.5f, 0}, {4, 1, 20})->SetLayer(kGroundLayer);
        Box("GroundR", {5, -0.5f, 0}, {4, 1, 20})->SetLayer(kGroundLayer);
        Box("Crate", {5, 1, 0}, {4, 2, 2})->SetLayer(kBarrierLayer);
        Box("Coin", {-5, 1, 0}, {1, 1, 1}, nullptr, true);
    }
};

TEST_P(RaycastTest, NearestHitOnTheRightFace) {
    const RayCase& k = GetParam();
    auto hit = physics->Raycast(k.origin, k.direction, k.maxDistance, k.mask, k.includeTriggers);
    if (std::string(k.expected).empty()) {
        // The name is streamed only when the check fails, which means a hit exists, so an empty
        // optional is not dereferenced.
        EXPECT_FALSE(hit.has_value()) << hit->object->name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), k.expected);
    EXPECT_EQ(hit->collider, hit->object->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->layer, hit->object->layer());
    EXPECT_NEAR(hit->distance, k.distance, 1e-5f);
    EXPECT_EQ(hit->normal, k.normal);
    // Normalized because a case may pass a longer direction: {0, -3, 0} from y = 10 with distance
    // 10 must land at y = 0, not -20.
    Vec3 expectedPoint = k.origin + k.direction.Normalized() * k.distance;
    EXPECT_NEAR(Distance(hit->point, expectedPoint), 0.0f, 1e-5f);
}

constexpr float kInf = PhysicsWorld::kInfinity;
constexpr int kAll = PhysicsWorld::kAllLayers;
// Distances are the start height minus the face: 10 - 2 = 8 for the crate, 10 - 1.5 = 8.5 for the
// coin, and a limit of 7.9 falls short of 8. A box that contains the origin, its surface included,
// is passed over, so a ray from y = 1.9 inside the crate travels 1.9 to the ground. The edge case
// at x = 3 also runs down the border of GroundR and still hits it.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(
        RayCase{"ThroughTheGapMisses", {0, 10, 0}, {0, -1, 0}, kInf, kAll, false, "", 0, {}},
        RayCase{"RaisedSurfaceGivesItsTop", {5, 10, 0}, {0, -1, 0}, kInf, kAll, false, "Crate", 8, {0, 1, 0}},
        RayCase{"TriggerIgnored", {-5, 10, 0}, {0, -3, 0}, kInf, kAll, false, "GroundL", 10, {0, 1, 0}},
        RayCase{"TriggerWhenAsked", {-5, 10, 0}, {0, -1, 0}, kInf, kAll, true, "Coin", 8.5f, {0, 1, 0}},
        RayCase{"LayerMaskSkipsTheCrate", {5, 10, 0}, {0, -1, 0}, kInf, 1 << kGroundLayer, false, "GroundR", 10, {0, 1, 0}},
        RayCase{"MaskWithoutTheLayerMisses", {5, 10, 0}, {0, -1, 0}, kInf, 1 << 3, false, "", 0, {}},
        RayCase{"TooShortMisses", {5, 10, 0}, {0, -1, 0}, 7.9f, kAll, false, "", 0, {}},
        RayCase{"OriginInsideSkipsThatBox", {5, 1.9f, 0}, {0, -1, 0}, kInf, kAll, false, "GroundR", 1.9f, {0, 1, 0}},
        RayCase{"OriginOnTheTopFaceSkipsThatBox", {5, 2, 0}, {0, -1, 0}, kInf, kAll, false, "GroundR", 2, {0, 1, 0}},
        RayCase{"OriginOnTheSideFaceSkipsThatBox", {3, 1, 0}, {1, 0, 0}, kInf, kAll, false, "", 0, {}},
        RayCase{"OriginOnAnEdgeSkipsThatBox", {3, 2, 1}, {0, -1, 0}, kInf, kAll, false, "GroundR", 2, {0, 1, 0}},
        RayCase{"OriginJustAboveTheFaceHitsIt", {5, 2.001f, 0}, {0, -1, 0}, kInf, kAll, false, "Crate", 0.001f, {0, 1, 0}},
        RayCase{"UpHitsTheUnderside", {5, -5, 0}, {0, 1, 0}, kInf, kAll, false, "GroundR", 4, {0, -1, 0}},
        RayCase{"AlongTheTrackHitsTheFront", {5, 1, 20}, {0, 0, -1}, 50, kAll, false, "Crate", 19, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, RaysSeeCollidersWhereTheyAreNowAndSkipDisabledOnes) {
    Object* track = world.CreateObject("Track");
    Object* floor = Box("Floor", {0, -0.5f, 30}, {10, 1, 10}, track);
    // The floor covers z 25 to 35, so this ray at z = 0 misses. Querying before the move also
    // means that a placement remembered from here would make the next query fail.
    EXPECT_FALSE(physics->Raycast({0, 5, 0}, {0, -1, 0}).has_value());
    track->transform().Translate({0, 0, -30});  // between steps, no step run since
    auto hit = physics->Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, floor);
    floor->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(physics->Raycast({0, 5, 0}, {0, -1, 0}).has_value());
}

TEST_F(QueryTest, OverlapSphereIncludesTriggersInCreationOrder) {
    // Created in an order unlike their order along z.
    Object* a = Box("A", {0, 0, 5}, {1, 1, 1});
    Object* coin = Box("Coin", {0, 0, -3}, {1, 1, 1}, nullptr, true);
    Rigidbody* body = Body("Body", {0, 20, 0});
    body->useGravity = false;
    Object* b = &body->object();
    Box("Far", {0, 0, 40}, {1, 1, 1});
    Object* off = Box("Off", {1, 0, 0}, {1, 1, 1});
    off->SetActive(false);
    a->SetLayer(kBarrierLayer);

    // Keeps the order of the query's answer, so the comparisons below check order as well as
    // content.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->object().name());
        return out;
    };
    // By z the order would be Coin, Body, A. Radius 21 reaches the body, whose near face is 19.5
    // away; Far begins at 39.5, and Off is within reach but inactive.
    EXPECT_EQ(names(physics->OverlapSphere({0, 0, 0}, 21)), (std::vector<std::string>{"A", "Coin", "Body"}));
    EXPECT_EQ(names(physics->OverlapSphere({0, 0, 0}, 21, 1 << kBarrierLayer)), (std::vector<std::string>{"A"}));
    // Touching the sphere counts: A's near face is 4.5 away.
    EXPECT_EQ(names(physics->OverlapSphere({0, 0, 0}, 4.5f)), (std::vector<std::string>{"A", "Coin"}));
    // The nearest face is the coin's, at 3 - 0.5 = 2.5, just beyond this radius.
    EXPECT_EQ(names(physics->OverlapSphere({0, 0, 0}, 2.4f)), (std::vector<std::string>{}));
    (void)coin;
    (void)b;
}

TEST_F(QueryTest, BoundsFollowTheFullWorldPlacement) {
    Object* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 1, 1});
    Object* child = world.CreateObject("Child", &parent->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    child->transform().SetLocalScale({1, 1, 3});
    auto* box = child->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 1});
    // In the parent's space the box is 2 x 2 x 3 at (0, 1, 0); turned 90 degrees its 3 lies along x.
    Aabb b = box->bounds();
    for (auto [got, want] : {std::pair{b.min, Vec3{8.5f, 0, -1}}, std::pair{b.max, Vec3{11.5f, 2, 1}}}) {
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
    EXPECT_TRUE(b.Contains({10, 1, 0}));
    // Resized at run time (as the hero's box is for a roll): bounds and queries follow at once.
    child->transform().SetLocalScale({1, 0.5f, 3});
    // The center stays at y = 1 while the height halves from 2 to 1, so the top drops to 1 + 0.5 =
    // 1.5.
    EXPECT_NEAR(box->bounds().max.y, 1.5f, 1e-5f);
    auto hit = physics->Raycast({10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-5f);
}

}  // namespace
}  // namespace physics_test
