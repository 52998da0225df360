// Contact and trigger callbacks: when they fire, what they carry, whom they reach.
#include <algorithm>
#include <functional>
#include <ostream>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& s : log)
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
}

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, BoxFallingOntoBoxGetsPointsOnTheTopFace) {
    Object* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* body = Body("Body", {0, 3, 0});
    Steps(100);

    EXPECT_NEAR(Pos(body).y, 0.5f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"Body enter:Floor", "Floor enter:Body"}));
    const Contact& c = body->object().GetComponent<EventLog>()->enters.at(0);
    EXPECT_EQ(c.normal, Vec3(0, 1, 0));
    ASSERT_EQ(c.points.size(), 5u);
    for (Vec3 p : c.points) EXPECT_FLOAT_EQ(p.y, 0.0f);  // on the floor's top
    EXPECT_NEAR(c.points.back().x, 0.0f, 1e-6f);        // the centre comes last
    EXPECT_NEAR(c.points.back().z, 0.0f, 1e-6f);
    EXPECT_NEAR(c.points[0].x, -0.5f, 1e-6f);
    EXPECT_NEAR(c.points[2].x, 0.5f, 1e-6f);
    EXPECT_EQ(floor->GetComponent<EventLog>()->enters.at(0).normal, Vec3(0, -1, 0));
}

struct FaceCase {
    const char* name;
    friend void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }
    Vec3 obstacleSize;
    float speed;     // units per step toward the body along -z; 0: the body drops onto it instead
    float startZ;    // of the obstacle's centre
    Vec3 normal;     // expected for the body
};

class ContactFaceTest : public PhysicsFixture, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(ContactFaceTest, FaceFollowsHowTheBoxesMet) {
    const FaceCase& k = GetParam();
    Box("Floor", {0, -0.5f, 0}, {10, 1, 200});
    const float top = k.obstacleSize.y;
    Object* obstacle = Box("Obstacle", {0, top / 2, k.startZ}, k.obstacleSize);
    obstacle->AddComponent<Mover>()->perStep = {0, 0, -k.speed};
    Rigidbody* body = Body("Body", {0, k.speed > 0 ? 0.5f : top + 2, 0});

