// Contact face choice, contact points and the broad phase, on plain boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/physics/broad_phase.h"
#include "engine/physics/contact_geometry.h"

namespace {

using namespace engine;

Aabb BoxAt(Vec3 c, Vec3 size) { return Aabb::FromCenterSize(c, size); }

struct AxisCase {
    const char* name;
    Aabb aPrev, bPrev, aNow, bNow;
    int axis;
    float sign;
};

TEST(ContactGeometry, FaceComesFromHowTheBoxesMet) {
    const Vec3 hero{1, 1, 1};
    const Aabb heroAt = BoxAt({0, 0.5f, 0}, hero);  // standing on y = 0
    const AxisCase cases[] = {
        // Fell onto a floor: apart along y before, a little inside now.
        {"landing", BoxAt({0, 0.7f, 0}, hero), BoxAt({0, -0.5f, 0}, {10, 1, 10}), BoxAt({0, 0.45f, 0}, hero),
         BoxAt({0, -0.5f, 0}, {10, 1, 10}), 1, 1},
        // A low obstacle carried in along -z: 0.9 deep along z at once (more than along y), yet a front.
        {"carried front", heroAt, BoxAt({0, 0.4f, 1.6f}, {4, 0.8f, 2}), heroAt, BoxAt({0, 0.4f, 0.6f}, {4, 0.8f, 2}), 2, -1},
        // The next floor piece arriving at a seam: it came across z but also touched along y: a floor.
        {"seam", heroAt, BoxAt({0, -0.5f, 10.6f}, {10, 1, 20}), heroAt, BoxAt({0, -0.5f, 10.0f}, {10, 1, 20}), 1, 1},
        // A wall met sideways by a move to the right.
        {"side", BoxAt({0, 0.5f, 0}, hero), BoxAt({2, 1, 0}, {1, 4, 4}), BoxAt({1.2f, 0.5f, 0}, hero),
         BoxAt({2, 1, 0}, {1, 4, 4}), 0, -1},
        // No history and inside already: the shallowest axis, away from the other's centre.
        {"inside", BoxAt({0, 0, 0}, hero), BoxAt({0.8f, 0, 0}, hero), BoxAt({0, 0, 0}, hero),
         BoxAt({0.8f, 0, 0}, hero), 0, -1},
    };
    for (const AxisCase& k : cases) {
        ContactAxis f = ChooseContactAxis(k.aPrev, k.bPrev, k.aNow, k.bNow);
        EXPECT_EQ(f.axis, k.axis) << k.name;
        EXPECT_EQ(f.sign, k.sign) << k.name;
    }
}

TEST(ContactGeometry, PointsAreTheSharedRegionOnTheOtherBoxFaceWithTheCentreLast) {
    const Aabb body = BoxAt({0.75f, 0.5f, 0}, {1, 1, 1});      // x 0.25..1.25
    const Aabb ledge = BoxAt({0, -0.5f, 0}, {1, 1, 4});        // x -0.5..0.5, top at 0
    auto pts = ContactPoints(body, ledge, {1, 1});
    ASSERT_EQ(pts.size(), 5u);
    for (Vec3 p : pts) EXPECT_FLOAT_EQ(p.y, 0.0f);
    // The corners span the shared region x 0.25..0.5, z -0.5..0.5.
    float minX = 9, maxX = -9, minZ = 9, maxZ = -9;
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, pts[i].x), maxX = std::max(maxX, pts[i].x);
        minZ = std::min(minZ, pts[i].z), maxZ = std::max(maxZ, pts[i].z);
    }
    EXPECT_FLOAT_EQ(minX, 0.25f);
    EXPECT_FLOAT_EQ(maxX, 0.5f);
    EXPECT_FLOAT_EQ(minZ, -0.5f);
    EXPECT_FLOAT_EQ(maxZ, 0.5f);
    EXPECT_EQ(pts.back(), Vec3(0.375f, 0, 0));
    // Seen from below (sign -1) the points lie on the other box's bottom.
    EXPECT_FLOAT_EQ(ContactPoints(ledge, body, {1, -1}).back().y, 0.0f);
}

TEST(BroadPhase, FindsExactlyWhatABruteForceScanFinds) {
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<BroadPhase::Item> items;
    for (int i = 0; i < 400; ++i) {
        float z = next() * 500 - 100;
        float length = next() < 0.1f ? 20 + next() * 60 : next() * 6;  // some floors, many short boxes
        items.push_back({Aabb{{0, 0, z}, {1, 1, z + length}}, i});
    }
    BroadPhase bp;
    bp.Build(items);
    EXPECT_EQ(bp.size(), items.size());
    std::vector<int> got;
    for (int q = 0; q < 200; ++q) {
        float lo = next() * 600 - 150, hi = lo + next() * 10;
        got.clear();
        bp.Query(lo, hi, got);
        std::sort(got.begin(), got.end());
        std::vector<int> want;
        for (const auto& it : items)
            if (it.box.max.z >= lo && it.box.min.z <= hi) want.push_back(it.index);
        ASSERT_EQ(got, want) << "query " << lo << ".." << hi;
    }
}

}  // namespace
