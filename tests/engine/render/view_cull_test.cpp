// Culling against the sides of the view, the world bend included. The cull may keep what is not
// seen, never leave out what is: checked against the bent and projected points of many spheres.
#include "engine/render/view_cull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace engine {
namespace {

// The game's window: 60 degrees down the height of a 480 x 800 picture.
const Mat4 kProj = Mat4::Perspective(60, 480.0f / 800.0f, 0.3f, 400);

// A view-space point bent and projected as the vertex stage does it; true when it lands within the
// four sides.
bool PointShows(Vec3 p, const Bend& bend) {
    const float d = std::max(-p.z - bend.start, 0.0f);
    p.x += bend.horizontal * d * d;
    p.y -= bend.vertical * d * d;
    const float x = kProj.m[0][0] * p.x + kProj.m[1][0] * p.y + kProj.m[2][0] * p.z + kProj.m[3][0];
    const float y = kProj.m[0][1] * p.x + kProj.m[1][1] * p.y + kProj.m[2][1] * p.z + kProj.m[3][1];
    const float w = kProj.m[0][3] * p.x + kProj.m[1][3] * p.y + kProj.m[2][3] * p.z + kProj.m[3][3];
    return std::abs(x) <= w && std::abs(y) <= w;
}

TEST(ViewSideCull, LeavesOutWhatLiesBeyondASideOnceBent) {
    const Bend flat{};
    const Bend curved{0.002f, 0.001f, 6};  // down and to the right, as the game's street
    struct Case {
        const char* what;
        Vec3 center;
        float radius;
        Bend bend;
        bool shows;
    };
    // At 20 m ahead the picture reaches 11.5 m up and down and 6.9 m to the sides.
    const Case cases[] = {
        {"straight ahead", {0, 0, -20}, 1, flat, true},
        {"far to the right", {15, 0, -20}, 1, flat, false},
        {"far to the left", {-15, 0, -20}, 1, flat, false},
        {"above", {0, 20, -20}, 1, flat, false},
        {"below", {0, -20, -20}, 1, flat, false},
        {"beyond the right side, reaching in", {8, 0, -20}, 2, flat, true},
        {"high above, bent down into the picture", {0, 200, -300}, 5, curved, true},
        {"left of the picture, bent into it", {-120, 150, -300}, 5, curved, true},
        {"in the flat picture, bent out below", {0, -60, -160}, 5, curved, false},
        {"in the flat picture, bent out to the right", {50, 0, -160}, 5, curved, false},
        {"long enough to span the bend", {0, 0, -160}, 150, curved, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewSideCull(kProj, c.bend).MayShow(c.center, c.radius), c.shows) << c.what;
    }
}

TEST(ViewSideCull, NeverLeavesOutASphereWithAPointInThePicture) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int shown = 0, culled = 0;
    for (int i = 0; i < 3000; ++i) {
        const Bend bend{0.004f * unit(random), 0.004f * unit(random), 10 + 10 * unit(random)};
        const Vec3 center{150 * unit(random), 150 * unit(random), -160 + 150 * unit(random)};
        const float radius = 1 + 20 * (unit(random) + 1);
        const bool mayShow = ViewSideCull(kProj, bend).MayShow(center, radius);
        // Points on the sphere; a triangle drawn from them stays within their hull.
        bool anyShows = false;
        for (int a = 0; a < 24 && !anyShows; ++a)
            for (int b = 0; b <= 12 && !anyShows; ++b) {
                const float theta = a * 6.2831853f / 24, phi = b * 3.1415927f / 12;
                const Vec3 p = center + Vec3{std::sin(phi) * std::cos(theta), std::cos(phi),
                                             std::sin(phi) * std::sin(theta)} * radius;
                if (-p.z > 0.3f) anyShows = PointShows(p, bend);
            }
        if (anyShows) {
            ++shown;
            EXPECT_TRUE(mayShow) << "case " << i << ": a point of the sphere around (" << center.x << ", "
                                 << center.y << ", " << center.z << ") r " << radius << " is in the picture";
        } else if (!mayShow) {
            ++culled;
        }
    }
    EXPECT_GT(shown, 100);
    EXPECT_GT(culled, 1000) << "the cull leaves out most of what is out of the picture";
}

}  // namespace
}  // namespace engine
