// How dynamic bodies move: gravity, velocity, stops and slides, push-outs, sleep, interpolation.
#include <ostream>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using MotionTest = PhysicsFixture;

// One body and one wall per case. The y of `expectedVelocity` is not compared.
struct MoveCase {
    const char* name;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
    Vec3 start;
    Vec3 velocity;
    Vec3 wallCenter, wallSize;
    Vec3 expectedPosition;
    Vec3 expectedVelocity;
};

class BlockedMotionTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BlockedMotionTest, BodyStopsOnFacesAndSlidesAlongThem) {
    const MoveCase& k = GetParam();
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Wall", k.wallCenter, k.wallSize);
    Rigidbody* body = Body("Body", k.start);
    // Body() freezes z, but some cases move along it.
    body->freezePositionZ = false;
    body->SetVelocity(k.velocity);
    Steps(20);
    Vec3 p = Pos(body), v = body->velocity();
    EXPECT_NEAR(p.x, k.expectedPosition.x, 1e-4f);
    EXPECT_NEAR(p.y, k.expectedPosition.y, 1e-4f);
    EXPECT_NEAR(p.z, k.expectedPosition.z, 1e-4f);
    EXPECT_NEAR(v.x, k.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(v.z, k.expectedVelocity.z, 1e-4f);
}

// Expected stops are the wall's near face less the body's half size of 0.5. The side wall's face
// is at 2 - 0.5 = 1.5, so x ends at 1, while z still covers 5 * 0.02 * 20 = 2. The fast body would
// travel 4 units in one step, far more than the wall's 0.05, so checking only where a step ends
// would miss it; it must stop at 2.975 - 0.5 = 2.475.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedMotionTest,
    ::testing::Values(
        // 20 steps of 5 u/s would travel 2 units along each moving axis.
        MoveCase{"SlidesAlongASideWall", {0, 0.5f, 0}, {5, 0, 5}, {2, 1, 0}, {1, 4, 20}, {1, 0.5f, 2}, {0, 0, 5}},
        MoveCase{"StoppedByAFront", {0, 0.5f, 0}, {0, 0, 5}, {0, 1, 2}, {10, 4, 1}, {0, 0.5f, 1}, {0, 0, 0}},
        MoveCase{"StandsOnTopOfABox", {0, 2, 0}, {0, 0, 0}, {0, 0.5f, 0}, {1, 1, 1}, {0, 1.5f, 0}, {0, 0, 0}},
        MoveCase{"ThinWallStopsAFastBody", {0, 0.5f, 0}, {200, 0, 0}, {3, 1, 0}, {0.05f, 4, 4}, {2.475f, 0.5f, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, GravityVelocityChangeAndFrozenAxes) {
    physics->SetGravity({0, -30, 0});
    Rigidbody* body = Body("Body", {0, 50, 0});
    body->freezePositionX = true;
    Steps(1);
    const Vec3 v0 = body->velocity();
    // One step of gravity: -30 * 0.02 = -0.6.
    EXPECT_NEAR(v0.y, -0.6f, 1e-5f);  // the world's gravity, not a fixed one
    body->AddForce({3, -10.92f, 4}, ForceMode::velocityChange);
    // The 3 along x and the 4 along z are both dropped, as Body() has frozen z as well.
    EXPECT_EQ(body->velocity(), Vec3(0, v0.y - 10.92f, 0));  // at once; frozen axes keep 0
    body->SetVelocity({0, 0, 0});
    body->AddForce({0, 50, 0}, ForceMode::force);  // over the next step only
    Steps(1);
    // The force and gravity together give 20 * 0.02 = 0.4. In the next step only gravity acts,
    // which takes off 0.6 and leaves -0.2.
    EXPECT_NEAR(body->velocity().y, (50 - 30) * 0.02f, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body->velocity().y, (50 - 30 - 30) * 0.02f, 1e-5f);
    EXPECT_EQ(Pos(body).x, 0.0f);
}

TEST_F(MotionTest, SleepingBodyKeepsStillUntilWokenOrPushed) {
    Object* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* body = Body("Body", {0, 3, 0});
    Steps(2);
    body->Sleep();
    EXPECT_EQ(body->velocity(), Vec3{});
    Steps(10);
    EXPECT_TRUE(body->IsSleeping());
    // Velocity is updated before position, so the first step falls by one g * dt * dt and the
    // second by two, three in all, or about 0.012. Ten more steps asleep add nothing.
    EXPECT_NEAR(Pos(body).y, 3 - 0.02f * 0.02f * 9.81f * 3, 1e-5f);  // where two steps of falling left it
    body->AddForce({0, -10.92f, 0}, ForceMode::velocityChange);
    EXPECT_FALSE(body->IsSleeping());
    // At 10.92 u/s or more, 30 steps cover over 6.5 units, ample for the 2.5 down to the floor.
    Steps(30);
    EXPECT_NEAR(Pos(body).y, 0.5f, 1e-4f);

    // Asleep on the floor, a rising floor still carries it up, and wakes it.
    body->Sleep();
    floor->AddComponent<Mover>()->perStep = {0, 0.1f, 0};
    Steps(1);
    EXPECT_NEAR(Pos(body).y, 0.6f, 1e-4f);
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(MotionTest, FloorRisingCarriesTheBodyAndFloorDroppingLetsItFall) {
    Object* segment = Box("Segment", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* body = Body("Body", {0, 0.5f, 0});
    Steps(2);
    auto* mover = segment->AddComponent<Mover>();
    mover->perStep = {0, 0.16f, 0};  // 8 u/s up
    for (int i = 1; i <= 10; ++i) {
        Steps(1);
        // The body must keep up with the floor in every single step, neither sinking in nor being
        // thrown off its top.
        ASSERT_NEAR(Pos(body).y, 0.5f + 0.16f * i, 1e-4f);
    }
    // Still only the first pair: ten steps of being carried count as one unbroken contact.
    EXPECT_EQ(log, (std::vector<std::string>{"Body enter:Segment", "Segment enter:Body"}));
    mover->perStep = {0, -0.32f, 0};  // 16 u/s down: faster than the body falls at first
    // From rest, gravity covers only about 0.004 in a step against the floor's 0.32, so a gap
    // opens and the contact ends.
    Steps(1);
    EXPECT_EQ(log.at(2), "Body exit:Segment");
    mover->SetEnabled(false);
    Steps(30);
    // The floor's top stopped at 1.6 - 0.32 = 1.28, and the body's centre rests 0.5 above it.
    EXPECT_NEAR(Pos(body).y, 0.5f + 1.6f - 0.32f, 1e-4f);
    EXPECT_EQ(log.back(), "Segment enter:Body");
}

TEST_F(MotionTest, ScriptedMoveIntoAWallIsPushedBackOut) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Wall", {2, 1, 0}, {1, 4, 4});  // x 1.5..2.5
    Rigidbody* body = Body("Body", {0, 0.5f, 0});
    body->useGravity = false;  // the hero's bounce setting
    Steps(1);
    // At x = 1.3 the body reaches 1.8, which is 0.3 inside the wall; the shortest way out puts its
    // centre at 1.5 - 0.5 = 1.
    body->transform().SetPosition({1.3f, 0.5f, 0});  // a lane change that went into the wall
    Steps(1);
    EXPECT_NEAR(Pos(body).x, 1.0f, 1e-5f);
    const Contact& c = body->object().GetComponent<EventLog>()->enters.back();
    EXPECT_EQ(c.otherObject->name(), "Wall");
    // The normal points from the wall towards the body, and the points below lie on the wall's
    // face, not the body's.
    EXPECT_EQ(c.normal, Vec3(-1, 0, 0));
    for (Vec3 p : c.points) EXPECT_FLOAT_EQ(p.x, 1.5f);
}

TEST_F(MotionTest, InterpolatedPositionBlendsTheLastTwoSteps) {
    Rigidbody* body = Body("Body", {0, 10, 0});
    body->interpolate = true;
    Steps(3);
    Vec3 before = Pos(body);
    Steps(1);
    Vec3 after = Pos(body);
    world.Frame(0.01f);  // half a step: no step runs
    Vec3 mid = body->InterpolatedPosition();
    // 0.01 of a 0.02 step has passed, so the blend lies halfway between the two positions.
    EXPECT_NEAR(mid.y, (before.y + after.y) / 2, 1e-5f);
    body->transform().SetPosition({0, 20, 0});  // a script moved it: no blending
    EXPECT_EQ(body->InterpolatedPosition(), Vec3(0, 20, 0));
    body->interpolate = false;
    body->transform().SetPosition(after);
    EXPECT_EQ(body->InterpolatedPosition(), after);
}

}  // namespace
}  // namespace physics_test
