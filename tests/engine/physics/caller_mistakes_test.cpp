// A caller's mistakes in physics abort in debug builds with what was wrong; release builds give the
// neutral answer (no hit, nothing found, a box shrunk to a point).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/check.h"
#include "physics_fixture.h"
#include "tests/support/release_mistakes.h"

namespace physics_test {
namespace {

#ifndef NDEBUG
using PhysicsMistakesDeathTest = PhysicsFixture;

TEST_F(PhysicsMistakesDeathTest, QueriesBoxesAndBodies) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    const float nan = std::nanf("");
    EXPECT_DEATH(physics->Raycast({0, 0, 0}, {0, 0, 0}), "Raycast: the direction is zero or not finite");
    EXPECT_DEATH(physics->Raycast({0, 0, 0}, {nan, 0, 1}), "Raycast: the direction is zero or not finite");
    EXPECT_DEATH(physics->Raycast({0, nan, 0}, {0, 0, 1}), "Raycast: the origin is not finite");
    EXPECT_DEATH(physics->Raycast({0, 0, 0}, {0, 0, 1}, -1), "Raycast: the length is negative or NaN");
    EXPECT_DEATH(physics->OverlapSphere({0, 0, 0}, -1), "OverlapSphere: the radius is negative");
    Box("Flat", {0, 0, 0}, {1, -1, 1});
    EXPECT_DEATH(world.Frame(0.02f), "BoxCollider: the center or size is not finite, or the size is negative");
    auto* body = world.CreateObject("Body")->AddComponent<Rigidbody>();
    EXPECT_DEATH(body->SetVelocity({nan, 0, 0}), "SetVelocity: not a finite velocity");
    EXPECT_DEATH(body->AddForce({0, nan, 0}), "AddForce: not a finite force");
}
#endif

TEST_F(PhysicsFixture, MistakenQueriesAndBoxesGiveTheNeutralAnswerInRelease) {
    ::test::ReleaseMistakes release;
    Box("Wall", {0, 0, 5}, {4, 4, 1});
    Box("Inverted", {0, 0, 10}, {4, -4, 1});
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 0}).has_value());
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")).has_value());
    EXPECT_TRUE(physics->OverlapSphere({0, 0, 5}, std::nanf("")).empty());
    // The inverted box is a point at its object: found right there, not where a 4-high box would reach.
    world.Frame(0.02f);
    EXPECT_EQ(physics->OverlapSphere({0, 0, 10}, 0.5f).size(), 1u);
    EXPECT_TRUE(physics->OverlapSphere({0, 1.5f, 10}, 1).empty());
}

}  // namespace
}  // namespace physics_test