    auto* events = body->object().GetComponent<EventLog>();
    auto obstacleContact = [&]() -> const Contact* {
        for (const Contact& c : events->enters)
            if (c.otherObject == obstacle) return &c;
        return nullptr;
    };
    for (int i = 0; i < 200 && !obstacleContact(); ++i) Steps(1);
    const Contact* c = obstacleContact();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->normal, k.normal);
    ASSERT_EQ(c->points.size(), 5u);
    const Aabb ob = obstacle->GetComponent<BoxCollider>()->bounds();
    if (k.speed > 0) {
        for (Vec3 p : c->points) EXPECT_FLOAT_EQ(p.z, ob.min.z);  // on the obstacle's front face
        EXPECT_LT(c->points.back().y, top);                      // the centre lies below its top
        EXPECT_NEAR(c->points.back().y, std::min(top, 1.0f) / 2, 1e-5f);
        // Carried on through the body (its z is frozen), it never lifts the body onto its top.
        for (int i = 0; i < 10; ++i) {
            Steps(1);
            EXPECT_NEAR(Pos(body).y, 0.5f, 1e-4f);
            EXPECT_EQ(Pos(body).x, 0.0f);
        }
    } else {
        for (Vec3 p : c->points) EXPECT_FLOAT_EQ(p.y, top);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ContactFaceTest,
    ::testing::Values(FaceCase{"TallFront", {4, 2, 2}, 0.5f, 6, {0, 0, -1}},
                      FaceCase{"LowFront", {4, 0.8f, 2}, 0.5f, 6, {0, 0, -1}},
                      // First seen 0.9 deep along z, deeper than along y (0.8): still a front.
                      FaceCase{"FastLowFront", {4, 0.8f, 2}, 1.0f, 5.6f, {0, 0, -1}},
                      FaceCase{"LandOnTop", {4, 0.8f, 2}, 0.0f, 0, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, TrackMovingTowardAStandingBody) {
    Object* track = world.CreateObject("Track");
    track->AddComponent<Mover>()->perStep = {0, 0, -0.5f};
    Box("Floor1", {0, -0.5f, 10}, {10, 1, 30}, track);  // z -5..25
    Box("Floor2", {0, -0.5f, 40}, {10, 1, 30}, track);  // z 25..55
    Object* obstacle = Box("Obstacle", {0, 1, 45}, {4, 2, 2}, track);
    // The hero's shape: the body on the root, its box on a child.
    Object* hero = world.CreateObject("Hero");
    hero->transform().SetPosition({0, 0.5f, 0});
    hero->AddComponent<EventLog>()->log = &log;
    auto* rb = hero->AddComponent<Rigidbody>();
    rb->freezePositionZ = true;
    Box("HeroBox", {0, 0.5f, 0}, {1, 1, 1}, hero);

    for (int i = 0; i < 90; ++i) {
        Steps(1);
        ASSERT_NEAR(Pos(rb).y, 0.5f, 1e-3f) << "step " << i;
    }
    EXPECT_EQ(Only(log, "Hero "),
              (std::vector<std::string>{"Hero enter:Floor1", "Hero enter:Floor2", "Hero exit:Floor1", "Hero enter:Obstacle"}));
    EXPECT_EQ(Only(log, "HeroBox ").size(), 4u);  // the collider's own object hears the same
    EXPECT_EQ(Only(log, "Floor1 "), (std::vector<std::string>{"Floor1 enter:HeroBox", "Floor1 exit:HeroBox"}));
    EXPECT_EQ(hero->GetComponent<EventLog>()->enters.back().normal, Vec3(0, 0, -1));

    // Stopped, the body steps aside (as a bounce would); the next step ends the obstacle contact.
    track->GetComponent<Mover>()->SetEnabled(false);
    log.clear();
    hero->transform().SetPosition({5, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(Only(log, "Hero "), (std::vector<std::string>{"Hero exit:Obstacle"}));
    (void)obstacle;
}

struct FastFloorCase {
    const char* name;
    friend void PrintTo(const FastFloorCase& c, std::ostream* os) { *os << c.name; }
    float startHeight;
    float startVelocity;
    int pushEvery;  // steps between downward velocity changes of 31.2 (0: none)
};

class FastFloorTest : public PhysicsFixture, public ::testing::WithParamInterface<FastFloorCase> {};

TEST_P(FastFloorTest, ThinFloorMovingFastDoesNotLetTheBodyThrough) {
    const FastFloorCase& k = GetParam();
    Object* track = world.CreateObject("Track");
    track->AddComponent<Mover>()->perStep = {0, 0, -1.0f};
    for (int i = 0; i < 60; ++i) Box("Tile" + std::to_string(i), {0, -0.05f, -10.0f + 2.0f * i}, {10, 0.1f, 2}, track);
    Rigidbody* body = Body("Body", {0, k.startHeight, 0});
    body->SetVelocity({0, k.startVelocity, 0});
    for (int i = 0; i < 80; ++i) {
        if (k.pushEvery && i % k.pushEvery == 0) body->AddForce({0, -31.2f, 0}, ForceMode::velocityChange);
        Steps(1);
        ASSERT_GE(Pos(body).y, 0.5f - 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(Pos(body).y, 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FastFloorTest,
                         ::testing::Values(FastFloorCase{"PushedDown", 0.5f, 0, 5},
                                           FastFloorCase{"FallsFast", 3.0f, -60.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(World&, Object*)> end;
};

class EndContactTest : public PhysicsFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndContactTest, GoingAwayEndsTheContactAtOnceAndIsIgnoredAfter) {
    Object* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* body = Body("Body", {0, 0.5f, 0});
    Steps(5);
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    GetParam().end(world, floor);
    const std::vector<std::string> expected{"Body exit:Floor"};
    EXPECT_EQ(Only(log, "Body "), expected);  // before any further step
    Steps(10);
    EXPECT_LT(Pos(body).y, 0.4f);  // nothing holds it up any more
    EXPECT_EQ(Only(log, "Body "), expected);
    EXPECT_FALSE(physics->Raycast({3, 5, 0}, {0, -1, 0}).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndContactTest,
    ::testing::Values(EndCase{"DisableCollider", [](World&, Object* o) { o->GetComponent<BoxCollider>()->SetEnabled(false); }},
                      EndCase{"DeactivateObject", [](World&, Object* o) { o->SetActive(false); }},
                      EndCase{"DestroyObject", [](World& w, Object* o) { w.Destroy(o); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes an item on touch the way the game does: hides it from inside the callback.
class Collector : public Component {
    TRAMBOLT_COMPONENT(Collector)
public:
    void OnTriggerEnter(Collider& item) override { item.object().SetActive(false); }
};

TEST_F(ContactTest, TriggersReportWithoutPushingAndMayBeTakenFromTheCallback) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Box("Coin", {0, 2, 0}, {1, 1, 1}, nullptr, true);
    Box("Zone", {0, -0.5f, 0}, {2, 1.6f, 2}, nullptr, true);  // overlaps the static floor: no body, no event
    Box("Magnet", {3, 0.5f, 0}, {1, 1, 1}, nullptr, true);
    Rigidbody* body = Body("Body", {0, 5, 0});
    Steps(100);

    EXPECT_NEAR(Pos(body).y, 0.5f, 1e-4f);  // fell through the coin and the zone onto the floor
    EXPECT_EQ(Only(log, "Body "), (std::vector<std::string>{"Body trigger-enter:Coin", "Body trigger-exit:Coin",
                                                            "Body trigger-enter:Zone", "Body enter:Floor"}));
    EXPECT_EQ(Only(log, "Coin "), (std::vector<std::string>{"Coin trigger-enter:Body", "Coin trigger-exit:Body"}));
    EXPECT_EQ(Only(log, "Magnet ").size(), 0u);

    // A body that takes items: the item goes inside the enter callback and its exit follows at once.
    log.clear();
    body->object().AddComponent<Collector>();
    Object* coin2 = Box("Coin2", {0, 0.5f, 0}, {1, 1, 1}, nullptr, true);
    Steps(1);
    EXPECT_EQ(Only(log, "Body "), (std::vector<std::string>{"Body trigger-enter:Coin2", "Body trigger-exit:Coin2"}));
    EXPECT_FALSE(coin2->activeSelf());
    Steps(1);
    EXPECT_EQ(physics->touchingPairCount(), 2u);  // the floor and the zone
}

TEST_F(ContactTest, KinematicBodyReportsTriggersButNoContacts) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Box("Coin", {0, 0.5f, 0}, {1, 1, 1}, nullptr, true);
    Rigidbody* body = Body("Body", {0, 0.4f, 0});  // overlapping the floor a little
    body->isKinematic = true;
    Steps(3);
    EXPECT_EQ(Pos(body).y, 0.4f);  // neither falls nor is pushed
    EXPECT_EQ(Only(log, "Body "), (std::vector<std::string>{"Body trigger-enter:Coin"}));

    // Made dynamic again (the end of a flight), it is pushed out and its floor contact starts.
    body->isKinematic = false;
    Steps(1);
    EXPECT_NEAR(Pos(body).y, 0.5f, 1e-5f);
    EXPECT_EQ(Only(log, "Body ").back(), "Body enter:Floor");
}

}  // namespace
}  // namespace physics_test
